/*
 * Runs the action buttons of the map popups, from their look when the row appears to what a touch
 * does. The shared base decides at construction whether the target grid can be reached, greys an
 * unreachable button, and lets the click handlers refuse through one helper. A handler that passes
 * its checks either raises an event for another screen to open or sends a request through a
 * manager. Managers are looked up again at each touch and may be absent, so handlers test the
 * pointer before using it. Init must run before a popup adds one of these rows, because adding
 * looks up the template registered there.
 */
#include "game/script/sandtable/sandtable_popup_btn.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/backpack/item_one.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/building/building_info.h"
#include "game/login_res/common/parameter_def.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/ui_sandtable_army.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// Without a player manager this answers false, so the novice refusal is skipped and the caller
// goes on to its next step.
bool IsNovice(const std::string& uid) {
  const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
  return mgr && mgr->TargetIsNovice(uid);
}

void ClosePopups() { Raise(EVTID::SANDTABLE_POPUP_CLOSE); }

std::string Num(int v) { return std::to_string(v); }

}  // namespace

CPopupItemBtn::CPopupItemBtn(std::string_view type_name, std::string caption, std::optional<std::pair<int, int>> target)
    : CPopupItem(type_name), caption(std::move(caption)) {
  // A button without a target keeps in_range at its default of true and can never be refused for
  // distance.
  if (!target) return;
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  // With a target, in_range is true only if the player record exists and accepts the grid, so a
  // missing player greys the button.
  in_range = player && player->IsGridInMarchRange(target->first, target->second);
}

// The click handler is installed even on an unreachable button: it must still receive the touch so
// that RefusedOutOfRange can show the reason. Grey and silence are therefore only looks, and the
// refusal itself is made in the handlers.
void CPopupItemBtn::VirtualInitWidgets() {
  lb_caption->text = g_fnStringFormat(caption);
  SetButton(btn, [this](const engine::ControlInput&) { VirtualOnBtnClicked(); }, EBtnSoundType::Normal);
  if (!in_range) {
    g_fnUtilsGuiSetButtonDisable(EColorType::GRAY1, btn);
    // This has to follow SetButton, which has just given the button the normal click sound.
    g_fnUtilsGuiSetButtonSound(btn, EBtnSoundType::Empty);
    g_fnUtilsGuiSetBackgroundColor(lb_caption, EColorType::GRAY1);
  }
}

void CPopupItemBtn::VirtualOnBtnClicked() {
  g_fnDebugAssert(false, "Virtual_CPopupItemBtn_OnBtnClicked:" + TypeName() + "\n");
}

bool CPopupItemBtn::RefusedOutOfRange() const {
  if (in_range) return false;
  Tip(g_fnStringFormat("out_of_range"));
  return true;
}

void CPopupItemBtnEnterBase::VirtualOnBtnClicked() {
  if (g_game_client) g_game_client->EnterGameState(EGameState::MainBase);
  ClosePopups();
}

// The checks run from distance to novice protection to a scout already under way, and the first
// that fails shows its tip and ends the touch. With no manager the last two are passed over and
// the event is still raised.
void CPopupItemBtnScout::VirtualOnBtnClicked() {
  if (RefusedOutOfRange()) return;
  if (IsNovice(function_id)) return Tip(g_fnStringFormat("spy_obj_is_novice"));
  const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
  if (mgr && !mgr->ScoutAvailable()) return Tip(g_fnStringFormat("is_scouting"));
  Raise(EVTID::SANDTABLE_SPY_OPEN, engine::Args(static_cast<int>(kind), Num(x), Num(y), role_id, alliance_id, function_id));
}

// The first argument selects the army screen's panel and the texts after it are x, y, target id
// and hostility flag. The final "1" marks the march as hostile, which the resource panel reads
// when it decides how to send.
void CPopupItemBtnAttack::VirtualOnBtnClicked() {
  if (RefusedOutOfRange()) return;
  if (IsNovice(role_id)) return Tip(g_fnStringFormat("attack_obj_is_novice"));
  Raise(EVTID::SANDTABLE_ARMY_OPEN, engine::Args(static_cast<int>(kind), Num(x), Num(y), role_id, "1"));
}

