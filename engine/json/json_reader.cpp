#include "engine/json/json_reader.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/net/stream.h"

namespace engine {

namespace json_detail {

enum class Kind : uint8_t { Null, Bool, Signed, Unsigned, Float, String, Array, Object };

// One value. A text's bytes and a member's name lie in the tree's pool; an array's or object's
// children are `size` node numbers in the tree's links from `at`.
struct Node {
  uint32_t key_at = 0;
  uint32_t key_size = 0;
  uint32_t at = 0;
  uint32_t size = 0;
  uint64_t bits = 0;  // an integer's value
  Kind kind = Kind::Null;
};

// A parsed document: its nodes in the order their values start, the root first.
struct Tree {
  std::vector<Node> nodes;
  std::vector<uint32_t> links;
  std::string pool;
};

}  // namespace json_detail

namespace {

using json_detail::Kind;
using json_detail::Node;
using json_detail::Tree;

// Whether the nesting of arrays and objects, strings skipped, stays within the limit from the
// place `at`, outside any string and `depth` deep, to the end.
// It hops from mark to mark: the next place of each byte that counts is found with memchr, and
// found again only once the scan has passed it.
bool WithinDepth(std::string_view text, std::size_t at, std::size_t depth) {
  // Nesting rises only at an opening bracket: a rest with too few of them to pass the limit
  // needs no scan (most texts; counting them takes two memchr runs).
  std::size_t budget = depth < kMaxJsonDepth ? kMaxJsonDepth - depth : 0;
  bool few = true;
  for (const char open : {'[', '{'}) {
    for (std::size_t from = at; few && from < text.size();) {
      const void* found = std::memchr(text.data() + from, open, text.size() - from);
      if (!found) break;
      if (budget-- == 0) few = false;
      from = static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) + 1;
    }
  }
  if (few) return true;
  constexpr char kMarks[] = {'"', '\\', '[', '{', ']', '}'};
  constexpr std::size_t kCount = sizeof kMarks;
  const std::size_t n = text.size();
  std::size_t next[kCount];
  const auto find = [&](std::size_t k, std::size_t from) {
    const void* at = from < n ? std::memchr(text.data() + from, kMarks[k], n - from) : nullptr;
    next[k] = at ? static_cast<std::size_t>(static_cast<const char*>(at) - text.data()) : n;
  };
  for (std::size_t k = 0; k < kCount; ++k) find(k, at);
  bool in_string = false;
  for (;;) {
    // In a string only quotes and backslashes count, outside it no backslash does.
    std::size_t mark = kCount;
    for (std::size_t k = 0; k < (in_string ? 2 : kCount); ++k) {
      if (k == 1 && !in_string) continue;
      if (next[k] < at) find(k, at);
      if (mark == kCount || next[k] < next[mark]) mark = k;
    }
    if (next[mark] >= n) return true;
    at = next[mark] + 1;
    if (mark == 0) {
      in_string = !in_string;
    } else if (mark == 1) {
      ++at;  // the escaped byte
    } else if (mark <= 3) {
      if (++depth > kMaxJsonDepth) return false;
    } else if (depth > 0) {
      --depth;
    }
  }
}

// Whether the text, past a byte order mark and white space, starts as a JSON value can: plain
// words are turned away without the parser.
bool MayStartValue(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t at = text.find_first_not_of(" \t\n\r");
  if (at == std::string_view::npos) return false;
  const char c = text[at];
  return c == '{' || c == '[' || c == '"' || c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n';
}

// A recursive descent over the text (RFC 8259, no extensions) into a tree, at most kMaxJsonDepth
// arrays and objects deep. Each container's children gather on a stack and move to the links, in
// one piece, when it closes.
class Parser {
 public:
  Parser(std::string_view text, Tree& tree)
      : begin_(text.data()), p_(begin_), end_(begin_ + text.size()), tree_(tree), resume_(begin_) {
    tree_.pool.reserve(text.size());
    // A value takes a few bytes at least: room for a document of short values, grown past that.
    tree_.nodes.reserve(text.size() / 16 + 1);
    tree_.links.reserve(text.size() / 16 + 1);
  }

  bool Document() {
    if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    SkipSpace();
    uint32_t root = 0;
    if (!Value(0, root)) return false;
    SkipSpace();
    resume_ = p_;
    resume_depth_ = 0;
    // A NUL after the value ends the document, as it ends a C string.
    return p_ == end_ || *p_ == '\0';
  }

