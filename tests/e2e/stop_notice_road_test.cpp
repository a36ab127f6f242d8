// The server stop notice end to end: the sample role's server announces a stop, the main screen's
// countdown button opens the notice, and both countdowns fall each second.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "game/script/player/shut_down.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/hyperlink_processer.h"
#include "game/script/ui_stop_server_main.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

class StopNoticeRoad : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    StartServer(Account("existing_role.json", [](nlohmann::json& d) {
      for (auto& push : d["pushes"])
        if (push.value("id", "") == "S2C_SHUTDOWN_MSG_SYN") push["after"] = 0;
    }));
    EnterTheGame();
    ASSERT_TRUE(Pump([] { return g_game_client->mgr_shutdown->GetStopServerTime() != "0"; }));
    close_ = Number(g_game_client->mgr_shutdown->GetStopServerTime());
    ASSERT_EQ(Number(g_game_client->mgr_shutdown->GetOpenServerTime()) - close_, 6600);
  }
  static int64_t Number(const std::string& text) {
    int64_t v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
  }
  static CStopServerMainUI* Screen() {
    return static_cast<CStopServerMainUI*>(CUIManage::Singleton().GetUIController(CStopServerMainUI::kTypeName));
  }
  CStopServerMainPrefab& Panel() { return *Screen()->stop_server_main; }
  // Runs the client for whole seconds of the engine clock.
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) eng_.Advance(1);
  }

  int64_t close_ = 0;
};

TEST_F(StopNoticeRoad, TheCountdownButtonOpensTheNoticeWhoseCountdownsFallEachSecond) {
  eng_.server_clock().Set(close_ - 600);  // ten minutes before the stop
  Seconds(1);
  ASSERT_TRUE(ui_touch::Touch("CMainBaseInfoUI/CMainStopServerTimeFunPrefab/1"));
  Settle();
  ASSERT_TRUE(Panel().GetVisible());
  EXPECT_EQ(Panel().rlb_text->text, "Dear Knight, the server stops in 09:59 and opens again in 01:59:59");
  Seconds(1);
  EXPECT_EQ(Panel().rlb_text->text, "Dear Knight, the server stops in 09:58 and opens again in 01:59:58");
  // Sized to its text.
  const double text_height = Panel().rlb_text->height;
  EXPECT_GT(text_height, 0);
  EXPECT_EQ(Panel().img_text_bg->height, text_height + 10);
  EXPECT_EQ(Panel().img_bg->height, text_height + 28);
  EXPECT_EQ(Panel().GetSize().second, text_height + 28);

  // A link in the text goes to the link processor with its touch position.
  game::CHyperLinkProcesser* links = game::game_client::Find(&game::CGameClient::hyper_link_processer);
  ASSERT_NE(links, nullptr);
  ASSERT_TRUE(Panel().rlb_text->on_link);
  Panel().rlb_text->on_link(*Panel().rlb_text, engine::LinkInput{"goto:1", "here", 3, 4});
  EXPECT_EQ(links->screen_x, 3);
  EXPECT_EQ(links->screen_y, 4);

  // The back button closes it.
  ASSERT_TRUE(ui_touch::Touch("CStopServerMainUI/CStopServerMainPrefab_CPimBackBtnPrefab/0"));
  Settle();
  EXPECT_FALSE(Screen()->IsShowing());
}

TEST_F(StopNoticeRoad, OpenedAfterTheStopOrWithoutOneTheNoticeShowsNoPanel) {
  eng_.server_clock().Set(close_ + 5);
  eng_.Call("open", [] { game::Raise(EVTID::STOP_SERVER_MAIN_OPEN); });
  Settle();
  EXPECT_TRUE(Screen()->IsShowing());
  EXPECT_FALSE(Panel().GetVisible());
  eng_.Call("close", [] { game::Raise(EVTID::STOP_SERVER_MAIN_CLOSE); });
  Settle();

  // A stop record without times stores "0" for both: no panel either.
  eng_.server_clock().Set(close_ - 600);
  Arrive(MSGID::S2C_SHUTDOWN_MSG_SYN, CProtoS2CShutdownMsg{});
  EXPECT_EQ(g_game_client->mgr_shutdown->GetStopServerTime(), "0");
  EXPECT_EQ(g_game_client->mgr_shutdown->GetOpenServerTime(), "0");
  eng_.Call("open", [] { game::Raise(EVTID::STOP_SERVER_MAIN_OPEN); });
  Settle();
  EXPECT_FALSE(Panel().GetVisible());
}

}  // namespace
