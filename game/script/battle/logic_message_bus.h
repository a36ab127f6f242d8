// Handlers of battle-logic messages by message id: registration ids 1, 2, 3 ... never reused, and
// an id whose handlers were all withdrawn is dropped at its next message. A logic object and the
// battle field's scene each keep one.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/battle/logic_types.h"
#include "game/login_res/common/base_class.h"

namespace game {

class CLogicMessageBus {
 public:
  using Message = engine::battle::Message;
  using Delegate = CDelegate<void(const Message&)>;

  int64_t Register(int msg_id, const void* owner, std::function<void(const Message&)> fn);
  // An unknown id is ignored; allowed inside a handler.
  void Unregister(int64_t registration_id);
  // Handlers may delete the bus (with its owner).
  void Dispatch(const Message& m);
  bool Has(int msg_id) const;
  void Clear();

 private:
  using Slot = std::pair<int, std::unique_ptr<Delegate>>;
  // By ascending message id: an object listens to a few ids, found in one short contiguous list.
  std::vector<Slot> table_message_;
  std::map<int64_t, Delegate::EntryPtr> table_msg_delegate_item_;
  int64_t max_msg_delegate_item_id_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
