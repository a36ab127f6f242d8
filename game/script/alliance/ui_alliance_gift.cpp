/*
 * Drives three screens from the alliance gift manager: the gift list with its box, the popup of
 * box contents and the time tip. Opening the main screen asks the manager for the gifts, and
 * ALLIANCE_GIFT_UPDATE then rebuilds the rows and the box from what the manager holds. Picks go
 * back through the manager, by gift idx for one row or -1 for the pick-all button. The box button
 * passes the stored level to the contents popup, which resizes itself to its rows. The main screen
 * and the tip each run a one-second timer while shown to keep their time text current.
 */
#include "game/script/alliance/ui_alliance_gift.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/alliance/alliance_list_mgr.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/utils/utils_gui.h"

namespace game {

using game_client::Find;

namespace {

// Falls back to 0 when the parameter has no value.
int64_t Param(int64_t id) { return g_fnGetParameterValue(id, 0).AsInt(); }
int64_t VipLimit() { return Param(ZParameterIndex::VANO_PARM_ID_ALLIANCE_PICK_ALL_VIP_LIMIT); }
// Counts as level 0 while there is no player attribute object.
int64_t Vip() {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  return player ? player->GetVipLevel() : 0;
}
// Scales channels from 0 to 255 down to 0 to 1, with full opacity: 51 becomes 0.2.
engine::Color Rgb(const int (&c)[3]) { return {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, 1}; }
const std::string kSlash() { return g_fnStringFormat("lang_common_slash"); }

}  // namespace

// The row looks its gift up by idx when the list sets it up. If the manager or the gift is gone,
// it keeps its name and gets no texts, picture or button handler.
void CAllianceGiftItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(idx));
  const CAllianceGiftMgr* gifts = Find(&CGameClient::mgr_alliance_gift);
  // The empty iterator only fills the other branch; the test below checks the manager first, so it
  // is never compared.
  auto it = gifts ? gifts->arr_alliance_gift.find(idx) : decltype(gifts->arr_alliance_gift)::const_iterator{};
  if (!gifts || it == gifts->arr_alliance_gift.end()) return;
  const CAllianceGift& gift = *it->second;
  btn_get->text = g_fnStringFormat("alliance_get");
  img_icon->image = gift.GetRewardInfo() ? gift.GetRewardInfo()->GetIcon() : std::string();
  lb_title->text = gift.GetTypeTitle();
  const GiftNameColors colors = gift.GetNameColorRGBArr();
  lb_title->foreground = Rgb(colors.text);
  lb_title->background = Rgb(colors.outline);
  lb_desc->text = gift.GetDesc();
  lb_corner->text.clear();
  // Only an item gift can have a corner mark, with sub_type used as the item id. The label is
  // cleared first, so other types, or an item that is not found, show none.
  if (gift.type == static_cast<int32_t>(EAllianceGiftType::Item)) {
    const CBackPack* pack = Find(&CGameClient::mgr_back_pack);
    if (const ItemPtr item = pack ? pack->FindItemById(gift.sub_type) : nullptr) lb_corner->text = item->GetItemConnerMark();
  }
  // Captures a copy of idx and not the row, and finds the manager at the press, so the handler
  // does not depend on the row object.
  SetButton(btn_get, [idx = idx](const engine::ControlInput&) {
    if (!g_fnCheckHasAllianceUI()) return;
    if (CAllianceGiftMgr* mgr = Find(&CGameClient::mgr_alliance_gift)) mgr->SendPickAllianceGiftInfo(idx);
  });
}

CAllianceGiftMainPrefab::CAllianceGiftMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_gifts->list()->SetTemplate(0, kItemLayout);
  SetButton(btn_get_all, [this](const engine::ControlInput&) { PickAll(); });
  // Reads level at the press, so the popup opens for the level that RefreshBox stored last.
  SetButton(btn_box, [this](const engine::ControlInput&) { Raise(EVTID::ALLIANCE_GIFT_DETAILS_OPEN, level); });
}

// Runs at each opening, which is when the look of the pick-all button is decided. PickAll compares
// the VIP level again at each press.
void CAllianceGiftMainPrefab::InitContent() {
  btn_get_all->text = g_fnStringFormat("alliance_get_all");
  lb_desc_title->text = g_fnStringFormat("alliance_gift_desc_title");
  lb_desc->text = g_fnStringFormat("alliance_gift_desc", Param(ZParameterIndex::VANO_PARM_ID_ALLIANCE_GIFT_EXP_INTERVAL));
  lb_exp_caption->text = g_fnStringFormat("alliance_gift_exp");
  // Below the limit the button looks grey but still answers, with the VIP dialog.
  if (Vip() >= VipLimit()) {
    g_fnUtilsGuiSetButtonEnable(EColorType::YELLOW1, btn_get_all);
  } else {
    g_fnUtilsGuiSetButtonDisable(EColorType::GRAY1, btn_get_all, true);
    g_fnUtilsGuiSetButtonSound(btn_get_all, EBtnSoundType::Normal);
  }
}

