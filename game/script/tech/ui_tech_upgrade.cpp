#include "game/script/tech/ui_tech_upgrade.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/tech/tech_ui_common.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

constexpr int32_t kCentre = static_cast<int32_t>(EBuildingType::TechCenter);
// From this holding of any costed kind on, held amounts are written short.
constexpr int64_t kShortHeld = 10'000'000'000;

BuildingPtr Centre() { return game_client::Buildings().GetBuildingInfoById(kCentre); }
int64_t CentreLevel() {
  const BuildingPtr centre = Centre();
  return centre ? centre->GetLevel() : 0;
}
int64_t Held(int kind) { return game_client::Player().GetResource(kind).value_or(0); }
void Tip(const std::string& text) { g_fnToolTipTitle(g_tooltip_timeout, text); }

void DrawIcons(const CTechItem& tech, engine::Control* bg, engine::Control* fg) {
  const auto [back, front] = tech.GetBgAndFgIcon();
  g_fnUtilsGuiSetButtonImage(bg, back);
  if (bg->kind == engine::ControlKind::Image) bg->image = back;
  fg->image = front;
  fg->visible = !front.empty();
}

}  // namespace

void CTechConditionRowPrefab::TakeControls(bool keep_background) {
  btn_spare->visible = false;
  if (!keep_background) img_bg->visible = false;
  img_fg->visible = false;
  btn_go->text = g_fnStringFormat("building_to_go");
  Update();
}

void CTechUpgradePreconditionBuildingPrefab::Update() {
  const BuildingPtr centre = Centre();
  met = CentreLevel() >= need_level;
  const std::string name = centre ? centre->GetName() : std::string();
  rlb_text->text = g_fnStringFormat(met ? "tech_precondition_building" : "tech_precondition_building_invalid", name,
                                    std::to_string(need_level));
  if (centre) img_icon->image = centre->GetImage();
  btn_go->visible = !met;
  SetButton(btn_go, [](const engine::ControlInput&) { Raise(EVTID::BUILDING_UPGRADE_OPEN, kCentre); },
            EBtnSoundType::Normal);
}

void CTechUpgradePreconditionTechPrefab::Update() {
  if (!need.tech) return;
  const CTechItem& tech = *need.tech;
  met = tech.GetLevel() >= need.need_level;
  std::string text = tech.IsHideLevel() ? tech.GetNameByLv(need.need_level)
                                        : g_fnStringFormat("tech_precondition_building", tech.GetName(),
                                                           std::to_string(need.need_level));
  rlb_text->text = met ? text : g_fnMakeDisplayTextColorRed(g_fnEscapeRichText(text));
  img_icon->visible = false;
  DrawIcons(tech, img_bg, img_fg);
  btn_go->visible = !met;
  const int32_t id = tech.GetId();
  SetButton(btn_go, [id](const engine::ControlInput&) { Raise(EVTID::TECH_UPGRADE_OPEN, id); },
            EBtnSoundType::Normal);
}

void CTechUpgradePreconditionUpgradingPrefab::Update() {
  if (!tech) return;
  img_icon->visible = false;
  DrawIcons(*tech, img_bg, img_fg);
  const std::string next = tech->IsHideLevel() ? tech->GetNextName()
                                               : g_fnStringFormat("tech_precondition_building", tech->GetName(),
                                                                  std::to_string(tech->GetLevel() + 1));
  rlb_text->text = g_fnStringFormat("tech_precondition_upgrading", next,
                                    g_convert_time_to_str(static_cast<double>(tech->GetUpgradeTimeNeed())));
  btn_go->visible = true;
  g_fnTechDrawQuickButton(btn_go);
  SetButton(btn_go, [](const engine::ControlInput&) { g_fnTechQuickUpgradingItem(); }, EBtnSoundType::Normal);
}

CTechUpgradeConsumeResourcePrefab::CTechUpgradeConsumeResourcePrefab(int kind, int64_t need, std::vector<int64_t> costs,
                                                                     bool simple)
    : CTechConditionRowPrefab(kTypeName), type(kind), num(need), arr_need(std::move(costs)), is_simple(simple) {
  SetName(std::string(kTypeName) + std::to_string(kind));
}

