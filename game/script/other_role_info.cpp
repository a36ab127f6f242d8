/*
 * Turns role ids into stored summaries along two paths that end alike: the entry is stamped with
 * the server's time, put in the cache with Store and announced with Arrived. SendQuery gets the
 * ids to ask for, answers the player's own from the player's attribute and sends the rest in one
 * request; HandleRoleInfo takes in the reply for one role. The stamp drives both IsExpired and
 * IsKnown, so an entry stored without it would pass for a placeholder.
 */
#include "game/script/other_role_info.h"

#include <cstdlib>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

int64_t ServerNow() { return Eng().server_clock().Now(); }

}  // namespace

std::string COtherPlayerRoleInfo::GetRoleName() const { return g_fnMakeRoleName(role_name, role_bind_name); }

std::string COtherPlayerRoleInfo::GetFaceIcon() const { return CPlayerAttribute::GetFaceIcon(int64_t{face_id}); }

int64_t COtherPlayerRoleInfo::GetKillEnemyCount() const { return read_through_cache::DecimalValue(kill_enemy); }
int64_t COtherPlayerRoleInfo::GetDevelopmentVal() const { return read_through_cache::DecimalValue(development_val); }
int64_t COtherPlayerRoleInfo::GetPowerVal() const { return read_through_cache::DecimalValue(power_val); }

GridMapXY COtherPlayerRoleInfo::GetGridOffset() const {
  return g_fnSpotIdToGridMapXY(spot_id).value_or(GridMapXY{});
}

std::string COtherPlayerRoleInfo::GetBaseLevel() const {
  return base_level ? std::to_string(*base_level) : std::string();
}

bool COtherPlayerRoleInfo::IsExpired() const {
  // The distance counts both ways, so a server clock set back also ages the entry: data stamped
  // 100 is fresh from 96 to 104 and expired at 95 or 105.
  return std::llabs(ServerNow() - data_timestamp) >= COtherPlayerRoleInfoMgr::kFreshSeconds;
}

COtherPlayerRoleInfoMgr::COtherPlayerRoleInfoMgr()
    : CReadThroughCache("COtherPlayerRoleInfoMgr", "role id", EVTID::ROLE_INFO_UPDATE) {
  if (g_game_client)
    g_game_client->RegNetMessage<&COtherPlayerRoleInfoMgr::HandleRoleInfo>(MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP, this,
                                                                  Refuse::Incomplete);
}

COtherPlayerRoleInfoMgr::~COtherPlayerRoleInfoMgr() = default;

std::shared_ptr<COtherPlayerRoleInfo> COtherPlayerRoleInfoMgr::MakePlaceholder(const std::string& id) const {
  // The base level is 0 here and not empty, so GetBaseLevel gives "0"; the timestamp stays 0,
  // which is what IsKnown tests. Binding flag 1 keeps the empty name out of the unbound wording.
  return std::make_shared<COtherPlayerRoleInfo>(id, "", 1, 0, false, "0", 0, "0", "0", "0", 0, 0, "0", false, 0, "0");
}

void COtherPlayerRoleInfoMgr::SendQuery(const std::vector<std::string>& ids) {
  CProtoC2SQuerryRoleListInfo request;
  request.RoleID.reserve(ids.size());
  for (const std::string& id : ids)
    if (!StoreOwnRole(id)) request.AddRoleID().Value = id;
  // When the own role was the whole batch, the request is empty and nothing is sent.
  if (!request.RoleID.empty()) game_client::Client().SendNetMessage(MSGID::C2S_QUERY_ROLE_LIST_INFO, request);
}

// The player's own role is answered from the player's attribute: the server is never asked for it.
bool COtherPlayerRoleInfoMgr::StoreOwnRole(const std::string& id) {
  CPlayerAttribute* player = g_game_client ? g_game_client->player_attribute.get() : nullptr;
  if (!player || player->GetRoleIdString() != id) return false;
  const auto [x, y] = player->GetBaseGrid();
  // Packs the grid into one number, x before y, each shifted by 10000 so that small negatives stay
  // positive: (12, -3) gives 10012 * 100000 + 9997 = 1001209997. The sum is 64-bit because x =
  // 12000 would already overflow 32 bits. A missing coordinate gives "0", the spot id of no
  // position.
  const std::string spot = x && y ? std::to_string((int64_t{*x} + 10000) * 100000 + (*y + 10000)) : "0";
  auto entry = std::make_shared<COtherPlayerRoleInfo>(
      id, player->GetName(), player->GetBindName(), player->GetVipLevel(), true,
      player->GetAllianceUid().value_or("0"), player->GetFaceId(), std::to_string(player->GetKillEnemyCount()),
      std::to_string(player->GetDevelopmentVal()), std::to_string(player->GetPowerVal()), 0,
      player->GetAlliancePosition(), spot, true, player->GetLevel(),
      player->GetAllianceTeamUid().value_or("0"));
  // Stamped before the move, which leaves entry empty.
  entry->data_timestamp = ServerNow();
  Store(id, std::move(entry));
  Arrived(id);
  return true;
}

// A reply cut off part-way is still stored, with what it carried, as a valid entry.
void COtherPlayerRoleInfoMgr::HandleRoleInfo(const CProtoS2CQuerryRoleListInfoResp* reply, int) {
  if (!reply) return;
  const std::string role_id = reply->RoleID.value_or("");
  // The id is the key the entry is stored under, so a reply without a usable one has nowhere to
  // go.
  if (!g_fnIsU64Id(role_id)) {
    Eng().console().Line("COtherPlayerRoleInfoMgr: a role reply without a role id is dropped");
    return;
  }
  // Fields the reply left out become 0, "0" or no text, but the base level stays empty, so that a
  // label shows nothing instead of level 0.
  auto entry = std::make_shared<COtherPlayerRoleInfo>(
      role_id, reply->RoleName.value_or(""), reply->BindName.value_or(0), reply->VipLevel.value_or(0),
      reply->IsOnline.value_or(0) != 0, reply->AllianceID.value_or("0"), reply->FaceId.value_or(0),
      reply->KillEnemyCount.value_or("0"), reply->DevelopmentVal.value_or("0"), reply->PowerVal.value_or("0"),
      reply->LastOfflineTime.value_or(0), reply->AlliancePosition.value_or(0), reply->SpotId.value_or("0"), true,
      reply->BaseLevel.has_value() ? std::optional<int32_t>(reply->BaseLevel.value()) : std::nullopt,
      reply->AllianceTeamID.value_or("0"));
  entry->data_timestamp = ServerNow();
  Store(role_id, std::move(entry));
  Arrived(role_id);
}

namespace other_role_info {
void Init() {
  if (g_game_client) g_game_client->mgr_other_role_info.reset(std::make_unique<COtherPlayerRoleInfoMgr>());
}
}  // namespace other_role_info

}  // namespace game
