// The own profile card and its name and portrait editors, over the player attributes, the hero
// manager and the profile manager.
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
#include "game/script/player/player_attribute.h"
#include "game/script/alliance/alliance_member_list_mgr.h"
#include "game/script/ui_player_detail.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using namespace ::testing;

// Drives the player's own card, name editor, introduction editor and portrait list through game
// events and taps, then reads the controls back by path. The fixture puts a known attribute record
// into the game client, and the tests open a screen with an event, touch it, and check its texts,
// its visibility, the events raised and the messages sent. The event history and the record of
// sent messages are shared through the engine, so a test clears them just before the step it
// measures. A changed attribute reaches an open card through PLAYER_ATTRIBUTE_UPDATE, which the
// tests raise themselves.
const std::string kCard = "CPlayerDetailUI/CPlayerDetailPrefab/";
const std::string kName = "CPlayerDetailChangeNameUI/CPlayerDetailChangeNamePrefab/";
const std::string kIntro = "CPlayerDetailChangeIntroUI/CPlayerDetailChangeIntroPrefab/";
const std::string kFaces = "CPlayerDetailChangeFaceIdUI/CPlayerDetailChangeFaceIdPrefab/";

class PlayerDetail : public test_support::GameRoad {
 protected:
  // The language files are added after LoadGame and before any screen opens, because the tests
  // compare the translated texts. The starting player has a bound name, face 7 and 100 diamonds.
  void SetUp() override {
    BootToLogin();
    LoadGame();
    for (const char* file : {"/language/lang_player_detail.xml", "/language/lang_common_messagebox.xml",
                             "/language/lang_login.xml"})
      CLanguageMgr::Get().AddFileByResource(file);
    Attribute(1, 7, 100);
  }
  // Hands the record straight to the player attributes instead of sending it as a message. It
  // raises no event itself, so a test with an open card has to raise PLAYER_ATTRIBUTE_UPDATE
  // afterwards. VIP level 2 and power 98765 are fixed here and expected on the card as "2" and
  // "98,765".
  void Attribute(int32_t bind, int32_t face, int64_t diamonds) {
    CProtoAttribute record;
    record.Name = "Knight";
    record.BindName = bind;
    record.FaceId = face;
    record.VipLevel = 2;
    record.PowerVal = "98765";
    record.DiamondSys = std::to_string(diamonds);
    record.DiamondBuy = "0";
    eng_.Call("attribute", [&] { g_game_client->player_attribute->HandleInitAttribute(record); });
  }
  // Without a second argument the event carries 0, which the name editor takes as the player's own
  // name; 1 selects the team name.
  void Raise(int id, int i = 0) {
    eng_.Call("raise", [&] { eng_.events().Raise(id, engine::Args(i)); });
  }
  // The name must belong to a registered screen, as the controller is used without a null check.
  static bool Showing(const char* screen) { return CUIManage::Singleton().GetUIController(screen)->IsShowing(); }
  // The faces of the portrait list, row by row, "*" marking a dimmed one.
  std::vector<std::vector<std::string>> FaceRows() {
    std::vector<std::vector<std::string>> rows;
    // Neither loop knows a count: each runs until a path no longer resolves, so rows and cells
    // must be numbered without gaps.
    for (int r = 0;; ++r) {
      const std::string row = kFaces + "3[" + std::to_string(r) + "]/1";
      if (!At(row)) break;
      std::vector<std::string> faces;
      for (int i = 0;; ++i) {
        engine::Control* face = At(row + "[" + std::to_string(i) + "]/1");
        if (!face) break;
        // A hidden cell is skipped rather than ending the row, so visible cells behind it are
        // still collected.
        if (!face->visible) continue;
        // Dimming is read from the foreground colour: an alpha below 1 adds the star, so a dimmed
        // hero 2 reads as its icon path followed by "*". A face without a foreground colour counts
        // as usable.
        faces.push_back(face->image + (face->foreground && face->foreground->a < 1 ? "*" : ""));
      }
      rows.push_back(faces);
    }
    return rows;
  }
};