void CTechUpgradeConsumeResourcePrefab::Update() {
  short_of = Held(type) < num;
  bool large = false;
  for (std::size_t i = 0; i < arr_need.size(); ++i)
    if (arr_need[i] > 0 && Held(static_cast<int>(i) + 1) >= kShortHeld) large = true;
  const std::string have = large ? convertUnit(Held(type)) : g_fnConvertUnitByDigit(Held(type), 10);
  const std::string need = is_simple ? convertUnit(num) : g_fnConvertUnitByDigit(num, 10);
  rlb_text->text = g_fnStringFormat(short_of ? "tech_precondition_resource_invalid" : "tech_precondition_resource", have, need);
  img_icon->image = std::string(CPlayerAttribute::GetResourceIcon(type).value_or(""));
  btn_go->visible = short_of;
  const int kind = type;
  const int64_t amount = num;
  SetButton(btn_go, [kind, amount](const engine::ControlInput&) {
    Raise(EVTID::BUILDING_RESOURCE_ITEM_OPEN, engine::Args(kind, std::to_string(amount)));
  }, EBtnSoundType::Normal);
}

void CTechNeedUpItemPrefab::Update() {
  const ItemPtr item = game_client::Pack().FindItemById(kResearchItemId);
  const int64_t held = item ? item->GetItemNum() : 0;
  rlb_text->text = g_fnStringFormat(held < num ? "tech_precondition_resource_invalid" : "tech_precondition_resource",
                                    convertUnit(held), convertUnit(num));
  if (item) img_icon->image = item->GetItemIcon();
  btn_go->visible = held < num;
  btn_go->text.clear();
  SetButton(btn_go, [](const engine::ControlInput&) { Raise(EVTID::SHOP_MAIN_OPEN, kResearchItemId); },
            EBtnSoundType::Normal);
}

CTechUpgradePrefab::CTechUpgradePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_condition->list()->SetTemplate(0, kHeaderLayout);
  scl_condition->list()->SetTemplate(1, kRowLayout);
  scl_condition->list()->SetTemplate(2, kLineLayout);
  big_effect_width = lb_big_effect->width;
  big_effect_height = lb_big_effect->height;
  auto detail = [this](const engine::ControlInput&) {
    if (tech) Raise(EVTID::TECH_UPGRADE_TIP_OPEN, tech->GetId());
  };
  SetButton(btn_detail, detail, EBtnSoundType::Normal);
  SetButton(btn_fg_icon, detail, EBtnSoundType::Normal);
  SetButton(btn_upgrade, [this](const engine::ControlInput&) {
    if (tech) game_client::Research().SendUpgrade(*tech);
  }, EBtnSoundType::Normal);
  SetButton(btn_upgrade_now, [this](const engine::ControlInput&) { CTechUpgradePreab_OnUpgradeDiamondClicked(); },
            EBtnSoundType::Normal);
}

namespace {
// A header row of the condition list.
#define PREFAB_CONTROLS_CTechConditionHeaderPrefab(ONE, ARRAY) ONE(lb_desc, Label, 1)
class CTechConditionHeaderPrefab : public CPrefabGui {
 public:
  explicit CTechConditionHeaderPrefab(std::string key) : CPrefabGui("CTechConditionHeaderPrefab"), key_(std::move(key)) {}
  PREFAB_CONTROLS(PREFAB_CONTROLS_CTechConditionHeaderPrefab)

 protected:
  void VirtualScrollListInitFinish() override { lb_desc->text = g_fnStringFormat(key_); }

 private:
  std::string key_;
};
}  // namespace

