/*
 * Backs the shared widgets with a role-info cache, item counts, alliance rights and alliance
 * requests. A role-info question is either answered from the cache or queued until OnRoleInfo
 * delivers that role's info, and the server clock decides which. The alliance senders each fill
 * one record field and go out through the game client, which must exist before Init hangs the
 * managers on it. The tutorial flag lives apart from the client, in a variable of this file.
 */
#include "game/script/widget_services.h"

#include <algorithm>
#include <charconv>

#include "engine/core/engine.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/update_add_or_sub.h"
#include "game/script/game_event.h"

namespace game {

using widget_services::Client;
using widget_services::SendOneField;

namespace {

bool production_finished_quickly = false;

// Accepts decimal text that fits a signed or an unsigned 64-bit integer and is consumed to its
// last character. "18446744073709551615" overflows the signed pass but passes the unsigned one;
// "12a" stops at the letter and fails both, as do a leading space or plus sign.
bool IsIdText(std::string_view text) {
  if (text.empty()) return false;
  int64_t signed_id = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, signed_id);
  if (ec == std::errc() && p == end) return true;
  uint64_t unsigned_id = 0;
  auto [q, ec2] = std::from_chars(text.data(), end, unsigned_id);
  return ec2 == std::errc() && q == end;
}

}  // namespace

std::string COtherPlayerRoleInfo::GetRoleName() const { return g_fnMakeRoleName(role_name, bind_name); }

// ---------------------------------------------------------------- role-info cache

void COtherPlayerRoleInfoMgr::GetRoleInfoAsyn(const std::string& role_id, Callback callback) {
  g_fnDebugAssert(IsIdText(role_id), "COtherPlayerRoleInfoMgr_GetRoleInfoAsyn: \"" + role_id + "\" is no role id");
  auto it = cache_.find(role_id);
  const int64_t now = engine::Engine::Get().server_clock().Now();
  // An age of 4 seconds answers from the cache, 5 already queues. The stale entry stays in the
  // cache meanwhile.
  if (it != cache_.end() && now - it->second.stamp < kFreshSeconds) {
    callback(it->second);
    return;
  }
  queued_[role_id].push_back(std::move(callback));
}

// The id is copied out before the info is moved, since it is still needed as the key for both
// maps.
void COtherPlayerRoleInfoMgr::OnRoleInfo(COtherPlayerRoleInfo info) {
  info.stamp = engine::Engine::Get().server_clock().Now();
  const std::string role_id = info.role_id;
  cache_[role_id] = std::move(info);
  auto it = queued_.find(role_id);
  if (it == queued_.end()) return;
  // The list leaves the queue before any callback runs, so a callback that asks for the same role
  // again cannot change the vector being walked.
  std::vector<Callback> callbacks = std::move(it->second);
  queued_.erase(it);
  for (const Callback& cb : callbacks) {
    const COtherPlayerRoleInfo copy = cache_[role_id];  // a callback may be told of a newer info
    cb(copy);
  }
}

std::vector<std::string> COtherPlayerRoleInfoMgr::QueuedRoles() const {
  std::vector<std::string> roles;
  for (const auto& [role, callbacks] : queued_) roles.push_back(role);
  return roles;
}

// ---------------------------------------------------------------- items and tutorial

int64_t CBackPack::GetItemCountById(std::optional<int64_t> item_id) const {
  // An item table that is not loaded also gives 0, whatever the counts hold.
  if (!item_id || *item_id == 0 || !wov_item || !wov_item->IsDataValid(item_id)) return 0;
  auto it = counts.find(*item_id);
  return it == counts.end() ? 0 : it->second;
}

bool g_fnGuideIsProductionFinishedQuickly() { return production_finished_quickly; }

// ---------------------------------------------------------------- alliance

void CAlliancePrivilegeMgr::SetPrivilege(EAlliancePowerID power, int position, bool granted) {
  const std::pair key{static_cast<int>(power), position};
  if (granted) {
    granted_.insert(key);
  } else {
    granted_.erase(key);
  }
}

bool CAlliancePrivilegeMgr::GetPrivilege(EAlliancePowerID power, int position) const {
  // Rights of a team member (5) are looked up under Member (0). SetPrivilege stores positions
  // unmapped, so such rights have to be granted under 0.
  if (position == static_cast<int>(EAlliancePosition::TeamMember)) position = static_cast<int>(EAlliancePosition::Member);
  return granted_.count({static_cast<int>(power), position}) != 0;
}

// SendOneField takes its value by value, so the role id is copied once and then moved into the
// record.
void CAllianceDataMgr::SendAllianceInviteJoin(const std::string& role_id) {
  SendOneField(MSGID::C2S_ALLIANCE_INVITE_JOIN, &CProtoC2SAllianceInviteJoin::RoleId, role_id);
}

void CAllianceMemberListMgr::SendExpulsion(const std::string& role_id) {
  SendOneField(MSGID::C2S_ALLIANCE_EXPULSION, &CProtoC2SAllianceExpulsion::ExpulsionRoleId, role_id);
}

void CAllianceMemberListMgr::SendIntoTheTeam(const std::string& role_id) {
  SendOneField(MSGID::C2S_ALLIANCE_INTO_THE_TEAM, &CProtoC2SAllianceIntoTheTeam::IntoRoleId, role_id);
}

void CAllianceMemberListMgr::SendLeave(const std::string& alliance_uid) {
  SendOneField(MSGID::C2S_ALLIANCE_LEAVE, &CProtoC2SAllianceLeave::AllianceId, alliance_uid);
}

void CAllianceMemberListMgr::SendRemoveTheTeam(const std::string& role_id) {
  SendOneField(MSGID::C2S_ALLIANCE_REMOVE_THE_TEAM, &CProtoC2SAllianceRemoveTheTeam::RemoveRoleId, role_id);
}

void CAllianceMemberListMgr::SendResignation(int position) {
  // Widened so that the template deduces a 64-bit value for the field.
  SendOneField(MSGID::C2S_ALLIANCE_RESIGNATION, &CProtoC2SAllianceResignation::Position, int64_t{position});
}

// ---------------------------------------------------------------- set-up

namespace widget_services {

CGameClient& Client() {
  g_fnDebugAssert(g_game_client != nullptr, "no game client");
  return *g_game_client;
}

// Replaces all five managers with empty ones, so cached infos, queued callbacks, counts and
// granted rights start from nothing.
void Init() {
  CGameClient& client = Client();
  client.mgr_other_role_info.reset(std::make_unique<COtherPlayerRoleInfoMgr>());
  client.mgr_back_pack.reset(std::make_unique<CBackPack>());
  client.mgr_alliance.reset(std::make_unique<CAllianceDataMgr>());
  client.mgr_alliance_members.reset(std::make_unique<CAllianceMemberListMgr>());
  client.mgr_alliance_privilege.reset(std::make_unique<CAlliancePrivilegeMgr>());
}

// Touches only the flag; the managers change through Init.
void Reset() { production_finished_quickly = false; }

void SetProductionFinishedQuickly(bool finished) { production_finished_quickly = finished; }

}  // namespace widget_services

}  // namespace game
