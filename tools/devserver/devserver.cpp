#include "tools/devserver/devserver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"
#include "game/script/battle/server/host_battle.h"
#include "tools/devserver/record_json.h"
#include "tools/devserver/values.h"

namespace devserver {

using game::g_fnMsgID2Str;
using nlohmann::json;

std::string DescribeMessage(int id, std::string_view payload, bool* complete) {
  *complete = true;
  const game::MsgBinding* binding = game::g_fnFindMsgBinding(id);
  if (!binding) return payload.empty() ? "{}" : std::to_string(payload.size()) + " bytes";
  return RecordTextOf(binding->record, payload, complete);
}

DevServer::DevServer(Options options, Account account)
    : options_(std::move(options)), account_(std::move(account)), uses_(account_.rules.size(), 0) {}

DevServer::~DevServer() { Stop(); }

bool DevServer::Start(std::string* error) {
  key_ = engine::ParseVerifyKey(options_.verify_key);
  if (!key_) {
    *error = "the verify key must be 32 hexadecimal digits";
    return false;
  }
  listener_ = std::make_unique<LoopbackListener>(4, options_.port);
  if (listener_->failed()) {
    *error = listener_->error();
    listener_.reset();
    return false;
  }
  PlayPvpBattles();
  started_ = std::chrono::steady_clock::now();
  if (options_.max_seconds > 0)
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(options_.max_seconds));
  Log("devserver listening on 127.0.0.1:" + std::to_string(listener_->port()));
  if (!account_.gate) Log("the account description has no gate: requests pass unchecked");
  return true;
}

uint16_t DevServer::port() const { return listener_ ? listener_->port() : 0; }

bool DevServer::Poll() {
  if (stopped_ || !listener_) return false;
  if (options_.max_seconds > 0 && std::chrono::steady_clock::now() >= deadline_) {
    Log("devserver stops: its time is up");
    Stop();
    return false;
  }
  listener_->Poll();
  const std::vector<std::string> accepted = listener_->TakeAccepted();
  if (!accepted.empty()) {
    pending_.clear();
    challenge_.reset();
    logged_in_ = false;
    left_map_ = false;
    closed_logged_ = false;
  }
  for (const std::string& peer : accepted) Log("client connected from " + peer);
  if (listener_->Malformed() && listener_->HasClient()) {
    Log("malformed frame from the client, connection dropped");
    listener_->CloseClient();
  }
  if (listener_->Untaken() > kFloodFrames && listener_->HasClient()) {
    Log("client flooded the server with " + std::to_string(listener_->Untaken()) +
        " frames, connection dropped");
    listener_->CloseClient();
    listener_->TakeFrames();
  }
  // A request refused on its connection closes it: the frames after it go unhandled.
  const bool connected = listener_->HasClient();
  for (engine::Frame& frame : listener_->TakeFrames(kFramesPerPoll)) {
    if (connected && !listener_->HasClient()) break;
    Handle(static_cast<int>(frame.id), frame.payload);
  }
  SendDue();
  if (listener_->ClientClosed() && !closed_logged_) {
    closed_logged_ = true;
    Log("client closed the connection");
  }
  return !stopped_;
}

void DevServer::AddWaits(engine::FrameWait& wait) const {
  if (stopped_ || !listener_) return;
  listener_->AddWaits(wait);
  if (!pending_.empty()) wait.WakeWithin(pending_.front().due - Seconds());
  if (options_.max_seconds > 0)
    wait.WakeWithin(std::chrono::duration<double>(deadline_ - std::chrono::steady_clock::now()).count());
}

void DevServer::Stop() {
  if (stopped_) return;
  stopped_ = true;
  if (listener_) listener_->Close();
}

bool DevServer::HasClient() const { return listener_ && listener_->HasClient(); }

void DevServer::CloseClient() {
  if (!listener_) return;
  listener_->CloseClient();
  Log("client connection closed by the server");
}

