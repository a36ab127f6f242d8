/*
 * Keeps the chat messages received for each channel, turns server records into text for display,
 * and sends the player's own lines. A typed line passes the silence, cooldown, emptiness and
 * length checks, is split into plain text and pieces, and then waits in pending_lines_ until a
 * response or the loss of the connection takes it out. An echo of the line from the server marks
 * it as sent, and a line that ends without success or echo goes to the settings store, from which
 * it can be fetched again. Received records become CChatMsg objects owned by the per-channel
 * lists, while the getters hand out bare pointers in display order. System messages take their
 * text and target channels from a table row, so they can also show in the talk channels.
 */
#include "game/script/chat/chat_msg_mgr.h"

#include <algorithm>
#include <charconv>

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/launch.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/dfa_mask_word.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/chat/ui_chat_share_select_channel.h"
#include "game/script/chat/translate_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/rich_text.h"
#include "game/script/common/setting.h"
#include "game/script/expression/expression_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

constexpr int kSystem = static_cast<int>(EChatChannelType::System);
constexpr int kWorld = static_cast<int>(EChatChannelType::World);
constexpr int kAlliance = static_cast<int>(EChatChannelType::Alliance);
constexpr int kTeam = static_cast<int>(EChatChannelType::Team);
// The channels that have a cooldown and an on/off choice. System is left out because it has no
// settings key and no channel name here.
constexpr int kTalkChannels[] = {kWorld, kAlliance, kTeam};

int64_t Now() { return Eng().server_clock().Now(); }


const CErrCheckFunc& ErrCheck() {
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("EChatErr", EChatErr_members);
  return check;
}


// Empty while the client or its player attributes do not exist. The result is compared with role
// ids and also forms the settings key for unsent lines.
std::string OwnRoleId() {
  return g_game_client && g_game_client->player_attribute ? g_game_client->player_attribute->GetRoleIdString()
                                                          : std::string();
}

// Older messages come first. At the same time the role id that is greater as text wins, so "9"
// stands before "10". Messages equal in both compare as equivalent, and the stable sorts then keep
// their order of arrival.
bool DisplayBefore(const CChatMsg* a, const CChatMsg* b) {
  if (a->time != b->time) return a->time < b->time;
  return a->role_id > b->role_id;
}

void SortDisplay(CChatMsgMgr::MsgList& list) { std::stable_sort(list.begin(), list.end(), DisplayBefore); }

// Builds the two-part form that ExpressionOf checks on the receiving side: "20", then the emoticon
// code. Changing one without the other would make emoticons vanish from received lines.
std::string ExpressionPiece(std::string_view code) { return ">/" + std::to_string(20) + ">/" + std::string(code); }

// The offset clamped into the text and moved back to the start of a UTF-8 character.
std::size_t CharBoundary(std::string_view text, int64_t pos) {
  // Offset 1 in a text that starts with a two-byte character points at that character's second
  // byte (bits 10xxxxxx) and moves back to 0. An offset beyond the text becomes size(), where an
  // insert appends.
  std::size_t at = pos < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(pos), text.size());
  while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

// An emoticon piece ("20" and one of the thirty codes); none for any other piece.
std::optional<std::string> ExpressionOf(std::string_view piece) {
  const auto parts = CChatTypeMgr::SplitParameter(piece);
  if (!parts || parts->size() != 2 || (*parts)[0] != "20") return std::nullopt;
  auto code = CExpressionMgr::FindExpression((*parts)[1]);
  // FindExpression may match only the start of its input, as g_fnSplitContent relies on. The
  // comparison therefore refuses a piece that carries extra text after a valid code.
  if (!code || *code != (*parts)[1]) return std::nullopt;
  return code;
}


// The first placeholder "{N}" of the text with N above the number of pieces given.
std::optional<int> FirstUnfilledPlaceholder(std::string_view text, std::size_t given) {
  std::optional<int> first;
  // The search resumes one character after each brace, not after the whole placeholder, so the
  // inner "{1}" of "{{1}" is still found.
  for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    int n = 0;
    const char* begin = text.data() + open + 1;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, n);
    // A brace without a number, or with one too large for int, is skipped as ordinary text. The
    // test for ptr == end must come before *ptr, since the view need not have a readable character
    // after it.
    if (ec != std::errc() || ptr == begin || ptr == end || *ptr != '}' || *begin == '-') continue;
    // Keeps the lowest missing number, not the leftmost: with one piece given, "{3} {2}" yields 2.
    if (n >= 1 && static_cast<std::size_t>(n) > given && (!first || n < *first)) first = n;
  }
  return first;
}

template <class S>
std::string Text(const S& v) {
  return v.has_value() ? std::string(v.value()) : std::string();
}

// Null until g_fnHandDownChatFlagImages sets it. Until then g_fnGetShowIcon gives an empty string
// for all ids but its two fixed ones.
ChatFlagImages g_flag_images = nullptr;

}  // namespace

// ---- Splitting ----

