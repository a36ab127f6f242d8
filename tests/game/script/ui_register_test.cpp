// The role creation screen, driven as a new player does, with the game connection to a test peer
// that answers the name test, the invitation code and the registration.
#include "game/script/ui_register.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login_event.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/utils/utils_gui.h"
#include "tools/devserver/account.h"
#include "support/game_road.h"
#include "support/loopback_peer.h"
#include "tools/devserver/fill.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr const char* kNameField = "CRegisterUI/CRegisterPrefab/3";
constexpr const char* kAnswer = "CRegisterUI/CRegisterPrefab/4";
constexpr const char* kConfirm = "CRegisterUI/CRegisterPrefab/7";
constexpr const char* kCodeField = "CRegisterUI/CInvitedCodePrefab/4";
constexpr const char* kCodeBack = "CRegisterUI/CInvitedCodePrefab/7";
constexpr const char* kLink = "CRegisterUI/CRegisterPrefab/6";
const std::string kRed(kRedSpanClose);

engine::Color ColorOf(const GuiColor& c) { return {c[0], c[1], c[2], c[3]}; }

class RoleCreation : public test_support::GameRoad {
 protected:
  void SetUp() override {
    BootToLogin();
    LoadGame();
    ASSERT_TRUE(g_game_client);
    CLanguageMgr::Get().AddFileByResource("/language/lang_player_detail.xml");
    eng_.net().Connect("127.0.0.1", peer_.port());
    ASSERT_TRUE(peer_.PumpUntil(eng_, [&] { return eng_.net().IsConnected() && peer_.HasClient(); }));
    // The connection starts the login client's handshake, which this test does not play.
    eng_.net().CancelWait(MSGID::LOGIN_2_CLIENT_CONNECT_RESP);
  }

  // The enter reply of a role that was never initialised, as the dispatcher hands it over; the
  // device account's invitation code is answered with result (0 brings code).
  void NewRole(int result = 1, std::string code = "") {
    auto reply = devserver::Filled(CProtoLogic2ClientPickRoleEnterGameResp{});
    reply.RoleID = "1001";
    reply.FirstInitRole = 0;
    engine::StreamWriter w;
    reply.Write(w);
    eng_.Call("message", [&] {
      engine::StreamReader r(w.bytes());
      g_game_client->handle_msg->Run(&r, MSGID::LOGIC_2_CLIENT_ENTER_RESP);
    });
    ASSERT_TRUE(Screen()->IsShowing());
    ASSERT_EQ(Sent<CProtoC2SGetSdkId2InvitationCode>(MSGID::C2S_GET_SDKID_2_INVITATION_CODE).size(), 1u);
    CProtoS2CGetSdkId2InvitationCodeResp answer;
    answer.Result = result;
    answer.InvitationCode = code;
    Answer(MSGID::S2C_GET_SDKID_2_INVITATION_CODE_RESP, answer);
  }
  CRegisterUI* Screen() { return dynamic_cast<CRegisterUI*>(CUIManage::Singleton().GetUIController("CRegisterUI")); }
  CRegisterPrefab& Panel() { return *Screen()->panel; }
  CInvitedCodePrefab& Invited() { return *Screen()->invited; }
  engine::Control& At(std::string_view path) { return *ui_touch::Find(path); }

