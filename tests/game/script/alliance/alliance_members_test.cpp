// Alliance management on a loaded game: the member list and its groups, the member tab and the
// appointment dialog, join applications, help requests, the diplomacy tab's search and menu, the
// recruitment advert and the territory screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_applicant_list_mgr.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_member_list_mgr.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/alliance/alliance_territory_mgr.h"
#include "game/script/alliance/ui_alliance_relation.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/player_in_game.h"

namespace {

using namespace game;
using namespace ::testing;

// Each prefix names a UI controller and then its prefab. Tests append a row name or a child id to
// it. The closing slash matters, because RowNames cuts exactly one slash off the end.
constexpr const char* kMembers = "CAllianceMemberListUI/CAllianceMemberListPrefab/";
constexpr const char* kAppoint = "CAllianceAppointUI/CAllianceAppointPrefab/";
constexpr const char* kApply = "CAllianceApplyListUI/CAllianceApplyListPrefab/";
constexpr const char* kAssist = "CAllianceAssistUI/CAllianceAssistPrefab/";
constexpr const char* kRelation = "CAllianceRelationUI/CAllianceRelationMainPrefab/";
constexpr const char* kRecruit = "CAllianceRecruitTipUI/CAllianceRecruitTipPrefab/";
constexpr const char* kTerritory = "CAllianceTerritoryUI/CAllianceTerritoryPrefab/";

// Builds one wire record. Ids and figures travel as text, and everything a test does not vary gets
// the same value, so two members made with the defaults tie on development and power.
CProtoAllianceMember Member(const char* role, EAlliancePosition position, const char* team, bool online,
                            const char* dev = "100", const char* power = "10") {
  CProtoAllianceMember m;
  m.RoleId = role;
  m.AllianceUid = "5001";
  m.Position = static_cast<int32_t>(position);
  m.TeamId = team;
  m.Online = online ? 1 : 0;
  m.DeveVal = dev;
  m.KillEnemy = "0";
  m.PowerVal = power;
  m.ConstributeVal = "0";
  return m;
}

CProtoAllianceTeam Team(const char* id, const char* name) {
  CProtoAllianceTeam t;
  t.TeamId = id;
  t.TeamName = name;
  return t;
}

// Progress and the helper list are set independently: a request can stand at 5 helps with no
// helper named, or at 1 with the player named as the helper.
CProtoAllianceAssistData Request(const char* uid, const char* launcher, int type, int tid, int progress,
                                 std::initializer_list<const char*> helpers = {}) {
  CProtoAllianceAssistData r;
  r.AssistUid = uid;
  r.LaunchRole = launcher;
  r.AssistType = type;
  r.Tid = tid;
  r.Pram = 1;
  r.Progress = progress;
  for (const char* h : helpers) r.AddAssistRole().Value = h;
  return r;
}

// The player is role 1001 and enters each test as Chairman of an alliance. Tests put server
// replies in through Arrive, then read the managers, the rows on screen, the messages sent and the
// tips shown.
class AllianceMembers : public test_support::PlayerInGame {
 protected:
  // The game has to be entered first, since the managers used below hang off g_game_client.
  void SetUp() override {
    EnterGame({"/language/lang_alliance.xml", "/language/lang_common_messagebox.xml"});
    JoinAlliance();
    Player().SetAlliancePosition(static_cast<int32_t>(EAlliancePosition::Chairman));
    g_game_client->mgr_corner->InitFromGameMessage({});
    // Each power is mapped to the positions that hold it: 1 is the Chairman and 0 a plain Member.
    // Apart from Assist, every power here belongs to the Chairman alone, so a test can take it
    // away by setting the player's position to Member.
    Grant({{static_cast<int>(EAlliancePowerID::AuditApplyList), {1}},
           {static_cast<int>(EAlliancePowerID::Assist), {1, 0}},
           {static_cast<int>(EAlliancePowerID::Diplomacy), {1}},
           {static_cast<int>(EAlliancePowerID::InviteAd), {1}},
           {static_cast<int>(EAlliancePowerID::AbandonTerritory), {1}}});
    // Must stay last, so that what joining and granting caused is not counted by a test's exact
    // checks on messages and tips.
    ClearHistories();
  }
  CAllianceMemberListMgr& Members() { return *g_game_client->mgr_alliance_members; }
  // Delivers a successful member list reply. Each reply carries the full state: leaving out teams
  // means that the alliance has none, not that they are unchanged. With cut set, the message
  // arrives truncated.
  void MemberList(std::vector<CProtoAllianceMember> members, std::vector<CProtoAllianceTeam> teams = {},
                  bool cut = false) {
    CProtoS2CGetAllianceMemberListResp reply;
    reply.Result = 0;
    for (auto& m : members) reply.AllianceMember.push_back(m);
    for (auto& t : teams) reply.AllianceTeam.push_back(t);
    Arrive(MSGID::S2C_GET_ALLIANCE_MEMBER_LIST_RESP, reply, cut);
  }
  // For replies of which only the result code matters. The other fields of the record keep their
  // defaults, so a success sent this way carries no lists.
  template <class Rec>
  void ResultArrives(int id, int32_t code) {
    Rec reply;
    reply.Result = code;
    Arrive(id, reply);
  }
  // Rows of a list, by the names the rows gave themselves, in order.
  static std::vector<std::string> RowNames(const std::string& owner, int list_id) {
    // A page or list that does not exist gives an empty vector, so a wrong path shows up as a
    // failed comparison of names and not as a crash.
    std::vector<std::string> names;
    // The first slash splits the owner and the "- 2" drops both slashes from the length: for
    // "A/B/" the controller is "A" and the prefab is substr(2, 4 - 1 - 2), which is "B".
    CPrefabGui* page = CUIManage::Singleton().GetUIController(owner.substr(0, owner.find('/')))
                           ->FindPrefab(owner.substr(owner.find('/') + 1, owner.size() - owner.find('/') - 2));
    if (!page) return names;
    if (const auto* rows = page->Rows(list_id))
      for (const auto& row : *rows) names.push_back(row->GetName());
    return names;
  }
};

// Members and teams are sent out of order, so the order seen below has to come from the manager.
// Team 11 has a Captain and team 12 has none, which covers both shapes of a team group.
TEST_F(AllianceMembers, TheGroupsFollowPositionsTeamsAndTheMemberOrder) {
  MemberList({Member("1001", EAlliancePosition::Chairman, "0", true),
              Member("2001", EAlliancePosition::TeamMember, "12", false, "9"),
              Member("2002", EAlliancePosition::TeamMember, "12", true, "10"),
              Member("2003", EAlliancePosition::TeamMember, "12", false, "10"),
              Member("2004", EAlliancePosition::Captain, "11", true),
              Member("2005", EAlliancePosition::TeamMember, "11", true)},
             {Team("12", "Rear"), Team("11", "Van")});
  ASSERT_EQ(Members().GetMemberList().size(), 6u);
  EXPECT_EQ(Members().GetTeams()[0].team_id, "11") << "teams by id";
  // Team ids are text but match by numeric value, so a leading zero does not hide the team.
  EXPECT_EQ(Members().GetTeamName("011"), "Van") << "the same number";
  const auto rear = Members().GetTeamMembers("12");
  EXPECT_EQ(rear.captain, nullptr) << "a team without a Captain";
  ASSERT_EQ(rear.online.size(), 1u);
  ASSERT_EQ(rear.offline.size(), 2u);
  // Development compares as a number with the larger first. 2001 arrived earlier and has the
  // smaller role id, yet its 9 puts it behind the 10 of 2003; as text in descending order "9"
  // would have led.
  EXPECT_EQ(rear.offline[0]->GetRoleId(), "2003") << "development 10 before 9";
  const auto van = Members().GetTeamMembers("11");
  ASSERT_NE(van.captain, nullptr);
  EXPECT_EQ(van.captain->GetRoleId(), "2004");
  ASSERT_EQ(van.online.size(), 1u) << "the Captain is in neither list";
  // Lookups of a role that is not in the list fall back to neutral values, position 0 and team
  // "0", so callers get a usable answer without a null check. The lookups that return a member
  // give null instead, as for the Diplomat below.
  EXPECT_EQ(Members().GetMemberPosition("4242"), 0) << "an unknown role is a Member";
  EXPECT_EQ(Members().GetMemberTeamId("4242"), "0");
  EXPECT_EQ(Members().GetChairMan()->GetRoleId(), "1001");
  EXPECT_EQ(Members().GetDiplomat(), nullptr);

  // Equal values fall to the smaller role id.
  MemberList({Member("30", EAlliancePosition::Member, "0", true), Member("4", EAlliancePosition::Member, "0", true)});
  // Both members have development 100 and power 10, so the role id decides, and it compares as a
  // number: 4 goes before 30, although "30" arrived first and is the smaller text.
  const auto plain = Members().GetMembersByPos(0);
  ASSERT_EQ(plain.online.size(), 2u);
  EXPECT_EQ(plain.online[0]->GetRoleId(), "4");
  EXPECT_EQ(Members().GetTeamName("11"), "") << "a reply without teams";

  // A cut list is refused whole; a refused code keeps the list too.
  MemberList({Member("1001", EAlliancePosition::Chairman, "0", true)}, {}, true);
  // The cut reply held one member, so a size of 2 shows that the earlier list was neither replaced
  // nor partly overwritten.
  EXPECT_EQ(Members().GetMemberList().size(), 2u);
  // This reply has an empty list as well as the code. The code must be looked at before the list
  // is stored, or a refusal would wipe the members.
  ResultArrives<CProtoS2CGetAllianceMemberListResp>(MSGID::S2C_GET_ALLIANCE_MEMBER_LIST_RESP, 15);
  EXPECT_EQ(Members().GetMemberList().size(), 2u);
  EXPECT_THAT(Tooltips(), Contains(g_fnStringFormat("EAllianceError_NoPower")));
}

// A member's four figures each come from their own field, in the record and on its row.
TEST_F(AllianceMembers, AMembersRowShowsDevelopmentPowerKillsAndContributionEachFromItsOwnField) {
  // The four figures are all different, so two swapped fields would show up as a wrong number.
  CProtoAllianceMember m = Member("2001", EAlliancePosition::Member, "0", true, "100", "500");
  m.KillEnemy = "70";
  m.ConstributeVal = "30";
  // Argument 2 selects the member tab. The page is opened before the list arrives because the test
  // also reads the row that the reply builds.
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(2));
  MemberList({Member("1001", EAlliancePosition::Chairman, "0", true), m});
  const MemberPtr member = Members().GetMember("2001");
  ASSERT_TRUE(member);
  EXPECT_EQ(member->GetDevelopmentVal(), 100);
  EXPECT_EQ(member->GetPowerVal(), 500);
  EXPECT_EQ(member->GetKillEnemyVal(), 70);
  EXPECT_EQ(member->GetConstributeVal(), 30);
  // A row is named after its prefab plus the role id. Its children 104 to 107 show development,
  // power, kills and contribution in that order.
  const std::string row = std::string(kMembers) + "CAllianceMemberItemPrefab_2001/";
  ASSERT_NE(At(row + "104"), nullptr);
  EXPECT_EQ(At(row + "104")->text, "100");
  EXPECT_EQ(At(row + "105")->text, "500");
  EXPECT_EQ(At(row + "106")->text, "70");
  EXPECT_EQ(At(row + "107")->text, "30");
}

