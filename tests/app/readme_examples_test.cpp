// The README's playing examples run against the sample accounts they name: each line must still
// stand in the README as written, and played from the terminal at the real clock it must open
// what the README says it opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/child_process.h"
#include "support/temp_dir.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

constexpr double kTimeout = 60;

struct Example {
  const char* account;  // the file under the accounts folder
  const char* line;     // the README's command, as it stands there
  const char* check;    // the script lines that check it (a wait fails the script when not met)
  const char* shows;    // a line that the listing then shows, whole or in part
  std::vector<const char*> before = {};  // what the README says comes first
};

// Prints as the example's command in test names and failures.
void PrintTo(const Example& e, std::ostream* os) { *os << e.account << ": " << e.line; }

const Example kExamples[] = {
    {"existing_role.json", "raise PLAYER_STATISTIC_TIP_OPEN 0 1001", "wait screen CPlayerStatisticTipUI",
     "screen CPlayerStatisticTipUI"},
    {"mailbox.json", "tap CMainRightDownFunUI/CMainDownFunPrefab/main_mail/btn_icon", "wait screen CMailMainUI",
     "CMailMainUI/CMailPersonPrefab/CMailMainMsgItemPrefab_9001/rlb_speaker rich_label \"Archer\""},
    {"mailbox.json", "raise MAIL_EDIT_OPEN 0 2001 Archer 0", "wait screen CMailEditUI", "screen CMailEditUI"},
    {"chat.json", "tap CMainChatUI/CMainChatPrefab/btn_chat_scl", "wait screen CChatMainUI",
     "CChatMainUI/CChatMainDownPrefab/elb_input"},
    {"friends.json", "tap CMainRightDownFunUI/CMainDownFunPrefab/main_friend/btn_icon", "wait screen CFriendMainUI",
     "screen CFriendMainUI", {"tap CMainRightDownFunUI/CMainDownFunPrefab/btn_shrink"}},
    {"friends.json", "tap CMainRightDownFunUI/CMainDownFunPrefab/rank/btn_icon", "wait screen CRankingListMainUI",
     "CRankingListPersonUI/CRankingListPersonPrefab/btn_sorts[0] button",
     {"tap CMainRightDownFunUI/CMainDownFunPrefab/btn_shrink"}},
    {"pvp_battles.json", "replay 900001 900002 1", "wait screen CBattleStartPvpUI 20", "screen CBattleStartPvpUI"},
    {"campaign.json", "raise PVE_MAIN_OPEN 0", "wait screen CPveMainUI",
     "CPveMainUI/CPveMainPrefab/scl_map[0]/lb_name[0] label \"Forest Outpost\""},
    {"campaign.json", "tap CPveMainUI/CPveMainPrefab/CPveStagePrefab/btn_face_bg[0]", "wait screen CPveMissionUI",
     "CPveMissionUI/CPveMissionPrefab/btn_enter button", {"raise PVE_MAIN_OPEN 0"}},
    {"existing_role.json", "raise BUFF_LIST_OPEN", "wait screen CBuffMainUI", "screen CBuffMainUI"},
    {"existing_role.json", "raise ITEM_TIP_OPEN 2001 100 200", "wait screen CItemTipUI", "screen CItemTipUI"},
    {"purchase.json", "tap CMainBaseInfoUI/CMainBaseInfoPrefab/btn_shop", "wait screen CShopMainUI",
     "screen CShopMainUI"},
    {"existing_role.json", "raise PLAYER_TILI_OPEN", "wait screen CPlayerTiliUI", "screen CPlayerTiliUI"},
    {"existing_role.json", "raise HERO_MAIN_OPEN", "wait screen CHeroMainUI", "screen CHeroListUI"},
    {"existing_role.json", "raise TECH_OPEN 2003", "wait screen CTechTreeUI", "screen CTechTreeUI"},
    {"existing_role.json", "raise BACKPACK_MAIN_OPEN", "wait screen CBackPackMainUI", "screen CBackPackMainUI"},
    {"alliance_officer.json", "raise ALLIANCE_MAIN_OPEN 0 3001", "wait screen COtherAllianceMainUI",
     "screen COtherAllianceMainUI"},
    {"alliance_officer.json", "raise ALLIANCE_MAIN_OPEN 4",
     "wait screen CAllianceRelationUI 10\ntype CAllianceRelationUI/CAllianceRelationMainPrefab/edt_key Wolves\n"
     "tap CAllianceRelationUI/CAllianceRelationMainPrefab/btn_search\nwait 2\nscreens",
     "CAllianceSearchPrefab/CAllianceRelationItemPrefab3001/lb_name label \"Wolves\""},
    {"existing_role.json", "raise MAIN_BASE_RESOURCE_BUILDING_SELECTED 3", "wait screen CBuildingBuildTipUI",
     "CBuildingBuildItemPrefab_31_3/btn_build button \"Metal Mine"},
    {"reports.json", "tap CMailMainUI/CMailBattleReportCorpsBattlePrefab/scl_content[8]/btn_play",
     "wait screen CMailBattleReportCorpsReplayUI 10\n"
     "tap CMailBattleReportCorpsReplayUI/CMailBattleReportCorpsReplayPrefab/scl_list[0]/btn_replay\n"
     "wait screen CBattleStartPvpUI 20",
     "screen CBattleStartPvpUI",
     {"tap CMainRightDownFunUI/CMainDownFunPrefab/main_mail/btn_icon", "wait screen CMailMainUI",
      "tap CMailMainUI/CMailBasicMainPrefab/scl_mail_title[2]/btn_select", "wait 1"}},
    {"purchase.json", "tap CMainBaseInfoUI/CMainBaseInfoPrefab/btn_diamond",
     "wait screen CPurchaseUI\ntap CPurchaseUI/CPurchasePrefab/btn_vip\nwait 1\ntap CPurchaseUI/CVipPrefab/btn_claim\n"
     "wait screen CTipGetRewardUI",
     "CPurchaseUI/CVipPrefab/btn_claim button \"Claimed\""},
    {"activities.json", "raise POINTSACT_OPEN",
     "wait screen CPointsActivityUI\nwait 1\ntap CPointsActivityUI/CPointsActivityPrefab/scl_activity_info[2]/btn_receive\n"
     "wait screen CTipGetRewardUI",
     "screen CTipGetRewardUI"},
    {"existing_role.json", "state MainBase", "wait state MainBase\nwait 1\nscreens", "  city object "},
    {"existing_role.json", "goto 126 90", "screens", "world map at grid 126,90"},
};

