/*
 * Writes a tree of values as text and reads such text back. Write recurses through nested tables,
 * while Reader is a recursive descent parser that moves one position through the text and stops at
 * the first error. Its number scan is shared with the record formulas. Parsing yields plain
 * tables; record classes are put back in a separate pass that looks names up in the registry, so a
 * class has to be registered before that pass runs.
 */
#include "game/login_res/common/record_text.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/number_text.h"

namespace game {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsName(std::string_view s) {
  if (s.empty() || !IsNameStart(s[0])) return false;
  for (char c : s)
    if (!IsNameChar(c)) return false;
  return true;
}

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    // Only the quote and the backslash are escaped, as ReadText undoes just these two. A line
    // break goes out as it is and is read back so.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

void AppendKey(std::string& out, const ValueKey& key) {
  if (key.IsInt()) {
    out += '[' + NumberText(key.AsInt()) + "]=";
  } else if (key.IsReal()) {
    out += '[' + NumberText(key.AsReal()) + "]=";
  } else if (IsName(key.AsText())) {
    out += key.AsText() + "=";
  } else {
    // Numeric-looking texts ("1001"), and any other text that is not a name so that it reads back.
    out += '[';
    AppendQuoted(out, key.AsText());
    out += "]=";
  }
}

// Nested values add their own comma and line break; the outermost call leaves them off. The
// opening brace gets no indent, as it follows a key or starts the text. A table with a = 1 gives
// "{", a tabbed "a=1," and "}" on three lines.
void Write(std::string& out, const Value& v, const std::string& indent, bool outermost) {
  switch (v.kind()) {
    case Value::Kind::Table: {
      const ValueTable& t = *v.AsTable();
      const std::string inner = indent + '\t';
      out += "{\n";
      for (std::size_t i = 0; i < t.list().size(); ++i) {
        out += inner;
        // Positions count from 0 here and from 1 in the text, so the first item is written as
        // [1]=. The key is written out because ReadTable accepts no entry without one.
        AppendKey(out, ValueKey(static_cast<long long>(i + 1)));
        Write(out, t.list()[i], inner, false);
      }
      for (const auto& [key, value] : t.keyed()) {
        out += inner;
        AppendKey(out, key);
        Write(out, value, inner, false);
      }
      out += indent + '}';
      break;
    }
    case Value::Kind::Text: AppendQuoted(out, *v.AsText()); break;
    case Value::Kind::Integer: out += NumberText(*v.AsInt()); break;
    // Reals keep 14 significant digits, so 0.1 + 0.2 is written as 0.3 and reads back slightly
    // different; 3.0 keeps its ".0" and stays a real.
    case Value::Kind::Real: {
      // A non-finite real has no record form: it is written as absent.
      const double d = *v.AsNumber();
      out += std::isfinite(d) ? NumberText(d) : "nil";
      break;
    }
    case Value::Kind::Boolean: out += *v.AsBool() ? "true" : "false"; break;
    case Value::Kind::Nil: out += "nil"; break;
  }
  if (!outermost) out += ",\n";
}

class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}

  std::optional<Value> Whole(record_text::Error* error) {
    std::optional<Value> v = ReadValue(0);
    if (v) {
      SkipBlanks();
      // One text holds one value: "1 2" fails although the 1 was read.
      if (pos_ != s_.size()) {
        Fail("text after the value");
        v.reset();
      }
    }
    if (!v && error) *error = {pos_, why_};
    return v;
  }

 private:
  void SkipBlanks() {
    while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
  }
  bool At(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
  // A word of the text in quotes, at most kQuotedChars of it (names hold ASCII only), so that a
  // refusal stays one short line whatever the text holds.
  static std::string Quoted(std::string_view word) {
    static constexpr std::size_t kQuotedChars = 32;
    if (word.size() <= kQuotedChars) return "\"" + std::string(word) + "\"";
    return "\"" + std::string(word.substr(0, kQuotedChars)) + "...\" (" + std::to_string(word.size()) + " characters)";
  }
  std::nullopt_t Fail(std::string why) {
    if (why_.empty()) why_ = std::move(why);
    return std::nullopt;
  }

  std::optional<Value> ReadValue(int depth) {
    SkipBlanks();
    if (pos_ >= s_.size()) return Fail("a value is missing");
    const char c = s_[pos_];
    // Depth counts tables: the outermost is 1, and ReadTable refuses one past kMaxDepth, which
    // bounds the recursion.
    if (c == '{') return ReadTable(depth + 1);
    if (c == '"') {
      auto text = ReadText();
      if (!text) return std::nullopt;
      return Value(std::move(*text));
    }
    if (c == '-' || IsDigit(c)) {
      auto n = record_text::ScanNumber(s_, pos_, true);
      if (!n) return Fail("not a finite number");
      return n;
    }
    if (IsNameStart(c)) {
      const std::string_view word = ReadName();
      if (word == "true") return Value(true);
      if (word == "false") return Value(false);
      if (word == "nil") return Value();
      return Fail("the word " + Quoted(word) + " is not a value");
    }
    return Fail("unexpected character");
  }

  std::string_view ReadName() {
    const std::size_t begin = pos_;
    while (pos_ < s_.size() && IsNameChar(s_[pos_])) ++pos_;
    return s_.substr(begin, pos_ - begin);
  }

  // A text runs to the next double quote that is not escaped; \" and \\ stand for one character
  // each, any other backslash for itself.
  std::optional<std::string> ReadText() {
    ++pos_;
    std::string out;
    while (pos_ < s_.size()) {
      const char c = s_[pos_++];
      if (c == '"') return out;
      if (c == '\\' && pos_ < s_.size() && (s_[pos_] == '"' || s_[pos_] == '\\')) {
        out += s_[pos_++];
        continue;
      }
      out += c;
    }
    Fail("a text is not closed");
    return std::nullopt;
  }

  // A key is a bare name, or a number or quoted text in brackets. {1,2} is refused, so a list has
  // to come as [1]=, [2]=.
  std::optional<ValueKey> ReadKey() {
    SkipBlanks();
    if (At('[')) {
      ++pos_;
      SkipBlanks();
      std::optional<ValueKey> key;
      if (At('"')) {
        auto text = ReadText();
        if (!text) return std::nullopt;
        key = ValueKey(std::move(*text));
      } else if (At('-') || (pos_ < s_.size() && IsDigit(s_[pos_]))) {
        auto n = record_text::ScanNumber(s_, pos_, true);
        if (!n) return Fail("not a finite number");
        key = n->AsInt() ? std::optional<ValueKey>(ValueKey(static_cast<long long>(*n->AsInt())))
                         : ValueKey::Real(*n->AsNumber());
      } else {
        return Fail("a key in brackets is neither a number nor a text");
      }
      SkipBlanks();
      if (!At(']')) return Fail("\"]\" expected");
      ++pos_;
      return key;
    }
    if (pos_ < s_.size() && IsNameStart(s_[pos_])) return ValueKey(ReadName());
    return Fail("an entry has no key");
  }

  std::optional<Value> ReadTable(int depth) {
    if (depth > record_text::kMaxDepth) return Fail("tables nested too deeply");
    ++pos_;
    ValueTable t;
    // Both breaks leave pos_ on the closing brace, which is stepped over after the loop. A comma
    // after the last entry is optional and {} is an empty table, but {,} fails in ReadKey.
    while (true) {
      SkipBlanks();
      if (At('}')) break;
      auto key = ReadKey();
      if (!key) return std::nullopt;
      SkipBlanks();
      if (!At('=')) return Fail("\"=\" expected");
      ++pos_;
      auto value = ReadValue(depth);
      if (!value) return std::nullopt;
      t.Set(*key, std::move(*value));
      SkipBlanks();
      if (At(',')) {
        ++pos_;
        continue;
      }
      if (At('}')) break;
      return Fail(pos_ >= s_.size() ? "a table is not closed" : "\",\" or \"}\" expected");
    }
    ++pos_;
    return Value(std::move(t));
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  std::string why_;
};

// A table whose class name is absent, is not a text or is not registered stays as it was, without
// an error.
void RestoreClass(ValueTable& t) {
  const std::string* name = t.Get(std::string(record_text::kTypeNameKey)).AsText();
  if (name && g_record_classes().Has(*name)) t.set_record_class(*name);
}

bool HasTypeName(const ValueTable& t) { return t.Get(std::string(record_text::kTypeNameKey)).AsText() != nullptr; }

// Down only through tables that carry a class name.
void RestoreClassed(ValueTable& t) {
  // A table without a class name ends the walk: named tables below it are not restored here, while
  // RestoreEverywhere goes on past it.
  if (!HasTypeName(t)) return;
  RestoreClass(t);
  t.ForEachTable([](ValueTable& child) { RestoreClassed(child); });
}

void RestoreEverywhere(ValueTable& t) {
  RestoreClass(t);
  t.ForEachTable([](ValueTable& child) { RestoreEverywhere(child); });
}

}  // namespace

