/*
 * Runs the building upgrade screens: what an upgrade gives, what it requires, and the choice
 * between a normal start, an instant paid one and speeding up a running one. Each screen is tied
 * to either a building kind or a resource slot, and uses that to pick its own events out of those
 * shared by all of them. The screen looks up the building and hands it to one prefab, which draws
 * the buttons, the effects and the condition rows. Ticks refresh those rows in place, and a full
 * rebuild happens on an update event or when a running upgrade ends. Requests to the server go out
 * only from button handlers.
 */
#include "game/script/building/ui_building_upgrade.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/building_prefab.h"
#include "game/script/diamond_cost.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// Kind goes first as a number and slot second as text, the same layout in which the upgrade open
// event is raised.
void RaiseKindSlot(int id, const CBuildingInfo& b) {
  Raise(id, engine::Args(b.GetId(), std::to_string(b.GetPosition())));
}

// Holdings above ten billion are written short.
constexpr int64_t kShortHeldFrom = 10'000'000'001;
constexpr const char* kLineImageBlue = "/image/gui_2/button_02_lan.png";
constexpr const char* kLineImageYellow = "/image/gui_2/button_02_huang.png";

int64_t Held(int kind) { return game_client::Player().GetResource(kind).value_or(0); }

// Joins the lines with a break between them and none at the end, so an empty list gives an empty
// text. An effect without a value is formatted from its key alone.
std::string EffectText(const std::vector<CBuildingEffectDesc>& lines) {
  std::string out;
  for (const CBuildingEffectDesc& line : lines) {
    if (!out.empty()) out += "\n";
    out += line.value ? g_fnStringFormat(line.key, g_fnConvertUnitByDigit(std::string_view(*line.value), 10))
                      : g_fnStringFormat(line.key);
  }
  return out;
}

}  // namespace

CBuildingNeedBuildingPrefab::CBuildingNeedBuildingPrefab(const CNeedBuildingInfo& need)
    : CBuildingRequireRowPrefab(kTypeName),
      need_building_id(static_cast<int32_t>(WholeNumber(need.need_id).value_or(0))),
      building_info(need.building_info) {
  // Slot 0 stands for a building that does not exist yet; the go button relies on this.
  building_position = building_info ? building_info->GetPosition() : 0;
  unmet = !need.IsMet();
}

void CBuildingNeedBuildingPrefab::VirtualScrollListInitFinish() {
  btn_add->visible = false;
  // The needed id packs two numbers: 1203 splits into kind 12 (divided by 100) and 3 (the
  // remainder), and the remainder is what the condition text needs.
  g_fnDrawBuildingCondition(building_info.get(), need_building_id % 100, !unmet, rlb_text, img_icon);
  btn_go->text = g_fnStringFormat("building_to_go");
  const BuildingPtr upgrading = game_client::Buildings().GetExpediteBuilding();
  // Only the kind is compared, so an upgrade in any slot of that kind hides the go button.
  const bool same_kind_upgrading = upgrading && upgrading->GetId() == need_building_id / 100;
  btn_go->visible = unmet && !same_kind_upgrading;
  SetButton(btn_go, [this](const engine::ControlInput&) { CBuildingNeedBuildingPrefab_EnterBuilding(); },
            EBtnSoundType::Normal);
}

void CBuildingNeedBuildingPrefab::CBuildingNeedBuildingPrefab_EnterBuilding() {
  const int32_t kind = need_building_id / 100;
  // Resource buildings are opened by slot, so without a slot there is no screen to go to. Other
  // kinds pass with slot 0 because their screens match on the kind.
  if (g_fnIsResourceBuildingKind(kind) && building_position == 0) {
    Tip(g_fnStringFormat("building_not_build"));
    return;
  }
  Raise(EVTID::BUILDING_UPGRADE_OPEN, engine::Args(kind, std::to_string(building_position)));
}

void CBuildingExpediteBuildingPrefab::VirtualScrollListInitFinish() {
  btn_add->visible = false;
  SetButton(btn_go, [this](const engine::ControlInput&) { CBuildingExpediteBuildingPrefab_EnterExpedite(); },
            EBtnSoundType::Normal);
  Update();
}