  // Frames of the id the client sent since the last look, decoded; waits a little for them.
  template <class Rec>
  std::vector<Rec> Sent(int id) {
    auto arrived = [&] {
      const auto& frames = peer_.Frames();
      for (std::size_t i = seen_; i < frames.size(); ++i)
        if (static_cast<int>(frames[i].id) == id) return true;
      return false;
    };
    peer_.PumpUntil(eng_, arrived, std::chrono::milliseconds(300));
    std::vector<Rec> out;
    const auto& frames = peer_.Frames();
    for (; seen_ < frames.size(); ++seen_) {
      const engine::Frame& f = frames[seen_];
      if (static_cast<int>(f.id) != id) continue;
      Rec rec;
      engine::StreamReader reader(f.payload);
      EXPECT_TRUE(rec.Read(reader)) << id;
      out.push_back(rec);
    }
    return out;
  }
  // The server's answer; returns once the client's dispatcher has taken it.
  template <class Rec>
  void Answer(int id, const Rec& rec) {
    engine::StreamWriter w;
    rec.Write(w);
    const std::string received = "Recv---------------\t" + std::to_string(id) + "\t";
    auto count = [&] {
      int n = 0;
      for (const std::string& line : eng_.console().Lines()) n += line.rfind(received, 0) == 0;
      return n;
    };
    const int before = count();
    ASSERT_TRUE(peer_.SendFrame(static_cast<uint32_t>(id), w.bytes()));
    ASSERT_TRUE(peer_.PumpUntil(eng_, [&] { return count() > before; })) << id;
  }
  // Types the name (the start and end of editing send the name test); the server answers result.
  void NameTest(const std::string& typed, int result) {
    ASSERT_TRUE(ui_touch::Type(kNameField, typed));
    auto checks = Sent<CProtoC2SCheckPlayerName>(MSGID::C2S_CHECK_PLAYER_NAME);
    ASSERT_EQ(checks.size(), 1u) << typed;
    last_checked_ = checks[0].Name.value_or("?");
    CProtoS2CCheckPlayerNameResp resp;
    resp.Result = result;
    Answer(MSGID::S2C_CHECK_PLAYER_NAME_RESP, resp);
  }
  std::vector<CProtoC2SFirstInitRoleData> Registrations() {
    return Sent<CProtoC2SFirstInitRoleData>(MSGID::CS2_FIRST_INIT_ROLE_DATA);
  }
  void Register(int result) {
    CProtoS2CFirstInitRoleDataResp resp;
    resp.Result = result;
    Answer(MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP, resp);
  }

  test_support::LoopbackPeer peer_;
  std::size_t seen_ = 0;
  std::string last_checked_;
};

TEST_F(RoleCreation, TheNameRulesGiveTheFirstVerdictThatApplies) {
  struct Case {
    const char* typed;
    int result;          // the server's answer; 2: taken
    const char* answer;  // dictionary key
    const char* checked;  // the name the test sent
    const char* field;    // the field afterwards; null: as typed
  };
  const std::string wide6 = "\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87";
  const std::string wide7 = wide6 + "\xE5\x90\x8D";
  const std::string eleven_wide = std::string("ABCDEFGHIJK") + "\xE5\x90\x8D";
  const std::string taken_bad = "A";
  const std::string field7 = wide6 + "/l:\xE5\x90\x8D" + kRed;
  const std::string field_eleven = "ABCDEFGHIJK/l:\xE5\x90\x8D" + kRed;
  const std::string ideographic = "\xE3\x80\x80 Knight \xE3\x80\x80";
  const Case cases[] = {
      {"Knightess", 0, "name_can_use", "Knightess", nullptr},
      {"ABCDEFGHIJKL", 0, "name_can_use", "ABCDEFGHIJKL", nullptr},
      {"ABCDEFGHIJKLM", 0, "player_detail_name_ret4", "ABCDEFGHIJKLM", "ABCDEFGHIJKL/l:M/c#FF#FF#00#00<"},
      {wide6.c_str(), 0, "name_can_use", wide6.c_str(), nullptr},
      {wide7.c_str(), 0, "player_detail_name_ret4", wide7.c_str(), field7.c_str()},
      {eleven_wide.c_str(), 0, "player_detail_name_ret4", eleven_wide.c_str(), field_eleven.c_str()},
      {"A", 0, "player_detail_name_ret4", "A", nullptr},
      {"", 0, "player_detail_name_ret3", "", nullptr},
      {"   ", 0, "player_detail_name_ret3", "", nullptr},
      {ideographic.c_str(), 0, "name_can_use", "Knight", nullptr},
      {taken_bad.c_str(), 2, "player_detail_name_ret1", "A", nullptr},
      {"Knight", 2, "player_detail_name_ret1", "Knight", nullptr},
      {"bigIdiot", 0, "player_detail_name_ret2", "bigIdiot", nullptr},
      // Markup of the player's shows as text: its opener never reaches the field or the server.
      {"/l:Evil", 0, "name_can_use", "Evil", nullptr},
      {"/l:/l::Evil/l:ABCDEFGHI", 0, "player_detail_name_ret4", ":EvilABCDEFGHI", ":EvilABCDEFG/l:HI/c#FF#FF#00#00<"},
  };
  NewRole();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    NameTest(c.typed, c.result);
    EXPECT_EQ(last_checked_, c.checked);
    engine::Control& answer = At(kAnswer);
    EXPECT_TRUE(answer.visible);
    EXPECT_EQ(answer.text, eng_.dictionary().Translate(c.answer));
    const bool passed = std::string(c.answer) == "name_can_use";
    EXPECT_EQ(Panel()._name_err, !passed);
    EXPECT_EQ(answer.foreground, ColorOf(passed ? EColorType::GREEN : EColorType::RED));
    if (c.field) {
      EXPECT_EQ(At(kNameField).text, c.field);
    }
  }
}

