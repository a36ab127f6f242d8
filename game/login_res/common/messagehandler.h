// The message dispatcher: one instance per owner of message handlers routes every arriving
// message id to its record class and handler.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/net/stream.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgprotoclass/record_check.h"
#include "game/login_res/common/script_config_net.h"

namespace game {

class CUIBaseController;

// What a handler's registration says of a record that stopped decoding part-way, or that holds a
// figure outside what its declaration allows (record_check.h): the dispatcher prints the
// incomplete- or out-of-range-record line, then refuses the record with one line naming the record
// and the handler, which never sees it. A handler that must do more than refuse registers an
// on-incomplete function instead, which is handed the fields read so far (of a record out of
// range, the leading scalars before its first list and its broken field).
enum class Refuse { Incomplete };

namespace msg_handler_detail {
// The member function named in the signature of HandlerName<Fn>, without its namespace.
std::string_view NameInSignature(std::string_view signature);
}  // namespace msg_handler_detail

// The name of a member function given as a template argument ("CShopMgr::HandleBuyItem"), for the
// lines that name a handler.
template <auto Fn>
std::string_view HandlerName() {
  static const std::string_view name = msg_handler_detail::NameInSignature(__PRETTY_FUNCTION__);
  return name;
}

namespace msg_handler_detail {
template <class Fn>
struct MemberOf;
template <class Owner, class Rec>
struct MemberOf<void (Owner::*)(const Rec*, int)> {
  using owner = Owner;
  using record = Rec;
};
}  // namespace msg_handler_detail

class CMessageHandler {
 public:
  template <class Rec>
  using Handler = std::function<void(const Rec* record, int id)>;
  // A member handler given as a template argument: its record class and owner.
  template <auto Fn>
  using RecordOf = typename msg_handler_detail::MemberOf<decltype(Fn)>::record;
  template <auto Fn>
  using OwnerOf = typename msg_handler_detail::MemberOf<decltype(Fn)>::owner;

  CMessageHandler();
  virtual ~CMessageHandler();
  CMessageHandler(const CMessageHandler&) = delete;
  CMessageHandler& operator=(const CMessageHandler&) = delete;

  // Registers the handler of an id, replacing an earlier entry of it. A persistent entry takes
  // every arrival of the id; a non-persistent one only the reply that a pending wait delivers.
  // The id's binding must name the handler's record as its record (assertion); without a
  // persistence given, the binding's is taken. A record that stopped decoding part-way is
  // refused, or handed to on_incomplete.
  template <class Rec>
  void Reg(int id, std::string_view handler_name, Handler<Rec> handler, Refuse,
           std::optional<bool> persistent = std::nullopt) {
    Store<Rec>(id, handler_name, std::move(handler), nullptr, persistent);
  }
  template <class Rec>
  void Reg(int id, std::string_view handler_name, Handler<Rec> handler, Handler<Rec> on_incomplete,
           std::optional<bool> persistent = std::nullopt) {
    g_fnDebugAssert(static_cast<bool>(on_incomplete), "CMessageHandler_Reg: no on-incomplete function");
    Store<Rec>(id, handler_name, std::move(handler), std::move(on_incomplete), persistent);
  }

  // The same with an owner whose member function Fn handles the message; the lines name Fn. A
  // reply may come after the screen that asked for it has closed, even after its wait ran out: its
  // handler's owner is one that lives as long as this instance (a manager), never a screen, which
  // hears of the reply through what its owner raises.
  template <auto Fn>
  void Reg(int id, OwnerOf<Fn>* owner, Refuse refuse, std::optional<bool> persistent = std::nullopt) {
    static_assert(!std::is_base_of_v<CUIBaseController, OwnerOf<Fn>>, "a screen owns no message handler");
    Reg<RecordOf<Fn>>(id, HandlerName<Fn>(), Bound<Fn>(owner), refuse, persistent);
  }
  template <auto Fn>
  void Reg(int id, OwnerOf<Fn>* owner, decltype(Fn) on_incomplete, std::optional<bool> persistent = std::nullopt) {
    static_assert(!std::is_base_of_v<CUIBaseController, OwnerOf<Fn>>, "a screen owns no message handler");
    g_fnDebugAssert(on_incomplete != nullptr, "CMessageHandler_Reg: no on-incomplete function");
    Reg<RecordOf<Fn>>(id, HandlerName<Fn>(), Bound<Fn>(owner), Handler<RecordOf<Fn>>([owner, on_incomplete](
                          const RecordOf<Fn>* record, int msg_id) { (owner->*on_incomplete)(record, msg_id); }),
                      persistent);
  }

