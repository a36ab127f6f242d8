#include "tools/devserver/account.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <type_traits>
#include <set>
#include <unordered_set>
#include <initializer_list>
#include <limits>

#include "engine/core/file_read.h"
#include "engine/json/json_reader.h"
#include "game/login_res/common/msgid.h"
#include "tools/devserver/description_reading.h"
#include "tools/devserver/record_json.h"
#include "tools/devserver/values.h"

namespace devserver {

namespace {

using nlohmann::json;
using namespace reading;

// The binding of a message name.
const game::MsgBinding* BindingOf(const json& name, BindingLookup lookup) {
  for (const game::MsgIdEntry& e : game::kMsgIdTable)
    if (e.name == name.get_ref<const std::string&>()) return lookup(e.id);
  return nullptr;
}

// The binding of the message named under key, which must travel the way dir says; null when
// the key is absent; none, with the reason, when it names no such message.
std::optional<const game::MsgBinding*> NamedMessage(const json& object, const std::string& path, std::string_view key,
                                                    game::MsgDir dir, std::string* error, BindingLookup lookup) {
  auto name = Get(object, path, key, &json::is_string, "a message name", error);
  if (!name) return std::nullopt;
  if (!*name) return static_cast<const game::MsgBinding*>(nullptr);
  const game::MsgBinding* binding = BindingOf(**name, lookup);
  if (!binding)
    return Refuse(error, Quoted(KeyPath(path, key)) + ": " + ShownValue(**name) + " names no message of the binding table");
  if (binding->dir != dir)
    return Refuse(error, Quoted(KeyPath(path, key)) + ": " + (*name)->get<std::string>() +
                             (dir == game::MsgDir::ToServer ? " is not a request" : " is not a message the server sends"));
  return binding;
}

// A field name under key that the record class has.
std::optional<std::string> FieldName(const json& object, const std::string& path, std::string_view key,
                                     std::string_view record_class, std::string* error) {
  auto name = Get(object, path, key, &json::is_string, "a field name", error);
  if (!name) return std::nullopt;
  if (!*name) return Refuse(error, Quoted(path) + " has no \"" + std::string(key) + "\"");
  std::string field = (*name)->get<std::string>();
  if (!HasField(record_class, field))
    return Refuse(error, Quoted(KeyPath(path, key)) + ": " + ShownKey(field) + " is no field of " + std::string(record_class));
  return field;
}

// A description and the tables it names are read like every local file: regular files within a
// bound only.
constexpr std::size_t kMaxFileBytes = 64u << 20;

std::optional<std::string> ReadBytes(const std::filesystem::path& file) {
  engine::FileRead read = engine::ReadFileBounded(file, kMaxFileBytes);
  if (!read.ok()) return std::nullopt;
  return std::move(read.bytes);
}

// The file a description names, under base_dir only: the path is neither absolute nor climbs out,
// and once every symbolic link is followed it still lies inside base_dir.
std::optional<std::filesystem::path> Under(const std::filesystem::path& base_dir, const std::string& relative) {
  std::filesystem::path rel = std::filesystem::path(relative).lexically_normal();
  if (rel.empty() || rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::canonical(base_dir.empty() ? "." : base_dir, ec);
  if (ec) return std::nullopt;
  const std::filesystem::path file = std::filesystem::canonical(base / rel, ec);
  if (ec) return std::nullopt;
  const auto [b, f] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  if (b != base.end() || f == file.end()) return std::nullopt;
  return file;
}

// The bytes of the file that name (a text, at where in the description) names below base_dir;
// none with the reason. The system reads a name only up to a NUL, so a name holding one would
// open another file: it is refused.
std::optional<std::string> NamedFile(const json& name, const std::string& where, const std::filesystem::path& base_dir,
                                     std::string* error) {
  const std::string& relative = name.get_ref<const std::string&>();
  if (relative.find('\0') != std::string::npos)
    return Refuse(error, Quoted(where) + ": " + ShownValue(name) + " is no file name: it holds a NUL");
  auto full = Under(base_dir, relative);
  auto read = full ? ReadBytes(*full) : std::nullopt;
  if (!read)
    return Refuse(error, Quoted(where) + ": " + ShownValue(name) + " cannot be read below the description's folder");
  return read;
}

// A place a walk of the description has reached: the place above it and the key or index under
// that, so that a path is made only when a reason names it.
struct Place {
  const std::string* top = nullptr;  // the path of the walk's start, at its top place
  const Place* up = nullptr;
  std::string_view key;
  std::optional<std::size_t> index;
  std::string Path() const { return !up ? *top : index ? At(up->Path(), *index) : KeyPath(up->Path(), key); }
};

bool InlineAt(json& node, const Place& at, const json* keep, const std::filesystem::path& base_dir,
              std::string* error) {
  if (node.is_object() && node.size() == 1 && node.contains("file")) {
    const std::string where = KeyPath(at.Path(), "file");
    const json& rel = node["file"];
    if (!rel.is_string()) return Fail(error, Quoted(where) + " is not a text");
    auto read = NamedFile(rel, where, base_dir, error);
    if (!read) return false;
    node = std::move(*read);
    return true;
  }
  if (node.is_object()) {
    for (auto& [key, value] : node.items())
      if (&value != keep && !InlineAt(value, {nullptr, &at, key, {}}, keep, base_dir, error)) return false;
  } else if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i)
      if (!InlineAt(node[i], {nullptr, &at, {}, i}, keep, base_dir, error)) return false;
  }
  return true;
}

// Lays every text given as {"file": PATH} in from that file below base_dir, but inside keep (the
// tables of "enter", which keep their own "file" key).
bool InlineFiles(json& node, const std::string& path, const json* keep, const std::filesystem::path& base_dir,
                 std::string* error) {
  return InlineAt(node, {&path, nullptr, {}, {}}, keep, base_dir, error);
}

std::optional<Message> MessageOf(const json& m, const std::string& path, int default_id, const std::string& no_id,
                                 const SendTimes& now, std::string* error, BindingLookup lookup,
                                 const json* request_defaults = nullptr) {
  if (!m.is_object()) return Refuse(error, Quoted(path) + " is not an object");
  Message msg;
  if (m.contains("close")) {
    // The connection closes when it is due, as a server that stops closes it.
    if (!OnlyKeys(m, path, {"close", "after"}, error)) return std::nullopt;
    if (m["close"] != true) return Refuse(error, Quoted(KeyPath(path, "close")) + " is not true");
    msg.close = true;
  } else if (!OnlyKeys(m, path, {"id", "record", "after", "cut_after"}, error)) {
    return std::nullopt;
  }
  auto after = Get(m, path, "after", &json::is_number, "a number of seconds", error);
  if (!after) return std::nullopt;
  if (*after) {
    msg.after = (*after)->get<double>();
    if (!(msg.after >= 0)) return Refuse(error, Quoted(KeyPath(path, "after")) + " is below 0");
  }
  if (msg.close) return msg;
  const game::MsgBinding* binding = nullptr;
  auto id = Get(m, path, "id", &json::is_string, "a message name", error);
  if (!id) return std::nullopt;
  if (*id) {
    binding = BindingOf(**id, lookup);
    if (!binding)
      return Refuse(error, Quoted(KeyPath(path, "id")) + ": " + ShownValue(**id) + " names no message of the binding table");
  } else if (default_id == 0) {
    return Refuse(error, Quoted(path) + " has no \"id\"" + no_id);
  } else if (!(binding = lookup(default_id))) {
    return Refuse(error,
                  Quoted(path) + " has no \"id\", and message " + std::to_string(default_id) + " has no binding");
  }
  if (binding->dir != game::MsgDir::FromServer)
    return Refuse(error, Quoted(path) + ": " + game::g_fnMsgID2Str(binding->id) + " is not a message the server sends");
  msg.id = binding->id;
  msg.record_class = std::string(binding->record);
  if (!IsRecordClass(msg.record_class)) return Refuse(error, Quoted(path) + ": no record class " + msg.record_class);
  auto record = Get(m, path, "record", &json::is_object, "an object", error);
  auto cut = Get(m, path, "cut_after", &json::is_string, "a field name", error);
  if (!record || !cut) return std::nullopt;
  if (*record) {
    msg.record = **record;
    // A copied field is checked with the request's empty value in its place.
    json checked = msg.record;
    if (!CopyFromRequest(checked, request_defaults, KeyPath(path, "record"), &msg.copies_request, error))
      return std::nullopt;
    if (!NormalFields(msg.record_class, {&checked, KeyPath(path, "record")}, now, error)) return std::nullopt;
  }
  if (*cut) {
    msg.cut_after = (*cut)->get<std::string>();
    if (!HasField(msg.record_class, msg.cut_after))
      return Refuse(error,
                    Quoted(KeyPath(path, "cut_after")) + ": " + ShownKey(msg.cut_after) + " is no field of " + msg.record_class);
  }
  return msg;
}

std::optional<std::vector<Message>> Messages(const json& object, const std::string& path, std::string_view key,
                                             int default_id, const std::string& no_id, const SendTimes& now, std::string* error,
                                             BindingLookup lookup, const json* request_defaults = nullptr) {
  std::vector<Message> out;
  auto list = Get(object, path, key, &json::is_array, "a list", error);
  if (!list) return std::nullopt;
  if (!*list) return out;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    auto msg = MessageOf((**list)[i], At(KeyPath(path, key), i), default_id, no_id, now, error, lookup, request_defaults);
    if (!msg) return std::nullopt;
    out.push_back(std::move(*msg));
  }
  return out;
}