void DevServer::PlayPvpBattles() {
  for (const Rule& rule : account_.rules)
    for (const Message& message : rule.send) {
      // Every reply that carries PvP battle data, whichever message its binding sends it as.
      if (message.record_class != game::CProtoS2CGetPvpBattleDataResp::kName) continue;
      const std::vector<RecordLayer> layers = {{&message.record, "record"}};
      std::string why;
      SendTimes times(Now());
      times.values = &account_.values;
      const auto bytes = EncodeRecord(message.record_class, layers, times, "", &why);
      game::CProtoS2CGetPvpBattleDataResp reply;
      const std::string body = bytes.value_or(std::string());
      engine::StreamReader reader(body);
      if (!bytes || !reply.Read(reader) || reply.Result.value_or(1) != 0) continue;
      const std::string id = reply.BattleId.has_value() ? std::string(reply.BattleId.value()) : std::string("0");
      for (const game::CProtoBattleStartData& start : reply.BattleStartData) {
        game::CProtoS2SBattleDataReq request;
        request.BattleId = id;
        request.BattleStartData = start;
        const game::SHostBattleResult r = game::g_fnRunHostBattle(request);
        if (!r.error.empty() || !r.win) {
          Log("pvp battle " + id + " not played: " + (r.error.empty() ? "no result within its time" : r.error));
          continue;
        }
        char hash[24];
        std::snprintf(hash, sizeof hash, "0x%016llx", static_cast<unsigned long long>(r.hash));
        Log("pvp battle " + id + (*r.win ? " won" : " lost") + " frame " + std::to_string(r.frame) + " seed " +
            std::to_string(r.end_seed) + " hash " + hash);
      }
    }
}

void DevServer::Log(std::string line) {
  if (options_.echo) std::printf("%s\n", line.c_str());
  if (options_.echo) std::fflush(stdout);
  log_.push_back(std::move(line));
}

void DevServer::Check(bool ok, std::string what) {
  if (ok) return;
  Log("check failed: " + what);
  failures_.push_back(std::move(what));
}

int DevServer::CountOf(int id) const {
  int n = 0;
  for (const Received& r : received_) n += r.id == id;
  return n;
}

