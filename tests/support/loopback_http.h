// A real HTTP server on 127.0.0.1 for tests, on a port of its own, serving on its own thread.
#pragma once
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace test_support {

class LoopbackHttp {
 public:
  // Add handlers to server() before Start.
  httplib::Server& server() { return server_; }

  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackHttp() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace test_support
