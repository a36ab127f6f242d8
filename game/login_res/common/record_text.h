// Record text: the one text form in which a value tree is written and read back, as nested
// braces with one entry per line. Reading is parsing: no text is ever run. Also the computing of
// the numeric formulas of player properties, parsed the same way.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "game/login_res/common/value.h"

namespace game {

// The record text of a value; indent is the indent of the outermost table.
std::string g_fnSerializeTableToStr(const Value& value, std::string_view indent = {});
// The value of record text, or none (with one console line) when the text is not record text.
std::optional<Value> g_fnDeSerializeStrToTable(std::string_view text);

// The class model's entry points.
std::string serialize_table(const Value& value);
std::optional<Value> deserialize_table(std::string_view text);
// Reads and restores the outer table and, below it, only tables that carry a class name.
std::optional<Value> deserialize(std::string_view text);
// Restores the value and every table at every depth that carries a class name.
Value g_fnInstanceTableToObject(Value value);

// "return" and one arithmetic expression: its number (an integer or a real), or none after four
// console lines naming where it failed.
std::optional<Value> g_RunScriptStr(std::string_view text);

// The classes whose objects may be restored from record text. A table's `_type_name` that names
// no class here leaves the table plain.
class CRecordClassRegistry {
 public:
  void Register(std::string_view class_name) { names_.emplace(class_name); }
  bool Has(std::string_view class_name) const { return names_.find(class_name) != names_.end(); }
  void Clear() { names_.clear(); }

 private:
  std::set<std::string, std::less<>> names_;
};
CRecordClassRegistry& g_record_classes();

namespace record_text {
inline constexpr std::string_view kTypeNameKey = "_type_name";
// Tables nested deeper than this, and formulas nested deeper, are refused.
inline constexpr int kMaxDepth = 100;

struct Error {
  std::size_t offset = 0;  // bytes before the point where reading stopped
  std::string what;
};
// Pure forms of reading and computing: no console lines.
std::optional<Value> Parse(std::string_view text, Error* error = nullptr);
std::optional<Value> Compute(std::string_view formula, Error* error = nullptr);

// The value of an <id> operand, or none for an id that has none.
using OperandFn = std::function<std::optional<double>(int64_t id)>;
// A display-value formula: + - * / (of reals), parentheses, unary minus, numbers and <id>
// operands, with no "return"; the real result, or none (with error) when the text is outside
// that grammar, names an id without a value, divides by zero or is not finite.
std::optional<double> ComputeWith(std::string_view formula, const OperandFn& operand, Error* error = nullptr);

// Reads a number of the record form at text[pos] (an optional "-" when minus is allowed, digits,
// an optional fraction and exponent): an integer without point or exponent unless it does not
// fit, then a real. None when there is no such number or it is not finite; pos moves past what
// was read.
std::optional<Value> ScanNumber(std::string_view text, std::size_t& pos, bool minus);
}  // namespace record_text

}  // namespace game