TEST_F(RoleCreation, EditingAMarkedNameTakesTheMarkOffAndTheHintFollowsTheName) {
  NewRole();
  engine::Control& hint = At("CRegisterUI/CRegisterPrefab/5");
  EXPECT_EQ(hint.text, "2 to 12 letters");
  NameTest("ABCDEFGHIJKLM", 0);
  ASSERT_NE(At(kNameField).text.find(kRed), std::string::npos);
  // The start of editing puts the plain name back; the end sends it.
  At(kNameField).on_edit(At(kNameField), {engine::GuiEvent::EditBegin, engine::MouseAction::Up, 0, 0});
  EXPECT_EQ(At(kNameField).text, "ABCDEFGHIJKLM");
  EXPECT_FALSE(hint.visible);
  NameTest("  ", 0);
  EXPECT_TRUE(hint.visible) << "an empty name shows the hint again";
  NameTest("Knight", 0);
  EXPECT_FALSE(hint.visible);
  EXPECT_EQ(At("CRegisterUI/CRegisterPrefab/2").text, "Name/l: */c#FF#FF#00#00<");
  // A typed name shows as text in its own field: the player's markup (an opener and its closing
  // mark) is taken out.
  NameTest("Kn/l:ig<ht", 0);
  EXPECT_EQ(last_checked_, "Knight");
  EXPECT_EQ(At(kNameField).text, "Knight");
  EXPECT_EQ(At(kNameField).max_chars, 99);
  EXPECT_EQ(At(kCodeField).max_chars, 14);
}

TEST_F(RoleCreation, ConfirmSendsOnlyAPassedNameWithTheCodeInUpperCase) {
  NewRole();
  EXPECT_TRUE(ui_touch::Touch(kConfirm));
  EXPECT_TRUE(Registrations().empty()) << "no name test has passed yet";
  NameTest("  Knight  ", 0);
  EXPECT_TRUE(ui_touch::Touch(kLink));
  ASSERT_TRUE(ui_touch::Type(kCodeField, "abc23456789"));
  EXPECT_EQ(At("CRegisterUI/CInvitedCodePrefab/5").text, "The code is valid");
  EXPECT_TRUE(ui_touch::Touch(kCodeBack));
  EXPECT_TRUE(ui_touch::Touch(kConfirm));
  auto sent = Registrations();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].RoleName, "Knight");
  EXPECT_EQ(sent[0].InvitationCode, "ABC23456789");
  EXPECT_EQ(At(kCodeField).text, "abc23456789") << "the field keeps what was typed";
  ui_touch::Touch(kLink);

  // Without a code: an empty one.
  ASSERT_TRUE(ui_touch::Type(kCodeField, ""));
  EXPECT_TRUE(ui_touch::Touch(kCodeBack));
  EXPECT_TRUE(At("CRegisterUI/CInvitedCodePrefab/6").visible);
  EXPECT_FALSE(At("CRegisterUI/CInvitedCodePrefab/5").visible);
  EXPECT_TRUE(ui_touch::Touch(kConfirm));
  sent = Registrations();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].InvitationCode, "");
}

