/*
 * Runs the chat screen: CChatMainUI turns events into calls on CChatMainPrefab, which holds the
 * current channel, the message list, its scroll lock and the unsent input. A channel switch
 * travels as CHAT_CHANNEL_CHANGE, whether a tab or InitAll raises it, and its handler sets the
 * channel before refilling the list. Each row points at a message obtained from the chat manager
 * and builds a bubble of its own inside a nested list. The input exists in two forms, the raw text
 * in last_content and the text shown in the box.
 */
#include "game/script/chat/ui_chat_main.h"

#include <algorithm>
#include <regex>

#include "engine/core/engine.h"
#include "engine/core/utf8.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/launch.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/common_side_tab.h"
#include "game/script/common/rich_text.h"
#include "game/script/common/setting.h"
#include "game/script/expression/expression_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_function.h"
#include "game/script/hyperlink_processer.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

constexpr int kWorld = static_cast<int>(EChatChannelType::World);
constexpr int kAlliance = static_cast<int>(EChatChannelType::Alliance);
constexpr int kTeam = static_cast<int>(EChatChannelType::Team);

// Keyed by channel.
constexpr CSideTabRow kChannels[] = {
    {kWorld, "/image/gui_2/chat_button_shijie01.png", "/image/gui_2/chat_button_shijie02.png", "channel_world"},
    {kAlliance, "/image/gui_2/chat_button_lianmeng01.png", "/image/gui_2/chat_button_lianmeng02.png", "channel_alliance"},
    {kTeam, "/image/gui_2/chat_button_duiwu01.png", "/image/gui_2/chat_button_duiwu02.png", "channel_team"},
};

bool InAlliance() {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return player && player->HasInAlliance();
}
bool HaveTeam() {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return player && player->HaveTeam();
}

// The strip counts as shown when there are no settings yet or the stored value is not a bool, so
// the first switch on a fresh setting stores false.
bool ChatShow() {
  if (!g_game_client || !g_game_client->setting) return true;
  const SettingValue value = g_game_client->setting->Get("chat_show");
  const bool* v = value.AsBool();
  return !v || *v;
}

// Used to withhold the translate button from messages that are just a number. Empty text does not
// count as one.
bool IsNumber(const std::string& text) { return !text.empty() && g_fnParseInt64(text).has_value(); }

}  // namespace

// ---------------------------------------------------------------- bubble

CChatMsgTextTempletPrefab::CChatMsgTextTempletPrefab(CChatMsg* message, bool show_translate)
    : CChatBasicMsgTextTempletPrefab(kTypeName, show_translate), chat_msg(message) {
  prefab_name = std::string(kTypeName) + "_" + std::to_string(message->GetIndex());
}

void CChatMsgTextTempletPrefab::VirtualScrollListInitFinish() {
  // The origin handed on with a link depends on who wrote the message, system or player, and not
  // on anything in the link's text.
  const bool trusted = chat_msg->IsSystemMsg();
  HyperLink(message_rlb, [this, trusted](const engine::LinkInput& in) {
    if (in.action != engine::MouseAction::Up) return;
    // A role link opens the player menu here and never reaches the link processor. From
    // g_other_role_info('123', 'Ann') only 123 is taken; the id must be all digits and the name
    // may hold no quote.
    static const std::regex kRoleInfo(R"(g_other_role_info\('(\d+)', '[^']*'\))");
    std::smatch m;
    if (std::regex_search(in.link, m, kRoleInfo)) {
      g_fnOpenActionMenuAt(message_rlb, in.x, in.y, m[1].str());
      return;
    }
    if (g_game_client && g_game_client->hyper_link_processer)
      g_game_client->hyper_link_processer->Process(in.link, trusted ? ELinkOrigin::Trusted : ELinkOrigin::Player);
  });
  // The order matters: the layout's sizes are recorded before anything changes, and ReSize comes
  // last because it measures the text just set.
  SaveOldSize();
  if (chat_msg->IsSystemMsg()) {
    if (const auto rgb = chat_msg->GetSystemChat().GetWOVColourRGB())
      message_rlb->foreground = engine::Color{(*rgb)[0] / 255.0, (*rgb)[1] / 255.0, (*rgb)[2] / 255.0, 1};
    message_rlb->text = chat_msg->GetSystemContent();
  } else {
    message_rlb->text = chat_msg->GetContent();
  }
  ReSize(chat_msg->IsSelf());
}

