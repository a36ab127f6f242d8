// Profile changes end to end: the local server refuses a taken name and accepts another, takes a
// portrait and an introduction, and its pushes carry the new values into the player attributes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/other_alliance_info.h"
#include "game/script/player_info_mgr.h"
#include "game/script/query_info_mgr.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Both accessors go through g_game_client at each call rather than keeping a reference, so they
// are usable only while the client exists.
class ProfileEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("existing_role.json", {"/language/lang_player_detail.xml"});
    // Drops what entering the game raised, so the event counts in the tests start from zero.
    eng_.events().ClearHistory();
  }
  CPlayerInfoMgr& Mgr() { return *g_game_client->mgr_player_infor; }
  CPlayerAttribute& Player() { return *g_game_client->player_attribute; }
};

TEST_F(ProfileEndToEnd, ARenameIsAcceptedAfterARefusedOne) {
  // The known starting name shows that the later wait for "Paladin" ends through a change and not
  // at once.
  ASSERT_EQ(Player().GetName(), "Knight");
  eng_.Call("touch", [&] { Mgr().SendName("Baron"); });
  ASSERT_TRUE(Pump([&] { return !Tooltips().empty(); }));
  EXPECT_THAT(Tooltips(), Contains("This name is already taken"));
  // A refusal must not raise the close event, so the single one counted after the second try
  // belongs to the accepted name.
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_DETAIL_CHANGE_NAME_CLOSE), 0);

  eng_.Call("touch", [&] { Mgr().SendName("Paladin"); });
  // Waits for the name itself, since a wait for just any tooltip could be met by the one the
  // refusal left.
  ASSERT_TRUE(Pump([&] { return Player().GetName() == "Paladin"; }));
  EXPECT_THAT(Tooltips(), Contains("Profile changed"));
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_DETAIL_CHANGE_NAME_CLOSE), 1);
  EXPECT_EQ(Player().GetDiamond(), 50) << "the bound name's change cost its diamonds";
  // The refused name counts too: both tries reach the server, which makes the decision.
  EXPECT_EQ(server_->CountOf(MSGID::C2S_PLAYER_CHANGE_NAME), 2);
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(ProfileEndToEnd, APortraitAndAnIntroductionChange) {
  ASSERT_EQ(Player().GetFaceId(), 7);
  eng_.Call("touch", [&] { Mgr().SendFaceId(3); });
  ASSERT_TRUE(Pump([&] { return Player().GetFaceId() == 3; }));
  // Checked with no further wait, so the event has to be raised by the time the attribute shows
  // the new portrait.
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_DETAIL_CHANGE_FACE_ID_CLOSE), 1);

  eng_.Call("touch", [&] { Mgr().SendIntro("Traders welcome at my gates."); });
  ASSERT_TRUE(Pump([&] { return Player().GetIntro() == "Traders welcome at my gates."; }));
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_DETAIL_CHANGE_INTRO_CLOSE), 1);
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(ProfileEndToEnd, AnotherPlayersCardIsFilledByTheServersAnswer) {
  const std::string card = "CQueryPlayerInfoUI/CQueryPlayerInfoPrefab/";
  eng_.Call("touch", [&] { eng_.events().Raise(EVTID::QUERY_PLAYER_INFO_OPEN, engine::Args(0, "2001")); });
  ASSERT_TRUE(Pump([&] { return ui_touch::Lookup(card + "3")->text == "Archer"; }));
  EXPECT_EQ(ui_touch::Lookup(card + "15")->text, "Allies wanted for the northern pass.");
  EXPECT_EQ(ui_touch::Lookup(card + "7")->text, "18,000");
  // The alliance's name arrives through the alliance cache's own query, sent on its frame timer.
  ASSERT_TRUE(Pump([&] {
    // Each pass moves the clock by one whole period so that the cache's timer can come due; later
    // passes leave room for the answer to arrive.
    eng_.Advance(COtherAllianceBaseMgr::kFramePeriod);
    return ui_touch::Lookup(card + "11")->text == "Wolves";
  }));
  // Flag 4 of the alliance's record: background 0, pattern 0, symbol 4.
  EXPECT_EQ(ui_touch::Lookup(card + "12")->image, "/image/icon/alliance/alliance_c0.png");
  EXPECT_EQ(ui_touch::Lookup(card + "41")->image, "/image/icon/alliance/alliance_b0.png");
  // Only the symbol's number is not 0, so this 4 would expose a symbol swapped with either of the
  // other two layers.
  EXPECT_EQ(ui_touch::Lookup(card + "42")->image, "/image/icon/alliance/alliance_a4.png");

  eng_.Call("touch", [&] { eng_.events().Raise(EVTID::QUERY_PLAYER_INFO_OPEN, engine::Args(0, "4242")); });
  // This wait relies on the first card having raised no tooltip; an earlier one would end it
  // before the refusal arrives.
  ASSERT_TRUE(Pump([&] { return !Tooltips().empty(); }));
  EXPECT_THAT(Tooltips(), Contains("This player was not found"));
  // A failed query leaves the card as the last successful one filled it.
  EXPECT_EQ(ui_touch::Lookup(card + "3")->text, "Archer");
  EXPECT_TRUE(server_->failures().empty());
}

}  // namespace
