/*
 * Plays the battles of a list of replay ids one at a time, asking the server for a battle's data
 * the first time and running the kept context after that. Starts, restarts and moves set a 1-based
 * position and meet in StartCurrent, which either hands a kept context to Run or sends a request
 * and notes in asked_ what it was for. OnBattleData files the answer under that note, builds the
 * context and runs it. A reply without a battle, a wait that runs out or a request refused while
 * another is owed ends in GoBack, which undoes a move.
 */
#include "game/script/pvp/pvp_mgr.h"

#include <utility>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/battle_data_value.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/script/battle/client/actor_object.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/pvp_battle_data.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_battle.h"
#include "game/script/main_camera.h"
#include "game/script/player/player_attribute.h"

namespace game {

CPvpMgr::CPvpMgr() {
  g_game_client->RegNetMessage<&CPvpMgr::OnBattleData>(MSGID::S2C_GET_PVP_BATTLE_DATA_RESP, this,
                                                       &CPvpMgr::OnBattleDataCut, false);
}

void CPvpMgr::StartOne(const std::string& battle_id, std::optional<VideoPlayerInfoMap> info) {
  StartOneOf({battle_id}, 1, std::move(info));
}

void CPvpMgr::StartOneOf(std::vector<std::string> battle_ids, int position, std::optional<VideoPlayerInfoMap> info) {
  // An answer still owed to the old list carries the old serial, so OnBattleData can drop it.
  // Otherwise data asked for position 2 of the old list would be filed as position 2 of the new
  // one; the contexts are cleared for the same reason, being keyed by position and not by battle
  // id.
  ++list_serial_;
  array_battle_id_.clear();
  current_battle_index_ = 0;
  table_battle_context_.clear();
  array_battle_id_ = std::move(battle_ids);
  current_battle_index_ = position;
  // A move left pending from the old list must not survive, or a failure here would put the
  // position back to one that belonged to that list.
  requested_move_ = false;
  StartCurrent();
  battle_video_player_info_ = std::move(info);
}

void CPvpMgr::TryStartNext() {
  if (!HasNext()) return;
  // The post-increment keeps the battle being left: from 2 of 3, requested_from_ becomes 2 and the
  // position 3, and a failure puts 2 back.
  requested_from_ = current_battle_index_++;
  requested_move_ = true;
  StartCurrent();
}

void CPvpMgr::TryStartPrev() {
  if (!HasPrev()) return;
  requested_from_ = current_battle_index_--;
  requested_move_ = true;
  StartCurrent();
}

void CPvpMgr::StartCurrent() {
  const bool within = current_battle_index_ >= 1 && current_battle_index_ <= static_cast<int>(array_battle_id_.size());
  g_fnDebugAssert(within, "CPvpMgr: position " + std::to_string(current_battle_index_) + " is outside the list");
  if (!within) return;
  if (const auto it = table_battle_context_.find(current_battle_index_); it != table_battle_context_.end()) {
    // A kept context needs no answer, so there is nothing left that could fail and undo the move.
    requested_move_ = false;
    Run(it->second);
    return;
  }
  if (!requested_move_) requested_from_ = current_battle_index_;
  CProtoC2SGetPvpBattleData request;
  request.BattleId = array_battle_id_[current_battle_index_ - 1];
  const Asked asked{list_serial_, current_battle_index_, requested_from_, requested_move_};
  // A reply that has not come when the wait runs out leads back like one that holds no battle,
  // with the server's silence said; it is still taken when it comes.
  const bool sent = game_client::Client().SendNetMessage(MSGID::C2S_GET_PVP_BATTLE_DATA, request, [this] {
    // asked_ itself stays set, so a late reply still finds its position; the mark tells
    // OnBattleData that the wait is over and a move has already been undone.
    if (asked_) asked_->ran_out = true;
    NoBattle(g_fnStringFormat("net_wait_timed_out"));
  });
  if (sent) {
    // Noted only once the request is out: a refused one would overwrite the note of the answer
    // still owed, which would then be filed under the wrong position.
    asked_ = asked;
  } else if (game_client::Client().IsAnswerOwed(MSGID::C2S_GET_PVP_BATTLE_DATA)) {
    GoBack();  // the data asked before is owed, as the dispatcher has said: the battle shown stays
  }
}

void CPvpMgr::NoBattle(const std::string& tip) {
  g_fnToolTipTitle(2, tip);
  GoBack();
}

void CPvpMgr::GoBack() {
  // A move that found no battle goes back to the battle shown, whose curtain opens again.
  if (requested_move_) {
    current_battle_index_ = requested_from_;
    requested_move_ = false;
    if (g_fnCurrentGameState() == EGameState::Battle) Raise(EVTID::BATTLE_END, static_cast<int>(EBattleType::Pvp));
  }
}

void CPvpMgr::OnBattleDataCut(const CProtoS2CGetPvpBattleDataResp*, int) {
  asked_.reset();
  NoBattle(g_fnStringFormat("battle_is_null"));
}

void CPvpMgr::OnBattleData(const CProtoS2CGetPvpBattleDataResp* reply, int) {
  const std::optional<Asked> asked = std::exchange(asked_, std::nullopt);
  // A missing Result counts as a failure. One army at least is required because MakeContext falls
  // back to army 0 and indexes it unchecked.
  const bool usable = reply && reply->Result.value_or(1) == 0 && !reply->BattleStartData.empty() &&
                      !reply->BattleStartData[0].BattleStartArmy.empty();
  if (!usable) return NoBattle(g_fnStringFormat("battle_is_null"));
  if (asked && asked->list != list_serial_) {
    Eng().console().Line("CPvpMgr: the battle data of a replay no longer watched is dropped");
    return;
  }
  const int position = asked ? asked->position : current_battle_index_;
  BattleContextPtr context = MakeContext(*reply);
  // Kept before it is decided whether to play, so a late battle that is not shown now needs no
  // request when it is chosen later.
  table_battle_context_[position] = context;
  if (asked && asked->ran_out) {
    // Late, it plays only where its wait led back to: the curtain of the battle it was asked from.
    if (!asked->move || current_battle_index_ != asked->from || g_fnCurrentGameState() != EGameState::Battle) {
      Eng().console().Line("CPvpMgr: battle " + std::to_string(position) + " came after its wait and is kept");
      return;
    }
    // The wait had put the position back, say from 3 to 2. It must be 3 again before the run,
    // since GetDuration and GetRolePower look the context up by this index.
    current_battle_index_ = position;
  }
  requested_move_ = false;
  Run(context);
}

BattleContextPtr CPvpMgr::MakeContext(const CProtoS2CGetPvpBattleDataResp& reply) const {
  const CProtoBattleStartData& start = reply.BattleStartData[0];
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  const std::string own_role = player ? player->GetRoleIdString() : std::string("0");
  const std::string own_alliance = player ? player->GetAllianceUid().value_or("0") : std::string("0");
  // With no viewpoint found, the battle is seen from the first army, whose role id then goes into
  // the battle data.
  const std::size_t viewer = PvpViewpointArmy(start, own_role, own_alliance).value_or(0);
  const std::string viewer_role = start.BattleStartArmy[viewer].RoleId.value_or("0");
  std::optional<std::string> id;
  if (reply.BattleId.has_value()) id = std::string(reply.BattleId.value());

  auto context = std::make_shared<CBattleContext>();
  context->battle_data = g_fnFillPvpBattleData(start, id, viewer_role);
  context->duration = start.BattleTime.value_or(0);
  context->result_callback = [] { Raise(EVTID::BATTLE_END, static_cast<int>(EBattleType::Pvp)); };
  context->actor_creating_callback = [](CActorObject& actor) {
    actor.SetStateBar<CActorHealthBar>(engine::battle::kAttrHp, EActorHealthBarImage::Purple);
  };
  context->func_load_callback = [] {
    if (CMainCamera* camera = g_fnGetBattleCamera()) camera->SetZoom(camera->GetZoomMax(), false);
  };
  return context;
}

void CPvpMgr::Run(const BattleContextPtr& context) {
  if (g_fnCurrentGameState() != EGameState::Battle) {
    g_game_client->EnterGameState(EGameState::Battle, context);
    return;
  }
  if (CGameStateBattle* state = g_fnGetBattleState()) state->LoadBattle(context);
}

const CVideoBattlePlayerInfo* CPvpMgr::GetCurBattleVideoPlayerInfo(const std::string& role_id) const {
  if (!battle_video_player_info_) return nullptr;
  const auto it = battle_video_player_info_->find(role_id);
  return it == battle_video_player_info_->end() ? nullptr : &it->second;
}

std::optional<int64_t> CPvpMgr::GetDuration() const {
  const auto it = table_battle_context_.find(current_battle_index_);
  // No context gives nullopt, while a reply without a battle time gives 0; the start screen shows
  // no countdown for either.
  if (it == table_battle_context_.end()) return std::nullopt;
  return it->second->duration;
}

int64_t CPvpMgr::GetRolePower(const std::string& role_id) const {
  const auto it = table_battle_context_.find(current_battle_index_);
  if (it == table_battle_context_.end()) return 0;
  const auto& power = it->second->battle_data->role_power;
  const auto p = power.find(role_id);
  return p == power.end() ? 0 : p->second;
}

namespace pvp_mgr {
void Init() {
  // The constructor registers its handlers through g_game_client, so the client must exist before
  // the manager is built.
  if (g_game_client) g_game_client->mgr_pvp.reset(std::make_unique<CPvpMgr>());
}
}  // namespace pvp_mgr

}  // namespace game