TEST_F(RoleCreation, AnInvalidCodeAsksFirstAndItsTipGoesOnWithoutItOrBackToTheCode) {
  NewRole();
  NameTest("Knight", 0);
  EXPECT_TRUE(ui_touch::Touch(kLink));
  ASSERT_TRUE(ui_touch::Type(kCodeField, "IOIOIOIOIOI"));  // letters outside the alphabet
  EXPECT_TRUE(ui_touch::Touch(kCodeBack));
  engine::Control& code_answer = At("CRegisterUI/CInvitedCodePrefab/5");
  EXPECT_EQ(code_answer.text, "The code is not valid");
  EXPECT_EQ(code_answer.foreground, ColorOf(EColorType::WHITE));
  EXPECT_TRUE(ui_touch::Touch(kConfirm));
  EXPECT_TRUE(Registrations().empty());
  auto* tip = dynamic_cast<CRegisterTipUI*>(CUIManage::Singleton().GetUIController("CRegisterTipUI"));
  ASSERT_TRUE(tip && tip->IsShowing());
  EXPECT_TRUE(eng_.console().Has("CRegisterTipUI_OnOpen"));
  EXPECT_EQ(At("CRegisterTipUI/CRegisterTipPrefab/1").text, "The invitation code is not valid. Go on without it?");
  EXPECT_TRUE(tip->ui_bg->gui->modal());

  // Confirm registers without the code; the tip stays.
  EXPECT_TRUE(ui_touch::Touch("CRegisterTipUI/CRegisterTipPrefab/2"));
  auto sent = Registrations();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].RoleName, "Knight");
  EXPECT_EQ(sent[0].InvitationCode, "");
  EXPECT_TRUE(tip->IsShowing());
  // Cancel closes the tip and opens the invitation panel.
  EXPECT_FALSE(Invited().gui->visible());
  EXPECT_TRUE(ui_touch::Touch("CRegisterTipUI/CRegisterTipPrefab/3"));
  EXPECT_FALSE(tip->IsShowing());
  EXPECT_TRUE(Invited().gui->visible());
  EXPECT_EQ(At("CRegisterUI/CInvitedCodePrefab/1").text, "Invitation");
  // Its back button hides it again.
  EXPECT_TRUE(ui_touch::Touch(kCodeBack));
  EXPECT_FALSE(Invited().gui->visible());
  // The frame's close does what cancel does.
  EXPECT_TRUE(ui_touch::Touch(kConfirm));
  ASSERT_TRUE(tip->IsShowing());
  tip->ui_bg->OnCloseClick();
  eng_.Advance(0);
  EXPECT_FALSE(tip->IsShowing());
  EXPECT_TRUE(Invited().gui->visible());
}

TEST_F(RoleCreation, TheInvitationLinkOpensThePanelUnlessACodeIsStored) {
  NewRole();
  engine::Control& link = At(kLink);
  EXPECT_EQ(link.text, "Have an invitation code?");
  EXPECT_TRUE(link.underline);
  EXPECT_TRUE(ui_touch::Touch(kLink));
  EXPECT_TRUE(Invited().gui->visible());
  EXPECT_EQ(At("CRegisterUI/CInvitedCodePrefab/1").text, "Invitation");
  EXPECT_EQ(At("CRegisterUI/CInvitedCodePrefab/6").text, "Optional");
  EXPECT_TRUE(ui_touch::Touch(kCodeBack));
  EXPECT_FALSE(Invited().gui->visible());
}

TEST_F(RoleCreation, TheDeviceAccountsCodeFillsThePanelWhenItArrives) {
  NewRole(0, "ABC23456789");
  engine::Control& link = At(kLink);
  EXPECT_EQ(link.text, "Invitation code entered");
  EXPECT_FALSE(link.underline);
  EXPECT_EQ(At(kCodeField).text, "ABC23456789");
  EXPECT_EQ(At("CRegisterUI/CInvitedCodePrefab/5").text, "Invitation code entered");
  EXPECT_TRUE(At("CRegisterUI/CInvitedCodePrefab/5").visible);
  // The name and the stored code go out together.
  NameTest("Knight", 0);
  EXPECT_TRUE(ui_touch::Touch(kConfirm));
  auto sent = Registrations();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].InvitationCode, "ABC23456789");
}

