/*
 * Sends ranking requests and turns the replies into sorted row lists for the UI. The two classes
 * hand over results differently: CAllianceFortRank raises an event once its fields are filled,
 * while CAllianceFortContributeRank calls the callback given with the request. The alliance reply
 * handler does not set which fort it is about, so the query stores that before sending, and the
 * fort name and total score are worked out from it.
 */
#include "game/script/alliance/alliance_fort_rank.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/alliance_war_value.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

CAllianceFortRank::CAllianceFortRank() {
  if (g_game_client)
    g_game_client->RegNetMessage<&CAllianceFortRank::HandleRank>(MSGID::S2C_FORTRESS_RANK_RESP, this,
                                                            Refuse::Incomplete, false);
}

// Stores the fort before sending, because HandleRank fills only status, end time and rows. A
// second query made before the first reply arrives already changes what GetFortName and
// GetTotalScore answer.
void CAllianceFortRank::SendQueryFortWarRank(const std::string& fortress_id, EFortType type, int64_t building_id) {
  function_id = fortress_id;
  fort_type = static_cast<int>(type);
  map_building_id = building_id;
  game_client::SendOneField(MSGID::C2S_FORTRESS_RANK, &CProtoC2SFortressRank::FortressId, fortress_id);
}

std::string CAllianceFortRank::GetFortName() const {
  const CAllianceFortMgr* forts = game_client::Find(&CGameClient::mgr_alliance_fort);
  const CAllianceFortInfo* info = forts && map_building_id ? forts->GetFortInfo(*map_building_id) : nullptr;
  return info ? info->GetFortName() : "";
}

// An end time of 0 or none means no end is known and gives (0, false). With an end of 100, a clock
// of 70 gives (30, false), 100 gives (0, false) and 130 gives (0, true).
std::pair<int64_t, bool> CAllianceFortRank::GetLeftTime() const {
  const int64_t end = end_time.value_or(0);
  if (end == 0) return {0, false};
  const int64_t left = end - Eng().server_clock().Now();
  return left < 0 ? std::pair<int64_t, bool>{0, true} : std::pair<int64_t, bool>{left, false};
}

int64_t CAllianceFortRank::GetTotalScore() const {
  return alliance_war_value::FortZoneTotal(CAllianceFortMgr::RingCount(),
                                           fort_type == static_cast<int>(EFortType::CentralFort));
}

void CAllianceFortRank::HandleRank(const CProtoS2CFortressRankResp* reply, int) {
  if (!reply) return;
  status = static_cast<EFortStatus>(reply->Status.value_or(0));
  end_time = reply->EndTime.value_or(0);
  std::vector<CProtoFortressRankInfo> sorted(reply->FortressRankInfo.begin(), reply->FortressRankInfo.end());
  // Sorts a copy, as the reply is const; the stable sort keeps the server's order among rows that
  // compare equal.
  std::stable_sort(sorted.begin(), sorted.end(), alliance_war_value::FortRankBefore);
  arr_rank_info.clear();
  for (const CProtoFortressRankInfo& r : sorted)
    arr_rank_info.push_back({r.AllianceId.value_or("0"), r.Score.value_or(0), r.RiseTime.value_or(0), r.DeclineTime.value_or(0)});
  Raise(EVTID::SANDTABLE_FORT_RANK_READY_OPEN);
}

std::shared_ptr<CAllianceFortContributeRank> CAllianceFortContributeRank::Make() {
  auto rank = std::make_shared<CAllianceFortContributeRank>();
  if (g_game_client) {
    // The handler holds only a weak pointer, so the registration does not keep the ranking alive,
    // and a reply that comes after its last owner let go is dropped.
    std::weak_ptr<CAllianceFortContributeRank> weak = rank;
    g_game_client->handle_msg->Reg<CProtoS2CFortressBattleRankResp>(
        MSGID::S2C_FORTRESS_BATTLE_RANK_RESP, "CAllianceFortContributeRank::HandleRank",
        [weak](const CProtoS2CFortressBattleRankResp* reply, int id) {
          if (auto owner = weak.lock()) owner->HandleRank(reply, id);
        },
        Refuse::Incomplete, false);
  }
  return rank;
}

void CAllianceFortContributeRank::SendQueryFortWarRank(Callback cb) {
  // The callback stays set after a reply; a newer query replaces it, so an answer to the older one
  // reaches the newer callback.
  callback = std::move(cb);
  game_client::Client().SendNetMessage(MSGID::C2S_FORTRESS_BATTLE_RANK, CProtoC2SFortressBattleRank{});
}

void CAllianceFortContributeRank::HandleRank(const CProtoS2CFortressBattleRankResp* reply, int) {
  if (!reply) return;
  std::vector<CProtoFortressBattleRankInfo> sorted(reply->FortressBattleRankInfo.begin(),
                                                   reply->FortressBattleRankInfo.end());
  std::stable_sort(sorted.begin(), sorted.end(), alliance_war_value::FortBattleRankBefore);
  arr_rank_info.clear();
  for (const CProtoFortressBattleRankInfo& r : sorted)
    arr_rank_info.push_back({r.RoleId.value_or("0"), r.Rank.value_or(0), r.Score.value_or(0)});
  if (callback) callback(arr_rank_info);
}

}  // namespace game
