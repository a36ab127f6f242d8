// The player manager's teleport of the base: the precondition test, the request and its reply.
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_player_mgr.h"

namespace game {

namespace {

constexpr int64_t kWarFanaticismBuff = 2000;
constexpr const char* kDepartureEffect = "/effect/building_st_zhucheng_5.par";
constexpr const char* kArrivalEffect = "/effect/building_st_zhucheng_6.par";

// Turns a result code into a text key. The cast accepts any int, so a code without a case, NoErr
// included, falls to default and yields null. LueDuoTime and InWarFanaticism share one text.
const char* DeliveryKey(int code) {
  switch (static_cast<EDeliveryErr>(code)) {
    case EDeliveryErr::PositionErr: return "delivery_position_err";
    case EDeliveryErr::PointTypeCantDelivery: return "delivery_position_type_err";
    case EDeliveryErr::ItemNotEnough: return "delivery_item_not_enough";
    case EDeliveryErr::LueDuoTime: return "delivery_in_war_fanaticism";
    case EDeliveryErr::ArmyOut: return "delivery_army_out_err";
    case EDeliveryErr::PlayerError: return "delivery_player_err";
    case EDeliveryErr::RandomError: return "delivery_random_err";
    case EDeliveryErr::DiamondNotEnough: return "delivery_diamond_not_enough";
    case EDeliveryErr::NoBase: return "delivery_no_base_err";
    case EDeliveryErr::BaseInBattle: return "delivery_base_in_battle";
    case EDeliveryErr::InWarFanaticism: return "delivery_in_war_fanaticism";
    default: return nullptr;
  }
}

}  // namespace

// The tests run in a fixed order and the first failure is returned: a player with the war buff and
// an army out is told only of the buff. Only a shortage found in the backpack brings an action for
// the caller; the other results leave it empty.
CSandtablePlayerMgr::SDeliveryCheck CSandtablePlayerMgr::CheckDelivery(int32_t item_id) const {
  const CBuffMgr* buffs = game_client::Find(&CGameClient::mgr_buff);
  // Holding the buff is not enough to block the teleport, since its status must also be Add. A
  // missing buff manager counts as no buff.
  const CBuffInfo* fever = buffs ? buffs->GetBuffById(kWarFanaticismBuff) : nullptr;
  if (fever && fever->GetStatus() == static_cast<int>(EBuffStatus::Add)) return {EDeliveryErr::InWarFanaticism, {}};
  if (AnyArmyUnderWay()) return {EDeliveryErr::ArmyOut, {}};
  if (item_id != CItemOne::Teleporter && item_id != CItemOne::RandomTeleporter) return {EDeliveryErr::ItemNotEnough, {}};
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  if (!pack) return {EDeliveryErr::ItemNotEnough, {}};
  // One teleporter is needed, so a positive shortage refuses, and the action that came with it is
  // moved into the result.
  CBackPack::Lack lack = pack->CheckLack(item_id, 1);
  if (lack.lack > 0) return {EDeliveryErr::ItemNotEnough, std::move(lack.action)};
  return {EDeliveryErr::NoErr, {}};
}

std::optional<std::string> CSandtablePlayerMgr::GetDeliveryErrMsg(int code) const {
  const char* key = DeliveryKey(code);
  // Nullopt lets the caller tell a code without a text from a real message, so DeliveryResult can
  // stay silent.
  if (!key) return std::nullopt;
  return g_fnStringFormat(key);
}

void CSandtablePlayerMgr::SendDeliveryPos(int32_t x, int32_t y) {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  CGameStateMain* main = g_fnGetMainState();
  // The departure effect starts at the base's present cell as the request goes out, without
  // waiting for the reply. A missing player, main state or base cell skips just the effect; the
  // request is still sent.
  if (player && main) {
    const auto [bx, by] = player->GetBaseGrid();
    if (bx && by) main->PlayPar(kDepartureEffect, *bx, *by);
  }
  CProtoC2SDeliveryToPosition request;
  request.XPos = x;
  request.YPos = y;
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_MAP_DELIVERY_TO_POSITION, request);
}

void CSandtablePlayerMgr::HandleDeliveryPos(const CProtoS2CDeliveryToPositionResp* reply, int) {
  // A reply without a result becomes -1, which DeliveryResult takes as a failure, because only 0
  // means success.
  if (reply) DeliveryResult(reply->Result.value_or(-1));
}

void CSandtablePlayerMgr::HandleDeliveryRandom(const CProtoS2CActiveRandomDeliveryResp* reply, int) {
  if (reply) DeliveryResult(reply->Result.value_or(-1));
}

void CSandtablePlayerMgr::DeliveryResult(int result) {
  if (result != 0) {
    if (const std::optional<std::string> text = GetDeliveryErrMsg(result)) g_fnToolTipTitle(g_tooltip_timeout, *text);
    return;
  }
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  CGameStateMain* main = g_fnGetMainState();
  if (!player || !main) return;
  // The replies pass on only a result, so the camera and the arrival effect use the cell the
  // player attribute holds at this moment.
  const auto [bx, by] = player->GetBaseGrid();
  if (!bx || !by) return;
  main->MoveMainCamera(*bx, *by, CMainCamera::kDefaultEase);
  main->PlayPar(kArrivalEffect, *bx, *by);
  if (g_fnCurrentGameState() == EGameState::Main) g_fnPlaySandtableSound(ESandtableSound::Delivery);
}

}  // namespace game
