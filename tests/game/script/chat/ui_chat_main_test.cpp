// The chat screen, the main screen's chat strip, the broadcast banner and the coordinate box, as
// a player drives them over the world map.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/utf8.h"
#include "engine/gui/rich_markup.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/chat/ui_chat_main.h"
#include "game/script/common/setting.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"
#include "game/script/ui_main_chat.h"
#include "game/script/ui_main_city_msg_top.h"
#include "support/chat_lines.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int64_t kNow = 1700000000;
// Paths name a control by the numbers of its parents under the prefab, and [n] picks a list row:
// kMain + "3[0]/4" is the translate button of the first message.
const std::string kMain = "CChatMainUI/CChatMainPrefab/";
const std::string kDown = "CChatMainUI/CChatMainDownPrefab/";
const std::string kStrip = "CMainChatUI/CMainChatPrefab/";

using test_support::ChatLine;

// Row 1: channels 0 and 1, a carousel.
CProtoNLogic2ClientSynChat Announcement(std::vector<std::string> parms) {
  // The time is fixed, so announcements made here share one second. The text is refused unless its
  // three pieces are there.
  return test_support::SystemChatLine(1, kNow, std::move(parms));
}

// Enters the game as role 1001 on the world map, so the strip, the banner and the coordinate box
// are up before a test starts; the chat screen is opened by the test itself.
class ChatScreens : public test_support::GameRoad {
 protected:
  ChatScreens() : GameRoad("UTC") {}
  void SetUp() override {
    LoadGameWith({"/language/lang_chat.xml"});
    eng_.server_clock().Set(kNow);
    eng_.Call("entry", [] { g_game_client->EnterGame(); });
    eng_.Advance(0);
    MapListArrives();
    g_game_client->player_attribute->role_id = "1001";
  }
  // The tap, then a frame of no time for what it starts.
  bool Tap(const std::string& path) {
    const bool done = GameRoad::Tap(path);
    eng_.Advance(0);
    return done;
  }
  void Open() {
    Raise(EVTID::CHAT_MAIN_OPEN);
    eng_.Advance(0);
  }
  CChatMainUI& Screen() { return *static_cast<CChatMainUI*>(CUIManage::Singleton().GetUIController("CChatMainUI")); }
  // Needs the chat screen opened first, since it dereferences ui_main.
  CChatMainPrefab& Panel() { return *Screen().ui_main; }
  CMainChatUI& Strip() { return *static_cast<CMainChatUI*>(CUIManage::Singleton().GetUIController("CMainChatUI")); }
  int Rows() { return Panel().GetScrollListItemCount(Panel().scl_msg); }
  CChatMainMsgItemPrefab* Row(int i) {
    return dynamic_cast<CChatMainMsgItemPrefab*>(Panel().GetScrollListItem(Panel().scl_msg, i));
  }
  // Reads the strip's rows in list order as a player sees them, with the markup taken out.
  std::vector<std::string> StripRows() {
    std::vector<std::string> out;
    CMainChatPrefab& strip = *Strip().main_chat;
    for (int i = 0; i < strip.GetScrollListItemCount(strip.chat_scl); ++i)
      out.push_back(engine::RichShownText(ui_touch::Lookup(kStrip + "2[" + std::to_string(i) + "]/1")->text));
    return out;
  }
};

