/*
 * Feeds alliance, chat, gift and hatred pushes into a booted game and checks what they leave in
 * the player's attribute and the managers beside it. A membership push is judged against the
 * stored one: joining or leaving clears the chats, leaving also clears gifts and closes screens,
 * and an unchanged one only raises its update. Relations build on the same state, since the answer
 * for another role depends on the player's own alliance, the hatred list, the alliance relations
 * and earlier pushes of alliance changes. Event history and server clock are shared, so tests
 * clear or set them before the step they measure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

class PlayerAlliance : public test_support::GameRoad {
 protected:
  void SetUp() override {
    // The game has to be loaded before the attribute is fetched, as player_ only borrows what the
    // game client owns. The fixed role id makes "1001" the player in the relation checks, and the
    // fixed clock gives the hatred times a known start.
    BootToLogin();
    LoadGame();
    player_ = g_game_client->player_attribute.get();
    player_->role_id = "1001";
    eng_.server_clock().Set(1700000000);
  }
  // An alliance or team of "0" means none, so Membership("0") is the push for leaving.
  static CProtoS2CSynPlayerAlliance Membership(const char* alliance, const char* team = "0") {
    CProtoS2CSynPlayerAlliance record;
    record.AllianceUid = alliance;
    record.TeamUid = team;
    record.Position = 1;
    record.JoinAllianceTime = 1699990000u;
    record.AllianceName = "Iron";
    record.AllianceFlag = 12;
    record.AddMessageU64().Value = "2002";
    return record;
  }
  static CProtoRoleHatred Hatred(const char* role, uint32_t up_time) {
    CProtoRoleHatred record;
    record.RoleId = role;
    record.UpTime = up_time;
    return record;
  }
  CChatMsgMgr& Chat() { return *g_game_client->mgr_chat; }
  // One line in each of the Alliance and Team channels.
  void FillAllianceAndTeamChat() {
    for (int channel : {2, 3}) {
      CProtoNLogic2ClientSynChat line;
      line.Channel = static_cast<uint8_t>(channel);
      line.MsgType = 1;
      line.RoleId = "2002";
      line.Content = "hello";
      Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, line);
    }
  }
  std::vector<std::size_t> AllianceAndTeamChatSizes() {
    return {Chat().GetOneMsgList(2).size(), Chat().GetOneMsgList(3).size()};
  }
  CPlayerAttribute* player_ = nullptr;
};

TEST_F(PlayerAlliance, JoiningThenLeavingClearsChatHelpAndGiftsAndClosesTheAllianceScreensInOrder) {
  // The channels are filled before joining as well: going from no alliance to 5001 empties both,
  // so the lines are put back below before the leave is checked.
  FillAllianceAndTeamChat();
  Arrive(MSGID::S2C_SYN_PLAYER_ALLIANCE, Membership("5001", "77"));
  EXPECT_EQ(player_->GetAllianceUid(), "5001");
  EXPECT_TRUE(player_->HasInAlliance());
  EXPECT_TRUE(player_->HaveTeam());
  EXPECT_EQ(player_->GetAllianceName(), "Iron");
  EXPECT_EQ(player_->GetAllianceFlag(), 12);
  EXPECT_EQ(player_->GetAlliancePosition(), 1);
  EXPECT_EQ(player_->GetAllianceJoinTime(), 1699990000);
  EXPECT_THAT(player_->GetInviteRoleList(), ElementsAre("2002"));
  EXPECT_THAT(AllianceAndTeamChatSizes(), ElementsAre(0, 0));

  FillAllianceAndTeamChat();
  CProtoS2CSynGrantGift gift;
  gift.AllianceGiftData.Idx = 3;
  gift.AllianceGiftData.Type = 2;
  gift.AllianceGiftData.Count = 100;
  Arrive(MSGID::S2C_SYN_GRANT_ALLIANCE_GIFT, gift);
  // Set by hand to a nonzero value, so that the 0 expected after leaving proves a reset.
  g_game_client->mgr_alliance_gift->alliance_gift_exp = 250;
  ASSERT_TRUE(g_game_client->mgr_alliance_gift->CheckHasGift());
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_SYN_PLAYER_ALLIANCE, Membership("0"));
  EXPECT_FALSE(player_->HasInAlliance());
  EXPECT_FALSE(player_->HaveTeam());
  EXPECT_THAT(AllianceAndTeamChatSizes(), ElementsAre(0, 0));
  // Two updates match the two channels emptied, Alliance and Team.
  EXPECT_EQ(RaisedCount(EVTID::CHAT_INFO_UPDATE), 2);
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_ASSIST_UPDATE), 1);
  EXPECT_EQ(g_game_client->mgr_alliance->GetAssistInfo(), nullptr);
  EXPECT_FALSE(g_game_client->mgr_alliance_gift->CheckHasGift());
  EXPECT_EQ(g_game_client->mgr_alliance_gift->alliance_gift_exp, 0);
  for (const auto& r : eng_.events().History())
    if (r.id == EVTID::ALLIANCE_NEED_UPDATE) {
      EXPECT_EQ(r.args.Text(1), "5001") << "the alliance left";
    }
  EXPECT_THAT(RaisedIds({EVTID::ALLIANCE_NEED_UPDATE, EVTID::ALLIANCE_MAIN_CLOSE, EVTID::ALLIANCE_HUDONG_CLOSE,
                         EVTID::PLAYER_ALLIANCE_UPDATE}),
              ElementsAre(EVTID::ALLIANCE_NEED_UPDATE, EVTID::ALLIANCE_MAIN_CLOSE, EVTID::ALLIANCE_HUDONG_CLOSE,
                                 EVTID::PLAYER_ALLIANCE_UPDATE));
}

TEST_F(PlayerAlliance, AnUnchangedMembershipClearsNoChatAndRaisesOnlyItsUpdate) {
  Arrive(MSGID::S2C_SYN_PLAYER_ALLIANCE, Membership("5001", "77"));
  FillAllianceAndTeamChat();
  eng_.events().ClearHistory();
  // Alliance and team stay the same and only the position goes from 1 to 3, so the chat lines
  // remain while the new position is taken over.
  CProtoS2CSynPlayerAlliance same = Membership("5001", "77");
  same.Position = 3;
  Arrive(MSGID::S2C_SYN_PLAYER_ALLIANCE, same);
  EXPECT_THAT(AllianceAndTeamChatSizes(), ElementsAre(1, 1));
  EXPECT_EQ(player_->GetAlliancePosition(), 3);
  // Without a list of ids RaisedIds covers the whole history, so an extra event of any kind fails
  // here.
  EXPECT_THAT(RaisedIds(), ElementsAre(EVTID::PLAYER_ALLIANCE_UPDATE));
}

TEST_F(PlayerAlliance, AMembershipCutOffPartWayIsRefused) {
  Arrive(MSGID::S2C_SYN_PLAYER_ALLIANCE, Membership("5001", "77"));
  eng_.events().ClearHistory();
  // The last argument cuts the record short. Alliance and team both differ from the stored 5001
  // and 77, so taking over either of them would show.
  Arrive(MSGID::S2C_SYN_PLAYER_ALLIANCE, Membership("5002", "78"), true);
  EXPECT_EQ(player_->GetAllianceUid(), "5001");
  EXPECT_EQ(player_->GetAllianceTeamUid(), "77");
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_ALLIANCE_UPDATE), 0);
  EXPECT_TRUE(eng_.console().HasPart("CPlayerAttribute::SynAlliance refuses the incomplete"));
}

TEST_F(PlayerAlliance, RelationsFollowTheirRulesInOrder) {
  Arrive(MSGID::S2C_SYN_PLAYER_ALLIANCE, Membership("5001"));
  Arrive(MSGID::S2C_ADD_ROLE_HATRED, Hatred("1001", eng_.server_clock().Now()));
  Arrive(MSGID::S2C_ADD_ROLE_HATRED, Hatred("3003", eng_.server_clock().Now()));
  g_game_client->mgr_alliance_relation->arr_alliance_relation = {{"6001", EAllianceRelation::Hatred},
                                                     {"6002", EAllianceRelation::Friendly}};
  // Role 4004 moved to alliance 6002 and role 4005 left its alliance, as the pushes told the
  // alliance cache.
  CProtoS2CSynRoleAllianceChange moved;
  auto& to_friend = moved.AddRoleAllianceInfo();
  to_friend.RoleId = "4004";
  to_friend.AllianceUid = "6002";
  auto& left = moved.AddRoleAllianceInfo();
  left.RoleId = "4005";
  left.AllianceUid = "0";
  Arrive(MSGID::S2C_SYN_ROLE_ALLIANCE_CHANGE, moved);
  struct Case {
    std::optional<std::string> role, alliance;
    ERoleRelation relation;
  };
  // The rows follow the order of the rules: self, then hatred, then the alliance. A pushed
  // alliance replaces the one passed in, so 4004 passed with 5001 counts as 6002 and is a friend,
  // and 4005 counts as having none. What remains is decided by no alliance, the player's own, the
  // hostile and friendly entries, and neutral for 6003, which has no entry.
  const Case cases[] = {
      {"1001", "6001", ERoleRelation::Self},  // even when hated
      {"3003", "5001", ERoleRelation::Hatred},  // even in the own alliance
      {"2002", "5001", ERoleRelation::SameAlliance},
      {"2002", "0", ERoleRelation::NoAlliance},
      {"2002", std::nullopt, ERoleRelation::NoAlliance},
      {"2002", "6001", ERoleRelation::HostileAlliance},
      {"2002", "6002", ERoleRelation::FriendAlliance},
      {"2002", "6003", ERoleRelation::NeutralAlliance},
      {"4004", "5001", ERoleRelation::FriendAlliance},  // the pushed alliance wins
      {"4005", "5001", ERoleRelation::NoAlliance},      // a pushed "0" wins too
      {"0", "5001", ERoleRelation::SameAlliance},       // no role: no push looked up
      {std::nullopt, "5001", ERoleRelation::SameAlliance},
      {"0", "6001", ERoleRelation::HostileAlliance},
  };
  for (const Case& c : cases)
    EXPECT_EQ(player_->GetRoleRelation(c.role, c.alliance), c.relation)
        << c.role.value_or("none") << " in " << c.alliance.value_or("none");

  // Without an alliance, another role without one is no alliance, never the same.
  Arrive(MSGID::S2C_SYN_PLAYER_ALLIANCE, Membership("0"));
  // Both sides now hold "0". Comparing the ids first would give SameAlliance, so the check for no
  // alliance has to come before the comparison.
  EXPECT_EQ(player_->GetRoleRelation("2002", "0"), ERoleRelation::NoAlliance);
}

TEST_F(PlayerAlliance, AnExpiredHatredEntryFallsThroughOnceAndRaisesItsUpdateOnce) {
  // VANO_PARM_ID_ROLE_HATRED_MAX_TIME of the sample parameter table: a day.
  const int64_t now = eng_.server_clock().Now();
  Arrive(MSGID::S2C_ADD_ROLE_HATRED, Hatred("3003", static_cast<uint32_t>(now)));
  eng_.server_clock().Set(now + 86399);
  EXPECT_EQ(player_->GetRoleHatred("3003"), now) << "one second short of a day";
  // At 86400 seconds the entry is exactly a day old and no longer counts, so the limit itself is
  // already expired.
  eng_.server_clock().Set(now + 86400);
  eng_.events().ClearHistory();
  // The first call finds the expired entry, removes it and raises the update; the second finds
  // nothing to remove and stays silent.
  EXPECT_EQ(player_->GetRoleRelation("3003", "0"), ERoleRelation::NoAlliance);
  EXPECT_EQ(player_->GetRoleRelation("3003", "0"), ERoleRelation::NoAlliance);
  // Stops the test on a wrong count, because the next line reads the first history entry and needs
  // one to exist.
  ASSERT_EQ(RaisedCount(EVTID::ROLE_HATRED_UPDATE), 1);
  EXPECT_EQ(eng_.events().History()[0].args.Text(1), "3003");
  EXPECT_EQ(player_->GetRoleHatred("3003"), std::nullopt);
}

TEST_F(PlayerAlliance, HatredPushesAddReplaceAndRemoveEachWithItsUpdate) {
  eng_.events().ClearHistory();
  const auto now = static_cast<uint32_t>(eng_.server_clock().Now());
  Arrive(MSGID::S2C_ADD_ROLE_HATRED, Hatred("3003", now - 10));
  Arrive(MSGID::S2C_ADD_ROLE_HATRED, Hatred("3003", now));
  EXPECT_EQ(player_->GetRoleHatred("3003"), now) << "the later entry replaces the earlier";
  CProtoMessageU64 del;
  del.Value = "3003";
  Arrive(MSGID::S2C_DEL_ROLE_HATRED, del);
  EXPECT_EQ(player_->GetRoleHatred("3003"), std::nullopt);
  del.Value = "9009";
  Arrive(MSGID::S2C_DEL_ROLE_HATRED, del);
  // Two adds, one removal that matches and one that does not make 4.
  EXPECT_EQ(RaisedCount(EVTID::ROLE_HATRED_UPDATE), 4) << "a removal of no entry still raises it";
  // An id above 2^63 comes signed in the add push and unsigned in the removal.
  Arrive(MSGID::S2C_ADD_ROLE_HATRED, Hatred("-2", now));
  // -2 read as an unsigned 64-bit number is 2^64 - 2 = 18446744073709551614. Both spellings have
  // to lead to one entry, or the removal below would leave it behind.
  EXPECT_EQ(player_->GetRoleHatred("18446744073709551614"), now);
  del.Value = "18446744073709551614";
  Arrive(MSGID::S2C_DEL_ROLE_HATRED, del);
  EXPECT_TRUE(player_->arr_hatred_role.empty());
  CProtoRoleHatred no_time;
  no_time.RoleId = "3003";
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_ADD_ROLE_HATRED, no_time, true);
  EXPECT_TRUE(player_->arr_hatred_role.empty());
  EXPECT_EQ(RaisedCount(EVTID::ROLE_HATRED_UPDATE), 0);
}

TEST(PlayerAllianceColors, OnlySelfAndTheSameAllianceHaveTheirOwnColours) {
  const RoleColor self{0.21176470588235294, 1.0, 0.41568627450980394};
  const RoleColor same{0.09411764705882353, 0.9450980392156862, 1.0};
  const RoleColor other{1.0, 0.28627450980392155, 0.28627450980392155};
  EXPECT_EQ(g_fnGetRoleDisplayColor(1), self);
  EXPECT_EQ(g_fnGetRoleDisplayColor(2), same);
  EXPECT_EQ(g_fnGetRoleDisplayColor(3), other);
  EXPECT_EQ(g_fnGetRoleDisplayColor(9), other);
  // The two functions number their cases differently: the same alliance is 2 for
  // g_fnGetRoleDisplayColor but 3 here, where 2 gets the other colour. Passing the number of one
  // to the other would show the wrong colour.
  for (int relation = 0; relation <= 8; ++relation)
    EXPECT_EQ(g_fnGetRoleDisplayColorViaRelation(relation), relation == 1 ? self : relation == 3 ? same : other)
        << relation;
}

}  // namespace
