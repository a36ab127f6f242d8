// Stands in for alliance management: members and teams, the help requests of other members and
// join applications.
// The feature that builds alliance management deletes this file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Until built: answers the member requests of the interaction menu alone, each sent awaiting its
// reply.
class CAllianceMemberListMgr {
 public:
  void SendExpulsion(const std::string& role_id);
  void SendIntoTheTeam(const std::string& role_id);
  void SendLeave(const std::string& alliance_uid);
  void SendRemoveTheTeam(const std::string& role_id);
  void SendResignation(int position);
  // Until built: answers the team-name request by recording the name; nothing is sent.
  void SendTeamName(const std::string& name) { team_names.push_back(name); }
  std::vector<std::string> team_names;
};

namespace stand_ins {
// Until built: answers false, as no help list is kept; whether other members ask for help.
inline bool AllianceHasOthersHelp() { return false; }
// Until built: answers the drop of the help list on leaving by counting it and raising
// ALLIANCE_ASSIST_UPDATE, as no help list is kept.
void AllianceDeleteAssistInfo();
int AllianceAssistDeletes();
// Until built: answers the info tab's help-list and application-list requests by counting them;
// nothing is sent, as neither list is kept.
void AllianceSendAssistList();
void AllianceSendGetApplicantList();
int AllianceAssistListRequests();
int AllianceApplicantListRequests();
// Until built: answers false, as no help request is kept; whether the player has asked the
// alliance for help with the upgrade (kind of EAssistType, its id, a building's position).
inline bool AllianceAssistRequested(int32_t, int64_t, int64_t) { return false; }
// Until built: answers a help request by counting it; nothing is sent, as no help list is kept.
void AllianceSendAssistApply(int32_t kind, int64_t id, int64_t parm);
int AllianceAssistApplies();
// Until built: answers the module set-up by putting the member list manager on the game client.
void InitAllianceManagers();
}  // namespace stand_ins

}  // namespace game