// Runs when the row is set up and again on each tick, since both the remaining time and the free
// finish can change while the row is visible.
void CBuildingExpediteBuildingPrefab::Update() {
  if (!building_info) return;
  img_icon->image = building_info->GetImage();
  // The level shown is the one being built, so a building at level 4 is listed with 5.
  const std::string building =
      g_fnStringFormat("tech_precondition_building", building_info->GetName(), std::to_string(building_info->GetLevel() + 1));
  rlb_text->text = g_fnRunningConditionText(building, building_info->GetRemainTime());
  const bool free = building_info->GetUseVipCanFree();
  btn_go->text = g_fnStringFormat(free ? "tech_upgrade_vip_finish" : "building_expedite");
  g_fnUtilsGuiSetButtonImage(btn_go, free ? kLineImageYellow : kLineImageBlue);
}

void CBuildingExpediteBuildingPrefab::CBuildingExpediteBuildingPrefab_EnterExpedite() {
  if (!building_info) return;
  // Asks again at the press instead of trusting the drawn label, as the free finish may have
  // become available since.
  if (building_info->GetUseVipCanFree())
    game_client::Buildings().SendJewelUpgrade(building_info->GetLevelId(), building_info->GetPosition());
  else
    RaiseKindSlot(EVTID::BUILDING_EXPEDITE_ITEM_OPEN, *building_info);
}

CBuildingNeedMsgItemPrefab::CBuildingNeedMsgItemPrefab(CResourceCost resource)
    : CBuildingRequireRowPrefab(kTypeName), cost(std::move(resource)) {
  // The kind is part of the name, so kind 2 gives the type name followed by 2. RefreshTime finds
  // the row by exactly this name, and both places must build it the same way.
  SetName(std::string(kTypeName) + std::to_string(cost.kind));
}

void CBuildingNeedMsgItemPrefab::VirtualScrollListInitFinish() {
  SetButton(btn_add, [this](const engine::ControlInput&) {
    // Passes the full need, not the shortfall, because the item screen subtracts the held amount
    // itself.
    Raise(EVTID::BUILDING_RESOURCE_ITEM_OPEN, engine::Args(cost.kind, std::to_string(cost.need)));
  }, EBtnSoundType::Normal);
  CBuildingNeedMsgItemPrefab_UpdateRes();
}

void CBuildingNeedMsgItemPrefab::CBuildingNeedMsgItemPrefab_UpdateRes() {
  // A single call draws the row and also decides whether the add button shows, so the two cannot
  // disagree.
  btn_add->visible = g_fnDrawResourceCondition(cost, kShortHeldFrom, rlb_text, img_icon);
  btn_go->visible = false;
}

void CBuildingNeedUpItemPrefab::VirtualScrollListInitFinish() {
  btn_go->visible = false;
  btn_add->visible = g_fnDrawItemCondition(kBuildingLevelItemId, num, rlb_text, img_icon);
  SetButton(btn_add, [](const engine::ControlInput&) { Raise(EVTID::SHOP_MAIN_OPEN, kBuildingLevelItemId); },
            EBtnSoundType::Normal);
}

CBuildingComUpgradePrefab::CBuildingComUpgradePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // The layout has to be loaded first, because the list that receives the row templates comes from
  // it. The templates must in turn be in place before any row is added.
  CUpgradeConditionList::SetTemplates(scl_list, kCaptionLayout, kRequireLayout, kLineLayout);
  SetButton(btn_upgrade, [this](const engine::ControlInput&) {
    // Start and speed-up share a button, and the state at the moment of the press decides which
    // one runs.
    if (Running()) CBuildingComUpgradePrefab_EnterExpedite();
    else CBuildingComUpgradePrefab_Upgrade();
  }, EBtnSoundType::Normal);
  SetButton(btn_upgrade_now, [this](const engine::ControlInput&) { CBuildingComUpgradePrefab_UpgradeImmediately(); },
            EBtnSoundType::Normal);
  SetButton(btn_details, [this](const engine::ControlInput&) { CBuildingComUpgradePrefab_OpenBuildingDetails(); },
            EBtnSoundType::Normal);
}