void CTechUpgradePrefab::CTechUpgradePrefab_InitConditions() {
  ClearScrollList(scl_condition);
  upgrading_items.reset();
  if (!tech) return;
  AddScrollListNode<CTechConditionHeaderPrefab>(scl_condition, 0, "tech_need");
  const auto [centre_level, needs] = tech->GetUpgradeTechPreconditions();
  AddScrollListNode<CTechUpgradePreconditionBuildingPrefab>(scl_condition, 1, centre_level);
  for (const CTechNeed& need : needs)
    if (need.tech) AddScrollListNode<CTechUpgradePreconditionTechPrefab>(scl_condition, 1, need);
  AddScrollListNode<CBuildingComLinePrefab>(scl_condition, 2);
  const std::vector<TechPtr>& running = game_client::Research().GetUpgradingItemList();
  if (!running.empty()) {
    std::vector<CPrefabGui*> rows;
    for (const TechPtr& t : running) rows.push_back(AddScrollListNode<CTechUpgradePreconditionUpgradingPrefab>(scl_condition, 1, t));
    rows.push_back(AddScrollListNode<CBuildingComLinePrefab>(scl_condition, 2));
    upgrading_items = std::move(rows);
  }
  AddScrollListNode<CTechConditionHeaderPrefab>(scl_condition, 0, "tech_consume");
  const std::vector<int64_t> costs = tech->GetUpgradeConsumePreconditions();
  for (std::size_t i = 0; i < costs.size(); ++i)
    if (costs[i] > 0)
      AddScrollListNode<CTechUpgradeConsumeResourcePrefab>(scl_condition, 1, static_cast<int>(i) + 1, costs[i], costs,
                                                          tech->IsSimple());
  if (tech->GetNeedItemNum() > 0) AddScrollListNode<CTechNeedUpItemPrefab>(scl_condition, 1, tech->GetNeedItemNum());
}

void CTechUpgradePrefab::CTechUpgradePrefab_Refresh(std::optional<int32_t> id) {
  const bool running_now = !game_client::Research().GetUpgradingItemList().empty();
  if (!tech || (id && *id != tech->GetId())) {
    tech = game_client::Research().GetItem(id.value_or(0));
    if (!tech) return;
    cur_show_level = tech->GetLevel();
    CTechUpgradePrefab_InitConditions();
  } else if (tech->GetLevel() != cur_show_level) {
    cur_show_level = tech->GetLevel();
    CTechUpgradePrefab_InitConditions();
  } else if (upgrading_items.has_value() != running_now) {
    CTechUpgradePrefab_InitConditions();
  } else {
    for (int i = 0; i < GetScrollListItemCount(scl_condition); ++i)
      if (auto* row = dynamic_cast<CTechConditionRowPrefab*>(GetScrollListItem(scl_condition, i))) row->Update();
  }
  lb_upgrade->text = g_fnStringFormat("tech_upgrade");
  const int64_t price = tech->GetUpgradeDiamondNeed() + tech->GetRealNeedItemDiamondNum();
  const bool paid = price > 0;
  const char* image = paid ? "/image/gui_2/button_04_lv.png" : "/image/gui_2/button_04_huang.png";
  g_fnUtilsGuiSetButtonImage(btn_upgrade_now, image);
  btn_upgrade_now->pressed_image = image;
  btn_upgrade_now->text = paid ? std::string() : g_fnStringFormat("tech_upgrade_vip");
  g_fnUtilsGuiSetButtonEnable(paid ? GuiColor{0.718, 0.918, 0.031, 1} : GuiColor{0.941, 0.855, 0.235, 1}, btn_upgrade_now);
  for (engine::Control* c : {img_jewel, lb_jewel_num, lb_upgrade_now}) c->visible = paid;
  lb_jewel_num->text = g_fnConvertUnitByDigit(price, 6);
  lb_upgrade_now->text = g_fnStringFormat("tech_upgrade_diamond");
  DrawIcons(*tech, btn_bg_icon, btn_fg_icon);
  lb_name->text = tech->GetName();
  lb_level->text = g_fnStringFormat("tech_level", std::to_string(tech->GetLevel()));
  lb_level->visible = !tech->IsHideLevel();
  const bool current = tech->NeedShowCurrentLevelEffect();
  for (engine::Control* c : {img_line, lb_cur_effect, lb_next_caption, lb_next_effect}) c->visible = current;
  for (engine::Control* c : {lb_big_caption, lb_big_effect}) c->visible = !current;
  const std::string next = tech->GetUpgradeEffectLevel(tech->GetLevel() + 1);
  if (current) {
    lb_cur_effect->text = tech->GetUpgradeEffectLevel();
    lb_next_caption->text = g_fnStringFormat("tech_next_level");
    lb_next_effect->text = next;
  } else {
    lb_big_caption->text = g_fnStringFormat("tech_next_level");
    lb_big_effect->text = next;
    lb_big_effect->width = big_effect_width;
    lb_big_effect->height = std::min(Eng().gui().metrics().TextHeight(*lb_big_effect) + 3, big_effect_height);
  }
  lb_development->text = "+" + g_fnConvertUnitByDigit(tech->GetDevelopmentValue(), 10);
  lb_time->text = g_convert_time_to_str(static_cast<double>(tech->GetUpgradeTimeNeed()));
}

