// The mail window driven as a player: the opening tab and selection, reading, the batch marks
// and bar, the system view's claim and choice, the alliance view's translation, and compose.
#include "game/script/mail/ui_mail_main.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gui/rich_markup.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/corner_mgr.h"
#include "game/script/expression/expression_mgr.h"
#include "game/script/expression/ui_chat_down_expression.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/mail/mail_mgr.h"
#include "game/script/mail/ui_edit_mail.h"
#include "game/script/player/player_attribute.h"
#include "support/mail_record.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Control paths go from the window down by child name, and a number in brackets picks a list row
// counted from zero: "4[1]/8" is child 8 of the second row of list 4.
const std::string kList = "CMailMainUI/CMailBasicMainPrefab/";

// A mail is unread unless the caller passes 1 as the last argument. That choice matters, since
// unread mails raise the badge that picks the opening tab.
CProtoMailInfo Record(const char* id, int function_id, int64_t time, int read = 0) {
  CProtoMailInfo r = test_support::MailRecord(id, function_id, time, read);
  r.TitleId = 101;
  r.ContentId = 102;
  return r;
}

// Tests file their mails before calling Open, because the opening tab, the selected row and the
// first read request all follow from what the box holds at that moment.
class MailWindow : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    // The tests compare captions as words, such as "Claim", so the mail texts must be loaded
    // before a window shows them.
    CLanguageMgr::Get().AddFileByResource("/language/lang_mail.xml");
    g_game_client->player_attribute->role_id = "1001";
    // Badges start from an empty message, which leaves the mails a test files to decide which tab
    // has one.
    g_game_client->mgr_corner->InitFromGameMessage({});
    // The login stage's mask stays open without an entry; the window is driven on its own.
    eng_.net().CancelAllMasks();
  }
  CMailMsgMgr& Box() { return *g_game_client->mgr_mail; }
  // The record goes straight into the box, without a server message arriving first.
  void File(const CProtoMailInfo& r) {
    eng_.Call("enter", [&] { Box().SetMailInfo(r); });
  }
  // The window is opened by its event, as the game does it, and the frame of no time lets the work
  // this starts finish before a test looks at the controls.
  void Open() {
    eng_.Call("raise", [&] { eng_.events().Raise(EVTID::MAIL_MAIN_OPEN); });
    eng_.Advance(0);
  }
  // The tap, then a frame of no time for what it starts.
  bool Tap(const std::string& path) {
    // The base's name is needed here: a plain Tap would call this method again without end. The
    // result is kept from before the frame, so it tells whether the tap itself found its control.
    const bool done = GameRoad::Tap(path);
    eng_.Advance(0);
    return done;
  }
  // The cast is unchecked, so the registered name and the class must go together.
  CMailMainUI& Window() { return *static_cast<CMailMainUI*>(CUIManage::Singleton().GetUIController("CMailMainUI")); }
  std::string RowTitle(int row) { return ui_touch::Lookup(kList + "4[" + std::to_string(row) + "]/1")->text; }
};

TEST_F(MailWindow, TheNewestUnreadMailOpensShownAndReadWithOneRequest) {
  File(Record("1", 10001, kNow - 500, 1));
  File(Record("2", 10001, kNow - 400, 1));
  File(Record("3", 10001, kNow - 300));
  File(Record("4", 10001, kNow - 200));
  File(Record("5", 10001, kNow - 100));
  Box().GetOneMailDataByMailId("4")->title_id = 103;
  // Requests sent during the fixture's start are dropped, so the exact list checked after opening
  // holds only what the window sends.
  eng_.net().ClearCalls();
  Open();
  EXPECT_EQ(Window().tab_sel, 4) << "the system tab, the first with a badge";
  ASSERT_EQ(Window().mail_frame->RowCount(), 5);
  EXPECT_EQ(Window().mail_frame->Row(0)->mail_data->GetMailId(), "5") << "the newest unread is the top row";
  // Rows run from newest to oldest: the mail of kNow - 100 is row 0 and the one of kNow - 500 is
  // row 4.
  EXPECT_EQ(Window().mail_frame->Row(4)->mail_data->GetMailId(), "1");
  ASSERT_TRUE(Window().mail_info_frame);
  EXPECT_EQ(Window().mail_info_frame->mail_data->GetMailId(), "5");
  EXPECT_TRUE(Box().GetOneMailDataByMailId("5")->IsRead());
  // Only the mail on show becomes read. The next unread row stays as it was until it is tapped.
  EXPECT_FALSE(Box().GetOneMailDataByMailId("4")->IsRead());
  // ElementsAre fails on an extra request as well as on a missing one, so this also proves that
  // opening asks the server for nothing else.
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_READ_MAIL)));
  const auto read = SentRecords<CProtoC2SReadMail>(MSGID::C2S_READ_MAIL);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].MessageU64[0].Value, "5");

  // Another row shows its mail; tapping the selected row again raises nothing.
  ASSERT_TRUE(Tap(kList + "4[1]/8"));
  EXPECT_EQ(Window().mail_info_frame->mail_data->GetMailId(), "4");
  // The first tap raised its own events. Without this the count below would include them.
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(kList + "4[1]/8"));
  EXPECT_EQ(RaisedCount(EVTID::MAIL_SHOW_CONTENT), 0);
}

