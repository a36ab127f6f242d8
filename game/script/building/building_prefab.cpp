/*
 * Draws the building panels and the dialogs that spend speed items on a running upgrade. The
 * basics panel reads building_info to choose the button's look and its click action, which either
 * sends a request through the building manager or raises an event for another screen. The item
 * list offers held items before missing ones, while the tip keeps one count, item_use_num, in step
 * between the plus and minus buttons, the drag knob and the redraws. The screens own a one-second
 * timer that starts on show and ends on hide, and building sounds share one audio channel.
 */
#include "game/script/building/building_prefab.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/upgrade_common.h"
#include "game/script/backpack/item_one.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// The button's vertical place: lower while the progress bar shows above it.
constexpr double kButtonYUpgrading = 470;
constexpr double kButtonYIdle = 456;

// The same picture goes to the normal and the pressed state, so a change of look must replace both
// or a press would flash the previous picture.
void ApplyLook(engine::Control* button, const CUpgradeButtonLook& look) {
  button->text = g_fnStringFormat(look.text);
  g_fnUtilsGuiSetButtonImage(button, look.image);
  button->pressed_image = look.image;
  g_fnUtilsGuiSetButtonEnable(look.effect, button);
  button->enabled = true;
}

// The soldier, build and skill sounds share one channel, so each is asked for by file name on it.
// Empty names in the soldier list are skipped.
bool ChannelBusy() {
  const engine::Audio& audio = Eng().audio();
  for (const std::string& file : g_add_soldiers_sound)
    if (!file.empty() && audio.IsPlaying(file, kBuildingSoundChannel)) return true;
  return audio.IsPlaying(CBuildingBasicsPrefab::kBuildSound, kBuildingSoundChannel) ||
         audio.IsPlaying(CBuildingBasicsPrefab::kSkillSound, kBuildingSoundChannel);
}

}  // namespace

// An idle building gets the upgrade look whatever vip_free says; the flag matters only while an
// upgrade runs. The looks are static, so the returned reference stays valid after the call.
const CUpgradeButtonLook& g_fnUpgradeButtonLook(bool running, bool vip_free) {
  static constexpr CUpgradeButtonLook kExpedite = {"building_expedite", "/image/gui_2/button_04_lv.png",
                                                   EColorType::Rgb255(183, 234, 8)};
  static constexpr CUpgradeButtonLook kVipFree = {"tech_upgrade_vip_finish", "/image/gui_2/button_04_huang.png",
                                                  EColorType::Rgb255(240, 218, 60)};
  static constexpr CUpgradeButtonLook kUpgrade = {"building_upgrade", "/image/gui_2/button_04_lan.png",
                                                  EColorType::Rgb255(90, 191, 200)};
  return !running ? kUpgrade : vip_free ? kVipFree : kExpedite;
}

void CBuildingBasicsPrefab::CBuildingBasicsPrefab_ControllerInit() {
  if (!building_info) return;
  img_building_icon->image = building_info->GetImage();
  lb_building_name->text = building_info->GetName();
}

// A base building is matched by kind alone, but resource buildings of one kind can stand in
// several slots, so these also need the slot. It arrives as text: "7" matches the building at
// position 7, while a missing slot or one that is not a whole number matches nothing.
bool CBuildingBasicsPrefab::ConcernsThisBuilding(std::optional<int32_t> kind, const std::optional<std::string>& slot) const {
  if (!building_info || !kind || *kind != building_info->GetId()) return false;
  if (!g_fnIsResourceBuildingKind(building_info->GetId())) return true;
  const std::optional<int64_t> position = slot ? WholeNumber(*slot) : std::nullopt;
  return position && *position == building_info->GetPosition();
}