// The checks run in order: alliance membership, VIP level, then an empty list. Each one that fails
// ends the call, so nothing is sent.
void CAllianceGiftMainPrefab::PickAll() {
  if (!g_fnCheckHasAllianceUI()) return;
  if (Vip() < VipLimit()) {
    // Confirming this dialog opens the purchase screen.
    g_fnTooltipTitleOkCancel(
        0, g_fnStringFormat("alliance_vip_not_enough_to_get_all", VipLimit()),
        [] { Raise(EVTID::PURCHASE_OPEN, 0); }, std::string("alliance_vip_not_enough"));
    return;
  }
  // Counts the rows on screen, so before the first Refresh the player gets the no-gifts message.
  if (GetScrollListItemCount(scl_gifts) == 0) {
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("alliance_not_gift_to_get"));
    return;
  }
  // -1 takes the place of a single gift's idx and asks for all of them.
  if (CAllianceGiftMgr* gifts = Find(&CGameClient::mgr_alliance_gift)) gifts->SendPickAllianceGiftInfo(-1);
}

// Rebuilds all rows from scratch, so old ones are cleared first; without a manager the list stays
// empty.
void CAllianceGiftMainPrefab::Refresh() {
  ClearScrollList(scl_gifts);
  const CAllianceGiftMgr* gifts = Find(&CGameClient::mgr_alliance_gift);
  if (!gifts) return;
  const auto list = gifts->GetGiftList();
  for (const CAllianceGift* gift : list) AddScrollListNode<CAllianceGiftItemPrefab>(scl_gifts, 0, gift->GetIdx());
  lb_count->text = std::to_string(list.size()) + kSlash() +
                   std::to_string(Param(ZParameterIndex::VANO_PARM_ID_ALLIANCE_GIFT_MAX_NUM));
  RefreshBox();
  RefreshTimeLeft();
}

// A next-level need of 0, also used when the level has no info, counts as the top level: the top
// picture shows and the bar is full. Otherwise 150 experience of 600 needed gives a progress of
// 0.25, and the clamp holds it at 1 if experience exceeds the need. The need > 0 branch also keeps
// the division away from zero.
void CAllianceGiftMainPrefab::RefreshBox() {
  const CAllianceGiftMgr* gifts = Find(&CGameClient::mgr_alliance_gift);
  if (!gifts) return;
  const auto [exp, lv] = gifts->GetCurGiftExpAndLevelAndNextExp();
  level = lv;
  const CGiftBoxLvInfo* info = gifts->GetCurGiftLevelInfo(lv);
  const int64_t need = info ? info->GetNextExp() : 0;
  img_top->visible = need <= 0;
  if (need > 0) {
    lb_exp->text = g_fnConvertUnitByDigit(exp, 10) + kSlash() + g_fnConvertUnitByDigit(need, 10);
    bar_exp->progress = std::clamp(static_cast<double>(exp) / static_cast<double>(need), 0.0, 1.0);
  } else {
    lb_exp->text = g_fnConvertUnitByDigit(exp, 10);
    bar_exp->progress = 1;
  }
  const std::string image = info ? info->GetBoxImage() : std::string();
  // The same picture serves both states, so the box does not change while pressed.
  btn_box->image = image;
  btn_box->pressed_image = image;
  lb_level->text = g_fnStringFormat("lang_common_level_short") + std::to_string(lv);
}

// Measures up to the start of the next day by the server clock, and never shows less than 0.
void CAllianceGiftMainPrefab::RefreshTimeLeft() {
  const int64_t now = Eng().server_clock().Now();
  const double left = static_cast<double>(std::max<int64_t>(0, g_fnGetNextDayBeginTimeStamp(now) - now));
  lb_time_left->text = g_fnStringFormat("alliance_gift_remain_time", g_convert_time_to_str_day_hour(left));
}

CAllianceGiftUI::CAllianceGiftUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = CloseStack(), .back = Raising(EVTID::ALLIANCE_GIFT_CLOSE),
             .back_shown = BackButton::Always, .hidden = true});
  ui_main = CreateFramed<CAllianceGiftMainPrefab>(gui_scene);
  SetEventCallback(EVTID::ALLIANCE_GIFT_OPEN, [this](const engine::EventArgs&) {
    // No rows are built here; that happens in Refresh, when ALLIANCE_GIFT_UPDATE arrives.
    ui_main->InitContent();
    if (CAllianceGiftMgr* gifts = Find(&CGameClient::mgr_alliance_gift)) gifts->SendGetAllianceGiftInfo();
    Init();
    ui_bg->SetTitle(g_fnStringFormat("alliance_gift"));
  });
  SetEventCallback(EVTID::ALLIANCE_GIFT_CLOSE, [this](const engine::EventArgs&) {
    // The result is ignored, so the screen closes whether or not the check passes.
    g_fnCheckHasAllianceUI();
    Close();
  }, false);
  SetEventCallback(EVTID::ALLIANCE_GIFT_UPDATE, [this](const engine::EventArgs&) { ui_main->Refresh(); }, false);
}

