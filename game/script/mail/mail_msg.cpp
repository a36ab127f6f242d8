/*
 * Turns a mail record into the object the screens draw from, working out its texts, icon and
 * corner mark on each call from the function id and the state fields. Players' words are stripped
 * of markup before they are shown, while system texts come from language keys filled with
 * parameters. A conversation keeps one sender's mails in read, time and id order under a single
 * read mark. A report mail also parses its content as JSON, in the separate step RunJsonHook, and
 * keeps the values its name link needs. The digit helpers at the top serve the constructor, which
 * writes 64-bit fields as decimal text.
 */
#include "game/script/mail/mail_msg.h"

#include "game/script/chat/chat_msg_mgr.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/json/json_reader.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/chat/translate_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/rich_text.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/expression/expression_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/mail/report/report_figures.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

// The eight decimal digits of x < 10^8, leading zeros kept, as the bytes of one little-endian word
// (the first digit in the lowest byte), each digit's value (no '0' added). Both halves of four
// digits, then the four pairs, are split at once in the lanes of the word.
uint64_t EightDigits(uint32_t x) {
  // For 12345678 the low half of the word holds 1234 and the high half 5678.
  const uint64_t fours = (x / 10000) | (uint64_t{x % 10000} << 32);
  // Multiplying by 10486 and shifting by 20 divides by 100: 1234 gives 12 and 5678 gives 56. Each
  // product stays below 2^27, so nothing carries into the upper half; the mask removes the bits
  // the shift brings down from it.
  const uint64_t high2 = ((fours * 10486) >> 20) & 0x0000007F0000007Fu;  // n / 100 for n < 10^4
  // The remainders 34 and 78 go beside their hundreds, giving the four 16-bit lanes 12, 34, 56,
  // 78.
  const uint64_t twos = high2 | ((fours - 100 * high2) << 16);
  // The same trick for tens: 34 * 103 is 3502, and shifted by 10 that is 3. The largest product,
  // 99 * 103 = 10197, still fits its lane.
  const uint64_t high1 = ((twos * 103) >> 10) & 0x000F000F000F000Fu;  // n / 10 for n < 100
  return high1 | ((twos - 10 * high1) << 8);
}

// The digits of x < 10^8 at out: without leading zeros (then x is not 0 unless the whole value
// is), or all eight.
char* LeadDigits(uint32_t x, char* out) {
  uint64_t d = EightDigits(x);
  // Counts the leading zero digits by the lowest set bit. For 42 the first six bytes are zero, so
  // lead is 6 and two characters remain. The extra bit at 56 caps lead at 7, so 0 still yields one
  // "0".
  const int lead = std::countr_zero(d | uint64_t{1} << 56) / 8;
  d = (d + 0x3030303030303030u) >> (8 * lead);
  // Eight bytes are written however few digits there are, so out needs that much room. The spare
  // ones lie past the returned end, and the next group overwrites them.
  std::memcpy(out, &d, 8);
  return out + 8 - lead;
}
// For the groups after the first, whose zeros count: 42 is written as "00000042".
char* EightDigitsAt(uint32_t x, char* out) {
  const uint64_t d = EightDigits(x) + 0x3030303030303030u;
  std::memcpy(out, &d, 8);
  return out + 8;
}

