// The profile manager: the name, portrait and introduction checks, what each send does with its
// check's answer, and what each reply shows and announces.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player_info_mgr.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using namespace ::testing;
using Name = EPlayerChangeNameErr;
using Intro = EPlayerChangeIntroErr;

// The sample parameters: a name change costs 50 diamonds, an introduction is at most 40 wide.
constexpr int64_t kCost = 50;
constexpr int kIntroMax = 40;

// The count n is of whole units, not bytes: six of the three-byte character used below make 18
// bytes, but a width of 12.
std::string Repeat(std::string_view unit, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

// Every test here starts with an unbound name, no diamonds and empty event and network logs, so a
// test that needs a bound name or a balance sets it through Player().
class PlayerInfoMgrTest : public test_support::GameRoad {
 protected:
  // The logs are cleared last, so that nothing recorded while loading or while the attribute
  // record is taken can reach an expectation.
  void SetUp() override {
    LoadGameWith({"/language/lang_player_detail.xml"});
    Player(0, 0);
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
  }
  CPlayerInfoMgr& Mgr() { return *g_game_client->mgr_player_infor; }
  // Feeds a whole attribute record to the game instead of setting fields. The balance travels as
  // text, all of it in DiamondSys and none in DiamondBuy, so the total equals the argument.
  void Player(int32_t bind, int64_t diamonds) {
    CProtoAttribute record;
    record.BindName = bind;
    record.DiamondSys = std::to_string(diamonds);
    record.DiamondBuy = "0";
    eng_.Call("attribute", [&] { g_game_client->player_attribute->HandleInitAttribute(record); });
  }
};

// SetUp leaves the name unbound, so the cost cannot decide any row here. What remains is the order
// of the rules: byte limit, then blanks and forbidden words, then width.
TEST_F(PlayerInfoMgrTest, NameRulesApplyInOrder) {
  struct Case {
    std::string name;
    Name code;
  };
  // Several rows break two rules at once to show which wins. A single blank is also too narrow but
  // gives ValueErr; a blank followed by 127 letters is 128 bytes and gives LengthErr, while one
  // letter fewer gets past the byte limit and fails on its blank. Width counts 2 for the wide
  // character, so six give 12 and fit, and seven give 14. A blank is refused at either end but
  // allowed inside.
  const Case cases[] = {
      {"ab", Name::NoErr},
      {"a", Name::LengthErr},
      {"", Name::LengthErr},
      {Repeat("\xe6\x97\xa5", 6), Name::NoErr},  // width 12
      {Repeat("\xe6\x97\xa5", 7), Name::LengthErr},
      {"\xe6\x97\xa5", Name::NoErr},  // one wide character is width 2
      {Repeat("k", 12), Name::NoErr},
      {Repeat("k", 13), Name::LengthErr},
      {" ", Name::ValueErr},  // the blank rule comes before the width rule
      {" ab", Name::ValueErr},
      {"ab ", Name::ValueErr},
      {"a b", Name::NoErr},
      {"xDaMnx", Name::ValueErr},
      {"GameMaster", Name::ValueErr},  // the second name list
      {" " + Repeat("a", 127), Name::LengthErr},  // the byte limit comes first
      {" " + Repeat("a", 126), Name::ValueErr},   // 127 bytes are within it
      {"a\xff" "b", Name::ValueErr},  // not UTF-8
  };
  // The quotes make a leading or trailing blank visible in a failure message.
  for (const Case& c : cases) EXPECT_EQ(Mgr().CheckName(c.name), c.code) << '"' << c.name << '"';
}

TEST_F(PlayerInfoMgrTest, TheCostCountsOnlyWhileTheNameIsBound) {
  struct Case {
    int32_t bind;
    int64_t diamonds;
    Name code;
  };
  // The rows sit on both sides of the price: 49 diamonds are too few and exactly 50 are enough. An
  // unbound name passes with none.
  const Case cases[] = {
      {0, 0, Name::NoErr}, {1, kCost - 1, Name::DiamondErr}, {1, kCost, Name::NoErr}, {1, 0, Name::DiamondErr}};
  for (const Case& c : cases) {
    Player(c.bind, c.diamonds);
    EXPECT_EQ(Mgr().CheckName("Knight"), c.code) << c.bind << " " << c.diamonds;
  }
  // A name that breaks an earlier rule gives that rule's code, whatever the diamonds.
  EXPECT_EQ(Mgr().CheckName("a"), Name::LengthErr);

  // The last row left the name bound with no diamonds, so this send fails on its cost alone.
  eng_.events().ClearHistory();
  Mgr().SendName("Knight");
  EXPECT_THAT(Sent(), IsEmpty());
  // Both ids are watched and only one may appear: a lack of diamonds opens the diamond tip in
  // place of a tooltip.
  EXPECT_THAT(RaisedIds({EVTID::GET_DIAMOND_TIP_OPEN, EVTID::TOOLTIP_ADD_MSG}), ElementsAre(EVTID::GET_DIAMOND_TIP_OPEN));
}

TEST_F(PlayerInfoMgrTest, ASendGoesOutOnlyWhenItsCheckPassesAndAFailureShowsItsTooltip) {
  struct Case {
    const char* what;
    std::function<void(CPlayerInfoMgr&)> send;
    int request;  // 0: nothing sent
    const char* tooltip;
  };
  // No hero is owned here, so portrait 7 fails while -1 passes as the default. An empty
  // introduction is sent like any other text, whereas an empty name would fail on its length.
  const Case cases[] = {
      {"name", [](CPlayerInfoMgr& m) { m.SendName(" ab"); }, 0, "This name holds a word or blank that is not allowed"},
      {"short name", [](CPlayerInfoMgr& m) { m.SendName("a"); }, 0, "The name must be 2 to 12 letters long"},
      {"good name", [](CPlayerInfoMgr& m) { m.SendName("a b"); }, MSGID::C2S_PLAYER_CHANGE_NAME, nullptr},
      {"unowned face", [](CPlayerInfoMgr& m) { m.SendFaceId(7); }, 0, "This portrait is not available"},
      {"default face", [](CPlayerInfoMgr& m) { m.SendFaceId(-1); }, MSGID::C2S_PLAYER_CHANGE_HEAD, nullptr},
      {"long intro", [](CPlayerInfoMgr& m) { m.SendIntro(Repeat("x", kIntroMax + 1)); }, 0,
       "The introduction may be at most 40 letters long"},
      {"banned intro", [](CPlayerInfoMgr& m) { m.SendIntro("you IDIOT"); }, 0,
       "The introduction holds a word that is not allowed"},
      {"empty intro", [](CPlayerInfoMgr& m) { m.SendIntro(""); }, MSGID::C2S_PLAYER_CHANGE_INTRO, nullptr},
  };
  // Both logs are cleared for each row; otherwise the request or tooltip of an earlier row would
  // be counted again.
  for (const Case& c : cases) {
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
    eng_.Call("send", [&] { c.send(Mgr()); });
    if (c.request)
      EXPECT_THAT(Sent(), ElementsAre(SendOf(c.request))) << c.what;
    else
      EXPECT_THAT(Sent(), IsEmpty()) << c.what;
    if (c.tooltip)
      EXPECT_THAT(Tooltips(), ElementsAre(c.tooltip)) << c.what;
    else
      EXPECT_THAT(Tooltips(), IsEmpty()) << c.what;
  }
}

// CheckHead and CheckFaceIcon answer different questions, so the two owned heroes are chosen to
// make them disagree: hero 3 passes only the first, hero 4 passes both.
TEST_F(PlayerInfoMgrTest, PortraitsAndIntroductions) {
  test_support::OwnHeroes({3});  // quality 1
  g_game_client->mgr_hero_info->arr_hero_have_got[4] =
      std::make_shared<CHeroInfo>(test_support::HeroData(4, 1, 2), true);
  struct Face {
    int64_t id;
    bool head;
    bool icon;
  };
  // Ids 0 and -1 pass both checks without an owned hero, but -2 fails, so a negative id is not
  // accepted merely for being negative. Id 5 is a hero the player does not own.
  const Face faces[] = {{0, true, true}, {-1, true, true}, {3, true, false}, {4, true, true}, {5, false, false},
                        {-2, false, false}};
  for (const Face& f : faces) {
    EXPECT_EQ(Mgr().CheckHead(f.id) == EPlayerChangeHeadErr::NoErr, f.head) << f.id;
    EXPECT_EQ(Mgr().CheckFaceIcon(f.id), f.icon) << f.id;
  }

  struct Text {
    std::string intro;
    Intro code;
  };
  // Width decides here too: 20 wide characters make 40 and fit, and one more letter makes 41. Text
  // that is not UTF-8 gets the keyword code, not the length code.
  const Text texts[] = {
      {"", Intro::NoErr},
      {Repeat("x", kIntroMax), Intro::NoErr},
      {Repeat("x", kIntroMax + 1), Intro::LengthErr},
      {Repeat("\xe6\x97\xa5", kIntroMax / 2), Intro::NoErr},
      {Repeat("\xe6\x97\xa5", kIntroMax / 2) + "x", Intro::LengthErr},
      {"I am the Admin", Intro::NoErr},  // the second name list does not filter introductions
      {"Cheaters beware", Intro::KeyWordErr},
      {"a\xff", Intro::KeyWordErr},  // not UTF-8
  };
  for (const Text& t : texts) EXPECT_EQ(Mgr().CheckIntro(t.intro), t.code) << '"' << t.intro << '"';
}

// The same result number means different things in different replies: 2 is a taken name, an
// unavailable portrait or an introduction that is too long. Each reply therefore needs its own
// mapping from code to text.
TEST_F(PlayerInfoMgrTest, RepliesShowTheirCodeAndASuccessClosesItsScreen) {
  struct Case {
    int reply;
    int32_t result;
    std::vector<std::string> tooltips;
    std::vector<int> raised;
  };
  const std::vector<std::string> none;
  const Case cases[] = {
      {MSGID::S2C_PLAYER_CHANGE_NAME_RESP, 0, {"Profile changed"},
       {EVTID::PLAYER_DETAIL_CHANGE_NAME_CLOSE, EVTID::PLAYER_ATTRIBUTE_UPDATE}},
      {MSGID::S2C_PLAYER_CHANGE_NAME_RESP, 2, {"This name is already taken"}, {}},
      {MSGID::S2C_PLAYER_CHANGE_NAME_RESP, 1, {"This role was not found"}, {}},
      {MSGID::S2C_PLAYER_CHANGE_NAME_RESP, 5, {"The name must be 2 to 12 letters long"}, {}},
      {MSGID::S2C_PLAYER_CHANGE_NAME_RESP, 6, none, {}},
      {MSGID::S2C_PLAYER_CHANGE_HEAD_RESP, 0, {"Profile changed"},
       {EVTID::PLAYER_DETAIL_CHANGE_FACE_ID_CLOSE, EVTID::PLAYER_ATTRIBUTE_UPDATE}},
      {MSGID::S2C_PLAYER_CHANGE_HEAD_RESP, 2, {"This portrait is not available"}, {}},
      {MSGID::S2C_PLAYER_CHANGE_HEAD_RESP, -1, none, {}},
      {MSGID::S2C_PLAYER_CHANGE_INTRO_RESP, 0, {"Profile changed"},
       {EVTID::PLAYER_DETAIL_CHANGE_INTRO_CLOSE, EVTID::PLAYER_ATTRIBUTE_UPDATE}},
      {MSGID::S2C_PLAYER_CHANGE_INTRO_RESP, 2, {"The introduction may be at most 40 letters long"}, {}},
      {MSGID::S2C_PLAYER_CHANGE_INTRO_RESP, 3, {"The introduction holds a word that is not allowed"}, {}},
      {MSGID::S2C_PLAYER_CHANGE_INTRO_RESP, 4, none, {}},
  };
  // All three close events are watched in every row, so a success that closed another screen as
  // well would fail. The close must come before the attribute update.
  const std::initializer_list<int> closes = {
      EVTID::PLAYER_DETAIL_CHANGE_NAME_CLOSE, EVTID::PLAYER_DETAIL_CHANGE_FACE_ID_CLOSE,
      EVTID::PLAYER_DETAIL_CHANGE_INTRO_CLOSE, EVTID::PLAYER_ATTRIBUTE_UPDATE};
  for (const Case& c : cases) {
    eng_.events().ClearHistory();
    eng_.console().Clear();
    // Each reply is delivered only through its request's wait.
    eng_.Call("wait", [&] { g_game_client->WaitMessage(-1, c.reply); });
    // One record type serves all three replies, because the test sets nothing but Result; the
    // message id given to Arrive selects the handler.
    CProtoS2CPlayerChangeNameResp reply;
    reply.Result = c.result;
    Arrive(c.reply, reply);
    EXPECT_EQ(Tooltips(), c.tooltips) << c.reply << " " << c.result;
    EXPECT_EQ(RaisedIds(closes), c.raised) << c.reply << " " << c.result;
    // The console line must appear exactly when no tooltip is shown, so an unknown code leaves a
    // trace without bothering the player. This depends on the console being cleared for each row.
    EXPECT_EQ(eng_.console().HasPart("is no known code"), c.tooltips.empty()) << c.reply << " " << c.result;
  }

  // A reply cut before its result shows nothing.
  eng_.events().ClearHistory();
  // This record was never filled from a message. It goes straight to the handler, without the
  // dispatcher or a wait, and must neither show a tooltip nor close a screen.
  const CProtoS2CPlayerChangeNameResp unread;
  Mgr().HandleName(&unread, MSGID::S2C_PLAYER_CHANGE_NAME_RESP);
  EXPECT_THAT(Tooltips(), IsEmpty());
  EXPECT_THAT(RaisedIds(closes), IsEmpty());
}

// LengthErr gives nothing here although SendName("a") shows the length text, so that tooltip does
// not come from GetNameToolTip. Showing it here as well would change what this method's callers
// display.
TEST_F(PlayerInfoMgrTest, TheNameTooltipShowsOnlyForAForbiddenValue) {
  for (Name code : {Name::NoErr, Name::PlayerErr, Name::NameErr, Name::DiamondErr, Name::ValueErr, Name::LengthErr})
    Mgr().GetNameToolTip(code);
  EXPECT_THAT(Tooltips(), ElementsAre("This name holds a word or blank that is not allowed"));
}

}  // namespace
