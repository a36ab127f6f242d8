#include "game/script/stand_ins/player.h"

#include <charconv>
#include <memory>
#include <string_view>

#include "engine/core/engine.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/common_function.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"

namespace game {

namespace {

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

void COtherPlayerRoleInfoMgr::GetRoleInfoAsyn(const std::string& role_id, Callback callback) {
  g_fnDebugAssert(IsIdText(role_id), "COtherPlayerRoleInfoMgr_GetRoleInfoAsyn: \"" + role_id + "\" is no role id");
  auto it = cache_.find(role_id);
  const int64_t now = engine::Engine::Get().server_clock().Now();
  if (it != cache_.end() && now - it->second.stamp < kFreshSeconds) {
    callback(it->second);
    return;
  }
  queued_[role_id].push_back(std::move(callback));
}

void COtherPlayerRoleInfoMgr::OnRoleInfo(COtherPlayerRoleInfo info) {
  info.stamp = engine::Engine::Get().server_clock().Now();
  const std::string role_id = info.role_id;
  cache_[role_id] = std::move(info);
  auto it = queued_.find(role_id);
  if (it == queued_.end()) return;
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

int64_t CBackPack::GetItemCountById(std::optional<int64_t> item_id) const {
  if (!item_id || *item_id == 0 || !wov_item || !wov_item->IsDataValid(item_id)) return 0;
  auto it = counts.find(*item_id);
  return it == counts.end() ? 0 : it->second;
}

namespace stand_ins {

void InitPlayerManagers() {
  CGameClient& client = game_client::Client();
  client.mgr_other_role_info.reset(std::make_unique<COtherPlayerRoleInfoMgr>());
  client.mgr_back_pack.reset(std::make_unique<CBackPack>());
}

}  // namespace stand_ins

}  // namespace game
