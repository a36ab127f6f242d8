#include "game/login_res/common/dfa_mask_word.h"

#include <vector>

#include "game/launch_res/common/engine_access.h"

namespace game {

CDfaMaskWord g_name_mask_word;
CDfaMaskWord g_chat_mask_word;

namespace {

// The length of the UTF-8 sequence starting at text[i]. A byte that does not start a complete,
// well-formed sequence stands alone, so a split never reads past the end.
std::size_t CharLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t len = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
  if (len == 1 || i + len > text.size()) return 1;
  for (std::size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return len;
}

std::vector<std::string_view> SplitChars(std::string_view text) {
  std::vector<std::string_view> chars;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = CharLength(text, i);
    chars.push_back(text.substr(i, len));
    i += len;
  }
  return chars;
}

// Only the letters A to Z change case.
std::string Lower(std::string_view c) {
  std::string out(c);
  if (out.size() == 1 && out[0] >= 'A' && out[0] <= 'Z') out[0] = static_cast<char>(out[0] - 'A' + 'a');
  return out;
}

const CDfaMaskWord::Node* Child(const CDfaMaskWord::Node& node, std::string_view c) {
  auto it = node.childNodes.find(Lower(c));
  return it == node.childNodes.end() ? nullptr : it->second.get();
}

}  // namespace

void CDfaMaskWord::Init(std::initializer_list<const engine::Table*> tables) {
  data_root_.childNodes.clear();
  for (const engine::Table* table : tables) {
    if (!table) continue;
    for (int64_t id = 1; id <= table->RowCount(); ++id)
      if (auto word = table->GetString(id, 1)) Create(*word);
  }
}

void CDfaMaskWord::Create(std::string_view word) {
  // A word of stars alone would be found again in its own replacement for ever.
  if (word.find_first_not_of('*') == std::string_view::npos) return;
  Node* node = &data_root_;
  for (std::string_view c : SplitChars(word)) {
    auto& child = node->childNodes[Lower(c)];
    if (!child) child = std::make_unique<Node>();
    node = child.get();
  }
  node->isEnd = true;
}

// Candidate starts are tried from left to right and the shortest word of a start wins. A walk
// still open when the text ends is given up as a failed walk is, so later starts are still tried.
std::optional<CDfaMaskWord::Found> CDfaMaskWord::IsContainIllegal(std::string_view text) const {
  const std::vector<std::string_view> c = SplitChars(text);
  const std::size_t n = c.size();
  const Node* node = &data_root_;
  std::size_t start = 0;  // 1-based; 0 when no walk is open
  for (std::size_t i = 1; i <= n || start != 0; ++i) {
    const Node* next = i <= n ? Child(*node, c[i - 1]) : nullptr;
    if (next) {
      node = next;
      if (start == 0) start = i;
      if (node->isEnd) {
        Found found{{}, static_cast<int>(start), static_cast<int>(i)};
        for (std::size_t k = start; k <= i; ++k) found.word += c[k - 1];
        return found;
      }
    } else if (start != 0) {
      node = &data_root_;
      i = start;
      start = 0;
    }
  }
  return std::nullopt;
}

std::string CDfaMaskWord::GetHealthContent(std::string_view text) const {
  std::string out(text);
  // Each round stars at least one character that was not a star, so the loop ends.
  while (auto found = IsContainIllegal(out)) {
    const std::string stars(static_cast<std::size_t>(found->last - found->first + 1), '*');
    std::string next;
    std::size_t pos = 0;
    for (std::size_t at; (at = out.find(found->word, pos)) != std::string::npos; pos = at + found->word.size())
      next.append(out, pos, at - pos).append(stars);
    next.append(out, pos);
    out = std::move(next);
  }
  return out;
}

// For each start the longest word is starred, matches do not overlap and scanning resumes after
// the starred run. The end of the text closes an open walk as a mismatch does.
std::string CDfaMaskWord::ReplaceIllegalWorlds(std::string_view text) const {
  std::vector<std::string_view> c = SplitChars(text);
  const std::size_t n = c.size();
  const Node* node = &data_root_;
  std::size_t start = 0, last_end = 0;
  for (std::size_t i = 1; i <= n || start != 0; ++i) {
    const Node* next = i <= n ? Child(*node, c[i - 1]) : nullptr;
    if (next) {
      node = next;
      if (start == 0) start = i;
      if (node->isEnd) last_end = i;
    } else if (start != 0) {
      node = &data_root_;
      if (last_end != 0) {
        for (std::size_t k = start; k <= last_end; ++k) c[k - 1] = "*";
        i = last_end;
        last_end = 0;
      } else {
        i = start;
      }
      start = 0;
    }
  }
  std::string out;
  out.reserve(text.size());
  for (std::string_view ch : c) out += ch;
  return out;
}

namespace dfa_mask_word {

void Init() {
  auto& tables = Eng().tables();
  const engine::TableLoad names = tables.LoadFile(kNameTable);
  const engine::TableLoad names_ex = tables.LoadFile(kNameTableEx);
  g_name_mask_word.Init({names.table.get(), names_ex.table.get()});
  g_chat_mask_word.Init({names.table.get()});
}

void Reset() {
  g_name_mask_word.Init({});
  g_chat_mask_word.Init({});
}

}  // namespace dfa_mask_word

}  // namespace game