// Returns true when it has closed the screen, and callers must then stop, since there is no next
// level to draw.
bool CBuildingComUpgradePrefab::CBuildingComUpgradePrefab_BuildiingLevelMaxToClose() {
  if (!building_info || !building_info->IsMaxLevel()) return false;
  Tip(g_fnStringFormat("building_lv_max"));
  // The closing screen is picked by the second and third arguments, kind and slot, which ClosedBy
  // reads as texts 1 and 2. The leading 0 is only a filler for the number.
  Raise(EVTID::BUILDING_UPGRADE_CLOSE,
        engine::Args(0, std::to_string(building_info->GetId()), std::to_string(building_info->GetPosition())));
  return true;
}

void CBuildingComUpgradePrefab::CBuildingComUpgradePrefab_UpdateAll(BuildingPtr building) {
  // A null building keeps the present one, so a failed lookup during an update does not blank the
  // screen.
  if (building && building != building_info) building_info = std::move(building);
  if (!building_info || CBuildingComUpgradePrefab_BuildiingLevelMaxToClose()) return;
  CBuildingComUpgradePrefab_UpdateIsExpedite();
  CBuildingComUpgradePrefab_UpdateBuildingContent();
  CBuildingComUpgradePrefab_UpdateBuildingRequire();
}

// Works on the existing rows so that the list is not rebuilt, and its scroll position not
// disturbed, on each tick.
void CBuildingComUpgradePrefab::CBuildingComUpgradePrefab_RefreshTime() {
  if (!building_info || CBuildingComUpgradePrefab_BuildiingLevelMaxToClose()) return;
  const std::vector<int64_t> needs = building_info->GetNeedResourse();
  for (std::size_t i = 0; i < needs.size(); ++i) {
    if (needs[i] <= 0) continue;
    // Resource kinds start at 1 while the vector starts at 0, so needs[0] belongs to the row whose
    // name ends in 1.
    const std::string name = std::string(CBuildingNeedMsgItemPrefab::kTypeName) + std::to_string(i + 1);
    for (int r = 0; r < GetScrollListItemCount(scl_list); ++r)
      if (auto* row = dynamic_cast<CBuildingNeedMsgItemPrefab*>(GetScrollListItem(scl_list, r)); row && row->GetName() == name)
        row->CBuildingNeedMsgItemPrefab_UpdateRes();
  }
  if (game_client::Buildings().GetExpediteBuilding()) {
    for (int r = 0; r < GetScrollListItemCount(scl_list); ++r)
      if (auto* row = dynamic_cast<CBuildingExpediteBuildingPrefab*>(GetScrollListItem(scl_list, r))) row->Update();
  } else if (cur_expedite_building_idx) {
    CBuildingComUpgradePrefab_UpdateBuildingRequire();
    cur_expedite_building_idx.reset();
  }
  // Comes last and on each tick because the instant price depends on the held resources and the
  // time label on the clock.
  CBuildingComUpgradePrefab_UpdateIsExpedite();
}

void CBuildingComUpgradePrefab::CBuildingComUpgradePrefab_UpdateIsExpedite() {
  const bool running = Running();
  // Shows the time left during an upgrade and the full duration before one.
  lb_time->text = g_convert_time_to_str(
      static_cast<double>(running ? building_info->GetRemainTime() : building_info->GetNeedTime()));
  const CUpgradeButtonLook& look = g_fnUpgradeButtonLook(running, building_info->GetUseVipCanFree());
  lb_upgrade->text = g_fnStringFormat(look.text);
  g_fnUtilsGuiSetBackgroundColor(lb_upgrade, look.effect);
  g_fnUtilsGuiSetButtonImage(btn_upgrade, look.image);

  btn_upgrade_now->visible = !running;
  const std::optional<int64_t> price = CBuildingComUpgradePrefab_GetJewelNum();
  // An unknown price counts as 1 here, so it shows as a paid upgrade with a dash and not as a free
  // one. Only a known price of 0 or less gets the free look.
  const bool paid = !building_info->IsUpgrading() && price.value_or(1) > 0;
  lb_upgrade_now->visible = paid;
  img_jewel->visible = paid;
  lb_jewel_num->visible = paid;
  if (paid) {
    btn_upgrade_now->text.clear();
    g_fnUtilsGuiSetButtonImage(btn_upgrade_now, "/image/gui_2/button_04_lv.png");
    lb_upgrade_now->text = g_fnStringFormat("building_upgrade_now");
    lb_jewel_num->text = price ? g_fnConvertUnitByDigit(*price, 6) : std::string("-");
  } else {
    btn_upgrade_now->text = g_fnStringFormat("tech_upgrade_vip");
    g_fnUtilsGuiSetButtonImage(btn_upgrade_now, "/image/gui_2/button_04_huang.png");
  }
}