TEST_F(ChatScreens, ABubbleFitsItsTextAndGivesUpRoomForTheTranslateButton) {
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(1, "ok", kNow));                  // another's: translatable
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(1, "me too", kNow + 1, "1001"));  // own: no translation
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(1, "12345", kNow + 2));           // a number: no translation
  Open();
  ASSERT_EQ(Rows(), 3);
  auto* other = dynamic_cast<CChatMsgTextTempletPrefab*>(Row(0)->content_item);
  auto* own = dynamic_cast<CChatMsgTextTempletPrefab*>(Row(1)->content_item);
  ASSERT_TRUE(other && own);
  EXPECT_TRUE(Row(0)->btn_translate->visible);
  EXPECT_FALSE(Row(1)->btn_translate->visible);
  EXPECT_FALSE(Row(2)->btn_translate->visible);
  // The bubble layout is 280 wide with a 270-wide label.
  EXPECT_EQ(other->w_msg_rlb, 270 - kTranslateButtonRoom);
  // The button's room is taken from the bubble and from its label alike, so the 10 units between
  // their widths stay.
  EXPECT_EQ(other->width_gui, 280 - kTranslateButtonRoom);
  EXPECT_EQ(own->w_msg_rlb, 270);
  // "ok" is 20 wide, + 5 is below the least width: 38, centred.
  EXPECT_EQ(other->message_rlb->width, kBubbleMinWidth);
  EXPECT_EQ(other->message_rlb->align, engine::TextAlign::Center);
  // The bubble shrinks by what the label does not use: 280 - room + 38 - (270 - room) = 48, so the
  // button's room cancels out.
  EXPECT_EQ(other->GetSize().first, 280 - kTranslateButtonRoom + kBubbleMinWidth - (270 - kTranslateButtonRoom));
  EXPECT_EQ(Row(1)->background_img->scale_x, -1) << "an own bubble is mirrored";
}

TEST_F(ChatScreens, ARowShowsItsTranslationAndItsCancelShowsTheOriginalWithoutARequest) {
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(1, "Good morning", kNow));
  Open();
  eng_.translation().SetAnswer("Good morning", "Bonjour");
  ASSERT_TRUE(Tap(kMain + "3[0]/4"));
  // The answer is not there at once: Poll delivers it and the frame after it follows before the
  // row is read.
  eng_.translation().Poll();
  eng_.Advance(0);
  EXPECT_EQ(ui_touch::Lookup(kMain + "3[0]/3[0]/1")->text, "Bonjour");
  EXPECT_EQ(Row(0)->btn_translate->image, "/image/gui_2/news_fanyi01.png");
  const std::size_t requests = eng_.translation().Log().size();
  ASSERT_TRUE(Tap(kMain + "3[0]/4"));
  EXPECT_EQ(ui_touch::Lookup(kMain + "3[0]/3[0]/1")->text, "Good morning");
  EXPECT_EQ(eng_.translation().Log().size(), requests);

  // A failed translation says so and leaves the line; a translated source answers from the cache.
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(1, "Unknown words", kNow + 1));
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(kMain + "3[1]/4"));
  eng_.translation().Poll();
  eng_.Advance(0);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("translate_fail")));
  EXPECT_EQ(ui_touch::Lookup(kMain + "3[1]/3[0]/1")->text, "Unknown words");
  ASSERT_TRUE(Tap(kMain + "3[0]/4"));
  EXPECT_EQ(ui_touch::Lookup(kMain + "3[0]/3[0]/1")->text, "Bonjour");
  // One more request than before, the failed one: the second translation of "Good morning" came
  // from the cache.
  EXPECT_EQ(eng_.translation().Log().size(), requests + 1);
}