  // Removing a wait-only entry also ends the waits this instance opened for its id.
  void Unreg(int id);
  // Removes every entry and ends every wait this instance opened (another instance's stay).
  void UnregAll();
  // Waits for one reply of the id; it is dispatched under that id.
  void Wait(int mode, int reply_id);
  // The same as a request's own wait is made (SendWait).
  void Wait(SendWait wait);
  // Dispatches one message; without a reader the handler gets no record.
  void Run(engine::StreamReader* reader, int id);

  // Sends a request. When its binding awaits a reply, the wait for it, in the binding's wait
  // mode, starts first, and ends at once when the engine refuses the send. The binding's wait
  // keeps late: a reply that comes after its time-out still reaches its handler, and until it
  // does the request is not sent again (the answer-awaited line, and for a masked wait what
  // SetAnswerAwaited says).
  // False when not sent. Each form looks the binding up once.
  template <class Rec>
  bool Send(int id, const Rec& record) {
    const MsgBinding& binding = g_fnCheckSendBinding(id, Rec::kName);
    return SendBound(id, record, BindingWait(binding));
  }
  // The binding's wait, with a handler for its time-out.
  template <class Rec>
  bool Send(int id, const Rec& record, std::function<void()> on_timeout) {
    SendWait wait = BindingWait(g_fnCheckSendBinding(id, Rec::kName));
    wait.on_timeout = std::move(on_timeout);
    return SendBound(id, record, std::move(wait));
  }
  // The binding's wait without its mask: it blocks no input, it only times out.
  template <class Rec>
  bool SendUnmasked(int id, const Rec& record) {
    SendWait wait = BindingWait(g_fnCheckSendBinding(id, Rec::kName));
    wait.masked = false;
    return SendBound(id, record, std::move(wait));
  }
  // The same with a wait other than the binding's (reply_id 0: none). A caller says why.
  template <class Rec>
  bool Send(int id, const Rec& record, SendWait wait) {
    g_fnCheckSendBinding(id, Rec::kName);
    return SendBound(id, record, std::move(wait));
  }

  // Whether a wait of this instance for the reply is past its time-out, its reply still owed.
  bool IsAnswerOverdue(int reply_id) const;

  bool Has(int id) const { return table_.count(id) != 0; }
  bool IsPersistent(int id) const;

  // What follows a masked wait of this instance that runs out without a time-out handler of its
  // own, a reply delivered by a wait that is refused as incomplete, and a request not sent
  // because the answer to the last one is still owed: each is told the reply's id.
  void SetWaitTimedOut(std::function<void(int reply_id)> fn) { wait_timed_out_ = std::move(fn); }
  void SetAwaitedReplyRefused(std::function<void(int reply_id)> fn) { awaited_refused_ = std::move(fn); }
  void SetAnswerAwaited(std::function<void(int reply_id)> fn) { answer_awaited_ = std::move(fn); }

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