TEST_F(MailWindow, TheBatchButtonMarksEveryRowThenUnmarksThemAndHidesTheBar) {
  // The last argument files all five as read, so no badge draws the window to the alliance tab and
  // the test has to switch there itself.
  for (const char* id : {"1", "2", "3", "4", "5"}) File(Record(id, 30001, kNow - 100, 1));
  Open();
  ASSERT_EQ(Window().tab_sel, 1) << "no badge: the person tab";
  ASSERT_TRUE(Tap("CMailMainUI/CVanoCommonBgPrefab/common_side_tab_item_2/0"));
  ASSERT_EQ(Window().cur_type, static_cast<int>(EMailType::Alliance));
  ASSERT_EQ(Window().mail_frame->RowCount(), 5);
  // Child 9 of a row is its mark and child 8 its body, so marking a row does not go through the
  // tap that shows its mail.
  ASSERT_TRUE(Tap(kList + "4[0]/9"));
  ASSERT_TRUE(Tap(kList + "4[2]/9"));
  EXPECT_EQ(Box().GetBatchMailNum(), 2);
  EXPECT_TRUE(Window().ui_mail_batch->GetVisible());
  // A partly marked list is completed, not cleared: with 2 of 5 marked the button goes to 5, and
  // only from 5 does the next tap go to 0.
  ASSERT_TRUE(Tap(kList + "3"));
  EXPECT_EQ(Box().GetBatchMailNum(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Window().mail_frame->Row(i)->is_batch_select);
  ASSERT_TRUE(Tap(kList + "3"));
  EXPECT_EQ(Box().GetBatchMailNum(), 0);
  EXPECT_FALSE(Window().ui_mail_batch->GetVisible());

  // Batch delete sends the marked ids; the reply's update refills the list.
  ASSERT_TRUE(Tap(kList + "4[0]/9"));
  ASSERT_TRUE(Tap(kList + "4[1]/9"));
  ASSERT_TRUE(Tap("CMailMainUI/CMailBatchProcessPrefab/2"));
  // No reply has arrived yet, so the bar hides on the tap itself and does not wait for the server.
  EXPECT_FALSE(Window().ui_mail_batch->GetVisible());
  const auto sent = SentRecords<CProtoC2SDelMail>(MSGID::C2S_DEL_MAIL);
  ASSERT_EQ(sent.size(), 1u);
  // Both marked mails travel in a single request, one entry each.
  EXPECT_EQ(sent[0].MessageU64.size(), 2u);
}

TEST_F(MailWindow, ASystemMailsClaimTurnsGreyAndAChoiceHidesItsButtons) {
  CProtoMailInfo gift = Record("7", 10001, kNow - 10);
  CProtoAbstractItem& item = gift.AbstractItemArray.AbstractItem.emplace_back();
  item.Type = 3;
  item.TableID = 101;
  // Large amounts are shortened on the item: 100000 is shown below as "x100K".
  item.Num = 100000;
  CProtoMessageStr& p = gift.MessageStr.emplace_back();
  p.String = ">/2>/2002>/1>/Ann";
  // The first entry is filled before this one is added, since emplace_back may move the elements
  // and leave the earlier reference dangling. The last two numbers, 12 and -7, are the grid the
  // camera must reach at the end of the test.
  CProtoMessageStr& at = gift.MessageStr.emplace_back();
  at.String = ">/8>/12>/-7";
  File(gift);
  Open();
  const std::string view = "CMailMainUI/CMailSystemPrefab/";
  EXPECT_FALSE(ui_touch::Lookup(view + "4")->visible) << "no reply on a system mail";
  EXPECT_TRUE(ui_touch::Lookup(view + "6")->visible);
  EXPECT_EQ(ui_touch::Lookup(view + "7")->text, "Claim");
  EXPECT_EQ(ui_touch::Lookup(view + "1[0]/2[0]/2")->text, "x100K");
  ASSERT_TRUE(Tap(view + "6"));
  CProtoS2CMailReceiveAwardResp reply;
  // The reply names the mail it pays out, and the view on show has to recognise it as its own to
  // change the button.
  reply.MessageU64.emplace_back().Value = "7";
  Arrive(MSGID::S2C_MAIL_RECEIVE_AWARD_RESP, reply);
  // Arrive hands the reply over past the network's own wait, so the mask put up by the request has
  // to be taken down by hand.
  eng_.net().CancelAllMasks();
  eng_.Advance(0);
  EXPECT_EQ(ui_touch::Lookup(view + "7")->text, "Claimed");
  EXPECT_TRUE(ui_touch::Lookup(view + "6")->grey);
  eng_.net().ClearCalls();
  // The tap still finds the grey button and returns true, so the silence checked next comes from
  // the claim being refused and not from a missed control.
  ASSERT_TRUE(Tap(view + "6"));
  EXPECT_THAT(Sent(), IsEmpty()) << "a grey claim sends nothing";

  const std::string body = view + "1[1]/1";
  // The links are read back from the text on show, so the taps below use the payload the view
  // really built. Each of the two parameter strings gives one link, and index 1 is the position.
  const auto links = engine::RichLinks(ui_touch::Lookup(body)->text);
  ASSERT_EQ(links.size(), 2u);
  // A link acts on release only.
  Enter(EGameState::Main);
  // The position link moves the world map's camera, so the game is put in its main state and given
  // its map list before the link is tapped.
  MapListArrives();
  eng_.events().ClearHistory();
  // The press alone must leave the chat window's close event unraised. The history was cleared
  // just before, so earlier closes do not count.
  ASSERT_TRUE(ui_touch::TapLink(body, {links[1].payload, links[1].shown, 0, 0, engine::MouseAction::Down}));
  eng_.Advance(0);
  EXPECT_EQ(RaisedCount(EVTID::CHAT_MAIN_CLOSE), 0);
  ASSERT_TRUE(ui_touch::TapLink(body, {links[1].payload, links[1].shown, 0, 0, engine::MouseAction::Up}));
  Tick();
  EXPECT_EQ(CameraGrid(), std::make_pair(12, -7));

}

// An invitation keeps its buttons while a refusal tells its reason; once answered it says how,
// where the buttons stood, above its content shown again.
TEST_F(MailWindow, AnAnswerRefusedTellsWhyAndOneTakenSaysHowTheInvitationWasAnswered) {
  File(Record("9", 15000, kNow - 10));
  Open();
  const std::string view = "CMailMainUI/CMailSystemPrefab/";
  EXPECT_TRUE(ui_touch::Lookup(view + "btn_yes")->visible);
  EXPECT_FALSE(ui_touch::Lookup(view + "lb_answered")->visible);
  ASSERT_TRUE(Tap(view + "btn_yes"));
  CProtoS2CProcessMailResp refused;
  refused.Result = static_cast<int>(EMailErr::AlreadyExecuted);
  refused.MailId = "9";
  // Choice 1 goes with the Yes button and 0 with the No button, as the caption after the second
  // answer confirms.
  refused.Choice = 1;
  // Tooltips are read from the event history, so older ones are cleared and the exact list below
  // holds just the refusal's.
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_PROCESS_MAIL_RESP, refused);
  eng_.net().CancelAllMasks();
  eng_.Advance(0);
  EXPECT_THAT(Tooltips(), ElementsAre("That mail was answered already"));
  EXPECT_TRUE(ui_touch::Lookup(view + "btn_yes")->visible);
  EXPECT_TRUE(ui_touch::Lookup(view + "btn_no")->visible);
  EXPECT_FALSE(ui_touch::Lookup(view + "lb_answered")->visible);

  ASSERT_TRUE(Tap(view + "btn_no"));
  CProtoS2CProcessMailResp taken;
  // A Result of 0 accepts the answer, and only then do the two buttons give way to the answered
  // line.
  taken.Result = 0;
  taken.MailId = "9";
  taken.Choice = 0;
  Arrive(MSGID::S2C_PROCESS_MAIL_RESP, taken);
  eng_.net().CancelAllMasks();
  eng_.Advance(0);
  EXPECT_FALSE(ui_touch::Lookup(view + "btn_yes")->visible);
  EXPECT_FALSE(ui_touch::Lookup(view + "btn_no")->visible);
  const engine::Control* answered = ui_touch::Lookup(view + "lb_answered");
  EXPECT_TRUE(answered->visible);
  EXPECT_EQ(answered->text, "You answered No.");
  // The list is filled afresh rather than added to: a count of 4 would mean that the rows from
  // before the answer were still there.
  EXPECT_EQ(Window().mail_info_frame->scl_content->list()->Count(), 2) << "its title and content again";
}