// Writes v in decimal at out, which has room for 24 bytes, and gives the end: the digits of every
// eight are made without a chain of divisions (64-bit fields are most of what a mail formats).
char* WriteDecimal(uint64_t v, char* out) {
  // The word holds the first digit in its lowest byte, which memcpy puts at the lowest address
  // only on a little-endian machine; others use to_chars.
  if constexpr (std::endian::native != std::endian::little) {
    return std::to_chars(out, out + 24, v).ptr;
  } else {
    if (v < 10) {
      *out = static_cast<char>('0' + v);
      return out + 1;
    }
    constexpr uint64_t kTen8 = 100000000, kTen16 = kTen8 * kTen8;
    if (v < kTen8) return LeadDigits(static_cast<uint32_t>(v), out);
    if (v < kTen16) {
      // 1234567890 splits into 12 and 34567890. The first part is written without leading zeros,
      // and its end is where the eight digits of the second begin.
      const uint64_t high = v / kTen8;
      return EightDigitsAt(static_cast<uint32_t>(v - high * kTen8), LeadDigits(static_cast<uint32_t>(high), out));
    }
    // The largest value, 18446744073709551615, splits into 1844, 67440737 and 09551615. Only the
    // first part may drop zeros; the zero opening the last must stay.
    const uint64_t top = v / kTen16, rest = v - top * kTen16, middle = rest / kTen8;
    out = LeadDigits(static_cast<uint32_t>(top), out);
    out = EightDigitsAt(static_cast<uint32_t>(middle), out);
    return EightDigitsAt(static_cast<uint32_t>(rest - middle * kTen8), out);
  }
}

template <class F>
std::string Text(const F& field, std::string_view fallback) {
  // Only decimal field kinds are asked for wire bits. A field that has none falls through to its
  // own text, and an absent one to the fallback.
  if constexpr (msgproto::kIsDecimal<F::kKind>) {
    // A 64-bit field read off the wire is written out from its bits: the record keeps no text.
    if (const std::optional<uint64_t> bits = field.WireBits()) {
      // Room for a minus sign and the 24 bytes WriteDecimal asks for.
      char buf[32];
      char* p = buf;
      uint64_t v = *bits;
      if (F::kKind == engine::WireKind::N64 && static_cast<int64_t>(v) < 0) {
        *p++ = '-';
        // Negated as an unsigned number, so the smallest signed value works too: its bits give
        // 9223372036854775808 after the sign, where negating it as a signed one would overflow.
        v = 0 - v;
      }
      return std::string(buf, WriteDecimal(v, p));
    }
  }
  return field.has_value() ? std::string(field.value()) : std::string(fallback);
}
template <class F>
int Int(const F& field) {
  // An absent number reads as 0, which the id and state checks below take as not set.
  return field.has_value() ? static_cast<int>(field.value()) : 0;
}

int64_t Now() { return Eng().server_clock().Now(); }

// A mail stamped ahead of the server clock counts as sent just now, not a negative time ago.
std::string PassTime(int64_t time) { return g_convert_time_to_max_unit_str_time_ago(static_cast<double>(std::max<int64_t>(0, Now() - time))); }

std::string Format(const std::string& key, const std::vector<std::string>& params) {
  std::vector<FormatArg> args(params.begin(), params.end());
  return g_fnStringFormat(key, std::span<const FormatArg>(args));
}

std::string LeagueResourceName(std::optional<int64_t> id) {
  // A missing id, table or row gives an empty name; a row without a level is formatted with level
  // 0.
  WovRecordPtr row = id && wov_hexa_league_resource ? wov_hexa_league_resource->GetDataSafe(*id) : nullptr;
  if (!row) return "";
  return g_fnStringFormat(std::string(row->GetString("Name").value_or("")), row->GetInt("Level").value_or(0));
}

}  // namespace

// Keys 10 to 15 come in pairs, the even one for an unread mail and the odd one for a read mail.
// Unknown keys give an empty path.
std::string g_fnGetMailIcon(int key) {
  switch (key) {
    case 10: return "/image/gui_2/mail_icon_2.png";
    case 11: return "/image/gui_2/mail_icon_1.png";
    case 12: return "/image/gui_2/mail_icon_10.png";
    case 13: return "/image/gui_2/mail_icon_9.png";
    case 14: return "/image/gui_2/mail_icon_14.png";
    case 15: return "/image/gui_2/mail_icon_13.png";
    case 40: return "/image/gui_2/mail_icon_2.png";
    case 41: return "/image/gui_2/mail_icon_1.png";
    default: return "";
  }
}