SplitContent g_fnSplitContent(std::string_view text) {
  // Piece positions are byte offsets in the given text, not in out.plain, because the plain text
  // no longer holds the pieces taken out before them.
  SplitContent out;
  std::size_t cursor = 0;
  while (cursor <= text.size()) {
    // Links are looked for first. While a "/l" lies ahead, the text before it goes to plain as it
    // stands, and emoticons are searched for only once no "/l" remains after the cursor.
    const std::size_t link = text.find("/l", cursor);
    if (link != std::string_view::npos) {
      const std::size_t close = text.find('<', link);
      if (close != std::string_view::npos) {
        out.plain.append(text.substr(cursor, link - cursor));
        out.pieces.push_back({std::string(text.substr(link, close + 1 - link)), static_cast<int>(link)});
        // The shown text of a link runs from "/l:" to its first "/dg"; without one, to the "<".
        const std::size_t shown_from = std::min(link + 3, close);
        // In "/l:Hello/dg1<" the shown text runs from offset 3 to 8 and adds 5 to the length. A
        // "/dg" beyond the "<" belongs to later text and is ignored. For "/l<" both ends fall on
        // the "<", so nothing is added.
        std::size_t shown_to = text.find("/dg", link);
        if (shown_to == std::string_view::npos || shown_to > close) shown_to = close;
        if (shown_to > shown_from) out.length += static_cast<int>(shown_to - shown_from);
        cursor = close;
        continue;
      }
      // No "<" follows, so these two characters are ordinary text. Moving the cursor past them is
      // what lets the loop end.
      out.plain.append(text.substr(cursor, link + 2 - cursor));
      cursor = link + 2;
      continue;
    }
    const std::size_t e = text.find("/e", cursor);
    if (e == std::string_view::npos) break;
    out.plain.append(text.substr(cursor, e - cursor));
    const std::size_t next = text.find('/', e + 1);
    // The candidate stops before the next slash, so two codes in a row are looked up one at a
    // time. The search for that slash starts at e + 1 to pass over the candidate's own.
    const std::string_view candidate = text.substr(e, next == std::string_view::npos ? std::string_view::npos : next - e);
    if (auto code = CExpressionMgr::FindExpression(candidate)) {
      // From the limit on, further codes stay in the plain text and count towards the length,
      // while codes turned into pieces add nothing to it. The counter rises in both cases, so it
      // tells how many codes were typed.
      if (out.emoticons < g_emoji_max)
        out.pieces.push_back({ExpressionPiece(*code), static_cast<int>(e)});
      else
        out.plain.append(*code);
      ++out.emoticons;
      // Only the code itself is consumed. Text directly behind it, up to the next slash, is picked
      // up as plain text by a later append.
      cursor = e + code->size();
    } else {
      out.plain.append(candidate);
      cursor = e + candidate.size();
    }
  }
  if (cursor < text.size()) out.plain.append(text.substr(cursor));
  // size() counts bytes, so a character of three UTF-8 bytes adds 3 to the length that
  // CheckAndSendChatInfo compares with the limit.
  out.length += static_cast<int>(out.plain.size());
  return out;
}

// ---- System chat ----

CSystemChatData::CSystemChatData(int64_t tid, std::vector<std::string> parms) : system_tid(tid), parms(std::move(parms)) {
  // A tid of 0 means the message has no table row. The row pointer then stays empty, and the
  // getters below answer with empty text, 0 or no colour.
  if (system_tid == 0 || !wov_chat_system) return;
  wov_system_msg = wov_chat_system->GetDataSafe(system_tid);
  if (!wov_system_msg) {
    Eng().console().Line("CSystemChatData: chat_system has no row " + std::to_string(system_tid) +
                         "; the message shows no text");
    return;
  }
  for (const std::string& c : g_fnSplitString(wov_system_msg->GetString("Channel").value_or(""), ","))
    channel.insert(c);
  // this-> is needed: the constructor's parameter has the same name and has already been moved
  // from, so its size would be wrong. A text with "{3}" and only two pieces leaves 3 here, and
  // ListFor then drops the message.
  missing_piece = FirstUnfilledPlaceholder(g_fnStringFormat(GetNoticeKey()), this->parms.size());
}

std::string CSystemChatData::GetNoticeKey() const {
  return wov_system_msg ? std::string(wov_system_msg->GetString("Notice").value_or("")) : std::string();
}

int64_t CSystemChatData::GetWOVAd() const { return wov_system_msg ? wov_system_msg->GetInt("Ad").value_or(0) : 0; }
int64_t CSystemChatData::GetWOVName() const {
  return wov_system_msg ? wov_system_msg->GetInt("Name").value_or(0) : 0;
}

// Accepts only seven characters starting with "#": "#FF8000" gives 255, 128, 0. Any other form
// gives no colour instead of a partly filled one.
std::optional<std::array<int, 3>> CSystemChatData::GetWOVColourRGB() const {
  if (!wov_system_msg) return std::nullopt;
  const std::string_view colour = wov_system_msg->GetString("Colour").value_or("");
  if (colour.size() != 7 || colour[0] != '#') return std::nullopt;
  std::array<int, 3> rgb{};
  for (int i = 0; i < 3; ++i) {
    const char* begin = colour.data() + 1 + 2 * i;
    auto r = std::from_chars(begin, begin + 2, rgb[i], 16);
    // from_chars reports no error when it stops after one good digit, as in "1G", so the end
    // pointer has to be checked as well.
    if (r.ec != std::errc() || r.ptr != begin + 2) return std::nullopt;
  }
  return rgb;
}

