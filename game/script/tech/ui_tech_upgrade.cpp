/*
 * Shows what researching the next level of one technology takes and sends the research requests.
 * The open event carries a technology id, and the controller made for that id passes it to
 * CTechUpgradePrefab, which builds the condition list and fills the labels and buttons. Later
 * updates and ticks go through the same refresh, which rebuilds the list only when its set of rows
 * may have changed and otherwise lets the rows update in place. A row works out its own state and
 * wires its button to an event or call that helps to meet the condition.
 */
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
constexpr int64_t kShortHeldFrom = 10'000'000'000;

BuildingPtr Centre() { return game_client::Buildings().GetBuildingInfoById(kCentre); }
// A missing building counts as level 0, so a requirement of 1 or more reads as unmet and the null
// pointer is not touched.
int64_t CentreLevel() {
  const BuildingPtr centre = Centre();
  return centre ? centre->GetLevel() : 0;
}

// Serves both button and plain image backgrounds: an Image control also gets the picture in its
// own image field. An empty front picture hides fg, so the picture of a technology drawn earlier
// does not stay visible.
void DrawIcons(const CTechItem& tech, engine::Control* bg, engine::Control* fg) {
  const auto [back, front] = tech.GetBgAndFgIcon();
  g_fnUtilsGuiSetButtonImage(bg, back);
  if (bg->kind == engine::ControlKind::Image) bg->image = back;
  fg->image = front;
  fg->visible = !front.empty();
}

}  // namespace

// Update comes last because it overrides these defaults: DrawIcons can show img_fg again, and the
// item row clears the button text set here. Rows that paint img_bg through DrawIcons must pass
// true, or their icon loses its background.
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
  g_fnDrawBuildingCondition(centre.get(), need_level, met, rlb_text, img_icon);
  btn_go->visible = !met;
  SetButton(btn_go, [](const engine::ControlInput&) { Raise(EVTID::BUILDING_UPGRADE_OPEN, kCentre); },
            EBtnSoundType::Normal);
}

// For a technology that hides its level, the name belonging to the needed level stands in for
// "name and number". An unmet text is escaped before it is wrapped in colour markup, so characters
// in the name cannot be read as markup.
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
  // The id is copied into the handler, which therefore does not depend on this row still existing.
  // The event is answered by the controller whose tech_id equals it.
  const int32_t id = tech.GetId();
  SetButton(btn_go, [id](const engine::ControlInput&) { Raise(EVTID::TECH_UPGRADE_OPEN, id); },
            EBtnSoundType::Normal);
}

// Names the level being researched, not the one held: a technology at level 4 is listed with 5.
// The button stays visible because the row stands for a research in progress, which can be hurried
// at any moment.
void CTechUpgradePreconditionUpgradingPrefab::Update() {
  if (!tech) return;
  img_icon->visible = false;
  DrawIcons(*tech, img_bg, img_fg);
  const std::string next = tech->IsHideLevel() ? tech->GetNextName()
                                               : g_fnStringFormat("tech_precondition_building", tech->GetName(),
                                                                  std::to_string(tech->GetLevel() + 1));
  rlb_text->text = g_fnRunningConditionText(next, tech->GetUpgradeTimeNeed());
  btn_go->visible = true;
  g_fnTechDrawQuickButton(btn_go);
  SetButton(btn_go, [](const engine::ControlInput&) { g_fnTechQuickUpgradingItem(); }, EBtnSoundType::Normal);
}

CTechUpgradeConsumeResourcePrefab::CTechUpgradeConsumeResourcePrefab(CResourceCost resource)
    : CTechConditionRowPrefab(kTypeName), cost(std::move(resource)) {
  // The kind is appended because one list can hold several resource rows; kind 2 gives the type
  // name followed by 2. The name reads cost, since resource has already been moved from.
  SetName(std::string(kTypeName) + std::to_string(cost.kind));
}

void CTechUpgradeConsumeResourcePrefab::Update() {
  short_of = g_fnDrawResourceCondition(cost, kShortHeldFrom, rlb_text, img_icon);
  btn_go->visible = short_of;
  const int kind = cost.kind;
  // The event carries the whole need, not the shortfall, and carries it as text beside the kind.
  const int64_t amount = cost.need;
  SetButton(btn_go, [kind, amount](const engine::ControlInput&) {
    Raise(EVTID::BUILDING_RESOURCE_ITEM_OPEN, engine::Args(kind, std::to_string(amount)));
  }, EBtnSoundType::Normal);
}

