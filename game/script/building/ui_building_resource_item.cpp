/*
 * Lets the player cover a shortfall of one resource, either with material items or with diamonds,
 * through two screens that talk only by events. The list screen takes a resource kind and a needed
 * amount, shows held against needed, and fills its rows from the pack. A row either sends its item
 * straight away or raises the event that opens the second screen, where a count is chosen before
 * sending. Both screens read the held amount from the player data, and the reserve has extra rules
 * because it has a capacity. A request must be stored through the prefab's init method before
 * anything is drawn.
 */
#include "game/script/building/ui_building_resource_item.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/common/held_counts.h"
#include "game/script/diamond_cost.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// Resource and item kinds travel through this code as plain int, so the enum values are cast once
// here.
constexpr int kReserve = static_cast<int>(EResourceInBackpackType::Reserve);
constexpr int kMaterial = static_cast<int>(EItemType::Material);

// A resource the player has no entry for counts as zero, which makes the whole need a shortfall.
int64_t Current(int kind) { return game_client::Player().GetResource(kind).value_or(0); }
// The capacity is a display value of type double; it is rounded down so that it compares with
// whole held amounts, for example 1000.7 becomes 1000.
int64_t ReserveCapacity() {
  const double capacity = game_client::Player().GetPropertiesDisplayValById(ZPlayerPropertiesDisplay::reserve);
  return static_cast<int64_t>(std::floor(capacity));
}
std::string Digits(int64_t n, int digits) { return g_fnConvertUnitByDigit(n, digits); }
// Sets the pressed picture too, otherwise the button would keep its former picture while held
// down.
void SetButtonImage(engine::Control* button, const char* image) {
  g_fnUtilsGuiSetButtonImage(button, image);
  button->pressed_image = image;
}
// Sends the total amount the items give along with the item id and count: three items worth 500 go
// out as 1500, id, 3. The third argument is 1 here and 0 for the diamond fill.
void SendItemFill(int kind, const CItemOne& item, int64_t count) {
  game_client::Pack().SendUseResItemOrDiamond(kind, item.GetUseValue() * count, 1, item.GetItemId(), count);
}

}  // namespace

CBuildingUseResourceItemPrefab::CBuildingUseResourceItemPrefab(ItemPtr item, int64_t need, int kind, bool not_red)
    : CUseOrBuyItemRowPrefab(kTypeName, std::move(item)), need_num(need), type(kind), is_not_show_red(not_red) {}

void CBuildingUseResourceItemPrefab::Use() {
  const int64_t value = item_info->GetUseValue();
  const int64_t shortfall = std::max<int64_t>(0, need_num - Current(type));
  // Counts the items that fit into the shortfall without going over it. The test on value avoids a
  // division by zero.
  const int64_t whole = value > 0 ? shortfall / value : 0;
  // The tip is skipped when there is no count to choose and nothing would go over the need. With a
  // need of 5000, 1000 held and a single item worth 1500, whole is 4000 / 1500 = 2, so the item is
  // sent now. A single item worth 4500 gives 0 and opens the tip instead.
  if (item_info->GetItemNum() == 1 && whole > 0) {
    SendItemFill(type, *item_info, 1);
    return;
  }
  // The order is item id, need, kind, flag, and the open handler of CBuildingResourceItemUseUI
  // reads it by position. The flag is text: empty or "0" reads as false there.
  Raise(EVTID::BUILDING_RESOURCE_ITEM_USE_OPEN, engine::Args(item_info->GetItemId(), std::to_string(need_num),
                                                              std::to_string(type), is_not_show_red ? "1" : ""));
}

CBuildingUseResourceItemMainPrefab::CBuildingUseResourceItemMainPrefab(engine::Scene* scene, Form shape)
    : CBuildingUseItemMainPrefab(kTypeName, scene), form(shape) {
  for (engine::Control* c : {img_pro_time_bg, lb_time, pro_time, lb_building}) c->visible = false;
  if (form == Form::ListOnly)
    for (engine::Control* c : {lb_item_num, img_item, img_jewel, lb_jewel_num, lb_finish, lb_free, img_bg})
      c->visible = false;
  // One button serves both purposes, and the choice is made at the press, not when the label was
  // drawn. If the shortfall has been covered in the meantime, the press just closes the screen.
  SetButton(btn_finish, [this](const engine::ControlInput&) {
    if (form == Form::Full && CBuildingUseResourceItemMainPrefab_IsNeedRes()) CBuildingUseResourceItemMainPrefab_OnClickFinish();
    else CBuildingUseResourceItemMainPrefab_OnClose();
  }, EBtnSoundType::Normal);
}

