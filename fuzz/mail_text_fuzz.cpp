// Feeds arbitrary text to the mail box's readers of outside text: the JSON reader with a
// report's name header, the ">/" text parameters, the link payload reader and the emoticon
// replacement. Bad input gives each its own result and never makes a link to a function outside
// the table or to a web address.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/gui/rich_markup.h"
#include "engine/json/json_reader.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/common/rich_text.h"
#include "game/script/expression/expression_mgr.h"
#include "game/script/hyperlink_processer.h"
#include "game/script/mail/mail_msg.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool KnownLinkCall(std::string_view payload) {
  const auto call = game::CHyperLinkProcesser::Parse(payload);
  if (!call) return false;
  static constexpr std::string_view kMade[] = {"g_other_role_info", "g_show_league_detail", "g_to_location",
                                               "g_play_battle_video", "g_open_play_battle_video_list",
                                               "g_open_play_alliance_battle_video_list"};
  for (std::string_view name : kMade)
    if (call->name == name) {
      if (call->args.empty()) return false;
      const std::string& id = call->args[0];
      uint64_t value = 0;
      const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
      // An id of the wire's 64-bit unsigned range, or a coordinate.
      const bool unsigned_id = !id.empty() && id.front() != '+' && error == std::errc() && end == id.data() + id.size();
      return unsigned_id || game::g_fnParseInt64(id).has_value();
    }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* eng = new engine::Engine(engine::Engine::Options{});
  static game::CChatTypeMgr* maker = new game::CChatTypeMgr();
  eng->console().Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);

  // A report's content: the header is read only from a document that parses.
  game::CProtoMailInfo record;
  record.FunctionId = 20011;
  record.ContentText = text;
  const auto report = game::CReportMailMsg::Make<game::CReportMailMsg>(record);
  if (report->name_type) Check(engine::JsonDocument::Parse(report->GetContent()) != nullptr);

  // A text parameter made by a maker links only to calls of the table with a numeric first id.
  const std::string made = maker->MakeChatFunctionEx(text, true);
  if (made != text)
    for (const engine::RichLink& link : engine::RichLinks(made)) Check(KnownLinkCall(link.payload));
  const std::string plain = game::g_fnRichTextPlain(text);
  Check(plain.find("/l:") == std::string::npos && plain.find('<') == std::string::npos);

  // The payload reader: a call has a name; running any payload from player text opens nothing.
  if (const auto call = game::CHyperLinkProcesser::Parse(text)) Check(!call->name.empty());

  // Emoticons: chat draws at most ten, mail every code; text without a code stays as it is.
  const auto [chat, count] = game::CExpressionMgr::ReplaceExpression(text);
  Check(count >= 0);
  if (count == 0) Check(chat == text);
  const std::string mail = game::CExpressionMgr::MailReplaceExpression(text);
  if (text.find("/e") == std::string::npos) Check(mail == text);
  return 0;
}