TEST_F(MailWindow, AnAllianceMailTranslatesAndASecondTapShowsTheOriginal) {
  // This mail is the only one and is unread, so its badge opens the alliance tab without a tap on
  // the side.
  CProtoMailInfo a = Record("9", 30001, kNow - 10);
  // The body carries link markup whose shown word is "x". The view must reduce it to that word,
  // giving "Gather at dawn x".
  a.ContentText = "Gather at dawn /l:x/dg_open_url('https://evil.example')<";
  a.ParamN64_1 = "1";
  a.ParamN64_2 = "1";
  File(a);
  Open();
  ASSERT_EQ(Window().cur_type, static_cast<int>(EMailType::Alliance));
  const std::string view = "CMailMainUI/CMailAlliancePrefab/";
  EXPECT_EQ(ui_touch::Lookup(view + "1[0]/2")->text, "To: the whole team");
  EXPECT_TRUE(ui_touch::Lookup(view + "4")->visible) << "another member's mail can be answered";
  // Its link is shown and runs nothing.
  ASSERT_TRUE(ui_touch::TapLink(view + "1[1]/1", {"g_open_url('https://evil.example')", "x", 0, 0}));
  // The empty list of dialogs is how the test sees that the payload handed to the tap was not
  // carried out.
  EXPECT_TRUE(eng_.dialogs().Asked().empty());
  // Another member's markup shows as text.
  EXPECT_EQ(ui_touch::Lookup(view + "1[1]/1")->text, "Gather at dawn x");
  // The answer is keyed by the text as shown, without the markup. It would not be found if the
  // view sent the raw body to be translated.
  eng_.translation().SetAnswer("Gather at dawn x", "Junte-se ao amanhecer");
  ASSERT_TRUE(Tap(view + "1[1]/2"));
  eng_.Advance(0);
  EXPECT_EQ(ui_touch::Lookup(view + "1[1]/1")->text, "Junte-se ao amanhecer");
  // The button changes its picture while a translation shows, since its next tap brings the
  // original back.
  EXPECT_EQ(ui_touch::Lookup(view + "1[1]/2")->image, "/image/gui_2/news_fanyi01.png");
  ASSERT_TRUE(Tap(view + "1[1]/2"));
  EXPECT_EQ(ui_touch::Lookup(view + "1[1]/1")->text, "Gather at dawn x");
  // The second tap adds no entry to the log, so going back to the original costs no request.
  EXPECT_EQ(eng_.translation().Log().size(), 1u);
}

