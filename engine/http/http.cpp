#include "engine/http/http.h"

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool ValidHost(std::string_view host) {
  if (host.empty()) return false;
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return false;
    for (char c : host.substr(1, host.size() - 2))
      if (!(IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.')) return false;
    return true;
  }
  for (char c : host)
    if (!(IsAlnum(c) || c == '-' || c == '.')) return false;
  return true;
}

bool ValidPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  int value = 0;
  for (char c : port) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

time_t RealSeconds(double seconds) {
  if (!(seconds >= 1)) return 1;
  return seconds > 3600 ? 3600 : static_cast<time_t>(std::ceil(seconds));
}

}  // namespace

std::optional<HttpUrl> ParseHttpUrl(std::string_view url) {
  for (char c : url)
    if (c <= ' ' || c > '~') return std::nullopt;
  std::string_view rest;
  std::string scheme;
  for (std::string_view s : {std::string_view("http://"), std::string_view("https://")}) {
    if (url.size() >= s.size()) {
      std::string head(url.substr(0, s.size()));
      for (char& c : head)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (head == s) {
        scheme = head;
        rest = url.substr(s.size());
      }
    }
  }
  if (scheme.empty()) return std::nullopt;
  std::size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  std::string_view path = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  if (authority.find('@') != std::string_view::npos) return std::nullopt;
  if (path.find('#') != std::string_view::npos) return std::nullopt;
  std::string_view host = authority;
  std::size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    if (!ValidPort(authority.substr(colon + 1))) return std::nullopt;
    host = authority.substr(0, colon);
  }
  if (!ValidHost(host)) return std::nullopt;
  HttpUrl out;
  out.scheme_host_port = scheme + std::string(authority);
  out.path = path.empty() ? "/" : (path.front() == '?' ? "/" + std::string(path) : std::string(path));
  return out;
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (IsAlnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

struct Http::Job {
  HttpId id = 0;
  HttpRequest request;
  HttpUrl url;
  HttpDone done;
  std::unique_ptr<httplib::Client> client;
  TimerId timer = 0;
  std::thread worker;
  std::mutex mutex;
  bool finished = false;  // guarded by mutex, as is result until then
  HttpResult result;

  bool Finished() {
    std::lock_guard lock(mutex);
    return finished;
  }
  // Unblocks the worker and waits for it. A stop that lands before the worker has opened its
  // socket does nothing, so it is repeated until the worker gives up.
  void StopAndJoin() {
    while (!Finished()) {
      client->stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (worker.joinable()) worker.join();
  }
};

namespace {

// The worker's whole task: one request, its answer cut off at the size limit.
void RunRequest(httplib::Client& client, const HttpRequest& request, const std::string& path, HttpResult& out) {
  std::string body;
  bool too_large = false;
  httplib::Request req;
  req.method = request.method;
  req.path = path;
  if (request.method == "POST") {
    req.body = request.body;
    req.set_header("Content-Type", request.content_type);
  }
  req.content_receiver = [&](const char* data, size_t n, uint64_t, uint64_t) {
    if (n > request.max_bytes - body.size()) {
      too_large = true;
      return false;
    }
    body.append(data, n);
    return true;
  };
  httplib::Result res = client.send(req);
  if (too_large) {
    out.status = HttpStatus::TooLarge;
    out.error = "the answer is longer than " + std::to_string(request.max_bytes) + " bytes";
  } else if (!res) {
    out.status = HttpStatus::Failed;
    out.error = httplib::to_string(res.error());
  } else {
    out.http_code = res->status;
    if (res->status >= 200 && res->status < 300) {
      out.status = HttpStatus::Ok;
      out.body = std::move(body);
    } else {
      out.status = HttpStatus::Failed;
      out.error = "HTTP status " + std::to_string(res->status);
    }
  }
}

}  // namespace

Http::Http(Engine& engine) : engine_(engine) {}

Http::~Http() {
  for (auto& [id, job] : jobs_) {
    engine_.timers().Cancel(job->timer);
    job->StopAndJoin();
  }
  for (auto& [id, job] : retired_) job->StopAndJoin();
}

HttpId Http::Start(HttpRequest request, HttpDone done) {
  auto url = ParseHttpUrl(request.url);
  if (!url || (request.method != "GET" && request.method != "POST")) {
    engine_.console().Line("http: refused " + request.method + " of a malformed address");
    return 0;
  }
  if (request.tries > 1 && done) {
    HttpRequest again = request;
    again.tries -= 1;
    done = [this, again = std::move(again), done = std::move(done)](const HttpResult& result) {
      const bool retry = result.status == HttpStatus::Failed || result.status == HttpStatus::TimedOut;
      if (retry && Start(again, done) != 0) return;
      done(result);
    };
  }
  auto job = std::make_unique<Job>();
  job->id = next_id_++;
  job->url = std::move(*url);
  job->request = std::move(request);
  job->done = std::move(done);
  job->client = std::make_unique<httplib::Client>(job->url.scheme_host_port);
  const time_t real = RealSeconds(job->request.timeout_seconds);
  job->client->set_connection_timeout(real);
  job->client->set_read_timeout(real);
  job->client->set_write_timeout(real);
  job->client->set_url_encode(false);  // the address holds only printable ASCII already
  job->client->set_keep_alive(false);

  const HttpId id = job->id;
  job->timer = engine_.timers().Once(std::max(job->request.timeout_seconds, 0.0),
                                     [this, id](TimerId, double) { TimeOut(id); });
  Job* raw = job.get();
  raw->worker = std::thread([raw] {
    HttpResult result;
    RunRequest(*raw->client, raw->request, raw->url.path, result);
    std::lock_guard lock(raw->mutex);
    raw->result = std::move(result);
    raw->finished = true;
  });
  jobs_.emplace(id, std::move(job));
  return id;
}

HttpId Http::Download(HttpDownload download, HttpDone done) {
  if (!download_offered_) return 0;
  downloads_.push_back(download);
  HttpRequest request;
  request.url = std::move(download.url);
  request.tries = download.tries;
  return Start(std::move(request), std::move(done));
}

void Http::Retire(std::unique_ptr<Job> job) {
  engine_.timers().Cancel(job->timer);
  job->done = nullptr;
  const HttpId id = job->id;
  retired_.emplace(id, std::move(job));
}

void Http::Cancel(HttpId id) {
  auto it = jobs_.find(id);
  if (it == jobs_.end()) return;
  auto job = std::move(it->second);
  jobs_.erase(it);
  job->client->stop();
  Retire(std::move(job));
}

void Http::TimeOut(HttpId id) {
  auto it = jobs_.find(id);
  if (it == jobs_.end()) return;
  auto job = std::move(it->second);
  jobs_.erase(it);
  HttpResult result;
  if (job->Finished()) {
    std::lock_guard lock(job->mutex);
    result = std::move(job->result);
  } else {
    job->client->stop();
    result.status = HttpStatus::TimedOut;
    result.error = "no answer within " + std::to_string(job->request.timeout_seconds) + " s";
  }
  HttpDone done = std::move(job->done);
  Retire(std::move(job));
  if (done) done(result);  // already inside the timer's engine call
}

void Http::JoinRetired(bool wait) {
  for (auto it = retired_.begin(); it != retired_.end();) {
    if (wait || it->second->Finished()) {
      it->second->StopAndJoin();
      it = retired_.erase(it);
    } else {
      ++it;
    }
  }
}

void Http::Poll() {
  std::vector<HttpId> finished;
  for (auto& [id, job] : jobs_)
    if (job->Finished()) finished.push_back(id);
  for (HttpId id : finished) {
    auto it = jobs_.find(id);
    if (it == jobs_.end()) continue;  // cancelled by an earlier completion
    auto job = std::move(it->second);
    jobs_.erase(it);
    engine_.timers().Cancel(job->timer);
    if (job->worker.joinable()) job->worker.join();
    HttpResult result = std::move(job->result);
    HttpDone done = std::move(job->done);
    job.reset();
    if (done) engine_.Call("http", [&] { done(result); });
  }
  JoinRetired(false);
}

bool Http::WaitIdle(double max_seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(max_seconds);
  auto all_finished = [this] {
    for (auto& [id, job] : jobs_)
      if (!job->Finished()) return false;
    for (auto& [id, job] : retired_)
      if (!job->Finished()) return false;
    return true;
  };
  bool idle = all_finished();
  while (!idle && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    idle = all_finished();
  }
  Poll();
  return idle;
}

}  // namespace engine
