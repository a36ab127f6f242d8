#include "game/login_res/common/msgbind.h"

#include <unordered_map>

namespace game {

const MsgBinding* g_fnFindMsgBinding(int id) {
  static const std::unordered_map<int, const MsgBinding*> index = [] {
    std::unordered_map<int, const MsgBinding*> m;
    for (auto group : {AccountMsgBindings(), PlayerMsgBindings(), WorldMsgBindings(), AllianceMsgBindings()})
      for (const MsgBinding& b : group) m.emplace(b.id, &b);
    return m;
  }();
  auto it = index.find(id);
  return it == index.end() ? nullptr : it->second;
}

}  // namespace game
