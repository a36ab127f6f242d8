// The local server's account descriptions: any bytes either give an account or a reason, a table
// path never leaves the description's folder, and every message of an account that loaded builds
// into its record, each known id's reply of a rule answering ids included.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/account.h"
#include "tools/devserver/record_json.h"

namespace {

void MustBuild(const devserver::Message& m, const devserver::Account& a) {
  std::vector<devserver::RecordLayer> layers;
  if (m.id == a.enter_id) {
    layers.push_back({&devserver::EnterReplyDefaults(), "defaults"});
    layers.push_back({&a.enter_reply, "enter.reply"});
  }
  layers.push_back({&m.record, "record"});
  std::string error;
  if (!devserver::EncodeRecord(m.record_class, layers, a.server_time, m.cut_after, &error)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto account = devserver::ParseAccount(text, "/nonexistent-devserver-base", &error);
  if (!account) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (const devserver::Rule& rule : account->rules) {
    if (!devserver::Fits(rule.match, rule.match)) __builtin_trap();
    for (const devserver::Message& m : rule.send) MustBuild(m, *account);
    if (!rule.each) continue;
    // Every known id's replies build, and the ids of a request are found again.
    for (const auto& [id, layer] : rule.each->layers) {
      for (const devserver::Message& m : rule.send) MustBuild(devserver::ForId(m, layer), *account);
      nlohmann::json request = nlohmann::json::object();
      nlohmann::json* at = &request;
      for (std::size_t i = 0; i + 1 < rule.each->ids.size(); ++i)
        at = &((*at)[rule.each->ids[i]] = nlohmann::json::array()).emplace_back();
      (*at)[rule.each->ids.back()] = id;
      if (devserver::EachIdsOf(*rule.each, request) != std::vector<std::string>{id}) __builtin_trap();
    }
  }
  for (const devserver::Message& m : account->pushes) MustBuild(m, *account);
  if (account->gate) MustBuild(account->gate->refusal, *account);
  return 0;
}
