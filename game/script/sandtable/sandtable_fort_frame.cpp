/*
 * Links fortress pieces to the role cache, the flag manager and the interaction menu; without the
 * manager, a lookup gives blanks and a flag is not drawn.
 */
#include "game/script/sandtable/sandtable_fort_frame.h"

#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/read_through_cache.h"
#include "game/script/other_role_info.h"

namespace game::sandtable_fort {

std::pair<std::string, std::string> RoleNameFace(const std::string& role_id) {
  COtherPlayerRoleInfoMgr* roles = game_client::Find(&CGameClient::mgr_other_role_info);
  // The lookup also marks a missing or stale role for the next query, so a later call can return
  // the loaded name.
  const auto info = roles ? roles->GetInfo(role_id) : nullptr;
  if (!info) return {};
  return {info->GetRoleName(), info->GetFaceIcon()};
}

void MenuOnRelease(CPrefabGui& piece, engine::Control* control, const std::string& role_id) {
  piece.Mouse(control, [role_id](engine::Control&, const engine::ControlInput& in) {
    // The handler keeps its own copy of role_id and tests it at the release, not when it is
    // attached.
    if (in.action != engine::MouseAction::Up || !g_fnIsU64Id(role_id)) return;
    Raise(EVTID::INTERACTIVE_MENU_OPEN, engine::Args(0, std::to_string(in.x), std::to_string(in.y), role_id));
  });
}

void DrawFlag(const std::array<engine::Control*, 3>& layers, int32_t flag_id) {
  if (CAllianceFlagMgr* flags = game_client::Find(&CGameClient::mgr_alliance_flag))
    flags->SetFlagImgByFlagId(layers[0], layers[1], layers[2], flag_id);
}

}  // namespace game::sandtable_fort
