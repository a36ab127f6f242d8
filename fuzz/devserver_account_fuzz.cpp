// The local server's account descriptions: any bytes either give an account or a reason, a table
// path never leaves the description's folder, and every message of an account that loaded builds
// into its record, each known id's reply of a rule answering ids included, before and after each
// rule's changes of the named values are played on a request of its match (applied or refused
// with a reason).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/account.h"
#include "tools/devserver/record_json.h"
#include "tools/devserver/values.h"

namespace {

void MustBuild(const devserver::Message& m, devserver::Account& a) {
  std::vector<devserver::RecordLayer> layers;
  if (m.id == a.enter_id) {
    layers.push_back({&devserver::EnterReplyDefaults(), "defaults"});
    layers.push_back({&a.enter_reply, "enter.reply"});
  }
  layers.push_back({&m.record, "record"});
  std::string error;
  devserver::SendTimes times(a.server_time);
  times.values = &a.values;
  if (!devserver::EncodeRecord(m.record_class, layers, times, m.cut_after, &error)) __builtin_trap();
}

// A rule's message as it goes on a request of the rule's match; none where a copy of the request
// does not fit (a multiplied field past 64 bits), which the server logs when it drops the send.
std::optional<devserver::Message> OnMatch(const devserver::Message& m, const devserver::Rule& rule) {
  nlohmann::json record = m.record;
  const nlohmann::json request = devserver::RequestOf(rule, rule.match);
  bool any = false;
  std::string why;
  if (!devserver::CopyFromRequest(record, &request, "record", &any, &why)) return std::nullopt;
  return devserver::WithRequest(m, rule, rule.match);
}

void MustBuildRule(const devserver::Rule& rule, devserver::Account& a, const nlohmann::json* layer = nullptr) {
  for (const devserver::Message& m : rule.send)
    if (auto sent = OnMatch(m, rule)) MustBuild(layer ? devserver::ForId(*sent, *layer) : *sent, a);
}

void MustBuildAll(devserver::Account& a) {
  for (const devserver::Rule& rule : a.rules) MustBuildRule(rule, a);
  for (const devserver::Message& m : a.pushes) MustBuild(m, a);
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
    MustBuildRule(rule, *account);
    if (!rule.each) continue;
    // Every known id's replies build, and the ids of a request are found again.
    for (const auto& [id, layer] : rule.each->layers) {
      MustBuildRule(rule, *account, &layer);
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
  for (const devserver::Rule& rule : account->rules) {
    if (rule.changes.empty()) continue;
    std::string said;
    devserver::ApplyChanges(rule.changes, devserver::RequestOf(rule, rule.match), account->server_time, account->values,
                            &said);
    if (said.empty()) __builtin_trap();
    MustBuildAll(*account);
  }
  return 0;
}
