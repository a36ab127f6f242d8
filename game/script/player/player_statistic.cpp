/*
 * Fetches one role's statistics from the server, keeps the entries of the latest reply and hands
 * them out in type order. A request goes out by role id, the reply comes back to the handler
 * registered in the constructor, and PLAYER_STATISTIC_UPDATE then tells listeners to read the list
 * again.
 */
#include "game/script/player/player_statistic.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/msgprotoclass/profile_value.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"

namespace game {

CPlayerStatisticInfo::CPlayerStatisticInfo(const CProtoPlayerInfoStatistic& entry)
    : type(entry.Type.value_or(0)), value(entry.Value.value_or(0)) {}

int32_t CPlayerStatisticInfo::GetCategory() const { return StatisticCategory(type); }

std::string CPlayerStatisticInfo::GetName() const {
  const std::optional<std::string_view> key = StatisticNameKey(type);
  return key ? g_fnStringFormat(*key) : std::to_string(type);
}

std::string_view g_fnStatisticCategoryKey(int32_t category) {
  // The enum has a fixed underlying type, so casting any number is well defined; one that matches
  // no case leaves the switch and gets the empty key.
  switch (static_cast<EStatisticTotalCategory>(category)) {
    case EStatisticTotalCategory::Battle: return "player_battle_data";
    case EStatisticTotalCategory::Develop: return "player_develop_data";
    case EStatisticTotalCategory::Resource: return "player_resource_data";
  }
  return "";
}

CPlayerStatisticMgr::CPlayerStatisticMgr() {
  if (g_game_client)
    g_game_client->RegNetMessage<&CPlayerStatisticMgr::HandleGetPlayerInfoStatistic>(
        MSGID::S2C_GET_PLAYER_INFO_STATISTIC_RESP, this, Refuse::Incomplete, false);
}

bool CPlayerStatisticMgr::SendGetPlayerInfoStatistic(std::string_view role_id) {
  uint64_t id = 0;
  // The whole text must be one number: "12a" stops before the end, a value beyond 64 bits sets ec,
  // and "0" parses but is refused as an id.
  const auto [p, ec] = std::from_chars(role_id.data(), role_id.data() + role_id.size(), id);
  if (role_id.empty() || ec != std::errc() || p != role_id.data() + role_id.size() || id == 0) {
    Eng().console().Line("CPlayerStatisticMgr_SendGetPlayerInfoStatistic: \"" +
                         std::string(role_id.substr(0, 40)) + "\" is no role id; nothing is asked");
    return false;
  }
  CProtoC2SGetPlayerInfoStatistic request;
  request.RoleId = id;
  return g_game_client && g_game_client->SendNetMessage(MSGID::C2S_GET_PLAYER_INFO_STATISTIC, request);
}

void CPlayerStatisticMgr::HandleGetPlayerInfoStatistic(const CProtoS2CGetPlayerInfoStatisticResp* reply, int) {
  arr_statistic.clear();
  if (!reply || !reply->Result.has_value()) return;
  for (const CProtoPlayerInfoStatistic& entry : reply->PlayerInfoStatistic) arr_statistic.emplace_back(entry);
  Raise(EVTID::PLAYER_STATISTIC_UPDATE);
}

const std::vector<CPlayerStatisticInfo>& CPlayerStatisticMgr::GetStatisticArr() {
  // Sorts the kept list in place, entries of equal type staying in reply order. Types 2001, 1005,
  // 1002 become 1002, 1005, 2001, so entries of one category (type / 1000) stand together, which
  // the tip's headings rely on. The returned reference is to the member itself, so the next reply
  // changes what it shows.
  std::stable_sort(arr_statistic.begin(), arr_statistic.end(),
                   [](const CPlayerStatisticInfo& a, const CPlayerStatisticInfo& b) { return a.type < b.type; });
  return arr_statistic;
}

namespace player_statistic {
void Init() {
  if (g_game_client) g_game_client->mgr_player_statistic.reset(std::make_unique<CPlayerStatisticMgr>());
}
}  // namespace player_statistic

}  // namespace game
