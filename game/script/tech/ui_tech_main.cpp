/*
 * The screen joins three views: the building's upgrade section, the grid of categories and the
 * panel of the running research. Opening or redrawing it refreshes the panels and rebuilds the
 * grid, while ticks and update events refresh the panels alone. State is read from the building
 * and research managers on each refresh, and the only state kept for later is each category icon's
 * open flag, which decides what a tap does. An open event may name a technology, and then its tree
 * is opened after this screen.
 */
#include "game/script/tech/ui_tech_main.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/tech/tech_ui_common.h"
#include "game/script/tech/ui_tech_tree.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

constexpr int32_t kCentre = static_cast<int32_t>(EBuildingType::TechCenter);

BuildingPtr Centre() { return game_client::Buildings().GetBuildingInfoById(kCentre); }
// A centre that is not there counts as level 0, so a category that needs level 1 or more stays
// locked and no caller has to check for null.
int64_t CentreLevel() {
  const BuildingPtr centre = Centre();
  return centre ? centre->GetLevel() : 0;
}

}  // namespace

void CTechMainItemPrefab::VirtualScrollListInitFinish() {
  if (!category) return;
  // The result is kept for the tap, so the tap agrees with the lock on show until the grid is
  // rebuilt. With the centre at level 4, a category that needs 5 is locked and one that needs 4 is
  // open.
  open = CentreLevel() >= category->GetPreconditionLevel();
  lb_name->text = category->GetName();
  g_fnUtilsGuiSetButtonImage(btn_icon, category->GetIcon());
  img_lock->visible = !open;
  // The badge has two uses, a lock on a closed category and a research mark on an open one with
  // research under way; an open, idle category shows none.
  btn_state->visible = !open || category->IsUpgrading();
  g_fnUtilsGuiSetButtonImage(btn_state, open ? "/image/gui_2/kjs_yanjiu_02.png" : "/image/gui_2/kjs_suo_02.png");
  SetButton(btn_icon, [this](const engine::ControlInput&) { CTechMainItemPrefab_OnClick(); }, EBtnSoundType::Normal,
            {lb_name->id, img_lock->id, btn_state->id});
}

void CTechMainItemPrefab::CTechMainItemPrefab_OnClick() {
  if (!category) return;
  if (open)
    Raise(EVTID::TECH_TREE_OPEN, category->GetID());
  else
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("lock_tech_desc", std::to_string(category->GetPreconditionLevel())));
}

void CTechMainRowItemPrefab::VirtualScrollListInitFinish() {
  scl_items->list()->SetTemplate(0, kItemLayout);
  const CTechMgr& mgr = game_client::Research();
  // A position past the last category gives null and adds nothing, so with three categories the
  // row starting at 3 holds one icon.
  for (int at : {index, index + 1})
    if (CategoryPtr category = mgr.GetCategoryAt(at)) AddScrollListNode<CTechMainItemPrefab>(scl_items, 0, category);
}

CTechMainPrefab::CTechMainPrefab(engine::Scene* scene) : CBuildingBasicsPrefab(kTypeName) {
  Load(scene, kLayout);
  building_id = kCentre;
  btn_building_info->visible = false;
  scl_category->list()->SetTemplate(0, kRowLayout);
  // The base class's pointer is aimed at this layout's badge, which the refresh shows through it
  // at the maximum level.
  img_building_max = img_max_badge;
  SetButton(btn_building_up, [this](const engine::ControlInput&) { CBuildingBasicsPrefab_OnLvUpClick(); },
            EBtnSoundType::Normal);
  SetButton(btn_quick, [](const engine::ControlInput&) { g_fnTechQuickUpgradingItem(); }, EBtnSoundType::Normal);
}

void CTechMainPrefab::CTechMainPrefab_UpdateCategory() {
  ClearScrollList(scl_category);
  // Each row takes its start and the position after it, so the two rows cover positions 1 to 4
  // without overlap.
  for (int index : {1, 3}) AddScrollListNode<CTechMainRowItemPrefab>(scl_category, 0, index);
}