  // Whether the document ended before the text, at a NUL.
  bool Rest() const { return p_ != end_; }

  // Where the depth count can take up from, and how deep it is there: the text before it read
  // as JSON, within the limit. After a document that ends at a NUL that is the NUL; after a
  // fault, the start of the last value the parser began.
  std::size_t ResumeAt() const { return static_cast<std::size_t>(resume_ - begin_); }
  std::size_t ResumeDepth() const { return resume_depth_; }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // Whether any of the eight bytes at p ends a string's plain run: a quote, a backslash, a
  // control byte or one of a multi-byte character. A word of plain bytes passes in one test.
  static bool HoldsSpecialByte(const char* p) {
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    // Below the byte n (n at most 0x80) in some byte: never missed, and a false hit only sends
    // the word to the byte-wise loop.
    const auto below = [&](uint64_t x, uint64_t n) { return (x - kOnes * n) & ~x & kHighs; };
    return ((w & kHighs) | below(w, 0x20) | below(w ^ (kOnes * '"'), 1) | below(w ^ (kOnes * '\\'), 1)) != 0;
  }

  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  uint32_t Add(Kind kind) {
    tree_.nodes.push_back(Node{.kind = kind});
    return static_cast<uint32_t>(tree_.nodes.size() - 1);
  }

  bool Word(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
      return false;
    p_ += word.size();
    return true;
  }

  bool Value(std::size_t depth, uint32_t& node) {
    resume_ = p_;
    resume_depth_ = depth;
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return Container(depth, Kind::Object, '}', node);
      case '[': return Container(depth, Kind::Array, ']', node);
      case '"': {
        node = Add(Kind::String);
        uint32_t at = 0, size = 0;
        if (!String(at, size)) return false;
        tree_.nodes[node].at = at;
        tree_.nodes[node].size = size;
        return true;
      }
      case 't': node = Add(Kind::Bool); return Word("true");
      case 'f': node = Add(Kind::Bool); return Word("false");
      case 'n': node = Add(Kind::Null); return Word("null");
      default: return Number(node);
    }
  }

  bool Container(std::size_t depth, Kind kind, char close, uint32_t& node) {
    if (depth >= kMaxJsonDepth) return false;
    ++p_;
    node = Add(kind);
    const std::size_t mark = stack_.size();
    SkipSpace();
    if (p_ != end_ && *p_ == close) {
      ++p_;
    } else {
      for (;;) {
        uint32_t key_at = 0, key_size = 0;
        if (kind == Kind::Object) {
          if (p_ == end_ || *p_ != '"' || !String(key_at, key_size)) return false;
          SkipSpace();
          if (p_ == end_ || *p_ != ':') return false;
          ++p_;
          SkipSpace();
        }
        uint32_t child = 0;
        if (!Value(depth + 1, child)) return false;
        tree_.nodes[child].key_at = key_at;
        tree_.nodes[child].key_size = key_size;
        stack_.push_back(child);
        SkipSpace();
        if (p_ == end_) return false;
        if (*p_ == close) {
          ++p_;
          break;
        }
        if (*p_ != ',') return false;
        ++p_;
        SkipSpace();
      }
    }
    Node& n = tree_.nodes[node];
    n.at = static_cast<uint32_t>(tree_.links.size());
    n.size = static_cast<uint32_t>(stack_.size() - mark);
    tree_.links.insert(tree_.links.end(), stack_.begin() + static_cast<std::ptrdiff_t>(mark), stack_.end());
    stack_.resize(mark);
    return true;
  }

  // Four hex digits after \u.
  bool Hex4(uint32_t& out) {
    if (end_ - p_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *p_++;
      uint32_t d;
      if (c >= '0' && c <= '9')
        d = static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        d = static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        d = static_cast<uint32_t>(c - 'A' + 10);
      else
        return false;
      out = out << 4 | d;
    }
    return true;
  }