void CTechNeedUpItemPrefab::Update() {
  btn_go->visible = g_fnDrawItemCondition(kResearchItemId, num, rlb_text, img_icon);
  // Removes the caption that TakeControls has just set; this row's button shows no text.
  btn_go->text.clear();
  SetButton(btn_go, [](const engine::ControlInput&) { Raise(EVTID::SHOP_MAIN_OPEN, kResearchItemId); },
            EBtnSoundType::Normal);
}

CTechUpgradePrefab::CTechUpgradePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  CUpgradeConditionList::SetTemplates(scl_condition, kHeaderLayout, kRowLayout, kLineLayout);
  // The layout's own size is saved before any refresh shrinks the label. Refresh uses it as the
  // upper limit, and reading the current size there instead would let the limit shrink from text
  // to text.
  big_effect_width = lb_big_effect->width;
  big_effect_height = lb_big_effect->height;
  // The handlers read tech at click time, so they are wired once and follow later changes of
  // technology. Until the first successful refresh tech is null and a click does nothing.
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
// A header row of the condition list: the text of its key.
class CTechConditionHeaderPrefab : public CBuildingContentDescPrefab {
 public:
  explicit CTechConditionHeaderPrefab(const char* key)
      : CBuildingContentDescPrefab("CTechConditionHeaderPrefab", g_fnStringFormat(key)) {}
};
}  // namespace

// Rebuilds the list in three sections: building and technology preconditions, running research,
// then costs. upgrading_items is cleared first and set again only if something is running, because
// Refresh compares its presence with the current state to decide on a rebuild.
void CTechUpgradePrefab::CTechUpgradePrefab_InitConditions() {
  CUpgradeConditionList rows(*this, scl_condition);
  upgrading_items.reset();
  if (!tech) return;
  rows.Caption<CTechConditionHeaderPrefab>("tech_need");
  const auto [centre_level, needs] = tech->GetUpgradeTechPreconditions();
  rows.Condition<CTechUpgradePreconditionBuildingPrefab>(centre_level);
  for (const CTechNeed& need : needs)
    if (need.tech) rows.Condition<CTechUpgradePreconditionTechPrefab>(need);
  rows.NextSection();
  const std::vector<TechPtr>& running = game_client::Research().GetUpgradingItemList();
  if (!running.empty()) {
    std::vector<CPrefabGui*> shown;
    for (const TechPtr& t : running) shown.push_back(rows.Condition<CTechUpgradePreconditionUpgradingPrefab>(t));
    upgrading_items = std::move(shown);
  }
  rows.NextSection();
  rows.Caption<CTechConditionHeaderPrefab>("tech_consume");
  const std::vector<int64_t> costs = tech->GetUpgradeConsumePreconditions();
  // The position in the vector gives the resource kind, counted from 1. Costs of {0, 500, 0}
  // produce a single row with kind 2 and need 500; zero entries get no row.
  for (std::size_t i = 0; i < costs.size(); ++i)
    if (costs[i] > 0)
      rows.Condition<CTechUpgradeConsumeResourcePrefab>(
          CResourceCost{static_cast<int>(i) + 1, costs[i], costs, tech->IsSimple()});
  if (tech->GetNeedItemNum() > 0) rows.Condition<CTechNeedUpItemPrefab>(tech->GetNeedItemNum());
}