// Only stores the request. Nothing on screen changes until the next update.
void CBuildingUseResourceItemMainPrefab::CBuildingUseResourceItemMainPrefab_Init(int kind, int64_t need, bool not_red) {
  type = kind;
  need_num = need;
  is_not_show_red = not_red;
}

// Never negative, and zero while no kind is set. A need of 5000 with 3200 held gives 1800; with
// 6000 held it gives 0.
int64_t CBuildingUseResourceItemMainPrefab::CBuildingUseResourceItemMainPrefab_GetRealNeedResNum() const {
  return type ? std::max<int64_t>(0, need_num - Current(*type)) : 0;
}

std::optional<int64_t> CBuildingUseResourceItemMainPrefab::CBuildingUseResourceItemMainPrefab_GetDiamondNumiamondNum() const {
  // A kind without a matching currency has no price, which is kept apart from a price of zero.
  const std::optional<ECurrencyType> currency = type ? CPlayerAttribute::GetResourceCont(*type) : std::nullopt;
  if (!currency) return std::nullopt;
  return g_fnCalcDiamondBuyRes(static_cast<int>(*currency), CBuildingUseResourceItemMainPrefab_GetRealNeedResNum());
}

void CBuildingUseResourceItemMainPrefab::CBuildingUseResourceItemMainPrefab_UpdateNum() {
  if (!type) return;
  const int64_t current = Current(*type);
  const char* key = "tech_precondition_resource";
  // The full reserve message is tested first, so it wins over the shortage one even if the need is
  // above the capacity.
  if (*type == kReserve && ReserveCapacity() == current) key = "building_resource_max";
  else if (!is_not_show_red && current < need_num) key = "tech_precondition_resource_invalid";
  lb_item_num->text = g_fnStringFormat(key, Digits(current, 10), Digits(need_num, 10));
}

// The refresh returns early for ListOnly and never labels the button, so the label is set here
// when the prefab is shown.
void CBuildingUseResourceItemMainPrefab::VirtualShowed() {
  if (form == Form::ListOnly) btn_finish->text = g_fnStringFormat("common_ok");
}

// Redraws the header alone and leaves the rows as they are, which keeps it cheap enough to run on
// each tick.
void CBuildingUseResourceItemMainPrefab::CBuildingUseResourceItemMainPrefab_RefreshRes() {
  if (!type || form == Form::ListOnly) return;
  CBuildingUseResourceItemMainPrefab_UpdateNum();
  img_item->image = std::string(CPlayerAttribute::GetResourceIcon(*type).value_or(""));
  // One value drives both looks of the button, so the diamond price and the plain confirm label
  // are never visible together.
  const bool need = CBuildingUseResourceItemMainPrefab_IsNeedRes();
  lb_free->visible = !need;
  lb_finish->visible = need;
  img_jewel->visible = need;
  lb_jewel_num->visible = need;
  if (need) {
    SetButtonImage(btn_finish, "/image/gui_2/button_01_lv.png");
    g_fnUtilsGuiSetBackgroundColor(lb_finish, EColorType::Rgb255(230, 234, 10));
    lb_finish->text = g_fnStringFormat(*type == kReserve ? "reserve_complement" : "resource_complement");
  } else {
    SetButtonImage(btn_finish, "/image/gui_2/button_01_lan.png");
    lb_free->text = g_fnStringFormat("confirm");
    g_fnUtilsGuiSetBackgroundColor(lb_free, EColorType::Rgb255(90, 191, 200));
  }
  const std::optional<int64_t> price = CBuildingUseResourceItemMainPrefab_GetDiamondNumiamondNum();
  // A dash stands for a shortfall that cannot be priced; pressing the button then sends nothing.
  lb_jewel_num->text = price ? Digits(*price, 6) : std::string("-");
}