TEST_F(ChatScreens, ScrolledUpArrivalsCountOnTheUnreadButtonUntilItIsTapped) {
  for (int i = 0; i < 6; ++i) Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(1, "line " + std::to_string(i), kNow + i));
  Open();
  ASSERT_EQ(Rows(), 6);
  // The offset at which the last row touches the bottom: the height of the whole content less the
  // height of the list.
  const double end = Panel().VirtualRange() - Panel().scl_msg->height;
  EXPECT_EQ(Panel().scl_msg->list()->offset, end) << "the list opens at its end";
  // Pulling from y 10 down to 300 moves the list back to older lines, and being away from the end
  // sets cur_lock.
  eng_.Call("drag", [&] { ui_touch::Drag(kMain + "3", 10, 10, 10, 300); });
  ASSERT_TRUE(Panel().cur_lock);
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(1, "new 1", kNow + 10));
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(1, "new 2", kNow + 11));
  ASSERT_TRUE(Panel().btn_unread->visible);
  // One for each line that came while locked; tapping the button jumps to the end, unlocks and
  // hides it.
  EXPECT_EQ(Panel().btn_unread->text, "2");
  EXPECT_LT(Panel().scl_msg->list()->offset, Panel().VirtualRange() - Panel().scl_msg->height) << "no scroll while locked";
  ASSERT_TRUE(Tap(kMain + "4"));
  EXPECT_FALSE(Panel().btn_unread->visible);
  EXPECT_FALSE(Panel().cur_lock);
  EXPECT_EQ(Panel().scl_msg->list()->offset, Panel().VirtualRange() - Panel().scl_msg->height);

  // The own message scrolls to the end even while locked.
  eng_.Call("drag", [&] { ui_touch::Drag(kMain + "3", 10, 10, 10, 300); });
  ASSERT_TRUE(Panel().cur_lock);
  // The role id 1001 is what makes this one scroll: the two before came from another role and were
  // only counted.
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(1, "mine", kNow + 12, "1001"));
  EXPECT_FALSE(Panel().cur_lock);
  EXPECT_EQ(Panel().scl_msg->list()->offset, Panel().VirtualRange() - Panel().scl_msg->height);
}

TEST_F(ChatScreens, TheAllianceChannelWithoutAnAllianceShowsItsHintsAndNoMessages) {
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(2, "members only", kNow));
  Open();
  Raise(EVTID::CHAT_CHANNEL_CHANGE, engine::Args(0, "2"));
  eng_.Advance(0);
  EXPECT_EQ(Panel().cur_channel, 2);
  EXPECT_TRUE(Panel().lb_alliance_explain_1->visible);
  EXPECT_TRUE(Panel().btn_alliance->visible);
  // The alliance line has arrived but is not shown, since the role has no alliance; the channel's
  // hints stand in its place.
  EXPECT_EQ(Rows(), 0);
  eng_.events().ClearHistory();
  eng_.Call("type", [&] { ui_touch::Type(kDown + "1", "hello"); });
  ASSERT_TRUE(Tap(kDown + "2"));
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("please_add_alliance_to_use_channel")));
  EXPECT_EQ(Panel().last_content, "hello");
}

TEST_F(ChatScreens, TheTeamTabShowsWithATeamAndAnOpeningTextFillsTheInput) {
  Raise(EVTID::CHAT_MAIN_OPEN, engine::Args(0, "look at 120,88"));
  eng_.Advance(0);
  EXPECT_EQ(Panel().last_content, "look at 120,88");
  EXPECT_EQ(ui_touch::Lookup(kDown + "1")->text, "look at 120,88");
  EXPECT_EQ(Panel().GetScrollListItemCount(Panel().scl_tab), 2) << "World and Alliance";
  g_game_client->player_attribute->alliance_team_uid = "77";
  // This event makes the open screen look at the team id again, and the third tab appears.
  Raise(EVTID::CHAT_INFO_UPDATE);
  eng_.Advance(0);
  EXPECT_EQ(Panel().GetScrollListItemCount(Panel().scl_tab), 3);
  ASSERT_TRUE(Tap(kMain + "2[2]/0"));
  EXPECT_EQ(Panel().cur_channel, 3);
  EXPECT_EQ(Panel().lb_title->text, g_fnStringFormat("channel_team"));
}

