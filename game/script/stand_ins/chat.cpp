#include "game/script/stand_ins/chat.h"

#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

void CChatMsgMgr::ClearChannelChat(EChatChannelType channel) {
  cleared.push_back(channel);
  Raise(EVTID::CHAT_INFO_UPDATE);
}

namespace {

// The text cut into its pieces, each flagged plain or markup; an unclosed segment is plain.
std::vector<std::pair<std::string, bool>> Pieces(std::string_view text) {
  std::vector<std::pair<std::string, bool>> pieces;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find("/l:", pos);
    const std::size_t close = open == std::string_view::npos ? open : text.find('<', open);
    if (close == std::string_view::npos) {
      pieces.emplace_back(std::string(text.substr(pos)), true);
      break;
    }
    if (open > pos) pieces.emplace_back(std::string(text.substr(pos, open - pos)), true);
    pieces.emplace_back(std::string(text.substr(open, close + 1 - open)), false);
    pos = close + 1;
  }
  return pieces;
}

}  // namespace

CTranslateMgr::Sections CTranslateMgr::GetToTranslateTextArr(std::string_view text) {
  Sections sections;
  for (auto& [piece, plain] : Pieces(text))
    if (plain) sections.push_back(std::move(piece));
  return sections;
}

void CTranslateMgr::TranslateContentArr(Sections sections, Callback callback, std::string key) {
  if (const auto hit = cache.find(key); hit != cache.end()) {
    const Sections stored = hit->second;
    if (callback) callback(stored);
    return;
  }
  if (sections.empty()) return;
  requests.push_back({std::move(sections), std::move(key), std::move(callback)});
}

void CTranslateMgr::SetTranslateContent(const std::string& key, Sections translated) {
  cache[key] = std::move(translated);
}

std::string CTranslateMgr::GetTranslateTextResult(const Sections& translated, std::string_view text) {
  std::string out;
  std::size_t next = 0;
  for (const auto& [piece, plain] : Pieces(text)) {
    out += plain && next < translated.size() ? translated[next] : piece;
    if (plain) ++next;
  }
  return out;
}

bool CTranslateMgr::Answer(std::optional<Sections> translated) {
  if (requests.empty()) return false;
  Request request = std::move(requests.front());
  requests.erase(requests.begin());
  if (request.callback) request.callback(std::move(translated));
  return true;
}

SChatHyperLink g_fnGetShareChatHyperFormat(const std::vector<std::string>& parts) {
  SChatHyperLink link;
  for (const std::string& part : parts) link.link += ">/" + part;
  return link;
}

namespace stand_ins {
void InitChatMgr() {
  game_client::Client().mgr_chat.reset(std::make_unique<CChatMsgMgr>());
  game_client::Client().mgr_translate.reset(std::make_unique<CTranslateMgr>());
}
}  // namespace stand_ins

}  // namespace game