// Absent id and number texts become "0" and absent words become empty. Later checks compare with
// "0" as text, so these fallbacks must stay as they are.
CMailMsg::CMailMsg(const CProtoMailInfo& r)
    : mail_id(Text(r.MailId, "0")),
      function_id(Int(r.FunctionId)),
      create_time(r.CreateTime.has_value() ? static_cast<int64_t>(r.CreateTime.value()) : 0),
      target_role_id(Text(r.TargetRoleId, "0")),
      sender_role_id(Text(r.SenderRoleId, "0")),
      sender_role_name(Text(r.SenderRoleName, "")),
      sender_bind_name(Int(r.SenderBindName)),
      title_id(Int(r.TitleId)),
      content_id(Int(r.ContentId)),
      yes_id(Int(r.YesId)),
      no_id(Int(r.NoId)),
      is_read(Int(r.IsRead)),
      favored(Int(r.Favored)),
      need_confirm(Int(r.NeedConfirm)),
      excute_times(Int(r.ExcuteTimes)),
      choice_result(Int(r.ChoiceResult)),
      content_text(Text(r.ContentText, "")),
      param_n64_1(Text(r.ParamN64_1, "0")),
      param_n64_2(Text(r.ParamN64_2, "0")),
      param_u64_1(Text(r.ParamU64_1, "0")),
      param_u64_2(Text(r.ParamU64_2, "0")),
      param_str_1(Text(r.ParamStr_1, "")),
      param_str_2(Text(r.ParamStr_2, "")) {
  abstract_item_array.reserve(r.AbstractItemArray.AbstractItem.size());
  for (const CProtoAbstractItem& item : r.AbstractItemArray.AbstractItem) {
    Reward& reward = abstract_item_array.emplace_back();
    reward.type = Int(item.Type);
    if (item.TableID.has_value()) reward.table_id = item.TableID.value();
    // Amounts off the wire are taken straight from their bits; one held as text is parsed, and
    // counts as 0 when it does not parse.
    if (const std::optional<uint64_t> bits = item.Num.WireBits()) reward.num = static_cast<int64_t>(*bits);
    else reward.num = item.Num.has_value() ? g_fnParseInt64(std::string(item.Num.value())).value_or(0) : 0;
  }
  message_str.reserve(r.MessageStr.size());
  // An entry without text is kept as an empty one, so the parameters after it keep their places in
  // the format.
  for (const CProtoMessageStr& s : r.MessageStr) message_str.push_back(Text(s.String, ""));
}

CMailMsg::~CMailMsg() = default;

bool CMailMsg::SenderIsMe() const {
  const CPlayerAttribute* me = game_client::Find(&CGameClient::player_attribute);
  // False while there is no player. Both ids are compared as decimal text.
  return me && sender_role_id == me->GetRoleIdString();
}

void CMailMsg::UpdateRead() {
  is_read = 1;
  // The read state feeds the corner marks, so it is changed before the event asks for them to be
  // drawn again. The server is not told here.
  Raise(EVTID::CORNER_UPDATE);
}

// From 15000 to 19999 the mail asks for a yes or no, and it does so until UpdateChoice has marked
// it as acted on.
bool CMailMsg::IsNeedChoice() const { return function_id >= 15000 && function_id < 20000 && excute_times == 0; }

bool CMailMsg::IsCanGetReward() const {
  // Reward mails are 10000 to 14999, so this and IsNeedChoice are never true together.
  return IsHaveReward() && excute_times == 0 && choice_result == 0 && function_id >= 10000 && function_id < 15000;
}

void CMailMsg::UpdateChoice(int choice) {
  // This mark ends both the choice and the reward state, even when the choice itself is 0.
  excute_times = 1;
  choice_result = choice;
}

std::vector<CAbstractItem> CMailMsg::GetItemArr() const {
  std::vector<CAbstractItem> items;
  for (const Reward& r : abstract_item_array) items.push_back(g_fnGetCAbstractItem(r.type, r.table_id, r.num));
  return items;
}

void CMailMsg::SetRewardItem() const {
  CTipGetRewardMgr* tip = g_game_client ? g_game_client->mgr_tip_get_reward.get() : nullptr;
  if (!tip) return;
  // Only collects the items in the tip; opening it is left to the caller. Without a tip manager
  // nothing is collected.
  for (const CAbstractItem& item : GetItemArr()) tip->AddReward(item.GetType(), item.GetNum(), item.GetTableId());
}