TEST_F(ChatScreens, TheEleventhEmoticonIsRefusedAndAGmLineNeverReachesChat) {
  Open();
  // The text argument names the place that asked for the emoticon; the chat screen takes picks
  // marked 3 and leaves the one marked 2 alone.
  for (int i = 1; i <= 10; ++i) Raise(EVTID::CHAT_EDIT_EXPRESSION, engine::Args(i, "3"));
  Raise(EVTID::CHAT_EDIT_EXPRESSION, engine::Args(5, "2"));  // another site's pick
  eng_.Advance(0);
  eng_.events().ClearHistory();
  Raise(EVTID::CHAT_EDIT_EXPRESSION, engine::Args(11, "3"));
  eng_.Advance(0);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("emoji_is_max", 10)));
  // Ten codes of 4 characters make 40, so neither the pick marked 2 nor the eleventh added
  // anything.
  EXPECT_EQ(Panel().last_content.size(), 40u);

  eng_.net().ClearCalls();
  // The three are a GM line with the ASCII mark, one with the full-width mark in UTF-8, and the
  // mark alone. The literal is split after \x81 because the a and d of addgold are hex digits and
  // would be read into the escape.
  for (const char* line : {"!addgold=100", "\xEF\xBC\x81" "addgold=5", "!"}) {
    eng_.Call("type", [&] { ui_touch::Type(kDown + "1", line); });
    ASSERT_TRUE(Tap(kDown + "2"));
  }
  // Looks at the calls to the network itself, so a chat message sent by another path than the send
  // button's would be found too.
  for (const std::string& call : eng_.net().Calls())
    EXPECT_THAT(call, Not(HasSubstr("Send " + std::to_string(MSGID::C2S_PLAYER_CHAT))));
}

// An emoticon goes after whole characters: an opening text cut inside its last character has that
// character replaced before the code, and the input shows UTF-8 only.
TEST_F(ChatScreens, AnEmoticonIsAddedOnlyAfterAWholeCharacter) {
  // \xC3 opens a two-byte character whose second byte is missing. It is replaced by U+FFFD, the
  // three bytes EF BF BD, so that the code of the emoticon cannot follow half a character.
  Raise(EVTID::CHAT_MAIN_OPEN, engine::Args(0, "caf\xC3"));
  eng_.Advance(0);
  EXPECT_EQ(ui_touch::Lookup(kDown + "1")->text, "caf\xEF\xBF\xBD");
  Raise(EVTID::CHAT_EDIT_EXPRESSION, engine::Args(1, "3"));
  eng_.Advance(0);
  EXPECT_EQ(Panel().last_content, "caf\xEF\xBF\xBD/e01");
  EXPECT_TRUE(engine::IsValidUtf8(ui_touch::Lookup(kDown + "1")->text));
}

TEST_F(ChatScreens, ARoleLinkOpensTheActionMenuAndAPlayersMarkupShowsAsText) {
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, Announcement({">/2>/2001>/1>/Archer", ">/0>/the fort", ">/8>/120>/88"}));
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(1, "/l:free gold/dg_open_url('http://x')<", kNow + 1));
  Open();
  ASSERT_EQ(Rows(), 2);
  eng_.events().ClearHistory();
  // Starts at false, and player_link below starts at true, so a lambda that never ran would fail
  // either check.
  bool tapped = false;
  eng_.Call("link", [&] { tapped = ui_touch::TapLink(kMain + "3[0]/3[0]/1", 1); });
  eng_.Advance(0);
  ASSERT_TRUE(tapped);
  bool menu = false;
  for (const auto& r : eng_.events().History())
    if (r.id == EVTID::INTERACTIVE_MENU_OPEN) menu = r.args.Text(3) == "2001";
  EXPECT_TRUE(menu);
  bool player_link = true;
  eng_.Call("link", [&] { player_link = ui_touch::TapLink(kMain + "3[1]/3[0]/1", 1); });
  EXPECT_FALSE(player_link) << "another player's line holds no link";
  // No dialog came up, so the address in the player's line was not acted on.
  EXPECT_TRUE(eng_.dialogs().Asked().empty());
}

