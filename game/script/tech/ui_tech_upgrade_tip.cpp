/*
 * Runs three pop-ups about a technology: one for a finished technology, one for a running research
 * that can be hurried, and a table of effects by level. The first two listen to the same open
 * event as the research screen and look at the technology's state to decide whether to appear.
 * Their close buttons only raise an event, and the callback set in CTechTipUI does the closing.
 * The running-research pop-up also redraws on a timer and on technology updates, while the effect
 * table has its own pair of open and close events.
 */
#include "game/script/tech/ui_tech_upgrade_tip.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/tech/tech_mgr.h"
#include "game/script/utils/utils_gui.h"
#include "layouts/tech_main_tip_item.h"

namespace game {

namespace {

// The tips close themselves with a text, so the upgrade screen under them stays.
void CloseTip() { Raise(EVTID::TECH_UPGRADE_CLOSE, engine::Args(0, "1")); }

// Here bg is drawn as a plain image, without button handling. A technology without a front picture
// hides fg, and one that hides its level still gets the text set but not shown.
void DrawHead(const CTechItem& tech, engine::Control* bg, engine::Control* fg, engine::Control* name,
              engine::Control* level) {
  const auto [back, front] = tech.GetBgAndFgIcon();
  bg->image = back;
  fg->image = front;
  fg->visible = !front.empty();
  name->text = tech.GetName();
  level->text = g_fnStringFormat("tech_level", std::to_string(tech.GetLevel()));
  level->visible = !tech.IsHideLevel();
}

}  // namespace

// The close action given to the frame must raise close_event, directly or through a helper,
// because only the callback on that event calls Close. An action that raised something else would
// leave the tip open.
CTechTipUI::CTechTipUI(std::string name, ActionFn close, int close_event) : CFramedScreen(std::move(name)) {
  unique_no_manage = true;
  MakeFrame({.kind = EBgPrefabType::None, .close = std::move(close)});
  SetEventCallback(close_event, [this](const engine::EventArgs&) { Close(); }, false);
}

CTechUpgradeMaxTipPrefab::CTechUpgradeMaxTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { CloseTip(); }, EBtnSoundType::Close);
}

void CTechUpgradeMaxTipPrefab::CTechUpgradeMaxTipPrefab_Refresh(TechPtr shown) {
  tech = std::move(shown);
  if (!tech) return;
  DrawHead(*tech, img_bg_icon, img_fg_icon, lb_name, lb_level);
  lb_effect->text = tech->GetUpgradeEffectLevel();
  lb_title->text = g_fnStringFormat("tech_research");
}

CTechUpgradeMaxTipUI::CTechUpgradeMaxTipUI(std::string name)
    : CTechTipUI(std::move(name), CloseTip, EVTID::TECH_UPGRADE_CLOSE) {
  ui_main = CreateFramed<CTechUpgradeMaxTipPrefab>(gui_scene);
  // Technologies below their top level are left to the other listeners of this event.
  SetEventCallback(EVTID::TECH_UPGRADE_OPEN, [this](const engine::EventArgs& args) {
    const TechPtr tech = game_client::Research().GetItem(args.i);
    if (!tech || !tech->IsMaxLevel()) return;
    Init();
    ui_main->CTechUpgradeMaxTipPrefab_Refresh(tech);
  });
}

CTechUpgradeQuickTipPrefab::CTechUpgradeQuickTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_quick, [this](const engine::ControlInput&) { CTechUpgradeQuickTipPrefab_OnQuickClicked(); },
            EBtnSoundType::Normal);
  SetButton(btn_close, [](const engine::ControlInput&) { CloseTip(); }, EBtnSoundType::Close);
}

