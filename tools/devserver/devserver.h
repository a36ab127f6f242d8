// The local game server: listens on loopback, accepts one client at a time and plays an account
// description with the project's own records and id table: each request takes the first rule
// that fits it, whose messages go out in order on the server's clock, and the pushes follow the
// enter reply. The login's verify answer is checked before any rule. Tests and the app send
// further messages through it. It is polled from its owner's thread and stops by itself after a
// bounded time when asked to.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/verify.h"
#include "tools/devserver/account.h"
#include "tools/devserver/loopback_listener.h"

namespace devserver {

struct Options {
  std::string verify_key;  // 32 hexadecimal digits; required
  uint16_t port = 0;       // 0: any free port
  double max_seconds = 0;  // wall-clock seconds until the server stops by itself; 0: never
  bool echo = false;       // also write every log line to standard output
};

// One frame the client sent.
struct Received {
  int id = 0;
  std::string name;
  std::string text;      // record text, secret fields hidden
  bool complete = true;  // the record decoded whole
  std::string payload;
};

class DevServer {
 public:
  DevServer(Options options, Account account);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Listens on 127.0.0.1; false with the reason when the key or the port is not usable.
  bool Start(std::string* error);
  uint16_t port() const;

  // The server's clock, in seconds since Start: the steady clock unless one is given here. The
  // server's time is the account's server_time plus the whole seconds of this clock.
  void SetClock(std::function<double()> seconds) { clock_ = std::move(seconds); }

  // Runs the socket work that is ready, handling at most kFramesPerPoll of the client's frames;
  // a client with more than kFloodFrames frames not yet handled is dropped. False once the
  // server has stopped.
  static constexpr std::size_t kFramesPerPoll = 100;
  static constexpr std::size_t kFloodFrames = 1000;
  bool Poll();
  // What the next Poll() waits for: the listener's sockets, the next queued message's time and
  // the time the server stops by itself.
  void AddWaits(engine::FrameWait& wait) const;
  void Stop();
  bool stopped() const { return stopped_; }
  bool HasClient() const;
  void CloseClient();

  // Sends a message of the description's form ({"id", "record", "after", "cut_after"}) to the
  // connected client; false with the reason when it does not fit.
  bool Send(const nlohmann::json& message, std::string* error = nullptr);
  bool Send(int id, const nlohmann::json& record);
  void SendKick(int id, int result, int param1 = 0);
  void SendRaw(int id, std::string_view payload);
  // The server's time: server_time plus the whole seconds of its clock.
  int64_t Now() const;

  const std::vector<Received>& received() const { return received_; }
  int CountOf(int id) const;
  // Every line the server logged, oldest first.
  const std::vector<std::string>& log() const { return log_; }
  // The checks on the client's requests that failed.
  const std::vector<std::string>& failures() const { return failures_; }
  const Account& account() const { return account_; }

 private:
  struct Pending {
    double due;  // seconds on the server's clock
    Message message;
  };
  void Handle(int id, const std::string& payload);
  bool Authenticated(const nlohmann::json& login) const;
  // With a gate: every request but the handshake's two needs a login that passed it.
  bool NeedsLogin(int id) const;
  // A message of the map: its spot push and its replies, held back once the client left it.
  bool IsMapPush(int id) const;
  // Answers a map request from the description's map: the fixed buildings, the blocks around an
  // enter-map request's grid, and the exit logged. False when the map takes no such request.
  bool AnswerMap(int id, const nlohmann::json& fields);
  void CheckExpected(const Rule& rule, const nlohmann::json& fields, bool complete);
  void Queue(const Message& message, double from);
  void SendDue();
  void Deliver(const Message& message);
  double Seconds() const;
  // The times a record sent now counts from, with the values it reads.
  SendTimes Times();
  void Log(std::string line);
  // Plays every PvP battle that the rules' replies carry on the server host and logs its end.
  void PlayPvpBattles();
  void Check(bool ok, std::string what);

  Options options_;
  Account account_;
  std::optional<engine::VerifyKey> key_;
  std::unique_ptr<LoopbackListener> listener_;
  bool closed_logged_ = false;
  bool stopped_ = false;
  std::chrono::steady_clock::time_point deadline_{};
  std::vector<Received> received_;
  std::vector<std::string> log_;
  std::vector<std::string> failures_;
  std::function<double()> clock_;
  std::chrono::steady_clock::time_point started_{};
  std::vector<int64_t> uses_;          // by rule, over the server's life
  std::vector<Pending> pending_;       // by due time, then in order of queueing
  std::optional<int64_t> entered_;     // the server's time at its latest enter reply
  std::optional<uint32_t> challenge_;  // of the last session reply to this client
  bool logged_in_ = false;             // this client's verify answer passed the gate
  bool left_map_ = false;              // this client sent the map's exit request since it entered
};

// The record text of an arriving message of the id (secret fields hidden), as the server logs
// it; whether it decoded whole goes to complete.
std::string DescribeMessage(int id, std::string_view payload, bool* complete);

}  // namespace devserver
