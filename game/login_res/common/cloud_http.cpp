/*
 * Starts posts and downloads on the engine's HTTP service and gives failures one common path. The
 * caller's callback is first wrapped by Reporting; the wrapped one goes to the service and, if the
 * request is refused, to FailLater, so both ways print the line and reach the caller alike.
 */
#include "game/login_res/common/cloud_http.h"

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"

namespace game {

std::optional<std::string> g_clound_http_url;
std::optional<std::string> g_clound_key;

namespace {

// The callback wrapped so that a failure prints one line first.
CloudDone Reporting(std::string_view who, CloudDone callback) {
  return [who = std::string(who), callback = std::move(callback)](const engine::HttpResult& result) {
    if (result.status != engine::HttpStatus::Ok) Eng().console().Line(who + ": failed: " + result.error);
    // An empty callback is allowed: the wrapper itself can always be called, so the other
    // functions need no check.
    if (callback) callback(result);
  };
}

// A request the service refused at once still answers its callback, later, as the service would.
void FailLater(const CloudDone& done, std::string error) {
  // The timer keeps the callback from running inside the call that starts the request, so the
  // caller has its return value first.
  Eng().timers().Once(0, [done, error = std::move(error)](engine::TimerId, double) {
    engine::HttpResult result;
    result.error = error;
    done(result);
  });
}

engine::HttpId Started(engine::HttpId id, const CloudDone& done) {
  // An id of 0 means the request never started, so the answer has to come from here.
  if (id == 0) FailLater(done, "the address was refused");
  return id;
}

}  // namespace

namespace cloud_http {

engine::HttpId PostBytes(std::string_view who, std::string url, std::string body, CloudDone callback, int tries) {
  CloudDone done = Reporting(who, std::move(callback));
  engine::HttpRequest request;
  request.method = "POST";
  request.url = std::move(url);
  request.body = std::move(body);
  request.tries = tries;
  // The service gets a copy of done, because Started may still need it for a refusal.
  return Started(Eng().http().Start(std::move(request), done), done);
}

void Reset() {
  g_clound_http_url.reset();
  g_clound_key.reset();
}

}  // namespace cloud_http

engine::HttpId g_CloudHttpPost(std::string data, CloudDone callback) {
  if (!g_clound_http_url) {
    FailLater(Reporting("g_CloudHttpPost", std::move(callback)), "no cloud address is set");
    return 0;
  }
  return cloud_http::PostBytes("g_CloudHttpPost", *g_clound_http_url, std::move(data), std::move(callback), 1);
}

std::optional<engine::HttpId> g_CloudDownloadFile(std::string url, std::string a, std::string b, CloudDone callback,
                                                  int tries) {
  // An empty result means the callback will not be called, whereas a returned 0 means a failure is
  // still on its way to it.
  if (!Eng().http().DownloadOffered()) return std::nullopt;
  CloudDone done = Reporting("g_CloudDownloadFile", std::move(callback));
  return Started(Eng().http().Download({std::move(url), std::move(a), std::move(b), tries}, done), done);
}

}  // namespace game