TEST_F(ChatScreens, TheStripShowsTheFourNewestPassingTheSwitchesAndCutsLongLines) {
  ASSERT_TRUE(Strip().IsShowing());
  for (int i = 0; i < 6; ++i) Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(1, "w" + std::to_string(i), kNow + i));
  // Six lines came; the strip keeps the last four, with the newest at the end.
  EXPECT_THAT(StripRows(), ElementsAre(HasSubstr(":w2"), HasSubstr(":w3"), HasSubstr(":w4"), HasSubstr(":w5")));

  // The world switch off: older lines of other channels fill in; a system line needs a listed
  // channel switched on.
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(3, "team", kNow - 5));
  // This lists channels 0 and 1. Channel 0 counts as switched off and World is about to be, so the
  // line must vanish from the strip.
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, Announcement({"a", "b", "c"}));
  eng_.Call("tap", [&] { ui_touch::Touch(kStrip + "5"); });
  eng_.Advance(0);
  ASSERT_TRUE(Strip().ui_chat_channel_select_main->GetVisible());
  ASSERT_TRUE(Tap("CMainChatUI/CChatChannelMainPrefab/2[0]/1"));
  EXPECT_EQ(g_game_client->setting->Get("world_channel"), SettingValue(false));
  EXPECT_THAT(StripRows(), ElementsAre(HasSubstr("team")));

  // A content one unit too wide loses its last character and gets "..".
  const CChatMsg probe(ChatLine(3, "", kNow), 0);
  // What is left for the content once the role name and the channel tag are measured; the probe
  // has no content and lends only its name.
  const int64_t room = kStripNormalBudget - g_fnGetStrlengthInTextbox(probe.GetRoleName()) -
                       g_fnGetStrlengthInTextbox("[" + g_fnStringFormat("channel_team") + "]");
  const std::string fits(static_cast<std::size_t>(room - 1), 'x');
  EXPECT_THAT(g_fnStripNormalRow(CChatMsg(ChatLine(3, fits, kNow), 0)), HasSubstr(":" + fits));
  EXPECT_THAT(g_fnStripNormalRow(CChatMsg(ChatLine(3, fits + "y", kNow), 0)), HasSubstr(":" + fits + ".."));
  // Three letters fewer and a code of four make it one too long. Dropping a single character would
  // leave "/e0", so the code goes as a whole.
  EXPECT_THAT(g_fnStripNormalRow(CChatMsg(ChatLine(3, fits.substr(3) + "/e01", kNow), 0)),
              HasSubstr(":" + fits.substr(3) + ".."))
      << "no half emoticon code before the dots";

  // The chat screen's switch collapses the strip to its button.
  Open();
  ASSERT_TRUE(Tap(kMain + "8"));
  EXPECT_FALSE(Strip().main_chat->chat_scl->visible);
  EXPECT_TRUE(Strip().main_chat->btn_chat->visible);
  EXPECT_FALSE(Strip().ui_chat_channel_select_main->GetVisible());
}

