#include "game/launch_res/common/launch_event.h"

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"

namespace game {

namespace {
std::unique_ptr<CEventIdTable> g_table = std::make_unique<CEventIdTable>();
}

std::optional<int> CNameIdTable::Find(std::string_view name) const {
  auto it = ids_.find(name);
  if (it == ids_.end()) return std::nullopt;
  return it->second;
}

void CNameIdTable::Set(std::string_view name, int id) {
  auto it = ids_.find(name);
  if (it == ids_.end())
    ids_.emplace(std::string(name), id);
  else
    it->second = id;
}

void CEventIdTable::fnDefineGameEvent(std::span<const std::string_view> names, int base) {
  auto& events = Eng().events();
  int id = base;
  for (std::string_view name : names) {
    ++id;
    Set(name, id);
    events.Define(id, std::string(name));
  }
}

std::unique_ptr<CEventIdTable> g_fnCraeteEventIDTable() {
  auto table = std::make_unique<CEventIdTable>();
#define GAME_EVENT_SET(name, id) table->Set(#name, id);
  GAME_BUILTIN_EVENTS(GAME_EVENT_SET)
#undef GAME_EVENT_SET
  table->Set("GE_BUILDIN_MAX", EVTID::GE_BUILDIN_MAX);
  return table;
}

CEventIdTable& g_EVTID() { return *g_table; }

namespace launch_event {

void Init() {
  g_table = g_fnCraeteEventIDTable();
  g_table->fnDefineGameEvent(kNames, EVTID::LAUNCH_EVENT_ID_BEGIN);
}

void Reset() { g_table = std::make_unique<CEventIdTable>(); }

}  // namespace launch_event

}  // namespace game