// Events about other buildings also lead to a full redraw here; the arguments decide only whether
// the level-up effect plays.
void CBuildingBasicsPrefab::CBuildingBasicsPrefab_UpdateLvUp(std::optional<std::string> gained,
                                                             std::optional<int32_t> kind,
                                                             std::optional<std::string> slot) {
  if (!building_info) return;
  if (gained == "1" && ConcernsThisBuilding(kind, slot)) {
    par_level_up->visible = true;
    par_level_up->fired = true;
  }
  const bool upgrading = building_info->IsUpgrading();
  if (upgrading) {
    lb_building_up->text = g_convert_time_to_str(static_cast<double>(building_info->GetFinishTime() -
                                                                     Eng().server_clock().Now()));
    ApplyLook(btn_building_up, g_fnUpgradeButtonLook(true, building_info->GetUseVipCanFree()));
    const int64_t duration = building_info->GetTimeInNeed();
    const int64_t remain = building_info->GetRemainTime();
    // The bar shows the elapsed share: with a duration of 600 and 150 remaining, 450 / 600 gives
    // 0.75. The clamp holds the bar in range if the remaining time exceeds the duration or drops
    // below zero, and a duration of zero shows a full bar instead of dividing by it.
    pro_time->progress = duration > 0 ? std::clamp(static_cast<double>(duration - remain) / duration, 0.0, 1.0) : 1.0;
  } else {
    ApplyLook(btn_building_up, g_fnUpgradeButtonLook(false, false));
  }
  lb_building_up->visible = upgrading;
  pro_time->visible = upgrading;
  img_pro_bg->visible = upgrading;
  // Must follow ApplyLook, which writes the button text and would bring the label back at the
  // highest level.
  if (building_info->IsMaxLevel()) btn_building_up->text.clear();
  btn_building_up->y = upgrading ? kButtonYUpgrading : kButtonYIdle;
}

// A panel without the max-level picture is left as it is, so its upgrade button is not hidden
// here.
void CBuildingBasicsPrefab::CBuildingBasicsPrefab_UpdateUpgradeButton() {
  if (!building_info || !img_building_max) return;
  const bool max = building_info->IsMaxLevel();
  img_building_max->visible = max;
  btn_building_up->visible = !max;
}

// A running upgrade that VIP can finish for free is requested at once; other running upgrades open
// the expedite dialog, and an idle building opens the upgrade dialog. Both events carry the slot
// as text, the form ConcernsThisBuilding also takes.
void CBuildingBasicsPrefab::CBuildingBasicsPrefab_OnLvUpClick() {
  if (!building_info || building_info->IsMaxLevel()) return;
  const int32_t slot = building_info->GetPosition();
  if (building_info->IsUpgrading()) {
    if (building_info->GetUseVipCanFree()) {
      game_client::Buildings().SendJewelUpgrade(building_info->GetLevelId(), slot);
    } else {
      Raise(EVTID::BUILDING_EXPEDITE_ITEM_OPEN, engine::Args(building_info->GetId(), std::to_string(slot)));
    }
    return;
  }
  Raise(EVTID::BUILDING_UPGRADE_OPEN, engine::Args(building_info->GetId(), std::to_string(slot)));
}

void CBuildingBasicsPrefab::CBuildingBasicsPrefab_OnDetailsClick() {
  // Passes building_id and not building_info, so the click works even while no building is set.
  Raise(EVTID::BUILDING_DETAILS_OPEN, building_id);
}

// sound_timer counts calls, not seconds, so the pace depends on how often the caller runs this. A
// passed counter replaces the count first, even when no upgrade is running.
void CBuildingBasicsPrefab::CBuildingBasicsPrefab_UpdateUpgradSound(std::optional<int> counter) {
  if (counter) sound_timer = *counter;
  if (!building_info || !building_info->IsUpgrading()) return;
  // The threshold is drawn again on each call: a count below 6 cannot reach it, and a count of 11
  // surely does, so the gaps between sounds vary.
  const int64_t r = Eng().random().Range(6, 11);
  if (r <= sound_timer) {
    sound_timer = 0;
    // With the channel busy this turn is dropped, not postponed: the count is already back at zero
    // and the wait starts over.
    if (!ChannelBusy()) g_audio.fnPlaySfx(kBuildSound, kBuildingSoundChannel);
    return;
  }
  // Holding the count down while the sound plays makes the gap run from its end, not from its
  // start.
  if (Eng().audio().IsPlaying(kBuildSound, kBuildingSoundChannel)) sound_timer = 0;
  ++sound_timer;
}