std::string CMailMsg::GetMailImg() const {
  // Adding 1 for a read mail picks the odd key of the pair: an unread mail with a reward to claim
  // uses 14, a read one 15.
  const int r = IsRead() ? 1 : 0;
  if (IsNeedChoice()) return g_fnGetMailIcon(12 + r);
  if (IsCanGetReward()) return g_fnGetMailIcon(14 + r);
  return g_fnGetMailIcon(10 + r);
}

ECorner CMailMsg::ShowCorner() const {
  // Asked before the read mark, so a mail already read keeps its red point until its reward is
  // taken or its choice made.
  if (IsCanGetReward() || IsNeedChoice()) return ECorner::RedPoint;
  return IsRead() ? ECorner::None : ECorner::New;
}

std::string CMailMsg::GetPassTime() const { return PassTime(create_time); }

bool CMailMsg::IsPlayerText() const {
  const int type = GetMailType();
  return type == static_cast<int>(EMailType::Person) || type == static_cast<int>(EMailType::Alliance);
}

std::string CMailMsg::GetContent() const {
  // The translation was rebuilt from the shown content: its only markup is the emoticons'.
  if (is_translate) return translate_content_text;
  // Another player's words are data: no markup of theirs opens a segment; emoticons stay.
  return CExpressionMgr::MailReplaceExpression(IsPlayerText() ? g_fnRichTextPlain(content_text) : content_text);
}

void CMailMsg::TranslateContent() {
  CTranslateMgr* translate = g_game_client ? g_game_client->mgr_translate.get() : nullptr;
  if (!translate) return;
  // A copy of the text as it stands now: the request, the stored translation and the rebuilding
  // must all refer to the same words, whatever happens to the mail meanwhile.
  const std::string shown = GetContent();
  // The answer may come after the mail is gone. The token ends with the mail, so the callback can
  // tell through its weak pointer.
  if (!alive_) alive_ = std::make_shared<const int>(0);
  std::weak_ptr<const int> alive = alive_;
  translate->TranslateContentArr(
      CTranslateMgr::GetToTranslateTextArr(shown),
      [this, alive, shown](std::optional<CTranslateMgr::Sections> result) {
        if (!result) {
          g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("translate_fail"));
          return;
        }
        // Stored before the token is tested: it needs nothing from the mail, so the translation is
        // kept even when the mail is gone.
        if (g_game_client && g_game_client->mgr_translate) g_game_client->mgr_translate->SetTranslateContent(shown, *result);
        // From here on the callback uses members, so it must not pass this point without a live
        // mail.
        if (alive.expired()) return;
        CTranslateMgr::Sections strings = *result;
        // A translated piece of a player's text may hold markup again, so each is stripped before
        // the pieces are set back into the shown text with its emoticons.
        if (IsPlayerText())
          for (std::string& piece : strings) piece = g_fnRichTextPlain(piece);
        translate_content_text = CTranslateMgr::GetTranslateTextResult(strings, shown);
        is_translate = true;
        Raise(EVTID::CHAT_CONTENT_TRANSLATE, engine::Args(0, mail_id));
      },
      shown);
}

std::string CMailMsg::GetSenderRoleName() const { return g_fnMakeRoleName(sender_role_name, sender_bind_name); }

std::string CMailMsg::GetSpeakerInfo() const {
  // An own mail takes the name from the player's attributes, not from the record; without them it
  // is empty.
  if (IsMyMail()) {
    const CPlayerAttribute* me = game_client::Find(&CGameClient::player_attribute);
    return me ? me->GetRoleName() : std::string();
  }
  return GetSenderRoleName();
}