// Writes the colour in the rich-text form with a "#" before each pair: "#FF8000" becomes
// "#FF#80#00". The check through GetWOVColourRGB also ensures that the row exists before it is
// read below.
std::string CSystemChatData::GetWOVColour() const {
  if (!GetWOVColourRGB()) return "";
  const std::string_view colour = wov_system_msg->GetString("Colour").value_or("");
  return "#" + std::string(colour.substr(1, 2)) + "#" + std::string(colour.substr(3, 2)) + "#" +
         std::string(colour.substr(5, 2));
}

// ---- One message ----

CChatMsg::CChatMsg(const CProtoNLogic2ClientSynChat& r, int64_t index)
    : chat_index(index),
      face_id(r.FaceId.value_or(0)),
      role_name(Text(r.RoleName)),
      bind_name(r.BindName.value_or(0)),
      vip_level(r.VipLevel.value_or(0)),
      alliance_icon_id(r.AllianceIcon.value_or(0)),
      time(r.Time.value_or(0)),
      content(Text(r.Content)),
      role_id(Text(r.RoleId)),
      alliance_id(r.AllianceId.has_value() ? Text(r.AllianceId) : "0"),
      alliance_name(Text(r.AllianceName)),
      team_id(r.TeamId.has_value() ? Text(r.TeamId) : "0"),
      channel(r.Channel.value_or(0)),
      msg_type(r.MsgType.value_or(0)),
      logic_type(r.LogicType.value_or(0)) {
  // Absent fields have become 0, empty text or, for the alliance and team ids, "0". The pieces are
  // kept in the order received, which g_fnMakeContent depends on when it puts them back.
  for (const CProtoChatExParm& p : r.ChatExParm) arr_chat_ex_parm.push_back(CChatExParm{Text(p.Content), p.Pos.value_or(0)});
  std::vector<std::string> parms;
  for (const CProtoMessageStr& s : r.SystemChat.MessageStr) parms.push_back(Text(s.String));
  system_chat = CSystemChatData(r.SystemChat.SysTid.value_or(0), std::move(parms));
}

bool CChatMsg::IsHaveAlliance() const {
  // An id that does not parse counts as no alliance, just like "0".
  const auto id = g_fnParseInt64(alliance_id);
  return id && *id != 0;
}

std::string CChatMsg::GetRichAllianceIcon() const { return g_fnGetShowIcon(alliance_icon_id); }

std::string CChatMsg::GetRoleName() const { return g_fnMakeRoleName(g_fnRichTextPlain(role_name), bind_name); }

std::string CChatMsg::GetSpeakerInfo() const {
  std::string badge;
  if (vip_level >= 1) {
    badge = "/i:/image/gui_2/icon_0_v.png/!s40/!p0/!o0|0<";
    const auto digit = [](int d) { return "/i:/image/vnumber/" + std::to_string(d) + ".png/!s80/!p0/!o0|0<"; };
    // Draws the last two digits, each as its own image: level 12 gives 1 and 2, while level 7
    // skips this line and gives only the 7. Levels below 1 show no badge at all.
    if (vip_level >= 10) badge += digit(vip_level / 10 % 10);
    badge += digit(vip_level % 10);
  }
  const std::string icon = IsHaveAlliance() ? GetRichAllianceIcon() : "";
  const std::string colour = IsVip() ? "#FF#FF#F7#00" : "#FF#00#FF#F0";
  // The player's own line gets just the colour; for other speakers the text of "chat_show_hudong"
  // is put before it.
  const std::string interact = role_id == OwnRoleId() ? "/c" + colour : g_fnStringFormat("chat_show_hudong") + "/c" + colour;
  return g_fnStringFormat("chat_to_local", badge + icon, GetRoleName(), interact);
}

bool CChatMsg::IsSelf() const { return !IsSystemMsg() && role_id == OwnRoleId(); }

std::string CChatMsg::GetContent() const {
  return is_transaled ? transaled_content : g_fnMakeContent(content, this, false);
}

std::string CChatMsg::GetRealContent() const { return g_fnMakeContent(content, this, true); }

std::string CChatMsg::GetStringPassTime() const {
  // A message stamped later than the current server clock is treated as sent now, so its age
  // cannot come out negative.
  return g_fnTimeAgo(static_cast<double>(std::min<int64_t>(time, Now())));
}

bool CChatMsg::IsSystemChannelByArr(const std::map<int, bool>& flags) const {
  for (const auto& [c, on] : flags)
    if (on && IsSystemChannel(c)) return true;
  return false;
}

// The last argument asks for links, as in g_fnMakeContent. GetSystemContentWithoutLine makes the
// same text with links turned off.
std::string CChatMsg::GetSystemContent() const {
  const CChatTypeMgr* maker = game_client::Find(&CGameClient::mgr_chat_type);
  return IsSystemMsg() && maker ? maker->MakeSystemChatContent(GetSystemChatTid(), GetSystemChatParmList(), true) : "";
}

std::string CChatMsg::GetSystemContentWithoutLine() const {
  const CChatTypeMgr* maker = game_client::Find(&CGameClient::mgr_chat_type);
  return IsSystemMsg() && maker ? maker->MakeSystemChatContent(GetSystemChatTid(), GetSystemChatParmList(), false)
                                : "";
}

std::string CChatMsg::GetSystemChanelName() const {
  // A message without a table row has name number 0 and so takes the default, both here and in the
  // colour below.
  switch (system_chat.GetWOVName()) {
    case 1: return g_fnStringFormat("channel_system");
    case 2: return g_fnStringFormat("channel_news");
    case 3: return g_fnStringFormat("channel_alliance");
    default: return "none";
  }
}

