// The login client: the login stage's language, the server list the SDK delivers and the server
// choice, the connection to the selected server with its two-step handshake, and, for as long
// as the game runs, the kicks and the net-speed probe of the game server.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/net_login.h"
#include "game/login_res/common/messagehandler.h"

namespace game {

struct CProtoLogin2ClientSessionCreated;
struct CProtoLogin2ClientRoleList;
struct CProtoNotifyKick;
struct CProtoS2CLaunchNetSpeed;

// One server of the SDK's list as the login client packs it.
struct CServerRecord {
  int recommend = 0;
  int id = 0;
  std::string name;
  std::string ip;
  int port = 0;
  int state = 0;
  std::string role_id;
  int role_level = 0;
  std::string extra_role_data;
  int32_t up_time = 0;
  std::optional<int> left_time;  // set only under maintenance (state 2)
  std::string role_name_unbinded;
  std::string role_name;
  std::optional<std::string> country;
};

class CLoginClient {
 public:
  CLoginClient();
  ~CLoginClient();
  CLoginClient(const CLoginClient&) = delete;
  CLoginClient& operator=(const CLoginClient&) = delete;

  std::vector<CServerRecord> GetRoleServerList() const;
  std::optional<CServerRecord> GetRecommendServer() const;
  // The listed server with the greatest positive UpTime, the earlier one on ties.
  std::optional<CServerRecord> GetRecentPlayedServer() const;
  std::optional<int> GetSelectedServerId() const { return select_server_id; }
  std::optional<CServerRecord> GetSelectedServer() const;
  void SelectServer(std::optional<int> id) { select_server_id = id; }
  // Runs once, after the next server selection.
  void SetServerInfoCallback(std::function<void()> callback) { server_info_callback = std::move(callback); }
  // Connects to the selected server with a 30-second time-out.
  void EnterGameServer();
  const std::optional<std::string>& GetRoleID() const { return login_role_id; }
  const std::optional<std::string>& GetRoleName() const { return login_role_name; }

  std::optional<int> select_server_id;
  std::unique_ptr<CMessageHandler> handle_msg;
  std::optional<std::string> login_role_id;
  std::optional<std::string> login_role_name;
  std::function<void()> server_info_callback;

  static constexpr double kConnectTimeout = 30;

 private:
  void InitLang();
  void InitClient();
  void InitMsg();
  void InitSelectedServer();
  void OnConnect();
  void OnConnectionLost();
  // A handshake reply did not come within the wait time-out: the server window opens.
  void ReplyTimedOut(int request_id);
  // A handshake reply that stopped decoding part-way: the connection starts over.
  template <class Rec>
  void HandshakeReplyCut(const Rec* reply, int id);
  void HandleGameConnected(const CProtoLogin2ClientSessionCreated* reply, int id);
  void HandleLoginResp(const CProtoLogin2ClientRoleList* reply, int id);
  void HandleLoginKick(const CProtoNotifyKick* kick, int id);
  void HandleSamePlayerKick(const CProtoNotifyKick* kick, int id);
  void HandleNetSpeed(const CProtoS2CLaunchNetSpeed* probe, int id);

  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// Packs one SDK server entry into a server record.
CServerRecord PackServerTable(const engine::ServerEntry& entry);

// The kick notice for a game-server kick.
engine::KickNotice KickNoticeFor(int result, int param1);

extern std::unique_ptr<CLoginClient> g_login_client;

namespace login_client {
// The login stage's module load: makes g_login_client, which installs its exit handler.
void Init();
// Deletes the client.
void Reset();
// What the exit handler posts to start the game again, once the exit's clean-up has run.
void SetRestart(void (*restart)());
}  // namespace login_client

}  // namespace game