  template <auto Fn>
  static Handler<RecordOf<Fn>> Bound(OwnerOf<Fn>* owner) {
    g_fnDebugAssert(owner != nullptr, "CMessageHandler_Reg: no handler");
    return [owner](const RecordOf<Fn>* record, int msg_id) { (owner->*Fn)(record, msg_id); };
  }
  template <class Rec>
  void Store(int id, std::string_view handler_name, Handler<Rec> handler, Handler<Rec> on_incomplete,
             std::optional<bool> persistent);
  static SendWait BindingWait(const MsgBinding& binding) {
    return SendWait{binding.reply_id, binding.wait_mode, {}, true, true};
  }
  // Send once the id's binding has been checked.
  template <class Rec>
  bool SendBound(int id, const Rec& record, SendWait wait) {
    const int reply_id = wait.reply_id;
    if (reply_id != 0 && StillOwed(id, reply_id, wait.masked)) return false;
    const NetWaitTicket ticket = reply_id != 0 ? OpenWait(std::move(wait)) : 0;
    if (net_detail::SendRecord(id, record)) return true;
    if (reply_id != 0) net_detail::EndUnsentWait(ticket, reply_id);
    return false;
  }
  // Whether a request awaiting the reply must wait for the one still owed; says so when it must
  // (to the player too, when the request's wait would have held the screen).
  bool StillOwed(int id, int reply_id, bool masked);
  void Store(int id, Entry entry);
  void Cancel(int id, const Entry& entry);
  // The refusal line of an incomplete or out-of-range record, and what follows a refused awaited reply.
  void Refused(int id, std::string_view handler_name, std::string_view record_class, std::string_view what);
  engine::Network::MsgFn Callback();
  NetWaitTicket OpenWait(SendWait wait);
  // Ends the pending waits this instance opened for the id (-1: all of them).
  void EndOwnWaits(int reply_id);

  std::map<int, Entry> table_;
  std::vector<OwnWait> waits_;  // may hold waits that have since ended
  bool awaited_ = false;        // the message being dispatched came through a wait
  std::function<void(int)> wait_timed_out_;
  std::function<void(int)> awaited_refused_;
  std::function<void(int)> answer_awaited_;
  // Callbacks held by the engine check this before reaching a deleted instance.
  std::shared_ptr<CMessageHandler*> self_;
};

template <class Rec>
void CMessageHandler::Store(int id, std::string_view handler_name, Handler<Rec> handler, Handler<Rec> on_incomplete,
                            std::optional<bool> persistent) {
  g_fnDebugAssert(static_cast<bool>(handler), "CMessageHandler_Reg: no handler");
  Entry entry;
  entry.record_class = Rec::kName;
  entry.persistent = g_fnCheckHandlerBinding(id, Rec::kName, persistent);
  // The handler may delete this instance; what follows it checks the instance is still there.
  entry.dispatch = [this, alive = std::weak_ptr<CMessageHandler*>(self_), name = std::string(handler_name),
                    handler = std::move(handler),
                    on_incomplete = std::move(on_incomplete)](engine::StreamReader* reader, int msg_id) {
    std::unique_ptr<Rec> record;
    const Handler<Rec>* run = &handler;
    if (reader) {
      record = std::make_unique<Rec>();
      const bool whole = record->Read(*reader);
      if (!whole) net_detail::ReportIncomplete(msg_id, Rec::kName);
      // A figure that cannot be true refuses the record as a cut one is refused.
      std::optional<msgproto::RangeBreak> broken;
      if constexpr (msgproto::kChecked<Rec>) {
        broken = msgproto::FirstOutOfRange(*record);
        if (broken) net_detail::ReportOutOfRange(msg_id, Rec::kName, msgproto::RangeBreakText(*broken));
      }
      if (!whole || broken) {
        if (!on_incomplete) {
          Refused(msg_id, name, Rec::kName, whole ? "out-of-range" : "incomplete");
          return;
        }
        if (broken) msgproto::KeepLeadingFields(*record, *broken);
        run = &on_incomplete;
      }
    }
    (*run)(record.get(), msg_id);
    if (auto cell = alive.lock(); !cell || !*cell) return;
    VirtualHandlerFinish(msg_id, record.get());
  };
  Store(id, std::move(entry));
}

}  // namespace game
