/*
 * Shows the battle's objectives as a list that gains a row when a step wakes and changes that
 * row's look when the step ends. BATTLE_START empties the panel and fills it from the current
 * mission; after that a timed frame polls the mission, adds rows, refreshes them and resizes the
 * panel. Rows keep plain pointers to the mission's steps, so the mission must outlive them. The
 * sizing code works from dimensions read before anything is changed.
 */
#include "game/script/pve/ui_battle_mission.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/game_event.h"
#include "game/script/game_state_battle.h"

namespace game {

namespace ui_battle_mission {

// Width and height are read before AdjustSize can change them, and the difference in height is
// passed on to the row: a label fitted from 20 to 50 turns a row of 60 into 90. A label that does
// not grow leaves the row as it was.
SDescFit FitDescription(CPrefabGui& row, engine::Control& desc, const std::string& text) {
  const engine::TextMetrics& metrics = Eng().gui().metrics();
  SDescFit fit;
  fit.label_width = desc.width;
  const double height = desc.height;
  desc.text = text;
  // Measured on the plain text, so formatting codes do not count towards the width that callers
  // use to place things after the text.
  fit.text_width = metrics.TextWidth(engine::TextMetrics::PlainText(text));
  fit.one_line = metrics.LineCount(desc) <= 1;
  metrics.AdjustSize(desc);
  if (desc.height > height) {
    const auto [w, h] = row.GetSize();
    row.SetSize(w, h + desc.height - height);
  }
  return fit;
}

}  // namespace ui_battle_mission

CBattleObjectivesPanel::CBattleObjectivesPanel(std::string_view type_name, engine::Scene* scene)
    : CPrefabGui(type_name) {
  Load(scene, ui_battle_mission::kPanelLayout);
  scl->list()->SetTemplate(0, ui_battle_mission::kRowLayout);
  // Taken right after loading, because FitToRows overwrites these sizes and needs the originals on
  // every later call.
  width_scl = scl->width, height_scl = scl->height;
  width_bg = img_bg->width, height_bg = img_bg->height;
  Visible(false);
}

// Works from the loaded sizes, so calling it on every update does not let the panel drift. With a
// background of 120 around a list of 80, rows of 30 and 45 give a list of 75 and a background of
// 115. Without rows the list height is 0 and only the margin is left.
void CBattleObjectivesPanel::FitToRows() {
  double content = 0;
  if (const auto* rows = Rows(scl->id))
    for (const auto& row : *rows) content += row->GetSize().second;
  scl->width = width_scl;
  scl->height = content;
  img_bg->width = width_bg;
  img_bg->height = height_bg + content - height_scl;
}

namespace {

struct SStepLook {
  engine::Color colour;
  const char* dot;
  const char* mark;
};

SStepLook LookOf(EBattleMissionStepState state) {
  switch (state) {
    case EBattleMissionStepState::Completed:
      return {{0.2, 1.0, 0.129, 1.0}, "/image/gui_2/pve_quan_02.png", "/image/gui_2/dui_01.png"};
    case EBattleMissionStepState::Failed:
      return {{1.0, 0.212, 0, 1.0}, "/image/gui_2/pve_quan_03.png", "/image/gui_2/dui_02.png"};
    // Every state other than the two ends shares the running look, with an empty image for the
    // mark.
    default:
      return {{0.631, 0.898, 0.863, 1.0}, "/image/gui_2/pve_quan.png", ""};
  }
}

CBattleMission* Mission() {
  const CGameStateBattle* state = g_fnGetBattleState();
  return state ? state->GetBattleMission() : nullptr;
}

}  // namespace

// ---- one row

CBattleMissionStepPrefab::CBattleMissionStepPrefab(const CBattleMissionStep* step)
    : CPrefabGui(kTypeName), mission_step(step) {}

void CBattleMissionStepPrefab::ApplyState(EBattleMissionStepState state) {
  const SStepLook look = LookOf(state);
  rlb_desc->foreground = lb_progress->foreground = look.colour;
  img_dot->image = look.dot;
  img_mark->image = look.mark;
}

// Lays the row out in its running look, then hides every control and lets the drama reveal the
// wanted ones. A step that has already ended gets its end look from the first Refresh, since
// step_state still says Running.
void CBattleMissionStepPrefab::VirtualScrollListInitFinish() {
  img_mark->visible = par_completed->visible = par_failed->visible = false;
  ApplyState(EBattleMissionStepState::Running);
  const ui_battle_mission::SDescFit fit = ui_battle_mission::FitDescription(*this, *rlb_desc, mission_step->GetDesc());
  if (fit.one_line) {
    // The mark and the progress follow the end of a one-line text.
    const double dx = fit.text_width - fit.label_width;
    for (engine::Control* c : {img_mark, par_completed, par_failed, lb_progress}) c->x += dx;
  }
  for (std::size_t i = 0; i < GetControlSize(); ++i) GetControlByIndex(i)->visible = false;
  // A step that already ended keeps its progress hidden when the row comes in.
  std::vector<engine::Control*> shown{rlb_desc, img_dot};
  if (mission_step->GetState() == EBattleMissionStepState::Running) shown.push_back(lb_progress);
  std::vector<engine::DramaNode> show;
  for (engine::Control* c : shown) {
    show.push_back({GetHandle(), c->id, 0, "visible", "1"});
    show.push_back({GetHandle(), c->id, 0, "curve_anim", kShowCurve});
  }
  PlayUIDrama(show);
}

void CBattleMissionStepPrefab::Refresh() {
  const EBattleMissionStepState state = mission_step->GetState();
  if (state == EBattleMissionStepState::Running) {
    lb_progress->text = mission_step->GetProgressDesc();
    return;
  }
  // step_state remembers that the end look was applied; without this test the burst would be fired
  // again on every frame.
  if (step_state != EBattleMissionStepState::Running) return;
  step_state = state;
  ApplyState(state);
  img_mark->visible = true;
  lb_progress->visible = false;
  engine::Control* burst = state == EBattleMissionStepState::Completed ? par_completed
                           : state == EBattleMissionStepState::Failed  ? par_failed
                                                                        : nullptr;
  if (burst) burst->visible = burst->fired = true;
}

// ---- the panel

CBattleMissionPrefab::CBattleMissionPrefab(engine::Scene* scene) : CBattleObjectivesPanel(kTypeName, scene) {}

// Both must be emptied together: an index left in the set would keep Update from ever adding that
// step's row again.
void CBattleMissionPrefab::Clear() {
  table_mission_item_index.clear();
  ClearScrollList(scl);
}

void CBattleMissionPrefab::Update(const CBattleMission& mission) {
  // The state is tested first, so a sleeping step is not entered in the set and gets its row on
  // the first update after it wakes. Rows therefore stand in the order in which updates found them
  // awake. The insert fails for a step already shown, which prevents duplicates.
  for (const auto& step : mission.GetStepArray())
    if (step->GetState() != EBattleMissionStepState::Sleep && table_mission_item_index.insert(step->GetIndex()).second)
      AddScrollListNode<CBattleMissionStepPrefab>(scl, 0, step.get());
  // The unchecked cast relies on this list holding no other row type than the one added above.
  if (const auto* rows = Rows(scl->id))
    for (const auto& row : *rows) static_cast<CBattleMissionStepPrefab*>(row.get())->Refresh();
  FitToRows();
}

// ---- the screen

CBattleMissionUI::CBattleMissionUI(std::string name) : CBattleOverlayUI(std::move(name)) {
  prefab = CreatePrefab<CBattleMissionPrefab>(gui_scene);
  // A battle without a mission leaves the panel unopened. Clearing first drops rows that point to
  // steps of an earlier mission.
  SetEventCallback(EVTID::BATTLE_START, [this](const engine::EventArgs&) {
    const CBattleMission* mission = Mission();
    if (!mission) return;
    prefab->Clear();
    prefab->Update(*mission);
    Init();
  });
  SetEventCallback(EVTID::PVE_BATTLE_RESULT_OPENED, [this](const engine::EventArgs&) { Close(); }, false);
}

void CBattleMissionUI::VirtualShow() {
  prefab->lb_title->text = g_fnStringFormat("battle_mission_title");
  StartFrames(1.0 / 30, true);
  prefab->Visible(true, true);
}

void CBattleMissionUI::VirtualHide() {
  StopFrames();
  prefab->Visible(false);
}

void CBattleMissionUI::Frame() {
  if (!prefab->GetVisible()) return;
  // The mission is fetched again on each frame, and if it is gone the rows are left untouched.
  if (const CBattleMission* mission = Mission()) prefab->Update(*mission);
}

SCREEN_MODULE_SETUP(ui_battle_mission, CBattleMissionUI)

}  // namespace game