// Runs every reply through the real dispatcher. A success may close a screen, ask for the member
// list again, or both; a refusal shows one tip and does not refetch. The list is renewed from the
// server and not patched locally.
TEST_F(AllianceMembers, RepliesCloseRefetchOrKeepAsTheirCodesSay) {
  struct Case {
    int id;
    int32_t code;
    int closes;  // the event raised on success, or 0
    bool refetch;
  };
  // Leaving is the one success here without a refetch: there is no longer an alliance whose
  // members could be asked for.
  const Case cases[] = {
      {MSGID::S2C_ALLIANCE_APPOINT_RESP, 0, EVTID::ALLIANCE_APPOINT_CLOSE, true},
      {MSGID::S2C_ALLIANCE_APPOINT_RESP, 19, 0, false},
      {MSGID::S2C_ALLIANCE_LEAVE_RESP, 0, EVTID::ALLIANCE_MAIN_CLOSE, false},
      {MSGID::S2C_ALLIANCE_TEAM_SET_NAME_RESP, 0, EVTID::PLAYER_DETAIL_CHANGE_NAME_CLOSE, true},
      {MSGID::S2C_ALLIANCE_TEAM_SET_NAME_RESP, 35, 0, false},
      {MSGID::S2C_ALLIANCE_EXPULSION_RESP, 0, 0, true},
      {MSGID::S2C_ALLIANCE_RESIGNATION_RESP, 0, 0, true},
      {MSGID::S2C_ALLIANCE_INTO_THE_TEAM_RESP, 0, 0, true},
  };
  MemberList({Member("1001", EAlliancePosition::Chairman, "0", true)});
  for (const Case& c : cases) {
    // The counts below are exact, so the events and messages of the previous case have to go
    // first.
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
    // Every one of these replies is one N32 Result first; zeros fill the rest of each whole, so
    // that none is cut (a cut one is refused).
    engine::StreamWriter w;
    w.WriteInt(engine::WireKind::N32, c.code);
    const std::string bytes = w.bytes() + std::string(64, '\0');
    // The raw bytes go to the dispatcher with the message id. That lets one loop serve replies of
    // different record types, which Arrive would need built one by one.
    eng_.Call("message", [&] {
      engine::StreamReader r(bytes);
      g_game_client->handle_msg->Run(&r, c.id);
    });
    // Zero means that no closing event is looked for in this case; it does not assert that none
    // was raised.
    if (c.closes) {
      EXPECT_EQ(RaisedCount(c.closes), 1) << c.id;
    }
    EXPECT_EQ(SentCount(MSGID::C2S_GET_ALLIANCE_MEMBER_LIST), c.refetch ? 1 : 0) << c.id;
    // The code is turned into a language key and the key into text. ElementsAre also demands that
    // this is the only tip.
    if (c.code != 0) {
      EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat(g_fnAllianceErrorKey(c.code)))) << c.id;
    }
  }
  EXPECT_EQ(Members().GetMemberList().size(), 1u) << "leaving keeps the list";
}