void CBuildingUseResourceItemMainPrefab::CBuildingUseResourceItemMainPrefab_Update() {
  // Clearing comes before the test on type, so rows from an earlier request do not stay or double
  // up.
  ClearScrollList(scl_item);
  if (!type) return;
  CBuildingUseResourceItemMainPrefab_RefreshRes();
  std::vector<ItemPtr> items = game_client::Pack().GetItemArrByTwoType(kMaterial, *type, false);
  if (*type == kReserve && form == Form::Full) {
    // Items cannot help once the held reserve reaches the need, so the player gets a tip and the
    // screen closes itself. The early return leaves the list empty.
    if (need_num - Current(kReserve) <= 0) {
      g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("common_reserve_max"));
      CBuildingUseResourceItemMainPrefab_OnClose();
      return;
    }
    // For the reserve, the choice of items depends on the room left under the capacity, not on the
    // requested need.
    items = CBackPack::GetUseItemArr(items, ReserveCapacity() - Current(kReserve),
                                     game_client::Pack().GetItemArrByTwoType(kMaterial, kReserve, true));
  } else {
    items = CBackPack::GetItemOrderArr(std::move(items));
  }
  const auto [have, none] = CBuildingUseItemMainPrefab_GetHaveArrAndNoHaveArr(items);
  // Two passes put the rows of the first group above those of the second while keeping the order
  // inside each.
  for (const auto* part : {&have, &none})
    for (const ItemPtr& item : *part)
      AddScrollListNode<CBuildingUseResourceItemPrefab>(scl_item, 0, item, need_num, *type, is_not_show_red);
}

void CBuildingUseResourceItemMainPrefab::CBuildingUseResourceItemMainPrefab_ItemUseUpdate() {
  // The rebuild clears the list, so the scroll position is read before it and put back after;
  // otherwise the list could jump under the player's finger whenever a count changes.
  const double offset = scl_item->list()->offset;
  CBuildingUseResourceItemMainPrefab_Update();
  scl_item->list()->offset = offset;
}

void CBuildingUseResourceItemMainPrefab::CBuildingUseResourceItemMainPrefab_OnClickFinish() {
  if (!type) return;
  const std::optional<int64_t> price = CBuildingUseResourceItemMainPrefab_GetDiamondNumiamondNum();
  if (!price) return;
  // The price is worked out afresh at the press, so it follows the amount held now. Too few
  // diamonds lead to the tip and nothing is sent.
  if (*price > game_client::Player().GetDiamond()) {
    Raise(EVTID::GET_DIAMOND_TIP_OPEN);
    return;
  }
  if (CBuildingUseResourceItemMainPrefab_IsNeedRes())
    game_client::Pack().SendUseResItemOrDiamond(*type, need_num, 0, 0, *price);
}

// The two forms live in different screens, so each raises the close event of its own host.
void CBuildingUseResourceItemMainPrefab::CBuildingUseResourceItemMainPrefab_OnClose() {
  Raise(form == Form::ListOnly ? EVTID::RESOURCE_ITEM_OPEN_CLOSE : EVTID::BUILDING_RESOURCE_ITEM_CLOSE);
}

CBuildingResourceItemUI::CBuildingResourceItemUI(std::string name)
    : CBuildingFramedScreen(std::move(name), [] { Raise(EVTID::BUILDING_RESOURCE_ITEM_CLOSE); }) {
  building_resource_item_use = CreatePrefab<CBuildingUseResourceItemMainPrefab>(gui_scene);
  AddFramed(building_resource_item_use);
  SetEventCallback(EVTID::BUILDING_RESOURCE_ITEM_OPEN, [this](const engine::EventArgs& args) {
    // The arguments are kind, need and flag. A need that does not parse becomes 0, which leaves no
    // shortfall. The condition row of the upgrade screen sends only kind and need, so its flag
    // reads as false.
    building_resource_item_use->CBuildingUseResourceItemMainPrefab_Init(
        args.i, WholeNumber(args.Text(1)).value_or(0), !args.Text(2).empty() && args.Text(2) != "0");
    Init();
  });
  SetEventCallback(EVTID::BUILDING_RESOURCE_ITEM_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::RES_INFO_UPDATE, [this](const engine::EventArgs&) {
    building_resource_item_use->CBuildingUseResourceItemMainPrefab_ItemUseUpdate();
  }, false);
  // The changed item's id is ignored: a change in any followed count rebuilds the list.
  g_fnFollowHeldCounts(*this,
                       [this](int32_t) { building_resource_item_use->CBuildingUseResourceItemMainPrefab_ItemUseUpdate(); });
}