TEST_F(RoleCreation, TheClipboardOffersTheFirstLongRunOfCapitalsAndDigits) {
  struct Case {
    const char* clipboard;
    int status;
    const char* field;  // the code field afterwards
  };
  const Case cases[] = {
      {"join me: 11111111ABCDEFGH!", 0, "11111111ABCDEF"},  // a run of 16: its first 14
      {"ABC2345678 is short", 0, ""},                        // a run of 10
      {"x ABC23456789 y", 0, "ABC23456789"},
      {"ABC23456789", 3, ""},   // the read failed
      {"IOIOIOIOIOIO", 0, ""},  // no code of the alphabet
      {"abc23456789", 0, ""},   // lower case is no run
  };
  NewRole();
  EXPECT_EQ(eng_.clipboard().reads(), 2) << "read on each showing of the naming panel";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard);
    eng_.clipboard().SetText(c.clipboard);
    eng_.clipboard().SetFailure(c.status);
    At(kCodeField).text.clear();
    const int reads = eng_.clipboard().reads();
    // Back in the foreground, the screen looks again.
    eng_.Call("foreground", [&] { eng_.events().Raise(EVTID::GE_APP_ENTER_FORGEGROUND, engine::Args(0)); });
    EXPECT_EQ(eng_.clipboard().reads(), reads + 1);
    eng_.Advance(0);
    EXPECT_EQ(At(kCodeField).text, c.field);
    if (*c.field) {
      EXPECT_EQ(At("CRegisterUI/CInvitedCodePrefab/5").text, "The code is valid");
    }
  }
}

// The invitation window of the friends sample copies its code in the hint text; the naming screen
// of a new role finds it there (a code of ten symbols or fewer would be passed over).
TEST_F(RoleCreation, TheFriendsSamplesOwnCodeCopiedOnTheClipboardFillsTheNamingScreen) {
  std::string error;
  const auto account = devserver::LoadAccount(std::string(DEVSERVER_ACCOUNTS_DIR) + "/friends.json", &error);
  ASSERT_TRUE(account) << error;
  CLanguageMgr::Get().AddFileByResource("/language/lang_friend.xml");
  NewRole();
  const std::string code = eng_.net_login().CodeFromRoleId(account->role_id);
  ASSERT_FALSE(code.empty());
  eng_.clipboard().SetText(g_fnStringFormat("invited_code_copy_hint", code));
  At(kCodeField).text.clear();
  eng_.Call("foreground", [&] { eng_.events().Raise(EVTID::GE_APP_ENTER_FORGEGROUND, engine::Args(0)); });
  eng_.Advance(0);
  EXPECT_EQ(At(kCodeField).text, code);
  EXPECT_EQ(At("CRegisterUI/CInvitedCodePrefab/5").text, "The code is valid");
}

TEST_F(RoleCreation, InStoreReviewModeTheCodeIsLeftOut) {
  eng_.device().runtime_platform = 2;
  g_version_ios_tishen = true;
  eng_.clipboard().SetText("ABC23456789");
  NewRole();
  g_version_ios_tishen = true;  // the enter reply's IosAudit set it back
  eng_.Call("refresh", [&] { eng_.events().Raise(EVTID::FIRST_REGISTER_CHANGED, engine::Args(0)); });
  EXPECT_FALSE(At("CRegisterUI/CRegisterPrefab/6").visible);
  const int reads = eng_.clipboard().reads();
  eng_.Call("foreground", [&] { eng_.events().Raise(EVTID::GE_APP_ENTER_FORGEGROUND, engine::Args(0)); });
  EXPECT_EQ(eng_.clipboard().reads(), reads);
  NameTest("Knight", 0);
  At(kCodeField).text = "ABC23456789";  // no link to open its panel: a code left from before
  EXPECT_TRUE(ui_touch::Touch(kConfirm));
  auto sent = Registrations();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].InvitationCode, "");
  g_version_ios_tishen = false;
}