TEST_F(PlayerDetail, TheCardShowsThePlayerAndItsVipLevelOpensTheVipPage) {
  Raise(EVTID::PLAYER_DETAIL_OPEN);
  ASSERT_TRUE(Showing("CPlayerDetailUI"));
  EXPECT_EQ(At(kCard + "3")->text, "Knight");
  EXPECT_EQ(At(kCard + "10")->text, "98,765");
  EXPECT_EQ(At(kCard + "8")->text, "2");
  EXPECT_EQ(At(kCard + "4")->text, "No introduction yet");
  // Outside any alliance: the hint, no flag and no rank.
  EXPECT_EQ(At(kCard + "15")->text, "No alliance");
  EXPECT_TRUE(At(kCard + "15")->visible);
  EXPECT_FALSE(At(kCard + "14")->visible);
  EXPECT_FALSE(At(kCard + "13")->visible);

  // An attribute push fills the card again.
  Attribute(0, 7, 100);
  // The event is what makes the open card read the new record; a bind value of 0 then adds
  // "(guest)" to the name.
  Raise(EVTID::PLAYER_ATTRIBUTE_UPDATE);
  EXPECT_EQ(At(kCard + "3")->text, "Knight (guest)");

  // Each counter's info button opens its description tip.
  struct Info {
    int button;
    const char* text;
  };
  for (const Info& info : {Info{19, "Development grows"}, Info{20, "Power sums"}, Info{21, "Enemy troops"}}) {
    // Cleared on every round, so the count of one below covers this tap alone and not the tips of
    // earlier buttons.
    eng_.events().ClearHistory();
    ASSERT_TRUE(Tap(kCard + std::to_string(info.button)));
    const std::vector<std::string> tips = RaisedLines(EVTID::TIP_DIALOG_OPEN);
    // Has to stop the test on failure, because the next lines index the first tip.
    ASSERT_EQ(tips.size(), 1u) << info.button;
    EXPECT_THAT(tips[0], ::testing::StartsWith("7 ")) << info.button;
    EXPECT_THAT(tips[0], ::testing::HasSubstr(info.text)) << info.button;
    EXPECT_TRUE(Showing("CTipDialogUI")) << info.button;
  }

  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(kCard + "8"));
  // The argument 1 asks the purchase window for its VIP page; the card closes itself in the same
  // tap.
  EXPECT_THAT(RaisedLines(EVTID::PURCHASE_OPEN), ElementsAre("1"));
  EXPECT_FALSE(Showing("CPlayerDetailUI"));
}

TEST_F(PlayerDetail, InAnAllianceTheCardShowsItsNameRankAndFlagUntilThePlayerLeaves) {
  CLanguageMgr::Get().AddFileByResource("/language/lang_alliance.xml");
  // Sets all four alliance values before raising the update, so the card never refreshes from a
  // half-filled alliance. The uid comes last and is the one value that differs between the two
  // calls.
  auto join = [this](const char* uid) {
    eng_.Call("alliance", [uid] {
      CPlayerAttribute& player = *g_game_client->player_attribute;
      player.SetAllianceName("Wolves");
      player.SetAllianceFlag(7);
      player.SetAlliancePosition(2);
      player.SetAllianceUid(uid);
    });
    Raise(EVTID::PLAYER_ATTRIBUTE_UPDATE);
  };
  Raise(EVTID::PLAYER_DETAIL_OPEN);
  join("3001");
  EXPECT_EQ(At(kCard + "12")->text, "Wolves");
  // Position 2 is shown as its translated rank title, not as a number.
  EXPECT_EQ(At(kCard + "13")->text, "Diplomat");
  // Flag 7: background 0, pattern 0, symbol 7, one layer each.
  EXPECT_EQ(At(kCard + "14")->image, "/image/icon/alliance/alliance_c0.png");
  EXPECT_EQ(At(kCard + "41")->image, "/image/icon/alliance/alliance_b0.png");
  EXPECT_EQ(At(kCard + "42")->image, "/image/icon/alliance/alliance_a7.png");
  for (int id : {12, 13, 14, 41, 42}) EXPECT_TRUE(At(kCard + std::to_string(id))->visible) << id;
  EXPECT_FALSE(At(kCard + "15")->visible);

  // Name, flag and position are set to the same values as before, so the uid "0" alone decides
  // that the player has no alliance and that the card goes back to the hint.
  join("0");
  EXPECT_EQ(At(kCard + "15")->text, "No alliance");
  EXPECT_TRUE(At(kCard + "15")->visible);
  for (int id : {12, 13, 14}) EXPECT_FALSE(At(kCard + std::to_string(id))->visible) << id;
}