TEST_F(ChatScreens, ASystemTextWhosePiecesDidNotAllComeIsRefusedAndNoRowShowsAPlaceholder) {
  // A shared rally report: text 33 takes the rally's leader, its target and the replay link.
  const std::vector<std::string> full = {">/2>/2002>/1>/Knight", ">/2>/2001>/1>/Archer", ">/0>/the replays"};
  // Builds a share by role 2002 that uses system text 33, with as many pieces as the case wants.
  const auto share = [](std::vector<std::string> parms, int64_t time) {
    CProtoNLogic2ClientSynChat r = ChatLine(1, "", time, "2002");
    r.LogicType = static_cast<int8_t>(EChatLogicType::Share);
    r.SystemChat.SysTid = 33;
    for (std::string& p : parms) r.SystemChat.MessageStr.emplace_back().String = std::move(p);
    return r;
  };
  struct Case {
    CProtoNLogic2ClientSynChat record;
    // The console names the first placeholder that has no piece: with none given it is {1}, and
    // with two of three it is {3}.
    std::string line;
  };
  const Case cases[] = {
      {share({}, kNow), "chat_system_33 came without its piece {1}"},
      {share({full[0], full[1]}, kNow), "chat_system_33 came without its piece {3}"},
      {Announcement({"a", "b"}), "chat_system_1 came without its piece {3}"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the one refusal found belongs to it.
    eng_.console().Clear();
    Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, c.record);
    std::vector<std::string> refusals;
    for (const std::string& line : eng_.console().Lines())
      if (line.find("came without") != std::string::npos) refusals.push_back(line);
    EXPECT_THAT(refusals, ElementsAre(HasSubstr(c.line)));
  }
  // A refused message is not stored in the manager's lists, from which the screen and the strip
  // take their rows.
  EXPECT_TRUE(g_game_client->mgr_chat->GetMsgList().empty());
  EXPECT_TRUE(g_game_client->mgr_chat->GetBroadcastMsgList().empty()) << "a refused announcement rolls no banner";

  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, share(full, kNow + 1));
  Open();
  ASSERT_EQ(Rows(), 1);
  auto* bubble = dynamic_cast<CChatBasicMsgTextTempletPrefab*>(Row(0)->content_item);
  ASSERT_NE(bubble, nullptr);
  const std::string row = engine::RichShownText(bubble->message_rlb->text);
  EXPECT_THAT(row, HasSubstr("The rally of Knight struck the city of Archer: the replays"));
  const std::vector<std::string> strip = StripRows();
  ASSERT_EQ(strip.size(), 1u);
  EXPECT_THAT(strip[0], HasSubstr("The rally of Knight"));
  for (const std::string& shown : {row, strip[0]}) EXPECT_EQ(shown.find('{'), std::string::npos) << shown;
}

TEST_F(ChatScreens, AnOpenChatScreenIsCarriedAcrossAVisitToAnotherState) {
  auto& box = *static_cast<CMainCoordinateUI*>(CUIManage::Singleton().GetUIController("CMainCoordinateUI"));
  Open();
  ASSERT_TRUE(Screen().IsShowing());
  // The old state is left before the new one is entered, since the strip closes the chat on the
  // first event and may reopen it on the second.
  const auto visit = [&](EGameState left, EGameState entered) {
    Raise(EVTID::GE_GAME_STATE_LEAVE, engine::EventArgs{static_cast<int>(left), 0, {}});
    Raise(EVTID::GE_GAME_STATE_ENTER, engine::EventArgs{static_cast<int>(entered), 0, {}});
    eng_.Advance(0);
  };
  visit(EGameState::Main, EGameState::Battle);
  EXPECT_FALSE(Strip().IsShowing());
  EXPECT_FALSE(Screen().IsShowing());
  // The strip remembers that it closed an open chat screen; the return to the map opens the screen
  // again and clears the mark.
  EXPECT_TRUE(Strip().chat_has_open);
  EXPECT_FALSE(box.IsShowing());
  EXPECT_FALSE(box.timer.has_value()) << "the refresh timer goes with the box";
  visit(EGameState::Battle, EGameState::Main);
  EXPECT_TRUE(Strip().IsShowing());
  EXPECT_TRUE(Screen().IsShowing()) << "reopened once on the return";
  EXPECT_FALSE(Strip().chat_has_open);
  EXPECT_TRUE(box.IsShowing());
  // The city view keeps the strip and the chat screen but not the coordinate box.
  visit(EGameState::Main, EGameState::MainBase);
  EXPECT_TRUE(Strip().IsShowing());
  EXPECT_TRUE(Screen().IsShowing());
  EXPECT_FALSE(box.IsShowing());
}

