/*
 * Lets the player shorten a running building upgrade with items or finish it for diamonds. The
 * list screen and the use tip each keep the building they were opened for, and their base classes
 * ask them for its job or time and pass clicks back to them. Using an item either sends the
 * request directly or opens the tip through an event that carries the item, the building kind and
 * the slot. A building update redraws the list, or closes it once the upgrade no longer runs.
 */
#include "game/script/building/ui_building_expedite.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/item_one.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/diamond_cost.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

// The slot is sent as text, and slot_text tells which text argument holds it: 1 for the list's
// events, 2 for the tip's, where text 1 is the kind. A text that is not a whole number looks the
// building up by kind alone.
BuildingPtr Named(const engine::EventArgs& args, int kind, int slot_text) {
  const std::optional<int64_t> slot = WholeNumber(args.Text(slot_text));
  return game_client::Buildings().GetBuildingInfoById(
      kind, slot ? std::optional<int32_t>(static_cast<int32_t>(*slot)) : std::nullopt);
}

CSpeedUpTime UpgradeTime(const CBuildingInfo& building) {
  return {building.IsUpgrading(), building.GetRemainTime(), building.GetNeedTime(), building.GetUseVipRemainTime()};
}

}  // namespace

CBuildingComUsePrefab::CBuildingComUsePrefab(engine::Scene* scene)
    : CSpeedUpListPrefab(kTypeName, scene, "building_finish_now") {}

// The caption names the level being built, one above the present level: a building at level 4 is
// announced as level 5.
std::optional<CSpeedUpJob> CBuildingComUsePrefab::Job() const {
  if (!building_info || !building_info->IsUpgrading()) return std::nullopt;
  return CSpeedUpJob{g_fnStringFormat("lang_common_level_short") + std::to_string(building_info->GetLevel() + 1) +
                         "  " + building_info->GetName(),
                     UpgradeTime(*building_info), building_info->GetUseVipCanFree(), Price()};
}

// The price follows the remaining time at the moment of the call, so it is worked out anew for the
// display and for the click.
std::optional<int64_t> CBuildingComUsePrefab::Price() const {
  return building_info ? g_fnCalcDiamondNeed(building_info->GetRemainTime()) : std::nullopt;
}

// Closing goes through the event, the same way the update handler of the list screen closes it.
void CBuildingComUsePrefab::NoJob() { Raise(EVTID::BUILDING_EXPEDITE_ITEM_CLOSE); }

void CBuildingComUsePrefab::AddItemRow(const ItemPtr& item) {
  AddScrollListNode<CBuildingUseExpediteItemPrefab>(scl_item, 0, item, *this);
}

void CBuildingComUsePrefab::UseItem(const CItemOne& item) {
  if (!building_info) return;
  // The test weighs the held count and the item's value against the time left in
  // GetUseVipRemainTime. When it passes, exactly one item is sent and no tip appears.
  if (CSpeedUpTipPrefab::UsedAtOnce(item.GetItemNum(), item.GetUseValue(), building_info->GetUseVipRemainTime())) {
    game_client::Buildings().SendUseExpediteItem(building_info->GetLevelId(), building_info->GetPosition(),
                                                 item.GetItemId(), 1);
    return;
  }
  // CBuildingExpediteItemUseUI::Take reads these arguments by position: the item as the number,
  // the kind as text 1 and the slot as text 2. Both places must change together.
  Raise(EVTID::BUILDING_EXPEDITE_ITEM_USE_OPEN, engine::Args(item.GetItemId(), std::to_string(building_info->GetId()),
                                                             std::to_string(building_info->GetPosition())));
}

void CBuildingComUsePrefab::OnClickFinish() {
  const std::optional<int64_t> price = Price();
  // Without a price nothing is sent, and the diamond tip does not open either.
  if (!price || !building_info) return;
  // Holding exactly the price is enough: with a price of 50 and 50 diamonds the upgrade request
  // goes out.
  if (*price <= game_client::Player().GetDiamond())
    game_client::Buildings().SendJewelUpgrade(building_info->GetLevelId(), building_info->GetPosition());
  else
    Raise(EVTID::GET_DIAMOND_TIP_OPEN);
}

CBuildingExpediteItemUI::CBuildingExpediteItemUI(std::string name)
    : CSpeedUpListUI(std::move(name), EVTID::BUILDING_EXPEDITE_ITEM_OPEN, EVTID::BUILDING_EXPEDITE_ITEM_CLOSE) {
  building_expedite_item = MakeList<CBuildingComUsePrefab>();
  SetEventCallback(EVTID::BUILDING_INFO_UPDATE, [this](const engine::EventArgs& args) {
    const BuildingPtr named = Named(args, args.i, 1);
    const BuildingPtr& shown = building_expedite_item->building_info;
    // Only an update of the building being sped up concerns this list.
    if (named && shown && named != shown) return;
    // An event whose building is not found also gets here, since the test above needs both
    // pointers, and it closes the list.
    if (!named || !named->IsUpgrading()) {
      Raise(EVTID::BUILDING_EXPEDITE_ITEM_CLOSE);
      return;
    }
    building_expedite_item->Update();
    building_expedite_item->ItemUseUpdate();
  }, false);
}

// A building that is not found leaves a null pointer, for which Job and Price both give none. The
// open is accepted all the same.
bool CBuildingExpediteItemUI::Take(const engine::EventArgs& args) {
  building_expedite_item->building_info = Named(args, args.i, 1);
  return true;
}

CBuildingExpediteUseTipPrefab::CBuildingExpediteUseTipPrefab(engine::Scene* scene)
    : CSpeedUpTipPrefab(kTypeName, scene, EVTID::BUILDING_EXPEDITE_ITEM_USE_CLOSE,
                        EVTID::BUILDING_EXPEDITE_ITEM_CLOSE) {}

std::optional<CSpeedUpTime> CBuildingExpediteUseTipPrefab::Time() const {
  if (!building_info) return std::nullopt;
  CSpeedUpTime time = UpgradeTime(*building_info);
  // The tip counts the time down itself: it closes when the time runs out, before the end of the
  // upgrade arrives.
  time.running = time.remain >= 1;
  // The flag UpgradeTime took from IsUpgrading has been replaced: with 0 left the tip counts as
  // finished even while the building still reports an upgrade.
  return time;
}

void CBuildingExpediteUseTipPrefab::UseItems(int32_t count) {
  if (building_info)
    game_client::Buildings().SendUseExpediteItem(building_info->GetLevelId(), building_info->GetPosition(), item_id,
                                                 count);
}

CBuildingExpediteItemUseUI::CBuildingExpediteItemUseUI(std::string name)
    : CSpeedUpTipUI(std::move(name), EVTID::BUILDING_EXPEDITE_ITEM_USE_OPEN, EVTID::BUILDING_EXPEDITE_ITEM_USE_CLOSE) {
  building_expedite_item_use = MakeTip<CBuildingExpediteUseTipPrefab>();
}

bool CBuildingExpediteItemUseUI::Take(const engine::EventArgs& args) {
  // An unreadable kind becomes 0 for the lookup. The building is set before Open, as Time and
  // UseItems work from building_info.
  const std::optional<int64_t> kind = WholeNumber(args.Text(1));
  building_expedite_item_use->building_info = Named(args, static_cast<int>(kind.value_or(0)), 2);
  building_expedite_item_use->Open(args.i);
  return true;
}

SCREEN_MODULE_SETUP(ui_building_expedite, CBuildingExpediteItemUI, CBuildingExpediteItemUseUI)

}  // namespace game
