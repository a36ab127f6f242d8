/*
 * Runs role naming as a chain of server round trips. Ending an edit sends the name, the reply
 * event leads to `RefreshNameVaild`, and its verdict is kept in `_name_err`, which `Confirm` reads
 * before it sends the registration. The invitation panel is a separate piece that the naming panel
 * holds by pointer, for the code and its test. An invalid code detours through the tip, whose
 * cancel leads back to the invitation panel. `HandleRegisterResp` ends the chain by closing the
 * screen or showing a red answer.
 */
#include "game/script/ui_register.h"

#include <cctype>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/dfa_mask_word.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/events_logger.h"
#include "game/script/player/player_attribute.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because `toupper` is undefined for negative values, which
  // bytes of UTF-8 text can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Every occurrence of part taken out of text.
std::string Without(std::string text, std::string_view part) {
  // The search starts over from the front after each cut, so a part formed by the cut itself goes
  // too: "/l/l::" becomes "/l:" and then "". The part must not be empty, or the loop would never
  // end.
  for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part)) text.erase(pos, part.size());
  return text;
}

// Gives "" both when no code is stored and when the client or its friend manager does not exist;
// callers treat these cases alike.
std::string StoredInvitationCode() {
  return g_game_client && g_game_client->mgr_friend ? g_game_client->mgr_friend->GetLastInvitedCode() : "";
}

void SetText(engine::Control* label, std::string text, const GuiColor* colour = nullptr) {
  label->text = std::move(text);
  if (colour) g_fnUtilsGuiSetForegroundColor(label, *colour);
}

// The first run of at least 11 capital letters and digits, cut to its first 14; "" when none.
std::string CodeCandidate(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    auto is_code = [&](std::size_t i) {
      const char c = text[i];
      return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    if (!is_code(start)) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < text.size() && is_code(end)) ++end;
    // "AB12CD34EF56GH78" is a run of 16 and gives "AB12CD34EF56GH". A lower-case letter, space or
    // dash ends a run, so a code split by dashes is not joined.
    if (end - start >= 11) return std::string(text.substr(start, std::min<std::size_t>(end - start, 14)));
    // A run that is too short is skipped whole, since any part of it would be shorter still.
    start = end;
  }
  return "";
}

template <class T>
T* Registered() {
  // Null covers three cases: no UI manager yet, no controller under that name, or one of another
  // type. Callers have to test the result.
  if (!CUIManage::Exists()) return nullptr;
  return dynamic_cast<T*>(CUIManage::Singleton().GetUIController(T::kTypeName));
}

}  // namespace

// ---------------------------------------------------------------- the invitation panel

CInvitedCodePrefab::CInvitedCodePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  gui->SetModal(true);
  edt_code->max_chars = kMaxCodeChars;
  // The code is tested when editing ends, not at each key, so a half-typed code is not called
  // wrong.
  SetEditingCallBack(edt_code, [this](const engine::ControlInput& in) {
    if (in.event == engine::GuiEvent::EditEnd) NumberCheck();
  });
  SetButton(btn_back, [this](const engine::ControlInput&) { Visible(false); }, EBtnSoundType::Normal);
}

void CInvitedCodePrefab::VirtualShowed() {
  lb_title->text = g_fnStringFormat("register_invited_title");
  lb_desc->text = g_fnStringFormat("register_invited_desc");
  lb_code_caption->text = g_fnStringFormat("invitation_number");
  lb_code_hint->text = g_fnStringFormat("optional_number_hint");
}

// The field itself keeps what was typed; only the returned copy is in capitals, and that copy is
// both tested and sent.
std::string CInvitedCodePrefab::Code() { return Upper(edt_code->text); }

bool CInvitedCodePrefab::NumberCheck() {
  const std::string code = Code();
  // The hint and the answer line take turns: one is shown exactly when the other is hidden.
  if (code.empty()) {
    lb_code_hint->visible = true;
    lb_code_answer->visible = false;
    return false;
  }
  lb_code_answer->visible = true;
  lb_code_hint->visible = false;
  if (!CPlayerAttribute::CheckInvitationCode(code)) {
    SetText(lb_code_answer, g_fnStringFormat("wrong_invited_number1"), &EColorType::WHITE);
    return true;
  }
  SetText(lb_code_answer, g_fnStringFormat("invited_number_can_use"), &EColorType::GREEN);
  return false;
}