// Of a record's normal form, the fields that `given` names, nested records by their own; a list is
// kept whole. The normal form also holds every nested record and list the record has, which a
// rule that does not name them must not ask of a request.
json NamedOnly(const json& normal, const json& given) {
  if (!given.is_object() || !normal.is_object()) return normal;
  json out = json::object();
  for (const auto& [name, value] : given.items())
    if (const auto it = normal.find(name); it != normal.end()) out[name] = NamedOnly(*it, value);
  return out;
}

// Request fields of a rule ("match", "expect") as the request's record holds them, only those
// the rule names.
bool RequestFields(const json& rule, const std::string& path, std::string_view key, const game::MsgBinding& request,
                   json* out, std::string* error) {
  auto fields = Get(rule, path, key, &json::is_object, "an object", error);
  if (!fields) return false;
  if (!*fields) return true;
  auto normal = NormalFields(request.record, {*fields, KeyPath(path, key)}, std::nullopt, error);
  if (!normal) return false;
  *out = NamedOnly(*normal, **fields);
  return true;
}

// The summaries by id that rules answer lists of ids from, by the description's key; each
// collection notes whether a rule uses it.
constexpr std::string_view kCollections[] = {"players", "alliances"};
struct Collection {
  const json* summaries = nullptr;
  bool used = false;
};
using Collections = std::map<std::string, Collection, std::less<>>;

