/*
 * Stores callable functions and value getters by name and hands them out to the reading and
 * calling of step files. Actions and conditions end up in one map under one call signature, told
 * apart by a flag. ValueMarks and Fill scan for marks in the same way, so the names checked at
 * reading are those replaced at a call.
 */
#include "engine/guide/guide_registry.h"

#include <algorithm>
#include <charconv>

namespace engine {

std::optional<int64_t> GuideArg::AsInt() const {
  if (written == GuideArgKind::Int) return i;
  if (written != GuideArgKind::Text || text.empty()) return std::nullopt;
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

// If a field name occurs twice, the first one in file order wins.
const std::string* GuideArg::Field(std::string_view name) const {
  for (const auto& [k, v] : table)
    if (k == name) return &v;
  return nullptr;
}

void GuideRegistry::AddAction(std::string name, std::vector<GuideArgSpec> args,
                              std::function<void(const GuideArgs&)> fn) {
  // The wrapper answers true so that an action fits the signature conditions use.
  Add(std::move(name), GuideFunction{std::move(args), false, [fn = std::move(fn)](const GuideArgs& a) {
                                       fn(a);
                                       return true;
                                     }});
}

void GuideRegistry::AddCondition(std::string name, std::vector<GuideArgSpec> args,
                                 std::function<bool(const GuideArgs&)> fn) {
  Add(std::move(name), GuideFunction{std::move(args), true, std::move(fn)});
}

const GuideFunction* GuideRegistry::Find(std::string_view name) const {
  auto it = functions_.find(name);
  return it == functions_.end() ? nullptr : &it->second;
}

std::vector<std::string> GuideRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, fn] : functions_) names.push_back(name);
  for (const auto& [name, fn] : values_) names.push_back(name);
  // Each map is sorted by itself, but the two lists joined are not. A name in both maps appears
  // twice.
  std::sort(names.begin(), names.end());
  return names;
}

// The names are views into text, which must outlive them. "{=A} {=B" gives only "A", as an
// unclosed mark ends the scan.
std::vector<std::string_view> GuideRegistry::ValueMarks(std::string_view text) {
  std::vector<std::string_view> names;
  for (std::size_t at = text.find("{="); at != std::string_view::npos; at = text.find("{=", at)) {
    const std::size_t end = text.find('}', at + 2);
    if (end == std::string_view::npos) break;
    names.push_back(text.substr(at + 2, end - at - 2));
    at = end + 1;
  }
  return names;
}

// from marks the start of what is not yet copied. For "a{=X}b" with X answering "7", at is 1 and
// end is 4: "a" and "7" go out, from becomes 5, and the tail adds "b". An unknown mark leaves from
// alone, so it is copied as it stands. Answers are not scanned for marks.
std::string GuideRegistry::Fill(std::string_view text) const {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find("{="); at != std::string_view::npos; at = text.find("{=", at)) {
    const std::size_t end = text.find('}', at + 2);
    if (end == std::string_view::npos) break;
    auto it = values_.find(text.substr(at + 2, end - at - 2));
    if (it != values_.end()) {
      out.append(text.substr(from, at - from));
      out += it->second ? it->second() : std::string();
      from = end + 1;
    }
    at = end + 1;
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace engine