void CPopupItemBtnTransport::VirtualOnBtnClicked() {
  if (RefusedOutOfRange()) return;
  const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
  if (mgr && !mgr->TransportAvailable()) return Tip(g_fnStringFormat("transport_is_transporting"));
  Raise(EVTID::SANDTABLE_TRANSPORT_OPEN, engine::Args(0, role_id, Num(x), Num(y)));
}

// A target without a role id skips the novice check. The popups close only when the sponsor call
// returns true; otherwise they stay open for another choice.
void CPopupItemBtnRally::VirtualOnBtnClicked() {
  if (RefusedOutOfRange()) return;
  if (role_id && IsNovice(*role_id)) return Tip(g_fnStringFormat("EAssembleErr.ObjIsNovice"));
  if (CRallySponsor_SponsorEnemyPlayer(target)) ClosePopups();
}

// Target id and hostility are both "0": the resource panel takes its point from the player
// manager's checked collection, not from these arguments.
void CPopupItemBtnCollect::VirtualOnBtnClicked() {
  if (RefusedOutOfRange()) return;
  Raise(EVTID::SANDTABLE_ARMY_OPEN,
        engine::Args(static_cast<int>(EHexaObjectType::CollectionPoint), Num(x), Num(y), "0", "0"));
}

// The popups close whether or not a manager was there to take the request.
void CPopupItemBtnRecall::VirtualOnBtnClicked() {
  if (CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player))
    mgr->SendStopCollection(point_id);
  ClosePopups();
}

void CPopupItemBtnMarchRecall::VirtualOnBtnClicked() {
  if (CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player)) mgr->SendMarchRecall(march_id);
  ClosePopups();
}

// The base setup comes first because it fills the caption and installs the click; the image and
// green state are then laid over it. This button has no target grid, so the grey branch of the
// base never applies to it.
void CPopupItemBtnMarchAcc::VirtualInitWidgets() {
  CPopupItemBtn::VirtualInitWidgets();
  btn->image = btn->pressed_image = "/image/gui_2/button_02_lv.png";
  g_fnUtilsGuiSetButtonEnable(EColorType::GREEN, btn);
}

void CPopupItemBtnMarchAcc::VirtualOnBtnClicked() { Raise(EVTID::SANDTABLE_MARCH_ACC_OPEN, engine::Args(0, march_id)); }

void CPopupItemBtnArmy::VirtualOnBtnClicked() { CSandtableArmyInfoUI::OpenWithArmyInfo(heroes); }

// The outcomes are tried in a fixed order: no error opens the confirmation, then an action
// supplied by the check is run, then war fanaticism opens the buff tip, and last a message is
// looked up for the code. An action therefore wins over the fanaticism tip, and a code with no
// message shows nothing.
void CPopupItemBtnTeleport::VirtualOnBtnClicked() {
  CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
  if (!mgr) return;
  CSandtablePlayerMgr::SDeliveryCheck check = mgr->CheckDelivery(CItemOne::Teleporter);
  if (check.code == EDeliveryErr::NoErr) {
    Raise(EVTID::SANDTABLE_DELIVERY_CONFIRM_OPEN, engine::Args(0, Num(x), Num(y)));
  } else if (check.action) {
    check.action();
  } else if (check.code == EDeliveryErr::InWarFanaticism) {
    Raise(EVTID::BUFF_TIP_OPEN, engine::Args(2000, g_fnStringFormat("item_name_1501")));
  } else if (const std::optional<std::string> text = mgr->GetDeliveryErrMsg(static_cast<int>(check.code))) {
    g_fnToolTipTitle(g_tooltip_timeout, *text);
  }
}