TEST_F(AllianceMembers, TheMemberTabGroupsRowsFoldsTeamsAndOffersDetailsToOthers) {
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(2));
  // Opening the tab asks for the list by itself, exactly once.
  ASSERT_EQ(SentCount(MSGID::C2S_GET_ALLIANCE_MEMBER_LIST), 1);
  MemberList({Member("1001", EAlliancePosition::Chairman, "0", true)});
  EXPECT_THAT(RowNames(kMembers, 2), ElementsAre("CAllianceMemberItemPrefab_1001")) << "no titles";
  eng_.net().ClearCalls();
  // Role details are requested as time advances, not when the row is built. Without this step the
  // count of zero below would hold for any row and prove nothing.
  eng_.Advance(0.1);
  EXPECT_EQ(SentCount(MSGID::C2S_QUERY_ROLE_LIST_INFO), 0) << "the own row is the player's, not asked of the server";
  EXPECT_FALSE(Has(std::string(kMembers) + "CAllianceMemberItemPrefab_1001/10")) << "the own Chairman row";

  MemberList({Member("1001", EAlliancePosition::Chairman, "0", true), Member("2001", EAlliancePosition::Captain, "11", false),
              Member("2002", EAlliancePosition::TeamMember, "11", true), Member("2003", EAlliancePosition::Member, "0", false)},
             {Team("11", "Van")});
  // The Chairman leads without a title, then comes each team under its title, and the members
  // without a team follow under title 0. In team 11 the Captain stands before 2002 although he is
  // offline and 2002 is online.
  EXPECT_THAT(RowNames(kMembers, 2),
              ElementsAre("CAllianceMemberItemPrefab_1001", "CAllianceTeamTitlePrefab_11", "CAllianceMemberItemPrefab_2001",
                          "CAllianceMemberItemPrefab_2002", "CAllianceTeamTitlePrefab_0", "CAllianceMemberItemPrefab_2003"));
  EXPECT_EQ(At(std::string(kMembers) + "CAllianceTeamTitlePrefab_11/2")->text, "Van");
  EXPECT_FALSE(Has(std::string(kMembers) + "CAllianceTeamTitlePrefab_0/2"));
  EXPECT_FALSE(Has(std::string(kMembers) + "CAllianceTeamTitlePrefab_11/11")) << "the Chairman is not its Captain";
  EXPECT_TRUE(Has(std::string(kMembers) + "CAllianceMemberItemPrefab_2003/10"));
  // Before the role cache knows the member: no name and no offline time counted from nothing.
  EXPECT_FALSE(Has(std::string(kMembers) + "CAllianceMemberItemPrefab_2003/100"));
  EXPECT_FALSE(Has(std::string(kMembers) + "CAllianceMemberItemPrefab_2003/103"));
  // Online needs nothing from the role cache, since the flag is in the member record; the name and
  // the offline time have to wait for the role reply.
  EXPECT_TRUE(Has(std::string(kMembers) + "CAllianceMemberItemPrefab_2002/102"));
  CProtoS2CQuerryRoleListInfoResp role;
  role.RoleID = "2003";
  role.RoleName = "Dara";
  role.BindName = 1;
  // 7200 seconds before the server's clock is 7200 / 3600 = 2 hours, which the row shows as "2h
  // ago".
  role.LastOfflineTime = static_cast<uint32_t>(eng_.server_clock().Now() - 7200);
  Arrive(MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP, role);
  eng_.Advance(0.1);
  EXPECT_EQ(At(std::string(kMembers) + "CAllianceMemberItemPrefab_2003/100")->text, "Dara");
  EXPECT_TRUE(Has(std::string(kMembers) + "CAllianceMemberItemPrefab_2003/100"));
  ASSERT_TRUE(Has(std::string(kMembers) + "CAllianceMemberItemPrefab_2003/103")) << "offline: the time since";
  EXPECT_EQ(At(std::string(kMembers) + "CAllianceMemberItemPrefab_2003/103")->text, "2h ago");

  // Touching a title folds its team: the title stays, so that it can be opened again, and the
  // Captain's row goes along with the others.
  ASSERT_TRUE(ui_touch::Touch(std::string(kMembers) + "CAllianceTeamTitlePrefab_11/10"));
  EXPECT_THAT(RowNames(kMembers, 2), ElementsAre("CAllianceMemberItemPrefab_1001", "CAllianceTeamTitlePrefab_11",
                                                 "CAllianceTeamTitlePrefab_0", "CAllianceMemberItemPrefab_2003"));
  MemberList({Member("1001", EAlliancePosition::Chairman, "0", true), Member("2001", EAlliancePosition::Captain, "11", false)},
             {Team("11", "Van")});
  // The fold is kept by team and not by row. A rebuild that forgot it would bring back 2001. Title
  // 0 is gone because the new reply has nobody without a team.
  EXPECT_THAT(RowNames(kMembers, 2), ElementsAre("CAllianceMemberItemPrefab_1001", "CAllianceTeamTitlePrefab_11"))
      << "the fold outlives a new reply";

  // The member menu's appointment: four positions; Diplomat sends at once, and success closes.
  ASSERT_TRUE(ui_touch::Touch(std::string(kMembers) + "CAllianceTeamTitlePrefab_11/10"));
  Raise(EVTID::ALLIANCE_APPOINT_OPEN, engine::Args(0, "2001", "4", "Bowman"));
  // The number at the end of a row name is the position it appoints to: 1 is the Chairman, 2 the
  // Diplomat and 0 a plain Member, who is listed last.
  EXPECT_THAT(RowNames(kAppoint, 100),
              ElementsAre("CAllianceAppointItemPrefab_1", "CAllianceAppointItemPrefab_2", "CAllianceAppointItemPrefab_3",
                          "CAllianceAppointItemPrefab_0"));
  eng_.net().ClearCalls();
  ASSERT_TRUE(ui_touch::Touch(std::string(kAppoint) + "CAllianceAppointItemPrefab_2/1"));
  EXPECT_EQ(SentCount(MSGID::C2S_ALLIANCE_APPOINT), 1);
  // The question is checked as one dialog more than before, so dialogs already open do not matter.
  const std::size_t dialogs = eng_.dialogs().OpenCount();
  ASSERT_TRUE(ui_touch::Touch(std::string(kAppoint) + "CAllianceAppointItemPrefab_1/1"));
  // The count is still the one message from the Diplomat press, so the Chairman press sent
  // nothing. That press also shows that sending leaves the screen open; it is the successful reply
  // that closes it.
  EXPECT_EQ(SentCount(MSGID::C2S_ALLIANCE_APPOINT), 1) << "the Chairman asks first";
  EXPECT_EQ(eng_.dialogs().OpenCount(), dialogs + 1);
  eng_.net().ClearCalls();
  ResultArrives<CProtoS2CAllianceAppointResp>(MSGID::S2C_ALLIANCE_APPOINT_RESP, 0);
  EXPECT_FALSE(CUIManage::Singleton().GetUIController("CAllianceAppointUI")->IsShowing());
  EXPECT_EQ(SentCount(MSGID::C2S_GET_ALLIANCE_MEMBER_LIST), 1);
}

