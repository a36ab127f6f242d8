#include "game/script/mail/report/report_figures.h"

#include <string_view>

#include "engine/json/json_reader.h"
#include "game/login_res/common/msgprotoclass/decimal.h"

namespace game {

namespace {

constexpr int64_t kLastBattleResult = 2;

bool EndsWith(std::string_view name, std::string_view end) {
  return name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
}

bool IsIdName(std::string_view name) {
  return EndsWith(name, "RoleId") || EndsWith(name, "AllianceId") || name == "BattleUid";
}

// An id reads as a text of decimal digits or a whole number, either within 64 bits; an empty text
// and null stand for none.
bool IsId(const engine::JsonValue& value) {
  if (value.IsNull() || value.AsUInt64()) return true;
  const std::optional<std::string> text = value.AsText();
  return text && (text->empty() || msgproto::ParseDecimalU64(*text));
}

// The member and its value as the document spells it, for the line: a text in quotes, a whole
// number of 64 bits as it stands, anything else by its name alone.
std::string Spelled(std::string_view name, const engine::JsonValue& value) {
  if (const std::optional<std::string> text = value.AsText()) return std::string(name) + " \"" + *text + "\"";
  if (const std::optional<int64_t> n = value.AsInt64()) return std::string(name) + " " + std::to_string(*n);
  return std::string(name);
}

std::optional<std::string> Refusal(const engine::JsonValue& value) {
  for (const auto& [name, member] : value.Members()) {
    if (name == "BattleResult") {
      const std::optional<int64_t> result = member.AsInt64();
      if (!result || *result < 0 || *result > kLastBattleResult)
        return Spelled(name, member) + " is out of range (0.." + std::to_string(kLastBattleResult) + ")";
    } else if (IsIdName(name) && !IsId(member)) {
      return Spelled(name, member) + " is no id of 64 bits";
    }
    if (std::optional<std::string> inner = Refusal(member)) return inner;
  }
  for (std::size_t i = 0; i < value.Size(); ++i)
    if (const std::optional<engine::JsonValue> element = value.At(i))
      if (std::optional<std::string> inner = Refusal(*element)) return inner;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> g_fnReportFigureRefusal(const engine::JsonValue& root) { return Refusal(root); }

}  // namespace game
