// What each message id carries: its record class, which way it travels, the reply a request
// awaits with its wait mode, and whether its handler is registered for every arrival. The
// managers that send and handle these ids read it; the tables are filled by record group.
#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace game {

enum class MsgDir { ToServer, FromServer };

struct MsgBinding {
  int id;
  std::string_view record;  // record class name, "" when the message carries no body
  MsgDir dir;
  int reply_id = 0;         // 0: nothing awaited
  int wait_mode = 0;        // wait mode of the reply (meaningful when reply_id != 0)
  bool persistent = true;   // pushes are persistent; replies reached only through a wait are not
};

// Bindings by group; each group lives in its own source file.
std::span<const MsgBinding> AccountMsgBindings();  // login handshake, entry, keep-alive
std::span<const MsgBinding> PlayerMsgBindings();  // player-side records
std::span<const MsgBinding> WorldMsgBindings();   // world map
std::span<const MsgBinding> AllianceMsgBindings();  // alliance, rally, territory, fortress, league

// Table entries by kind of message; R is the record class, whose name the entry keeps.
namespace msgbind {
// A message the server sends unasked, handled at every arrival.
template <class R>
constexpr MsgBinding Push(int id) {
  return {id, R::kName, MsgDir::FromServer, 0, 0, true};
}
// A reply that reaches its handler only through the wait of its request.
template <class R>
constexpr MsgBinding Awaited(int id) {
  return {id, R::kName, MsgDir::FromServer, 0, 0, false};
}
// A request that awaits nothing.
template <class R>
constexpr MsgBinding Send(int id) {
  return {id, R::kName, MsgDir::ToServer};
}
// A request that awaits reply_id with the given wait mode.
template <class R>
constexpr MsgBinding Request(int id, int reply_id, int wait_mode) {
  return {id, R::kName, MsgDir::ToServer, reply_id, wait_mode};
}
}  // namespace msgbind

// The binding of an id across every group; nullptr when none is known.
const MsgBinding* g_fnFindMsgBinding(int id);

// A wait that a sender opens for a request, in place of its binding's (reply_id 0: none).
struct SendWait {
  int reply_id = 0;
  int wait_mode = 0;
  std::function<void()> on_timeout = {};  // runs when the wait's time-out ends it
  bool masked = true;                     // false: the wait blocks no input
  // true: past its time-out the wait still takes the reply, which is handled as if it had come in
  // time, and the request is not sent again until then. The binding's own wait always does.
  bool keeps_late = false;
};

// The binding of a request sent under id with a record of the class; an id without a binding, one
// bound to another class or one that does not travel to the server fails the assertion, naming both.
const MsgBinding& g_fnCheckSendBinding(int id, std::string_view record_class);
// Likewise for a handler registered for id: it must be bound to come from the server with that
// record class. Gives the entry's persistence: the one asked for, else the binding's.
bool g_fnCheckHandlerBinding(int id, std::string_view record_class, std::optional<bool> persistent);

}  // namespace game
