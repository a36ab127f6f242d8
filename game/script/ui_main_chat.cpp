/*
 * Shows the latest chat messages as short rows on the main screen, with a list for choosing which
 * channels appear there. ShowChatBreviary picks the messages and each row formats its own text
 * when the scroll list sets it up. Clicking a channel changes the chat manager's choice and raises
 * an event, on which CMainChatUI rebuilds the strip. Saved settings decide whether the strip is
 * expanded and which channels look ticked. The controller also closes the chat window when the
 * player leaves the main states and reopens it on return.
 */
#include "game/script/ui_main_chat.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/common/setting.h"
#include "game/script/expression/expression_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/main_overlay.h"

namespace game {

namespace {

// True unless a saved boolean says false: a missing client, an empty key or a value of another
// type all count as on. The strip thus starts expanded and channels start ticked.
bool SavedFlag(const std::string& key) {
  if (!g_game_client || !g_game_client->setting || key.empty()) return true;
  const SettingValue value = g_game_client->setting->Get(key);
  const bool* v = value.AsBool();
  return !v || *v;
}

constexpr int64_t kStripImageSize = 100;

}  // namespace

std::string g_fnStripSystemRow(const CChatMsg& message) {
  const std::string text = message.GetSystemContentWithoutLine();
  std::string cut = g_fnTruncationName(":" + text, kStripSystemWidth);
  // One less than the cut width, because the colon put before the text takes one column. A text of
  // kStripSystemWidth - 1 still fits whole; one column more loses its end and gets the dots.
  if (g_fnGetStrlengthInTextbox(text) > kStripSystemWidth - 1) cut += "..";
  return "/l:" + message.GetSystemChanelName() + "/c#FF" + message.GetSystemChanelNameColor() + "<" + "/l:" + cut +
         "/c#FF" + message.GetSystemChat().GetWOVColour() + "<";
}

std::string g_fnStripNormalRow(const CChatMsg& message) {
  const std::string tag = "[" + g_fnStringFormat(CChatMsgMgr::GetChannelName(message.GetChannel())) + "]";
  const std::string content = ":" + message.GetRealContent();
  // The row shares one budget: the VIP mark takes 3, the alliance mark 2, and the name and channel
  // tag their own widths. A VIP in an alliance with a name of 8 and a tag of 4 leaves
  // kStripNormalBudget - 17 for the text, colon included.
  int64_t budget = kStripNormalBudget;
  if (message.IsVip()) budget -= 3;
  if (message.IsHaveAlliance()) budget -= 2;
  const int64_t room =
      budget - g_fnGetStrlengthInTextbox(message.GetRoleName()) - g_fnGetStrlengthInTextbox(tag);
  std::string text = g_fnTruncationName(content, room);
  if (g_fnGetStrlengthInTextbox(content) > room) {
    // No half emoticon code stays before the "..".
    const std::size_t slash = text.rfind('/');
    // Drops the last slash when at most two characters follow it. In ":hi/01" the slash is at 3
    // and the size is 6, so 3 + 3 >= 6 cuts the text to ":hi"; with a third character after the
    // slash it stays.
    if (slash != std::string::npos && slash + 3 >= text.size()) text.erase(slash);
    text += "..";
  }
  // Comes after the cut, so that widths are measured on the short codes and the cut can't split
  // the longer text that replaces them.
  text = CExpressionMgr::ReplaceExpression(text, kStripImageSize).first;
  return "/l:" + tag + "/c#FF#00#FF#F0<" + message.GetSpeakerInfo() + text;
}

void CChatBreviaryPrefab::VirtualScrollListInitFinish() {
  message_rlb->text = chat_info->IsSystemMsg() ? g_fnStripSystemRow(*chat_info) : g_fnStripNormalRow(*chat_info);
}

CMainChatPrefab::CMainChatPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  chat_scl->list()->SetTemplate(0, CChatBreviaryPrefab::kLayout);
  chat_scl->list()->SetClip(false);
  // The list and its background let touches pass, leaving it to btn_chat_scl to open the chat.
  chat_scl->touch_through = true;
  img_bg->touch_through = true;
  const auto open_chat = [](const engine::ControlInput&) { Raise(EVTID::CHAT_MAIN_OPEN); };
  SetButton(btn_chat_scl, open_chat, EBtnSoundType::Normal);
  SetButton(btn_chat, open_chat, EBtnSoundType::Normal);
  SetButton(
      btn_setting, [](const engine::ControlInput&) { Raise(EVTID::CHAT_CHANNEL_SETTING_OPEN); },
      EBtnSoundType::Normal);
  UpdateShow();
}