class ReadmeExample : public ::testing::TestWithParam<Example> {};

// The README's text, read once.
const std::string& Readme() {
  static const std::string text = [] {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/README.md");
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }();
  return text;
}

TEST_P(ReadmeExample, StandsInTheReadmeAndOpensWhatItSays) {
  const Example& e = GetParam();
  // The README writes the command at the start of an indented line, its description after it.
  const std::string& readme = Readme();
  const std::string at = "\n    " + std::string(e.line);
  const std::size_t found = readme.find(at);
  ASSERT_NE(found, std::string::npos) << "the README no longer shows \"" << e.line << "\"";
  const char after = readme[found + at.size()];
  EXPECT_TRUE(after == '\n' || after == ' ') << e.line;
  // Each account named in the README.
  EXPECT_THAT(readme, HasSubstr(std::string("accounts/") + e.account)) << e.account;

  test_support::TempDir data;
  const std::string script = (data.path() / "example.txt").string();
  {
    std::ofstream out(script);
    out << "tap CLoginMainUI/CLoginMainPrefab/btn_enter\nwait state Main 30\nwait line \"loading complete\" 30\n";
    for (const char* line : e.before) out << line << "\n";
    out << e.line << "\n" << e.check << "\nquit\n";
  }
  std::string error;
  auto child = app::ChildProcess::Start(
      CLIENT_PROGRAM, {"--quiet", "--script", script},
      {"CLIENT_DATA_DIR=" + data.path().string(),
       "CLIENT_DEVSERVER_ACCOUNT=" + std::string(DEVSERVER_ACCOUNTS_DIR) + "/" + e.account},
      &error);
  ASSERT_TRUE(child) << error;
  std::vector<std::string> lines;
  while (auto line = child->ReadLine(kTimeout)) lines.push_back(*line);
  EXPECT_EQ(child->Wait(kTimeout), 0) << "the script failed; last: " << (lines.empty() ? "" : lines.back());
  const auto ran = std::find(lines.begin(), lines.end(), "> " + std::string(e.line));
  ASSERT_NE(ran, lines.end()) << "the example did not run";
  const std::vector<std::string> shown(ran, lines.end());
  EXPECT_THAT(shown, Contains(HasSubstr(e.shows)));
  const std::regex placeholder(R"(\{\d+\})");
  for (const std::string& l : shown) {
    EXPECT_EQ(l.rfind("error", 0), std::string::npos) << l;
    EXPECT_FALSE(std::regex_search(l, placeholder)) << l;
  }
}

INSTANTIATE_TEST_SUITE_P(Playing, ReadmeExample, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<Example>& info) {
                           std::string name = std::to_string(info.index) + "_";
                           for (const char* c = info.param.line; *c && name.size() < 48; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