void CTechUpgradePrefab::CTechUpgradePreab_OnUpgradeDiamondClicked() {
  if (!tech) return;
  const auto [centre_level, needs] = tech->GetUpgradeTechPreconditions();
  if (CentreLevel() < centre_level) {
    Tip(g_fnStringFormat("preconditions_not_fulfilled"));
    return;
  }
  for (const CTechNeed& need : needs)
    if (need.tech && need.tech->GetLevel() < need.need_level) {
      Tip(g_fnStringFormat("ETechTreeErr.PreTechErr"));
      return;
    }
  game_client::Research().SendQuickDiamondUpgrade(*tech);
}

CTechUpgradeUI::CTechUpgradeUI(std::string name, std::optional<int32_t> id)
    : CBuildingFramedScreen(std::move(name), [] { CUIManage::Singleton().Return(); }), tech_id(id) {
  returnable = true;
  ui_main = CreatePrefab<CTechUpgradePrefab>(gui_scene);
  SetPanel(ui_main);
  SetEventCallback(EVTID::TECH_UPGRADE_OPEN, [this](const engine::EventArgs& args) { CTechUpgradeUI_OnOpen(args.i); });
  SetEventCallback(EVTID::TECH_UPGRADE_CLOSE, [this](const engine::EventArgs& args) {
    if (!args.HasText(1)) Close();
  }, false);
  for (int event : {EVTID::TECH_ITEM_UPDATE, EVTID::BUILDING_INFO_UPDATE, EVTID::PLAYER_ATTRIBUTE_UPDATE})
    SetEventCallback(event, [this](const engine::EventArgs&) { CTechUpgradeUI_OnRefresh(); }, false);
}

void CTechUpgradeUI::CTechUpgradeUI_OnOpen(int32_t id) {
  if (!tech_id || id != *tech_id) return;
  const TechPtr named = game_client::Research().GetItem(id);
  if (!named || named->IsUpgrading() || named->IsMaxLevel()) return;
  tech = named;
  com_bg->SetTitle(Title());
  ui_main->CTechUpgradePrefab_Refresh(id);
  Init();
}

void CTechUpgradeUI::CTechUpgradeUI_OnRefresh() {
  if (!tech) return;
  if (tech->IsUpgrading() || tech->IsMaxLevel()) {
    Close();
    return;
  }
  ui_main->CTechUpgradePrefab_Refresh();
}

std::string CTechUpgradeUI::Title() const { return g_fnStringFormat("tech_research"); }

std::vector<std::string> ETechUiController() {
  std::vector<std::string> names;
  const int rows = wov_tech_tree ? wov_tech_tree->GetRowCount().value_or(0) : 0;
  for (int n = 1; n <= rows; ++n) names.push_back(std::string(CTechUpgradeUI::kTypeName) + std::to_string(n));
  return names;
}

namespace ui_tech_upgrade {
void Init() {
  CUIManage::Singleton().CheckUI(CTechUpgradeUI::kTypeName, [](std::string name) {
    return std::make_unique<CTechUpgradeUI>(std::move(name), std::nullopt);
  });
  const std::vector<std::string> names = ETechUiController();
  for (std::size_t n = 0; n < names.size(); ++n) {
    const WovRecordPtr row = wov_tech_tree->GetRowDataSafe(static_cast<int>(n) + 1);
    const std::optional<int64_t> id = row ? row->GetInt("Id") : std::nullopt;
    if (!id) continue;
    CUIManage::Singleton().CheckUI(names[n], [tech = static_cast<int32_t>(*id)](std::string name) {
      return std::make_unique<CTechUpgradeUI>(std::move(name), tech);
    });
  }
}
}  // namespace ui_tech_upgrade

}  // namespace game