std::string CBuildingResourceItemUI::Title() const {
  // While no kind is set the comparison is false, so the general resource title is used.
  return g_fnStringFormat(building_resource_item_use->type == kReserve ? "reserve_item_use" : "resource_item_use");
}

void CBuildingResourceItemUI::Redraw() { building_resource_item_use->CBuildingUseResourceItemMainPrefab_Update(); }

// Only the header follows the clock; the rows are rebuilt by the resource and item count events.
void CBuildingResourceItemUI::Tick() { building_resource_item_use->CBuildingUseResourceItemMainPrefab_RefreshRes(); }

CBuildingResUseTipPrefab::CBuildingResUseTipPrefab(engine::Scene* scene) : CBuildingUseTipPrefab(kTypeName, scene, EVTID::BUILDING_RESOURCE_ITEM_USE_CLOSE) {
  for (engine::Control* c : {lb_remain_time, lb_remain_time_desc, pro_remain_time, img_remain_time_bg}) c->visible = false;
  SetButton(btn_no, [this](const engine::ControlInput&) { CBuildingResUseTipPrefab_OnCloseClick(); }, EBtnSoundType::Normal);
  SetButton(btn_yes, [this](const engine::ControlInput&) { CBuildingResUseTipPrefab_OnUseClick(); }, EBtnSoundType::Normal);
}

// Returns 0 when the item is not found, and callers must test for that before dividing.
int64_t CBuildingResUseTipPrefab::UseValue() const {
  const ItemPtr item = game_client::Pack().FindItemById(item_id);
  return item ? item->GetUseValue() : 0;
}

// The fields have to be set before the recommended count is worked out, because that and the
// redraw read them instead of taking parameters.
void CBuildingResUseTipPrefab::CBuildingResUseTipPrefab_Init(int32_t item, int64_t need, int kind, bool not_red) {
  item_id = item;
  num = need;
  type = kind;
  is_not_show_red = not_red;
  // The held amount is stored at this point, and the maximum and the shown result build on this
  // stored value.
  real_num = Current(kind);
  const std::string icon(CPlayerAttribute::GetResourceIcon(kind).value_or(""));
  SetButtonImage(btn_materials, icon.c_str());
  const ItemPtr one = game_client::Pack().FindItemById(item);
  lb_use_value->text = one ? one->GetItemConnerMark() : std::string();
  img_item->image = one ? one->GetItemIcon() : std::string();
  item_use_num = CBuildingResUseTipPrefab_GetRecommendUseItem();
  CBuildingResUseTipPrefab_UpdateSellNum();
}

int64_t CBuildingResUseTipPrefab::CBuildingResUseTipPrefab_GetMaxUseItem() const {
  const int64_t owned = game_client::Pack().GetItemCountById(item_id);
  const int64_t value = UseValue();
  if (type != kReserve || value <= 0) return owned;
  const int64_t room = std::max<int64_t>(0, ReserveCapacity() - real_num);
  // Rounds up, so the last item may run past the capacity: room for 1000 with items worth 300
  // gives (1000 + 299) / 300 = 4. A full reserve gives 0. For other resources the maximum is
  // simply the number owned.
  const int64_t fit = (room + value - 1) / value;
  return fit < owned ? fit : owned;
}

int64_t CBuildingResUseTipPrefab::CBuildingResUseTipPrefab_GetRecommendUseItem() const {
  const int64_t owned = game_client::Pack().GetItemCountById(item_id);
  const int64_t value = UseValue();
  // Rounds down, unlike the maximum, so that the suggestion does not overshoot: a shortfall of
  // 1000 with items worth 300 gives 3.
  const int64_t whole = value > 0 ? std::max<int64_t>(0, num - Current(type)) / value : 0;
  // Suggests at least one item if any is owned: a shortfall of 200 with items worth 300 gives 0,
  // raised to 1. With 2 owned and 3 wanted the answer is 2, and with none owned it is 0.
  return whole < owned ? std::max<int64_t>(whole, 1) : owned;
}