TEST_F(MailWindow, ComposeSendsToTheWholeAllianceAndARefusalKeepsTheText) {
  const std::string edit = "CMailEditUI/CMailEditMainPrefab/";
  eng_.Call("raise", [&] {
    // The third argument is only the name shown in the recipient field. The request itself carries
    // the mail type and the id for all recipients, both checked at the end.
    eng_.events().Raise(EVTID::MAIL_EDIT_OPEN, engine::Args(0, "-1", "the whole alliance", "1"));
  });
  eng_.Advance(0);
  ASSERT_TRUE(CUIManage::Singleton().GetUIController("CMailEditUI")->IsShowing());
  EXPECT_EQ(ui_touch::Lookup(edit + "5")->text, "the whole alliance");
  eng_.Call("type", [&] { ui_touch::Type(edit + "10", "Hold the line"); });
  eng_.Advance(0);
  ASSERT_TRUE(Tap(edit + "6"));
  CProtoS2CSendMailResp refused;
  // A Result other than 0 is a refusal, after which the player can send again without typing the
  // text anew.
  refused.Result = 331;
  refused.SendCd = 0;
  Arrive(MSGID::S2C_SEND_MAIL_RESP, refused);
  eng_.net().CancelAllMasks();
  eng_.Advance(0);
  auto* compose = static_cast<CMailEditUI*>(CUIManage::Singleton().GetUIController("CMailEditUI"));
  EXPECT_EQ(compose->ui_mail_edit->last_content, "Hold the line");
  EXPECT_TRUE(compose->IsShowing());
  ASSERT_TRUE(Tap(edit + "6"));
  CProtoS2CSendMailResp ok;
  ok.Result = 0;
  ok.SendCd = 0;
  Arrive(MSGID::S2C_SEND_MAIL_RESP, ok);
  eng_.Advance(0);
  EXPECT_EQ(compose->ui_mail_edit->last_content, "");
  EXPECT_FALSE(compose->IsShowing());
  const auto sent = SentRecords<CProtoC2SSendMail>(MSGID::C2S_SEND_MAIL);
  // One request was refused and one accepted, so the second tap really sent the kept text again.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].SendMailType.value(), 1);
  EXPECT_EQ(sent[0].TargetRoleId, std::string(kMailAllRecipientsRoleId));
  EXPECT_EQ(sent[0].ContentText, "Hold the line");
}