// ---------------------------------------------------------------- row

CChatMainMsgItemPrefab::CChatMainMsgItemPrefab(CChatMsg* message)
    : CChatBasicMsgItemPrefab(kTypeName, !message->IsSelf() && !message->IsSystemMsg() && !IsNumber(message->GetContent())),
      chat_msg(message) {
  // The CHAT_CONTENT_TRANSLATE handler builds this same name from the message index to find the
  // one row to refresh, so the two must be changed together.
  prefab_name = std::string(kTypeName) + "_" + std::to_string(message->GetIndex());
}

void CChatMainMsgItemPrefab::VirtualScrollListInitFinish() {
  // The bubble's template has to be in place before UpdateContent adds a node, and Init has to
  // record the row's sizes before UpdateContent fits the row.
  message_scl->list()->SetTemplate(0, CChatMsgTextTempletPrefab::kLayout);
  Init();
  SetButton(
      btn_translate,
      [this](const engine::ControlInput&) {
        // Cancelling raises the refresh event right here, so that the row is rebuilt from the
        // message's present content. Starting a translation raises nothing from this handler.
        if (chat_msg->GetIsTranslated()) {
          chat_msg->CancelTranslated();
          Raise(EVTID::CHAT_CONTENT_TRANSLATE, static_cast<int>(chat_msg->GetIndex()));
        } else {
          chat_msg->TranslateContent();
        }
      },
      EBtnSoundType::Normal);
  const auto menu = [this](engine::Control& control, const engine::ControlInput& in) {
    // The menu is for other players' messages and opens on release. Own and system messages have
    // no role to act on.
    if (in.action != engine::MouseAction::Up || chat_msg->IsSelf() || chat_msg->IsSystemMsg()) return;
    // The control's own position is taken off because g_fnOpenActionMenuAt adds its screen
    // position: a touch at x 130 on a control at x 100 passes 30.
    g_fnOpenActionMenuAt(&control, in.x - control.x, in.y - control.y, chat_msg->GetRoleId());
  };
  Mouse(img_face, menu, EBtnSoundType::Normal);
  Mouse(rlb_speaker, menu, EBtnSoundType::Normal);
  UpdateContent();
}

// Replaces the bubble with a new one instead of changing its text, since a bubble is fitted once,
// as its list node is set up. content_item must be set again straight after the clearing, and the
// speaker text must be set before ReSize, which measures both.
void CChatMainMsgItemPrefab::UpdateContent() {
  ClearScrollList(message_scl);
  content_item = AddScrollListNode<CChatMsgTextTempletPrefab>(message_scl, 0, chat_msg, is_show_translate);
  rlb_speaker->text = chat_msg->IsSystemMsg() ? "/l:" + chat_msg->GetSystemChanelName() + "/c#FF" +
                                                    chat_msg->GetSystemChanelNameColor() + "<"
                                              : chat_msg->GetSpeakerInfo();
  ReSize(chat_msg->IsSelf());
  background_img->image = EImgBg[chat_msg->IsVip() ? 2 : 1];
  UpdateFaceAndTime();
  UpdateTranslateBtnShow(chat_msg->GetIsTranslated());
}

void CChatMainMsgItemPrefab::UpdateFaceAndTime() {
  img_face->image = chat_msg->IsSystemMsg() ? CChatMsg::GetSystemFaceImg()
                                            : CPlayerAttribute::GetFaceIcon(int64_t{chat_msg->GetFaceId()});
  rlb_time->text = chat_msg->GetStringPassTime();
}

// Without arguments just the face, time and translate button are renewed, which is cheap enough to
// do for the whole list on each new message. Any argument at all also rebuilds the bubble; its
// value is not read.
bool CChatMainMsgItemPrefab::VirtualRefreshScrollItem(std::span<const Value> args) {
  UpdateFaceAndTime();
  UpdateTranslateBtnShow(chat_msg->GetIsTranslated());
  if (!args.empty()) UpdateContent();
  return true;
}

// ---------------------------------------------------------------- panels

CChatMainDownPrefab::CChatMainDownPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  elb_input->max_chars = kChatInputLimit;
}