// Runs before the base class is torn down, so the rows go while the piece and its list are still
// whole.
CMainChatPrefab::~CMainChatPrefab() { ClearScrollList(chat_scl); }

// Rebuilds the strip from nothing each time; without a chat manager it is left empty.
void CMainChatPrefab::ShowChatBreviary() {
  ClearScrollList(chat_scl);
  const CChatMsgMgr* chat = game_client::Find(&CGameClient::mgr_chat);
  if (!chat) return;
  const CChatMsgMgr::MsgList all = chat->GetMsgList();
  CChatMsgMgr::MsgList picked;
  // Walks from the end of the list and stops at four matches, so the rest of a long history isn't
  // examined. A message passes if its channel is chosen, or if it is a system message that belongs
  // to one of the chosen channels.
  for (auto it = all.rbegin(); it != all.rend() && picked.size() < 4; ++it) {
    const CChatMsg* m = *it;
    if (chat->IsDownChatChannelShow(m->GetChannel()) ||
        (m->IsSystemMsg() && m->IsSystemChannelByArr(chat->GetDownChatChannelArr())))
      picked.push_back(*it);
  }
  // The picks are in backward order and must be turned round: times 10 to 50 in steps of 10 are
  // picked as 50, 40, 30, 20 and shown as 20, 30, 40, 50. Messages with equal times keep the order
  // in which they were picked.
  std::stable_sort(picked.begin(), picked.end(), [](const CChatMsg* a, const CChatMsg* b) { return a->time < b->time; });
  for (const CChatMsg* m : picked) AddScrollListNode<CChatBreviaryPrefab>(chat_scl, 0, m);
}

void CMainChatPrefab::UpdateShow() {
  // Either the strip with its two buttons or the single btn_chat is visible, never both.
  const bool expanded = SavedFlag("chat_show");
  btn_setting->visible = btn_chat_scl->visible = chat_scl->visible = img_bg->visible = expanded;
  btn_chat->visible = !expanded;
}

void CChatChannelItemPrefab::VirtualScrollListInitFinish() {
  lb_channel_name->text = g_fnStringFormat(g_fnChannelShortName(channel));
  UpdateChannelButton();
  SetButton(
      btn_channel, [this](const engine::ControlInput&) { ClickChannelButton(); },
      EBtnSoundType::Normal);
}

void CChatChannelItemPrefab::UpdateChannelButton() {
  // Draws the tick from the saved flag and holds no state of its own, so it has to be called again
  // after each change.
  btn_channel->image = SavedFlag(CChatMsgMgr::GetSaveChannelName(channel)) ? "/image/gui_2/xuanzhong_001.png"
                                                                           : "/image/gui_2/xuanzhong_002.png";
}

void CChatChannelItemPrefab::ClickChannelButton() {
  // The change comes first, since the button reads the saved flag back and the event makes the
  // strip filter by the new choice.
  if (CChatMsgMgr* chat = game_client::Find(&CGameClient::mgr_chat)) chat->ChangeDownChatChannel(channel);
  UpdateChannelButton();
  Raise(EVTID::CHAT_CHANNEL_SETTING_CHANGE);
}