// A null argument means "redraw the one already held", which is how the timer and the update event
// use it. Before any technology has been given, nothing is drawn.
void CTechUpgradeQuickTipPrefab::CTechUpgradeQuickTipPrefab_Refresh(TechPtr shown) {
  if (shown) tech = std::move(shown);
  if (!tech) return;
  DrawHead(*tech, img_bg_icon, img_fg_icon, lb_name, lb_level);
  lb_effect->text = tech->GetUpgradeEffectLevel();
  const std::string next = tech->GetUpgradeEffectLevel(tech->GetLevel() + 1);
  for (engine::Control* caption : {lb_next_caption, lb_alt_caption}) caption->text = g_fnStringFormat("tech_next_level");
  for (engine::Control* effect : {lb_next_effect, lb_alt_effect}) effect->text = next;
  lb_development->text = "+" + g_fnConvertUnitByDigit(tech->GetDevelopmentValue(), 10);
  const int64_t remain = tech->GetUpgradeTimeNeed();
  const int64_t full = tech->GetUpgradeTimeMax();
  // The bar shows elapsed time: with 30 left of 120 it stands at 0.75. The casts avoid integer
  // division, the clamp covers a remainder that is negative or larger than the full time, and a
  // full time of 0 shows a complete bar without dividing.
  pro_time->progress = full > 0 ? std::clamp(1.0 - static_cast<double>(remain) / static_cast<double>(full), 0.0, 1.0) : 1.0;
  lb_time->text = g_convert_time_to_str(static_cast<double>(remain));
  lb_title->text = g_fnStringFormat("tech_research");
  // A need of 0 or less changes the picture, colour and caption here, and OnQuickClicked tests the
  // same condition, so caption and action must be kept in step.
  const bool free = tech->GetUpgradeDiamondNeed() <= 0;
  const char* image = free ? "/image/gui_2/button_01_huang.png" : "/image/gui_2/button_01_lv.png";
  g_fnUtilsGuiSetButtonImage(btn_quick, image);
  btn_quick->pressed_image = image;
  if (free) g_fnUtilsGuiSetButtonEnable(EColorType::Rgb255(240, 218, 60), btn_quick);
  btn_quick->text = g_fnStringFormat(free ? "tech_upgrade_vip_finish" : "tech_quick");
  // Both sets of labels are filled above and just one is visible. A technology that hides its
  // level shows only the next effect, in the alternative labels.
  const bool levels = !tech->IsHideLevel();
  for (engine::Control* c : {img_line, lb_effect, lb_next_caption, lb_next_effect}) c->visible = levels;
  for (engine::Control* c : {lb_alt_caption, lb_alt_effect}) c->visible = !levels;
}

// The tip is dismissed first, whichever path follows. A free finish sends the request at once;
// otherwise the window for hurrying items is opened with the technology's id, for example when 20
// diamonds would still be needed.
void CTechUpgradeQuickTipPrefab::CTechUpgradeQuickTipPrefab_OnQuickClicked() {
  CloseTip();
  if (!tech) return;
  if (tech->GetUpgradeDiamondNeed() <= 0)
    game_client::Research().SendQuickDiamondUpgrade(*tech);
  else
    Raise(EVTID::TECH_EXPEDITE_ITEM_OPEN, tech->GetId());
}

CTechUpgradeQuickTipUI::CTechUpgradeQuickTipUI(std::string name)
    : CTechTipUI(std::move(name), CloseTip, EVTID::TECH_UPGRADE_CLOSE) {
  ui_main = CreateFramed<CTechUpgradeQuickTipPrefab>(gui_scene);
  SetEventCallback(EVTID::TECH_UPGRADE_OPEN, [this](const engine::EventArgs& args) {
    const TechPtr named = game_client::Research().GetItem(args.i);
    if (!named || !named->IsUpgrading()) return;
    // Kept here as well as in the prefab, because the update callback below compares ids against
    // it.
    tech = named;
    ui_main->CTechUpgradeQuickTipPrefab_Refresh(tech);
    Init();
  });
  SetEventCallback(EVTID::TECH_ITEM_UPDATE, [this](const engine::EventArgs& args) {
    // Updates of other technologies are ignored. When this one is no longer running there is
    // nothing left to hurry, so the tip closes instead of redrawing.
    if (!tech || args.i != tech->GetId()) return;
    if (tech->IsUpgrading())
      ui_main->CTechUpgradeQuickTipPrefab_Refresh();
    else
      CloseTip();
  }, false);
}

void CTechUpgradeQuickTipUI::VirtualShow() {
  ShowFrame();
  // -1 marks that no timer exists. The test keeps a repeated show from creating a second timer,
  // whose predecessor's id would be lost and could not be destroyed.
  if (timer == -1) timer = CreateTimer(1.0);
}