double DevServer::Seconds() const {
  if (clock_) return clock_();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

int64_t DevServer::Now() const { return account_.server_time + static_cast<int64_t>(std::floor(Seconds())); }

SendTimes DevServer::Times() {
  SendTimes times(Now(), entered_.value_or(account_.server_time));
  times.values = &account_.values;
  return times;
}

void DevServer::SendRaw(int id, std::string_view payload) {
  if (!HasClient()) {
    Log("send of " + g_fnMsgID2Str(id) + " dropped: no client");
    return;
  }
  // The client would take a frame past the limit for a broken stream and drop the connection.
  if (payload.size() + 4 > engine::wire_limits::kMaxFrameBytes) {
    Log("send of " + g_fnMsgID2Str(id) + " refused: its " + std::to_string(payload.size()) +
        " bytes pass the frame limit of " + std::to_string(engine::wire_limits::kMaxFrameBytes - 4) + " bytes");
    return;
  }
  const bool sent = listener_->SendFrame(static_cast<uint32_t>(id), payload);
  Log("send " + std::to_string(id) + " " + g_fnMsgID2Str(id) + (sent ? "" : " failed"));
}

bool DevServer::Send(const json& message, std::string* error) {
  std::string why;
  auto msg = ParseMessage(message, "message", 0, Now(), &why);
  if (!msg) {
    Log("send refused: " + why);
    if (error) *error = why;
    return false;
  }
  Queue(*msg, Seconds());
  SendDue();
  return true;
}

bool DevServer::Send(int id, const json& record) { return Send(json{{"id", g_fnMsgID2Str(id)}, {"record", record}}); }

void DevServer::SendKick(int id, int result, int param1) { Send(id, {{"Result", result}, {"Param1", param1}}); }

void DevServer::Queue(const Message& message, double from) {
  const double due = from + message.after;
  auto at =
      std::upper_bound(pending_.begin(), pending_.end(), due, [](double d, const Pending& p) { return d < p.due; });
  pending_.insert(at, Pending{due, message});
}

void DevServer::SendDue() {
  while (!pending_.empty() && pending_.front().due <= Seconds()) {
    Message message = std::move(pending_.front().message);
    pending_.erase(pending_.begin());
    Deliver(message);
  }
}

// Builds the record when it goes, so that {"now": s} is the time of sending; an enter reply
// sets the time {"entered": s} counts from, its own included.
void DevServer::Deliver(const Message& message) {
  if (message.close) {
    if (HasClient()) CloseClient();
    return;
  }
  std::vector<RecordLayer> layers;
  if (message.id == account_.enter_id) {
    entered_ = Now();
    layers.push_back({&EnterReplyDefaults(), "enter reply"});
    layers.push_back({&account_.enter_reply, "enter.reply"});
  }
  layers.push_back({&message.record, "record"});
  std::string why;
  std::vector<std::string> notes;
  SendTimes times = Times();
  times.notes = &notes;
  auto bytes = EncodeRecord(message.record_class, layers, times, message.cut_after, &why);
  if (!bytes) {
    Log("send of " + g_fnMsgID2Str(message.id) + " dropped: " + why);
    return;
  }
  for (const std::string& note : notes) Log(g_fnMsgID2Str(message.id) + ": " + note);
  if (left_map_ && IsMapPush(message.id))
    Log(g_fnMsgID2Str(message.id) + " not sent: the client has left the map");
  else
    SendRaw(message.id, *bytes);
  if (account_.map && message.id == account_.map->update_on) {
    bool complete = true;
    Log(g_fnMsgID2Str(message.id) + ": " +
        ApplySpotUpdate(*account_.map, DecodeFields(message.record_class, *bytes, &complete)));
  }
  if (account_.gate && message.id == account_.gate->challenge_id) {
    bool complete = true;
    const json fields = DecodeFields(message.record_class, *bytes, &complete);
    auto it = fields.find(account_.gate->challenge_field);
    if (it != fields.end() && it->is_number_unsigned()) challenge_ = it->get<uint32_t>();
  }
  if (message.id == account_.enter_id)
    for (const Message& push : account_.pushes) Queue(push, Seconds());
}

bool DevServer::NeedsLogin(int id) const {
  if (id == account_.gate->answer_id) return false;
  const game::MsgBinding* binding = game::g_fnFindMsgBinding(id);
  return !binding || binding->reply_id != account_.gate->challenge_id;
}

bool DevServer::IsMapPush(int id) const {
  if (!account_.map) return false;
  const MapSection& map = *account_.map;
  return id == map.update_on || (map.blocks.on && id == map.blocks.reply.id) || (map.fixed.on && id == map.fixed.reply.id);
}

bool DevServer::Authenticated(const json& login) const {
  auto it = login.find(account_.gate->answer_field);
  return challenge_ && it != login.end() && it->is_number_unsigned() &&
         it->get<uint64_t>() == engine::VerifyAnswer(*key_, *challenge_);
}

void DevServer::CheckExpected(const Rule& rule, const json& fields, bool complete) {
  const std::string name = g_fnMsgID2Str(rule.on);
  if (rule.expect.empty()) return;
  Check(complete, name + " does not decode");
  // Each differing field is one failure, named by its path.
  std::function<void(const json&, const json&, const std::string&)> walk = [&](const json& want, const json& got,
                                                                               const std::string& prefix) {
    for (const auto& item : want.items()) {
      auto it = got.find(item.key());
      const std::string path = prefix + item.key();
      if (item.value().is_object() && it != got.end())
        walk(item.value(), *it, path + ".");
      else if (it == got.end() || !Fits(item.value(), *it))
        Check(false, name + " " + path + " " + (it == got.end() ? std::string("missing") : ShownValue(*it)));
    }
  };
  walk(rule.expect, fields, "");
}

void DevServer::Handle(int id, const std::string& payload) {
  Received r;
  r.id = id;
  r.name = g_fnMsgID2Str(id);
  r.text = DescribeMessage(id, payload, &r.complete);
  r.payload = payload;
  Log("recv " + std::to_string(id) + " " + r.name + (r.complete ? " " : " (incomplete) ") + r.text);
  received_.push_back(r);

  const game::MsgBinding* binding = game::g_fnFindMsgBinding(id);
  bool complete = true;
  const json fields = binding ? DecodeFields(binding->record, payload, &complete) : json::object();
  if (account_.gate && !logged_in_ && NeedsLogin(id)) {
    Log("refused " + r.name + ": the connection has not logged in, connection dropped");
    listener_->CloseClient();
    listener_->TakeFrames();  // what else it sent goes unhandled
    return;
  }
  if (account_.gate && id == account_.gate->answer_id && !Authenticated(fields)) {
    // The line names no value: neither the answer given nor the one expected.
    Log("refused login: the verify answer is wrong");
    Queue(account_.gate->refusal, Seconds());
  } else {
    if (account_.gate && id == account_.gate->answer_id) logged_in_ = true;
    // The first rule that fits and has uses left; without one a map request goes to the map, and
    // any other request is left unanswered.
    bool taken = false;
    for (std::size_t i = 0; i < account_.rules.size(); ++i) {
      const Rule& rule = account_.rules[i];
      if (rule.on != id || (rule.times && uses_[i] >= *rule.times) || !Fits(rule.match, fields)) continue;
      // Its changes come first, so that its messages name them; a rule whose changes do not fit
      // leaves the request to the next rule that fits.
      if (!rule.changes.empty()) {
        std::string said;
        if (!ApplyChanges(rule.changes, RequestOf(rule, fields), Times(), account_.values, &said)) {
          Log(r.name + ": " + rule.path + " passes: " + said);
          continue;
        }
        Log(r.name + ": " + said);
      }
      ++uses_[i];
      taken = true;
      CheckExpected(rule, fields, complete);
      if (!rule.each) {
        for (const Message& message : rule.send) Queue(WithRequest(message, rule, fields), Seconds());
        break;
      }
      for (const std::string& each_id : EachIdsOf(*rule.each, fields)) {
        auto layer = rule.each->layers.find(each_id);
        if (layer == rule.each->layers.end()) {
          Log(r.name + ": " + each_id + " has no summary in \"" + rule.each->from + "\", no reply");
          continue;
        }
        for (const Message& message : rule.send) Queue(ForId(WithRequest(message, rule, fields), layer->second), Seconds());
      }
      break;
    }
    if (!taken && !(account_.map && AnswerMap(id, fields)) && binding && binding->dir == game::MsgDir::ToServer &&
        binding->reply_id)
      Log(r.name + " awaits " + g_fnMsgID2Str(binding->reply_id) + ", but no rule answers it");
  }
  SendDue();
}

bool DevServer::AnswerMap(int id, const json& fields) {
  const MapSection& map = *account_.map;
  if (map.fixed.on && id == map.fixed.on) {
    left_map_ = false;
    Queue(map.fixed.reply, Seconds());
  } else if (map.blocks.on && id == map.blocks.on) {
    left_map_ = false;
    const auto grid = [&](const char* key) {
      const auto it = fields.find(key);
      return it != fields.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
    };
    const Message reply = MapListFor(map, grid("X"), grid("Y"));
    Log(g_fnMsgID2Str(id) + ": " + std::to_string(reply.record["MapRegionPoint"].size()) + " blocks, " +
        std::to_string(reply.record["MapInfo"].size()) + " spots around " + std::to_string(grid("X")) + "," +
        std::to_string(grid("Y")));
    Queue(reply, Seconds());
  } else if (map.exit_on && id == map.exit_on) {
    Log(g_fnMsgID2Str(id) + ": the client left the map");
    left_map_ = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace devserver
