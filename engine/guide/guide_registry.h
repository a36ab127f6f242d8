// The fixed set of functions a step file may name: each with its argument kinds and whether it
// answers a question (a condition) or does something (an action). The step file is data; only
// the entries the game put here can ever be called.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// How a step writes an argument. IntOrText takes an <int> or a <text> (the callee reads the text
// as decimal); Number takes an <int> or a <num>.
enum class GuideArgKind { Int, IntOrText, Number, Text, Bool, IntList, Table };

struct GuideArg {
  GuideArgKind written = GuideArgKind::Int;  // Int, Number, Text, Bool, IntList or Table as written
  int64_t i = 0;
  double number = 0;  // also set for an <int>
  std::string text;
  bool b = false;
  std::vector<int> ints;
  std::vector<std::pair<std::string, std::string>> table;  // field name -> text, in file order

  // The integer of an <int>, or of a <text> that is a whole decimal number.
  std::optional<int64_t> AsInt() const;
  // The text field of a table, or none.
  const std::string* Field(std::string_view name) const;
};

// One per declared argument; none for an optional argument the step left out.
using GuideArgs = std::vector<std::optional<GuideArg>>;

struct GuideArgSpec {
  GuideArgKind kind = GuideArgKind::Int;
  bool optional = false;
};

struct GuideFunction {
  std::vector<GuideArgSpec> args;
  bool condition = false;
  // Conditions answer; actions answer true.
  std::function<bool(const GuideArgs&)> call;
};

class GuideRegistry {
 public:
  void Add(std::string name, GuideFunction fn) { functions_[std::move(name)] = std::move(fn); }
  // An action: its answer is ignored.
  void AddAction(std::string name, std::vector<GuideArgSpec> args, std::function<void(const GuideArgs&)> fn);
  void AddCondition(std::string name, std::vector<GuideArgSpec> args, std::function<bool(const GuideArgs&)> fn);
  const GuideFunction* Find(std::string_view name) const;
  std::size_t Size() const { return functions_.size(); }
  // Every function's name and every value getter's name, in name order.
  std::vector<std::string> Names() const;
  void Clear() {
    functions_.clear();
    values_.clear();
  }

  // A value getter: a <text> argument or a table field may carry "{=NAME}", which is replaced by
  // the getter's answer each time the call is made.
  void AddValue(std::string name, std::function<std::string()> fn) { values_[std::move(name)] = std::move(fn); }
  bool HasValue(std::string_view name) const { return values_.find(name) != values_.end(); }
  // The names of the "{=NAME}" marks in the text, in order.
  static std::vector<std::string_view> ValueMarks(std::string_view text);
  // The text with every mark of a registered value replaced by its answer.
  std::string Fill(std::string_view text) const;

 private:
  std::map<std::string, GuideFunction, std::less<>> functions_;
  std::map<std::string, std::function<std::string()>, std::less<>> values_;
};

}  // namespace engine