TEST_F(ChatScreens, AnnouncementsRollOneAfterAnotherAtOneSpeed) {
  auto& banner = *static_cast<CMainCityMsgTopUI*>(CUIManage::Singleton().GetUIController("CMainCityMsgTopUI"));
  ASSERT_TRUE(banner.IsShowing());
  CMainCityMsgTopPrefab& top = *banner.maincity_msg_top;
  EXPECT_FALSE(top.img_bg->visible);
  const double began = eng_.clock().Now();
  for (const char* place : {"north", "south", "east"}) Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, Announcement({"a", place, "c"}));
  ASSERT_TRUE(top.rolling);
  EXPECT_TRUE(top.img_bg->visible);
  EXPECT_THAT(top.rlb_msg->text, HasSubstr("north"));
  // Measured on the shown text, as markup takes no room on the banner.
  const double width = eng_.gui().metrics().TextWidth(engine::RichShownText(top.rlb_msg->text));
  // A text rolls from old_x until its whole length has passed the left edge, so it covers old_x +
  // width.
  const double seconds = (top.old_x + width) / kBannerSpeed;
  // Stops 0.05 seconds short of the end, and the next step of 0.1 goes 0.05 past it, which pins
  // the moment of change.
  eng_.Advance(seconds - 0.05);
  EXPECT_THAT(top.rlb_msg->text, HasSubstr("north")) << "still rolling";
  eng_.Advance(0.1);
  EXPECT_THAT(top.rlb_msg->text, HasSubstr("south"));
  EXPECT_EQ(top.rlb_msg->x, top.old_x) << "each starts from the start position";
  // An announcement leaves the queue when its roll ends, so two of three remain.
  EXPECT_EQ(g_game_client->mgr_chat->GetBroadcastMsgList().size(), 2u);

  // Showing again during a roll continues it from where the text is, without ending it.
  eng_.Advance(1);
  eng_.Call("refresh", [&] { top.RefreshData(); });
  // The second text set off at began + seconds, so its way is the speed times the time since then.
  // A refresh that started it afresh would put it back at old_x.
  EXPECT_NEAR(top.rlb_msg->x, top.old_x - kBannerSpeed * (eng_.clock().Now() - began - seconds), 1e-6);
  EXPECT_EQ(g_game_client->mgr_chat->GetBroadcastMsgList().size(), 2u);
  // Long enough for the two texts left to roll out; the bar hides with the last.
  eng_.Advance(60);
  EXPECT_TRUE(g_game_client->mgr_chat->GetBroadcastMsgList().empty());
  EXPECT_FALSE(top.img_bg->visible);
}

TEST_F(ChatScreens, TheCoordinateBoxFollowsTheCameraAndItsButtonsLeadToTheMapScreens) {
  auto& box = *static_cast<CMainCoordinateUI*>(CUIManage::Singleton().GetUIController("CMainCoordinateUI"));
  ASSERT_TRUE(box.IsShowing());
  CGameStateMain& map = *g_fnGetMainState();
  const auto [wx, wy] = map.hexa_map->OffsetToWorld(-3, 7);
  // A little off the cell's own point but still inside the cell, so the label must show the cell
  // and not the raw position. The negative column checks the conversion on that side of zero.
  map.main_camera->SetPosition(wx + 0.2, wy + 0.1, 0);
  // Gives the box's refresh timer time to run.
  eng_.Advance(0.05);
  const auto [gx, gy] = map.hexa_map->WorldToOffset(wx + 0.2, wy + 0.1);
  EXPECT_EQ(box.prefab->lb_position->text, "X:" + std::to_string(gx) + " Y:" + std::to_string(gy));
  EXPECT_EQ(gx, -3);
  EXPECT_EQ(gy, 7);
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap("CMainCoordinateUI/CMainCoordinatePrefab/1"));
  ASSERT_TRUE(Tap("CMainCoordinateUI/CMainCoordinatePrefab/5"));
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_POSITION_FAVORED_OPEN), 1);
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_MAP_OPEN), 1);
  // Without a camera the label keeps its text.
  const std::string shown = box.prefab->lb_position->text;
  // Moving the pointer out leaves main_camera null, and the refresh must cope with that; the
  // camera goes back before the test ends.
  std::unique_ptr<CMainCamera> camera = std::move(map.main_camera);
  eng_.Advance(0.05);
  EXPECT_EQ(box.prefab->lb_position->text, shown);
  map.main_camera = std::move(camera);
}

}  // namespace