TEST_F(AllianceMembers, ApplicationsRebuildNewestFirstCloseWhenNoneIsLeftAndNeedThePower) {
  // Builds the applicant list in the order given, so a test can send it unsorted.
  auto list = [](std::initializer_list<std::pair<const char*, uint32_t>> applicants) {
    game::msgproto::List<CProtoAllianceApplicant> out;
    for (const auto& [role, time] : applicants) {
      CProtoAllianceApplicant& a = out.emplace_back();
      a.RoleId = role;
      a.ApplyTime = time;
    }
    return out;
  };
  CProtoS2CGetAllianceApplyListResp open;
  open.Result = 0;
  // By time the newest is 3102 at 30, then 3103 at 20, then 3101 at 10, which matches neither the
  // order sent nor the order of role ids.
  open.AllianceApplicant = list({{"3101", 10}, {"3102", 30}, {"3103", 20}});
  // No open event is raised here: the arriving list itself brings up the screen.
  Arrive(MSGID::S2C_GET_ALLIANCE_APPLY_LIST_RESP, open);
  ASSERT_EQ(Top(), "CAllianceApplyListUI");
  EXPECT_THAT(RowNames(kApply, 2), ElementsAre("CAllianceApplyListItemPrefab_3102", "CAllianceApplyListItemPrefab_3103",
                                               "CAllianceApplyListItemPrefab_3101"));
  EXPECT_TRUE(Has(std::string(kApply) + "CAllianceApplyListItemPrefab_3102/300"));
  EXPECT_TRUE(Has(std::string(kApply) + "CAllianceApplyListItemPrefab_3103/301"));

  ASSERT_TRUE(ui_touch::Touch(std::string(kApply) + "CAllianceApplyListItemPrefab_3102/2"));
  EXPECT_EQ(SentCount(MSGID::C2S_AUDIT_ALLIANCE_APPLICANT), 1);
  CProtoS2CAuditAllianceApplicantResp full;
  // The refusal carries an empty applicant list, which must not be taken for "nobody left", or the
  // screen would lose its three rows.
  full.Result = 11;
  Arrive(MSGID::S2C_AUDIT_ALLIANCE_APPLICANT_RESP, full);
  EXPECT_THAT(Tooltips(), Contains(g_fnStringFormat("EAllianceError_MaxMembersNum")));
  EXPECT_EQ(RowNames(kApply, 2).size(), 3u) << "a refusal keeps the list";

  // A successful audit reply holds all applicants that remain and replaces the held list; it does
  // not name the one to remove.
  CProtoS2CAuditAllianceApplicantResp one_left;
  one_left.Result = 0;
  one_left.AllianceApplicant = list({{"3101", 10}});
  Arrive(MSGID::S2C_AUDIT_ALLIANCE_APPLICANT_RESP, one_left);
  EXPECT_THAT(RowNames(kApply, 2), ElementsAre("CAllianceApplyListItemPrefab_3101"));

  // Without the power nothing goes out.
  Player().SetAlliancePosition(static_cast<int32_t>(EAlliancePosition::Member));
  eng_.events().ClearHistory();
  eng_.net().ClearCalls();
  ASSERT_TRUE(ui_touch::Touch(std::string(kApply) + "CAllianceApplyListItemPrefab_3101/1"));
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("EAllianceError_NoPower")));

  CProtoS2CAuditAllianceApplicantResp none_left;
  // Success with no applicants means that the last one was dealt with, and the screen closes. The
  // same empty list under a refusal code keeps it open.
  none_left.Result = 0;
  Arrive(MSGID::S2C_AUDIT_ALLIANCE_APPLICANT_RESP, none_left);
  EXPECT_NE(Top(), "CAllianceApplyListUI") << "the last one accepted";
}