std::string CChatMsg::GetSystemChanelNameColor() const {
  switch (system_chat.GetWOVName()) {
    case 1: return "#FF#00#00";
    case 2: return "#FF#FF#00";
    case 3: return "#FF#00#FF";
    default: return "#FF#FF#FF";
  }
}

void CChatMsg::TranslateContent() {
  if (!g_game_client || !g_game_client->mgr_translate) return;
  CTranslateMgr& translate = *g_game_client->mgr_translate;
  const std::string source = GetContent();
  // The answer can arrive after this message was trimmed from its list or cleared. The weak
  // pointer lets the callback find that out before it touches self.
  std::weak_ptr<bool> live = alive;
  CChatMsg* self = this;
  translate.TranslateContentArr(
      CTranslateMgr::GetToTranslateTextArr(source),
      [live, self, source](std::optional<CTranslateMgr::Sections> answer) {
        if (!answer) {
          Tip(g_fnStringFormat("translate_fail"));
          return;
        }
        // The translation is stored under its source text before the check on the message, so the
        // result is kept even when the message is gone.
        if (g_game_client && g_game_client->mgr_translate) g_game_client->mgr_translate->SetTranslateContent(source, *answer);
        if (live.expired()) return;
        self->transaled_content = CTranslateMgr::GetTranslateTextResult(*answer, source);
        self->is_transaled = true;
        Raise(EVTID::CHAT_CONTENT_TRANSLATE, static_cast<int>(self->chat_index));
      },
      source);
}

// Null and system messages return their content unchanged. A share with tid 0 shows its flattened
// text followed by its pieces, while a share with a tid shows the table text and ignores the
// content. With plain set, links and emoticon markup are left out.
std::string g_fnMakeContent(std::string_view content, const CChatMsg* message, bool plain) {
  if (!message || message->IsSystemMsg()) return std::string(content);
  const bool links = !plain;
  if (message->logic_type == static_cast<int>(EChatLogicType::Share)) {
    const CChatTypeMgr* maker = game_client::Find(&CGameClient::mgr_chat_type);
    if (!maker) return g_fnRichTextPlain(content);
    if (message->GetSystemChatTid() == 0)
      return g_fnRichTextPlain(content) + maker->MakeChatTypeContent(message->GetSystemChatParmList(), links);
    return maker->MakeSystemChatContent(message->GetSystemChatTid(), message->GetSystemChatParmList(), links);
  }
  // Only emoticon pieces go back, each at its offset clamped to a character boundary; the rest
  // of the text never becomes markup.
  std::string text(content);
  // Pieces must go in from first to last, because each offset counts the pieces before it. With
  // four-byte codes, "Hi", code, "yo", code has offsets 2 and 8: after the first insert "Hiyo" has
  // grown to 8 bytes, so the second code lands at the end.
  for (const CChatExParm& piece : message->arr_chat_ex_parm) {
    const auto code = ExpressionOf(piece.content);
    if (!code) continue;
    text.insert(CharBoundary(text, piece.pos), *code);
  }
  // Flattening has to come before ReplaceExpression; the other way round it would also flatten the
  // markup that has just been made for the emoticons.
  text = g_fnRichTextPlain(text);
  if (plain) return text;
  return CExpressionMgr::ReplaceExpression(text).first;
}

// ---- The manager ----

CChatMsgMgr::CChatMsgMgr() {
  for (int c : kTalkChannels) {
    // A cooldown of 0 lies in the past, so the first line may go out at once. A channel without a
    // stored choice starts switched on.
    next_time_cd[c] = 0;
    bool on = true;
    if (g_game_client && g_game_client->setting) {
      const SettingValue value = g_game_client->setting->Get(GetSaveChannelName(c));
      if (const bool* stored = value.AsBool()) on = *stored;
    }
    arr_chat_channel[c] = on;
  }
  if (!g_game_client) return;
  // Unlike the two registrations below, this one has a handler of its own for a response that
  // cannot be used whole: the response must still settle a waiting line, or that line would stay
  // in pending_lines_.
  g_game_client->RegNetMessage<&CChatMsgMgr::HandleSendMsgResult>(MSGID::S2C_PLAYER_CHAT_RESP, this,
                                                            &CChatMsgMgr::HandleSendMsgResultCut, true);
  g_game_client->RegNetMessage<&CChatMsgMgr::HandleSynChatMsg>(MSGID::S2C_N_PLAYER_SYN_CHAT, this,
                                                           Refuse::Incomplete, true);
  g_game_client->RegNetMessage<&CChatMsgMgr::HandleSynSilenceTime>(MSGID::S2C_SYN_SILENCE_TIME, this,
                                                        Refuse::Incomplete, true);
  // The lines in flight end with the connection.
  std::weak_ptr<const void> owner = alive_;
  // The lambda holds a bare this, so alive_, which expires together with the manager, is passed
  // along as owner.
  for (ENetLoginEvent event : {ENetLoginEvent::OnDisconnect, ENetLoginEvent::OnException})
    g_fnRegisterNetLoginEventHandler(
        event, [this](ENetLoginEvent, const auto&, const auto&) { ConnectionLost(); }, owner);
}