std::string CMailMsg::GetSpeakerInfoInPerson() const {
  // param_u64_1 only decides whether an icon is shown; which one comes from param_n64_2.
  const std::string flag = param_u64_1 != "0" && !param_u64_1.empty()
                               ? g_fnGetShowIcon(g_fnParseInt64(param_n64_2).value_or(0))
                               : std::string();
  // The name goes into a formatted rich text, so its own markup is removed first.
  return g_fnStringFormat("chat_to_local", flag, g_fnRichTextPlain(GetSpeakerInfo()), g_fnStringFormat("chat_show_hudong"));
}

// The number is the end of a language key: "3" gives "EAlliancePosition_3".
std::string CMailMsg::GetPosName() const { return g_fnStringFormat("EAlliancePosition_" + param_n64_1); }

std::optional<std::string> CMailMsg::GetAllianceMailRecipients() const {
  // Gives a language key, not a finished text. Values other than "0" and "1" give none.
  if (param_n64_2 == "0") return "mail_friend_all_alliance";
  if (param_n64_2 == "1") return "mail_friend_all_team";
  return std::nullopt;
}

std::vector<std::string> CMailMsg::MadeParameters() const {
  std::vector<std::string> made;
  const CChatTypeMgr* maker = g_game_client ? g_game_client->mgr_chat_type.get() : nullptr;
  // The order is kept because the formats take their parameters by place. Without a chat type
  // manager a parameter is shown as plain text.
  for (const std::string& p : message_str) made.push_back(maker ? maker->MakeChatFunctionEx(p, true) : g_fnRichTextPlain(p));
  return made;
}

std::string CMailMsg::GetSystemTitle() const { return Format("mail_" + std::to_string(title_id), MadeParameters()); }
std::string CMailMsg::GetSystemContent() const { return Format("mail_" + std::to_string(content_id), MadeParameters()); }
// The title's format without parameters, for titles that need none.
std::string CMailMsg::GetTitleLang() const { return g_fnStringFormat("mail_" + std::to_string(title_id)); }
std::string CMailMsg::GetYesName() const {
  // Id 0 means the mail brings no label of its own and the common one is used.
  return g_fnStringFormat(yes_id == 0 ? std::string("mail_normal_yes") : "mail_" + std::to_string(yes_id));
}
std::string CMailMsg::GetNoName() const {
  return g_fnStringFormat(no_id == 0 ? std::string("mail_normal_no") : "mail_" + std::to_string(no_id));
}

CMailMsg::ReportLook CMailMsg::GetReportTitleAndTemplateAndResult(int result) const {
  // Defeat is the starting look, and only win replaces the layout and the result word. Kinds that
  // set just a title, and draws, keep the rest.
  ReportLook look{"", "/gui/mail_main_zhengwen_lose.gui", g_fnStringFormat("defeat")};
  const std::string win_layout = "/gui/mail_main_zhengwen_win.gui";
  using K = EnumReportMailType;
  // 20003 is in the report range and gives kind 3. A function id outside it gives -1, meaning not
  // a report.
  const int kind = function_id / 10000 == 2 ? function_id % 20000 : -1;
  auto is = [&](std::initializer_list<K> kinds) {
    return std::any_of(kinds.begin(), kinds.end(), [&](K k) { return static_cast<int>(k) == kind; });
  };
  auto win = [&](const char* key) {
    look.title = g_fnStringFormat(key);
    look.layout = win_layout;
    look.result = g_fnStringFormat("victory");
  };
  if (is({K::Reprt_Collection})) {
    look.title = g_fnStringFormat("mail_report_collect_title");
  } else if (is({K::Reprt_SpyPlyer, K::Reprt_SpyRes, K::Reprt_SpyAllianceCollection})) {
    look.title = g_fnStringFormat("mail_report_scout_title");
  } else if (is({K::Reprt_BattleResult, K::Reprt_RallyBattleResult, K::Report_BattleResultAA})) {
    // For the attacking side 1 is a victory and 2 a defeat. Another value leaves the title empty.
    if (result == 0) look.title = g_fnStringFormat("mail_report_battle_draw_title");
    if (result == 1) win("mail_report_battle_attack_win_title");
    if (result == 2) look.title = g_fnStringFormat("mail_report_battle_attack_lose_title");
  } else if (is({K::Reprt_DefenceResult, K::Reprt_RallyDefenceResult})) {
    // The result is told from the attacker's side, so 1 and 2 trade meanings for a defender.
    if (result == 0) look.title = g_fnStringFormat("mail_report_battle_draw_title");
    if (result == 1) look.title = g_fnStringFormat("mail_report_battle_defence_lose_title");
    if (result == 2) win("mail_report_battle_defence_win_title");
  } else if (is({K::Reprt_Normal})) {
    look.title = GetSystemTitle();
  } else if (is({K::Report_Transport})) {
    look.title = GetTitleLang();
  }
  return look;
}

