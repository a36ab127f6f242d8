// The JSON reader: parses a text into a document (or fails) and reads members by name as
// object, array, 32-bit or 64-bit integer or text, and array elements by 0-based position. A text
// longer than a BIGSTR field, nested deeper than kMaxJsonDepth, with invalid UTF-8 or a number out
// of a double's range is refused; 64-bit integers are read exactly, never through a double. Of a
// member given twice, the last is read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

inline constexpr std::size_t kMaxJsonDepth = 64;

namespace json_detail {
struct Tree;
}

// A value inside a document; valid while the document lives.
class JsonValue {
 public:
  JsonValue(const json_detail::Tree* tree, uint32_t node) : tree_(tree), node_(node) {}

  bool IsObject() const;
  bool IsArray() const;
  // Members of an object; none when this is no object, the member is missing or of another kind.
  std::optional<JsonValue> Object(std::string_view name) const;
  std::optional<JsonValue> Array(std::string_view name) const;
  std::optional<int32_t> Int32(std::string_view name) const;
  std::optional<uint32_t> UInt32(std::string_view name) const;
  std::optional<int64_t> Int64(std::string_view name) const;
  std::optional<std::string> Text(std::string_view name) const;
  // An array's size (0 for anything else) and its element.
  std::size_t Size() const;
  std::optional<JsonValue> At(std::size_t index) const;
  // An object's members in their order, each with its name; none for anything else.
  std::vector<std::pair<std::string_view, JsonValue>> Members() const;
  bool IsNull() const;
  // This value as an integer or text, when it is one.
  std::optional<int64_t> AsInt64() const;
  std::optional<uint64_t> AsUInt64() const;
  std::optional<std::string> AsText() const;

 private:
  // The member's node, or none.
  std::optional<uint32_t> Member(std::string_view name) const;
  const json_detail::Tree* tree_;
  uint32_t node_;
};

class JsonDocument {
 public:
  // The document, or none with the reason in error.
  static std::unique_ptr<JsonDocument> Parse(std::string_view text, std::string* error = nullptr);
  ~JsonDocument();
  JsonValue Root() const;

 private:
  JsonDocument();
  std::unique_ptr<json_detail::Tree> tree_;
};

}  // namespace engine