TEST_F(PlayerDetail, TheNameEditorShowsTheCostOnlyForABoundOwnName) {
  struct Case {
    int type;
    int32_t bind;
    bool cost;
    const char* submit;
  };
  // Type 0 with a bound name costs 50 and leaves the button text empty, since controls 6 and 7
  // show the price. Type 0 with an unbound name is free, and type 1, the team name, has no cost
  // even though the player's own name is bound.
  const Case cases[] = {{0, 1, true, ""}, {0, 0, false, "Free change"}, {1, 1, false, "OK"}};
  for (const Case& c : cases) {
    Attribute(c.bind, 7, 100);
    Raise(EVTID::PLAYER_DETAIL_CHANGE_NAME_OPEN, c.type);
    ASSERT_TRUE(Showing("CPlayerDetailChangeNameUI")) << c.type << c.bind;
    EXPECT_EQ(At(kName + "7")->visible, c.cost) << c.type << c.bind;
    EXPECT_EQ(At(kName + "6")->visible, c.cost) << c.type << c.bind;
    if (c.cost) {
      EXPECT_EQ(At(kName + "7")->text, "50");
    }
    EXPECT_EQ(At(kName + "8")->text, c.submit) << c.type << c.bind;
    // Closing between cases makes the next event a real opening, with the type and bind value of
    // that case.
    Raise(EVTID::PLAYER_DETAIL_CHANGE_NAME_CLOSE);
  }

  // An empty box sends nothing; a team name goes to the alliance members, a refused own name stays.
  Raise(EVTID::PLAYER_DETAIL_CHANGE_NAME_OPEN, 1);
  eng_.net().ClearCalls();
  // The box is still empty here. The expectation after the second tap lists exactly one message,
  // which proves that this tap sent nothing.
  ASSERT_TRUE(Tap(kName + "8"));
  ASSERT_TRUE(ui_touch::Type(kName + "3", "Scouts"));
  ASSERT_TRUE(Tap(kName + "8"));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ALLIANCE_TEAM_SET_NAME)));
  // Cleared before the own-name part, so the later check for no messages does not see the team
  // name request.
  eng_.net().ClearCalls();
  Raise(EVTID::PLAYER_DETAIL_CHANGE_NAME_CLOSE);
  Raise(EVTID::PLAYER_DETAIL_CHANGE_NAME_OPEN, 0);
  EXPECT_EQ(At(kName + "3")->text, "") << "the box empties when the editor hides";
  // One letter is below the minimum of two, so the tap gives the tooltip, sends nothing and keeps
  // the editor open.
  ASSERT_TRUE(ui_touch::Type(kName + "3", "a"));
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(kName + "8"));
  EXPECT_THAT(Tooltips(), ElementsAre("The name must be 2 to 12 letters long"));
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_TRUE(Showing("CPlayerDetailChangeNameUI"));
}

