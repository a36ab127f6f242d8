#include "engine/settings/settings.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>


namespace engine {

namespace {
constexpr std::string_view kHeader = "user-settings 1";

// One record per setting: kind, group, key, value.
StoreFile::Record ToRecord(const std::string& group, const std::string& key, const Settings::Value& value) {
  struct Visitor {
    StoreFile::Record operator()(int64_t v) const { return {"int", g, k, std::to_string(v)}; }
    StoreFile::Record operator()(double v) const { return {"float", g, k, fmt::format("{}", v)}; }
    StoreFile::Record operator()(const std::string& v) const { return {"string", g, k, v}; }
    StoreFile::Record operator()(bool v) const { return {"bool", g, k, v ? "true" : "false"}; }
    const std::string& g;
    const std::string& k;
  };
  return std::visit(Visitor{group, key}, value);
}

std::optional<Settings::Value> FromRecord(const StoreFile::Record& r) {
  const std::string& kind = r[0];
  const std::string& text = r[3];
  const char* end = text.data() + text.size();
  if (kind == "int") {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return v;
  }
  if (kind == "float") {
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return v;
  }
  if (kind == "string") return text;
  if (kind == "bool") {
    if (text == "true") return true;
    if (text == "false") return false;
  }
  return std::nullopt;
}
}  // namespace

Settings::Settings(Console& console, std::filesystem::path file)
    : file_(console, std::move(file), "user settings", std::string(kHeader), 4, false) {
  auto records = file_.Load([](const StoreFile::Record& r) { return FromRecord(r).has_value(); });
  for (const auto& r : records) groups_[r[1]][r[2]] = *FromRecord(r);
}

const Settings::Value* Settings::Find(std::string_view key) const {
  auto g = groups_.find(group_);
  if (g == groups_.end()) return nullptr;
  auto it = g->second.find(key);
  return it == g->second.end() ? nullptr : &it->second;
}

void Settings::Put(std::string_view key, Value value) { groups_[group_][std::string(key)] = std::move(value); }

int64_t Settings::GetInt(std::string_view key, int64_t fallback) const {
  const Value* v = Find(key);
  if (!v) return fallback;
  if (const int64_t* i = std::get_if<int64_t>(v)) return *i;
  if (const double* d = std::get_if<double>(v)) {
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    if (!std::isfinite(*d) || std::fabs(*d) >= 9223372036854775808.0) return fallback;
    return static_cast<int64_t>(*d);
  }
  return fallback;
}

double Settings::GetFloat(std::string_view key, double fallback) const {
  const Value* v = Find(key);
  if (!v) return fallback;
  if (const double* d = std::get_if<double>(v)) return *d;
  if (const int64_t* i = std::get_if<int64_t>(v)) return static_cast<double>(*i);
  return fallback;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  const Value* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(fallback);
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
  const Value* v = Find(key);
  const bool* b = v ? std::get_if<bool>(v) : nullptr;
  return b ? *b : fallback;
}

bool Settings::Has(std::string_view key) const { return Find(key) != nullptr; }

void Settings::Remove(std::string_view key) {
  auto g = groups_.find(group_);
  if (g == groups_.end()) return;
  if (auto it = g->second.find(key); it != g->second.end()) g->second.erase(it);
}

std::optional<Settings::Value> Settings::Peek(std::string_view group, std::string_view key) const {
  auto g = groups_.find(group);
  if (g == groups_.end()) return std::nullopt;
  auto it = g->second.find(key);
  if (it == g->second.end()) return std::nullopt;
  return it->second;
}

bool Settings::Save() {
  ++saves_;
  if (file_.in_memory()) return true;
  std::vector<StoreFile::Record> records;
  for (const auto& [group, values] : groups_)
    for (const auto& [key, value] : values) records.push_back(ToRecord(group, key, value));
  return file_.Save(records);
}

}  // namespace engine