void CBuildingResUseTipPrefab::CBuildingResUseTipPrefab_UpdateSellNum() {
  const int64_t max = CBuildingResUseTipPrefab_GetMaxUseItem();
  // The maximum can lie below the suggested count. A full reserve has a maximum of 0 while the
  // suggestion is at least 1 for an owned item, so the count is brought down to 0 before the knob
  // is placed.
  item_use_num = std::clamp<int64_t>(item_use_num, 0, max);
  PlaceKnob(max);
  const int64_t after = real_num + item_use_num * UseValue();
  // Shows the capacity in place of the computed sum: with 9800 held, a capacity of 10000 and one
  // item worth 300, the sum is 10100 but the label says 10000.
  if (type == kReserve && ReserveCapacity() <= after) {
    lb_real_num->text = g_fnStringFormat("building_resource_max", Digits(ReserveCapacity(), 6), Digits(num, 6));
  } else if (is_not_show_red) {
    // A need of zero means there is no target to compare with, so the amount stands alone.
    lb_real_num->text = num != 0 ? g_fnStringFormat("tech_precondition_resource", Digits(after, 6), Digits(num, 6))
                                 : Digits(after, 6);
  } else {
    lb_real_num->text = g_fnStringFormat(after < num ? "tech_precondition_resource_invalid" : "tech_precondition_resource",
                                         Digits(after, 6), Digits(num, 6));
  }
  lb_item_num->text = g_fnStringFormat("tech_precondition_resource", Digits(item_use_num, 6), Digits(max, 6));
}

void CBuildingResUseTipPrefab::CBuildingResUseTipPrefab_OnUseClick() {
  // The item is looked up again because it may have left the pack since the tip opened. A count of
  // zero or a missing item sends nothing, yet the tip closes in each case.
  if (item_use_num > 0)
    if (const ItemPtr item = game_client::Pack().FindItemById(item_id)) SendItemFill(type, *item, item_use_num);
  CBuildingResUseTipPrefab_OnCloseClick();
}

void CBuildingResUseTipPrefab::CBuildingResUseTipPrefab_OnCloseClick() {
  Raise(EVTID::BUILDING_RESOURCE_ITEM_USE_CLOSE);
}

CBuildingResourceItemUseUI::CBuildingResourceItemUseUI(std::string name) : CFramedScreen(std::move(name)) {
  unique_no_manage = true;
  ui_res_tip = CreateFramed<CBuildingResUseTipPrefab>(gui_scene);
  MakeFrame({.kind = EBgPrefabType::None, .close = Raising(EVTID::BUILDING_RESOURCE_ITEM_USE_CLOSE)});
  SetEventCallback(EVTID::BUILDING_RESOURCE_ITEM_USE_OPEN, [this](const engine::EventArgs& args) {
    ui_res_tip->CBuildingResUseTipPrefab_Init(args.i, WholeNumber(args.Text(1)).value_or(0),
                                              static_cast<int>(WholeNumber(args.Text(2)).value_or(0)),
                                              !args.Text(3).empty() && args.Text(3) != "0");
    Init();
  });
  SetEventCallback(EVTID::BUILDING_RESOURCE_ITEM_USE_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  g_fnFollowHeldCounts(*this, [this](int32_t) { ui_res_tip->FollowOwned(); });
}

void CBuildingResourceItemUseUI::VirtualShow() {
  ShowFrame();
  ui_res_tip->ShowCountControls();
}

void CBuildingResourceItemUseUI::VirtualHide() {
  // Undoes the show steps in reverse order: the count controls go first, then the frame.
  ui_res_tip->HideCountControls();
  HideFrame();
}

SCREEN_MODULE_SETUP(ui_building_resource_item, CBuildingResourceItemUI, CBuildingResourceItemUseUI)

}  // namespace game