namespace record_text {

// pos moves only over a well-formed number. Malformed text leaves it in place; a number too large
// for a double moves it and still gives nothing, and the formula reader tells the two apart by
// this.
std::optional<Value> ScanNumber(std::string_view s, std::size_t& pos, bool minus) {
  const std::size_t begin = pos;
  std::size_t p = pos;
  if (minus && p < s.size() && s[p] == '-') ++p;
  auto digits = [&] {
    const std::size_t from = p;
    while (p < s.size() && IsDigit(s[p])) ++p;
    return p > from;
  };
  // Digits are needed before the point and, further down, after it: ".5" and "5." are refused,
  // though ParseNumber accepts both.
  if (!digits()) return std::nullopt;
  bool real = false;
  if (p < s.size() && s[p] == '.') {
    ++p;
    if (!digits()) return std::nullopt;
    real = true;
  }
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    ++p;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    if (!digits()) return std::nullopt;
    real = true;
  }
  pos = p;
  const char* first = s.data() + begin;
  const char* last = s.data() + p;
  // 1000 is an integer and 1e3 a real. 9223372036854775808 is one too high for int64, so it falls
  // through and is read as a real.
  if (!real) {
    int64_t i = 0;
    auto [end, ec] = std::from_chars(first, last, i);
    if (ec == std::errc() && end == last) return Value(static_cast<long long>(i));
  }
  double d = 0;
  auto [end, ec] = std::from_chars(first, last, d);
  if (ec != std::errc() || end != last || !std::isfinite(d)) return std::nullopt;
  return Value(d);
}

