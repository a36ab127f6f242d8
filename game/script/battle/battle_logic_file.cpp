/*
 * Turns a level's XML logic file into scene objects in two passes, so that a bad file leaves the
 * battle untouched. The bytes are first parsed into records of a kind and a typed parameter table.
 * The loader then has each record's kind check the parameters and hand back a creation, and runs
 * the creations only after the last record has passed. The prepare functions read their tables
 * through CSceneParamReader, which keeps going after a fault and holds on to the first one, so
 * callers must test ok() before using what was read.
 */
#include "game/script/battle/battle_logic_file.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "engine/core/file_read.h"
#include "game/launch_res/common/engine_access.h"

namespace game {

namespace {

// Bounds the recursion of ReadTable. The object is read at depth 0 and its tables at depths 1, 2
// and 3; a table inside one at depth 3 gives 3 + 1 >= 4 and refuses the file.
constexpr int kMaxDepth = 4;  // the object, then tables inside it

// Shared by kinds, attributes and child elements. The cast matters: std::isalnum is undefined for
// a negative char, which a UTF-8 byte can be.
bool IsName(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// An attribute's value: a boolean, an integer, a finite real, else the text as it stands.
Value ValueOf(std::string_view text) {
  if (text == "true") return Value(true);
  if (text == "false") return Value(false);
  const char* end = text.data() + text.size();
  int64_t i = 0;
  // Integer is tried before real, and p == end demands that the whole text is used: "12" is an
  // integer, while "12.5" stops at the point and goes on to the real. An integer too large for
  // int64_t also falls through and becomes a real.
  if (auto [p, ec] = std::from_chars(text.data(), end, i); ec == std::errc() && p == end && !text.empty()) return Value(i);
  double d = 0;
  // from_chars accepts "inf" and "nan" as well; the isfinite test leaves those as text.
  if (auto [p, ec] = std::from_chars(text.data(), end, d); ec == std::errc() && p == end && !text.empty() && std::isfinite(d))
    return Value(d);
  return Value(text);
}

// The attributes (but `kind` on an object) and child elements of node into table.
bool ReadTable(const pugi::xml_node& node, int depth, bool object, ValueTable& table, std::string& why) {
  for (const pugi::xml_attribute& a : node.attributes()) {
    const std::string_view name = a.name();
    // Only the object's own `kind` is left out, since the caller has read it already; inside a
    // nested table `kind` is an ordinary parameter.
    if (object && name == "kind") continue;
    if (!IsName(name)) {
      why = "parameter \"" + std::string(name.substr(0, 64)) + "\" is not a name";
      return false;
    }
    table.Set(std::string(name), ValueOf(a.value()));
  }
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_comment) continue;
    // Whitespace between elements does not get here, because parse_default drops text nodes that
    // are only whitespace. Other text and CDATA refuse the file.
    if (child.type() != pugi::node_element) {
      why = "text inside <" + std::string(node.name()) + ">";
      return false;
    }
    const std::string name = child.name();
    if (!IsName(name)) {
      why = "parameter <" + name.substr(0, 64) + "> is not a name";
      return false;
    }
    // Attributes and child elements share one table, so a child also clashes with an attribute of
    // its name: position="1" beside a <position> element is refused.
    if (table.Find(name)) {
      why = "parameter \"" + name + "\" is given twice";
      return false;
    }
    if (depth + 1 >= kMaxDepth) {
      why = "parameter \"" + name + "\" is nested too deep";
      return false;
    }
    ValueTable inner;
    if (!ReadTable(child, depth + 1, false, inner, why)) return false;
    table.Set(name, Value(std::move(inner)));
  }
  return true;
}

}  // namespace

// The records gather in a local vector that is moved into the result at the very end, so each
// early return leaves objects empty and error set.
SBattleLogicFileRead g_fnReadBattleLogicFile(std::string_view bytes) {
  SBattleLogicFileRead read;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    read.error = std::string("not XML: ") + parsed.description();
    return read;
  }
  const pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "battle_logic") {
    read.error = "no battle_logic element";
    return read;
  }
  // A missing attribute reads as "" in pugixml, so a file without a version is refused here too.
  if (std::string_view(root.attribute("version").value()) != "1") {
    read.error = "battle_logic is not version 1";
    return read;
  }
  std::vector<SSceneObjectRecord> objects;
  for (const pugi::xml_node& node : root.children()) {
    if (node.type() == pugi::node_comment) continue;
    // Counts from 1 and skips comments, which matches the i + 1 that the loader prints for the
    // same object.
    const std::string at = "object " + std::to_string(objects.size() + 1);
    if (node.type() != pugi::node_element || std::string_view(node.name()) != "object") {
      read.error = at + ": not an <object> element";
      return read;
    }
    // Tested before the next record is added: 10000 objects load, and the 10001st refuses the
    // whole file.
    if (objects.size() == kMaxLogicFileObjects) {
      read.error = "more than " + std::to_string(kMaxLogicFileObjects) + " objects";
      return read;
    }
    SSceneObjectRecord record;
    record.kind = node.attribute("kind").value();
    if (!IsName(record.kind)) {
      read.error = at + ": no kind, or a kind that is not a name";
      return read;
    }
    std::string why;
    if (!ReadTable(node, 0, true, record.params, why)) {
      read.error = at + " (" + record.kind + "): " + why;
      return read;
    }
    objects.push_back(std::move(record));
  }
  read.objects = std::move(objects);
  return read;
}