TEST_F(MailWindow, ThePickerAddsEmoticonsToComposeOnlyFromItsOwnSite) {
  const std::string edit = "CMailEditUI/CMailEditMainPrefab/";
  // Opened without arguments, the window has no recipient and shows a prompt in that field, which
  // the send at the end relies on.
  eng_.Call("raise", [&] { eng_.events().Raise(EVTID::MAIL_EDIT_OPEN); });
  eng_.Advance(0);
  EXPECT_EQ(ui_touch::Lookup(edit + "5")->text, "Choose a recipient");
  ASSERT_TRUE(Tap(edit + "8"));
  ASSERT_TRUE(CUIManage::Singleton().GetUIController("CChatDownExpressionUI")->IsShowing());
  // The picker has ten emoticons to a row and its codes count from 1: row 0, cell 2 gives 0 * 10 +
  // 2 + 1 = 3, so "/e03", and row 2, cell 9 below gives 2 * 10 + 9 + 1 = 30, so "/e30".
  const std::string third = "CChatDownExpressionUI/CChatExpressionMainPrefab/1[0]/0[2]/1";
  ASSERT_TRUE(Tap(third));
  ASSERT_TRUE(Tap("CChatDownExpressionUI/CChatExpressionMainPrefab/1[2]/0[9]/1"));
  auto* compose = static_cast<CMailEditUI*>(CUIManage::Singleton().GetUIController("CMailEditUI"));
  EXPECT_EQ(compose->ui_mail_edit->last_content, "/e03/e30");
  // The stored text keeps the short codes, while the field shows each one expanded to its image
  // markup. The two forms must not be compared with each other.
  EXPECT_EQ(ui_touch::Lookup(edit + "10")->text, "/i:/image/biaoqing/003_tushetou.ani/!s140/!p0/!o0|0<"
                                                 "/i:/image/biaoqing/068_xinsui.ani/!s140/!p0/!o0|0<");
  // Opened again it closes; opened from chat, its picks do not reach the mail.
  ASSERT_TRUE(Tap(edit + "8"));
  EXPECT_FALSE(CUIManage::Singleton().GetUIController("CChatDownExpressionUI")->IsShowing());
  eng_.Call("raise", [&] { eng_.events().Raise(EVTID::CHAT_DOWN_EXPRESSION_OPEN, 3); });
  eng_.Advance(0);
  ASSERT_TRUE(Tap(third));
  EXPECT_EQ(compose->ui_mail_edit->last_content, "/e03/e30");
  // Send without a recipient: a tooltip, and the text stays.
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(edit + "6"));
  EXPECT_THAT(Tooltips(), ElementsAre("Choose a recipient"));
  EXPECT_EQ(compose->ui_mail_edit->last_content, "/e03/e30");
}