// ---- Conversations ----

namespace {
// The order GetOrderNormalMailList uses, over owned mails. Two mails alike in all three values are
// neither before the other, as the sorts need.
bool MailBefore(const std::unique_ptr<CMailMsg>& a, const std::unique_ptr<CMailMsg>& b) {
  if (a->IsRead() != b->IsRead()) return a->IsRead();
  if (a->GetTime() != b->GetTime()) return a->GetTime() < b->GetTime();
  return a->GetMailId() < b->GetMailId();
}
}  // namespace

CPersonMailMsgListData::CPersonMailMsgListData(std::string name, int64_t time, std::string id,
                                               std::vector<std::unique_ptr<CMailMsg>> mails)
    : role_name(std::move(name)), final_time(time), role_id(std::move(id)), mail_arr(std::move(mails)) {
  // An empty list counts as read. The time is taken as given, not worked out from the mails.
  is_read = std::all_of(mail_arr.begin(), mail_arr.end(), [](const auto& m) { return m->IsRead(); });
  std::stable_sort(mail_arr.begin(), mail_arr.end(), MailBefore);
}

// The conversation's time becomes that of the mail filed last, even when an older mail has a later
// one.
void CPersonMailMsgListData::SetPersonMail(std::unique_ptr<CMailMsg> mail) {
  // Read only when every mail is: an own mail filed after an unread one keeps the mark.
  final_time = mail->GetTime();
  // One pass over the mails held so far: are they all read, and still in order?
  bool all_read = mail->IsRead(), in_order = true;
  // The held list can be out of order because UpdateRead changes a mail's sort place without
  // moving it. Once both answers are false no further mail can change them, so the loop ends.
  for (std::size_t i = 0; i < mail_arr.size(); ++i) {
    all_read = all_read && mail_arr[i]->IsRead();
    in_order = in_order && (i == 0 || !MailBefore(mail_arr[i], mail_arr[i - 1]));
    if (!all_read && !in_order) break;
  }
  is_read = all_read;
  mail_arr.push_back(std::move(mail));
  // Into a list still in order the new mail goes after its equals, where a stable sort puts it.
  const auto last = std::prev(mail_arr.end());
  // With read mails of times 10 and 20 and an unread one of 15 held, a new read mail of time 12 is
  // turned from the end into second place. The binary search needs a sorted list, so a list out of
  // order is sorted whole.
  if (in_order)
    std::rotate(std::upper_bound(mail_arr.begin(), last, *last, MailBefore), last, mail_arr.end());
  else
    std::stable_sort(mail_arr.begin(), mail_arr.end(), MailBefore);
}

bool CPersonMailMsgListData::AppendPersonMail(std::unique_ptr<CMailMsg> mail) {
  final_time = mail->GetTime();
  mail_arr.push_back(std::move(mail));
  // True only on the first append since PutInOrder. Until that runs, neither the order nor is_read
  // can be relied on.
  return !std::exchange(awaiting_order_, true);
}

void CPersonMailMsgListData::PutInOrder() {
  // Cleared so that the next box filed reports this conversation again.
  awaiting_order_ = false;
  is_read = std::all_of(mail_arr.begin(), mail_arr.end(), [](const auto& m) { return m->IsRead(); });
  if (!std::is_sorted(mail_arr.begin(), mail_arr.end(), MailBefore))
    std::stable_sort(mail_arr.begin(), mail_arr.end(), MailBefore);
}

