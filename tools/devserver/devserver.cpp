#include "tools/devserver/devserver.h"

#include <cstdio>

#include "engine/net/stream.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "tools/devserver/fill.h"

namespace devserver {

namespace {

using namespace game;
using engine::WireKind;

// Writes the fields in wire order up to and including the one named last.
struct WriteUntil {
  engine::StreamWriter& w;
  std::string_view last;
  bool done = false;
  template <class T>
  bool operator()(msgproto::FieldInfo f, const T& v) {
    if (done) return true;
    msgproto::detail::WriteVisitor write(w);
    write(f, v);
    done = f.name == last;
    return true;
  }
};

template <class Rec>
std::string Bytes(const Rec& rec) {
  engine::StreamWriter w;
  rec.Write(w);
  return w.bytes();
}

template <class Rec>
std::optional<Rec> Decode(std::string_view payload) {
  Rec rec;
  engine::StreamReader reader(payload);
  if (!rec.Read(reader)) return std::nullopt;
  return rec;
}

}  // namespace

DevServer::DevServer(Options options, Account account)
    : options_(std::move(options)), account_(std::move(account)) {}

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
  if (options_.max_seconds > 0)
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(options_.max_seconds));
  Log("devserver listening on 127.0.0.1:" + std::to_string(listener_->port()));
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
  if (listener_->clients() != clients_seen_) {
    clients_seen_ = listener_->clients();
    name_checks_ = registers_ = 0;
    closed_logged_ = false;
    Log("client connected");
  }
  if (listener_->Malformed() && listener_->HasClient()) {
    Log("malformed frame from the client, connection dropped");
    listener_->CloseClient();
  }
  for (engine::Frame& frame : listener_->TakeFrames()) Handle(static_cast<int>(frame.id), frame.payload);
  if (listener_->ClientClosed() && !closed_logged_) {
    closed_logged_ = true;
    Log("client closed the connection");
  }
  return !stopped_;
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

int DevServer::Next(std::vector<int>& results, std::size_t& used) const {
  if (results.empty()) return 0;
  const int v = results[std::min(used, results.size() - 1)];
  ++used;
  return v;
}

void DevServer::SendRaw(int id, std::string_view payload) {
  if (!HasClient()) {
    Log("send of " + g_fnMsgID2Str(id) + " dropped: no client");
    return;
  }
  const bool sent = listener_->SendFrame(static_cast<uint32_t>(id), payload);
  Log("send " + std::to_string(id) + " " + g_fnMsgID2Str(id) + (sent ? "" : " failed"));
}

void DevServer::Reply(int id, std::string payload) { SendRaw(id, payload); }

void DevServer::SendSession() {
  CProtoLogin2ClientSessionCreated session;
  session.ServerUnixTimeStamp = account_.server_time;
  session.VerifyID = account_.verify_id;
  Reply(MSGID::LOGIN_2_CLIENT_CONNECT_RESP, Bytes(session));
}

void DevServer::SendKick(int id, int result, int param1) {
  CProtoNotifyKick kick = Filled(CProtoNotifyKick{});
  kick.Result = result;
  kick.Param1 = param1;
  SendRaw(id, Bytes(kick));
}

void DevServer::SendSpeedProbe() { SendRaw(MSGID::S2C_LAUNCH_INTERNET_SPEED, ""); }

void DevServer::SendServerTime(int result, uint32_t time) {
  CProtoLogic2ClientAskServerTimeResp reply;
  reply.Result = result;
  reply.Time = time;
  SendRaw(MSGID::LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP, Bytes(reply));
}

void DevServer::SendEventTracker(int event_id) {
  CProtoS2CEventTracker tracker;
  tracker.EventId = event_id;
  SendRaw(MSGID::S2C_EVENT_TRACKER, Bytes(tracker));
}

void DevServer::SendShutdown(std::string close_time, std::string open_time) {
  CProtoS2CShutdownMsg stop;
  stop.CloseTime = std::move(close_time);
  stop.OpenTime = std::move(open_time);
  SendRaw(MSGID::S2C_SHUTDOWN_MSG_SYN, Bytes(stop));
}

