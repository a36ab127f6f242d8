#include "engine/guide/guide_registry.h"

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

const std::string* GuideArg::Field(std::string_view name) const {
  for (const auto& [k, v] : table)
    if (k == name) return &v;
  return nullptr;
}

void GuideRegistry::AddAction(std::string name, std::vector<GuideArgSpec> args,
                              std::function<void(const GuideArgs&)> fn) {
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

}  // namespace engine