void CBuildingComUpgradePrefab::CBuildingComUpgradePrefab_UpdateBuildingContent() {
  img_building->image = building_info->GetImage();
  lb_name->text = building_info->GetName();
  lb_level->text = g_fnStringFormat("lang_common_level_short") + std::to_string(building_info->GetLevel());
  lb_development->text = "+" + g_fnConvertUnitByDigit(building_info->GetDevelopment().value_or(0), 10);
  const int32_t kind = building_info->GetId();
  // These two kinds show a description in place of the effects of the current and next level, so
  // the two sets of labels are switched in opposite directions.
  const bool described = kind == static_cast<int>(EBuildingType::CommandPost) || kind == static_cast<int>(EBuildingType::TechCenter);
  lb_desc->visible = described;
  lb_cur_effect->visible = !described;
  lb_next_effect->visible = !described;
  lb_next_caption->visible = !described;
  img_line->visible = !described;
  if (described) {
    lb_desc->text = building_info->GetDesc();
  } else {
    lb_cur_effect->text = EffectText(building_info->GetCurEffectDescArr());
    // The next level's id is the current one plus 1. This relies on the maximum level having been
    // turned away earlier in UpdateAll.
    lb_next_effect->text = EffectText(building_info->GetEffectDescArrById(building_info->GetLevelId() + 1));
    lb_next_caption->text = g_fnStringFormat("building_next_level");
  }
  // Matches the guard in OpenBuildingDetails, which ignores the same kind.
  btn_details->visible = kind != static_cast<int>(EBuildingType::TechCenter);
}

void CBuildingComUpgradePrefab::CBuildingComUpgradePrefab_UpdateBuildingRequire() {
  CUpgradeConditionList rows(*this, scl_list);
  // The old index points into the list that is being replaced, so it is dropped before new rows
  // are added.
  cur_expedite_building_idx.reset();
  const std::vector<CNeedBuildingInfo> needs = building_info->GetNeedBuilding();
  if (!needs.empty()) rows.Caption<CBuildingContentDescPrefab>(g_fnStringFormat("main_need"));
  for (const CNeedBuildingInfo& need : needs) rows.Condition<CBuildingNeedBuildingPrefab>(need);
  rows.NextSection();
  if (BuildingPtr upgrading = game_client::Buildings().GetExpediteBuilding())
    cur_expedite_building_idx =
        GetScrollListItemIndex(scl_list, rows.Condition<CBuildingExpediteBuildingPrefab>(std::move(upgrading)));
  rows.NextSection();
  rows.Caption<CBuildingContentDescPrefab>(g_fnStringFormat("main_expend"));
  const std::vector<int64_t> res = building_info->GetNeedResourse();
  // Zero costs get no row: costs of 0, 500 and 0 give a single row of kind 2. The whole cost
  // vector goes along with each row.
  for (std::size_t i = 0; i < res.size(); ++i)
    if (res[i] > 0)
      rows.Condition<CBuildingNeedMsgItemPrefab>(
          CResourceCost{static_cast<int>(i) + 1, res[i], res, building_info->IsSimple()});
  if (const int64_t items = building_info->GetNeedItemNum(); items > 0)
    rows.Condition<CBuildingNeedUpItemPrefab>(items);
}

