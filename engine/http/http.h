// HTTP requests (download and post) for the game: each runs on a worker thread of its own, and
// its completion runs on the engine's thread, from the frame loop, as one engine call. A time-out
// on the engine clock ends a request that has not finished.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/timers.h"

namespace engine {

class Engine;

struct HttpRequest {
  std::string method = "GET";  // GET or POST
  std::string url;             // http:// or https://, host, optional port, path
  std::string body;            // POST only
  std::string content_type = "application/octet-stream";
  std::size_t max_bytes = std::size_t{1} << 20;  // a longer answer fails as TooLarge
  double timeout_seconds = 15;                   // on the engine clock
  int tries = 1;  // a request that fails or times out is started again until this many have run
};

// A file download as the platform offers it: a GET whose answer is the file's bytes. a and b are
// the platform's own arguments, kept with the download and handed over unchanged.
struct HttpDownload {
  std::string url;
  std::string a;
  std::string b;
  int tries = 1;
};

enum class HttpStatus { Ok, Failed, TimedOut, TooLarge };

struct HttpResult {
  HttpStatus status = HttpStatus::Failed;
  int http_code = 0;  // the server's status; 0 when no answer arrived
  std::string body;   // only with Ok
  std::string error;  // why it failed
};

using HttpDone = std::function<void(const HttpResult&)>;
using HttpId = uint64_t;

// The parts of an address the client connects with; none unless the address is http or https,
// has a host, and holds only printable ASCII without blanks or user information.
struct HttpUrl {
  std::string scheme_host_port;
  std::string path;  // begins with "/"
};
std::optional<HttpUrl> ParseHttpUrl(std::string_view url);

// Percent-encodes every byte outside A-Z a-z 0-9 - . _ ~ (for one path segment).
std::string PercentEncode(std::string_view text);

class Http {
 public:
  explicit Http(Engine& engine);
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // Starts the request; done runs later, never inside Start. A refused address gives one console
  // line and 0.
  HttpId Start(HttpRequest request, HttpDone done);
  // Whether the platform offers file download (tests switch it off).
  bool DownloadOffered() const { return download_offered_; }
  void SetDownloadOffered(bool offered) { download_offered_ = offered; }
  // Starts a download as Start does; 0 without the offer. Every download started is kept in
  // Downloads().
  HttpId Download(HttpDownload download, HttpDone done);
  const std::vector<HttpDownload>& Downloads() const { return downloads_; }
  // Drops a request: its done never runs.
  void Cancel(HttpId id);
  // Requests whose done has not run yet.
  std::size_t Pending() const { return jobs_.size(); }

  // Runs done for every finished request, in start order (the frame loop calls this).
  void Poll();
  // Tests: waits in real time, at most max_seconds, until no request is running, then polls.
  // False when some request was still running.
  bool WaitIdle(double max_seconds);

 private:
  struct Job;
  void TimeOut(HttpId id);
  void Retire(std::unique_ptr<Job> job);
  void JoinRetired(bool wait);

  Engine& engine_;
  std::map<HttpId, std::unique_ptr<Job>> jobs_;
  std::map<HttpId, std::unique_ptr<Job>> retired_;  // done dropped or delivered, worker not joined
  HttpId next_id_ = 1;
  bool download_offered_ = true;
  std::vector<HttpDownload> downloads_;
};

}  // namespace engine
