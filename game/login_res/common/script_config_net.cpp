/*
 * Forwards message traffic to the engine's network object: sending, per-id callbacks, waits,
 * notices and input masks, with console lines for sends, refusals and unreadable records. The only
 * state kept here is the set of open masks and the counter of automatic ids, which opening,
 * closing and Reset share through Masks(). The net_detail functions serve the send templates,
 * which log a record, write it and then hand it over. The result checker works apart from the
 * network: it turns a code into a dictionary key and shows that text as a tooltip.
 */
#include "game/login_res/common/script_config_net.h"

#include <set>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/script_config.h"

namespace game {
namespace {

struct MaskState {
  std::set<int> open;
  int next_auto = kFirstAutoMaskId;
};

// The state is made at the first call, so it does not depend on the order in which globals are
// initialised.
MaskState& Masks() {
  static MaskState state;
  return state;
}

engine::Network& Net() { return Eng().net(); }
engine::Console& Console() { return Eng().console(); }

std::string IdColumns(int id) { return "\t" + std::to_string(id) + "\t" + g_fnMsgID2Str(id); }

}  // namespace

void g_fnNetMsgCallback(std::optional<int> id, NetMsgFn fn) {
  // With either part missing, a callback already registered for the id stays in place.
  if (!id || !fn) return;
  Net().SetMsgCallback(*id, std::move(fn));
}

void g_fnNetCancelMsg(std::optional<int> id) {
  if (!id) return;
  // Nothing separates the text and the number: id 12 gives "net_cancel_msg12".
  Console().Line("net_cancel_msg" + std::to_string(*id));
  Net().CancelMsg(*id);
}

NetWaitTicket g_fnNetWaitMsgCallback(int mode, int reply_id, NetMsgFn fn, engine::Network::TimeoutFn on_timeout,
                                     bool masked, bool keeps_late) {
  return Net().Wait(mode, reply_id, std::move(fn), std::move(on_timeout), masked, keeps_late);
}

void g_fnNetCancelWaitMsg(int reply_id) { Net().CancelWait(reply_id); }

void g_fnNetCancelAllWaitMaskg() { Net().CancelAllMasks(); }

void g_fnWaitOperate(int mode, std::string_view text) { Net().ShowNotice(mode, std::string(text)); }

void g_fnCancelWaitOperate() { Net().WithdrawNotice(); }

int g_fnOpenWaitMask(std::optional<int> id) {
  MaskState& masks = Masks();
  // Automatic ids run 100000, 100001 and so on; an id given by the caller does not advance the
  // counter.
  const int mask = id ? *id : masks.next_auto++;
  // Opening one id twice leaves a single entry, so the first close removes it and a second close
  // does nothing.
  masks.open.insert(mask);
  Net().OpenMask(mask);
  return mask;
}

void g_fnCloseWaitMask(int id) {
  // Ids survive g_fnNetCancelAllWaitMaskg, so a later close of such an id still reaches the engine
  // once.
  if (Masks().open.erase(id) == 0) return;
  Net().CloseMask(id);
}

namespace net_detail {

void LogSend(int id) { Console().Line("Send---------------" + IdColumns(id)); }

void ReportIncomplete(int id, std::string_view record_class) {
  Console().Line("Recv incomplete record" + IdColumns(id) + "\t" + std::string(record_class));
}

void ReportOutOfRange(int id, std::string_view record_class, std::string_view broken) {
  Console().Line("Recv out-of-range record" + IdColumns(id) + "\t" + std::string(record_class) + "\t" +
                 std::string(broken));
}

bool Send(int id, engine::StreamWriter&& writer) { return Net().Send(id, std::move(writer)); }

bool IsWaitPending(NetWaitTicket ticket) { return Net().IsWaitPending(ticket); }

bool IsWaitOverdue(NetWaitTicket ticket) { return Net().IsWaitOverdue(ticket); }

void ReportAnswerAwaited(int id, int reply_id) {
  Console().Line("Unsent-------------" + IdColumns(id) + "\tthe answer " + g_fnMsgID2Str(reply_id) +
                 " to the last one is still awaited");
}

bool EndWait(NetWaitTicket ticket) { return Net().EndWait(ticket); }

void EndUnsentWait(NetWaitTicket ticket, int reply_id) {
  // The line is written only when this call ended the wait, not when it was already over.
  if (EndWait(ticket)) Console().Line("WaitCancel---------" + IdColumns(reply_id));
}

// Only the bookkeeping is cleared; no mask is closed in the engine.
void Reset() { Masks() = MaskState{}; }

}  // namespace net_detail

CErrCheckFunc::CErrCheckFunc(std::string_view name, std::span<const EnumMember> members)
    : name_(name), members_(members.begin(), members.end()) {}

// For a checker named "mail" with a member Full of value 3, code 3 gives "mail.Full".
std::string CErrCheckFunc::Key(int code) const {
  // With two members of one code, the first declared gives the key.
  for (const EnumMember& m : members_)
    if (m.value == code) return name_ + "." + std::string(m.name);
  return {};
}

// The empty key of a code without a member is turned away before the dictionary is asked.
bool CErrCheckFunc::HasText(const std::string& key) { return !key.empty() && Eng().dictionary().Has(key); }

std::string CErrCheckFunc::CodeText(int code) {
  Console().Line("result code " + std::to_string(code) + " has no text");
  return g_fnStringFormat("net_result_code", code);
}

void CErrCheckFunc::Show(const std::string& text) const { g_fnToolTipTitle(g_tooltip_timeout, text); }

void g_fnTipNoAnswer() { g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("net_wait_timed_out")); }

void g_fnTipAnswerAwaited() { g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("net_answer_awaited")); }

void g_fnTipUnreadableReply() { g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("net_reply_unreadable")); }

CErrCheckFunc g_fnCreateErrCheckFunc(std::string_view name, std::span<const EnumMember> members) {
  return CErrCheckFunc(name, members);
}

}  // namespace game
