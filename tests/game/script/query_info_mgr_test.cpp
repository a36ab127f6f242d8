// Another player's card: the query it sends on opening, the shared record its answer fills, the
// alliance part, the introduction shown as text, and its translation through the translation
// manager.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "game/script/query_info_mgr.h"
#include "game/script/chat/translate_mgr.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/ui_query_player_info.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Path prefix of the card's controls; the helpers below append the control's number.
const std::string kCard = "CQueryPlayerInfoUI/CQueryPlayerInfoPrefab/";

// Opens the card through the game's own event and reads it back by control number. The helpers
// stand in for the server and the translation service, so each test decides when an answer arrives
// and whether it is whole.
class QueryPlayerInfo : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameWith({"/language/lang_player_detail.xml", "/language/lang_login.xml"});
  }
  // Builds an answer for an existing player. An empty name stands for a player who was not found,
  // an empty introduction brings up the placeholder text, and an alliance of "0" means none.
  static CProtoS2CQuerryPersonalInfoResp Reply(const char* id, const char* name, const char* intro = "",
                                               const char* alliance = "0") {
    CProtoS2CQuerryPersonalInfoResp r;
    r.RoleID = id;
    r.RoleName = name;
    r.BindName = 1;
    r.Intro = intro;
    r.FaceId = 0;
    r.VipLevel = 3;
    r.Days = 1;
    r.Online = 1;
    r.Friend = 0;
    r.KillEnemyCount = "12";
    r.DevelopmentVal = "1234567";
    r.PowerVal = "99";
    r.AllianceUid = alliance;
    return r;
  }
  void Open(const std::string& role) {
    eng_.Call("touch", [&] { eng_.events().Raise(EVTID::QUERY_PLAYER_INFO_OPEN, engine::Args(0, role)); });
  }
  // With cut set the message arrives incomplete, so the record must not be taken over.
  void Answer(const CProtoS2CQuerryPersonalInfoResp& r, bool cut = false) {
    Arrive(MSGID::S2C_QUERRY_PERSONAL_INFO_RESP, r, cut);
  }
  // The control must exist, since the lookup result is used unchecked; the same holds for the
  // visibility helper.
  static std::string Text(int id) { return ui_touch::Lookup(kCard + std::to_string(id))->text; }
  static bool Seen(int id) { return ui_touch::Lookup(kCard + std::to_string(id))->visible; }
  CTranslateMgr& Translate() { return *g_game_client->mgr_translate; }
  // Answers the waiting machine translations: the one text with this translation, or a failure.
  bool AnswerTranslation(const std::string& source, std::optional<std::string> translated) {
    // Returns false when nothing is waiting, so a test that asserts the result also proves that a
    // request had gone out.
    if (eng_.translation().Pending() == 0) return false;
    // Answers left from an earlier call are dropped first. Without a new one set, the poll
    // delivers a failure, which is how an empty optional is played.
    eng_.translation().ClearAnswers();
    if (translated) eng_.translation().SetAnswer(source, *translated);
    eng_.translation().Poll();
    return true;
  }
  // Presses the translate button inside an engine call and tells whether the press landed, not
  // whether a translation was asked for.
  bool TapTranslate() {
    bool done = false;
    eng_.Call("tap", [&] { done = ui_touch::Touch(kCard + "16"); });
    return done;
  }
};

TEST_F(QueryPlayerInfo, TheCardAsksOncePerPlayerAndShowsTheHeldPlayerUntilTheNextAnswer) {
  Open("2001");
  ASSERT_TRUE(CUIManage::Singleton().GetUIController("CQueryPlayerInfoUI")->IsShowing());
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_QUERRY_PERSONAL_INFO)));
  // No player has been held yet, so the name stays empty until the first answer.
  EXPECT_EQ(Text(3), "");
  Answer(Reply("2001", "Archer", "Hello", "0"));
  EXPECT_EQ(Text(3), "Archer");
  // The value arrives as plain digits, "1234567", and the card groups them by thousands.
  EXPECT_EQ(Text(6), "1,234,567");
  EXPECT_EQ(Text(9), "3");
  EXPECT_EQ(Text(15), "Hello");

  // Opened again for the same player: no query, the held values.
  eng_.net().ClearCalls();
  Open("2001");
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_EQ(Text(3), "Archer");

  // For another player the held one shows until its answer comes.
  Open("2002");
  // The log was cleared before the reopening, which sent nothing, so the one entry belongs to the
  // new player.
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_QUERRY_PERSONAL_INFO)));
  EXPECT_EQ(Text(3), "Archer");
  Answer(Reply("2002", "Baron"));
  EXPECT_EQ(Text(3), "Baron");
  EXPECT_EQ(Text(15), "No introduction yet");
  EXPECT_FALSE(Seen(16)) << "no introduction, no translate button";
}