TEST_F(PlayerDetail, ThePortraitListHoldsTheDefaultsThenUsableThenDimmedHeroes) {
  Raise(EVTID::PLAYER_DETAIL_CHANGE_FACE_ID_OPEN);
  ASSERT_TRUE(Showing("CPlayerDetailChangeFaceIdUI"));
  // Ids 0 and -1 stand for the two default portraits, which are listed even when the player owns
  // no hero.
  const std::string d0 = CPlayerAttribute::GetFaceIcon(int64_t{0});
  const std::string d1 = CPlayerAttribute::GetFaceIcon(int64_t{-1});
  EXPECT_THAT(FaceRows(), ElementsAre(ElementsAre(d0, d1)));
  Raise(EVTID::PLAYER_DETAIL_CHANGE_FACE_ID_CLOSE);

  // Seven heroes, hero 2 of quality 1: nine faces in rows of 4, 4 and 1, the dimmed one last.
  test_support::OwnHeroes({2});
  for (int32_t id : {1, 3, 4, 5, 6, 7})
    g_game_client->mgr_hero_info->arr_hero_have_got[id] =
        std::make_shared<CHeroInfo>(test_support::HeroData(id, 1, 2), true);
  // Makes hero 3 the current face before the list opens, so the list opens with a face that is
  // among its cells.
  Attribute(1, 3, 100);
  Raise(EVTID::PLAYER_DETAIL_CHANGE_FACE_ID_OPEN);
  const auto rows = FaceRows();
  // Two defaults, six usable heroes and one dimmed hero make nine faces: 4 + 4 + 1. The row count
  // must hold before the rows are indexed.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].size(), 4u);
  EXPECT_EQ(rows[1].size(), 4u);
  EXPECT_THAT(rows[2], ElementsAre(CPlayerAttribute::GetFaceIcon(int64_t{2}) + "*"));

  // The current face is selected; submitting it closes without a request.
  eng_.net().ClearCalls();
  ASSERT_TRUE(Tap(kFaces + "4"));
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_FALSE(Showing("CPlayerDetailChangeFaceIdUI"));

  // A dimmed face warns and selects nothing; a usable one is sent.
  Raise(EVTID::PLAYER_DETAIL_CHANGE_FACE_ID_OPEN);
  eng_.events().ClearHistory();
  // Row 2, cell 0 is the dimmed hero. Within a cell, control 1 is the face to tap and control 2
  // the selection mark.
  ASSERT_TRUE(Tap(kFaces + "3[2]/1[0]/1"));
  EXPECT_THAT(Tooltips(), ElementsAre("This hero's quality is too low for a portrait"));
  EXPECT_FALSE(At(kFaces + "3[2]/1[0]/2")->visible);
  // This is the first default portrait. It differs from the current face 3, so submitting it sends
  // the change request, unlike the submission above.
  ASSERT_TRUE(Tap(kFaces + "3[0]/1[0]/1"));
  EXPECT_TRUE(At(kFaces + "3[0]/1[0]/2")->visible);
  ASSERT_TRUE(Tap(kFaces + "4"));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PLAYER_CHANGE_HEAD)));
}

TEST_F(PlayerDetail, TheIntroductionEditorShowsTheStoredIntroductionEachTimeItOpens) {
  Raise(EVTID::PLAYER_DETAIL_CHANGE_INTRO_OPEN);
  ASSERT_TRUE(Showing("CPlayerDetailChangeIntroUI"));
  EXPECT_EQ(At(kIntro + "3")->text, "");
  EXPECT_EQ(At(kIntro + "3")->max_chars, 40);
  // Control 4 is visible while the box is empty, both at the first opening and after the draft is
  // dropped.
  EXPECT_TRUE(At(kIntro + "4")->visible);
  EXPECT_EQ(At(kIntro + "5")->text, "0/40");

  // Typed but not sent: the next opening shows the stored introduction again.
  ASSERT_TRUE(ui_touch::Type(kIntro + "3", "draft"));
  // The counter follows the typing at once: "draft" has five letters out of the 40 allowed.
  EXPECT_EQ(At(kIntro + "5")->text, "5/40");
  // Control 2 closes the editor without storing the draft, which is why the next opening shows an
  // empty box.
  ASSERT_TRUE(Tap(kIntro + "2"));
  EXPECT_FALSE(Showing("CPlayerDetailChangeIntroUI"));
  Raise(EVTID::PLAYER_DETAIL_CHANGE_INTRO_OPEN);
  EXPECT_EQ(At(kIntro + "3")->text, "");
  EXPECT_TRUE(At(kIntro + "4")->visible);

  // An empty introduction is sent as it stands; the screen stays until the reply closes it.
  eng_.net().ClearCalls();
  ASSERT_TRUE(Tap(kIntro + "6"));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PLAYER_CHANGE_INTRO)));
  EXPECT_TRUE(Showing("CPlayerDetailChangeIntroUI"));
}

}  // namespace