// Without slashes and without a leading dot, a name cannot point outside kBattleLogicFolder;
// "../a.xml" fails on its first character.
std::optional<std::string> g_fnBattleLogicFilePath(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return std::nullopt;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return std::nullopt;
  return std::string(kBattleLogicFolder) + std::string(name);
}

bool g_fnLoadBattleLogicObjects(std::string_view name, const SceneObjectKinds& kinds) {
  const auto refuse = [&](const std::string& why) {
    Eng().console().Line("battle logic file \"" + std::string(name) + "\" refused: " + why);
    return false;
  };
  const std::optional<std::string> path = g_fnBattleLogicFilePath(name);
  if (!path) return refuse("not a plain file name");
  engine::FileRead file = Eng().ReadResourceFile(*path, kMaxLogicFileBytes);
  if (!file.ok()) return refuse(*path + ": " + engine::NotReadText(file));
  SBattleLogicFileRead read = g_fnReadBattleLogicFile(file.bytes);
  if (!read.objects) return refuse(read.error);
  std::vector<SceneObjectCreate> creations;
  // Held back until every object has been prepared, so that a refused file prints its one refusal
  // line and nothing about skipped kinds.
  std::vector<std::string> skipped;
  for (std::size_t i = 0; i < read.objects->size(); ++i) {
    const SSceneObjectRecord& object = (*read.objects)[i];
    const auto kind = kinds.find(object.kind);
    if (kind == kinds.end()) {
      skipped.push_back("battle logic file \"" + std::string(name) + "\": object " + std::to_string(i + 1) + " of kind " +
                        object.kind + " is unknown; skipped");
      continue;
    }
    std::string why;
    // Only checks and captures; nothing may be created here, because a later object can still
    // refuse the file.
    std::optional<SceneObjectCreate> create = kind->second(object.params, why);
    if (!create) return refuse("object " + std::to_string(i + 1) + " (" + object.kind + "): " + why);
    creations.push_back(std::move(*create));
  }
  for (const std::string& line : skipped) Eng().console().Line(line);
  // A kind may return an empty function for an object that needs no creation; calling that would
  // throw std::bad_function_call.
  for (const SceneObjectCreate& create : creations)
    if (create) create();
  return true;
}

// --- parameters ---

const Value* CSceneParamReader::Find(std::string_view key) { return params_.Find(std::string(key)); }

// The prefix carries the path of the nested tables, so a bad x inside position reads "position.x:
// not a number".
void CSceneParamReader::Fail(std::string_view key, std::string_view what) {
  if (why_.empty()) why_ = prefix_ + std::string(key) + ": " + std::string(what);
}

void CSceneParamReader::Int(std::string_view key, int64_t& out) {
  if (const Value* v = Find(key)) {
    if (v->kind() == Value::Kind::Integer)
      out = *v->AsInt();
    else
      Fail(key, "not an integer");
  }
}

// Starts from the caller's default, so an absent key or one of the wrong kind passes the range
// test and leaves out as it was. A value such as 3000000000 fits int64_t but not int; it records a
// fault and is not stored.
void CSceneParamReader::Int(std::string_view key, int& out) {
  int64_t v = out;
  Int(key, v);
  if (v < INT32_MIN || v > INT32_MAX)
    Fail(key, "out of range");
  else
    out = static_cast<int>(v);
}

// A key of the wrong kind still sets out, to 0; the recorded fault is what marks the value as
// unusable.
void CSceneParamReader::Int(std::string_view key, std::optional<int64_t>& out) {
  if (!Has(key)) return;
  int64_t v = 0;
  Int(key, v);
  out = v;
}

// Integers are accepted as well, since ValueOf types "5" as an integer even where a real is meant.
void CSceneParamReader::Number(std::string_view key, double& out) {
  if (const Value* v = Find(key)) {
    if (v->kind() == Value::Kind::Integer || v->kind() == Value::Kind::Real)
      out = *v->AsNumber();
    else
      Fail(key, "not a number");
  }
}

void CSceneParamReader::Bool(std::string_view key, bool& out) {
  if (const Value* v = Find(key)) {
    if (v->kind() == Value::Kind::Boolean)
      out = *v->AsBool();
    else
      Fail(key, "not true or false");
  }
}

// The kind was settled when the file was parsed, so "true" and "1.5" arrive as a boolean and a
// real and are faults here.
void CSceneParamReader::Text(std::string_view key, std::optional<std::string>& out) {
  if (const Value* v = Find(key)) {
    // A text of digits reads as an integer: role ids are digits.
    if (v->kind() == Value::Kind::Text)
      out = *v->AsText();
    else if (v->kind() == Value::Kind::Integer)
      out = std::to_string(*v->AsInt());
    else
      Fail(key, "not a text");
  }
}

const ValueTable* CSceneParamReader::Table(std::string_view key) {
  const Value* v = Find(key);
  if (!v) return nullptr;
  if (!v->IsTable()) Fail(key, "not a table");
  return v->AsTable();
}

// An absent table is no fault and leaves the coordinates at the caller's defaults; so does a
// single absent coordinate.
void CSceneParamReader::Position(std::string_view key, double& x, double& y, double* z) {
  Nested(key, [&](CSceneParamReader& inner) {
    inner.Number("x", x);
    inner.Number("y", y);
    if (z) inner.Number("z", *z);
  });
}

// The inner text is taken as it stands, because the inner reader has already put the full prefix
// before the key.
void CSceneParamReader::Merge(const CSceneParamReader& inner) {
  if (why_.empty()) why_ = inner.why_;
}

}  // namespace game