// Whether at least one item is held decides label, picture and colour together, so a row never
// mixes the use and buy looks.
void g_fnDrawUseOrBuyItemRow(const CItemOne& item, engine::Control* icon, engine::Control* mark, engine::Control* name,
                             engine::Control* desc, engine::Control* button) {
  icon->image = item.GetItemIcon();
  const bool owned = item.GetItemNum() > 0;
  button->text = g_fnStringFormat(owned ? "building_common_use" : "building_common_buy");
  const char* image = owned ? "/image/gui_2/button_02_lan.png" : "/image/gui_2/button_02_lv.png";
  g_fnUtilsGuiSetButtonImage(button, image);
  button->pressed_image = image;
  g_fnUtilsGuiSetButtonEnable(owned ? EColorType::Rgb255(90, 191, 200) : EColorType::Rgb255(183, 234, 8), button);
  mark->text = item.GetItemConnerMark();
  name->text = item.GetItemName() + "  " + g_fnHeldCountText(item.GetItemNum());
  desc->text = item.GetItemDesc();
}

// item_info must be set by now, as it is dereferenced without a check.
void CUseOrBuyItemRowPrefab::VirtualScrollListInitFinish() {
  g_fnDrawUseOrBuyItemRow(*item_info, img_icon, lb_value, lb_name, lb_desc, btn_use);
  SetButton(btn_use, [this](const engine::ControlInput&) { UseOrBuy(); }, EBtnSoundType::Normal);
}

// The held count is read again at the click, so an item used up since the row was drawn leads to
// the shop.
void CUseOrBuyItemRowPrefab::UseOrBuy() {
  if (item_info->GetItemNum() <= 0)
    Raise(EVTID::SHOP_MAIN_OPEN, item_info->GetItemId());
  else
    Use();
}

// Regroups what GetUseItemArr picked, so that held items come before those the player would have
// to buy, each group in the order of _OrderItemArr.
std::vector<ItemPtr> CBuildingUseItemMainPrefab::OfferedSpeedItems(int64_t beyond) {
  constexpr int kSpeed = static_cast<int>(EItemType::Speed);
  constexpr int kSpeedSubType = 1;
  const CBackPack& pack = game_client::Pack();
  const std::vector<ItemPtr> offer = CBackPack::GetUseItemArr(pack.GetItemArrByTwoType(kSpeed, kSpeedSubType, false),
                                                              beyond, pack.GetItemArrByTwoType(kSpeed, kSpeedSubType, true));
  auto [have, none] = CBuildingUseItemMainPrefab_GetHaveArrAndNoHaveArr(offer);
  have.insert(have.end(), none.begin(), none.end());
  return have;
}

// Largest use value first, and the higher item id first among equal values: items 1, 2 and 3 worth
// 60, 300 and 300 come out as 3, 2, 1. The list is taken by value, so the caller's order is
// untouched.
std::vector<ItemPtr> _OrderItemArr(std::vector<ItemPtr> items) {
  std::stable_sort(items.begin(), items.end(), [](const ItemPtr& a, const ItemPtr& b) {
    if (a->GetUseValue() != b->GetUseValue()) return a->GetUseValue() > b->GetUseValue();
    return a->GetItemId() > b->GetItemId();
  });
  return items;
}

CBuildingUseItemMainPrefab::CBuildingUseItemMainPrefab(std::string_view type_name, engine::Scene* scene)
    : CPrefabGui(type_name) {
  Load(scene, kLayout);
  scl_item->list()->SetTemplate(0, kItemLayout);
}

// Null entries are dropped, and a count of zero or less puts an item in the second list.
std::pair<std::vector<ItemPtr>, std::vector<ItemPtr>> CBuildingUseItemMainPrefab::
    CBuildingUseItemMainPrefab_GetHaveArrAndNoHaveArr(const std::vector<ItemPtr>& items) {
  std::vector<ItemPtr> have, none;
  for (const ItemPtr& item : items) {
    if (!item) continue;
    (item->GetItemNum() > 0 ? have : none).push_back(item);
  }
  return {_OrderItemArr(std::move(have)), _OrderItemArr(std::move(none))};
}