// ---------------------------------------------------------------- the naming panel

CRegisterPrefab::CRegisterPrefab(engine::Scene* scene, CInvitedCodePrefab* invited)
    : CPrefabGui(kTypeName), invited_(invited) {
  Load(scene, kLayout);
  gui->SetModal(true);
  SetEditingCallBack(redt_name, [this](const engine::ControlInput& in) { NameChangeed(in); });
  SetButton(btn_confirm, [this](const engine::ControlInput&) { Confirm(); }, EBtnSoundType::Normal);
}

std::string CRegisterPrefab::CleanName() {
  std::string name = g_fnStrTrim(redt_name->text);
  // `RefreshNameVaild` writes the red span into the field to mark the surplus of a long name. It
  // has to come out again here, or the markers would be measured and sent as part of the name.
  if (name.find(kRedSpanClose) != std::string::npos) name = Without(Without(name, kRedSpanOpen), kRedSpanClose);
  // A name is shown as text: no markup of the player's opens in the field or reaches the server.
  return g_fnRichTextPlain(name);
}

void CRegisterPrefab::Refresh() {
  // The invitation field is emptied first, so a code left from an earlier showing does not survive
  // unless the stored or clipboard code fills it again below.
  invited_->edt_code->text.clear();
  invited_->lb_code_answer->text.clear();
  lb_name_hint->text = g_fnStringFormat("required_name_hint");
  rlb_name_caption->text =
      g_fnStringFormat("power_name") + std::string(kRedSpanOpen) + " *" + std::string(kRedSpanClose);
  lb_title->text = g_fnStringFormat("input_name");
  btn_confirm->text = g_fnStringFormat("common_ok");
  redt_name->text.clear();
  redt_name->max_chars = kMaxNameChars;
  lab_name_answer->visible = false;
  rlb_invite_link->visible = !g_fnCheckIsIosTiShen();
  const std::string stored = StoredInvitationCode();
  // A stored code settles the matter: it is filled in, the link becomes a plain notice, and the
  // return skips both the clipboard offer and the click handler.
  if (!stored.empty()) {
    invited_->edt_code->text = stored;
    invited_->lb_code_answer->visible = true;
    invited_->lb_code_answer->text = g_fnStringFormat("had_invited_code");
    rlb_invite_link->text = g_fnStringFormat("had_invited_code");
    rlb_invite_link->underline = false;
    return;
  }
  fnIfHaveCopyCode();
  SetButton(rlb_invite_link, [this](const engine::ControlInput&) { invited_->Visible(true); });
  rlb_invite_link->underline = true;
  rlb_invite_link->text = g_fnStringFormat("go_to_invited_code");
}

void CRegisterPrefab::NameChangeed(const engine::ControlInput& input) {
  if (input.event == engine::GuiEvent::EditBegin) {
    const std::string trimmed = g_fnStrTrim(redt_name->text);
    // The red marking is removed as soon as editing begins, so the player edits the bare name and
    // cannot cut a marker in half.
    if (trimmed.find(kRedSpanClose) != std::string::npos) redt_name->text = CleanName();
    lb_name_hint->visible = false;
  } else if (input.event == engine::GuiEvent::EditEnd) {
    // The field is rich text: a typed name shows there as text, without any opener of the player's.
    redt_name->text = g_fnRichTextPlain(redt_name->text);
    const std::string name = CleanName();
    // Only the request leaves here. The verdict comes with PLAYER_CHANGE_INFO_UPDATE_NAME, which
    // runs the local rules as well. An empty name is sent too.
    if (g_game_client) g_game_client->SendCheckName(name);
    lb_name_hint->visible = name.empty();
  }
}

void CRegisterPrefab::SetAnswer(std::string_view key, bool passed) {
  lab_name_answer->visible = true;
  SetText(lab_name_answer, g_fnStringFormat(key), passed ? &EColorType::GREEN : &EColorType::RED);
  // This is the flag that lets `Confirm` through, so each path of `RefreshNameVaild` ends in this
  // method.
  _name_err = !passed;
}