TEST_F(AllianceMembers, HelpRequestsSplitByLauncherAndTheScreenHelpsOneOrAll) {
  CAllianceDataMgr& data = *g_game_client->mgr_alliance;
  CProtoAllianceAssistList push;
  // One request for each case: 9001 is open for help, 9002 is already complete, 9003 was helped by
  // the player, and 9004 was launched by the player.
  push.AllianceAssistData.push_back(Request("9001", "2001", 1, 1105, 1));
  push.AllianceAssistData.push_back(Request("9002", "2002", 2, 200001, 5));
  push.AllianceAssistData.push_back(Request("9003", "2003", 1, 1104, 1, {"1001"}));
  push.AllianceAssistData.push_back(Request("9004", "1001", 1, 1103, 5));
  Arrive(MSGID::S2C_ALLIANCE_SYN_ASSISTS, push);
  ASSERT_NE(data.GetAssistInfo(), nullptr);
  // The push alone creates the assist info. Gold and contribution are not part of it, so they
  // start at zero until a reply brings them.
  EXPECT_EQ(data.GetAssistInfo()->GetGold(), 0) << "a push before any list";
  EXPECT_EQ(data.GetAssistInfo()->GetContributeVal(), 0);
  // 9001 and 9002 count as others' requests: being complete hides a row on the screen but does not
  // take the request out of the map. 9004 goes to the player's own.
  EXPECT_EQ(data.GetAssistInfo()->GetOtherAssistApply().size(), 2u) << "the helped one is in neither map";
  EXPECT_EQ(data.GetAssistInfo()->GetSelfAssistApply().size(), 1u);
  EXPECT_EQ(g_game_client->mgr_corner->ShowCorner(ECornerType::Assist), ECorner::RedPoint);

  Raise(EVTID::ALLIANCE_ASSIST_OPEN);
  Raise(EVTID::ALLIANCE_ASSIST_UPDATE);
  // 9002 and 9004 are complete at 5 helps: the separator stays, the complete rows go.
  EXPECT_THAT(RowNames(kAssist, 6), ElementsAre("CAllianceAssistEmptyPrefab", "CAllianceAssistOtherPrefab_9001"));
  EXPECT_TRUE(At(std::string(kAssist) + "1")->enabled);
  EXPECT_EQ(At(std::string(kAssist) + "7")->text, "0/1,000");
  eng_.net().ClearCalls();
  // The row's button helps one request and child 1 helps all. Neither waits for a reply, so both
  // messages go out in the order of the presses.
  ASSERT_TRUE(ui_touch::Touch(std::string(kAssist) + "CAllianceAssistOtherPrefab_9001/4"));
  ASSERT_TRUE(ui_touch::Touch(std::string(kAssist) + "1"));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ALLIANCE_ASSIST), SendOf(MSGID::C2S_ALLIANCE_ASSIST_ALL)));

  // Helping all is answered with the same record as helping one; the message id tells them apart.
  // Success clears the others' requests locally, so the button and the red point go out without a
  // new push.
  CProtoS2CAllianceAssistResp all;
  all.Result = 0;
  all.SelfAssistGold = 300;
  all.SelfConstributeVal = "20";
  Arrive(MSGID::S2C_ALLIANCE_ASSIST_ALL_RESP, all);
  EXPECT_FALSE(At(std::string(kAssist) + "1")->enabled) << "nobody asks any more";
  EXPECT_EQ(At(std::string(kAssist) + "7")->text, "300/1,000");
  EXPECT_EQ(g_game_client->mgr_corner->ShowCorner(ECornerType::Assist), ECorner::None);
  EXPECT_THAT(Tooltips(), Contains(g_fnStringFormat("alliance_assist_other_success")));

  CProtoS2CNotifyAssistedSuccess helped;
  helped.AssistName = "Bowman";
  // With BindName 0 the name is first wrapped by its own format and then put into the tip. The
  // role reply for Dara in the member tab test sets it to 1, and there the name is shown as it is.
  helped.BindName = 0;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_ALLIANCE_ASSISTED_SUCCESS, helped);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("chat_system_alliance_assist_tip",
                                                       g_fnStringFormat("no_bind_role_name", "Bowman"))));

  CProtoS2CSynSelfAssistList own;
  // Type, tid and parm together identify an entry. The two equal entries of type 2 collapse into
  // one, while the two of type 1 differ in parm and both stay.
  for (auto [type, tid, parm] : {std::tuple{2, 200001, 0}, std::tuple{2, 200001, 0}, std::tuple{1, 1401, 1},
                                 std::tuple{1, 1401, 2}, std::tuple{7, 1, 1}}) {
    CProtoSelfAssistData& e = own.SelfAssistData.emplace_back();
    e.AssistType = type;
    e.Tid = tid;
    e.Parm = parm;
  }
  Arrive(MSGID::S2C_SYN_SELF_ASSIST_LIST, own);
  EXPECT_EQ(data.GetAssistList(2).size(), 1u);
  EXPECT_EQ(data.GetAssistList(1).size(), 2u);
  EXPECT_TRUE(data.AssistRequested(1, 1401, 2));
  EXPECT_FALSE(data.AssistRequested(1, 1401, 3));
}