TEST_F(QueryPlayerInfo, AFailedOrCutAnswerKeepsTheCardAndAnsweredCallbacksRunOnce) {
  Open("2001");
  Answer(Reply("2001", "Archer", "Hello"));
  // A null tooltip or console text means that the case does not check that output.
  struct Case {
    const char* what;
    CProtoS2CQuerryPersonalInfoResp reply;
    bool cut;
    const char* tooltip;
    const char* console;
  };
  // The cut case carries a full name and introduction, so the checks on the old texts would catch
  // a card filled from a refused message.
  const Case cases[] = {
      {"no player", Reply("2002", ""), false, "This player was not found", nullptr},
      {"cut", Reply("2002", "Baron", "Other"), true, nullptr, "is refused"},
  };
  for (const Case& c : cases) {
    eng_.events().ClearHistory();
    eng_.console().Clear();
    int called = 0;
    // Starts as true so that the check below passes only if the callback really ran and was given
    // null.
    bool got_record = true;
    eng_.Call("query", [&] {
      // Asks the manager directly and leaves the card alone. The callback refers to locals of this
      // pass, so it has to be run and dropped before the pass ends; the count of one checks the
      // run.
      g_game_client->query_mgr->QueryOtherRoleInfo("2002", [&](const COtherPlayerInfo* info) {
        ++called;
        got_record = info != nullptr;
      });
    });
    Answer(c.reply, c.cut);
    EXPECT_EQ(Text(3), "Archer") << c.what;
    EXPECT_EQ(Text(15), "Hello") << c.what;
    EXPECT_EQ(called, 1) << c.what;
    EXPECT_FALSE(got_record) << c.what;
    if (c.tooltip) {
      EXPECT_THAT(Tooltips(), ElementsAre(c.tooltip)) << c.what;
    }
    if (c.console) {
      EXPECT_TRUE(eng_.console().HasPart(c.console)) << c.what;
    }
    // The success event must stay silent on a failure, even though the waiting callback is still
    // told.
    EXPECT_EQ(RaisedCount(EVTID::QUERY_PLAYER_SUCCESS), 0) << c.what;
  }

  // A named answer gives the waiting callback a record of its own.
  std::string name;
  eng_.Call("query", [&] {
    g_game_client->query_mgr->QueryOtherRoleInfo("2002", [&](const COtherPlayerInfo* info) {
      name = info ? info->GetRoleName() : "none";
    });
  });
  Answer(Reply("2002", "Baron"));
  EXPECT_EQ(name, "Baron");
  // Answered callbacks are removed, after failures as well as successes; one left behind would run
  // again on the next answer for that player.
  EXPECT_TRUE(g_game_client->query_mgr->map_callback.empty());
}

TEST_F(QueryPlayerInfo, TheAlliancePartAndTheIntroductionAsText) {
  struct Case {
    const char* alliance;
    bool has;
  };
  const Case cases[] = {{"0", false}, {"", false}, {"3001", true}};
  int n = 0;
  for (const Case& c : cases) {
    // Each case needs an id of its own, 2100 to 2102, because opening the card for the player
    // already held sends no query.
    const std::string id = std::to_string(2100 + n++);
    Open(id);
    Answer(Reply(id.c_str(), "Archer", "hi", c.alliance));
    // Controls 12 and 13 exclude each other: 13 holds the "No alliance" text and 12 shows when
    // there is an alliance. An empty id counts the same as "0".
    EXPECT_EQ(Seen(13), !c.has) << '"' << c.alliance << '"';
    EXPECT_EQ(Seen(12), c.has) << '"' << c.alliance << '"';
    if (!c.has) {
      EXPECT_EQ(Text(13), "No alliance");
    }
    EXPECT_FALSE(Seen(14));
  }
  // A fresh record counts as no alliance.
  EXPECT_TRUE(COtherPlayerInfo{}.NotHaveAlliance());

  // Markup in another player's introduction shows as text.
  Open("2200");
  Answer(Reply("2200", "Archer", "see /l:here/dg_open_url('http://x')< now"));
  // The opening mark must be gone from the shown text, so that another player cannot place a
  // working link on the card.
  EXPECT_EQ(Text(15).find("/l:"), std::string::npos) << Text(15);
}