bool IsIdKind(engine::WireKind kind) { return kind == engine::WireKind::N64 || kind == engine::WireKind::U64; }

// The 64-bit id field a dotted path names in cls (through no list unless lists are allowed);
// none with the reason, which path names.
std::optional<FieldPath> IdField(const std::string& dotted, const std::string& path, std::string_view cls, bool lists,
                                 std::string* error) {
  auto at = FieldAt(cls, SplitPath(dotted));
  if (!at || !IsIdKind(at->kind) || (at->through_list && !lists))
    return Refuse(error, Quoted(path) + ": " + ShownKey(dotted) + " is no 64-bit id field of " + std::string(cls) +
                             (lists ? "" : " outside its lists"));
  return at;
}

// Checks every summary of the collection against one message of the rule and gives the layers
// by id: the summary with the key field set to its id, nested as the key's parents are.
bool EachLayers(const Message& message, const std::string& key_path, const std::string& key_text,
                const json& summaries, EachId* each, const SendTimes& now, std::string* error) {
  auto key = IdField(key_text, key_path, message.record_class, false, error);
  if (!key) return false;
  const std::string& leaf = each->key.back();
  std::map<std::string, json> layers;
  for (const auto& [id, summary] : summaries.items()) {
    const std::string at = KeyPath(each->from, id);
    if (!summary.is_object()) return Fail(error, Quoted(at) + " is not an object");
    if (summary.contains(leaf)) return Fail(error, Quoted(KeyPath(at, leaf)) + " is given by the summary's id");
    json fields = summary;
    fields[leaf] = id;
    auto normal = NormalFields(key->parent, {&fields, at}, now, error);
    if (!normal) return false;
    const std::string canonical = (*normal)[leaf].get<std::string>();
    fields[leaf] = canonical;
    json layer = std::move(fields);
    for (auto p = each->key.rbegin() + 1; p != each->key.rend(); ++p) layer = json{{*p, std::move(layer)}};
    if (!layers.emplace(canonical, std::move(layer)).second)
      return Fail(error, Quoted(at) + " names the same id as another summary of \"" + each->from + "\"");
  }
  each->layers = std::move(layers);
  return true;
}

// The rule's "each": the request's id list, the collection and the replies' key field.
bool EachOf(const json& r, const std::string& path, const game::MsgBinding& request, Rule* rule,
            Collections* collections, const SendTimes& now, std::string* error) {
  auto each = Get(r, path, "each", &json::is_object, "an object", error);
  if (!each) return false;
  if (!*each) return true;
  const std::string at = KeyPath(path, "each");
  const json& e = **each;
  if (!OnlyKeys(e, at, {"ids", "from", "key"}, error)) return false;
  EachId out;
  auto ids = Get(e, at, "ids", &json::is_string, "a field path", error);
  auto from = Get(e, at, "from", &json::is_string, "a collection name", error);
  auto key = Get(e, at, "key", &json::is_string, "a field path", error);
  if (!ids || !from || !key) return false;
  if (!*ids || !*key) return Fail(error, Quoted(at) + " has no \"ids\" or no \"key\"");
  if (!IdField((*ids)->get<std::string>(), KeyPath(at, "ids"), request.record, true, error)) return false;
  out.ids = SplitPath((*ids)->get<std::string>());
  auto collection = *from ? collections->find((*from)->get_ref<const std::string&>()) : collections->end();
  if (collection == collections->end())
    return Fail(error, Quoted(KeyPath(at, "from")) + (*from ? ": " + ShownValue(**from) : std::string(" is missing")) +
                           ", and the collections are \"players\" and \"alliances\"");
  out.from = collection->first;
  collection->second.used = true;
  out.key = SplitPath((*key)->get<std::string>());
  static const json kNone = json::object();
  const json& summaries = collection->second.summaries ? *collection->second.summaries : kNone;
  for (std::size_t i = 0; i < rule->send.size(); ++i)
    if (!EachLayers(rule->send[i], KeyPath(at, "key"), (*key)->get<std::string>(), summaries, &out, now, error))
      return false;
  rule->each = std::move(out);
  return true;
}

std::optional<Rule> RuleOf(const json& r, const std::string& path, const SendTimes& now, Collections* collections,
                           std::string* error, BindingLookup lookup) {
  if (!r.is_object()) return Refuse(error, Quoted(path) + " is not an object");
  if (!OnlyKeys(r, path, {"on", "match", "expect", "times", "send", "each", "change"}, error)) return std::nullopt;
  auto on = NamedMessage(r, path, "on", game::MsgDir::ToServer, error, lookup);
  if (!on) return std::nullopt;
  if (!*on) return Refuse(error, Quoted(path) + " has no \"on\"");
  const game::MsgBinding* request = *on;
  const std::string on_name = game::g_fnMsgID2Str(request->id);
  Rule rule;
  rule.on = request->id;
  rule.path = path;
  if (!RequestFields(r, path, "match", *request, &rule.match, error) ||
      !RequestFields(r, path, "expect", *request, &rule.expect, error))
    return std::nullopt;
  auto times = Get(r, path, "times", &json::is_number_integer, "a whole number", error);
  if (!times) return std::nullopt;
  if (*times) {
    // JSON gives counts from 0 up as unsigned.
    const json& t = **times;
    if (!t.is_number_unsigned() || t.get<uint64_t>() < 1)
      return Refuse(error, Quoted(KeyPath(path, "times")) + " is not a count of at least 1");
    rule.times = static_cast<int64_t>(std::min<uint64_t>(t.get<uint64_t>(), std::numeric_limits<int64_t>::max()));
  }
  {
    std::string why;
    const auto empty = EncodeRecord(request->record, {}, now, "", &why);
    bool complete = true;
    if (empty) rule.request_defaults = DecodeFields(request->record, *empty, &complete);
  }
  auto send = Messages(r, path, "send", request->reply_id, ", and " + on_name + " awaits no reply",
                       now, error, lookup, &rule.request_defaults);
  if (!send) return std::nullopt;
  rule.send = std::move(*send);
  if (!EachOf(r, path, *request, &rule, collections, now, error)) return std::nullopt;
  if (!ChangesOf(r, path, rule.request_defaults, *now.values, &rule.changes, error)) return std::nullopt;
  return rule;
}

