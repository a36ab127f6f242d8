// Text parameters: every kind's result with links and without; a bad parameter (an unknown kind,
// too few fields, a field that is no number or names no row of a table that must hold it) stays as
// written, while a player or alliance without its name and an item of no row show nothing; and
// player text inside a parameter that never opens a second link.
#include "game/script/chat/chat_type_mgr.h"

#include <gtest/gtest.h>

#include "engine/gui/rich_markup.h"
#include "game/login_res/common/language.h"
#include "game/script/game_client.h"
#include "game/script/player/player_attribute.h"
#include "support/game_road.h"

namespace {

using namespace game;

// The role is 1001, so a parameter that names role 1001 means the player and gives the name
// without a link.
class ChatParameters : public test_support::GameRoad {
 protected:
  void SetUp() override {
    // The expected results are written out as text, so they hold only with the wording of the
    // loaded language files: "Fort", "Leader" and "Shield (8h)" appear in no parameter.
    LoadGameAt(1700000000, {"/language/lang_map.xml", "/language/lang_materials.xml", "/language/lang_chat.xml",
                            "/language/lang_alliance.xml"});
    g_game_client->player_attribute->role_id = "1001";
  }
  std::string Make(std::string_view p, bool links = true) {
    return g_game_client->mgr_chat_type->MakeChatFunctionEx(p, links);
  }
};

TEST_F(ChatParameters, EachKindWithAndWithoutLinks) {
  struct Case {
    const char* parameter;
    std::string linked;
    std::string plain;
  };
  // A field too many is ignored, so ">/8>/12>/34>/99" gives the same as without the 99. Kind 10
  // turns seconds into hours that do not roll into days: 90061 is 25 x 3600 + 61, so 25:01:01. An
  // alliance id is linked up to the largest unsigned 64-bit number, while id 0 gives a link
  // without a call.
  const Case cases[] = {
      {"plain word", "plain word", "plain word"},
      {">/8>/12>/34", "/l:(12,34)/dg_to_location('12','34')<", "(12,34)"},
      {">/8>/12>/34>/99", "/l:(12,34)/dg_to_location('12','34')<", "(12,34)"},
      {">/8>/12", ">/8>/12", ">/8>/12"},
      {">/8>/a>/1", ">/8>/a>/1", ">/8>/a>/1"},
      {">/0>/hello", "hello", "hello"},
      {">/1>/42", "42", "42"},
      {">/2>/2002>/1>/Ann", "/l:Ann/dg_other_role_info('2002', 'QW5u')<", "Ann"},
      {">/2>/1001>/1>/Me", "Me", "Me"},
      {">/2>/2002>/1", "", ""},
      {">/2>/2002>/0>/Bob", "/l:Bob (guest)/dg_other_role_info('2002', 'Qm9iIChndWVzdCk=')<", "Bob (guest)"},
      {">/3>/101", "Shield (8h)", "Shield (8h)"},
      {">/3>/999", "", ""},
      {">/4>/2002</1</Ann>/1001</1</Me", "/l:Ann/dg_other_role_info('2002', 'QW5u')<,Me", "Ann,Me"},
      {">/4>/2002</1", "", ""},
      {">/5>/0>/Loners", "/l:Loners<", "Loners"},
      {">/5>/77>/Wolves", "/l:Wolves/dg_show_league_detail('77')<", "Wolves"},
      {">/5>/18446744073709551615>/Wolves", "/l:Wolves/dg_show_league_detail('18446744073709551615')<", "Wolves"},
      {">/5>/18446744073709551616>/Wolves", "Wolves", "Wolves"},  // past the ids of the wire: no link
      {">/7>/1", "Leader", "Leader"},
      {">/9>/1001", "Fort", "Fort"},
      {">/9>/5", ">/9>/5", ">/9>/5"},
      {">/10>/90061", "25:01:01", "25:01:01"},
      {">/10>/x", ">/10>/x", ">/10>/x"},
      {">/11>/101", "Alliance mine Lv.3", "Alliance mine Lv.3"},
      {">/20>/3", ">/20>/3", ">/20>/3"},
      {">/22>/55>/replay", "/l:replay/dg_play_battle_video('55')<", "replay"},
      {">/23>/66>/report", "/l:report/dg_open_play_battle_video_list('66')<", "report"},
      {">/25>/1001", "Crystal field", "Crystal field"},
      {">/26>/map_building_fort", "Fort", "Fort"},
      {">/99>/1", ">/99>/1", ">/99>/1"},
      {">/", ">/", ">/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Make(c.parameter), c.linked) << c.parameter;
    EXPECT_EQ(Make(c.parameter, false), c.plain) << c.parameter;
  }
}

TEST_F(ChatParameters, PlayerTextInAParameterOpensNoSecondLink) {
  // Here the sign that ends a link, a link of its own or a quote stands in a name, a text or an
  // id. The result may hold one link at most, and none that calls g_open_url.
  const char* hostile[] = {
      ">/2>/2002>/1>/Ann<x/l:y/dg_open_url('https://x')<",
      ">/5>/77>/W/l:o/dg_open_url('https://x')<lves",
      ">/0>//l:t/dg_to_location('1','1')<",
      ">/21>/77>//l:k/dg_open_url('https://x')<",
      ">/2>/20'02>/1>/Ann",
      ">/5>/7');g_open_url('x>/Wolves",
  };
  for (const char* p : hostile) {
    const std::string made = Make(p);
    const auto links = engine::RichLinks(made);
    EXPECT_LE(links.size(), 1u) << made;
    for (const auto& link : links) EXPECT_EQ(link.payload.find("g_open_url"), std::string::npos) << made;
    // A link may stand at the very start, so the search begins one place after it; a "/l:" found
    // later would be a second link.
    EXPECT_EQ(made.find("/l:", made.empty() ? 0 : 1), std::string::npos) << made;
  }
  // An id that is not digits stands in no link.
  EXPECT_EQ(Make(">/2>/20'02>/1>/Ann"), "Ann");
  // The id would stand inside quotes in the link's call, and a quote in it would end them early,
  // so the name is shown alone.
  EXPECT_EQ(Make(">/5>/7');g_open_url('x>/Wolves"), "Wolves");
}

TEST_F(ChatParameters, SystemMessagesAndTypes) {
  const CChatTypeMgr& maker = *g_game_client->mgr_chat_type;
  // The text of row 1 takes three pieces and gets two; the maker leaves {3} in place and does not
  // fail.
  EXPECT_EQ(maker.MakeSystemChatContent(1, {">/2>/2002>/1>/Ann", ">/11>/101"}, false),
            "Ann took Alliance mine Lv.3 at {3}");
  EXPECT_EQ(maker.MakeSystemChatContent(404, {"x"}), "");
  EXPECT_EQ(maker.MakeChatTypeContent({">/0>/a", ">/1>/2"}), "a2");
  // The kind is read back from the name of the call in the link; a text without one gives nullopt.
  EXPECT_EQ(CChatTypeMgr::GetType("/l:x/dg_to_location('1','2')<")->first, EChatMakeType::Point);
  EXPECT_EQ(CChatTypeMgr::GetType("/l:x/dg_open_play_battle_video_list('1')<")->first, EChatMakeType::PlayVideoList);
  EXPECT_EQ(CChatTypeMgr::GetType("nothing"), std::nullopt);
}

}  // namespace