void CRegisterPrefab::RefreshNameVaild(bool taken) {
  const std::string name = CleanName();
  const Utf8Chars chars = g_fnPickCharFromUTF8Str(name);
  int width = 0;
  std::string kept, overflow;
  for (std::size_t i = 0; i < chars.chars.size(); ++i) {
    // Codes above 128 count as two columns, so the limit of 12 means twelve ASCII letters or six
    // Chinese characters.
    width += chars.codes[i] > 128 ? 2 : 1;
    (width <= kMaxNameWidth ? kept : overflow) += chars.chars[i];
  }
  // The tests run in a fixed order and the first failure gives the answer. A name that is taken is
  // reported as such even when it is also too long, and then gets no red marking.
  if (taken) return SetAnswer("player_detail_name_ret1", false);
  if (width == 0) return SetAnswer("player_detail_name_ret3", false);
  if (width < 2) return SetAnswer("player_detail_name_ret4", false);
  if (width > kMaxNameWidth) {
    // Five Chinese characters and "abc" measure 13: the characters and "ab" fill the 12 columns,
    // and "c" goes back into the field in red. Width only grows, so `kept` is always an unbroken
    // beginning of the name.
    redt_name->text = kept + std::string(kRedSpanOpen) + overflow + std::string(kRedSpanClose);
    return SetAnswer("player_detail_name_ret4", false);
  }
  if (g_name_mask_word.IsContainIllegal(name)) return SetAnswer("player_detail_name_ret2", false);
  SetAnswer("name_can_use", true);
}

// Unlike `SetAnswer`, this leaves `_name_err` alone: a registration refusal changes the text but
// not the result of the last name test.
void CRegisterPrefab::ShowNameAnswer(std::string_view key) {
  lab_name_answer->visible = true;
  SetText(lab_name_answer, g_fnStringFormat(key), &EColorType::RED);
}

void CRegisterPrefab::Confirm() {
  const std::string name = CleanName();
  // The code is tested before the early return, so its answer line is brought up to date even when
  // the name stops the registration. An empty code counts as not invalid and is sent as "".
  const bool invalid = invited_->NumberCheck();
  if (_name_err || !g_game_client) return;
  if (g_fnCheckIsIosTiShen()) {
    g_game_client->SendRegisterMessage(name, "");
    return;
  }
  if (!invalid) {
    g_game_client->SendRegisterMessage(name, invited_->Code());
    return;
  }
  // The name is captured by value because the player answers the tip after this call has returned.
  // The client pointer is tested again at that time. Going on registers with an empty code.
  CRegisterTipUI_OnOpen(g_fnStringFormat("register_invited_code_err"), [name] {
    if (g_game_client) g_game_client->SendRegisterMessage(name, "");
  });
}

void CRegisterPrefab::fnIfHaveCopyCode() {
  if (!StoredInvitationCode().empty() || g_fnCheckIsIosTiShen()) return;
  // The clipboard answers through a callback that may run after the panel is gone. The weak token
  // is tested before anything of `this` is touched.
  std::weak_ptr<const int> alive = Alive();
  Eng().clipboard().Read([this, alive](int status, const std::string& text) {
    if (alive.expired() || status != 0) return;
    const std::string candidate = CodeCandidate(text);
    // Text that merely looks like a code is dropped without a message. Only a candidate that the
    // decoder accepts replaces the content of the field.
    if (candidate.empty() || !CPlayerAttribute::CheckInvitationCode(candidate)) return;
    invited_->edt_code->text = candidate;
    invited_->NumberCheck();
  });
}

// ---------------------------------------------------------------- the screen

CRegisterUI::CRegisterUI(std::string name) : CUIBaseController(std::move(name)) {
  // The invitation panel must be created first, as the naming panel takes its pointer and uses it
  // without a null test.
  invited = CreatePrefab<CInvitedCodePrefab>(gui_scene);
  panel = CreatePrefab<CRegisterPrefab>(gui_scene, invited);
  SetEventCallback(EVTID::FIRST_REGISTER_OPEN, [](const engine::EventArgs&) { CRegisterUI_OnOpen(); });
  SetEventCallback(EVTID::FIRST_REGISTER_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::FIRST_REGISTER_CHANGED, [this](const engine::EventArgs&) { OnRefresh(); }, false);
  SetEventCallback(
      EVTID::PLAYER_CHANGE_INFO_UPDATE_NAME, [this](const engine::EventArgs& a) { OnUpdateName(a.i); }, false);
  SetEventCallback(
      EVTID::FIRST_REGISTER_INVITE_CODE_OPEN, [this](const engine::EventArgs&) { OpenInvitedCode(); }, false);
  SetEventCallback(EVTID::GE_APP_ENTER_FORGEGROUND, [this](const engine::EventArgs&) { GetBack(); }, false);
}