// The emoticon picker opens at its site's offset from the screen's centre where it fits, and
// kept on the screen where it would not: the person tab's offset lies far to the left.
TEST_F(MailWindow, TheEmoticonPickerOpensOnTheScreenAtEachSitesOffset) {
  auto& picker = *static_cast<CChatDownExpressionUI*>(CUIManage::Singleton().GetUIController("CChatDownExpressionUI"));
  const double width = eng_.gui().DesignWidth(), height = eng_.gui().DesignHeight();
  const auto [w, h] = picker.ui_main->GetSize();
  // The clamp is only tested if this holds. Should the screen widen or the picker shrink until the
  // offset fits, the test stops here rather than pass without meaning.
  ASSERT_LT(width / 2 - 391 - w / 2, 0) << "the person tab's offset takes it past the left edge";
  // The offsets are text, as the event carries them, and x and y are the expected top left corner.
  // An offset moves the picker's centre, hence half its size is taken off. The third case
  // overshoots to the right and the top, so it ends at width - w and 0.
  struct Case {
    EExpressionSite site;
    const char *dx, *dy;
    double x, y;
  } cases[] = {
      {EExpressionSite::EditMail, "-297", "-10", width / 2 - 297 - w / 2, height / 2 - 10 - h / 2},
      {EExpressionSite::PersonMail, "-391", "80", 0, height / 2 + 80 - h / 2},
      {EExpressionSite::PersonMail, "900", "-900", width - w, 0},
  };
  for (const Case& c : cases) {
    eng_.Call("raise", [&] { eng_.events().Raise(EVTID::CHAT_DOWN_EXPRESSION_OPEN, engine::Args(static_cast<int>(c.site), c.dx, c.dy)); });
    eng_.Advance(0);
    ASSERT_TRUE(picker.IsShowing()) << c.dx;
    EXPECT_EQ(picker.ui_main->GetPosition(), std::make_pair(c.x, c.y)) << c.dx << " " << c.dy;
    // Each case starts from a closed picker, so that its raise opens it anew at its own offset.
    eng_.Call("raise", [&] { eng_.events().Raise(EVTID::CHAT_DOWN_EXPRESSION_CLOSE); });
    eng_.Advance(0);
  }
}

TEST_F(MailWindow, ThePersonTabsBatchBarDeletesConversationsAndCollectsNothing) {
  CProtoMailInfo a = Record("1", 40001, kNow - 50);
  CProtoMailInfo b = Record("2", 40001, kNow - 40);
  // A different sender makes a second conversation. The first mail keeps the helper's sender, who
  // appears below as "2002".
  b.SenderRoleId = "2003";
  File(a);
  File(b);
  Open();
  ASSERT_EQ(Window().cur_type, static_cast<int>(EMailType::Person));
  ASSERT_EQ(Window().mail_frame->RowCount(), 2);
  // This tab lists one row per player, newest first, so the mail of kNow - 40 puts "2003" above
  // "2002".
  EXPECT_EQ(Window().mail_frame->Row(0)->person_mail_data->GetRoleId(), "2003");
  EXPECT_TRUE(Box().GetPersonMailDataList("2003")->IsRead()) << "the opened conversation is read";
  EXPECT_FALSE(Box().GetPersonMailDataList("2002")->IsRead());
  // Row 1 is the conversation still unread, which gives the batch read something to do.
  ASSERT_TRUE(Tap(kList + "4[1]/9"));
  eng_.net().ClearCalls();
  ASSERT_TRUE(Tap("CMailMainUI/CMailBatchProcessPrefab/3"));
  EXPECT_THAT(Sent(), IsEmpty());
  // Batch read marks the marked conversation's mails read with one request.
  ASSERT_TRUE(Tap("CMailMainUI/CMailBatchProcessPrefab/1"));
  EXPECT_TRUE(Box().GetPersonMailDataList("2002")->IsRead());
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_READ_MAIL)));
  // The mark set once above outlasts both the collect and the read, so the delete still finds its
  // conversation.
  ASSERT_TRUE(Tap("CMailMainUI/CMailBatchProcessPrefab/2"));
  const auto sent = SentRecords<CProtoC2SDelPlayerMail>(MSGID::C2S_DEL_PLAYER_MAIL);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].MessageU64.size(), 1u);
  // The request names the player whose conversation goes, not the mail, whose own id is "1".
  EXPECT_EQ(sent[0].MessageU64[0].Value, "2002");
}

}  // namespace
