// Thin wrappers of the engine's HTTP service for the cloud service: a post of data to its
// address, a post of a message record's wire bytes, and a file download when the platform offers
// one. A failure reaches the callback as a failed result, with a console line.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/http/http.h"
#include "engine/net/stream.h"

namespace game {

// Both unset at start; g_clound_key is held for the service and never read or printed.
extern std::optional<std::string> g_clound_http_url;
extern std::optional<std::string> g_clound_key;

using CloudDone = engine::HttpDone;

// Posts data to g_clound_http_url. Without an address, or with one the service refuses, the
// callback gets a failure on the next frame and the result is 0.
engine::HttpId g_CloudHttpPost(std::string data, CloudDone callback);

namespace cloud_http {
engine::HttpId PostBytes(std::string_view who, std::string url, std::string body, CloudDone callback, int tries);
// Back to the start: both settings unset.
void Reset();
}  // namespace cloud_http

// Posts the record in the wire encoding as a raw byte body; tries is handed to the service.
template <class Rec>
engine::HttpId g_CloudMsgPost(std::string url, const Rec& record, CloudDone callback, int tries = 1) {
  engine::StreamWriter writer;
  record.Write(writer);
  return cloud_http::PostBytes("g_CloudMsgPost", std::move(url), writer.bytes(), std::move(callback), tries);
}

// Downloads through the platform's offer, a and b passed on unchanged; without the offer nothing
// happens and nothing is returned.
std::optional<engine::HttpId> g_CloudDownloadFile(std::string url, std::string a, std::string b, CloudDone callback,
                                                  int tries = 1);

}  // namespace game