// The enter object: its reply fields with the tables laid in.
bool EnterOf(const json& root, const std::filesystem::path& base_dir, const SendTimes& now, Account* a, std::string* error,
             BindingLookup lookup) {
  auto enter = Get(root, "", "enter", &json::is_object, "an object", error);
  if (!enter) return false;
  if (!*enter) return true;
  const json& e = **enter;
  if (!OnlyKeys(e, "enter", {"id", "reply", "tables"}, error)) return false;
  auto id = NamedMessage(e, "enter", "id", game::MsgDir::FromServer, error, lookup);
  if (!id) return false;
  if (!*id) return Fail(error, "\"enter\" has no \"id\"");
  const game::MsgBinding* binding = *id;
  a->enter_id = binding->id;
  auto reply = Get(e, "enter", "reply", &json::is_object, "an object", error);
  auto tables = Get(e, "enter", "tables", &json::is_array, "a list", error);
  if (!reply || !tables) return false;
  if (*reply) {
    a->enter_reply = **reply;
    auto normal = NormalFields(binding->record, {&a->enter_reply, "enter.reply"}, now, error);
    if (!normal) return false;
    if (auto id = normal->find("RoleID"); id != normal->end()) a->role_id = id->get<std::string>();
    if (auto attr = normal->find("Attribute"); attr != normal->end())
      if (auto name = attr->find("Name"); name != attr->end()) a->role_name = name->get<std::string>();
  }
  if (!*tables) return true;
  json wovs = json::array();
  for (std::size_t i = 0; i < (*tables)->size(); ++i) {
    const std::string path = At("enter.tables", i);
    const json& t = (**tables)[i];
    if (!t.is_object()) return Fail(error, Quoted(path) + " is not an object");
    if (!OnlyKeys(t, path, {"file", "data", "path"}, error)) return false;
    auto file = Get(t, path, "file", &json::is_string, "a text", error);
    auto data = Get(t, path, "data", &json::is_string, "a text", error);
    auto from = Get(t, path, "path", &json::is_string, "a text", error);
    if (!file || !data || !from) return false;
    if (!*file || (*file)->get_ref<const std::string&>().empty()) return Fail(error, Quoted(path) + " has no \"file\"");
    std::string bytes = *data ? (*data)->get<std::string>() : std::string();
    if (*from) {
      auto read = NamedFile(**from, KeyPath(path, "path"), base_dir, error);
      if (!read) return false;
      bytes = std::move(*read);
    }
    wovs.push_back({{"WovFileName", **file}, {"WovData", std::move(bytes)}});
  }
  a->enter_reply["GameWovArray"]["GameWov"] = std::move(wovs);
  return true;
}

// The gate object: challenge and answer by message name, their fields, and the refusal, whose
// id may be left out for the reply the answer's binding awaits.
bool GateOf(const json& root, const SendTimes& now, Account* a, std::string* error, BindingLookup lookup) {
  auto gate = Get(root, "", "gate", &json::is_object, "an object", error);
  if (!gate) return false;
  if (!*gate) return true;
  const json& g = **gate;
  if (!OnlyKeys(g, "gate", {"challenge", "challenge_field", "answer", "answer_field", "refusal"}, error)) return false;
  auto challenge = NamedMessage(g, "gate", "challenge", game::MsgDir::FromServer, error, lookup);
  if (!challenge) return false;
  auto answer = NamedMessage(g, "gate", "answer", game::MsgDir::ToServer, error, lookup);
  if (!answer) return false;
  if (!*challenge || !*answer) return Fail(error, "\"gate\" has no \"challenge\" or no \"answer\"");
  Gate out;
  out.challenge_id = (*challenge)->id;
  out.answer_id = (*answer)->id;
  auto challenge_field = FieldName(g, "gate", "challenge_field", (*challenge)->record, error);
  if (!challenge_field) return false;
  auto answer_field = FieldName(g, "gate", "answer_field", (*answer)->record, error);
  if (!answer_field) return false;
  out.challenge_field = std::move(*challenge_field);
  out.answer_field = std::move(*answer_field);
  auto refusal = Get(g, "gate", "refusal", &json::is_object, "an object", error);
  if (!refusal) return false;
  if (!*refusal) return Fail(error, "\"gate\" has no \"refusal\"");
  auto msg = MessageOf(**refusal, "gate.refusal", (*answer)->reply_id,
                       ", and " + game::g_fnMsgID2Str(out.answer_id) + " awaits no reply", now, error, lookup);
  if (!msg) return false;
  out.refusal = std::move(*msg);
  a->gate = std::move(out);
  return true;
}

