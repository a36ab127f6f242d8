/*
 * Guards the message id table: the numbers that must not move, the names given back for ids, and
 * the agreement with the protocol notes. The tests read kMsgIdTable as the source and compare
 * g_fnMsgID2Str, g_msgid2str and docs/protocol.md with it, so a new id has to be added to the
 * notes and to the expected count as well.
 */
#include "game/login_res/common/msgid.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <set>
#include <string>

namespace {

using namespace game;

TEST(MsgId, FixedIdsKeepTheirNumbers) {
  const std::pair<int, int> cases[] = {
      {MSGID::E_MSG_START, 0},
      {MSGID::E_CLIENT_MSG_START, 1},
      {MSGID::CLIENT_2_LOGIN_CONNECT, 2},
      {MSGID::LOGIC_2_CLIENT_ENTER_RESP, 7},
      {MSGID::S2C_QUERRY_PERSONAL_INFO_RESP, 19},
      {MSGID::E_CLIENT_MSG_LOGIC_PACKAGE_START, 100},
      {MSGID::S2C_ITEM_USE_RESP, 105},
      {MSGID::E_CLIENT_MSG_TECH_TREE_START, 150},
      {MSGID::S2C_TECH_TREE_SYN_ALL, 160},
      {MSGID::E_CLIENT_MSG_OTHERS, 200},
      {MSGID::S2C_PLAYER_ATTR_SYN, 201},
      {MSGID::S2C_BUY_ITEM_FORM_SHOP_RESP, 224},
  };
  for (const auto& [id, number] : cases) EXPECT_EQ(id, number) << g_fnMsgID2Str(id);
}

TEST(MsgId, NamesOfIdsIncludingMarkersAndUnknownIds) {
  EXPECT_EQ(g_fnMsgID2Str(0), "E_MSG_START");
  EXPECT_EQ(g_fnMsgID2Str(MSGID::E_CLIENT_MSG_OTHERS), "E_CLIENT_MSG_OTHERS");
  EXPECT_EQ(g_fnMsgID2Str(MSGID::C2S_TECH_TREE_UPGRADE), "C2S_TECH_TREE_UPGRADE");
  EXPECT_EQ(g_fnMsgID2Str(MSGID::S2S_COORDINATE_POSTIONING), "S2S_COORDINATE_POSTIONING");
  // 99 lies in the gap between the blocks that end at 19 and begin at 100; an id without a name
  // gives its number in the text instead of failing.
  EXPECT_EQ(g_fnMsgID2Str(99), "UNDEFINED_MSG_99");
  EXPECT_EQ(g_fnMsgID2Str(-1), "UNDEFINED_MSG_-1");
}

TEST(MsgId, EveryNameHasItsOwnIdAndTheReverseMapGivesItBack) {
  // 62 numbered names, the assigned block's marker and its 325 names.
  EXPECT_EQ(std::size(kMsgIdTable), 62u + 1u + 325u);
  std::set<std::string_view> names;
  for (const auto& e : kMsgIdTable) {
    EXPECT_TRUE(names.insert(e.name).second) << e.name;
    // Also catches two rows with one id: their names differ, yet the id can give back only one of
    // them.
    EXPECT_EQ(g_fnMsgID2Str(e.id), e.name);
  }
  EXPECT_EQ(g_msgid2str().size(), std::size(kMsgIdTable));
}

TEST(MsgId, AssignedIdsStayClearOfTheNumberedBlocks) {
  for (const auto& e : kMsgIdTable) {
    // The four ranges hold 20, 6, 11 and 25 ids, which makes the 62 numbered names counted above.
    const bool numbered = e.id <= 19 || (e.id >= 100 && e.id <= 105) || (e.id >= 150 && e.id <= 160) ||
                          (e.id >= 200 && e.id <= 224);
    EXPECT_TRUE(numbered || e.id >= MSGID::E_CLIENT_MSG_GAME_START) << e.name << " " << e.id;
  }
  // The marker takes the block's first number itself, so the first message comes one after it.
  EXPECT_EQ(MSGID::C2S_ABORT_FEST_TASK, MSGID::E_CLIENT_MSG_GAME_START + 1);
}

}  // namespace

namespace {

// The id list of docs/protocol.md is the table, row for row.
TEST(MsgId, ProtocolNotesListTheTableRowForRow) {
  std::ifstream in(std::string(CLIENT_DOCS_DIR) + "/protocol.md");
  ASSERT_TRUE(in) << "docs/protocol.md not found";
  std::vector<std::pair<int, std::string>> listed;
  std::string line;
  bool inside = false;
  const std::regex row(R"(\| (\d+) \| `([A-Z0-9_]+)` \|)");
  while (std::getline(in, line)) {
    if (line == "<!-- message ids -->") inside = true;
    if (line == "<!-- end of message ids -->") inside = false;
    std::smatch m;
    // regex_match needs the whole line to fit, so table headings, rulers and rows with trailing
    // blanks are not collected.
    if (inside && std::regex_match(line, m, row)) listed.emplace_back(std::stoi(m[1]), m[2]);
  }
  std::vector<std::pair<int, std::string>> table;
  for (const auto& e : game::kMsgIdTable) table.emplace_back(e.id, std::string(e.name));
  // Vectors compare in order, so a row in the wrong place fails just as a missing one does.
  EXPECT_EQ(listed, table);
}

}  // namespace
