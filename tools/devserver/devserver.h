// The local game server: listens on loopback, accepts one client at a time and plays the login
// road of an account description with the project's own records and id table: session reply,
// role list, enter reply, invitation code, name checks and first registration. Tests and the
// app push kicks, probes, clock replies, tracker events and stop notices through it. It is
// polled from its owner's thread and stops by itself after a bounded time when asked to.
#pragma once
#include <chrono>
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

  // Runs the socket work that is ready; false once the server has stopped.
  bool Poll();
  void Stop();
  bool stopped() const { return stopped_; }
  bool HasClient() const;
  void CloseClient();

  // Pushes to the connected client.
  void SendKick(int id, int result, int param1 = 0);
  void SendSpeedProbe();
  void SendServerTime(int result, uint32_t time);
  void SendEventTracker(int event_id);
  void SendShutdown(std::string close_time, std::string open_time);
  void SendSession();
  void SendRaw(int id, std::string_view payload);

  const std::vector<Received>& received() const { return received_; }
  int CountOf(int id) const;
  // Every line the server logged, oldest first.
  const std::vector<std::string>& log() const { return log_; }
  // The checks on the client's requests that failed.
  const std::vector<std::string>& failures() const { return failures_; }
  Account& account() { return account_; }

 private:
  void Handle(int id, const std::string& payload);
  void Reply(int id, std::string payload);
  void Log(std::string line);
  void Check(bool ok, std::string what);
  std::string EnterReply() const;
  int Next(std::vector<int>& results, std::size_t& used) const;

  Options options_;
  Account account_;
  std::optional<engine::VerifyKey> key_;
  std::unique_ptr<LoopbackListener> listener_;
  uint64_t clients_seen_ = 0;
  bool closed_logged_ = false;
  bool stopped_ = false;
  std::chrono::steady_clock::time_point deadline_{};
  std::vector<Received> received_;
  std::vector<std::string> log_;
  std::vector<std::string> failures_;
  std::size_t name_checks_ = 0;
  std::size_t registers_ = 0;
};

// The record text of an arriving message of the id (secret fields hidden), as the server logs
// it; whether it decoded whole goes to complete.
std::string DescribeMessage(int id, std::string_view payload, bool* complete);

}  // namespace devserver
