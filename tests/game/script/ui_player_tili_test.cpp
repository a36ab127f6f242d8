// The stamina screen and the purchase screen driven by their events and touches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/ui_player_tili.h"
#include "support/game_road.h"

namespace {

using namespace game;

// Checks the stamina screen, its purchase screen and the purchase limit dialog against a clock
// that starts at a fixed second. Attribute messages set stamina, growth, purchases made and VIP
// level, and the screens then derive their countdowns and button states from them. Push comes
// before the opening event, so the screen opens on the values under test. Time moves through the
// engine's Advance, which lets a test see a countdown change without waiting.
constexpr int64_t kNow = 1700000000;
constexpr const char* kTili = "CPlayerTiliUI/CPlayerTiliPrefab/";
constexpr const char* kBuy = "CTiliBuyUI/CTiliBuyPrefab/";
constexpr const char* kDialog = "CCommonDialogUI/CCommonDialogPrefab/CCommonDialogItemPrefab/4";

class TiliScreensTest : public test_support::GameRoad {
 protected:
  // Fixes the zone to UTC through the base constructor, which runs before SetUp loads the game.
  TiliScreensTest() : GameRoad("UTC") {}
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_player_detail.xml"});
  }
  void Raise(int event, engine::EventArgs args = {}) {
    eng_.Call("raise", [&] { eng_.events().Raise(event, args); });
  }
  // An attribute push: VIP 0 has a maximum of 100 and 5 buys, VIP 4 10 buys.
  void Push(int32_t tili, int32_t inc, int32_t buys, int32_t vip = 0, int64_t diamonds = 100) {
    CProtoAttribute r;
    r.TiliVal = tili;
    r.TiliInc = inc;
    // The offset equals the starting clock, so no part of the current point has grown yet and the
    // countdown starts at a whole interval.
    r.TiliTimeOffset = static_cast<int32_t>(kNow);
    r.VipLevel = vip;
    r.BuyTiliTimes = buys;
    r.DiamondSys = std::to_string(diamonds);
    // The record arrives as a server message and so takes the game's own message path.
    Arrive(MSGID::S2C_PLAYER_ATTR_SYN, r);
  }
  std::string Text(const std::string& path) { return ui_touch::Lookup(path)->text; }
  bool Showing(const char* name) { return CUIManage::Singleton().GetUIController(name)->IsShowing(); }
};

TEST_F(TiliScreensTest, CountdownsReadFullAtTheMaximumAndAreEqualOnePointBelow) {
  struct Case {
    int32_t tili, inc;
    std::string one, all;
  };
  // With a growth of 10, a point takes six minutes. At 99 one point is missing, so both countdowns
  // read 00:06:00; at 40 sixty are missing, and 60 times 6 minutes gives 06:00:00. Stamina above
  // the maximum, as 130, still reads "Full", and without growth both texts stay empty.
  const Case cases[] = {
      {100, 10, "Full", "Full"},
      {130, 10, "Full", "Full"},
      {99, 10, "00:06:00", "00:06:00"},
      {40, 10, "00:06:00", "06:00:00"},
      {40, 0, "", ""},
  };
  for (const Case& c : cases) {
    Push(c.tili, c.inc, 0);
    Raise(EVTID::PLAYER_TILI_OPEN);
    EXPECT_EQ(Text(std::string(kTili) + "4"), c.one) << c.tili << " " << c.inc;
    EXPECT_EQ(Text(std::string(kTili) + "6"), c.all) << c.tili << " " << c.inc;
    Raise(EVTID::PLAYER_TILI_CLOSE);
  }
  Push(40, 10, 0);
  Raise(EVTID::PLAYER_TILI_OPEN);
  // One second takes the next-point countdown from 00:06:00 to 00:05:59.
  eng_.Advance(1);
  EXPECT_EQ(Text(std::string(kTili) + "4"), "00:05:59") << "the one-second refresh";
}