CChatMainPrefab::CChatMainPrefab(engine::Scene* scene, CChatMainDownPrefab* d)
    : CPrefabGui(kTypeName), down(d), cur_channel(kWorld) {
  Load(scene, kLayout);
  // RefreshMsgItem picks the layout by these numbers: 1 for messages from others and the system, 2
  // for the player's own.
  scl_msg->list()->SetTemplate(1, CChatMainMsgItemPrefab::kLayoutOther);
  scl_msg->list()->SetTemplate(2, CChatMainMsgItemPrefab::kLayoutOwn);
  // A tab does not switch anything itself. It raises the event, and the screen's handler sets the
  // channel and refills the list.
  ChannelBoxManager = std::make_unique<CCommonSideTabMgr>(this, scl_tab, [](const ValueKey& key) {
    Raise(EVTID::CHAT_CHANNEL_CHANGE, engine::Args(0, std::to_string(key.AsInt())));
  });
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::CHAT_MAIN_CLOSE); }, EBtnSoundType::Close);
  SetButton(btn_unread, [this](const engine::ControlInput&) { CancelCurLock(); }, EBtnSoundType::Normal);
  SetButton(
      btn_alliance,
      [](const engine::ControlInput&) {
        g_fnOpenOwnAlliance();
        Raise(EVTID::CHAT_MAIN_CLOSE);
      },
      EBtnSoundType::Normal);
  SetButton(btn_chat_box, [this](const engine::ControlInput&) { ChangeChatBoxShow(); }, EBtnSoundType::Normal);
  Mouse(scl_msg, [this](engine::Control& list, const engine::ControlInput& in) { OnDrag(list, in); });
  SetButton(down->btn_send, [this](const engine::ControlInput&) { SendMsg(); }, EBtnSoundType::Normal);
  SetButton(
      down->btn_expression,
      [](const engine::ControlInput&) {
        Raise(EVTID::CHAT_DOWN_EXPRESSION_OPEN, static_cast<int>(EExpressionSite::Chat));
      },
      EBtnSoundType::Normal);
  down->SetEditingCallBack(down->elb_input, [this](const engine::ControlInput& in) { OnEdit(in); });
  btn_unread->visible = false;
  UpdateChatBoxButton();
  // The game starts again on an exit: lines given back that the box still holds, unsent and
  // unchanged, wait for the next chat box.
  g_fnRegisterNetLoginEventHandler(
      ENetLoginEvent::ExitGame,
      [this](ENetLoginEvent, const auto&, const auto&) {
        CChatMsgMgr* chat = game_client::Find(&CGameClient::mgr_chat);
        if (chat && !given_back_.empty() && last_content == given_back_) chat->KeepUnsentLines(given_back_);
        given_back_.clear();
      },
      std::weak_ptr<const void>(alive_));
}

CChatMainPrefab::~CChatMainPrefab() {
  // Rows and tabs are taken down here while the controls they sit in are still there; the members
  // and the base are destroyed only after this body.
  ClearScrollList(scl_msg);
  ChannelBoxManager.reset();
}

void CChatMainPrefab::VirtualShowed() { InitAll(); }

// Runs each time the panel is shown and again on CHAT_INFO_UPDATE, so the texts, the tabs and the
// message list are all built anew from the player's present state.
void CChatMainPrefab::InitAll() {
  // A line given back comes into an empty chat box.
  if (CChatMsgMgr* chat = game_client::Find(&CGameClient::mgr_chat); chat && last_content.empty())
    if (std::optional<std::string> unsent = chat->TakeUnsentLines()) {
      // Both copies hold the raw text. As long as they stay equal the player has not changed the
      // lines, which is what the exit handler tests; the box itself shows the version with
      // expressions replaced.
      last_content = given_back_ = std::move(*unsent);
      down->elb_input->text = CExpressionMgr::ReplaceExpression(last_content).first;
    }
  lb_alliance_explain_1->text = g_fnStringFormat("alliance_explain_1");
  lb_alliance_explain_2->text = g_fnStringFormat("alliance_explain_2");
  btn_alliance->text = g_fnStringFormat("alliance");
  down->lb_send->text = g_fnStringFormat("chat_send");
  lb_chat_box->text = g_fnStringFormat("chat_box");
  UpdateChannelButton();
  ChannelBoxManager->SelOneTab(cur_channel);
  Raise(EVTID::CHAT_CHANNEL_CHANGE, engine::Args(0, std::to_string(cur_channel)));
}