void CTechUpgradeQuickTipUI::VirtualHide() {
  if (timer != -1) DestroyTimer(timer);
  // Resetting the id lets the next show create a fresh timer; a stale id would leave the countdown
  // frozen.
  timer = -1;
  HideFrame();
}

void CTechUpgradeQuickTipUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id == timer) ui_main->CTechUpgradeQuickTipPrefab_Refresh();
}

namespace {
// A level row or the heading row: the level and its effect, or their titles.
#define PREFAB_CONTROLS_CTechUpgradeTipRowPrefab LAYOUT_tech_main_tip_item
class CTechUpgradeTipRowPrefab : public CPrefabGui {
 public:
  CTechUpgradeTipRowPrefab(std::string first, std::string second)
      : CPrefabGui("CTechUpgradeTipRowPrefab"), first_(std::move(first)), second_(std::move(second)) {}
  PREFAB_CONTROLS(PREFAB_CONTROLS_CTechUpgradeTipRowPrefab)

 protected:
  // The texts wait in first_ and second_ until the list has set up the row, and are written to the
  // labels here.
  void VirtualScrollListInitFinish() override {
    lb_level->text = first_;
    lb_effect->text = second_;
  }

 private:
  std::string first_, second_;
};
}  // namespace

CTechUpgradeTipPrefab::CTechUpgradeTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // The template numbers are the ones passed to AddScrollListNode in the refresh: 0 for a level
  // row, 1 for the heading. Both sides must change together.
  scl_list->list()->SetTemplate(0, kLevelLayout);
  scl_list->list()->SetTemplate(1, kHeadingLayout);
  const auto [x, y] = GetPosition();
  // Done once at construction, since the shift is relative to the current position and repeating
  // it would move the panel further left each time.
  SetPosition(x - kShiftLeft, y);
}

// The list is emptied before the lookup, so an unknown id leaves the title over an empty list and
// not the rows of the previous technology.
void CTechUpgradeTipPrefab::CTechUpgradeTipPrefab_Refresh(int32_t id) {
  ClearScrollList(scl_list);
  tech = game_client::Research().GetItem(id);
  lb_title->text = g_fnStringFormat("tech_upgrade_effect_title");
  if (!tech) return;
  AddScrollListNode<CTechUpgradeTipRowPrefab>(scl_list, 1, g_fnStringFormat("tech_upgrade_effect_level"),
                                             tech->GetUpgradeEffectTitle());
  // Levels run from 1 up to and including the top one: a top level of 3 gives the heading and
  // three rows.
  for (int32_t level = 1; level <= tech->GetMaxLevel(); ++level)
    AddScrollListNode<CTechUpgradeTipRowPrefab>(scl_list, 0, std::to_string(level), tech->GetUpgradeEffectLangLevel(level));
}

// Closing uses an event separate from TECH_UPGRADE_CLOSE, so the table can be dismissed without
// closing the research screen beneath it.
CTechUpgradeTipUI::CTechUpgradeTipUI(std::string name)
    : CTechTipUI(std::move(name), Raising(EVTID::TECH_UPGRADE_TIP_CLOSE), EVTID::TECH_UPGRADE_TIP_CLOSE) {
  ui_main = CreateFramed<CTechUpgradeTipPrefab>(gui_scene);
  SetEventCallback(EVTID::TECH_UPGRADE_TIP_OPEN, [this](const engine::EventArgs& args) {
    // An unknown id is reported on the console and the window stays as it was, so Refresh receives
    // only ids that were just found.
    if (!game_client::Research().GetItem(args.i)) {
      Eng().console().Line("CTechUpgradeTipUI: technology " + std::to_string(args.i) + " does not exist; not opened");
      return;
    }
    ui_main->CTechUpgradeTipPrefab_Refresh(args.i);
    Init();
  });
}

SCREEN_MODULE_SETUP(ui_tech_upgrade_tip, CTechUpgradeMaxTipUI, CTechUpgradeQuickTipUI, CTechUpgradeTipUI)

}  // namespace game
