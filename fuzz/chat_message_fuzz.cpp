// Feeds arbitrary bytes to chat's readers of other players' text: a pushed line put back together
// from its Content and pieces, the split of typed text, and the strip's row cutting. None may
// read past the text, and a player's line never holds a link.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/gui/rich_markup.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/ui_main_chat.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Takes a length-prefixed part of the input (one byte of length).
std::string Take(std::string_view& in) {
  if (in.empty()) return {};
  const std::size_t n = std::min<std::size_t>(static_cast<unsigned char>(in.front()), in.size() - 1);
  std::string out(in.substr(1, n));
  in.remove_prefix(1 + n);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* eng = new engine::Engine(engine::Engine::Options{});
  eng->console().Clear();
  std::string_view in(reinterpret_cast<const char*>(data), size);

  game::CProtoNLogic2ClientSynChat line;
  line.MsgType = 1;
  line.Channel = 1;
  line.RoleId = "2002";
  line.RoleName = Take(in);
  line.Content = Take(in);
  while (!in.empty() && line.ChatExParm.size() < 16) {
    auto& piece = line.ChatExParm.emplace_back();
    const std::string pos = Take(in);
    uint32_t p = 0;
    for (char c : pos) p = p * 31u + static_cast<unsigned char>(c);
    piece.Pos = static_cast<int32_t>(p);
    piece.Content = Take(in);
  }
  const game::CChatMsg message(line, 1);
  const std::string shown = message.GetContent();
  const std::string real = message.GetRealContent();
  // Only emoticon images come back: no link, and no markup of the sender's.
  Check(engine::RichLinks(shown).empty());
  Check(real.find("/l:") == std::string::npos && real.find('<') == std::string::npos);
  for (const engine::RichSection& s : engine::RichSections(shown))
    Check(s.type != engine::RichSectionType::Link);
  Check(message.GetRoleName().find("/l:") == std::string::npos);

  // The split of the same bytes as typed text: pieces lie inside the text.
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const game::SplitContent split = game::g_fnSplitContent(typed);
  Check(split.plain.size() <= typed.size());
  for (const game::CChatExParm& piece : split.pieces)
    Check(piece.pos >= 0 && static_cast<std::size_t>(piece.pos) <= typed.size());

  // The strip's row: its sender and content parts hold no link of the sender's.
  const std::string row = game::g_fnStripNormalRow(message);
  for (const engine::RichLink& link : engine::RichLinks(row)) Check(link.payload.empty());
  return 0;
}