TEST_F(QueryPlayerInfo, TranslationUsesTheCacheAndALateAnswerForAnotherPlayerIsDropped) {
  Open("2001");
  Answer(Reply("2001", "Archer", "Good day /l:smile<"));
  ASSERT_TRUE(TapTranslate());
  ASSERT_EQ(eng_.translation().Log().size(), 1u);
  // Only the plain piece is sent, with its trailing space, and the markup section is held back.
  // The translated piece is then joined to it again, which gives "Bonjour " and "smile".
  EXPECT_THAT(eng_.translation().Log()[0].texts, ElementsAre("Good day "));
  ASSERT_TRUE(AnswerTranslation("Good day ", "Bonjour "));
  EXPECT_EQ(Text(15), "Bonjour smile") << "the markup section is kept, shown as text";
  EXPECT_EQ(ui_touch::Lookup(kCard + "16")->image, CQueryPlayerInfoPrefab::kTranslateShown);

  // Cancel, then again: from the cache, no second request.
  ASSERT_TRUE(TapTranslate());
  EXPECT_EQ(Text(15), "Good day smile");
  EXPECT_EQ(ui_touch::Lookup(kCard + "16")->image, CQueryPlayerInfoPrefab::kTranslateHidden);
  ASSERT_TRUE(TapTranslate());
  // Nothing waits and the log still has one entry, so the second translation came from the stored
  // one.
  EXPECT_EQ(eng_.translation().Pending(), 0u);
  EXPECT_EQ(eng_.translation().Log().size(), 1u);
  EXPECT_EQ(Text(15), "Bonjour smile");

  // Markup only: nothing to translate.
  Open("2002");
  Answer(Reply("2002", "Baron", "/l:smile<"));
  ASSERT_TRUE(TapTranslate());
  // The press lands, but with no plain piece in the introduction no request is added to the log.
  EXPECT_EQ(eng_.translation().Log().size(), 1u);
  EXPECT_EQ(Text(15), "smile");

  // A failed translation keeps the introduction.
  Open("2003");
  Answer(Reply("2003", "Count", "Greetings"));
  eng_.events().ClearHistory();
  ASSERT_TRUE(TapTranslate());
  // No translation is given, so the service reports a failure: the player sees a tooltip and the
  // text stays as it was.
  ASSERT_TRUE(AnswerTranslation("Greetings", std::nullopt));
  EXPECT_THAT(Tooltips(), ElementsAre("The translation failed"));
  EXPECT_EQ(Text(15), "Greetings");

  // The card changes player before the answer: the answer is stored but not shown.
  ASSERT_TRUE(TapTranslate());
  Open("2004");
  Answer(Reply("2004", "Duke", "Welcome"));
  eng_.events().ClearHistory();
  ASSERT_TRUE(AnswerTranslation("Greetings", "Salutations"));
  EXPECT_EQ(Text(15), "Welcome");
  // The shared record now belongs to the new player, so the late answer must neither mark it as
  // translated nor raise the event that announces a translation.
  EXPECT_FALSE(g_game_client->other_info->IsTranslate());
  EXPECT_EQ(RaisedCount(EVTID::CHAT_CONTENT_TRANSLATE), 0);
  // The store is keyed by the source text and not by player, so the late answer can still serve a
  // later request for the same words.
  EXPECT_TRUE(Translate().arry_translate_info.contains("Greetings"));
}

}  // namespace