CBuildingUseTipPrefab::CBuildingUseTipPrefab(std::string_view type_name, engine::Scene* scene, int close_event)
    : CPrefabGui(type_name) {
  Load(scene, kLayout);
  back_btn = CPimBackBtnPrefab::Closing(scene, GetName(), close_event);
  // Ties the knob to its track; drags then arrive in VirtualDrageCtrlProgress.
  DragCtrl(btn_roll->id, img_track->id);
}

void CBuildingUseTipPrefab::ShowTexts() {
  lb_title->text = g_fnStringFormat("building_common_use");
  btn_no->text = g_fnStringFormat("cancel");
  btn_yes->text = g_fnStringFormat("confirm");
}

// Rounds down so that the suggestion wastes no time, but suggests one item when even one is too
// much. With value 300 and 5 owned, a beyond of 1000 gives 3 and a beyond of 100 gives 1; with 2
// owned, 1000 gives 2. A value of zero or less gives 0, which also guards the division.
int64_t CBuildingUseTipPrefab::RecommendCount(int64_t beyond, int64_t value, int64_t owned) {
  if (value <= 0) return 0;
  const int64_t n = beyond / value;
  if (n >= owned) return owned;
  return n >= 1 ? n : (owned >= 1 ? 1 : 0);
}

// Rounds up, unlike RecommendCount, so the last item may overshoot: 1000 remaining at 300 each
// allows (1000 + 299) / 300 = 4, if that many are owned. No remaining time allows 0.
int64_t CBuildingUseTipPrefab::MaxUseCount(int64_t remain, int64_t value, int64_t owned) {
  if (value <= 0) return 0;
  return std::max<int64_t>(0, std::min(owned, (remain + value - 1) / value));
}

// after is the time left once the chosen items are used, so 150 of a full 600 fills the bar to
// 0.75. The time changes colour as soon as it is no longer above the VIP free time, the exact
// limit included.
void CBuildingUseTipPrefab::DrawCount(int64_t max, int64_t after, int64_t full) {
  PlaceKnob(max);
  pro_remain_time->progress =
      full > 0 ? std::clamp(1.0 - static_cast<double>(after) / static_cast<double>(full), 0.0, 1.0) : 1.0;
  lb_item_num->text = g_fnStringFormat("tech_precondition_resource", std::to_string(item_use_num), std::to_string(max));
  g_fnUtilsGuiSetForegroundColor(lb_remain_time, after > g_fnUpgradeVipFreeTime() ? EColorType::Rgb255(176, 255, 255)
                                                                                   : EColorType::Rgb255(255, 60, 60));
}

// item_use_num must hold the starting count before this runs, since the new counter begins from
// it. The maximum is read once here; FollowOwned renews it when held counts change.
void CBuildingUseTipPrefab::ShowCountControls() {
  ShowTexts();
  add_sub_obj = std::make_unique<CUpdateAddOrSubNumber>(
      &gui->scene(), lb_item_num, btn_add, btn_less, 0, static_cast<double>(MaxCount()), 1,
      [this](double value, double, int, CUpdateAddOrSubBase*) {
        item_use_num = static_cast<int64_t>(value);
        RedrawCount();
      },
      1, static_cast<double>(item_use_num));
  back_btn->EnableThis();
}

// Can run before ShowCountControls has built the counter, hence the null check; the redraw happens
// either way.
void CBuildingUseTipPrefab::FollowOwned() {
  if (add_sub_obj) add_sub_obj->SetMaxValue(static_cast<double>(MaxCount()));
  RedrawCount();
}

// An item the backpack cannot find counts as value 0, for which RecommendCount and MaxUseCount
// both return 0.
int64_t CBuildingUseTipPrefab::ItemValue() const {
  const ItemPtr item = game_client::Pack().FindItemById(item_id);
  return item ? item->GetUseValue() : 0;
}

int64_t CBuildingUseTipPrefab::ItemOwned() const {
  return game_client::Pack().GetItemCountById(item_id);
}

void CBuildingUseTipPrefab::DrawItem() {
  const CBackPack& pack = game_client::Pack();
  const ItemPtr one = pack.FindItemById(item_id);
  lb_use_value->text = one ? one->GetItemConnerMark() : std::string();
  img_item->image = pack.GetItemImgById(item_id);
}