void CRegisterUI_OnOpen() {
  // Opened twice, the screen would stand twice on the stack and outlive its one close.
  CRegisterUI* screen = Registered<CRegisterUI>();
  if (screen && !screen->IsShowing()) screen->Init();
}

// The result tells the caller whether a screen was really closed; `HandleRegisterResp` uses it to
// recognise a repeated answer.
bool CRegisterUI_OnClose() {
  CRegisterUI* screen = Registered<CRegisterUI>();
  if (!screen || !screen->IsShowing()) return false;
  screen->Close();
  return true;
}

// ---------------------------------------------------------------- the tip

CRegisterTipPrefab::CRegisterTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  gui->SetModal(true);
  btn_confirm->text = g_fnStringFormat("confirm");
  btn_cancel->text = g_fnStringFormat("cancel");
  SetButton(
      btn_confirm,
      [this](const engine::ControlInput&) {
        // The action is copied before the call, so it stays alive if it replaces `confirm_action`
        // while running. An empty action makes the button do nothing.
        if (auto act = confirm_action) act();
      },
      EBtnSoundType::Normal);
  SetButton(btn_cancel, [](const engine::ControlInput&) { CRegisterTipUI::Cancel(); }, EBtnSoundType::Normal);
}

CRegisterTipUI::CRegisterTipUI(std::string name) : CCommonPopupUI(std::move(name), EVTID::TIP_REGISTER_CLOSE) {
  ui_bg->gui->SetModal(true);
  // Closing by the frame takes the same path as the cancel button, so both lead back to the
  // invitation panel.
  ui_bg->fn_close = &CRegisterTipUI::Cancel;
  tip = CreatePopupPiece<CRegisterTipPrefab>();
  // Raised without an action, the tip only shows its text.
  SetEventCallback(EVTID::TIP_REGISTER_OPEN, [this](const engine::EventArgs& a) { OnOpen(a.Text(1), {}); });
}

void CRegisterTipUI::OnOpen(std::string_view text, std::function<void()> action) {
  Eng().console().Line("CRegisterTipUI_OnOpen");
  // Text and action are set before `Init`, so the tip does not come up with those of its last use.
  tip->rlb_text->text = std::string(text);
  tip->confirm_action = std::move(action);
  Init();
}

void CRegisterTipUI::Cancel() {
  // The tip is closed first and the invitation panel is opened after it.
  Raise(EVTID::TIP_REGISTER_CLOSE);
  Raise(EVTID::FIRST_REGISTER_INVITE_CODE_OPEN);
}

void CRegisterTipUI_OnOpen(std::string_view text, std::function<void()> action) {
  if (CRegisterTipUI* tip = Registered<CRegisterTipUI>()) tip->OnOpen(text, std::move(action));
}

SCREEN_MODULE_SETUP(ui_register, CRegisterUI, CRegisterTipUI)

// ---------------------------------------------------------------- the server's answer

namespace {

// The name answer of the role creation screen's naming panel, in red.
void ShowRegisterNameAnswer(std::string_view key) {
  if (!CUIManage::Exists()) return;
  CPrefabGui* piece = CUIManage::Singleton().GetPrefabBySplashEx("CRegisterUI/CRegisterPrefab");
  if (auto* panel = dynamic_cast<CRegisterPrefab*>(piece)) panel->ShowNameAnswer(key);
}

}  // namespace

// An absent reply or a reply without a result changes nothing: the screen stays open and entry is
// not granted.
void CGameClient::HandleRegisterResp(const CProtoS2CFirstInitRoleDataResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  switch (reply->Result.value()) {
    case 0:
      // The server's word lets the role in; a repeated or unasked answer closes nothing and is not
      // logged as a second registration.
      valid_for_enter = true;
      if (!CRegisterUI_OnClose()) {
        Eng().console().Line("CGameClient_HandleRegisterResp: result 0 with no role creation open");
        break;
      }
      if (player_event_logger) player_event_logger->LogEvent("register");
      break;
    // Refusals 7 and 9 leave the screen open for another try. Both use the naming panel's answer
    // line, even the one about the invitation code.
    case 7: ShowRegisterNameAnswer("player_detail_name_ret1"); break;
    case 9: ShowRegisterNameAnswer("wrong_invited_number1"); break;
    default: break;
  }
}

}  // namespace game