// One answer of the map: the request it takes ("on") and the reply it sends ("reply", by default
// the reply the request's binding awaits), with its spots checked as CProtoMapInfo records.
bool MapAnswerOf(const json& m, const std::string& key, int64_t now, MapAnswer* out, std::vector<json>* spots,
                 std::string* error, BindingLookup lookup) {
  const std::string path = KeyPath("map", key);
  auto answer = Get(m, "map", key, &json::is_object, "an object", error);
  if (!answer) return false;
  if (!*answer) return true;
  const json& a = **answer;
  if (!OnlyKeys(a, path, {"on", "reply", "spots"}, error)) return false;
  auto on = NamedMessage(a, path, "on", game::MsgDir::ToServer, error, lookup);
  auto reply = NamedMessage(a, path, "reply", game::MsgDir::FromServer, error, lookup);
  if (!on || !reply) return false;
  if (!*on) return Fail(error, Quoted(path) + " has no \"on\"");
  const game::MsgBinding* sent = *reply ? *reply : lookup((*on)->reply_id);
  if (!sent) return Fail(error, Quoted(path) + " has no \"reply\", and " + game::g_fnMsgID2Str((*on)->id) + " awaits none");
  if (!HasField(sent->record, "MapInfo"))
    return Fail(error, Quoted(KeyPath(path, "reply")) + ": " + std::string(sent->record) + " has no MapInfo list");
  out->on = (*on)->id;
  out->reply.id = sent->id;
  out->reply.record_class = std::string(sent->record);
  auto entries = Get(a, path, "spots", &json::is_array, "a list of spots", error);
  if (!entries) return false;
  if (*entries) {
    for (std::size_t i = 0; i < (*entries)->size(); ++i) {
      const json& spot = (**entries)[i];
      const std::string at = At(KeyPath(path, "spots"), i);
      if (!spot.is_object() || !spot.contains("X") || !spot.contains("Y"))
        return Fail(error, Quoted(at) + " is not a spot with \"X\" and \"Y\"");
      if (!NormalFields("CProtoMapInfo", {&spot, at}, now, error)) return false;
      spots->push_back(spot);
    }
  }
  return true;
}

// The map object: block side, view radius, the fixed buildings' and the blocks' answers, and the
// request that leaves the map.
bool MapOf(const json& root, int64_t now, Account* a, std::string* error, BindingLookup lookup) {
  auto map = Get(root, "", "map", &json::is_object, "an object", error);
  if (!map) return false;
  if (!*map) return true;
  const json& m = **map;
  if (!OnlyKeys(m, "map", {"block_side", "view_radius", "fixed", "blocks", "exit_on", "update_on"}, error))
    return false;
  MapSection out;
  auto side = Get(m, "map", "block_side", &json::is_number_integer, "a whole number", error);
  auto radius = Get(m, "map", "view_radius", &json::is_number_integer, "a whole number", error);
  if (!side || !radius) return false;
  if (*side) {
    const json& v = **side;
    if (v.get<int64_t>() < 1 || v.get<int64_t>() > 4096)
      return Fail(error, "\"map.block_side\": " + ShownValue(v) + " is not within 1 to 4096");
    out.block_side = v.get<int>();
  }
  if (*radius) {
    const json& v = **radius;
    if (v.get<int64_t>() < 0 || v.get<int64_t>() > 8)
      return Fail(error, "\"map.view_radius\": " + ShownValue(v) + " is not within 0 to 8");
    out.view_radius = v.get<int>();
  }
  std::vector<json> fixed;
  if (!MapAnswerOf(m, "fixed", now, &out.fixed, &fixed, error, lookup) ||
      !MapAnswerOf(m, "blocks", now, &out.blocks, &out.spots, error, lookup))
    return false;
  out.fixed.reply.record = {{"MapInfo", std::move(fixed)}};
  auto exit = NamedMessage(m, "map", "exit_on", game::MsgDir::ToServer, error, lookup);
  if (!exit) return false;
  if (*exit) out.exit_on = (*exit)->id;
  auto update = NamedMessage(m, "map", "update_on", game::MsgDir::FromServer, error, lookup);
  if (!update) return false;
  if (*update) {
    if (!HasField((*update)->record, "MapInfo") || !HasField((*update)->record, "UpdateType"))
      return Fail(error, "\"map.update_on\": " + std::string((*update)->record) + " has no MapInfo and UpdateType");
    out.update_on = (*update)->id;
  }
  a->map = std::move(out);
  return true;
}

// Rounds toward minus infinity, so grid -1 lies in block -1.
int64_t BlockOf(int64_t grid, int64_t side) { return grid >= 0 ? grid / side : -((-grid + side - 1) / side); }

}  // namespace

Message MapListFor(const MapSection& map, int32_t x, int32_t y) {
  const int64_t bx = BlockOf(x, map.block_side), by = BlockOf(y, map.block_side);
  json blocks = json::array(), spots = json::array();
  for (int64_t j = by - map.view_radius; j <= by + map.view_radius; ++j)
    for (int64_t i = bx - map.view_radius; i <= bx + map.view_radius; ++i) blocks.push_back({{"X", i}, {"Y", j}});
  for (const json& spot : map.spots) {
    const int64_t sx = BlockOf(spot["X"].get<int64_t>(), map.block_side);
    const int64_t sy = BlockOf(spot["Y"].get<int64_t>(), map.block_side);
    if (std::abs(sx - bx) <= map.view_radius && std::abs(sy - by) <= map.view_radius) spots.push_back(spot);
  }
  Message m = map.blocks.reply;
  m.record = {{"X", x}, {"Y", y}, {"MapRegionPoint", std::move(blocks)}, {"MapInfo", std::move(spots)}};
  return m;
}