CChatChannelMainPrefab::CChatChannelMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  channel_scl->list()->SetTemplate(0, CChatChannelItemPrefab::kLayout);
}

CChatChannelMainPrefab::~CChatChannelMainPrefab() { ClearScrollList(channel_scl); }

void CChatChannelMainPrefab::VirtualShowed() {
  // Filled anew at each showing, so names and ticks match the current language and settings;
  // without the clear the rows would pile up.
  ClearScrollList(channel_scl);
  for (const auto& [channel, key] : CChatMsgMgr::GetChannelNameArr())
    AddScrollListNode<CChatChannelItemPrefab>(channel_scl, 0, channel);
}

CMainChatUI::CMainChatUI(std::string name) : CUIBaseController(std::move(name)) {
  main_chat = CreatePrefab<CMainChatPrefab>(gui_scene);
  main_chat->Visible(false);
  ui_chat_channel_select_main = CreatePrefab<CChatChannelMainPrefab>(gui_scene);
  ui_chat_channel_select_main->Visible(false);
  g_fnMainOverlayFollowStates(*this, [this](EGameState state) { OnStateEnter(state); });
  SetEventCallback(EVTID::CHAT_CHANNEL_SETTING_OPEN, [this](const engine::EventArgs&) { ChannelSettingUIOpen(); },
                   false);
  // Each of these can change which rows appear or how they read, so all of them lead to a full
  // rebuild.
  for (int id : {EVTID::CHAT_MSG_SYN_ONE_MSG_FOR_CHAT_MAIN, EVTID::CHAT_CHANNEL_SETTING_CHANGE,
                 EVTID::CHAT_CONTENT_TRANSLATE, EVTID::CHAT_INFO_UPDATE, EVTID::GAME_LANGUAGE_CHANGED})
    SetEventCallback(id, [this](const engine::EventArgs&) { RefreshChatBreviary(); }, false);
  SetEventCallback(EVTID::CHAT_DOWN_CHANGE, [this](const engine::EventArgs&) { ChangeDownShow(); }, false);
}

// Entering any state but the two main ones closes an open chat window and remembers it. The flag
// outlives further changes between other states, so the window returns whenever a main state is
// next entered.
void CMainChatUI::OnStateEnter(EGameState state) {
  if (state == EGameState::Main || state == EGameState::MainBase) {
    if (chat_has_open) {
      // Cleared before the event, so that one remembered window is reopened only once.
      chat_has_open = false;
      Raise(EVTID::CHAT_MAIN_OPEN);
    }
    return;
  }
  CUIBaseController* chat_screen = CUIManage::Singleton().GetUIController("CChatMainUI");
  if (chat_screen && chat_screen->IsShowing()) {
    chat_has_open = true;
    Raise(EVTID::CHAT_MAIN_CLOSE);
  }
}

void CMainChatUI::RefreshChatBreviary() { main_chat->ShowChatBreviary(); }

void CMainChatUI::ChannelSettingUIOpen() {
  if (ui_chat_channel_select_main->GetVisible())
    ui_chat_channel_select_main->Visible(false);
  else
    ui_chat_channel_select_main->Visible(true, true);
}

void CMainChatUI::ChangeDownShow() {
  main_chat->UpdateShow();
  // The channel list belongs to the expanded strip, so folding the strip closes it too.
  if (!SavedFlag("chat_show")) ui_chat_channel_select_main->Visible(false);
}

void CMainChatUI::VirtualShow() {
  main_chat->Visible(true, false);
  main_chat->ShowChatBreviary();
}

void CMainChatUI::VirtualHide() {
  main_chat->Visible(false);
  // The channel list is hidden as well and VirtualShow doesn't bring it back; the player has to
  // open it again.
  ui_chat_channel_select_main->Visible(false);
}

SCREEN_MODULE_SETUP(ui_main_chat, CMainChatUI)

}  // namespace game