std::string CPersonMailMsgListData::GetPassTime() const { return PassTime(final_time); }

// ---- Reports ----

CReportMailMsg::CReportMailMsg(const CProtoMailInfo& record) : CMailMsg(record) {
  // A point id read off the wire is taken from its bits, as its text parses: a value past the
  // signed range is no point.
  const std::optional<uint64_t> bits = record.ParamU64_1.WireBits();
  // INT64_MAX itself still counts as a point. Larger bits, and fields not read off the wire, go
  // through the text form.
  if (bits && *bits <= static_cast<uint64_t>(INT64_MAX)) coordinate = g_fnSpotIdToGridMapXY(static_cast<int64_t>(*bits));
  else coordinate = g_fnSpotIdToGridMapXY(std::string_view(param_u64_1));
}

// The document is dropped here. What stays is the name values and, on failure, the unreadable
// mark.
void CReportMailMsg::RunJsonHook() { VirtualInitJsonContent(); }

std::unique_ptr<engine::JsonDocument> CReportMailMsg::VirtualInitJsonContent() {
  // The shown content is the text itself unless an emoticon code may stand in it.
  std::string replaced;
  // Views either content_text or replaced, so replaced is declared outside the condition and lives
  // until the method returns.
  std::string_view shown = content_text;
  if (is_translate || content_text.find("/e") != std::string::npos) shown = replaced = GetContent();
  std::string why;
  std::unique_ptr<engine::JsonDocument> doc = engine::JsonDocument::Parse(shown, &why);
  if (doc) {
    // A document that parses can still be refused for its figures. It is then dropped, so that it
    // takes the same failure path as one that does not parse.
    if (std::optional<std::string> refused = g_fnReportFigureRefusal(doc->Root())) {
      why = std::move(*refused);
      doc.reset();
    }
  } else if (shown.empty()) {
    // A kind drawn from its document has nothing to show without one: a text too long for the
    // wire arrives empty.
    if (!CarriesDocument()) return nullptr;
    why = "it carries no document";
  }
  if (!doc) {
    // Nothing here clears the mark again, so a later successful parse leaves it set.
    unreadable = true;
    // A box may hold thousands of them: the line is made in one block.
    constexpr std::string_view kHead = "CReportMailMsg: the report of mail ", kWhy = " cannot be read: ";
    std::string line;
    line.reserve(kHead.size() + GetMailId().size() + kWhy.size() + why.size());
    line.append(kHead).append(GetMailId()).append(kWhy).append(why);
    Eng().console().Line(line);
    return nullptr;
  }
  // Only the first entry is used. Without one the name values stay as they were, and while they
  // are unset GetNameLink falls back to the sender's name.
  if (auto names = doc->Root().Array("NameParam"); names && names->Size() > 0) {
    if (auto first = names->At(0); first && first->IsObject()) {
      name_type = first->Int32("NameType");
      name_n64param1 = first->Int64("N64Param1");
      name_key = first->Text("LanguageKey");
    }
  }
  return doc;
}

bool CReportMailMsg::CarriesDocument() const {
  using K = EnumReportMailType;
  // A type that is not known counts as Normal and so needs no document.
  switch (GetReportType().value_or(K::Reprt_Normal)) {
    case K::Reprt_SpyPlyer:
    case K::Reprt_SpyRes:
    case K::Reprt_SpyAllianceCollection:
    case K::Reprt_BattleResult:
    case K::Reprt_DefenceResult:
    case K::Reprt_RallyBattleResult:
    case K::Reprt_RallyDefenceResult:
    case K::Report_BattleResultAA: return true;
    default: return false;
  }
}

std::optional<EnumReportMailType> CReportMailMsg::GetReportType() const {
  if (function_id / 10000 != 2) return std::nullopt;
  const int kind = function_id % 20000;
  // 20005 gives kind 5. The number is looked up among the declared members, so the cast never
  // makes a value the enum does not name.
  for (const EnumMember& m : EnumReportMailType_members)
    if (m.value == kind) return static_cast<EnumReportMailType>(kind);
  return std::nullopt;
}

