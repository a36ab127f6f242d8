// The statistics manager and its tip, driven through the open event and the server's reply.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "game/script/player/player_statistic.h"
#include "game/script/player/ui_player_statistic_tip.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Beneath this path the tests use child 1 for the rows, 2 for the touch that closes the tip and 3
// for the title.
constexpr const char* kTip = "CPlayerStatisticTipUI/CPlayerStatisticTipPrefab";

class PlayerStatistic : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameWith({"/language/lang_player_detail.xml"});
  }
  CUIBaseController* Tip() { return CUIManage::Singleton().GetUIController("CPlayerStatisticTipUI"); }
  void Open(const char* role) {
    eng_.Call("touch", [&] { eng_.events().Raise(EVTID::PLAYER_STATISTIC_TIP_OPEN, engine::Args(0, role)); });
  }
  static CProtoS2CGetPlayerInfoStatisticResp Reply(std::initializer_list<std::pair<int32_t, int32_t>> entries) {
    CProtoS2CGetPlayerInfoStatisticResp reply;
    // The result has to be set even for success, because a reply without one is handled as cut off
    // and empties the list.
    reply.Result = 0;
    for (const auto& [type, value] : entries) {
      CProtoPlayerInfoStatistic& e = reply.AddPlayerInfoStatistic();
      e.Type = type;
      e.Value = value;
    }
    return reply;
  }
  // The recorded network calls may include other kinds, so only those that begin with "Send " are
  // kept.
  std::vector<std::string> Sent() {
    std::vector<std::string> sends;
    for (const std::string& call : eng_.net().Calls())
      if (call.rfind("Send ", 0) == 0) sends.push_back(call);
    return sends;
  }
  // The tip's shown texts after its title.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    // A shown line has the form "path: text". Only children of the list are taken, and the text
    // starts two characters after the colon's position, past the blank.
    for (const std::string& line : ui_touch::Shown())
      if (line.rfind(std::string(kTip) + "/1[", 0) == 0) rows.push_back(line.substr(line.find(": ") + 2));
    return rows;
  }
};

TEST_F(PlayerStatistic, TheTipAsksForTheRoleAndListsTheReplyUnderItsHeadingsInTypeOrder) {
  Open("1001");
  ASSERT_TRUE(Tip() && Tip()->IsShowing());
  EXPECT_THAT(Sent(), ElementsAre(::testing::StartsWith("Send " + std::to_string(MSGID::C2S_GET_PLAYER_INFO_STATISTIC))));
  EXPECT_THAT(ui_touch::Shown(), ::testing::Contains(std::string(kTip) + "/3: Statistics"));
  // The entries arrive unsorted and are shown as 1000, 2000, 3001. The thousands of a type choose
  // its heading, which appears once before the first entry of its category. Values get thousands
  // separators.
  Arrive(MSGID::S2C_GET_PLAYER_INFO_STATISTIC_RESP, Reply({{3001, 12345}, {1000, 7}, {2000, 1234567890}}));
  EXPECT_THAT(Rows(), ElementsAre("Battle", "Power", "7", "Development", "Building development", "1,234,567,890",
                                  "Resources", "Crystal gathered", "12,345"));

  // One category gives one heading; no entries empty the list and still raise the update.
  Arrive(MSGID::S2C_GET_PLAYER_INFO_STATISTIC_RESP, Reply({{1002, 1}, {1001, 2}}));
  // The new reply replaces the rows of the last one instead of adding to them. Both types belong
  // to category 1, so the heading is not repeated between them.
  EXPECT_THAT(Rows(), ElementsAre("Battle", "Battles won", "2", "Battles lost", "1"));
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_GET_PLAYER_INFO_STATISTIC_RESP, Reply({}));
  EXPECT_THAT(Rows(), IsEmpty());
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_STATISTIC_UPDATE), 1);
  EXPECT_THAT(ui_touch::Shown(), ::testing::Contains(std::string(kTip) + "/3: Statistics"));

  // The tip is still open after the empty reply, and it is this touch that closes it.
  EXPECT_TRUE(ui_touch::Touch(std::string(kTip) + "/2"));
  EXPECT_FALSE(Tip()->IsShowing());
}

TEST_F(PlayerStatistic, AReplyOfAnotherResultStillFillsAndOneCutBeforeItsResultEmptiesSilently) {
  CPlayerStatisticMgr& mgr = *g_game_client->mgr_player_statistic;
  CProtoS2CGetPlayerInfoStatisticResp failed = Reply({{1005, 3}});
  // A result other than 0 does not stop the entries from being taken over. Type 1005 falls into
  // category 1.
  failed.Result = 4;
  mgr.HandleGetPlayerInfoStatistic(&failed, 0);
  ASSERT_EQ(mgr.GetStatisticArr().size(), 1u);
  EXPECT_EQ(mgr.GetStatisticArr()[0].GetName(), "Defences won");
  EXPECT_EQ(mgr.GetStatisticArr()[0].GetCategory(), 1);

  eng_.events().ClearHistory();
  // The result is never set here. The entry stored above is removed, but no update is raised,
  // unlike a complete reply with no entries, which does raise one.
  CProtoS2CGetPlayerInfoStatisticResp unread;
  mgr.HandleGetPlayerInfoStatistic(&unread, 0);
  EXPECT_THAT(mgr.GetStatisticArr(), IsEmpty());
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_STATISTIC_UPDATE), 0);
}

TEST_F(PlayerStatistic, ARoleIdThatIsNoIdAsksNothing) {
  // The whole text must be a positive number: "12x" fails although it starts with digits, and "0"
  // and "-5" fail although they are numbers.
  for (const char* role : {"", "0", "abc", "12x", "-5"}) {
    eng_.net().ClearCalls();
    // Cleared for each role, so that the line found below belongs to this attempt and not to an
    // earlier one.
    eng_.console().Clear();
    Open(role);
    EXPECT_THAT(Sent(), IsEmpty()) << role;
    EXPECT_TRUE(eng_.console().HasPart("is no role id; nothing is asked")) << role;
  }
}

}  // namespace