CChatMsgMgr::~CChatMsgMgr() {
  // The manager can be destroyed after the engine, and then there are no timers left to cancel.
  if (!engine::Engine::Exists()) return;
  for (const PendingLine& line : pending_lines_)
    if (line.timer) Eng().timers().Cancel(*line.timer);
}

// A null result means the message must not be kept; the caller still owns it and lets it go.
// Otherwise the pointer leads into arr_chat_messages.
std::vector<std::unique_ptr<CChatMsg>>* CChatMsgMgr::ListFor(const CChatMsg& message) {
  const int c = message.GetChannel();
  if (c < 0 || c >= kChatChannelCount) {
    Eng().console().Line("CChatMsgMgr: channel " + std::to_string(c) + " is none of the four; the message " +
                         std::to_string(message.chat_index) + " is dropped");
    return nullptr;
  }
  // A text whose pieces did not all come would show its placeholders: the line is refused.
  if (const auto piece = message.GetSystemChat().GetMissingPiece()) {
    Eng().console().Line("CChatMsgMgr: " + message.GetSystemChat().GetNoticeKey() + " came without its piece {" +
                         std::to_string(*piece) + "}; the message " + std::to_string(message.chat_index) +
                         " is dropped");
    return nullptr;
  }
  return &arr_chat_messages[c];
}

void CChatMsgMgr::InitFromGameMessage(const CProtoS2CLoginSynOnlineChat& sync) {
  for (const CProtoChannelChatArray& array : sync.ChannelChatArray)
    for (const CProtoNLogic2ClientSynChat& record : array.NLogic2ClientSynChat) {
      // The index rises even for a message that ListFor drops, so indexes are unique and ascending
      // but may have gaps. Records are appended to whatever the lists already hold and are sorted
      // once, after all are in.
      auto message = std::make_unique<CChatMsg>(record, ++chat_messages_index);
      if (auto* list = ListFor(*message)) list->push_back(std::move(message));
    }
  for (auto& list : arr_chat_messages)
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return DisplayBefore(a.get(), b.get()); });
}

void CChatMsgMgr::HandleSynChatMsg(const CProtoNLogic2ClientSynChat* record, int) {
  if (!record) return;
  // Runs before the message can be dropped, so that an echo marks its waiting line even if the
  // message itself is not kept.
  MatchEcho(*record);
  auto message = std::make_unique<CChatMsg>(*record, ++chat_messages_index);
  auto* list = ListFor(*message);
  if (!list) return;
  if (message->IsSystemMsg() && message->GetSystemChatIsCarousel()) InsertBroadcastMsg(*message);
  // The index is copied first because the next line moves the message away, and trimming the list
  // could even destroy it before the event is raised.
  const int64_t index = message->chat_index;
  list->push_back(std::move(message));
  while (list->size() > kChatChannelLimit) list->erase(list->begin());
  Raise(EVTID::CHAT_MSG_SYN_ONE_MSG_FOR_CHAT_MAIN, engine::Args(0, std::to_string(index)));
}

// A time that does not parse becomes 0, which CheckSilence reads as not silenced.
void CChatMsgMgr::HandleSilencTimeChange(std::string_view time) { silence_time = g_fnParseInt64(time).value_or(0); }

void CChatMsgMgr::HandleSynSilenceTime(const CProtoS2CSynSilenceTime* record, int) {
  if (!record) return;
  HandleSilencTimeChange(record->SilenceTime.value_or("0"));
}

bool CChatMsgMgr::CheckSilence() const {
  // silence_time is the last silenced moment on the server clock: with 100 the player is still
  // silenced at 100 and free at 101.
  if (silence_time == 0 || Now() > silence_time) return false;
  ErrCheck()(static_cast<int>(EChatErr::SilenceErr));
  return true;
}

bool CChatMsgMgr::CheckChatInfo(int channel) const {
  const int64_t remaining = GetNextTimeCd(channel) - Now();
  if (remaining <= 0) return true;
  Tip(g_fnStringFormat("chat_send_cd", remaining));
  return false;
}

// True means the line was handed to the connection and is now pending, not that the server
// accepted it. On false nothing was sent, and the reason has been shown except when the connection
// refused the line.
bool CChatMsgMgr::CheckAndSendChatInfo(int channel, std::string_view text) {
  if (CheckSilence() || !CheckChatInfo(channel)) return false;
  std::string flat;
  for (char ch : text)
    if (ch != '\n') flat += ch;
  // A text of only line feeds counts as empty: it would go out as an empty line.
  if (flat.empty()) {
    Tip(g_fnStringFormat("chat_is_null"));
    return false;
  }
  // The split works on the text without line feeds, so the offsets fit what is sent. The original
  // text goes along as typed, and that is what the player gets back if sending fails.
  SplitContent split = g_fnSplitContent(flat);
  if (split.length > kChatLengthLimit) {
    Tip(g_fnStringFormat("chat_len_limit"));
    return false;
  }
  // A line the connection refuses stays where it was written.
  return SendChatInfo(channel, split.plain, split.pieces, text);
}