void CChatMainPrefab::UpdateChannelButton() {
  ChannelBoxManager->ClearTab();
  for (const CSideTabRow& row : kChannels) {
    // The team tab appears only with a team. The alliance tab is there even without an alliance,
    // as its page then shows the explanation and the alliance button.
    if (row.key == kTeam && !HaveTeam()) continue;
    ChannelBoxManager->AddOneTab(row.key, row.selected_img, row.unselected_img, EBgPrefabTabType::Chat);
  }
}

// The lock belongs to the channel being left, so it is released first. That also hides the unread
// button and scrolls to the end.
void CChatMainPrefab::SetCurChannel(int channel) {
  CancelCurLock();
  cur_channel = channel;
}

// The parameter is unused: the list is filled for cur_channel, so SetCurChannel has to run before
// this.
void CChatMainPrefab::RefreshMiddle(int) {
  for (const CSideTabRow& row : kChannels)
    if (row.key == cur_channel) lb_title->text = g_fnStringFormat(row.title_key);
  // While this is set, OnDrag leaves the scroll lock alone, so a half-filled list cannot be
  // mistaken for the reader scrolling away.
  refresh_scl = true;
  ClearScrollList(scl_msg);
  const bool hints = cur_channel == kAlliance && !InAlliance();
  lb_alliance_explain_1->visible = lb_alliance_explain_2->visible = btn_alliance->visible = hints;
  if (CChatMsgMgr* chat = game_client::Find(&CGameClient::mgr_chat))
    for (CChatMsg* m : chat->GetOneMsgList(cur_channel)) RefreshMsgItem(cur_channel, m);
  // Only now, with the rows added, does the summed height give the true end.
  ScrollToEnd();
  refresh_scl = false;
}

void CChatMainPrefab::RefreshMsgItem(int channel, CChatMsg* message) {
  if (cur_channel == kAlliance && !InAlliance()) return;
  // A message is listed when it was sent on this channel, or when it is a system message that is
  // also meant for it.
  if (message->channel != channel && !(message->IsSystemMsg() && message->IsSystemChannel(channel))) return;
  const int64_t limit = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_CHAT_NUM_LIMIT, 30).AsInt();
  // At the limit the oldest row makes way: with 30, the 31st message removes the first. The second
  // test guards against removing from an empty list, so even a limit of 0 leaves the newest
  // message showing.
  if (GetScrollListItemCount(scl_msg) >= limit && GetScrollListItemCount(scl_msg) > 0) RemoveScrollListNode(scl_msg, 0);
  AddScrollListNode<CChatMainMsgItemPrefab>(scl_msg, message->IsSelf() ? 2 : 1, message);
}

// Brings one new message into the list. Nothing happens when the chat manager is absent or returns
// no message for this index and channel.
void CChatMainPrefab::SynChatOnMiddle(int channel, int64_t index) {
  CChatMsgMgr* chat = game_client::Find(&CGameClient::mgr_chat);
  CChatMsg* message = chat ? chat->GetMsgByIndex(index, channel) : nullptr;
  if (!message) return;
  refresh_scl = true;
  // Messages count as unread only while the reader is scrolled up in the same channel.
  if (lock_channel && *lock_channel == channel) ++unread;
  RefreshMsgItem(channel, message);
  // Passes no arguments, so the existing rows renew their elapsed times without rebuilding their
  // bubbles.
  RefreshScrollList<CChatMainMsgItemPrefab>(scl_msg);
  if (cur_lock) {
    if (unread > 0) btn_unread->text = std::to_string(unread);
    btn_unread->visible = unread > 0;
  }
  refresh_scl = false;
  if (message->IsSelf()) cur_lock = false;
  // A locked list keeps the reader's place; an unlocked one follows the new message.
  if (!cur_lock) ScrollToEnd();
}

double CChatMainPrefab::VirtualRange() {
  double r = 0;
  for (int i = 0; i < GetScrollListItemCount(scl_msg); ++i) r += GetScrollListItem(scl_msg, i)->GetSize().second;
  return r;
}

