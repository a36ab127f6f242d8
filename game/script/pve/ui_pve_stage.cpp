/*
 * Builds two lists of rows, stages and difficulties, that share one screen and one row type. An
 * open event fills its list from the campaign manager, sizes it with Fit, hides the other list and
 * shows its own. Each row carries a callback made by Chooser, which closes the screen and then
 * either raises the choice as an event or explains that the entry is locked.
 */
#include "game/script/pve/ui_pve_stage.h"

#include <cstdlib>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/pve/pve_mgr.h"

namespace game {

namespace {

engine::Color Rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1}; }

// Makes the callback that all rows of one list share. The key is captured as a bare pointer, so it
// must outlive the rows; the callers pass string literals.
CPveStageItemPrefab::Choice Chooser(int choice_event, const char* locked_key) {
  return [choice_event, locked_key](int id, bool unlocked) {
    Raise(EVTID::PVE_STAGE_CLOSE);
    if (unlocked)
      Raise(choice_event, id);
    else
      g_fnToolTipTitle(2, g_fnStringFormat(locked_key));
  };
}

}  // namespace

// The row's constructor only stores its values and loads no layout, so the controls are filled
// here.
void CPveStageItemPrefab::VirtualScrollListInitFinish() {
  img_lock->visible = !is_unlocked;
  lb_name->foreground = is_unlocked ? Rgb(255, 255, 255) : Rgb(143, 143, 143);
  lb_name->background = is_unlocked ? Rgb(5, 51, 63) : Rgb(47, 47, 47);
  // The pressed image equals the normal one, so a highlighted row keeps its look while it is
  // touched.
  btn_bg->image = btn_bg->pressed_image =
      highlighted ? "/image/gui_2/gq_di_xiala02.png" : "/image/gui_2/gq_di_xiala.png";
  lb_name->text = name;
  SetButton(btn_bg, [this](const engine::ControlInput&) { callback(id, is_unlocked); }, EBtnSoundType::Normal);
}

CPveSelectListPrefab::CPveSelectListPrefab(const char* type_name, engine::Scene* scene, const char* layout,
                                           const char* row_layout)
    : CPrefabGui(type_name) {
  Load(scene, layout);
  scl_list->list()->SetTemplate(0, row_layout);
  Visible(false);
}

// Sums the real row heights, so it must run after the last row is added: three rows of 40 give a
// list, background and panel of 120, and an empty list gives 0.
void CPveSelectListPrefab::Fit() {
  double height = 0;
  for (int i = 0; i < GetScrollListItemCount(scl_list); ++i)
    if (CPrefabGui* row = GetScrollListItem(scl_list, i)) height += row->GetSize().second;
  scl_list->height = height;
  img_bg->height = height;
  SetSize(GetSize().first, height);
}

void CPveSelectStagePrefab::UpdateScroll(int stage_id, int difficulty) {
  ClearScrollList(scl_list);
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  if (pve) {
    const auto choose = Chooser(EVTID::PVE_MAIN_SELECT_STAGE, "pve_stage_locked");
    for (const CPveStage* stage : pve->GetUnlockedStage(difficulty))
      AddScrollListNode<CPveStageItemPrefab>(scl_list, 0, stage->GetId(), stage->GetName(), stage->GetId() == stage_id,
                                             stage->IsUnlocked(), choose);
    // Only the first locked stage is listed, as a hint of what comes next; tapping it shows the
    // locked message.
    const std::vector<CPveStage*> locked = pve->GetLockedStage(difficulty);
    if (!locked.empty())
      AddScrollListNode<CPveStageItemPrefab>(scl_list, 0, locked[0]->GetId(), locked[0]->GetName(), false, false, choose);
  }
  Fit();
}

void CPveSelectDifficultyPrefab::Init(int difficulty) {
  ClearScrollList(scl_list);
  select = difficulty;
  if (const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve)) {
    const auto choose = Chooser(EVTID::PVE_MAIN_SELECT_DIFFICULTY, "pve_difficulty_locked");
    for (const auto& [d, diff] : pve->GetMapDifficulty()) {
      // Stops at the first locked difficulty, so later ones are not listed whatever their state.
      // With 1 and 2 open and 3 locked there are two rows.
      if (!diff->IsUnlocked()) break;
      AddScrollListNode<CPveStageItemPrefab>(scl_list, 0, d, diff->GetName(), d == select, true, choose);
    }
  }
  Fit();
}

CPveStageUI::CPveStageUI(std::string name) : CFramedScreen(std::move(name)) {
  unique_no_manage = true;
  MakeFrame({.kind = EBgPrefabType::None, .close = Raising(EVTID::PVE_STAGE_CLOSE)});
  pve_chapter = CreateFramedApart<CPveSelectStagePrefab>(gui_scene);
  ui_diff = CreateFramedApart<CPveSelectDifficultyPrefab>(gui_scene);
  // The event carries the stage id as its number and the difficulty as text; text that is not a
  // number becomes difficulty 0.
  SetEventCallback(EVTID::PVE_STAGE_OPEN, [this](const engine::EventArgs& args) {
    pve_chapter->UpdateScroll(args.i, std::atoi(args.Text(1).c_str()));
    Init();
    ui_diff->Visible(false);
    pve_chapter->Visible(true, true);
  });
  SetEventCallback(EVTID::PVE_DIFFICULTY_OPEN, [this](const engine::EventArgs& args) {
    ui_diff->Init(args.i);
    Init();
    pve_chapter->Visible(false);
    ui_diff->Visible(true, true);
  });
  SetEventCallback(EVTID::PVE_STAGE_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

SCREEN_MODULE_SETUP(ui_pve_stage, CPveStageUI)

}  // namespace game