std::string ApplySpotUpdate(MapSection& map, const json& update) {
  const auto text = [](const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
  const auto info = update.find("MapInfo");
  if (info == update.end() || !info->is_object() || !info->contains("FunctionID"))
    return "the spot push names no spot";
  const std::string id = text((*info)["FunctionID"]);
  const std::string spot_shown = "spot " + ShownKey(id);
  const auto spot = std::find_if(map.spots.begin(), map.spots.end(), [&](const json& s) {
    return s.contains("FunctionID") && text(s["FunctionID"]) == id;
  });
  const auto type = update.find("UpdateType");
  if (type != update.end() && *type == 1) {
    if (spot == map.spots.end()) return spot_shown + " is not on the map";
    map.spots.erase(spot);
    return spot_shown + " removed";
  }
  if (!info->contains("X") || !info->contains("Y") || !(*info)["X"].is_number_integer() ||
      !(*info)["Y"].is_number_integer())
    return spot_shown + " has no grid";
  const std::string at = text((*info)["X"]) + "," + text((*info)["Y"]);
  if (spot == map.spots.end()) {
    map.spots.push_back(*info);
    return spot_shown + " added at " + at;
  }
  *spot = *info;
  return spot_shown + " now at " + at;
}

std::vector<std::string> EachIdsOf(const EachId& each, const json& request) {
  std::vector<std::string> ids;
  std::unordered_set<std::string> seen;
  std::function<void(const json&, std::size_t)> walk = [&](const json& v, std::size_t depth) {
    if (v.is_array()) {
      for (const json& e : v) walk(e, depth);
    } else if (depth == each.ids.size()) {
      if (v.is_string() && seen.insert(v.get<std::string>()).second) ids.push_back(v.get<std::string>());
    } else if (v.is_object()) {
      if (auto it = v.find(each.ids[depth]); it != v.end()) walk(*it, depth + 1);
    }
  };
  walk(request, 0);
  return ids;
}

Message ForId(const Message& message, const json& layer) {
  Message m = message;
  m.record.merge_patch(layer);
  return m;
}

json RequestOf(const Rule& rule, const json& request) {
  json fields = rule.request_defaults;
  fields.merge_patch(request);
  return fields;
}

Message WithRequest(const Message& message, const Rule& rule, const json& request) {
  if (!message.copies_request) return message;
  const json fields = RequestOf(rule, request);
  Message out = message;
  bool any = false;
  std::string why;
  CopyFromRequest(out.record, &fields, "record", &any, &why);
  return out;
}

const json& EnterReplyDefaults() {
  static const json defaults = json::parse(R"({"RoleID": "0", "CreateTime": 1690000000, "Attribute": {"BindName": 1},
                                               "FirstInitRole": 1, "LogicServerId": 7,
                                               "GuideProcessBitArray": "00000004000000010000000000000000000000000000010000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000c"})");
  return defaults;
}

std::optional<Message> ParseMessage(const json& message, const std::string& path, int default_id, int64_t now,
                                    std::string* error, BindingLookup lookup) {
  return MessageOf(message, path, default_id, "", now, error, lookup);
}

namespace {

constexpr std::string_view kSyntaxError = "syntax error";

std::string SyntaxErrorAt(std::string_view text, std::size_t at) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < std::min(at, text.size()); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::string(kSyntaxError) + " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the tree of a JSON text in one pass, refusing what the parser alone lets through: a key
// that appears twice in one object (the later would win) and nesting deeper than the client's JSON
// reader takes. A level holds its container and the key it fills, so no path is made unless a
// refusal names one, and a value is checked once, when it comes.
class StrictTree {
 public:
  explicit StrictTree(json& root) : root_(root) {}

