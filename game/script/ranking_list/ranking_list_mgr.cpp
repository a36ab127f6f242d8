/*
 * Requests one ranking from the server and keeps the answer for the ranking pages. A reply's type
 * decides whether its rows go to the alliance list or the player list, and an event then tells the
 * matching page to rebuild. Values stay as decimal text and are parsed when read.
 */
#include "game/script/ranking_list/ranking_list_mgr.h"

#include <algorithm>
#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

using game_client::Client;
using game_client::Player;

CRankingListEntry::CRankingListEntry(const CProtoRankUnit& unit)
    : id(unit.Id.value_or("0")),
      dev(unit.Dev.value_or("0")),
      kill(unit.Kill.value_or("0")),
      power(unit.Power.value_or("0")) {}

// The reply carries the own values beside the ranked rows but this entry's id comes from the
// caller, which takes it from the local player.
CRankingListEntry::CRankingListEntry(std::string own_id, const CProtoS2CRankRefreshResp& own)
    : id(std::move(own_id)),
      dev(own.Dev.value_or("0")),
      kill(own.Kill.value_or("0")),
      power(own.Power.value_or("0")) {}

// Text that does not parse as a decimal number counts as 0.
int64_t CRankingListEntry::GetDev() const { return msgproto::ParseDecimalN64(dev).value_or(0); }
int64_t CRankingListEntry::GetKill() const { return msgproto::ParseDecimalN64(kill).value_or(0); }
int64_t CRankingListEntry::GetPower() const { return msgproto::ParseDecimalN64(power).value_or(0); }

CRankingListMgr::CRankingListMgr() : check_(g_fnCreateErrCheckFunc("ERankingListErr", ERankingListErr_members)) {
  if (g_game_client)
    g_game_client->RegNetMessage<&CRankingListMgr::HandleRequestRankingList>(MSGID::S2C_RANK_REFRESH_RESP, this,
                                                           Refuse::Incomplete, false);
}

void CRankingListMgr::SendRequestRankingList(ERankingType type) {
  game_client::SendOneField(MSGID::C2S_RANK_REFRESH, &CProtoC2SRankRefresh::Type, static_cast<int32_t>(type));
}

void CRankingListMgr::ClearRankingList() {
  arr_ranking_alliance.clear();
  arr_ranking_person.clear();
}

void CRankingListMgr::HandleRequestRankingList(const CProtoS2CRankRefreshResp* reply, int) {
  if (!reply) return;
  // A missing result is checked as PlayerErr, not as NoErr. A refused reply returns before the
  // clearing, so the earlier lists stay.
  if (!check_(reply->Result.value_or(static_cast<int32_t>(ERankingListErr::PlayerErr)))) return;
  // Both lists are emptied although one is filled, so only the latest ranking is held.
  ClearRankingList();
  const int32_t type = reply->Type.value_or(0);
  // Types 1 to 3 rank alliances and 4 to 6 rank players: 5, PlayerPowerRank, fills the player
  // list.
  if (type >= 1 && type <= 3) {
    for (const CProtoRankUnit& unit : reply->RankUnit) arr_ranking_alliance.emplace_back(unit);
    // Replaces the earlier own entry, with id "0" when the player has no alliance. It must precede
    // the event, whose listener reads the own entry together with the list.
    my_ranking_alliance.emplace(Player().GetAllianceUid().value_or("0"), *reply);
    Raise(EVTID::ALLIANCE_RANKING_LIST_UPDATE);
  } else if (type >= 4 && type <= 6) {
    for (const CProtoRankUnit& unit : reply->RankUnit) arr_ranking_person.emplace_back(unit);
    my_ranking_person.emplace(Player().GetRoleIdString(), *reply);
    Raise(EVTID::PERSON_RANKING_LIST_UPDATE);
  }
}

namespace ranking_list_mgr {
void Init() {
  if (g_game_client) g_game_client->mgr_ranking_list.reset(std::make_unique<CRankingListMgr>());
}
}  // namespace ranking_list_mgr

}  // namespace game
