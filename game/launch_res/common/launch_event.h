// Game event ids: the table from event name to id, the numbering of a block of names, the
// engine's built-in ids and the launch block.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

// The engine's own event ids, raised by the engine itself.
#define GAME_BUILTIN_EVENTS(X)          \
  X(GE_GAME_INITED, 0)                  \
  X(GE_GAME_EXIT, 1)                    \
  X(GE_GAME_STATE_CHANGE_BEGIN, 2)      \
  X(GE_GAME_STATE_CHANGE_END, 3)        \
  X(GE_GAME_STATE_ENTER, 4)             \
  X(GE_GAME_STATE_LEAVE, 5)             \
  X(GE_GAME_TICK, 6)                    \
  X(GE_GUIDE_START, 7)                  \
  X(GE_GUIDE_ACTION_START, 8)           \
  X(GE_GUIDE_ACTION_FINISH, 9)          \
  X(GE_GUIDE_FINISH, 10)                \
  X(GE_GUIDE_CANCEL, 11)                \
  X(GE_DEVICE_IME_TEXT_CHANGING, 12)    \
  X(GE_WIN32_DEVICE_IME_TEXT_START, 13) \
  X(GE_WIN32_DEVICE_IME_TEXT_END, 14)   \
  X(GE_APP_ENTER_FORGEGROUND, 15)       \
  X(GE_APP_ENTER_BACKROUND, 16)         \
  X(GE_IOS_PHONE_INCOMING, 17)          \
  X(GE_IOS_PHONE_DISCONNECTED, 18)

// The launch block, defined at boot above base 100.
#define GAME_LAUNCH_EVENTS(X) \
  X(LOGIN_PROGRESS_CHANGED)   \
  X(LOGIN_PROGRESS_NOTICE)

// A block's name at 1-based position i gets base + i: the constants of a block start at base + 1.
#define GAME_EVENT_NAME_(name) name,
#define GAME_EVENT_TEXT_(name) #name,
#define GAME_EVENT_BLOCK_IDS(before_first, base, LIST) \
  enum : int { before_first = base, LIST(GAME_EVENT_NAME_) };
#define GAME_EVENT_BLOCK_NAMES(var, LIST) inline constexpr std::string_view var[] = {LIST(GAME_EVENT_TEXT_)};

namespace EVTID {
#define GAME_EVENT_FIXED(name, id) inline constexpr int name = id;
GAME_BUILTIN_EVENTS(GAME_EVENT_FIXED)
#undef GAME_EVENT_FIXED
inline constexpr int GE_BUILDIN_MAX = 100;

inline constexpr int LAUNCH_EVENT_ID_BEGIN = 100;
GAME_EVENT_BLOCK_IDS(LAUNCH_EVENT_BEFORE_FIRST, LAUNCH_EVENT_ID_BEGIN, GAME_LAUNCH_EVENTS)
}  // namespace EVTID

// A table from name to integer id. A name that it does not hold has no entry.
class CNameIdTable {
 public:
  std::optional<int> Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name).has_value(); }
  std::size_t Count() const { return ids_.size(); }
  void Set(std::string_view name, int id);

 private:
  std::map<std::string, int, std::less<>> ids_;
};

// The runtime table from event name to id.
class CEventIdTable : public CNameIdTable {
 public:
  // Gives the name at 1-based position i the id base + i and tells the engine each pair. A name
  // given again takes the new id; the engine keeps both pairs.
  void fnDefineGameEvent(std::span<const std::string_view> names, int base);
};

// A new table holding the built-in ids and GE_BUILDIN_MAX.
std::unique_ptr<CEventIdTable> g_fnCraeteEventIDTable();

// The table in force (empty before boot).
CEventIdTable& g_EVTID();

namespace launch_event {
GAME_EVENT_BLOCK_NAMES(kNames, GAME_LAUNCH_EVENTS)

// Creates the table with the built-ins and defines the launch block.
void Init();
// Drops the table (a new boot starts from nothing).
void Reset();
}  // namespace launch_event

}  // namespace game
