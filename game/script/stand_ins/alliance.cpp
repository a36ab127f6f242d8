#include "game/script/stand_ins/alliance.h"

#include <cstdint>
#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

using game_client::SendOneField;

void CAlliancePrivilegeMgr::SetPrivilege(EAlliancePowerID power, int position, bool granted) {
  const std::pair key{static_cast<int>(power), position};
  if (granted) {
    granted_.insert(key);
  } else {
    granted_.erase(key);
  }
}

bool CAlliancePrivilegeMgr::GetPrivilege(EAlliancePowerID power, int position) const {
  if (position == static_cast<int>(EAlliancePosition::TeamMember)) position = static_cast<int>(EAlliancePosition::Member);
  return granted_.count({static_cast<int>(power), position}) != 0;
}

void CAllianceDataMgr::SendAllianceInviteJoin(const std::string& role_id) {
  SendOneField(MSGID::C2S_ALLIANCE_INVITE_JOIN, &CProtoC2SAllianceInviteJoin::RoleId, role_id);
}

void CAllianceDataMgr::DeleteAssistInfo() {
  ++assist_deletes;
  Raise(EVTID::ALLIANCE_ASSIST_UPDATE);
}

EAllianceRelation CAllianceRelationMgr::GetAllianceInfo(const std::string& alliance_uid) const {
  auto it = relations.find(alliance_uid);
  return it == relations.end() ? EAllianceRelation::None : it->second;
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
  SendOneField(MSGID::C2S_ALLIANCE_RESIGNATION, &CProtoC2SAllianceResignation::Position, int64_t{position});
}

std::string g_fnGetPostionStr(int64_t position) {
  return g_fnStringFormat("EAlliancePosition_" + std::to_string(position));
}

void CAllianceFlagMgr::SetFlagImgByFlagId(engine::Control* border, engine::Control* background, engine::Control* sign,
                                          int32_t flag_id) {
  if (!border || !background || !sign) {
    Eng().console().Line("CAllianceFlagMgr_SetFlagImgByFlagId: an image of the flag is missing");
    return;
  }
  drawings.push_back("flag " + std::to_string(flag_id));
}

namespace stand_ins {

void InitAllianceManagers() {
  CGameClient& client = game_client::Client();
  client.mgr_alliance.reset(std::make_unique<CAllianceDataMgr>());
  client.mgr_alliance_members.reset(std::make_unique<CAllianceMemberListMgr>());
  client.mgr_alliance_privilege.reset(std::make_unique<CAlliancePrivilegeMgr>());
  client.mgr_alliance_gift.reset(std::make_unique<CAllianceGiftMgr>());
  client.mgr_alliance_relation.reset(std::make_unique<CAllianceRelationMgr>());
  client.mgr_alliance_flag.reset(std::make_unique<CAllianceFlagMgr>());
}

void g_fnOpenSelfAllianceMainUI() { Raise(EVTID::ALLIANCE_MAIN_OPEN); }

}  // namespace stand_ins

}  // namespace game
