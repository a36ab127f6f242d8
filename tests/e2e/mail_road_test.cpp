// The mail box end to end: the sample mailbox account's enter reply fills it, the bottom bar's
// mail button opens the window, and reading, claiming, a choice, keeping, deleting and a reply go
// through the screens to the local server, whose answers show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gui/rich_markup.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/ui_alliance_info.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/mail/mail_mgr.h"
#include "game/script/mail/ui_edit_mail.h"
#include "game/script/mail/ui_mail_main.h"
#include "game/script/mail/ui_mail_person.h"
#include "game/script/player/player_attribute.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

const std::string kList = "CMailMainUI/CMailBasicMainPrefab/";
const std::string kSystem = "CMailMainUI/CMailSystemPrefab/";

class MailEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("mailbox.json", {"/language/lang_mail.xml"});
  }
  CMailMsgMgr& Box() { return *g_game_client->mgr_mail; }
  CMailMainUI& Window() { return *static_cast<CMailMainUI*>(CUIManage::Singleton().GetUIController("CMailMainUI")); }
  bool Answered(int request) {
    return Pump([&] { return server_->CountOf(request) > 0 && !eng_.net().IsInputBlocked(); });
  }
  // The mail of each row, top row first, and the selected row's.
  std::pair<std::vector<std::string>, std::string> Rows() {
    std::vector<std::string> ids;
    std::string selected;
    for (int i = 0; i < Window().mail_frame->RowCount(); ++i) {
      const CMailTitleItemPrefab* row = Window().mail_frame->Row(i);
      ids.push_back(row->mail_data->GetMailId());
      if (row->IsSelected()) selected = ids.back();
    }
    return {ids, selected};
  }
};

TEST_F(MailEndToEnd, TheBoxFillsAtEntryAndTheWindowOpensOnTheUnreadConversation) {
  EXPECT_EQ(Box().GetPersonMailList().size(), 1u);
  EXPECT_EQ(Box().GetMailListByType(static_cast<int>(EMailType::System)).size(), 3u);
  EXPECT_EQ(Box().ShowCorner(), ECorner::RedPoint);
  ASSERT_TRUE(Tap("CMainRightDownFunUI/CMainDownFunPrefab/main_mail/0"));
  ASSERT_TRUE(Window().IsShowing());
  EXPECT_EQ(Window().tab_sel, 1);
  ASSERT_NE(Window().person_view, nullptr);
  EXPECT_EQ(Window().person_view->role_id, "2001");
  ASSERT_TRUE(Answered(MSGID::C2S_READ_MAIL));
  EXPECT_TRUE(Box().GetPersonMailDataList("2001")->IsRead());
  // The link in another player's mail is kept as data: no conversation view runs it.
  const std::string& text = Box().GetPersonMailDataList("2001")->GetMailArr().front()->content_text;
  EXPECT_NE(text.find("/l:here"), std::string::npos);
  EXPECT_TRUE(eng_.dialogs().Asked().empty());
}