TEST_F(AllianceMembers, TheDiplomacySearchRefusesBadKeysAndTheMenuHoldsTheMaximum) {
  // The limit is a width and not a byte count. Twelve letters pass and thirteen are refused; six
  // of the three-byte characters pass, though they take 18 bytes, and seven are refused, as if
  // each counted for two.
  struct Case {
    const char* key;
    const char* refusal;
  } cases[] = {{"   ", "alliance_search_under_min"},
               {"abcdefghijkl", ""},
               {"abcdefghijklm", "alliance_search_exceed_max"},
               {"\xe5\x9b\xbd\xe5\x9b\xbd\xe5\x9b\xbd\xe5\x9b\xbd\xe5\x9b\xbd\xe5\x9b\xbd", ""},
               {"\xe5\x9b\xbd\xe5\x9b\xbd\xe5\x9b\xbd\xe5\x9b\xbd\xe5\x9b\xbd\xe5\x9b\xbd\xe5\x9b\xbd", "alliance_search_exceed_max"}};
  // The key is trimmed before it is measured, so three blanks become an empty key and fail the
  // minimum.
  for (const Case& c : cases) EXPECT_EQ(g_fnAllianceSearchKeyError(g_fnStrTrim(c.key)), c.refusal) << c.key;

  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(4));
  ASSERT_TRUE(Has(std::string(kRelation) + "5"));
  eng_.net().ClearCalls();
  // An untouched field and a field of blanks are refused with different tips, and neither sends a
  // search.
  ASSERT_TRUE(ui_touch::Touch(std::string(kRelation) + "5"));
  EXPECT_THAT(Tooltips(), Contains(g_fnStringFormat("alliance_please_enter_search_key")));
  ASSERT_TRUE(ui_touch::Type(std::string(kRelation) + "3", "   "));
  ASSERT_TRUE(ui_touch::Touch(std::string(kRelation) + "5"));
  EXPECT_THAT(Tooltips(), Contains(g_fnStringFormat("alliance_search_under_min")));
  EXPECT_EQ(SentCount(MSGID::C2S_SEARCH_ALLIANCE), 0);
  ASSERT_TRUE(ui_touch::Type(std::string(kRelation) + "3", " Iron "));
  ASSERT_TRUE(ui_touch::Touch(std::string(kRelation) + "5"));
  EXPECT_EQ(SentCount(MSGID::C2S_SEARCH_ALLIANCE), 1);

  // At the maximum a neutral alliance is not befriended; cancelling still goes.
  CAllianceRelationMgr& relations = *g_game_client->mgr_alliance_relation;
  // The one allowed relation is already taken by 3001, so the maximum is reached before the menu
  // opens.
  relations.max_num = 1;
  relations.arr_alliance_relation = {{"3001", EAllianceRelation::Friendly}};
  const char* kMenu = "CAllianceRelationOptionUI/CAllianceRelationOptionMainPrefab/";
  // The same menu entry is pressed for both alliances. For 3002 it would add a second relation, so
  // nothing is sent; for 3001, already friendly, it cancels and so is allowed at the maximum.
  for (auto [id, entry_sends] : {std::pair{"3002", 0}, std::pair{"3001", 1}}) {
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
    Raise(EVTID::ALLIANCE_RELATION_OPTION_OPEN, engine::Args(0, id, "100", "700"));
    ASSERT_TRUE(ui_touch::Touch(std::string(kMenu) + "CAllianceRelationOptionItemPrefab_2/0")) << id;
    EXPECT_EQ(SentCount(MSGID::C2S_SET_ALLIANCE_RELATION), entry_sends) << id;
    if (entry_sends == 0) {
      EXPECT_THAT(Tooltips(), Contains(g_fnStringFormat("ESetAllianceRelationErr.RelationMax")));
    }
    // The menu closes after the press whether or not a message went out.
    EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_RELATION_OPTION_CLOSE), 1);
  }
}

