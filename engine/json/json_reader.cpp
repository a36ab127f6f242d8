#include "engine/json/json_reader.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/net/stream.h"

namespace engine {

namespace {

// The deepest nesting of arrays and objects, strings skipped; stops counting past the limit.
bool WithinDepth(std::string_view text) {
  std::size_t depth = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

// Whether the text, past a byte order mark and white space, starts as a JSON value can: plain
// words are turned away without the parser, whose failure builds a message of its own.
bool MayStartValue(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t at = text.find_first_not_of(" \t\n\r");
  if (at == std::string_view::npos) return false;
  const char c = text[at];
  return c == '{' || c == '[' || c == '"' || c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n';
}

template <class T>
std::optional<T> IntegerOf(const nlohmann::json* v) {
  if (!v) return std::nullopt;
  if (v->is_number_unsigned()) {
    const uint64_t u = v->get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(u);
  }
  if (v->is_number_integer()) {
    const int64_t i = v->get<int64_t>();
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

bool JsonValue::IsObject() const { return value_ && value_->is_object(); }
bool JsonValue::IsArray() const { return value_ && value_->is_array(); }

const nlohmann::json* JsonValue::Member(std::string_view name) const {
  if (!IsObject()) return nullptr;
  const auto it = value_->find(name);
  return it == value_->end() ? nullptr : &*it;
}

std::optional<JsonValue> JsonValue::Object(std::string_view name) const {
  const nlohmann::json* m = Member(name);
  if (!m || !m->is_object()) return std::nullopt;
  return JsonValue(m);
}

std::optional<JsonValue> JsonValue::Array(std::string_view name) const {
  const nlohmann::json* m = Member(name);
  if (!m || !m->is_array()) return std::nullopt;
  return JsonValue(m);
}

std::optional<int32_t> JsonValue::Int32(std::string_view name) const { return IntegerOf<int32_t>(Member(name)); }
std::optional<uint32_t> JsonValue::UInt32(std::string_view name) const { return IntegerOf<uint32_t>(Member(name)); }
std::optional<int64_t> JsonValue::Int64(std::string_view name) const { return IntegerOf<int64_t>(Member(name)); }

std::optional<std::string> JsonValue::Text(std::string_view name) const {
  const nlohmann::json* m = Member(name);
  if (!m || !m->is_string()) return std::nullopt;
  return m->get<std::string>();
}

std::size_t JsonValue::Size() const { return IsArray() ? value_->size() : 0; }

std::optional<JsonValue> JsonValue::At(std::size_t index) const {
  if (index >= Size()) return std::nullopt;
  return JsonValue(&(*value_)[index]);
}

std::optional<int64_t> JsonValue::AsInt64() const { return IntegerOf<int64_t>(value_); }

std::optional<std::string> JsonValue::AsText() const {
  if (!value_ || !value_->is_string()) return std::nullopt;
  return value_->get<std::string>();
}

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;

JsonValue JsonDocument::Root() const { return JsonValue(root_.get()); }

std::unique_ptr<JsonDocument> JsonDocument::Parse(std::string_view text, std::string* error) {
  auto fail = [&](const char* why) -> std::unique_ptr<JsonDocument> {
    if (error) *error = why;
    return nullptr;
  };
  if (text.size() > wire_limits::kMaxBigStrBytes) return fail("the text is longer than a BIGSTR field");
  if (!MayStartValue(text)) return fail("the text is no JSON document");
  if (!WithinDepth(text)) return fail("the document nests too deep");
  nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) return fail("the text is no JSON document");
  std::unique_ptr<JsonDocument> doc(new JsonDocument());
  doc->root_ = std::make_unique<nlohmann::json>(std::move(parsed));
  return doc;
}

}  // namespace engine
