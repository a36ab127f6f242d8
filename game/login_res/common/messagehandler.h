// The message dispatcher: one instance per owner of message handlers routes every arriving
// message id to its record class and handler.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/stream.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/script_config_net.h"

namespace game {

class CMessageHandler {
 public:
  template <class Rec>
  using Handler = std::function<void(const Rec* record, int id)>;

  CMessageHandler();
  virtual ~CMessageHandler();
  CMessageHandler(const CMessageHandler&) = delete;
  CMessageHandler& operator=(const CMessageHandler&) = delete;

  // Registers the handler of an id, replacing an earlier entry of it. A persistent entry takes
  // every arrival of the id; a non-persistent one only the reply that a pending wait delivers.
  // The id's binding must name Rec as its record (assertion); without a persistence given, the
  // binding's is taken.
  template <class Rec>
  void Reg(int id, Handler<Rec> handler, std::optional<bool> persistent = std::nullopt);

  // The same with an owner object whose member function handles the message.
  template <class Rec, class Owner>
  void Reg(int id, Owner* owner, void (Owner::*fn)(const Rec*, int), std::optional<bool> persistent = std::nullopt) {
    g_fnDebugAssert(owner != nullptr && fn != nullptr, "CMessageHandler_Reg: no handler");
    Reg<Rec>(id, Handler<Rec>([owner, fn](const Rec* record, int msg_id) { (owner->*fn)(record, msg_id); }),
             persistent);
  }

  // Removing a wait-only entry also ends the waits this instance opened for its id.
  void Unreg(int id);
  // Removes every entry and ends every wait this instance opened (another instance's stay).
  void UnregAll();
  // Waits for one reply of the id; it is dispatched under that id.
  void Wait(int mode, int reply_id);
  // Dispatches one message; without a reader the handler gets no record.
  void Run(engine::StreamReader* reader, int id);

  // Sends a request. When its binding awaits a reply, the wait for it, in the binding's wait
  // mode, starts first, and ends at once when the engine refuses the send. False when refused.
  template <class Rec>
  bool Send(int id, const Rec& record) {
    const MsgBinding& binding = g_fnCheckSendBinding(id, Rec::kName);
    return Send(id, record, SendWait{binding.reply_id, binding.wait_mode});
  }
  // The binding's wait, with a handler for its time-out.
  template <class Rec>
  bool Send(int id, const Rec& record, std::function<void()> on_timeout) {
    const MsgBinding& binding = g_fnCheckSendBinding(id, Rec::kName);
    return Send(id, record, SendWait{binding.reply_id, binding.wait_mode, std::move(on_timeout)});
  }
  // The same with a wait other than the binding's (reply_id 0: none). A caller says why.
  template <class Rec>
  bool Send(int id, const Rec& record, SendWait wait) {
    const NetWaitTicket ticket =
        wait.reply_id != 0 ? OpenWait(wait.wait_mode, wait.reply_id, std::move(wait.on_timeout), wait.masked) : 0;
    if (send_net_msg(id, record)) return true;
    if (wait.reply_id != 0) net_detail::EndUnsentWait(ticket, wait.reply_id);
    return false;
  }

  bool Has(int id) const { return table_.count(id) != 0; }
  bool IsPersistent(int id) const;
  // While a handler runs: false when its record stopped decoding part-way.
  bool RecordComplete() const { return record_complete_; }

 protected:
  // Called after every dispatched handler with the record it received (or none).
  virtual void VirtualHandlerFinish(int id, const void* record);

 private:
  struct Entry {
    std::string_view record_class;
    std::function<void(engine::StreamReader*, int)> dispatch;
    bool persistent = true;
  };

  struct OwnWait {
    NetWaitTicket ticket;
    int reply_id;
  };

  void Store(int id, Entry entry);
  void Cancel(int id, const Entry& entry);
  engine::Network::MsgFn Callback();
  NetWaitTicket OpenWait(int mode, int reply_id, std::function<void()> on_timeout = {}, bool masked = true);
  // Ends the pending waits this instance opened for the id (-1: all of them).
  void EndOwnWaits(int reply_id);

  std::map<int, Entry> table_;
  std::vector<OwnWait> waits_;  // may hold waits that have since ended
  bool record_complete_ = true;
  // Callbacks held by the engine check this before reaching a deleted instance.
  std::shared_ptr<CMessageHandler*> self_;
};

template <class Rec>
void CMessageHandler::Reg(int id, Handler<Rec> handler, std::optional<bool> persistent) {
  g_fnDebugAssert(static_cast<bool>(handler), "CMessageHandler_Reg: no handler");
  Entry entry;
  entry.record_class = Rec::kName;
  entry.persistent = g_fnCheckHandlerBinding(id, Rec::kName, persistent);
  // The handler may delete this instance; what follows it checks the instance is still there.
  entry.dispatch = [this, alive = std::weak_ptr<CMessageHandler*>(self_),
                    handler = std::move(handler)](engine::StreamReader* reader, int msg_id) {
    std::unique_ptr<Rec> record;
    if (reader) {
      record = std::make_unique<Rec>();
      record_complete_ = record->Read(*reader);
      if (!record_complete_) net_detail::ReportIncomplete(msg_id, Rec::kName);
    }
    handler(record.get(), msg_id);
    if (auto cell = alive.lock(); !cell || !*cell) return;
    VirtualHandlerFinish(msg_id, record.get());
    record_complete_ = true;
  };
  Store(id, std::move(entry));
}

}  // namespace game
