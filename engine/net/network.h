// The engine's network layer as the game sees it: one server connection, sending under a
// message id, per-id message callbacks, the waiting service for replies, numbered waiting masks
// and the waiting notice. The frame loop drives it through Poll(); every call into the game goes
// through Engine::Call. Behaviour on the wire is written down in docs/protocol.md.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/stream.h"
#include "engine/net/tcp_connection.h"

namespace engine {

class Engine;
class FrameWait;

class Network {
 public:
  // A message for the game: the reader over its payload (valid during the call only) and its id.
  // Bytes that did not come from the connection are read by a StreamReader made over them.
  using MsgFn = std::function<void(StreamReader* reader, int id)>;
  // Names one wait for as long as it is pending; 0 names none.
  using WaitTicket = uint64_t;
  // Runs when a wait ends by its time-out.
  using TimeoutFn = std::function<void()>;

  struct PendingWait {
    int mode = 0;
    int reply_id = 0;
    double timeout = 0;   // seconds; 0: none
    double deadline = 0;  // engine clock
    bool masked = true;   // blocks input until the reply, a cancel or the time-out
    WaitTicket ticket = 0;
    bool keeps_late = false;  // past its time-out it still takes its reply
    bool overdue = false;     // kept past its time-out: it takes its late reply, masking nothing
  };
  struct Notice {
    int mode = 0;
    std::string text;
  };

  static constexpr double kDefaultConnectTimeout = 30;
  static constexpr double kDefaultWaitTimeout = 30;
  static constexpr std::size_t kMaxCalls = 10000;

  explicit Network(Engine& engine);
  ~Network();
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;

  // Connection. Connect drops any earlier connection without an event; its outcome is the
  // OnConnect event, or OnException when it fails or the time-out (seconds; 0: none) runs out.
  void Connect(std::string_view host, uint16_t port, double timeout = kDefaultConnectTimeout);
  // Closes at once, without an event; pending waits end and deliver nothing.
  void Disconnect();
  bool IsConnected() const { return conn_.state() == TcpConnection::State::Connected; }
  bool IsConnecting() const { return conn_.state() == TcpConnection::State::Connecting; }
  // Bytes of an unfinished frame received so far.
  std::size_t buffered() const { return conn_.buffered(); }

  // Sends the payload as one frame under the id; false (with a console line) when not connected
  // or when the frame would pass the size limit.
  bool Send(int id, std::string_view payload);
  bool Send(int id, const StreamWriter& writer) { return Send(id, writer.payload()); }
  // The same from the writer's own buffer: a writer with frame header room leaves as it stands.
  // The writer is left empty.
  bool Send(int id, StreamWriter&& writer);

  // Per-id message callback for every arrival of the id (a later one replaces the earlier).
  void SetMsgCallback(int id, MsgFn fn);
  void CancelMsg(int id);
  bool HasMsgCallback(int id) const { return callbacks_.count(id) != 0; }

  // Waits for one message of reply_id and delivers it once to fn; the wait holds a waiting
  // mask until it ends. Waits of one id are answered in the order they were made. A waited id
  // that also has a message callback goes to the wait only. Gives the wait's ticket (0 without
  // a function: no wait). When its time-out runs out, the wait ends and on_timeout runs, as one
  // engine call; one that keeps_late stays instead, overdue and masking nothing, and a reply that
  // comes later still reaches fn, until a cancel or the end of the connection. An unmasked wait
  // blocks no input.
  WaitTicket Wait(int mode, int reply_id, MsgFn fn, TimeoutFn on_timeout = {}, bool masked = true,
                  bool keeps_late = false);
  // Ends the waits of the id (-1: every wait) without delivering anything.
  void CancelWait(int reply_id);
  // Ends the one wait of the ticket without delivering anything; false (and no call recorded)
  // when it has already ended.
  bool EndWait(WaitTicket ticket);
  bool IsWaitPending(WaitTicket ticket) const;
  // Whether the wait of the ticket is pending past its time-out.
  bool IsWaitOverdue(WaitTicket ticket) const;
  std::vector<PendingWait> PendingWaits() const;
  // Seconds after which a wait ends (or, keeping late, is overdue) and its time-out handler runs
  // (0: never). Applies to later waits. The connection stays: only the transport reports it lost.
  void SetWaitTimeout(double seconds) { wait_timeout_ = seconds; }
  double wait_timeout() const { return wait_timeout_; }

  // Numbered waiting masks. Opening an open id or closing a closed one changes nothing.
  void OpenMask(int id);
  void CloseMask(int id);
  // Closes every numbered mask and lifts the masks of pending waits (the waits stay).
  void CancelAllMasks();
  bool IsMaskOpen(int id) const { return masks_.count(id) != 0; }
  bool IsInputBlocked() const;

  // The waiting notice (a recorded stand-in: nothing is drawn).
  void ShowNotice(int mode, std::string text);
  void WithdrawNotice();
  const std::optional<Notice>& notice() const { return notice_; }

  // Every call the game made on this layer, oldest first ("Send 4", "Wait -1 3", "OpenMask
  // 100000" ...), so tests can assert what was asked and in which order.
  std::vector<std::string> Calls() const { return {calls_.begin(), calls_.end()}; }
  void ClearCalls() { calls_.clear(); }

  // Runs the socket work that is ready, delivers what arrived, and ends what timed out.
  void Poll();
  // What the next Poll() waits for: the connection's socket, and the earliest connect or wait
  // time-out.
  void AddWaits(FrameWait& wait) const;

 private:
  // Records the send and refuses it, with its console line, when it cannot go out.
  bool MaySend(int id, std::size_t payload_bytes);
  struct Waiting {
    PendingWait info;
    MsgFn fn;
    TimeoutFn on_timeout;
  };
  void Record(std::string call);
  std::vector<Waiting>::const_iterator FindWait(WaitTicket ticket) const;
  void Deliver(Frame& frame);
  void Dropped(NetDrop drop, const std::string& detail);
  void EndWaits(std::string_view why);
  void CheckTimeouts();
  double Now() const;

  Engine& engine_;
  TcpConnection conn_;
  std::string peer_;  // "host:port" of the current connection
  double connect_timeout_ = 0;
  double connect_deadline_ = 0;  // engine clock; 0: none
  std::map<int, MsgFn> callbacks_;
  std::vector<Waiting> waits_;  // in the order made
  WaitTicket last_ticket_ = 0;
  double wait_timeout_ = kDefaultWaitTimeout;
  std::set<int> masks_;
  std::optional<Notice> notice_;
  std::deque<std::string> calls_;
  bool polling_ = false;
};

}  // namespace engine
