// The layer between message records and the engine's network: sending under an id, the
// per-id callbacks and waits of the dispatcher, waiting masks and the waiting notice, reading a
// record from bytes, and result checkers that turn server codes into tooltips.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/engine.h"
#include "engine/net/stream.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"

namespace game {

// The time argument callers pass to g_fnToolTipTitle.
inline constexpr double g_tooltip_timeout = 3;

// First automatic waiting-mask id.
inline constexpr int kFirstAutoMaskId = 100000;

using NetMsgFn = engine::Network::MsgFn;
using NetWaitTicket = engine::Network::WaitTicket;

// Registers fn for every arrival of id; nothing without a function.
void g_fnNetMsgCallback(std::optional<int> id, NetMsgFn fn);
// Writes "net_cancel_msg<id>" and drops the id's callback; nothing without an id.
void g_fnNetCancelMsg(std::optional<int> id);
// One reply of reply_id, delivered once to fn under the engine's waiting mask; gives the wait's
// ticket (0 without a function). on_timeout runs when the wait's time-out ends it.
// keeps_late: past its time-out the wait still takes its reply (engine::Network::Wait).
NetWaitTicket g_fnNetWaitMsgCallback(int mode, int reply_id, NetMsgFn fn,
                                     engine::Network::TimeoutFn on_timeout = {}, bool masked = true,
                                     bool keeps_late = false);
// Cancels the wait for reply_id; -1 cancels every wait.
void g_fnNetCancelWaitMsg(int reply_id);
// Closes every waiting mask of the engine (the set of open ids is kept).
void g_fnNetCancelAllWaitMaskg();

void g_fnWaitOperate(int mode = 0, std::string_view text = {});
void g_fnCancelWaitOperate();

// Opens an input-blocking mask under the id, or the next automatic id; gives the id.
int g_fnOpenWaitMask(std::optional<int> id = std::nullopt);
// Closes a mask this layer opened; any other id makes no engine call.
void g_fnCloseWaitMask(int id);

namespace net_detail {
void LogSend(int id);
// The console line of a record that stopped decoding part-way.
void ReportIncomplete(int id, std::string_view record_class);
// The console line of a record that holds a figure it cannot hold, and which one (RangeBreakText).
void ReportOutOfRange(int id, std::string_view record_class, std::string_view broken);
bool Send(int id, engine::StreamWriter&& writer);
bool IsWaitPending(NetWaitTicket ticket);
bool IsWaitOverdue(NetWaitTicket ticket);
// The console line of a request not sent while the answer to the last one is owed.
void ReportAnswerAwaited(int id, int reply_id);
// Ends the wait of the ticket, delivering nothing; false when it has already ended.
bool EndWait(NetWaitTicket ticket);
// Ends the wait of a request whose send was refused, with the console line naming its reply id;
// nothing when the wait has already ended.
void EndUnsentWait(NetWaitTicket ticket, int reply_id);
// Forgets the open masks and restarts the automatic ids (script reload, tests).
void Reset();
}  // namespace net_detail

namespace net_detail {
// send_net_msg once the id's binding has been checked.
template <class Rec>
bool SendRecord(int id, const Rec& record) {
  LogSend(id);
  engine::StreamWriter writer;
  writer.ReserveFrameHeader();
  record.Write(writer);
  return Send(id, std::move(writer));
}
}  // namespace net_detail

// Writes the record (fields of the wrong type are reported and writing goes on) and sends it;
// false when the engine refuses the send. The id's binding must name the record's class
// (assertion).
template <class Rec>
bool send_net_msg(int id, const Rec& record) {
  g_fnCheckSendBinding(id, Rec::kName);
  return net_detail::SendRecord(id, record);
}

// A new record read from the bytes, whatever the read reports.
template <class Rec>
std::unique_ptr<Rec> g_fnGetBlobMsg(std::string_view bytes) {
  auto record = std::make_unique<Rec>();
  engine::StreamReader reader(bytes);
  record->Read(reader);
  return record;
}

// The tooltip after a wait that ran out: the server has not answered yet.
void g_fnTipNoAnswer();
// The tooltip of a request not sent again while the answer to the last one is owed.
void g_fnTipAnswerAwaited();
// The tooltip after a reply the player waited for was refused as incomplete.
void g_fnTipUnreadableReply();

// Takes a result code and the arguments of its text: true for 0; otherwise shows the text of
// "<name>.<member>" as a tooltip and gives false. A code without a member, or whose key has no
// dictionary text, shows the code in a sentence.
class CErrCheckFunc {
 public:
  CErrCheckFunc(std::string_view name, std::span<const EnumMember> members);

  template <class... A>
  bool operator()(int code, A&&... args) const {
    if (code == 0) return true;
    const std::string key = Key(code);
    Show(HasText(key) ? g_fnStringFormat(key, std::forward<A>(args)...) : CodeText(code));
    return false;
  }

  // The key of a code; "" for a code no member has.
  std::string Key(int code) const;
  // The sentence shown for a code whose key has no text.
  static std::string CodeText(int code);

 private:
  static bool HasText(const std::string& key);
  void Show(const std::string& text) const;
  std::string name_;
  std::vector<EnumMember> members_;
};

CErrCheckFunc g_fnCreateErrCheckFunc(std::string_view name, std::span<const EnumMember> members);

}  // namespace game