void CAllianceGiftUI::VirtualShow() {
  ShowFrame();
  // -1 means no timer is running; the test keeps a repeated show from starting a second one.
  if (timer == -1) timer = CreateTimer(1.0);
}

void CAllianceGiftUI::VirtualHide() {
  if (timer != -1) DestroyTimer(timer);
  // The reset lets the next show create a new timer.
  timer = -1;
  HideFrame();
}

void CAllianceGiftUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id == timer) ui_main->RefreshTimeLeft();
}

void CAllianceCanGetGiftItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(row));
  img_icon->image = icon;
  lb_desc->text = desc;
}

CAllianceGiftDetailsPrefab::CAllianceGiftDetailsPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kItemLayout);
  // Fill overwrites these heights, so the loaded values are kept as its fixed starting point.
  layout_list_height = scl_list->height;
  layout_bg_1_height = img_bg_1->height;
  layout_bg_2_height = img_bg_2->height;
}

// Fits the popup to its rows. The change is taken from the loaded heights, not the current ones,
// so repeated openings do not add up. With a loaded list height of 300 and rows totalling 420,
// both backgrounds grow by 120 over their loaded heights. With no level info the total is 0, so
// the list collapses and the backgrounds shrink by its loaded height.
void CAllianceGiftDetailsPrefab::Fill(int32_t level) {
  lb_desc->text = g_fnStringFormat("alliance_gift_can_get_desc");
  ClearScrollList(scl_list);
  const CAllianceGiftMgr* gifts = Find(&CGameClient::mgr_alliance_gift);
  const CGiftBoxLvInfo* info = gifts ? gifts->GetCurGiftLevelInfo(level) : nullptr;
  double rows = 0;
  int row = 0;
  if (info)
    for (const auto& [icon, desc] : info->GetAllGiftImageAndDescInBox())
      if (CPrefabGui* item = AddScrollListNode<CAllianceCanGetGiftItemPrefab>(scl_list, 0, ++row, icon, desc))
        rows += item->GetSize().second;
  const double change = rows - layout_list_height;
  scl_list->height = rows;
  img_bg_1->height = layout_bg_1_height + change;
  img_bg_2->height = layout_bg_2_height + change;
}

CAllianceGiftDetailsUI::CAllianceGiftDetailsUI(std::string name)
    : CPiecePopupUI(std::move(name), EVTID::ALLIANCE_GIFT_DETAILS_CLOSE) {
  // Both pieces stay hidden until the open event calls Init.
  ui_main->Visible(false);
  ui_bg->Visible(false);
  SetEventCallback(EVTID::ALLIANCE_GIFT_DETAILS_OPEN, [this](const engine::EventArgs& args) {
    // Filled before Init, so the popup already has its rows and its size when it appears.
    ui_main->Fill(args.i);
    Init();
  });
}

CAllianceGiftDetailsTipPrefab::CAllianceGiftDetailsTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
}

// Shows a time of 0 seconds when there is no gift manager.
void CAllianceGiftDetailsTipPrefab::Refresh() {
  const CAllianceGiftMgr* gifts = Find(&CGameClient::mgr_alliance_gift);
  const double seconds = gifts ? static_cast<double>(gifts->GetBoxAccumulateTime()) : 0;
  lb_time->text = g_fnStringFormat("alliance_gift_desc_extend", g_convert_time_to_all_str_time_multilingual(seconds));
}

CAllianceGiftTipUI::CAllianceGiftTipUI(std::string name) : CPiecePopupUI(std::move(name), EVTID::ALLIANCE_GIFT_TIP_CLOSE) {
  ui_main->Visible(false);
  ui_bg->Visible(false);
  SetEventCallback(EVTID::ALLIANCE_GIFT_TIP_OPEN, [this](const engine::EventArgs&) { Init(); });
}

void CAllianceGiftTipUI::VirtualShow() {
  // The base class shows the popup before the timer starts; VirtualHide goes the other way and
  // stops the timer first.
  CPiecePopupUI::VirtualShow();
  if (timer == -1) timer = CreateTimer(1.0);
}

void CAllianceGiftTipUI::VirtualHide() {
  if (timer != -1) DestroyTimer(timer);
  timer = -1;
  CPiecePopupUI::VirtualHide();
}

void CAllianceGiftTipUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  // Ticks from another timer, or while the piece is hidden, change nothing.
  if (timer_id == timer && ui_main->GetVisible()) ui_main->Refresh();
}

SCREEN_MODULE_SETUP(ui_alliance_gift, CAllianceGiftUI, CAllianceGiftDetailsUI, CAllianceGiftTipUI)

}  // namespace game