  void AppendUtf8(uint32_t cp) {
    std::string& out = tree_.pool;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | cp >> 18);
      out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool Escape() {
    if (p_ == end_) return false;
    const char c = *p_++;
    switch (c) {
      case '"': tree_.pool += '"'; return true;
      case '\\': tree_.pool += '\\'; return true;
      case '/': tree_.pool += '/'; return true;
      case 'b': tree_.pool += '\b'; return true;
      case 'f': tree_.pool += '\f'; return true;
      case 'n': tree_.pool += '\n'; return true;
      case 'r': tree_.pool += '\r'; return true;
      case 't': tree_.pool += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    uint32_t cp = 0;
    if (!Hex4(cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      uint32_t low = 0;
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
      p_ += 2;
      if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(cp);
    return true;
  }

  // One UTF-8 sequence of two to four bytes (RFC 3629: no overlong forms, no surrogates, nothing
  // past U+10FFFF), copied to the pool.
  bool Utf8() {
    const auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    const unsigned char lead = byte(0);
    std::ptrdiff_t length;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (end_ - p_ < length || byte(1) < low || byte(1) > high) return false;
    for (std::ptrdiff_t i = 2; i < length; ++i)
      if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
    tree_.pool.append(p_, static_cast<std::size_t>(length));
    p_ += length;
    return true;
  }

  // A string from its opening quote, decoded into the pool.
  bool String(uint32_t& at, uint32_t& size) {
    ++p_;
    const std::size_t start = tree_.pool.size();
    for (;;) {
      const char* run = p_;
      while (end_ - p_ >= 8 && !HoldsSpecialByte(p_)) p_ += 8;
      while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
             static_cast<unsigned char>(*p_) < 0x80)
        ++p_;
      tree_.pool.append(run, static_cast<std::size_t>(p_ - run));
      if (p_ == end_) return false;
      const unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        at = static_cast<uint32_t>(start);
        size = static_cast<uint32_t>(tree_.pool.size() - start);
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        ++p_;
        if (!Escape()) return false;
      } else if (!Utf8()) {
        return false;
      }
    }
  }

  // An integer without fraction or exponent that fits 64 bits keeps its exact value; any other
  // number must be finite as a double.
  bool Number(uint32_t& node) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !IsDigit(*p_)) return false;
    if (*p_ == '0')
      ++p_;
    else
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    const char* digits_end = p_;
    bool integral = true;
    if (p_ != end_ && *p_ == '.') {
      integral = false;
      ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integral = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    if (integral) {
      uint64_t magnitude = 0;
      bool fits = true;
      for (const char* d = start + (negative ? 1 : 0); d != digits_end && fits; ++d) {
        const uint64_t digit = static_cast<uint64_t>(*d - '0');
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) fits = false;
        else magnitude = magnitude * 10 + digit;
      }
      const uint64_t limit = negative ? uint64_t{1} << 63 : std::numeric_limits<uint64_t>::max();
      if (fits && magnitude <= limit) {
        node = Add(negative ? Kind::Signed : Kind::Unsigned);
        tree_.nodes[node].bits = negative ? uint64_t{0} - magnitude : magnitude;
        return true;
      }
    }
    const std::string token(start, p_);
    if (!std::isfinite(std::strtod(token.c_str(), nullptr))) return false;
    node = Add(Kind::Float);
    return true;
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  Tree& tree_;
  std::vector<uint32_t> stack_;
  const char* resume_;
  std::size_t resume_depth_ = 0;
};

template <class T>
std::optional<T> IntegerOf(const Node* v) {
  if (!v) return std::nullopt;
  if (v->kind == Kind::Unsigned) {
    if (v->bits > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(v->bits);
  }
  if (v->kind == Kind::Signed) {
    const int64_t i = static_cast<int64_t>(v->bits);
    if constexpr (std::is_unsigned_v<T>) {
      if (i < 0 || static_cast<uint64_t>(i) > std::numeric_limits<T>::max()) return std::nullopt;
    } else {
      if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return std::nullopt;
    }
    return static_cast<T>(i);
  }
  return std::nullopt;
}

}  // namespace

bool JsonValue::IsObject() const { return tree_ && tree_->nodes[node_].kind == Kind::Object; }
bool JsonValue::IsArray() const { return tree_ && tree_->nodes[node_].kind == Kind::Array; }

std::optional<uint32_t> JsonValue::Member(std::string_view name) const {
  if (!IsObject()) return std::nullopt;
  const Node& object = tree_->nodes[node_];
  // From the last member back: of a name given twice, the last counts.
  for (uint32_t i = object.size; i-- > 0;) {
    const uint32_t child = tree_->links[object.at + i];
    const Node& n = tree_->nodes[child];
    if (std::string_view(tree_->pool).substr(n.key_at, n.key_size) == name) return child;
  }
  return std::nullopt;
}

