// Stands in for alliance membership and management: privileges, data, members and powers.
// The feature that builds alliance membership and management deletes this file.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gui/control.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/script/game_enum.h"

namespace game {

// Until built: answers the alliance positions with the numbers the server uses.
#define ENUM_EAlliancePosition(X) \
  X(Member, 0) X(Chairman, 1) X(Diplomat, 2) X(Commander, 3) X(Captain, 4) X(TeamMember, 5)
GAME_DECLARE_ENUM(EAlliancePosition, ENUM_EAlliancePosition)

// Until built: answers the alliance powers the interaction menu asks about, with the numbers
// the server uses.
#define ENUM_EAlliancePowerID(X) \
  X(PositionAppoint, 2) X(Resign, 3) X(ExpelMember, 4) X(InviteJoin, 5) X(QuitAlli, 10) X(InTeam, 12) X(OutTeam, 13)
GAME_DECLARE_ENUM(EAlliancePowerID, ENUM_EAlliancePowerID)

// Until built: answers the registered names of the player's own and another alliance's main
// screen, which no screen registers yet.
inline constexpr std::string_view kMyAllianceMainUI = "CMyAllianceMainUI";
inline constexpr std::string_view kOtherAllianceMainUI = "COtherAllianceMainUI";

// Until built: answers from what is set here, as nothing reads the server's power list yet; a
// power without an entry is refused.
class CAlliancePrivilegeMgr {
 public:
  // Set from the server's power list.
  void SetPrivilege(EAlliancePowerID power, int position, bool granted);
  // TeamMember is answered as Member; a power without an entry is refused.
  bool GetPrivilege(EAlliancePowerID power, int position) const;

 private:
  std::set<std::pair<int, int>> granted_;
};

// Until built: answers the invitation request alone, sent awaiting its reply, and the drop of the
// help list on leaving, counted here and raising ALLIANCE_ASSIST_UPDATE, as no help list is kept.
class CAllianceDataMgr {
 public:
  void SendAllianceInviteJoin(const std::string& role_id);
  void DeleteAssistInfo();
  int assist_deletes = 0;
};

// Until built: answers the clear of the alliance gifts by counting it, as no gift is kept.
class CAllianceGiftMgr {
 public:
  void ClearAllianceGift() { ++clears; }
  int clears = 0;
};

// Until built: answers from what is set here, as nothing reads the server's relations yet; an
// alliance without an entry is None.
class CAllianceRelationMgr {
 public:
  std::map<std::string, EAllianceRelation> relations;
  EAllianceRelation GetAllianceInfo(const std::string& alliance_uid) const;
};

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

// Until built: answers by recording each drawing as "flag ID", as no flag art is kept; the three
// layers of an alliance flag drawn into the border, background and sign images from its flag id.
// A missing image draws nothing and writes a console line.
class CAllianceFlagMgr {
 public:
  void SetFlagImgByFlagId(engine::Control* border, engine::Control* background, engine::Control* sign, int32_t flag_id);
  std::vector<std::string> drawings;
};

// Until built: answers the dictionary text of "EAlliancePosition_" followed by the rank number.
std::string g_fnGetPostionStr(int64_t position);

namespace stand_ins {
// Until built: answers false, as no help list is kept; whether other members ask for help.
inline bool AllianceHasOthersHelp() { return false; }
// Until built: answers false, as no gift is kept; whether the alliance gift manager holds a gift.
inline bool AllianceHasGift() { return false; }
// Until built: answers false, as no relation is kept; whether the relation with the alliance (any
// alliance when none is given) of the kind (any kind when none is given) was made since last read.
inline bool AllianceRelationIsNew(const std::optional<std::string>&, std::optional<int>) { return false; }
// Until built: answers by raising ALLIANCE_MAIN_OPEN alone, as no membership is kept to choose the
// recommended list; the bottom bar's alliance button (g_fnOpenSelfAllianceMainUI).
void g_fnOpenSelfAllianceMainUI();
// Until built: answers the module set-up by putting the alliance data, member list, privilege,
// gift, relation and flag managers on the game client.
void InitAllianceManagers();
// Until built: answers "", as no alliance resource icon is rendered; the small pre-rendered icon
// of an alliance resource row.
inline std::string AllianceResourceIcon(int64_t) { return ""; }
}  // namespace stand_ins

}  // namespace game