TEST_F(TiliScreensTest, TheBuyButtonFollowsThePurchasesLeft) {
  struct Case {
    int32_t buys, vip;
    std::string count;
    bool grey;
    const char* opens;
  };
  // The text shows purchases left over the maximum: 5 - 3 leaves 2, and a count of 0 changes its
  // colour code. At VIP 0 a used-up count keeps the button active and opens a dialog, while at VIP
  // 4 with all 10 used it turns grey.
  const Case cases[] = {
      {3, 0, "/l:2/c#FF#2E#FF#00</5", false, "CTiliBuyUI"},
      {5, 0, "/l:0/c#FF#FF#00#00</5", false, "CCommonDialogUI"},
      {10, 4, "/l:0/c#FF#FF#00#00</10", true, nullptr},
  };
  for (const Case& c : cases) {
    Push(50, 10, c.buys, c.vip);
    Raise(EVTID::PLAYER_TILI_OPEN);
    EXPECT_EQ(Text(std::string(kTili) + "8"), c.count) << c.buys;
    EXPECT_EQ(ui_touch::Lookup(std::string(kTili) + "9")->grey, c.grey) << c.buys;
    ASSERT_TRUE(ui_touch::Touch(std::string(kTili) + "9"));
    if (c.opens) {
      EXPECT_TRUE(Showing(c.opens)) << c.buys;
    } else {
      // The touch on the grey button still lands, but neither screen may open.
      EXPECT_FALSE(Showing("CTiliBuyUI"));
      EXPECT_FALSE(Showing("CCommonDialogUI"));
    }
    // Closes whatever the case opened, so a screen left showing cannot satisfy the next case.
    CUIManage::Singleton().CloseStack();
  }
}

TEST_F(TiliScreensTest, TheLimitDialogCountsDownToTheDailyReset) {
  Push(50, 10, 5);
  Raise(EVTID::PLAYER_TILI_BUY_LIMIT_COUNT);
  ASSERT_TRUE(Showing("CCommonDialogUI"));
  const std::string first = Text(kDialog);
  // The two texts are compared with each other rather than with a fixed time, so the test needs no
  // knowledge of the reset hour.
  eng_.Advance(1);
  const std::string second = Text(kDialog);
  EXPECT_NE(first, second);
  EXPECT_THAT(first, ::testing::HasSubstr("More purchases in"));
}

TEST_F(TiliScreensTest, APurchaseThatFillsStaminaClosesThePurchaseScreenOnTheUpdate) {
  Push(50, 10, 1);
  Raise(EVTID::PLAYER_TILI_OPEN);
  ASSERT_TRUE(ui_touch::Touch(std::string(kTili) + "9"));
  ASSERT_TRUE(Showing("CTiliBuyUI"));
  EXPECT_EQ(Text(std::string(kBuy) + "4"), "50");
  eng_.net().ClearCalls();
  ASSERT_TRUE(ui_touch::Touch(std::string(kBuy) + "5"));
  EXPECT_EQ(Sent(), std::vector<std::string>{SendOf(MSGID::C2S_BUY_TILI)});
  CProtoS2CBuyTiliResp reply;
  reply.Result = 0;
  // A successful reply alone does not close the purchase screen: stamina is still 50 of 100.
  Arrive(MSGID::S2C_BUY_TILI_RESP, reply);
  EXPECT_TRUE(Showing("CTiliBuyUI")) << "stamina is still below the maximum";
  // Stamina reaches the maximum of 100 and a second reply follows; the state is read after both,
  // with the stamina screen still open underneath.
  Push(100, 10, 2);
  Arrive(MSGID::S2C_BUY_TILI_RESP, reply);
  EXPECT_FALSE(Showing("CTiliBuyUI"));
  EXPECT_TRUE(Showing("CPlayerTiliUI"));
  EXPECT_EQ(Text(std::string(kTili) + "4"), "Full");
}

}  // namespace