std::optional<JsonValue> JsonValue::Object(std::string_view name) const {
  const std::optional<uint32_t> m = Member(name);
  if (!m || tree_->nodes[*m].kind != Kind::Object) return std::nullopt;
  return JsonValue(tree_, *m);
}

std::optional<JsonValue> JsonValue::Array(std::string_view name) const {
  const std::optional<uint32_t> m = Member(name);
  if (!m || tree_->nodes[*m].kind != Kind::Array) return std::nullopt;
  return JsonValue(tree_, *m);
}

std::optional<int32_t> JsonValue::Int32(std::string_view name) const {
  const std::optional<uint32_t> m = Member(name);
  return IntegerOf<int32_t>(m ? &tree_->nodes[*m] : nullptr);
}

std::optional<uint32_t> JsonValue::UInt32(std::string_view name) const {
  const std::optional<uint32_t> m = Member(name);
  return IntegerOf<uint32_t>(m ? &tree_->nodes[*m] : nullptr);
}

std::optional<int64_t> JsonValue::Int64(std::string_view name) const {
  const std::optional<uint32_t> m = Member(name);
  return IntegerOf<int64_t>(m ? &tree_->nodes[*m] : nullptr);
}

std::optional<std::string> JsonValue::Text(std::string_view name) const {
  const std::optional<uint32_t> m = Member(name);
  if (!m) return std::nullopt;
  return JsonValue(tree_, *m).AsText();
}

std::size_t JsonValue::Size() const { return IsArray() ? tree_->nodes[node_].size : 0; }

std::optional<JsonValue> JsonValue::At(std::size_t index) const {
  if (index >= Size()) return std::nullopt;
  return JsonValue(tree_, tree_->links[tree_->nodes[node_].at + index]);
}

std::vector<std::pair<std::string_view, JsonValue>> JsonValue::Members() const {
  std::vector<std::pair<std::string_view, JsonValue>> members;
  if (!IsObject()) return members;
  const Node& object = tree_->nodes[node_];
  members.reserve(object.size);
  for (uint32_t i = 0; i < object.size; ++i) {
    const uint32_t child = tree_->links[object.at + i];
    const Node& n = tree_->nodes[child];
    members.emplace_back(std::string_view(tree_->pool).substr(n.key_at, n.key_size), JsonValue(tree_, child));
  }
  return members;
}

bool JsonValue::IsNull() const { return tree_ && tree_->nodes[node_].kind == Kind::Null; }

std::optional<int64_t> JsonValue::AsInt64() const {
  return IntegerOf<int64_t>(tree_ ? &tree_->nodes[node_] : nullptr);
}

std::optional<uint64_t> JsonValue::AsUInt64() const {
  return IntegerOf<uint64_t>(tree_ ? &tree_->nodes[node_] : nullptr);
}

std::optional<std::string> JsonValue::AsText() const {
  if (!tree_) return std::nullopt;
  const Node& n = tree_->nodes[node_];
  if (n.kind != Kind::String) return std::nullopt;
  return tree_->pool.substr(n.at, n.size);
}

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;

JsonValue JsonDocument::Root() const { return JsonValue(tree_.get(), 0); }

std::unique_ptr<JsonDocument> JsonDocument::Parse(std::string_view text, std::string* error) {
  auto fail = [&](const char* why) -> std::unique_ptr<JsonDocument> {
    if (error) *error = why;
    return nullptr;
  };
  if (text.size() > wire_limits::kMaxBigStrBytes) return fail("the text is longer than a BIGSTR field");
  if (!MayStartValue(text)) return fail("the text is no JSON document");
  auto tree = std::make_unique<Tree>();
  Parser parser(text, *tree);
  const bool parsed = parser.Document();
  // The parser stops at the depth limit as at any fault, which the brackets tell apart; those of
  // a rest past a NUL count too. What the parser read is within the limit: the count takes up
  // where it stopped.
  if ((!parsed || parser.Rest()) && !WithinDepth(text, parser.ResumeAt(), parser.ResumeDepth()))
    return fail("the document nests too deep");
  if (!parsed) return fail("the text is no JSON document");
  std::unique_ptr<JsonDocument> doc(new JsonDocument());
  doc->tree_ = std::move(tree);
  return doc;
}

}  // namespace engine