// The three arguments matter only to the building's section and are dropped when there is no
// centre; the research panel below is drawn either way.
void CTechMainPrefab::CTechMainPrefab_Refresh(std::optional<std::string> gained, std::optional<int32_t> kind,
                                              std::optional<std::string> slot) {
  lb_building_up->text.clear();
  building_info = Centre();
  if (building_info) {
    CBuildingBasicsPrefab_UpdateUpgradeButton();
    lb_desc->text = g_fnStringFormat(CBuildingInfo::GetLangDesc(kCentre));
    lb_building_level->text = g_fnStringFormat("lang_common_level_short") + std::to_string(building_info->GetLevel());
    CBuildingBasicsPrefab_UpdateLvUp(std::move(gained), kind, std::move(slot));
    CBuildingBasicsPrefab_ControllerInit();
  }
  g_fnTechDrawQuickButton(btn_quick);
  const std::vector<TechPtr>& running = game_client::Research().GetUpgradingItemList();
  for (engine::Control* c : {img_research, pro_research, img_research_bg, lb_research_time, btn_quick, lb_research_name})
    c->visible = !running.empty();
  lb_none->visible = running.empty();
  // This branch also guards the front() call, which needs a list with at least one entry. Further
  // running researches are not shown.
  if (running.empty()) {
    lb_none->text = g_fnStringFormat("tech_upgrade_none_desc");
  } else {
    const CTechItem& first = *running.front();
    lb_research_name->text = g_fnTechNextLevelTitle(first);
    img_research->image = first.GetBgAndFgIcon().first;
    const int64_t full = first.GetUpgradeTimeMax();
    const int64_t need = first.GetUpgradeTimeNeed();
    // The bar shows the share of time already spent: 600 in full with 150 left gives 1 - 0.25 =
    // 0.75. A full time of 0 would divide by zero and shows a full bar instead, and a remainder
    // above the full time is held at 0.
    pro_research->progress =
        full > 0 ? std::clamp(1.0 - static_cast<double>(need) / static_cast<double>(full), 0.0, 1.0) : 1.0;
    lb_research_time->text = g_convert_time_to_str(static_cast<double>(need));
  }
  // This comes after the base class's calls, so at the maximum level it has the last word on the
  // label, the button and the badge.
  if (building_info && building_info->IsMaxLevel()) {
    lb_building_up->visible = false;
    btn_building_up->visible = false;
    img_building_max->visible = true;
  }
}

CTechMainUI::CTechMainUI(std::string name)
    : CBuildingFramedScreen(std::move(name), [] { CUIManage::Singleton().Return(); }) {
  ui_main = CreatePrefab<CTechMainPrefab>(gui_scene);
  AddFramed(ui_main);
  SetEventCallback(EVTID::TECH_OPEN, [this](const engine::EventArgs& args) {
    // The number 0 stands for no technology, and then only this screen opens.
    CTechMainUI_OnOpen(args.i != 0 ? std::optional<int32_t>(args.i) : std::nullopt);
  });
  ServeMainBaseBuilding(EMainBaseObjectType::Research, [this] { CTechMainUI_OnOpen(std::nullopt); });
  SetEventCallback(EVTID::TECH_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::TECH_ITEM_UPDATE, [this](const engine::EventArgs&) { ui_main->CTechMainPrefab_Refresh(); }, false);
  SetEventCallback(EVTID::BUILDING_INFO_UPDATE, [this](const engine::EventArgs& args) {
    // Text 2 is what was gained, the number is the kind and text 1 is the slot. Missing texts are
    // passed as no value, which keeps them apart from empty ones.
    ui_main->CTechMainPrefab_Refresh(args.HasText(2) ? std::optional<std::string>(args.Text(2)) : std::nullopt, args.i,
                                     args.HasText(1) ? std::optional<std::string>(args.Text(1)) : std::nullopt);
  }, false);
}

void CTechMainUI::CTechMainUI_OnOpen(std::optional<int32_t> id) {
  // Init runs before the id is looked at, so an unknown technology still leaves the player on the
  // research screen.
  Init();
  if (!id) return;
  const TechPtr tech = game_client::Research().GetItem(*id);
  if (!tech) {
    Eng().console().Line("CTechMainUI_OnOpen: technology " + std::to_string(*id) + " does not exist; no tree opened");
    return;
  }
  // The tree is asked to point out the technology, hence the last argument. If no tree screen is
  // registered under that name, the cast gives null and nothing more happens.
  if (auto* tree = dynamic_cast<CTechTreeUI*>(CUIManage::Singleton().GetUIController(CTechTreeUI::kTypeName)))
    tree->CTechTreeUI_Open(tech->GetCategoryId(), *id, true);
}

std::string CTechMainUI::Title() const { return g_fnStringFormat("tech_research"); }

void CTechMainUI::Redraw() {
  ui_main->CTechMainPrefab_Refresh();
  ui_main->CBuildingBasicsPrefab_UpdateUpgradSound(12);
  ui_main->CTechMainPrefab_UpdateCategory();
}

// The remaining time and the bar move on with each tick; the category grid is left alone, so its
// icons are not torn down and rebuilt all the time.
void CTechMainUI::Tick() { ui_main->CTechMainPrefab_Refresh(); }

SCREEN_MODULE_SETUP(ui_tech_main, CTechMainUI)

}  // namespace game