namespace {
// The channel a confirmation names; none when it came without one.
std::optional<int> ChannelOf(const CProtoNLogic2ClientChatResp* record) {
  // Without a channel TakeConfirmedLine falls back to the oldest waiting line of all channels.
  if (!record || !record->Channel.has_value()) return std::nullopt;
  return record->Channel.value();
}

CProtoNClient2LogicChat ChatRecord(int channel, std::string_view text, const std::vector<CChatExParm>& pieces) {
  CProtoNClient2LogicChat record;
  record.Channel = static_cast<uint8_t>(channel);
  record.Content = text.empty() ? std::string() : g_chat_mask_word.ReplaceIllegalWorlds(text);
  for (const CChatExParm& piece : pieces) {
    CProtoChatExParm p;
    p.Content = piece.content;
    p.Pos = piece.pos;
    record.ChatExParm.push_back(p);
  }
  return record;
}
}  // namespace

bool CChatMsgMgr::SendChatInfo(int channel, std::string_view text, const std::vector<CChatExParm>& pieces,
                               std::string_view typed) {
  if (!g_game_client) return false;
  const CProtoNClient2LogicChat record = ChatRecord(channel, text, pieces);
  // A line is recorded as pending only after the connection took it. A refused line must not be
  // recorded, or it would be given back later although the caller still has it.
  if (!g_game_client->SendNetMessage(MSGID::C2S_PLAYER_CHAT, record)) return false;
  PendingLine line;
  line.serial = ++last_line_serial_;
  line.channel = channel;
  // Keeps the content after word masking, not the text passed in, because MatchEcho compares it
  // with what the server sends back.
  line.content = record.Content.value_or("");
  line.pieces = pieces;
  line.typed = std::string(typed.empty() ? text : typed);
  // The line awaits nothing by its binding and blocks no input; its time-out only tells the
  // player that the confirmation is late.
  if (const double seconds = Eng().net().wait_timeout(); seconds > 0) {
    std::weak_ptr<const int> alive = alive_;
    // The callback carries the serial number instead of a pointer or position, since lines are
    // added to and erased from pending_lines_ while the timer runs.
    line.timer = Eng().timers().Once(seconds, [this, alive, serial = line.serial](engine::TimerId, double) {
      if (!alive.expired()) LineTimedOut(serial);
    });
  }
  pending_lines_.push_back(std::move(line));
  return true;
}

// Lines are stored in the order sent, so the first match is the oldest one on that channel.
// Cancelling its timer prevents a notice about a late confirmation for a line already settled.
std::optional<CChatMsgMgr::PendingLine> CChatMsgMgr::TakeConfirmedLine(std::optional<int> channel) {
  auto it = std::find_if(pending_lines_.begin(), pending_lines_.end(),
                         [&](const PendingLine& p) { return !channel || p.channel == *channel; });
  if (it == pending_lines_.end()) return std::nullopt;
  PendingLine line = std::move(*it);
  pending_lines_.erase(it);
  if (line.timer) Eng().timers().Cancel(*line.timer);
  return line;
}

void CChatMsgMgr::MatchEcho(const CProtoNLogic2ClientSynChat& record) {
  // Only the player's own normal lines can be echoes; shares and system messages never enter
  // pending_lines_.
  if (record.MsgType.value_or(0) != static_cast<int>(EChatMsgType::Normal) ||
      record.LogicType.value_or(0) != static_cast<int>(EChatLogicType::Normal) ||
      record.RoleId.value_or("") != OwnRoleId())
    return;
  std::vector<CChatExParm> pieces;
  for (const CProtoChatExParm& p : record.ChatExParm) pieces.push_back({p.Content.value_or(""), p.Pos.value_or(0)});
  // Skipping lines already marked lets two identical lines match two echoes, the first echo taking
  // the older line. The match only sets the flag; the line itself waits on for its response.
  for (PendingLine& line : pending_lines_)
    if (!line.echoed && line.channel == record.Channel.value_or(0) && line.content == record.Content.value_or("") &&
        line.pieces == pieces) {
      line.echoed = true;
      return;
    }
}

void CChatMsgMgr::LineTimedOut(uint64_t serial) {
  auto it = std::find_if(pending_lines_.begin(), pending_lines_.end(),
                         [&](const PendingLine& p) { return p.serial == serial; });
  if (it == pending_lines_.end()) return;
  // The timer has fired, so its id is dropped and TakeConfirmedLine will not try to cancel it
  // later.
  it->timer.reset();
  // The line stays for its confirmation, which may yet come.
  if (!it->echoed) Tip(g_fnStringFormat("chat_not_confirmed"));
}

// The key contains the role id, so the unsent lines of different characters on one device stay
// apart.
std::string CChatMsgMgr::UnsentKey() { return "chat_unsent_" + OwnRoleId(); }

void CChatMsgMgr::GiveBack(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  engine::Settings& store = Eng().settings();
  std::string text = store.GetString(UnsentKey(), "");
  // New lines go behind those already kept, joined by single spaces: kept "a" with new "b" and "c"
  // becomes "a b c".
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  store.SetString(UnsentKey(), text);
  store.Save();
  Tip(g_fnStringFormat("chat_not_sent"));
  Raise(EVTID::CHAT_INFO_UPDATE);
}

void CChatMsgMgr::ConnectionLost() {
  // An echoed line went; the rest are given back in the order sent.
  std::vector<std::string> lines;
  // Without a channel each call takes the oldest line, which gives the order of sending. It also
  // cancels each timer and leaves pending_lines_ empty.
  while (std::optional<PendingLine> line = TakeConfirmedLine(std::nullopt))
    if (!line->echoed) lines.push_back(std::move(line->typed));
  GiveBack(lines);
}