TEST_F(AllianceMembers, TheAdvertGoesOutOnEachPressAndNeedsThePower) {
  Raise(EVTID::ALLIANCE_RECRUIT_UI_OPEN);
  ASSERT_TRUE(Has(std::string(kRecruit) + "6"));
  ASSERT_TRUE(ui_touch::Touch(std::string(kRecruit) + "3"));
  EXPECT_EQ(At(std::string(kRecruit) + "3")->image, "/image/gui_2/xuanzhong_001.png");
  ASSERT_TRUE(ui_touch::Touch(std::string(kRecruit) + "6"));
  // The second press must send again: the first neither closes the screen nor locks the button.
  ASSERT_TRUE(ui_touch::Touch(std::string(kRecruit) + "6"));
  EXPECT_EQ(SentCount(MSGID::C2S_PLAYER_SHARE), 2);
  // The demotion happens with the screen still open, so the press itself has to check the power.
  // The button stays touchable and answers with a tip.
  Player().SetAlliancePosition(static_cast<int32_t>(EAlliancePosition::Member));
  eng_.net().ClearCalls();
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kRecruit) + "6"));
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("EAllianceError_NoPower")));
}

TEST_F(AllianceMembers, TerritoriesListOwnAndRecommendedRowsAndAbandonAsksThenChecksAgain) {
  // The info is built from the tid alone, before any reply has arrived. Holder "0" stands for
  // nobody.
  EXPECT_EQ(CAllianceTerritoryMgr::GetInfoByTid(6001).GetResType(), 3);
  EXPECT_EQ(CAllianceTerritoryMgr::GetInfoByTid(6001).GetAllianceId(), "0");
  CProtoS2CAllianceTerritoryCheckResp reply;
  // One recommended territory without a holder and one held by alliance 3001, so both kinds of row
  // are on the screen.
  for (auto [alliance, tid] : {std::pair{"0", 6001}, std::pair{"3001", 7001}}) {
    CProtoRecommendTerritoryInfo& r = reply.RecommendTerritoryInfo.emplace_back();
    r.AllianceId = alliance;
    r.Tid = tid;
    r.SpotX = 10;
    r.SpotY = 20;
  }
  Raise(EVTID::ALLIANCE_TERRITORY_OPEN);
  eng_.net().ClearCalls();
  Arrive(MSGID::S2C_ALLIANCE_TERRITORY_CHECK_RESP, reply);
  EXPECT_THAT(RowNames(kTerritory, 2), ElementsAre("CAllianceTerritoryTitlePrefab_1", "CAllianceTerritoryItemPrefab_1",
                                                   "CAllianceTerritoryItemPrefab_2"));
  // With no territory of the player's own there is no title for them, and the recommended title
  // takes number 1. Numbers follow what is shown, not fixed sections.
  EXPECT_EQ(At(std::string(kTerritory) + "CAllianceTerritoryTitlePrefab_1/6")->text, g_fnStringFormat("terriory_recommend"));
  EXPECT_TRUE(Has(std::string(kTerritory) + "CAllianceTerritoryItemPrefab_1/300"));
  EXPECT_TRUE(Has(std::string(kTerritory) + "CAllianceTerritoryItemPrefab_2/301"));
  EXPECT_EQ(At(std::string(kTerritory) + "CAllianceTerritoryItemPrefab_1/108")->text, g_fnStringFormat("territory_nobody"));
  EXPECT_FALSE(Has(std::string(kTerritory) + "CAllianceTerritoryItemPrefab_1/6"));
  eng_.Advance(0.1);
  // The query goes out once time advances. Holder "0" is skipped, since there is no alliance to
  // look up.
  EXPECT_EQ(SentCount(MSGID::C2S_QUERY_BATCH_ALLIANCE_BASE), 1) << "only the real holder is asked for";
  EXPECT_FALSE(Has(std::string(kTerritory) + "CAllianceTerritoryItemPrefab_1/102"));

  // The recommended entries stay in the reply. Own territories are listed first, so item 1 is now
  // 8001 and no longer the unheld recommendation.
  CProtoTerritoryInfo& own = reply.TerritoryInfo.emplace_back();
  own.TerritoryId = "8001";
  own.Tid = 4002;
  own.Corner = 1;
  Arrive(MSGID::S2C_ALLIANCE_TERRITORY_CHECK_RESP, reply);
  // The test puts no hourly figure in the record, so the 1,500,000 is worked out by the client and
  // then shortened by the unit formatter.
  EXPECT_EQ(At(std::string(kTerritory) + "CAllianceTerritoryItemPrefab_1/107")->text,
            g_fnStringFormat("lang_common_brace_hourly", g_fnConvertUnitByDigit(int64_t{1500000}, 6)));
  // Child 102 is the abandon button. It was absent when item 1 was a recommended row and appears
  // now that the row is the player's own.
  ASSERT_TRUE(Has(std::string(kTerritory) + "CAllianceTerritoryItemPrefab_1/102"));
  eng_.net().ClearCalls();
  ASSERT_TRUE(ui_touch::Touch(std::string(kTerritory) + "CAllianceTerritoryItemPrefab_1/102"));
  EXPECT_THAT(Sent(), IsEmpty()) << "the question comes first";
  ASSERT_TRUE(eng_.dialogs().TapOk());
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ALLIANCE_TERRITORY_ABANDON)));
  // Success removes nothing locally: the client asks for the territory list again, and the new
  // reply brings the change.
  ResultArrives<CProtoS2CAllianceTerritoryAbandonResp>(MSGID::S2C_ALLIANCE_TERRITORY_ABANDON_RESP, 0);
  EXPECT_EQ(SentCount(MSGID::C2S_ALLIANCE_TERRITORY_CHECK), 1);
  eng_.events().ClearHistory();
  // Territory replies have their own error keys: code 1 here is the missing power, which the
  // general alliance replies report as 15.
  ResultArrives<CProtoS2CAllianceTerritoryAbandonResp>(MSGID::S2C_ALLIANCE_TERRITORY_ABANDON_RESP, 1);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("EAllianceTerritoryErr.PowerErr")));
}

}  // namespace