// Returns exactly three entries whatever the length of the needs, so callers may index 0 to 2
// freely. Needs of 500, 300 and 0 with 200, 900 and 0 held give 300, 0 and 0.
std::vector<int64_t> CBuildingComUpgradePrefab::CBuildingComUpgradePrefab_GetResNeed() const {
  std::vector<int64_t> shortfalls(3, 0);
  if (!building_info) return shortfalls;
  const std::vector<int64_t> needs = building_info->GetNeedResourse();
  for (std::size_t i = 0; i < needs.size() && i < 3; ++i)
    shortfalls[i] = std::max<int64_t>(0, needs[i] - Held(static_cast<int>(i) + 1));
  return shortfalls;
}

std::optional<int64_t> CBuildingComUpgradePrefab::CBuildingComUpgradePrefab_GetJewelNum() const {
  if (!building_info) return std::nullopt;
  const std::vector<int64_t> s = CBuildingComUpgradePrefab_GetResNeed();
  // Prices the build time and the three shortfalls together; the diamonds for missing upgrade
  // items are added afterwards. If the first part has no price, the sum has none either.
  const std::optional<int64_t> price = g_fnCalcDiamondNeed(building_info->GetNeedTime(), s[0], s[1], s[2]);
  if (!price) return std::nullopt;
  return *price + building_info->GetRealNeedItemDiamondNum();
}

// Stops at the first unmet building, so the player gets one tip however many are missing. The
// building must be set, which both callers check first.
bool CBuildingComUpgradePrefab::CBuildingComUpgradePrefab_IsPreconditionUnsatisfactory() const {
  for (const CNeedBuildingInfo& need : building_info->GetNeedBuilding())
    if (!need.IsMet()) {
      Tip(g_fnStringFormat("preconditions_not_fulfilled"));
      return true;
    }
  return false;
}

void CBuildingComUpgradePrefab::CBuildingComUpgradePrefab_Upgrade() {
  if (!building_info) return;
  // The checks run from the general to the particular, a busy builder, then required buildings,
  // then resources, and each failure ends the press with its own tip.
  if (game_client::Buildings().GetExpediteBuilding()) {
    Tip(g_fnStringFormat("building_build_has_full"));
    return;
  }
  if (CBuildingComUpgradePrefab_IsPreconditionUnsatisfactory()) return;
  const std::vector<int64_t> s = CBuildingComUpgradePrefab_GetResNeed();
  // Each shortfall must be zero, since a normal start does not make up missing resources with
  // diamonds.
  if (std::all_of(s.begin(), s.end(), [](int64_t v) { return v == 0; }))
    game_client::Buildings().SendBuildingUpgrade(building_info->GetLevelId(), building_info->GetPosition());
  else
    Tip(g_fnStringFormat("resource_not_enough"));
}

void CBuildingComUpgradePrefab::CBuildingComUpgradePrefab_UpgradeImmediately() {
  // Does not look for another running upgrade, unlike the normal start, but the required buildings
  // still have to be met.
  if (!building_info || CBuildingComUpgradePrefab_IsPreconditionUnsatisfactory()) return;
  const std::optional<int64_t> price = CBuildingComUpgradePrefab_GetJewelNum();
  // Without a price nothing is sent, so the player is never charged an unknown amount.
  if (!price) return;
  // The message carries the price as a 32-bit number, so a larger one is capped at INT32_MAX
  // instead of wrapping to a wrong or negative value.
  if (*price <= game_client::Player().GetDiamond())
    game_client::Buildings().SendUpgradeImmediately(building_info->GetLevelId(), building_info->GetPosition(),
                                       static_cast<int32_t>(std::min<int64_t>(*price, INT32_MAX)));
  else
    Raise(EVTID::GET_DIAMOND_TIP_OPEN);
}

// Reached from the shared button while an upgrade runs. A free finish is sent directly; otherwise
// the speed-up items screen opens for this kind and slot.
void CBuildingComUpgradePrefab::CBuildingComUpgradePrefab_EnterExpedite() {
  if (building_info->GetUseVipCanFree())
    game_client::Buildings().SendJewelUpgrade(building_info->GetLevelId(), building_info->GetPosition());
  else
    RaiseKindSlot(EVTID::BUILDING_EXPEDITE_ITEM_OPEN, *building_info);
}

void CBuildingComUpgradePrefab::CBuildingComUpgradePrefab_OpenBuildingDetails() {
  if (!building_info || building_info->GetId() == static_cast<int>(EBuildingType::TechCenter)) return;
  RaiseKindSlot(EVTID::BUILDING_DETAILS_OPEN, *building_info);
}