  bool null() { return Put(nullptr) != nullptr; }
  bool boolean(bool v) { return Put(v) != nullptr; }
  bool number_integer(json::number_integer_t v) { return Put(v) != nullptr; }
  bool number_unsigned(json::number_unsigned_t v) { return Put(v) != nullptr; }
  bool number_float(json::number_float_t v, const json::string_t&) { return Put(v) != nullptr; }
  bool string(json::string_t& v) { return Put(std::move(v)) != nullptr; }
  bool binary(json::binary_t&) { return false; }  // JSON text holds none
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool key(json::string_t& k) {
    Level& level = levels_.back();
    auto [at, fresh] = level.value->get_ref<json::object_t&>().try_emplace(std::move(k));
    if (!fresh && !duplicate_)
      duplicate_ = "\"" + KeyPath(PathOf(levels_.size()), at->first) + "\" appears twice in its object";
    level.key = &at->first;
    level.slot = &at->second;
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  template <class Exception>
  bool parse_error(std::size_t byte, const std::string&, const Exception&) {
    // A number literal too large for a double ("1E999") is read as far as the parser, then refused.
    if constexpr (std::is_base_of_v<json::out_of_range, Exception>)
      why_ = std::string(kSyntaxError) + ": a number is too large to be read";
    else
      error_byte_ = byte > 0 ? byte - 1 : 0;
    return false;
  }

  // Why the text is refused, once the parse is over; none when it is not.
  std::optional<std::string> Refusal(std::string_view text) const {
    if (error_byte_) return SyntaxErrorAt(text, *error_byte_);
    if (why_) return why_;
    return duplicate_;
  }

 private:
  struct Level {
    json* value;
    const std::string* key = nullptr;  // the key an object's next value fills
    json* slot = nullptr;
  };

  json* Put(json v) {
    if (levels_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Level& level = levels_.back();
    if (level.value->is_array()) {
      auto& array = level.value->get_ref<json::array_t&>();
      array.push_back(std::move(v));
      return &array.back();
    }
    *level.slot = std::move(v);
    return level.slot;
  }
  bool Open(json container) {
    if (levels_.size() >= engine::kMaxJsonDepth) {
      why_ = "the description nests deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels";
      return false;
    }
    levels_.push_back({Put(std::move(container))});
    return true;
  }
  bool Close() {
    levels_.pop_back();
    return true;
  }
  // The path of the container at depth levels, through the keys and places its parents fill.
  std::string PathOf(std::size_t depth) const {
    std::string path;
    for (std::size_t i = 0; i + 1 < depth; ++i) {
      const Level& up = levels_[i];
      path = up.value->is_array() ? At(path, up.value->size() - 1) : KeyPath(path, *up.key);
    }
    return path;
  }

  json& root_;
  std::vector<Level> levels_;
  std::optional<std::string> duplicate_;
  std::optional<std::string> why_;
  std::optional<std::size_t> error_byte_;
};

// Parses JSON text, refusing a syntax error (with its line and column), a key that appears twice
// in one object (with the object's path) and nesting deeper than the client's JSON reader takes.
// The parser takes a NUL for the end of the text: one anywhere is a syntax error at its place.
std::optional<json> ParseStrictJson(std::string_view text, std::string* why) {
  json root;
  StrictTree tree(root);
  const bool parsed = json::sax_parse(text.begin(), text.end(), &tree);
  if (std::optional<std::string> refusal = tree.Refusal(text)) {
    *why = std::move(*refusal);
    return std::nullopt;
  }
  if (!parsed) {
    *why = SyntaxErrorAt(text, text.size());
    return std::nullopt;
  }
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    *why = SyntaxErrorAt(text, nul);
    return std::nullopt;
  }
  return root;
}

// "store": {"<store product id>": {"price": "$0.99", "cents": 99}, ...}, of the description (at "")
// or of an included file (at its path): a product joins the account's where it holds none of that
// id, so that the description's own and then the earlier files' prices win.
bool StoreOf(const json& holder, const std::string& at, Account* a, std::string* error) {
  auto store = Get(holder, at, "store", &json::is_object, "an object of products by store product id", error);
  if (!store) return false;
  if (!*store) return true;
  for (const auto& [id, product] : (*store)->items()) {
    const std::string path = KeyPath(KeyPath(at, "store"), id);
    if (id.empty()) return Fail(error, Quoted(path) + ": a store product id may not be empty");
    if (!product.is_object()) return Fail(error, Quoted(path) + " is not an object");
    if (!OnlyKeys(product, path, {"price", "cents"}, error)) return false;
    auto price = Get(product, path, "price", &json::is_string, "a text", error);
    auto cents = Get(product, path, "cents", &json::is_number_integer, "a whole number", error);
    if (!price || !cents) return false;
    if (!*price || !*cents) return Fail(error, Quoted(path) + " needs \"price\" and \"cents\"");
    if ((*cents)->is_number_unsigned() ? (*cents)->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                                       : (*cents)->get<int64_t>() < 0)
      return Fail(error, Quoted(KeyPath(path, "cents")) + ": " + ShownValue(**cents) + " is out of range");
    a->store.try_emplace(id, StoreProduct{(*price)->get<std::string>(), (*cents)->get<int64_t>()});
  }
  return true;
}

}  // namespace

namespace {

// The account of a parsed description.
std::optional<Account> AccountOf(json root, const std::filesystem::path& base_dir, std::string* error,
                                 BindingLookup lookup) {
  std::string why;
  if (!root.is_object()) return Refuse(error, "the account description is not a JSON object");
  const json* tables = nullptr;
  if (auto enter = root.find("enter"); enter != root.end() && enter->is_object())
    if (auto found = enter->find("tables"); found != enter->end()) tables = &*found;
  if (!InlineFiles(root, "", tables, base_dir, error)) return std::nullopt;
  if (!root.is_object()) return Refuse(error, "the account description is not a JSON object");
  if (!OnlyKeys(root, "",
                {"server_id", "server_time", "enter", "rules", "include", "pushes", "gate", "players", "alliances", "map",
                 "store", "values"},
                error))
    return std::nullopt;
  Account a;
  auto server_id = Get(root, "", "server_id", &json::is_number_integer, "a whole number", error);
  auto server_time = Get(root, "", "server_time", &json::is_number_integer, "a whole number", error);
  if (!server_id || !server_time) return std::nullopt;
  if (*server_id) {
    const json& v = **server_id;
    if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                               : !std::in_range<int>(v.get<int64_t>()))
      return Refuse(error, "\"server_id\": " + ShownValue(v) + " is out of range");
    a.server_id = v.get<int>();
  }
  if (*server_time) {
    const json& v = **server_time;
    if (v.is_number_unsigned() ? v.get<uint64_t>() > std::numeric_limits<uint32_t>::max()
                               : !std::in_range<uint32_t>(v.get<int64_t>()))
      return Refuse(error, "\"server_time\": " + ShownValue(v) + " is out of range");
    a.server_time = v.get<uint32_t>();
  }
  // Every record read from here on is checked with the named values, each reading noted.
  if (!ValuesOf(root, &a.values, error)) return std::nullopt;
  a.values.noting = true;
  SendTimes now(a.server_time);
  now.values = &a.values;
  if (!EnterOf(root, base_dir, now, &a, error, lookup)) return std::nullopt;

