// A battle level's logic file (docs/formats.md): the level's scene objects in file order, each a
// kind and its parameter table, read as data; and the loading of one side's objects from it.
// Both sides load through g_fnLoadBattleLogicObjects with their own table of kinds: the client
// queues each creation as a loader step, the server host creates at once.
#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/login_res/common/value.h"

namespace game {

// A logic file named "level_1.xml" is the resource "/battle_logic/level_1.xml".
inline constexpr std::string_view kBattleLogicFolder = "/battle_logic/";
inline constexpr std::size_t kMaxLogicFileObjects = 10000;
inline constexpr std::size_t kMaxLogicFileBytes = 4u << 20;

struct SSceneObjectRecord {
  std::string kind;   // "GameTimer": made by g_fnSceneCreateGameTimer
  ValueTable params;  // integers, reals, booleans, texts and nested tables (`position`)
};

struct SBattleLogicFileRead {
  std::optional<std::vector<SSceneObjectRecord>> objects;
  std::string error;  // one line, when refused
};

// The whole file or nothing.
SBattleLogicFileRead g_fnReadBattleLogicFile(std::string_view bytes);
// The resource path of a logic file's name; none for a name that is not a plain file name.
std::optional<std::string> g_fnBattleLogicFilePath(std::string_view name);

// What one object makes; called once the whole file has been checked.
using SceneObjectCreate = std::function<void()>;
// Reads one object's parameters: its creation, or none with why (a key and what is wrong).
using SceneObjectPrepare = std::function<std::optional<SceneObjectCreate>(const ValueTable& params, std::string& why)>;
// One side's table of kinds.
using SceneObjectKinds = std::map<std::string, SceneObjectPrepare, std::less<>>;

// Reads the named logic file and prepares every object by its kind, then runs each creation in
// file order. A file that does not read, is not a logic file or holds an object whose parameters
// do not fit its kind creates nothing: one console line, "battle logic file "<name>" refused:
// <why>", and false. An object of a kind the table lacks gives a console line and is skipped.
bool g_fnLoadBattleLogicObjects(std::string_view name, const SceneObjectKinds& kinds);

// The kinds of logic objects, the same on both sides, each creating its object at once:
// timers, the seven triggers, the victory rules, NPC generators, road points and groups, indexed
// teams and facilities, triggered field skills.
const SceneObjectKinds& g_fnLogicSceneObjectKinds();

// Reads parameters of one object by key: absent keys keep the default, a key of the wrong kind
// records the first fault (ok() false, why() names the key).
class CSceneParamReader {
 public:
  explicit CSceneParamReader(const ValueTable& params, std::string prefix = {})
      : params_(params), prefix_(std::move(prefix)) {}
  void Int(std::string_view key, int64_t& out);
  void Int(std::string_view key, int& out);
  void Int(std::string_view key, std::optional<int64_t>& out);
  void Number(std::string_view key, double& out);
  void Bool(std::string_view key, bool& out);
  void Text(std::string_view key, std::optional<std::string>& out);
  // A nested table, or null when absent (or, with a fault, of another kind).
  const ValueTable* Table(std::string_view key);
  // Reads the key's nested table, when there is one, by read(reader of the table), whose fault
  // becomes this reader's; false without the table.
  template <class Read>
  bool Nested(std::string_view key, Read read) {
    const ValueTable* table = Table(key);
    if (!table) return false;
    CSceneParamReader inner(*table, prefix_ + std::string(key) + ".");
    read(inner);
    Merge(inner);
    return true;
  }
  // `position`: x, y and optionally z.
  void Position(std::string_view key, double& x, double& y, double* z = nullptr);
  bool Has(std::string_view key) const { return params_.Find(std::string(key)) != nullptr; }
  // Takes over a nested reader's fault.
  void Merge(const CSceneParamReader& inner);
  // Records a fault of the key, unless one is recorded already.
  void Fail(std::string_view key, std::string_view what);
  bool ok() const { return why_.empty(); }
  const std::string& why() const { return why_; }

 private:
  const Value* Find(std::string_view key);

  const ValueTable& params_;
  std::string prefix_;
  std::string why_;
};

// A kind whose record P is read by read(reader, record) and made by make(record); a record
// that does not read gives none and the reader's why.
template <class P, class Read, class Make>
SceneObjectPrepare g_fnSceneObjectKind(Read read, Make make) {
  return [read, make](const ValueTable& params, std::string& why) -> std::optional<SceneObjectCreate> {
    CSceneParamReader r(params);
    P p;
    read(r, p);
    if (!r.ok()) {
      why = r.why();
      return std::nullopt;
    }
    return SceneObjectCreate([make, p]() mutable { make(p); });
  };
}

}  // namespace game