CBuildingComUpgradeUI::CBuildingComUpgradeUI(std::string name, int32_t kind, int32_t slot)
    : CUpgradeScreenUI(std::move(name), EVTID::BUILDING_UPGRADE_OPEN, EVTID::BUILDING_UPGRADE_CLOSE,
                       {EVTID::BUILDING_INFO_UPDATE}) {
  // Exactly one of the two is set, and the other stays empty. The event filters below use that to
  // tell a screen for a kind from one for a slot.
  if (kind != 0) building_id = kind;
  else building_position = slot;
  building_upgrade_main = CreatePrefab<CBuildingComUpgradePrefab>(gui_scene);
  AddFramed(building_upgrade_main);
}

void CBuildingComUpgradeUI::OnOpen(const engine::EventArgs& args) {
  // Each upgrade screen hears this event, and only the matching one opens: by the number for a
  // kind, by text 1 for a slot. A missing slot text matches no slot screen.
  if (building_id ? args.i == *building_id : WholeNumber(args.Text(1)) == building_position) Init();
}

bool CBuildingComUpgradeUI::ClosedBy(const engine::EventArgs& args) const {
  const std::optional<int64_t> slot = WholeNumber(args.Text(2));
  // A slot other than 0 decides alone, so kind 12 with slot 3 closes the screen of slot 3 and no
  // screen tied to a kind. With slot 0 or none, the kind decides.
  return slot && *slot != 0 ? slot == building_position : building_id && WholeNumber(args.Text(1)) == *building_id;
}

void CBuildingComUpgradeUI::OnUpdate(const engine::EventArgs& args) {
  const std::optional<int64_t> slot = WholeNumber(args.Text(1));
  if (building_id && args.i != *building_id) return;
  // An update without a slot text is let through to each slot screen, and the building is then
  // looked up by kind alone.
  if (building_position && args.HasText(1) && slot != building_position) return;
  building_upgrade_main->CBuildingComUpgradePrefab_UpdateAll(
      Read(args.i, slot ? std::optional<int32_t>(static_cast<int32_t>(*slot)) : std::nullopt));
}

BuildingPtr CBuildingComUpgradeUI::Read(int32_t kind, std::optional<int32_t> slot) const {
  return game_client::Buildings().GetBuildingInfoById(kind, slot);
}

std::string CBuildingComUpgradeUI::Title() const { return g_fnStringFormat("building_upgrade"); }

void CBuildingComUpgradeUI::Redraw() {
  // Assigned directly, so a failed lookup does replace the old building, and the update that
  // follows then draws nothing. A slot screen knows no kind and passes 0.
  building_upgrade_main->building_info = building_id ? Read(*building_id, std::nullopt) : Read(0, building_position);
  building_upgrade_main->CBuildingComUpgradePrefab_UpdateAll();
}

void CBuildingComUpgradeUI::Tick() { building_upgrade_main->CBuildingComUpgradePrefab_RefreshTime(); }

namespace ui_building_upgrade {
// Sets up nine screens: three tied to a main building kind with slot 0, and six tied to a resource
// slot with kind 0.
void Init() {
  const std::pair<const char*, EBuildingType> mains[] = {
      {"CommandPost", EBuildingType::CommandPost}, {"TechCenter", EBuildingType::TechCenter}, {"Army", EBuildingType::Army}};
  for (const auto& [key, kind] : mains)
    g_fnCheckUpgradeScreen<CBuildingComUpgradeUI>(std::string(kMainBuildingComUpgradeUI) + key,
                                                  static_cast<int32_t>(kind), int32_t{0});
  const char* slots[] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"};
  // Slots count from 1 because 0 means no slot, so the first name belongs to slot 1 and the last
  // to slot 6.
  for (int32_t i = 0; i < 6; ++i)
    g_fnCheckUpgradeScreen<CBuildingComUpgradeUI>(std::string(kResBuildingComUpgradeUI) + slots[i], int32_t{0}, i + 1);
}
}  // namespace ui_building_upgrade

}  // namespace game