// Without an id the current technology is redrawn. The list is rebuilt for a new technology, a
// changed level, or when research starts or stops running, since those change which rows belong in
// it. An id that finds nothing leaves tech null and returns before any drawing.
void CTechUpgradePrefab::CTechUpgradePrefab_Refresh(std::optional<int32_t> id) {
  const bool running_now = !game_client::Research().GetUpgradingItemList().empty();
  if (!tech || (id && *id != tech->GetId())) {
    tech = game_client::Research().GetItem(id.value_or(0));
    if (!tech) return;
    cur_show_level = tech->GetLevel();
    CTechUpgradePrefab_InitConditions();
  } else if (tech->GetLevel() != cur_show_level) {
    cur_show_level = tech->GetLevel();
    // The needs and costs belong to the next level, so the old rows no longer apply once the level
    // moves.
    CTechUpgradePrefab_InitConditions();
  } else if (upgrading_items.has_value() != running_now) {
    CTechUpgradePrefab_InitConditions();
  } else {
    // The cast skips captions and other entries that are not condition rows.
    for (int i = 0; i < GetScrollListItemCount(scl_condition); ++i)
      if (auto* row = dynamic_cast<CTechConditionRowPrefab*>(GetScrollListItem(scl_condition, i))) row->Update();
  }
  lb_upgrade->text = g_fnStringFormat("tech_upgrade");
  // The price joins the diamonds for the research itself with those for the research items. At 0
  // the button carries its own caption and the jewel, number and label are hidden; above 0 the
  // caption is emptied and those three take its place.
  const int64_t price = tech->GetUpgradeDiamondNeed() + tech->GetRealNeedItemDiamondNum();
  const bool paid = price > 0;
  const char* image = paid ? "/image/gui_2/button_04_lv.png" : "/image/gui_2/button_04_huang.png";
  g_fnUtilsGuiSetButtonImage(btn_upgrade_now, image);
  // Set together with the normal picture, so pressing the button does not show the picture of the
  // other price state.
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
  // Two alternative layouts share the space: current and next effect side by side, or one large
  // label for the next effect alone. Both groups are switched on every refresh, because the answer
  // can change with the level.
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
    // The width is restored before measuring, as wrapped text height depends on it. With a layout
    // height of 60, text 40 high gives 43, while text 70 high is held at 60.
    lb_big_effect->width = big_effect_width;
    lb_big_effect->height = std::min(Eng().gui().metrics().TextHeight(*lb_big_effect) + 3, big_effect_height);
  }
  lb_development->text = "+" + g_fnConvertUnitByDigit(tech->GetDevelopmentValue(), 10);
  lb_time->text = g_convert_time_to_str(static_cast<double>(tech->GetUpgradeTimeNeed()));
}

// Building and technology requirements are checked here before the request goes out, and the first
// unmet one shows its tip and ends the click. Resource and item rows are not consulted.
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
    : CUpgradeScreenUI(std::move(name), EVTID::TECH_UPGRADE_OPEN, EVTID::TECH_UPGRADE_CLOSE,
                       {EVTID::TECH_ITEM_UPDATE, EVTID::BUILDING_INFO_UPDATE, EVTID::PLAYER_ATTRIBUTE_UPDATE}),
      tech_id(id) {
  returnable = true;
  ui_main = CreatePrefab<CTechUpgradePrefab>(gui_scene);
  AddFramed(ui_main);
}

// Ignores ids that belong to other controllers. A technology that is running or at its top level
// is also passed over, because the tips in ui_tech_upgrade_tip answer the same event for those
// states.
void CTechUpgradeUI::CTechUpgradeUI_OnOpen(int32_t id) {
  if (!tech_id || id != *tech_id) return;
  const TechPtr named = game_client::Research().GetItem(id);
  if (!named || named->IsUpgrading() || named->IsMaxLevel()) return;
  tech = named;
  ui_bg->SetTitle(Title());
  ui_main->CTechUpgradePrefab_Refresh(id);
  Init();
}

// Also runs on every tick, so the screen closes itself soon after its research starts or the top
// level is reached.
void CTechUpgradeUI::CTechUpgradeUI_OnRefresh() {
  if (!tech) return;
  if (tech->IsUpgrading() || tech->IsMaxLevel()) {
    Close();
    return;
  }
  ui_main->CTechUpgradePrefab_Refresh();
}

std::string CTechUpgradeUI::Title() const { return g_fnStringFormat("tech_research"); }

// A table of 3 rows yields names ending in 1, 2 and 3; a missing table or unknown row count yields
// none.
std::vector<std::string> ETechUiController() {
  std::vector<std::string> names;
  const int rows = wov_tech_tree ? wov_tech_tree->GetRowCount().value_or(0) : 0;
  for (int n = 1; n <= rows; ++n) names.push_back(std::string(CTechUpgradeUI::kTypeName) + std::to_string(n));
  return names;
}

namespace ui_tech_upgrade {
void Init() {
  g_fnCheckUpgradeScreen<CTechUpgradeUI>(CTechUpgradeUI::kTypeName, std::optional<int32_t>());
  const std::vector<std::string> names = ETechUiController();
  // names[n] pairs with table row n + 1, so the first name, ending in 1, takes its id from row 1.
  // The table pointer needs no check inside the loop, since names is empty without a table. A row
  // with no Id gets no controller.
  for (std::size_t n = 0; n < names.size(); ++n) {
    const WovRecordPtr row = wov_tech_tree->GetRowDataSafe(static_cast<int>(n) + 1);
    const std::optional<int64_t> id = row ? row->GetInt("Id") : std::nullopt;
    if (!id) continue;
    g_fnCheckUpgradeScreen<CTechUpgradeUI>(names[n], std::optional<int32_t>(static_cast<int32_t>(*id)));
  }
}
}  // namespace ui_tech_upgrade

}  // namespace game
