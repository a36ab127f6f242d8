/*
 * Turns JSON into record payloads and back for a class given by name, and renders values and keys
 * as short text for reasons. The entry points that take a class name look up its set of operations
 * in one table and hand the work to it, so the rules of each field live in those operations. The
 * class "" stands for a message without a record and is settled before the lookup when encoding or
 * normalising. Encoding and normalising report a misfit through error and an empty optional, while
 * decoding reports through complete and still returns a value.
 */
#include "tools/devserver/record_json.h"

#include <algorithm>
#include <unordered_map>

#include "tools/devserver/record_json_ops.h"

namespace devserver {

namespace {

using namespace record_json_detail;

const Ops* Find(std::string_view cls) {
  // Built once, on the first lookup, and not changed afterwards, so the pointers returned below
  // stay valid. The keys are views: the names must outlive the table. Of two entries with one
  // name, emplace keeps the first.
  static const std::unordered_map<std::string_view, Ops> table = [] {
    std::unordered_map<std::string_view, Ops> t;
    for (auto group : {BaseAccountOps(), EnterGameHeroOps(), MailPveTaskOps(), ActivityPaymentFriendOps(),
                       WorldMarchScoutOps(), AllianceOps(), BookmarkFestRallyTerritoryOps(),
                       FortressLeagueBadgeProfileOps(), TechArmyBattleRoleOps()})
      for (const NamedOps& op : group) t.emplace(op.name, op.ops);
    return t;
  }();
  auto it = table.find(cls);
  return it == table.end() ? nullptr : &it->second;
}

// The empty body: no field fits it.
bool EmptyBodyFits(std::span<const RecordLayer> layers, std::string* error) {
  // Only {} passes; null or [] is refused as well, since neither is an object.
  for (const RecordLayer& layer : layers)
    if (!layer.fields->is_object() || !layer.fields->empty())
      return Fail(error, layer.path, *layer.fields, "is not {}: the message carries no record");
  return true;
}

}  // namespace

namespace {

// text cut to at most chars characters, the last three of them "...", when it is longer or when
// more follows it.
std::string Shortened(std::string text, std::size_t chars, bool more) {
  // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). With chars 64,
  // cut lands on the first byte of the 62nd character, so 61 characters and the dots make 64; a
  // text of exactly 64 stays whole unless more is set. chars must be at least 3, or chars - 3
  // wraps around.
  std::size_t count = 0, cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count == chars - 3) cut = i;
    if (++count > chars) more = true;
  }
  if (!more) return text;
  text.resize(cut);
  return text + "...";
}

// Of a long text only as many bytes are escaped as its shown characters can take.
constexpr std::size_t kShownBytes = 4 * kShownChars;

// The text as JSON writes it between its quotes (bad UTF-8 replaced), of its first kShownBytes.
std::string Escaped(std::string_view text) {
  // The byte limit may split the last character; the replace handler keeps dump from throwing on
  // it.
  const std::string dumped =
      json(std::string(text.substr(0, kShownBytes))).dump(-1, ' ', false, json::error_handler_t::replace);
  return dumped.substr(1, dumped.size() - 2);
}

}  // namespace

std::string ShownValue(const json& v) {
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    // The two quotes count too: 62 characters of text at most, 64 in all.
    return "\"" + Shortened(Escaped(text), kShownChars - 2, text.size() > kShownBytes) + "\"";
  }
  return Shortened(v.dump(-1, ' ', false, json::error_handler_t::replace), kShownChars, false);
}

std::string ShownKey(std::string_view key) {
  // Most keys are short and plain: they show as they are.
  if (key.size() <= kShownChars &&
      std::all_of(key.begin(), key.end(), [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; }))
    return std::string(key);
  return Shortened(Escaped(key), kShownChars, key.size() > kShownBytes);
}

std::string KeyPath(const std::string& path, std::string_view key) {
  return path.empty() ? ShownKey(key) : path + "." + ShownKey(key);
}

bool IsRecordClass(std::string_view cls) { return cls.empty() || Find(cls); }

bool HasField(std::string_view cls, std::string_view field) {
  const Ops* ops = Find(cls);
  if (!ops) return false;
  const auto names = ops->names();
  return std::find(names.begin(), names.end(), field) != names.end();
}

std::optional<FieldPath> FieldAt(std::string_view cls, std::span<const std::string> parts) {
  const Ops* ops = Find(cls);
  if (!ops || parts.empty()) return std::nullopt;
  return ops->path(parts);
}

std::optional<std::string> EncodeRecord(std::string_view cls, std::span<const RecordLayer> layers, const Times& times,
                                        std::string_view cut_after, std::string* error) {
  // An engaged but empty string is success here; nullopt means a layer held fields.
  if (cls.empty()) return EmptyBodyFits(layers, error) ? std::optional<std::string>("") : std::nullopt;
  const Ops* ops = Find(cls);
  if (!ops) {
    *error = "no record class " + std::string(cls);
    return std::nullopt;
  }
  return ops->encode(layers, times, cut_after, error);
}

std::optional<json> NormalFields(std::string_view cls, const RecordLayer& layer, const Times& times, std::string* error) {
  if (cls.empty())
    return EmptyBodyFits(std::span(&layer, 1), error) ? std::optional<json>(json::object()) : std::nullopt;
  const Ops* ops = Find(cls);
  if (!ops) {
    *error = "no record class " + std::string(cls);
    return std::nullopt;
  }
  return ops->normal(layer, times, error);
}

json DecodeFields(std::string_view cls, std::string_view payload, bool* complete) {
  const Ops* ops = Find(cls);
  if (!ops) {
    *complete = payload.empty();
    return json::object();
  }
  return ops->decode(payload, complete);
}

std::string RecordTextOf(std::string_view cls, std::string_view payload, bool* complete) {
  *complete = true;
  const Ops* ops = Find(cls);
  // Without a class only the size is shown, and complete stays true.
  if (!ops) return payload.empty() ? "{}" : std::to_string(payload.size()) + " bytes";
  return ops->text(payload, complete);
}

std::optional<int64_t> WholeOf(const json& v, const SendTimes& times) {
  Whole w;
  // Unsigned values above the int64_t maximum are refused rather than wrapped.
  if (ReadWhole(v, true, times, &w) != WholeRead::Ok || !w.Fits<int64_t>()) return std::nullopt;
  return w.As<int64_t>();
}

bool Fits(const json& want, const json& got) {
  if (want.is_object()) {
    if (!got.is_object()) return false;
    // Extra fields in got are ignored, so {} fits any object.
    for (const auto& item : want.items()) {
      auto it = got.find(item.key());
      if (it == got.end() || !Fits(item.value(), *it)) return false;
    }
    return true;
  }
  if (want.is_array()) {
    if (!got.is_array() || got.size() != want.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i)
      if (!Fits(want[i], got[i])) return false;
    return true;
  }
  // The number 5 and the text "5" differ here, so both sides need 64-bit fields in the same form;
  // NormalFields gives decimal text.
  return want == got;
}

}  // namespace devserver