void CChatMainPrefab::ScrollToEnd() {
  const double r = VirtualRange();
  // Rows totalling 900 in a list 600 high give an offset of 300. Rows totalling 400 would give
  // -200, which is held at 0.
  scl_msg->list()->offset = std::max(0.0, r - scl_msg->height);
}

void CChatMainPrefab::OnDrag(engine::Control& list, const engine::ControlInput& in) {
  // A press records the starting point, and each move then scrolls by the change since the last
  // one.
  if (in.action == engine::MouseAction::Down) drag_y_ = in.y;
  if (in.action != engine::MouseAction::Move && in.action != engine::MouseAction::Up) return;
  const double r = VirtualRange();
  const double most = std::max(0.0, r - list.height);
  // Dragging from y 200 to y 170 adds 30 to the offset, kept between the top and the end of the
  // content.
  list.list()->offset = std::clamp(list.list()->offset - (in.y - drag_y_), 0.0, most);
  drag_y_ = in.y;
  if (!refresh_scl) OnScrollingOnScrolling();
}

// With rows totalling 900 in a list 600 high the end lies at 300: an offset of 250 locks the list,
// and reaching 300 unlocks it. Content that fits the list never locks it.
void CChatMainPrefab::OnScrollingOnScrolling() {
  const double r = VirtualRange(), p = scl_msg->list()->offset, h = scl_msg->height;
  if (h < r && p < r - h && !cur_lock)
    SetCurLock();
  else if (cur_lock && p >= r - h)
    CancelCurLock();
}

void CChatMainPrefab::SetCurLock() {
  cur_lock = true;
  // Counting starts afresh with each lock, and lock_channel records which channel's messages
  // SynChatOnMiddle may count.
  unread = 0;
  lock_channel = cur_channel;
}

// Serves both as the unread button's jump to the newest message and as the release when the reader
// scrolls back down.
void CChatMainPrefab::CancelCurLock() {
  cur_lock = false;
  lock_channel.reset();
  btn_unread->visible = false;
  ScrollToEnd();
}

void CChatMainPrefab::OnEdit(const engine::ControlInput& in) {
  // The box shows the raw text only while it is being edited. When editing ends the raw text is
  // stored and the box gets the version with expressions replaced. SendMsg reads last_content, so
  // typed text counts from the end of the edit.
  if (in.event == engine::GuiEvent::EditBegin) {
    down->elb_input->text = last_content;
  } else if (in.event == engine::GuiEvent::EditEnd) {
    last_content = down->elb_input->text;
    down->elb_input->text = CExpressionMgr::ReplaceExpression(last_content).first;
  }
}

void CChatMainPrefab::SetInputText(const std::string& text) {
  last_content = text;
  down->elb_input->text = text;
}

void CChatMainPrefab::EditExpression(int number) {
  // Appended after whole characters only: a cut one at the end is replaced first.
  const std::string candidate = engine::ValidUtf8(last_content) + CExpressionMgr::GetExpressionIndexBNum(number);
  // The candidate is tested before it is stored, so a refused expression leaves both the raw text
  // and the box as they were. Exactly g_emoji_max expressions still pass.
  if (CExpressionMgr::ReplaceExpression(candidate).second > g_emoji_max) {
    Tip(g_fnStringFormat("emoji_is_max", g_emoji_max));
    return;
  }
  last_content = candidate;
  down->elb_input->text = CExpressionMgr::ReplaceExpression(last_content).first;
}

void CChatMainPrefab::SendMsg() {
  // A "!" line is a GM word: it never reaches chat. Local words act only while scripts run in
  // debug mode; otherwise the word goes to the server, which decides by the account.
  for (std::string_view mark : {std::string_view("!"), std::string_view("\xEF\xBC\x81")}) {
    if (last_content.rfind(mark, 0) != 0) continue;
    // "!word=1=2" gives the word "word" with the arguments "1" and "2".
    const std::vector<std::string> pieces = g_fnSplitString(std::string_view(last_content).substr(mark.size()), "=");
    if (pieces.empty()) return;
    std::vector<GmArgument> args(pieces.begin() + 1, pieces.end());
    g_fnSendGM(pieces.front(), args);
    return;
  }
  // The channel can be open without an alliance, so sending is stopped here with a tip, and the
  // text stays in the box.
  if (cur_channel == kAlliance && !InAlliance()) {
    Tip(g_fnStringFormat("please_add_alliance_to_use_channel"));
    return;
  }
  CChatMsgMgr* chat = game_client::Find(&CGameClient::mgr_chat);
  // The input is emptied only once the chat manager accepts the message; after a refusal the
  // player can correct it. given_back_ goes too, so lines already sent are not kept for the next
  // chat box.
  if (chat && chat->CheckAndSendChatInfo(cur_channel, last_content)) {
    given_back_.clear();
    last_content.clear();
    down->elb_input->text.clear();
  }
}