std::pair<std::string, std::function<void()>> CReportMailMsg::GetCoordLink() const {
  const GridMapXY at = coordinate.value_or(GridMapXY{});
  std::string link = "/l:X:" + std::to_string(at.x) + ", Y:" + std::to_string(at.y) + "/dreport_mail_coord<";
  // The callback holds this report by pointer, so the report must outlive the link. Without a
  // coordinate the link still has a text, but following it does nothing.
  return {std::move(link), [this] { CoordLinkFunc(*this); }};
}

void CReportMailMsg::CoordLinkFunc(const CReportMailMsg& report) {
  if (!report.coordinate) return;
  if (CGameStateMain* main = g_fnGetMainState())
    main->MoveMainCamera(static_cast<int>(report.coordinate->x), static_cast<int>(report.coordinate->y));
}

std::string CReportMailMsg::GetSenderRoleNameWithLink() const {
  std::string name;
  // A nonzero param_u64_2 names a league resource and wins over the sender.
  if (const auto point = g_fnParseInt64(param_u64_2); point && *point != 0) {
    name = LeagueResourceName(point);
  } else if (g_fnIsDigitsId(sender_role_id)) {
    // Only an id made of digits becomes a link target. The name is stripped so that its own markup
    // cannot break the link around it.
    name = "/l:" + g_fnRichTextPlain(GetSenderRoleName()) + "/d" + sender_role_id + "<";
  } else {
    name = g_fnRichTextPlain(GetSenderRoleName());
  }
  // "0" stands for no wrapping text; "7" would put the name into "mail_7".
  if (param_n64_1 != "0") return g_fnStringFormat("mail_" + param_n64_1, name);
  return name;
}

std::string CReportMailMsg::GetNameLink() const {
  // Both values come from the document's first NameParam entry; if either is missing, the sender's
  // name serves.
  if (!name_type || !name_n64param1) return GetSenderRoleNameWithLink();
  switch (*name_type) {
    // Wraps the sender's name in the text the document names, on top of any wrapping param_n64_1
    // has already given it.
    case 1: return g_fnStringFormat("mail_" + std::to_string(*name_n64param1), GetSenderRoleNameWithLink());
    case 2: {
      // The hero id comes from the record's param_n64_1, not from the document's number; an id
      // without a row gives an empty name.
      const auto id = g_fnParseInt64(param_n64_1);
      WovRecordPtr row = id && wov_hero ? wov_hero->GetDataSafe(*id) : nullptr;
      return row ? g_fnStringFormat(std::string(row->GetString("Name").value_or(""))) : "";
    }
    case 3: {
      const auto id = g_fnParseInt64(param_n64_1);
      WovRecordPtr row = id && wov_hexa_league_resource ? wov_hexa_league_resource->GetDataSafe(*id) : nullptr;
      if (!row) return "";
      const std::string point = LeagueResourceName(id);
      // The document may name a text to put the resource's name in; without that key the name
      // stands alone.
      if (name_key && !name_key->empty()) return g_fnStringFormat(*name_key, point);
      return point;
    }
    case 4: {
      WovRecordPtr row = wov_nest ? wov_nest->GetDataSafe(*name_n64param1) : nullptr;
      // Here the document's number is the row id. Without a row the name is given without a level.
      if (!row) return g_fnStringFormat("mail_18201", g_fnStringFormat("The_predator"));
      return g_fnStringFormat("mail_18201", g_fnStringFormat("The_predator", row->GetInt("level").value_or(0)));
    }
    default: return "";
  }
}

bool CReportMailMsg::IsDefenceResultFail() const {
  const auto kind = GetReportType();
  if (kind != EnumReportMailType::Reprt_DefenceResult && kind != EnumReportMailType::Reprt_RallyDefenceResult)
    return false;
  // A result of 1 is the attacker's victory, matching the defence titles above. A report without a
  // result counts as lost too.
  return GetBattleResult().value_or(1) == 1;
}

}  // namespace game