  // What several descriptions share: its summaries and store products join the description's where
  // it has none of that id, and its rules follow the description's own, file by file.
  std::vector<json> shared;
  auto includes = Get(root, "", "include", &json::is_array, "a list of files", error);
  if (!includes) return std::nullopt;
  if (*includes)
    for (std::size_t i = 0; i < (*includes)->size(); ++i) {
      const std::string path = At("include", i);
      const json& name = (**includes)[i];
      if (!name.is_string()) return Refuse(error, Quoted(path) + " is not a file path");
      auto bytes = NamedFile(name, path, base_dir, error);
      if (!bytes) return std::nullopt;
      std::optional<json> file = ParseStrictJson(*bytes, &why);
      if (!file) return Refuse(error, Quoted(path) + ": " + why);
      if (!file->is_object()) return Refuse(error, Quoted(path) + ": " + ShownValue(name) + " holds no JSON object");
      if (!OnlyKeys(*file, path, {"rules", "players", "alliances", "store"}, error) ||
          !InlineFiles(*file, path, nullptr, base_dir, error))
        return std::nullopt;
      for (std::string_view collection : kCollections) {
        auto summaries = Get(*file, path, collection, &json::is_object, "an object of summaries by id", error);
        if (!summaries) return std::nullopt;
        if (!*summaries) continue;
        auto own = Get(root, "", collection, &json::is_object, "an object of summaries by id", error);
        if (!own) return std::nullopt;
        json& into = root[std::string(collection)];
        for (const auto& [id, summary] : (*summaries)->items())
          if (!into.contains(id)) into[id] = summary;
      }
      shared.push_back(std::move(*file));
    }
  Collections collections;
  for (std::string_view name : kCollections) {
    auto summaries = Get(root, "", name, &json::is_object, "an object of summaries by id", error);
    if (!summaries) return std::nullopt;
    collections[std::string(name)].summaries = *summaries;
  }
  auto rules = Get(root, "", "rules", &json::is_array, "a list", error);
  if (!rules) return std::nullopt;
  if (*rules)
    for (std::size_t i = 0; i < (*rules)->size(); ++i) {
      auto rule = RuleOf((**rules)[i], At("rules", i), now, &collections, error, lookup);
      if (!rule) return std::nullopt;
      a.rules.push_back(std::move(*rule));
    }
  for (std::size_t i = 0; i < shared.size(); ++i) {
    const std::string path = KeyPath(At("include", i), "rules");
    auto shared_rules = Get(shared[i], At("include", i), "rules", &json::is_array, "a list", error);
    if (!shared_rules) return std::nullopt;
    if (*shared_rules)
      for (std::size_t j = 0; j < (*shared_rules)->size(); ++j) {
        auto rule = RuleOf((**shared_rules)[j], At(path, j), now, &collections, error, lookup);
        if (!rule) return std::nullopt;
        a.rules.push_back(std::move(*rule));
      }
  }
  for (const auto& [name, c] : collections)
    if (c.summaries && !c.summaries->empty() && !c.used)
      return Refuse(error, Quoted(name) + " is answered from by no rule's \"each\"");
  auto pushes = Messages(root, "", "pushes", 0, "", now, error, lookup);
  if (!pushes) return std::nullopt;
  a.pushes = std::move(*pushes);

  if (!a.pushes.empty() && a.enter_id == 0)
    return Refuse(error, "\"pushes\" follow the enter reply, and \"enter\" names none");
  if (!GateOf(root, now, &a, error, lookup)) return std::nullopt;
  if (!MapOf(root, a.server_time, &a, error, lookup)) return std::nullopt;
  std::vector<const Change*> changes;
  for (const Rule& rule : a.rules) {
    // The enter reply's pushes change nothing, and neither does its rule: each entry would again.
    const bool enters = a.enter_id != 0 && std::any_of(rule.send.begin(), rule.send.end(), [&](const Message& m) { return m.id == a.enter_id; });
    if (enters && !rule.changes.empty())
      return Refuse(error, Quoted(KeyPath(rule.path, "change")) +
                               ": the rule sends the enter reply, which changes no value lest each entry change it again");
    for (const Change& c : rule.changes) changes.push_back(&c);
  }
  if (!CheckValues(a.values, changes, now, error)) return std::nullopt;
  if (!StoreOf(root, "", &a, error)) return std::nullopt;
  for (std::size_t i = 0; i < shared.size(); ++i)
    if (!StoreOf(shared[i], At("include", i), &a, error)) return std::nullopt;
  return a;
}

}  // namespace

std::optional<Account> ParseAccount(std::string_view text, const std::filesystem::path& base_dir, std::string* error,
                                    BindingLookup lookup) {
  std::string why;
  std::optional<json> root = ParseStrictJson(text, &why);
  if (!root) return Refuse(error, why);
  return AccountOf(std::move(*root), base_dir, error, lookup);
}

void StockStore(const Account& account, engine::StoreSdk& store) {
  for (const auto& [id, product] : account.store) store.config().products[id] = {product.price, product.cents};
}

std::optional<Account> LoadAccount(const std::filesystem::path& file, std::string* error) {
  engine::FileRead read = engine::ReadFileBounded(file, kMaxFileBytes);
  if (!read.ok()) return Refuse(error, "cannot read " + file.string() + ": " + read.why);
  std::string why;
  std::optional<json> root = ParseStrictJson(read.bytes, &why);
  if (!root) return Refuse(error, why.starts_with(kSyntaxError) ? "cannot read " + file.string() + ": " + why : why);
  return AccountOf(std::move(*root), file.parent_path(), error, &game::g_fnFindMsgBinding);
}

}  // namespace devserver