void CChatMainPrefab::ChangeChatBoxShow() {
  // Stored before the event is raised, so whoever handles it reads the new value.
  if (g_game_client && g_game_client->setting) g_game_client->setting->Set("chat_show", !ChatShow());
  Raise(EVTID::CHAT_DOWN_CHANGE);
  UpdateChatBoxButton();
}

void CChatMainPrefab::UpdateChatBoxButton() {
  btn_chat_box->image = btn_chat_box->pressed_image =
      ChatShow() ? "/image/gui_2/xuanzhong_001.png" : "/image/gui_2/xuanzhong_002.png";
}

// ---------------------------------------------------------------- screen

CChatMainUI::CChatMainUI(std::string name) : CFramedScreen(std::move(name)) {
  unique_no_manage = true;
  MakeFrame({.kind = EBgPrefabType::None, .close = Raising(EVTID::CHAT_MAIN_CLOSE), .hidden = true});
  // The messages are made over the input bar they use, and show behind it.
  ui_down = CreatePrefab<CChatMainDownPrefab>(gui_scene);
  ui_main = CreatePrefab<CChatMainPrefab>(gui_scene, ui_down);
  AddFramed(ui_main);
  AddFramed(ui_down);
  SetEventCallback(EVTID::CHAT_MAIN_OPEN, [this](const engine::EventArgs& a) {
    // Text sent with the event replaces the unsent input before the screen is shown. InitAll then
    // finds the box filled and leaves any given-back lines waiting. If the screen is already
    // showing, only the input changes.
    if (!a.Text(1).empty()) ui_main->SetInputText(a.Text(1));
    if (!IsShowing()) Init();
  });
  SetEventCallback(EVTID::CHAT_MAIN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(
      EVTID::CHAT_CHANNEL_CHANGE,
      [this](const engine::EventArgs& a) {
        // A channel that cannot be read as a number falls back to World.
        const int channel = static_cast<int>(g_fnParseInt64(a.Text(1)).value_or(kWorld));
        ui_main->SetCurChannel(channel);
        ui_main->RefreshMiddle(channel);
      },
      false);
  SetEventCallback(EVTID::CHAT_MSG_SYN_ONE_MSG_FOR_CHAT_MAIN, [this](const engine::EventArgs& a) {
    // The index is looked up in the channel on view, whichever one the message was announced for.
    if (auto index = g_fnParseInt64(a.Text(1))) ui_main->SynChatOnMiddle(ui_main->cur_channel, *index);
  }, false);
  SetEventCallback(EVTID::CHAT_EDIT_EXPRESSION, [this](const engine::EventArgs& a) {
    // Expression events name the place they were picked for, and only those meant for chat are
    // taken.
    if (a.Text(1) == std::to_string(static_cast<int>(EExpressionSite::Chat))) ui_main->EditExpression(a.i);
  }, false);
  SetEventCallback(EVTID::CHAT_CONTENT_TRANSLATE, [this](const engine::EventArgs& a) {
    // The value serves to make the argument list non-empty, which tells the row to rebuild its
    // bubble; the name limits the refresh to that one row.
    const Value changed[] = {Value(a.i)};
    ui_main->RefreshScrollList<CChatMainMsgItemPrefab>(ui_main->scl_msg,
                                                       std::string(CChatMainMsgItemPrefab::kTypeName) + "_" +
                                                           std::to_string(a.i),
                                                       changed);
  }, false);
  SetEventCallback(EVTID::CHAT_INFO_UPDATE, [this](const engine::EventArgs&) { ui_main->InitAll(); }, false);
}

SCREEN_MODULE_SETUP(ui_chat_main, CChatMainUI)

}  // namespace game