TEST_F(RoleCreation, TheRegistrationAnswersShowInTheNameLineUntilOneLetsTheRoleIn) {
  NewRole();
  NameTest("Knight", 0);
  EXPECT_TRUE(ui_touch::Touch(kConfirm));
  Register(7);
  EXPECT_TRUE(Screen()->IsShowing());
  EXPECT_FALSE(g_game_client->IsValid());
  EXPECT_EQ(At(kAnswer).text, "This name is already taken");
  EXPECT_EQ(At(kAnswer).foreground, ColorOf(EColorType::RED));
  EXPECT_FALSE(Panel()._name_err) << "the check state stays: the player may confirm again";
  Register(9);
  EXPECT_EQ(At(kAnswer).text, "The code is not valid");
  Register(4);
  EXPECT_EQ(At(kAnswer).text, "The code is not valid") << "other codes change nothing";
  EXPECT_TRUE(ui_touch::Touch(kConfirm));
  EXPECT_EQ(Registrations().size(), 2u);
  // The tip of an invalid code is open, beside the screen, when the registration passes.
  EXPECT_TRUE(ui_touch::Touch(kLink));
  ASSERT_TRUE(ui_touch::Type(kCodeField, "IOIOIOIOIOI"));
  EXPECT_TRUE(ui_touch::Touch(kCodeBack));
  EXPECT_TRUE(ui_touch::Touch(kConfirm));
  auto* tip = CUIManage::Singleton().GetUIController("CRegisterTipUI");
  ASSERT_TRUE(tip->IsShowing());
  Register(0);
  EXPECT_FALSE(Screen()->IsShowing());
  EXPECT_FALSE(tip->IsShowing()) << "the tip goes with the screen";
  EXPECT_TRUE(g_game_client->IsValid());
}

TEST_F(RoleCreation, AnOpenInvitationPanelLiesInFrontAndGoesWithTheScreen) {
  NewRole();
  EXPECT_TRUE(ui_touch::Touch(kLink));
  const auto& layouts = Screen()->gui_scene->layouts();
  ASSERT_TRUE(Invited().gui->visible());
  EXPECT_EQ(layouts.back().get(), Invited().gui) << "shown in front of the naming panel";
  NameTest("Knight", 0);
  EXPECT_TRUE(ui_touch::Touch(kConfirm));
  Register(0);
  EXPECT_FALSE(Screen()->IsShowing());
  EXPECT_FALSE(Invited().gui->visible());
  EXPECT_FALSE(Screen()->gui_scene->IsShown()) << "nothing of the screen stays over the game";
}

TEST_F(RoleCreation, ARepeatedOrUnaskedAnswerOfTheServerNeitherStacksTheScreenNorLogsASecondRegistration) {
  auto registered = [&] {
    int n = 0;
    for (const std::string& line : eng_.analytics().Log()) n += line.rfind("event register", 0) == 0;
    return n;
  };
  // The enter reply of the new role comes twice: the screen opens once, and one close ends it.
  NewRole();
  NewRole();
  NameTest("Knight", 0);
  EXPECT_TRUE(ui_touch::Touch(kConfirm));
  EXPECT_FALSE(g_game_client->IsValid());
  Register(0);
  EXPECT_FALSE(Screen()->IsShowing());
  EXPECT_TRUE(g_game_client->IsValid());
  // The answer again: the role is in once.
  Register(0);
  EXPECT_FALSE(Screen()->IsShowing());
  EXPECT_EQ(registered(), 1);
  EXPECT_TRUE(eng_.console().Has("CGameClient_HandleRegisterResp: result 0 with no role creation open"));
  for (const std::string& line : eng_.console().Lines())
    EXPECT_EQ(line.find("CUIManage_CloseUI"), std::string::npos) << line;
}

TEST_F(RoleCreation, AnAnswerBeforeAnyRoleCreationLetsTheRoleInWithoutLoggingARegistration) {
  Register(0);
  EXPECT_TRUE(g_game_client->IsValid());
  EXPECT_FALSE(Screen()->IsShowing());
  for (const std::string& line : eng_.analytics().Log()) EXPECT_NE(line.rfind("event register", 0), 0u) << line;
  EXPECT_TRUE(eng_.console().Has("CGameClient_HandleRegisterResp: result 0 with no role creation open"));
  for (const std::string& line : eng_.console().Lines())
    EXPECT_EQ(line.find("CUIManage_CloseUI"), std::string::npos) << line;
}

}  // namespace