TEST_F(MailEndToEnd, ClaimingAChoiceKeepingAndDeletingReachTheServer) {
  ASSERT_TRUE(Tap("CMainRightDownFunUI/CMainDownFunPrefab/main_mail/0"));
  ASSERT_TRUE(Tap("CMailMainUI/CVanoCommonBgPrefab/common_side_tab_item_4/0"));
  ASSERT_EQ(Window().cur_type, static_cast<int>(EMailType::System));
  // The newest unread system mail is the choice mail; answer yes.
  ASSERT_TRUE(Window().mail_info_frame);
  ASSERT_EQ(Window().mail_info_frame->mail_data->GetMailId(), "9003");
  EXPECT_TRUE(ui_touch::Lookup(kSystem + "10")->visible);
  ASSERT_TRUE(Tap(kSystem + "10"));
  ASSERT_TRUE(Answered(MSGID::C2S_PROCESS_MAIL));
  ASSERT_TRUE(Pump([&] { return !Box().GetOneMailDataByMailId("9003")->IsNeedChoice(); }));
  EXPECT_FALSE(ui_touch::Lookup(kSystem + "10")->visible);

  // The reward mail: claim, and the reward tip opens after the answer.
  int row = -1;
  for (int i = 0; i < Window().mail_frame->RowCount(); ++i)
    if (Window().mail_frame->Row(i)->mail_data->GetMailId() == "9002") row = i;
  ASSERT_GE(row, 0);
  ASSERT_TRUE(Tap(kList + "4[" + std::to_string(row) + "]/8"));
  ASSERT_EQ(Window().mail_info_frame->mail_data->GetMailId(), "9002");
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(kSystem + "6"));
  ASSERT_TRUE(Answered(MSGID::C2S_MAIL_RECEIVE_AWARD));
  ASSERT_TRUE(Pump([&] { return Raised(EVTID::TIP_GET_REWARD_OPEN); }));
  EXPECT_EQ(ui_touch::Lookup(kSystem + "7")->text, "Claimed");

  // Keep it: it moves to the kept tab and the system list loses it.
  ASSERT_TRUE(Tap(kSystem + "3"));
  ASSERT_TRUE(Answered(MSGID::C2S_FAVOUR_MAIL));
  ASSERT_TRUE(Pump([&] { return Box().GetOneMailDataByMailId("9002", static_cast<int>(EMailType::Favored)); }));
  ASSERT_TRUE(Pump([&] { return Window().mail_frame->RowCount() == 2; }));

  // Delete the mail now shown.
  ASSERT_TRUE(Window().mail_info_frame);
  const std::string shown = Window().mail_info_frame->mail_data->GetMailId();
  ASSERT_TRUE(Tap(kSystem + "2"));
  ASSERT_TRUE(Answered(MSGID::C2S_DEL_MAIL));
  ASSERT_TRUE(Pump([&] { return Box().GetOneMailDataByMailId(shown) == nullptr; }));
  EXPECT_TRUE(server_->failures().empty());
}

// The invitation's link opens the inviting alliance; its back button returns to the mail window as
// it was left, the invitation selected among the rows in their order, so Yes can be tapped. The
// answered mail says so, and the membership push the server sends makes the alliance button open
// the alliance joined.
TEST_F(MailEndToEnd, BackFromTheInvitationsLinkReturnsToItAndYesJoinsTheInvitingAlliance) {
  ASSERT_TRUE(Tap("CMainRightDownFunUI/CMainDownFunPrefab/main_mail/btn_icon"));
  ASSERT_TRUE(Tap("CMailMainUI/CVanoCommonBgPrefab/common_side_tab_item_4/btn_type"));
  const auto left = Rows();
  ASSERT_EQ(left.second, "9003");
  bool linked = false;
  eng_.Call("link", [&] { linked = ui_touch::TapLink(kSystem + "scl_content[1]/rlb_content", 2); });
  ASSERT_TRUE(linked);
  ASSERT_TRUE(Pump([] { return CUIManage::Singleton().GetUIController("COtherAllianceMainUI")->IsShowing(); }));
  ASSERT_FALSE(Window().IsShowing());
  ASSERT_TRUE(Tap("COtherAllianceMainUI/CVanoCommonBgPrefab/btn_back"));
  ASSERT_TRUE(Window().IsShowing());
  EXPECT_EQ(Rows(), left) << "the rows in the order left, the invitation selected";
  ASSERT_TRUE(Window().mail_info_frame);
  EXPECT_EQ(Window().mail_info_frame->mail_data->GetMailId(), "9003");

  ASSERT_TRUE(Tap(kSystem + "btn_yes"));
  ASSERT_TRUE(Answered(MSGID::C2S_PROCESS_MAIL));
  ASSERT_TRUE(Pump([] {
    const CPlayerAttribute* me = g_game_client->player_attribute.get();
    return me->GetAllianceUid() == std::optional<std::string>("3001");
  }));
  EXPECT_FALSE(ui_touch::Lookup(kSystem + "btn_yes")->visible);
  const engine::Control* answered = ui_touch::Lookup(kSystem + "lb_answered");
  ASSERT_NE(answered, nullptr);
  EXPECT_TRUE(answered->visible);
  EXPECT_EQ(answered->text, "You answered Yes.");
  // The content is shown again under it.
  EXPECT_EQ(engine::RichShownText(ui_touch::Lookup(kSystem + "scl_content[1]/rlb_content")->text),
            "Archer invites you to join Wolves.");

  ASSERT_TRUE(Tap("CMailMainUI/CVanoCommonBgPrefab/btn_close"));
  ASSERT_TRUE(Tap("CMainRightDownFunUI/CMainDownFunPrefab/alliance/btn_icon"));
  ASSERT_TRUE(Pump([] {
    const auto* info = static_cast<CAllianceInfoUI*>(CUIManage::Singleton().GetUIController("CAllianceInfoUI"));
    return info->IsShowing() && info->ui_main->lb_name->text == "Wolves";
  }));
  EXPECT_TRUE(server_->failures().empty());
}