namespace {

// A list that stopped decoding is refused whole: the held applicants, help requests and
// territories stay.
TEST_F(AllianceMembers, CutListsAreRefusedAndTheHeldOnesStay) {
  // Each list first arrives whole with two entries, so the shorter cut versions sent later can be
  // told from what is held.
  CProtoS2CGetAllianceApplyListResp applicants;
  applicants.Result = 0;
  for (const char* role : {"3101", "3102"}) {
    CProtoAllianceApplicant& a = applicants.AllianceApplicant.emplace_back();
    a.RoleId = role;
    a.ApplyTime = 5;
  }
  Arrive(MSGID::S2C_GET_ALLIANCE_APPLY_LIST_RESP, applicants);
  CProtoS2CGetAllianceAssistListResp help;
  // Gold 7 is the figure to be kept. Both requests below come from other roles and have no helper,
  // so both count as others' requests.
  help.Result = 0;
  help.SelfAssistGold = 7;
  help.AllianceAssistList.AllianceAssistData.push_back(Request("9001", "2001", 1, 1105, 1));
  help.AllianceAssistList.AllianceAssistData.push_back(Request("9002", "2002", 1, 1105, 1));
  Arrive(MSGID::S2C_ALLIANCE_GET_ASSIST_LIST_RESP, help);
  CProtoS2CAllianceTerritoryCheckResp land;
  for (const char* id : {"8001", "8002"}) {
    CProtoTerritoryInfo& t = land.TerritoryInfo.emplace_back();
    t.TerritoryId = id;
    t.Tid = 4001;
  }
  Arrive(MSGID::S2C_ALLIANCE_TERRITORY_CHECK_RESP, land);
  // These must hold before the cut replies are sent; otherwise the final sizes would say nothing
  // about what was kept.
  ASSERT_EQ(g_game_client->mgr_applicant_list->GetApplicantList().size(), 2u);
  ASSERT_EQ(g_game_client->mgr_alliance->GetAssistInfo()->GetOtherAssistApply().size(), 2u);
  ASSERT_EQ(g_game_client->mgr_alliance_territory->GetTerritoryList().size(), 2u);

  // Every second message differs from the first, with one entry fewer or gold 9 in place of 7, so
  // even a partly applied reply would change one of the checked values.
  applicants.AllianceApplicant.pop_back();
  help.SelfAssistGold = 9;
  land.TerritoryInfo.pop_back();
  Arrive(MSGID::S2C_GET_ALLIANCE_APPLY_LIST_RESP, applicants, true);
  Arrive(MSGID::S2C_ALLIANCE_GET_ASSIST_LIST_RESP, help, true);
  Arrive(MSGID::S2C_ALLIANCE_TERRITORY_CHECK_RESP, land, true);
  EXPECT_EQ(g_game_client->mgr_applicant_list->GetApplicantList().size(), 2u);
  // Gold is a plain figure beside the list, and it stays as well: nothing from a cut reply is
  // taken over, not just the list that broke off.
  EXPECT_EQ(g_game_client->mgr_alliance->GetAssistInfo()->GetGold(), 7);
  EXPECT_EQ(g_game_client->mgr_alliance_territory->GetTerritoryList().size(), 2u);
}

}  // namespace