std::string DevServer::EnterReply() const {
  CProtoLogic2ClientPickRoleEnterGameResp reply = Filled(CProtoLogic2ClientPickRoleEnterGameResp{});
  reply.Result = account_.enter_result;
  reply.RoleID = account_.roles.empty() ? std::string("0") : account_.roles.front().role_id;
  reply.CreateTime = account_.create_time;
  if (!account_.roles.empty()) reply.Attribute.Name = account_.roles.front().name;
  reply.Attribute.BindName = 1;
  reply.FirstInitRole = static_cast<int8_t>(account_.first_init_role);
  reply.IosAudit = static_cast<int8_t>(account_.ios_audit);
  reply.LogicServerId = account_.logic_server_id;
  reply.GuideProcessBitArray = account_.guide_progress;
  for (const Table& table : account_.tables) {
    CProtoGameWov& wov = reply.GameWovArray.AddGameWov();
    wov.WovFileName = table.file;
    wov.WovData = table.bytes;
  }
  if (!account_.cut_after_tables) return Bytes(reply);
  // The same reply, ending right after its tables.
  engine::StreamWriter head;
  WriteUntil until{head, "GameWovArray"};
  reply.Visit(until);
  return head.bytes();
}

void DevServer::Handle(int id, const std::string& payload) {
  Received r;
  r.id = id;
  r.name = g_fnMsgID2Str(id);
  r.text = DescribeMessage(id, payload, &r.complete);
  r.payload = payload;
  Log("recv " + std::to_string(id) + " " + r.name + (r.complete ? " " : " (incomplete) ") + r.text);
  received_.push_back(r);

  switch (id) {
    case MSGID::CLIENT_2_LOGIN_CONNECT: {
      auto connect = Decode<CProtoClient2LoginConnect>(payload);
      Check(connect.has_value(), "the connect request does not decode");
      if (connect) {
        Check(connect->ServerID.value() == account_.server_id,
              "connect ServerID " + std::to_string(connect->ServerID.value()));
        Check(connect->Version.value() == account_.protocol_version,
              "connect Version " + std::to_string(connect->Version.value()));
      }
      if (account_.session == "reply") SendSession();
      break;
    }
    case MSGID::CLIENT_2_LOGIN_LOGIN: {
      auto login = Decode<CProtoClient2LoginUser3rdLogin>(payload);
      CProtoLogin2ClientRoleList list = Filled(CProtoLogin2ClientRoleList{});
      const bool answered = login && login->Parm4.value() == engine::VerifyAnswer(*key_, account_.verify_id);
      if (!answered) {
        // The line names no value: neither the answer given nor the one expected.
        Log("refused login: the verify answer is wrong");
        list.Result = account_.refused_login_result;
        Reply(MSGID::LOGIN_2_CLIENT_LOGIN_RESP, Bytes(list));
        break;
      }
      Check(login->ServerId.value() == account_.server_id, "login ServerId " + std::to_string(login->ServerId.value()));
      list.Result = account_.role_list_result;
      for (const Role& role : account_.roles) {
        CProtoRoleBaseInfo& info = list.AddRoleBaseInfo();
        info.Result = 0;
        info.UserID = account_.user_id;
        info.RoleID = role.role_id;
        info.Name = role.name;
        info.Profession = role.profession;
      }
      Reply(MSGID::LOGIN_2_CLIENT_LOGIN_RESP, Bytes(list));
      break;
    }
    case MSGID::CLIENT_2_LOGIC_ENTER:
      Reply(MSGID::LOGIC_2_CLIENT_ENTER_RESP, EnterReply());
      break;
    case MSGID::C2S_GET_SDKID_2_INVITATION_CODE: {
      CProtoS2CGetSdkId2InvitationCodeResp code;
      code.Result = 0;
      code.InvitationCode = account_.invitation_code;
      Reply(MSGID::S2C_GET_SDKID_2_INVITATION_CODE_RESP, Bytes(code));
      break;
    }
    case MSGID::C2S_CHECK_PLAYER_NAME: {
      CProtoS2CCheckPlayerNameResp check;
      check.Result = Next(account_.name_check_results, name_checks_);
      Reply(MSGID::S2C_CHECK_PLAYER_NAME_RESP, Bytes(check));
      break;
    }
    case MSGID::CS2_FIRST_INIT_ROLE_DATA: {
      CProtoS2CFirstInitRoleDataResp done;
      done.Result = Next(account_.register_results, registers_);
      Reply(MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP, Bytes(done));
      break;
    }
    default:
      break;  // logged, left unanswered
  }
}

}  // namespace devserver