// Each mail the player sends comes back as the conversation's newest with its own text; eleven
// seconds after the first, once the client's own cooldown has passed, a second is taken as well.
TEST_F(MailEndToEnd, AReplyFromTheAllianceMailComesBackAsNewMailAndASecondOnceTheCooldownHasPassed) {
  ASSERT_TRUE(Tap("CMainRightDownFunUI/CMainDownFunPrefab/main_mail/0"));
  ASSERT_TRUE(Tap("CMailMainUI/CVanoCommonBgPrefab/common_side_tab_item_2/0"));
  ASSERT_EQ(Window().mail_info_frame->mail_data->GetMailId(), "9004");
  ASSERT_TRUE(Tap("CMailMainUI/CMailAlliancePrefab/4"));
  const std::string edit = "CMailEditUI/CMailEditMainPrefab/";
  ASSERT_TRUE(CUIManage::Singleton().GetUIController("CMailEditUI")->IsShowing());
  EXPECT_EQ(ui_touch::Lookup(edit + "5")->text, "Archer");
  eng_.Call("type", [&] { ui_touch::Type(edit + "10", "On my way"); });
  ASSERT_TRUE(Tap(edit + "6"));
  ASSERT_TRUE(Answered(MSGID::C2S_SEND_MAIL));
  ASSERT_TRUE(Pump([&] { return Box().GetPersonMailDataList("2001")->GetMailArr().size() == 2; }));
  EXPECT_FALSE(CUIManage::Singleton().GetUIController("CMailEditUI")->IsShowing());
  EXPECT_EQ(Sent<CProtoC2SSendMail>(MSGID::C2S_SEND_MAIL).TargetRoleId, "2001");
  EXPECT_EQ(Box().GetPersonMailDataList("2001")->GetMailArr().back()->content_text, "On my way");

  eng_.server_clock().Set(eng_.server_clock().Now() + CMailMsgMgr::kPlayerMailCd + 1);
  eng_.Call("raise", [&] { eng_.events().Raise(EVTID::MAIL_EDIT_OPEN, engine::Args(0, "2001", "Archer", "0")); });
  eng_.Call("type", [&] { ui_touch::Type(edit + "10", "Again"); });
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(edit + "6"));
  ASSERT_TRUE(Pump([&] { return Box().GetPersonMailDataList("2001")->GetMailArr().size() == 3; })) << Ids();
  EXPECT_EQ(server_->CountOf(MSGID::C2S_SEND_MAIL), 2);
  EXPECT_EQ(Box().GetPersonMailDataList("2001")->GetMailArr().back()->content_text, "Again");
  for (const auto& r : eng_.events().History()) {
    if (r.id == EVTID::TOOLTIP_ADD_MSG) {
      EXPECT_THAT(r.args.Text(1), Not(HasSubstr("before the next mail")));
    }
  }
  EXPECT_FALSE(CUIManage::Singleton().GetUIController("CMailEditUI")->IsShowing()) << "the compose screen closed";
  EXPECT_TRUE(server_->failures().empty());
}

}  // namespace