std::optional<std::string> CChatMsgMgr::TakeUnsentLines() {
  engine::Settings& store = Eng().settings();
  std::string text = store.GetString(UnsentKey(), "");
  if (text.empty()) return std::nullopt;
  // Reading removes the text, so it is handed out once. A caller that cannot use it has to store
  // it again through KeepUnsentLines.
  store.Remove(UnsentKey());
  store.Save();
  return text;
}

void CChatMsgMgr::KeepUnsentLines(std::string_view text) {
  if (text.empty()) return;
  engine::Settings& store = Eng().settings();
  const std::string later = store.GetString(UnsentKey(), "");
  // The returned text is older than anything stored since, so it goes in front: "a" kept again
  // while "b" is stored gives "a b". GiveBack appends instead.
  store.SetString(UnsentKey(), std::string(text) + (later.empty() ? "" : " ") + later);
  store.Save();
}

void CChatMsgMgr::SendShareInfo(int channel, std::string_view text, const std::vector<CChatExParm>& pieces,
                                std::optional<int64_t> system_tid) {
  // A share is held back by silence but not by the channel cooldown. It creates no pending line,
  // so it is not given back if it fails.
  if (CheckSilence()) return;
  CProtoClient2LogicShare record;
  record.SystemTid = static_cast<int32_t>(system_tid.value_or(0));
  record.NClient2LogicChat = ChatRecord(channel, text, pieces);
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_PLAYER_SHARE, record);
}

void CChatMsgMgr::HandleSendMsgResult(const CProtoNLogic2ClientChatResp* record, int) {
  if (!record) return;
  const int result = record->Result.value_or(0);
  const int64_t next = record->NextTimeCD.value_or(0);
  const bool share = record->LogicType.value_or(0) == static_cast<int>(EChatLogicType::Share);
  // A share is no typed line: it confirms none.
  const std::optional<PendingLine> line = share ? std::nullopt : TakeConfirmedLine(ChannelOf(record));
  // The echo shows that the line went through, so an error result neither shows a notice nor gives
  // the text back, which could make the player send it twice. The line has already left
  // pending_lines_.
  if (result != 0 && line && line->echoed) {
    Eng().console().Line("CChatMsgMgr_HandleSendMsgResult: result " + std::to_string(result) +
                         " for a line whose echo came; the line counts as sent");
    return;
  }
  if (result == 0) {
    if (share) Tip(g_fnStringFormat("chat_share_success"));
    const int c = record->Channel.value_or(0);
    // One is added because CheckChatInfo allows sending as soon as the stored time is reached: for
    // 100 from the server, 101 is stored, so 100 is still refused and 101 passes. Channels without
    // an entry are not added.
    if (next_time_cd.count(c)) next_time_cd[c] = next + 1;
    return;
  }
  // If the named time has already passed, the general error text is used. If it is exactly now,
  // the notice says 1 instead of 0.
  if (result == static_cast<int>(EChatErr::IntervalErr) && next - Now() >= 0)
    Tip(g_fnStringFormat("chat_send_cd", std::max<int64_t>(next - Now(), 1)));
  else if (ErrCheck().Key(result).empty())
    Eng().console().Line("CChatMsgMgr_HandleSendMsgResult: result " + std::to_string(result) + " has no text");
  else
    ErrCheck()(result);
  // Empty for a share or when no line was waiting; otherwise the failed line returns to the
  // player's unsent text.
  if (line) GiveBack({line->typed});
}

void CChatMsgMgr::HandleSendMsgResultCut(const CProtoNLogic2ClientChatResp* record, int) {
  if (record && record->LogicType.value_or(0) == static_cast<int>(EChatLogicType::Share)) return;
  // The result is unknown here, so the echo alone decides: an echoed line counts as sent, any
  // other is given back. A null record settles the oldest waiting line.
  if (std::optional<PendingLine> line = TakeConfirmedLine(ChannelOf(record)); line && !line->echoed)
    GiveBack({line->typed});
}

// The pointers still belong to the manager and hold only until a message is trimmed or a channel
// cleared, so they should not be stored. An unknown channel contributes no messages of its own.
CChatMsgMgr::MsgList CChatMsgMgr::GetOneMsgList(int channel) const {
  MsgList out;
  if (channel >= 0 && channel < kChatChannelCount)
    for (const auto& m : arr_chat_messages[channel]) out.push_back(m.get());
  // Adds the system messages whose table row names this channel. The System channel is excepted
  // because its own list has already supplied them, and they would appear twice.
  if (channel != kSystem)
    for (const auto& m : arr_chat_messages[kSystem])
      if (m->IsSystemMsg() && m->IsSystemChannel(channel)) out.push_back(m.get());
  SortDisplay(out);
  return out;
}

CChatMsgMgr::MsgList CChatMsgMgr::GetMsgList() const {
  MsgList out;
  for (const auto& list : arr_chat_messages)
    for (const auto& m : list) out.push_back(m.get());
  SortDisplay(out);
  return out;
}

CChatMsg* CChatMsgMgr::GetMsgByIndex(int64_t index, int channel) const {
  // Searches the merged list, so a system message shown in a talk channel is found under that
  // channel too. Each call builds and sorts the list anew.
  for (CChatMsg* m : GetOneMsgList(channel))
    if (m->chat_index == index) return m;
  return nullptr;
}