std::optional<Value> Parse(std::string_view text, Error* error) { return Reader(text).Whole(error); }

}  // namespace record_text

CRecordClassRegistry& g_record_classes() {
  // Built on the first call, so it can be used even during static initialisation; every caller
  // shares this one registry.
  static CRecordClassRegistry registry;
  return registry;
}

std::string g_fnSerializeTableToStr(const Value& value, std::string_view indent) {
  std::string out;
  Write(out, value, std::string(indent), true);
  return out;
}

std::string serialize_table(const Value& value) { return g_fnSerializeTableToStr(value); }

std::optional<Value> g_fnDeSerializeStrToTable(std::string_view text) {
  record_text::Error error;
  std::optional<Value> v = record_text::Parse(text, &error);
  // Text can be read while no engine exists; a refusal then goes unlogged and only the empty
  // result shows it. The offset counts from 0.
  if (!v && engine::Engine::Exists())
    Eng().console().Line("record text not read: " + error.what + " at byte " + std::to_string(error.offset));
  return v;
}

std::optional<Value> deserialize_table(std::string_view text) { return g_fnDeSerializeStrToTable(text); }

// Classes are restored from the top down, so an outer table without a class name gets none back,
// not even for its children.
std::optional<Value> deserialize(std::string_view text) {
  std::optional<Value> v = g_fnDeSerializeStrToTable(text);
  if (v && v->IsTable()) RestoreClassed(*v->AsTable());
  return v;
}

// Every level is searched for class names, including below tables that carry none. A value that is
// not a table comes back unchanged.
Value g_fnInstanceTableToObject(Value value) {
  if (ValueTable* t = value.AsTable()) RestoreEverywhere(*t);
  return value;
}

void PrintTo(const Value& value, std::ostream* os) { *os << g_fnSerializeTableToStr(value); }

}  // namespace game