CBuildingUseTipUI::CBuildingUseTipUI(std::string name) : CFramedScreen(std::move(name)) {
  unique_no_manage = true;
  MakeFrame({.kind = EBgPrefabType::None});
  // The callback looks up tip_ when a count changes, so tip_ may be set after this constructor,
  // but must be in place before the first change or show.
  g_fnFollowHeldCounts(*this, [this](int32_t) { tip_->FollowOwned(); });
}

void CBuildingUseTipUI::VirtualShow() {
  ShowFrame();
  tip_->ShowControls();
  // The value -1 means no timer, so a second show without a hide between does not start another
  // one.
  if (timer == -1) timer = CreateTimer(1.0);
}

void CBuildingUseTipUI::VirtualHide() {
  if (timer != -1) DestroyTimer(timer);
  timer = -1;
  tip_->HideCountControls();
  HideFrame();
}

void CBuildingUseTipUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  // Redrawn on each tick because the remaining time keeps shrinking while the dialog is open.
  if (timer_id == timer) tip_->RedrawCount();
}

// The knob stands at the chosen share, 3 of 4 giving 0.75; a maximum of 0 puts it at the start and
// avoids a division by zero.
void CBuildingUseTipPrefab::PlaceKnob(int64_t max) {
  SetDragCtrlProgress(btn_roll->id, max > 0 ? static_cast<double>(item_use_num) / static_cast<double>(max) : 0.0,
                      std::nullopt);
}

void CBuildingUseTipPrefab::VirtualDrageCtrlProgress(int button_id, double progress_x, double) {
  if (button_id != btn_roll->id) return;
  // The floor turns the position into whole items: 0.6 of a maximum of 4 is 2.4, so 2. The full
  // amount is reached only at the very end of the track.
  item_use_num = static_cast<int64_t>(std::floor(std::clamp(progress_x, 0.0, 1.0) * static_cast<double>(MaxCount())));
  // Hands the dragged count to the plus and minus counter, which would otherwise go on from its
  // old number.
  if (add_sub_obj) add_sub_obj->UpdateNowNum(static_cast<double>(item_use_num));
  RedrawCount();
}

CBuildingFramedScreen::CBuildingFramedScreen(std::string name, std::function<void()> back)
    : CFramedScreen(std::move(name)) {
  MakeFrame({.close = CloseStack(), .back = std::move(back), .back_shown = BackButton::WhileReturnable});
}

// Title is asked for on each show, so it can differ between openings, and the first Redraw does
// not wait for the timer.
void CBuildingFramedScreen::VirtualShow() {
  ui_bg->SetTitle(Title());
  ShowFrame();
  Redraw();
  if (timer == -1) timer = CreateTimer(1.0);
}

void CBuildingFramedScreen::VirtualHide() {
  if (timer != -1) DestroyTimer(timer);
  timer = -1;
  HideFrame();
  // Screens that never called ServeMainBaseBuilding stop here: they neither touch the building
  // sound nor report a close.
  if (!main_base_building_) return;
  g_fnStopBuildingSoundWhenNoScreen();
  Raise(EVTID::MAIN_BASE_BUILDING_CLOSE, static_cast<int>(*main_base_building_));
}

// Besides listening for the selection, this remembers the building, which is what makes
// VirtualHide raise the close event. A selection made while the screen is showing is ignored, so
// open does not run twice.
void CBuildingFramedScreen::ServeMainBaseBuilding(EMainBaseObjectType building, std::function<void()> open) {
  main_base_building_ = building;
  SetEventCallback(EVTID::MAIN_BASE_BUILDING_SELECTED,
                   [this, building, open = std::move(open)](const engine::EventArgs& args) {
                     if (args.i == static_cast<int>(building) && !IsShowing()) open();
                   });
}

void CBuildingFramedScreen::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id == timer) Tick();
}

// Stopping works on the whole channel, so the build sound must be the one playing; a soldier or
// skill sound there is not cut off by this. While a screen remains on the stack the sound goes on.
void g_fnStopBuildingSoundWhenNoScreen() {
  if (Eng().audio().IsPlaying(CBuildingBasicsPrefab::kBuildSound, kBuildingSoundChannel) &&
      CUIManage::Singleton().IsStackEmpty())
    g_audio.fnStopSfx(kBuildingSoundChannel);
}

}  // namespace game