void CChatMsgMgr::ClearChannelChat(EChatChannelType channel) {
  const int c = static_cast<int>(channel);
  // Destroys the messages, which invalidates pointers from the getters; translations still under
  // way notice it through their weak pointer.
  if (c >= 0 && c < kChatChannelCount) arr_chat_messages[c].clear();
  Raise(EVTID::CHAT_INFO_UPDATE);
}

bool CChatMsgMgr::IsDownChatChannelShow(int channel) const {
  auto it = arr_chat_channel.find(channel);
  return it != arr_chat_channel.end() && it->second;
}

void CChatMsgMgr::ChangeDownChatChannel(int channel) {
  const std::string key = GetSaveChannelName(channel);
  if (key.empty()) return;
  // The stored choice is flipped, not the value in arr_chat_channel. With nothing stored the
  // channel counts as on, so the first call turns it off.
  bool stored = true;
  if (g_game_client && g_game_client->setting) {
    const SettingValue value = g_game_client->setting->Get(key);
    if (const bool* v = value.AsBool()) stored = *v;
  }
  arr_chat_channel[channel] = !stored;
  if (g_game_client && g_game_client->setting) g_game_client->setting->Set(key, !stored);
}

std::string g_fnChannelShortName(int channel) {
  return channel >= 0 && channel < static_cast<int>(std::size(g_arr_channel_name)) ? g_arr_channel_name[channel] : "";
}

// These names are the keys under which the on/off choices are stored; renaming one would lose the
// player's earlier choice. The empty name marks a channel without such a choice.
std::string CChatMsgMgr::GetSaveChannelName(int channel) {
  switch (channel) {
    case kWorld: return "world_channel";
    case kAlliance: return "alliance_channel";
    case kTeam: return "team_channel";
    default: return "";
  }
}

std::string CChatMsgMgr::GetChannelName(int channel) {
  switch (channel) {
    case kWorld: return "channel_world";
    case kAlliance: return "channel_alliance";
    case kTeam: return "channel_team";
    default: return "";
  }
}

std::map<int, std::string> CChatMsgMgr::GetChannelNameArr() {
  std::map<int, std::string> out;
  for (int c : kTalkChannels) out[c] = GetChannelName(c);
  return out;
}

int64_t CChatMsgMgr::GetNextTimeCd(int channel) const {
  auto it = next_time_cd.find(channel);
  // 0 for an unknown channel means no waiting time, so CheckChatInfo lets it pass.
  return it == next_time_cd.end() ? 0 : it->second;
}

void CChatMsgMgr::RemoveBroadcastMsg(std::size_t position) {
  // Positions count from 1: 1 removes the oldest entry, while 0 or a number past the end does
  // nothing.
  if (position >= 1 && position <= broadcast_msg.size()) broadcast_msg.erase(broadcast_msg.begin() + (position - 1));
}

void CChatMsgMgr::InsertBroadcastMsg(const CChatMsg& message) {
  const bool was_empty = broadcast_msg.empty();
  // The text is made now and stored by itself, so the entry stays usable after the message is
  // gone. The event is raised only when the queue was empty; later entries join without one.
  broadcast_msg.push_back({message.msg_type, message.GetSystemContent()});
  if (was_empty) Raise(EVTID::CHAT_BROADCAST_MSG_REFRESH);
}

std::optional<std::string> CChatMsgMgr::GetDisplayLabel(std::string_view text) {
  auto* splitter = dynamic_cast<CTranslateRlbUI*>(CUIManage::Singleton().GetUIController(CTranslateRlbUI::kTypeName));
  // A missing controller and one of another type both end here, since dynamic_cast gives null for
  // either.
  if (!splitter) return std::nullopt;
  return splitter->GetDisplayLabel(text);
}

// ---- Global functions ----

CChatExParm g_fnGetShareChatHyperFormat(const std::vector<std::string>& items) {
  CChatExParm piece;
  // The items "20" and a code give ">/20>/" and the code, the same form that ExpressionPiece
  // builds.
  for (const std::string& item : items) piece.content += ">/" + item;
  return piece;
}

void g_fnShareChat(const SShareChat& share) { CShareSelectChannelUI::SendShare(share); }

std::string g_fnGetShowIcon(int64_t flag_id) {
  constexpr const char* kTail = "/!s15/!p0/!o0|0<";
  if (flag_id == -1) return std::string("/i:/image/gui_2/alliance_00.png") + kTail;
  if (flag_id == -2) return std::string("/i:/image/icon/alliance/alliance_d1.png") + kTail;
  const std::optional<SChatFlagImages> images = g_flag_images ? g_flag_images(flag_id) : std::nullopt;
  if (!images) return "";
  const auto& [bg, pattern, symbol] = *images;
  // The layered icon needs all three images. If the pattern or symbol is missing, the background
  // is shown alone, and without a background there is no icon.
  if (bg && pattern && symbol) return "/i:" + *bg + ";" + *pattern + ";" + *symbol + ";" + kTail;
  if (bg) return "/i:" + *bg + kTail;
  return "";
}

void g_fnHandDownChatFlagImages(ChatFlagImages read) { g_flag_images = read; }

namespace chat_msg_mgr {
void Init() {
  // The new manager is built, and registers its handlers, before reset takes it. It starts with
  // empty lists and no pending lines.
  if (g_game_client) g_game_client->mgr_chat.reset(std::make_unique<CChatMsgMgr>());
}
}  // namespace chat_msg_mgr

}  // namespace game
