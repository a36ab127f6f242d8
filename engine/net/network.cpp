/*
 * Carries messages over one connection and matches incoming ones to whoever expects them. Sends
 * are checked by MaySend before they are framed and passed on. Incoming frames, connection changes
 * and timeouts are acted on only in Poll, which fires login events and runs the handlers. A wait
 * lives in waits_ until its reply, a cancel, a timeout or the end of the connection removes it,
 * though one that keeps late outlasts its timeout. Deadlines are times on the engine clock, with 0
 * for none.
 */
#include "engine/net/network.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/frame_wait.h"

namespace engine {

Network::Network(Engine& engine) : engine_(engine) {}

Network::~Network() = default;

double Network::Now() const { return engine_.clock().Now(); }

// Keeps the newest kMaxCalls entries by dropping the oldest one when a new entry passes the limit.
void Network::Record(std::string call) {
  calls_.push_back(std::move(call));
  if (calls_.size() > kMaxCalls) calls_.pop_front();
}

// Waits opened before this call are ended by it, so those for the new connection must be opened
// afterwards. Message callbacks and open masks carry over. A timeout of 0 or less sets no connect
// deadline.
void Network::Connect(std::string_view host, uint16_t port, double timeout) {
  peer_ = std::string(host) + ":" + std::to_string(port);
  Record("Connect " + peer_);
  EndWaits("a new connection");
  conn_.Connect(host, port);
  connect_timeout_ = timeout;
  connect_deadline_ = timeout > 0 ? Now() + timeout : 0;
}

void Network::Disconnect() {
  Record("Disconnect");
  conn_.Close();
  connect_deadline_ = 0;
  EndWaits("disconnect");
}

// The attempt is recorded before the checks, so refused sends show up among the calls as well.
bool Network::MaySend(int id, std::size_t payload_bytes) {
  Record("Send " + std::to_string(id));
  if (id < 0) {
    engine_.console().Line("net: send of message " + std::to_string(id) + " refused: not a message id");
    return false;
  }
  if (!IsConnected()) {
    engine_.console().Line("net: send of message " + std::to_string(id) + " refused: not connected");
    return false;
  }
  // The limit counts 4 bytes on top of the payload, so the largest payload that passes is
  // kMaxFrameBytes - 4.
  if (payload_bytes + 4 > wire_limits::kMaxFrameBytes) {
    engine_.console().Line("net: send of message " + std::to_string(id) + " refused: " +
                           std::to_string(payload_bytes) + " bytes pass the frame limit");
    return false;
  }
  return true;
}

bool Network::Send(int id, std::string_view payload) {
  return MaySend(id, payload.size()) && conn_.Send(EncodeFrame(static_cast<uint32_t>(id), payload));
}

bool Network::Send(int id, StreamWriter&& writer) {
  if (!MaySend(id, writer.size())) {
    // A refused message is discarded here, so its content does not stay in the caller's writer.
    writer.Clear();
    return false;
  }
  return conn_.Send(writer.TakeFrame(static_cast<uint32_t>(id)));
}

// One callback is held per id and a new one replaces it. An empty function is ignored and leaves
// the present callback in place; CancelMsg is the way to remove it.
void Network::SetMsgCallback(int id, MsgFn fn) {
  if (!fn) return;
  Record("MsgCallback " + std::to_string(id));
  callbacks_[id] = std::move(fn);
}

void Network::CancelMsg(int id) {
  Record("CancelMsg " + std::to_string(id));
  callbacks_.erase(id);
}

// Returns 0 when there is no function to call, and no wait is opened. Several waits may share a
// reply id; they are kept in opening order, and each arriving reply goes to the oldest.
Network::WaitTicket Network::Wait(int mode, int reply_id, MsgFn fn, TimeoutFn on_timeout, bool masked,
                                  bool keeps_late) {
  if (!fn) return 0;
  Record("Wait " + std::to_string(mode) + " " + std::to_string(reply_id));
  // Fixed when the wait opens: at clock 100 with a timeout of 15 it is 115, and changing
  // wait_timeout_ later does not move it.
  const double deadline = wait_timeout_ > 0 ? Now() + wait_timeout_ : 0;
  const WaitTicket ticket = ++last_ticket_;
  waits_.push_back({PendingWait{mode, reply_id, wait_timeout_, deadline, masked, ticket, keeps_late},
                    std::move(fn), std::move(on_timeout)});
  return ticket;
}

// Removes every wait for the id, or all waits for -1, without running their timeout handlers.
void Network::CancelWait(int reply_id) {
  Record("CancelWait " + std::to_string(reply_id));
  std::erase_if(waits_, [&](const Waiting& w) { return reply_id == -1 || w.info.reply_id == reply_id; });
}

std::vector<Network::Waiting>::const_iterator Network::FindWait(WaitTicket ticket) const {
  return std::find_if(waits_.begin(), waits_.end(), [&](const Waiting& w) { return w.info.ticket == ticket; });
}

// Ends just the one wait, even when others share its reply id, and records the call only if the
// wait was still there.
bool Network::EndWait(WaitTicket ticket) {
  auto it = FindWait(ticket);
  if (it == waits_.end()) return false;
  Record("EndWait " + std::to_string(it->info.reply_id));
  waits_.erase(it);
  return true;
}

bool Network::IsWaitPending(WaitTicket ticket) const {
  return FindWait(ticket) != waits_.end();
}

bool Network::IsWaitOverdue(WaitTicket ticket) const {
  auto it = FindWait(ticket);
  return it != waits_.end() && it->info.overdue;
}

std::vector<Network::PendingWait> Network::PendingWaits() const {
  std::vector<PendingWait> out;
  for (const auto& w : waits_) out.push_back(w.info);
  return out;
}

void Network::OpenMask(int id) {
  Record("OpenMask " + std::to_string(id));
  masks_.insert(id);
}

void Network::CloseMask(int id) {
  Record("CloseMask " + std::to_string(id));
  masks_.erase(id);
}

// Waits keep running and can still be answered; they only stop blocking input.
void Network::CancelAllMasks() {
  Record("CancelAllMasks");
  masks_.clear();
  for (auto& w : waits_) w.info.masked = false;
}

// Ending the waits lifts their masks, but masks opened by id survive even a lost connection until
// they are closed or cancelled.
bool Network::IsInputBlocked() const {
  return !masks_.empty() || std::any_of(waits_.begin(), waits_.end(), [](const Waiting& w) { return w.info.masked; });
}

void Network::ShowNotice(int mode, std::string text) {
  // Recorded first because the next line moves the text away.
  Record("ShowNotice " + std::to_string(mode) + " " + text);
  notice_ = Notice{mode, std::move(text)};
}

void Network::WithdrawNotice() {
  Record("WithdrawNotice");
  notice_.reset();
}

// Neither the reply function nor the timeout handler of a dropped wait is run; the console line is
// the only report.
void Network::EndWaits(std::string_view why) {
  if (waits_.empty()) return;
  engine_.console().Line("net: " + std::to_string(waits_.size()) + " pending wait(s) ended by " + std::string(why));
  waits_.clear();
}

void Network::Poll() {
  // A frame loop run from inside a delivery would deliver out of order; the outer Poll goes on.
  if (polling_) return;
  polling_ = true;
  std::vector<TcpConnection::Happening> happened;
  conn_.Poll(happened);
  // A callback that reconnects or disconnects makes the rest of this batch stale.
  const uint64_t generation = conn_.generation();
  for (auto& h : happened) {
    // If the first of three received frames has a handler that disconnects, the other two are
    // skipped.
    if (conn_.generation() != generation) break;
    switch (h.kind) {
      case TcpConnection::Happening::Kind::Connected:
        connect_deadline_ = 0;
        engine_.net_login().Fire(NetLoginEvent::OnConnect);
        break;
      case TcpConnection::Happening::Kind::Received:
        Deliver(h.frame);
        break;
      case TcpConnection::Happening::Kind::Dropped:
        Dropped(h.drop, h.detail);
        break;
    }
  }
  // Timeouts are checked after the deliveries, so a reply taken in by the same Poll that passes
  // its deadline still counts as in time.
  CheckTimeouts();
  polling_ = false;
}

// Overdue waits are left out because their deadlines have already passed and would keep asking for
// a wake-up in the past.
void Network::AddWaits(FrameWait& wait) const {
  conn_.AddWaits(wait);
  const double now = Now();
  if (connect_deadline_ > 0 && IsConnecting()) wait.WakeWithin(connect_deadline_ - now);
  for (const Waiting& w : waits_)
    if (w.info.deadline > 0 && !w.info.overdue) wait.WakeWithin(w.info.deadline - now);
}

// An id above INT_MAX, such as 2147483648, fits no int, so it skips the lookup and is dropped as
// having no receiver. Looking it up as -1 could match an entry registered under -1.
void Network::Deliver(Frame& frame) {
  const bool in_range = frame.id <= static_cast<uint32_t>(INT_MAX);
  const int id = in_range ? static_cast<int>(frame.id) : -1;
  MsgFn fn;
  if (in_range) {
    // The wait wins over a message callback of the same id: the reply is delivered once.
    auto wait = std::find_if(waits_.begin(), waits_.end(), [&](const Waiting& w) { return w.info.reply_id == id; });
    if (wait != waits_.end()) {
      if (wait->info.overdue)
        engine_.console().Line(fmt::format("net: message {} answers its wait {:.0f} s after it timed out", id,
                                           Now() - wait->info.deadline));
      // The wait is taken out before its function runs, so the function may open or cancel waits
      // freely, and a mask held by this wait is already lifted.
      fn = std::move(wait->fn);
      waits_.erase(wait);
    } else if (auto cb = callbacks_.find(id); cb != callbacks_.end()) {
      fn = cb->second;  // a copy: the callback may cancel itself
    }
  }
  if (!fn) {
    engine_.console().Line("net: message " + std::to_string(frame.id) + " has no receiver, " +
                           std::to_string(frame.payload.size()) + " bytes dropped");
    return;
  }
  // The reader lives only for this call, so a receiver must not keep the pointer.
  StreamReader reader(frame.payload);
  engine_.Call("net", [&] { fn(&reader, id); });
}

// The old deadline and waits are cleared before the login event fires. A handler that reconnects
// at once would otherwise lose its new deadline and waits.
void Network::Dropped(NetDrop drop, const std::string& detail) {
  connect_deadline_ = 0;
  std::string line;
  // Stays OnException for a failed or timed-out connect and for a malformed frame; an established
  // connection that closes or is lost changes it to OnDisconnect.
  NetLoginEvent event = NetLoginEvent::OnException;
  switch (drop) {
    case NetDrop::ConnectFailed:
      line = "net: connect to " + peer_ + " failed: " + detail;
      break;
    case NetDrop::ConnectTimeout:
      line = "net: connect to " + peer_ + " timed out after " + detail + " s";
      break;
    case NetDrop::PeerClosed:
      line = "net: connection to " + peer_ + " closed by the server" + (detail.empty() ? "" : " (" + detail + ")");
      event = NetLoginEvent::OnDisconnect;
      break;
    case NetDrop::Lost:
      line = "net: connection to " + peer_ + " lost: " + detail;
      event = NetLoginEvent::OnDisconnect;
      break;
    case NetDrop::Malformed:
      line = "net: malformed frame from " + peer_ + " (" + detail + "), connection dropped";
      break;
  }
  engine_.console().Line(line);
  EndWaits("the lost connection");
  engine_.net_login().Fire(event, std::string(NetDropReason(drop)));
}

void Network::CheckTimeouts() {
  const double now = Now();
  if (connect_deadline_ > 0 && IsConnecting() && now >= connect_deadline_) {
    // Closed before the drop is reported, so a login handler that connects again does not have its
    // new attempt closed here.
    conn_.Close();
    Dropped(NetDrop::ConnectTimeout, fmt::format("{}", connect_timeout_));
  }
  // The handlers run once every timed-out wait is ended or marked: one may open or cancel waits.
  // A wait that runs out says nothing of the connection (the heartbeat awaits no answer, so
  // silence is no sign of a dead peer): only the transport ends it. One that keeps late stays for
  // the reply the server still owes, masking nothing; its deadline tells how late the reply came.
  std::vector<TimeoutFn> handlers;
  for (auto it = waits_.begin(); it != waits_.end();) {
    PendingWait& info = it->info;
    // Skipping overdue waits makes each timeout reported once, though a late-keeping wait stays in
    // the list for later passes.
    if (info.overdue || info.deadline <= 0 || now < info.deadline) {
      ++it;
      continue;
    }
    engine_.console().Line(fmt::format("net: wait for message {} timed out after {} s", info.reply_id, info.timeout));
    // Moved out before the wait may be erased, since the handler has to outlive it.
    if (it->on_timeout) handlers.push_back(std::move(it->on_timeout));
    if (info.keeps_late) {
      info.overdue = true;
      info.masked = false;
      ++it;
    } else {
      it = waits_.erase(it);
    }
  }
  // Handlers run in the order their waits were opened, and the remaining ones still run if an
  // earlier one disconnects.
  for (TimeoutFn& fn : handlers) engine_.Call("net", fn);
}

}  // namespace engine
