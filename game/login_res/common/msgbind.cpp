/*
 * Finds the binding of a message id and checks senders and handlers against it. Both checks go
 * through Bound, which asserts in turn that the id is known, that the record class matches and
 * that the direction is right, so a mismatch shows at the send or the registration rather than as
 * a misread record.
 */
#include "game/login_res/common/msgbind.h"

#include <string>
#include <unordered_map>

#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/msgid.h"

namespace game {

namespace {

std::string Named(int id) { return g_fnMsgID2Str(id) + " (" + std::to_string(id) + ")"; }

// The messages are built only for a failing check: sends are frequent.
const MsgBinding& Bound(int id, std::string_view record_class, MsgDir dir, std::string_view who) {
  const MsgBinding* binding = g_fnFindMsgBinding(id);
  if (!binding) g_fnDebugAssert(false, std::string(who) + ": " + Named(id) + " has no binding");
  if (binding->record != record_class)
    g_fnDebugAssert(false, std::string(who) + ": " + Named(id) + " is bound to " + std::string(binding->record) +
                               ", not " + std::string(record_class));
  if (binding->dir != dir)
    g_fnDebugAssert(false, std::string(who) + ": " + Named(id) + " is bound to travel " +
                               (binding->dir == MsgDir::ToServer ? "to" : "from") + " the server");
  return *binding;
}

}  // namespace

const MsgBinding* g_fnFindMsgBinding(int id) {
  static const std::unordered_map<int, const MsgBinding*> index = [] {
    std::unordered_map<int, const MsgBinding*> m;
    // The index is built once, on the first lookup, and points into the groups' tables, which must
    // therefore live as long as the program. emplace keeps the first entry of a repeated id, so an
    // earlier group wins over a later one.
    for (auto group : {AccountMsgBindings(), PlayerMsgBindings(), WorldMsgBindings(), AllianceMsgBindings()})
      for (const MsgBinding& b : group) m.emplace(b.id, &b);
    return m;
  }();
  auto it = index.find(id);
  return it == index.end() ? nullptr : it->second;
}

const MsgBinding& g_fnCheckSendBinding(int id, std::string_view record_class) {
  return Bound(id, record_class, MsgDir::ToServer, "send");
}

bool g_fnCheckHandlerBinding(int id, std::string_view record_class, std::optional<bool> persistent) {
  const MsgBinding& binding = Bound(id, record_class, MsgDir::FromServer, "CMessageHandler_Reg");
  return persistent.value_or(binding.persistent);
}

}  // namespace game