// The refusals go from the most basic to the last: no manned army, strongest army too weak, then
// shield and cooldown. The first two lead the player to the army building through the same tip
// event with different texts.
void CPopupItemBtnOccupy::VirtualOnBtnClicked() {
  constexpr int64_t kShieldBuff = 2001;
  CAllianceFortMgr* forts = game_client::Find(&CGameClient::mgr_alliance_fort);
  if (!forts) return;
  const SFortCd cd = forts->GetCd();
  const CArmyInfoMgr* armies = game_client::Find(&CGameClient::mgr_army_info);
  bool any_army = false;
  // One army that is not empty is enough. Without an army manager the flag stays false and the
  // touch ends in the no-army tip.
  if (armies)
    for (const auto& [id, army] : armies->GetArmyInfo()) any_army = any_army || !armies->CheckArmyIsEmpty(id);
  const std::optional<std::pair<int64_t, int64_t>> best = armies ? armies->GetHighestBattlePointArmy() : std::nullopt;
  const int64_t limit = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_JOIN_FORTRESS_LIMIT_POWER, 1000).AsInt();
  const std::string army_building = std::to_string(static_cast<int>(EBuildingType::Army));
  if (!any_army) {
    Raise(EVTID::GOTO_BUILDING_TIP_OPEN,
          engine::Args(0, army_building, "", "EFortMoveErr.NoArmyTitle", "EFortMoveErr.NoArmy"));
    return;
  }
  // Only the strongest army counts, and reaching the limit exactly is enough: with a limit of
  // 1000, 999 is refused and 1000 passes.
  if (!best || best->second < limit) {
    Raise(EVTID::GOTO_BUILDING_TIP_OPEN, engine::Args(0, army_building, "", "EFortMoveErr.ArmyPowerLowTitle",
                                                      "EFortMoveErr.ArmyPowerLow", std::to_string(limit)));
    return;
  }
  const CBuffMgr* buffs = game_client::Find(&CGameClient::mgr_buff);
  const CBuffInfo* shield = buffs ? buffs->GetBuffById(kShieldBuff) : nullptr;
  // The coordinates are copied so that the confirmation callback holds no pointer to this row,
  // which may be gone by the time the player answers.
  const int tx = x, ty = y;
  if (shield && shield->GetStatus() == static_cast<int>(EBuffStatus::Add)) {
    g_fnTooltipTitleOkCancel(0, g_fnStringFormat("occupy_sheild"), [tx, ty] {
      // The manager is looked up again inside the callback, since the pointer found above may no
      // longer hold when the dialog is confirmed.
      if (CAllianceFortMgr* m = game_client::Find(&CGameClient::mgr_alliance_fort)) m->SendFortOccupy(tx, ty);
    },
                             std::string("occupy_sheild_tip"));
    return;
  }
  if (cd.running) return Tip(g_fnStringFormat(forts->CheckPlayerAtRestrictedZone() ? "fort_move_cd" : "fort_join_cd"));
  forts->SendFortOccupy(tx, ty);
}

namespace sandtable_popup_btn {
void Init() {
  // A new button class must be added to this list: AddItem asserts on a type name that has no
  // template.
  for (const char* name :
       {CPopupItemBtnEnterBase::kTypeName, CPopupItemBtnScout::kTypeName, CPopupItemBtnAttack::kTypeName,
        CPopupItemBtnTransport::kTypeName, CPopupItemBtnRally::kTypeName, CPopupItemBtnCollect::kTypeName,
        CPopupItemBtnRecall::kTypeName, CPopupItemBtnMarchRecall::kTypeName, CPopupItemBtnMarchAcc::kTypeName,
        CPopupItemBtnArmy::kTypeName, CPopupItemBtnTeleport::kTypeName, CPopupItemBtnOccupy::kTypeName})
    CPopupItem::AddTemplateIndex(name, EPopupItemTemplateIdx::Btn);
}
}  // namespace sandtable_popup_btn

}  // namespace game
