// The banned-word filter: banned words in a character trie, with the first banned word of a
// text, replacing banned words by stars until none is left, and starring in one pass.
#pragma once
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Table;
}

namespace game {

class CDfaMaskWord {
 public:
  struct Node {
    std::map<std::string, std::unique_ptr<Node>, std::less<>> childNodes;  // by lower-cased character
    bool isEnd = false;
  };

  // A banned word found in a text: as spelled there, with its first and last character position
  // (1-based, in characters).
  struct Found {
    std::string word;
    int first = 0;
    int last = 0;
  };

  // Empties the trie, then adds the word (column index 1) of every row of every table, in list
  // and id order; ids run from 1 to the table's row count. A null table adds nothing.
  void Init(std::initializer_list<const engine::Table*> tables);
  // Adds one word; nothing for an empty word or one made only of "*".
  void Create(std::string_view word);

  std::optional<Found> IsContainIllegal(std::string_view text) const;
  std::string GetHealthContent(std::string_view text) const;
  std::string ReplaceIllegalWorlds(std::string_view text) const;

  const Node& data_root() const { return data_root_; }

 private:
  Node data_root_;
};

// Names (both word lists) and chat, mail and profile texts (the first list).
extern CDfaMaskWord g_name_mask_word;
extern CDfaMaskWord g_chat_mask_word;

namespace dfa_mask_word {
inline constexpr std::string_view kNameTable = "filter_keys_name.wov";
inline constexpr std::string_view kNameTableEx = "filter_keys_name_ex.wov";
// Loads both word lists and builds the two filters; a list that fails to load adds no words.
void Init();
// Empties both filters.
void Reset();
}  // namespace dfa_mask_word

}  // namespace game
