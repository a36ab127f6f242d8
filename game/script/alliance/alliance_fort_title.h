// The lord alliance's titles: which role holds each title of the title table and when it was
// last appointed, the candidates the server lists, and the appointment requests.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/fortress.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/wov_accessor.h"

namespace game {

// One title: its table row gives the texts, the server gives the holder and the time. It starts
// without a holder and is filled by RefreshFromMsg.
class CLordAllianceAppointTitle {
 public:
  CLordAllianceAppointTitle(int32_t id, WovRecordPtr row) : title_id(id), title_wov_data(std::move(row)) {}
  void RefreshFromMsg(const CProtoFortressTitleInfo& info);
  void ChangeRole(std::string role) { role_id = std::move(role); }
  std::string GetTitleName() const;
  std::string GetTitleDesc() const;
  std::string GetTitleIcon() const;
  void SetLastTime();
  bool CheckLastTime() const;

  int32_t title_id = 0;
  // May be null; name and description then come back empty.
  WovRecordPtr title_wov_data;
  // "0" stands for no role, the same value the handlers use when a message leaves the role out.
  std::string role_id = "0";
  // Empty until a title message arrives, which CheckLastTime takes as free to appoint.
  std::optional<int64_t> last_time;
};

struct SFortTitleCandidate {
  std::string role_id;
  int32_t score = 0;
  int32_t rank = 0;
};

// Registers its handlers with its own address, so it must stay at one place in memory while they
// are registered.
class CAllianceFortTitle {
 public:
  CAllianceFortTitle();
  void QueryFortTitle();
  void SendQueryAppointTitleList();
  void SendAppointTitle(const std::string& role_id, int32_t title_id);
  const std::map<int32_t, CLordAllianceAppointTitle>& GetTitleList() const { return lord_allian_title_array; }
  const std::vector<SFortTitleCandidate>& GetTitleAssignList() const { return lord_allian_title_player_list; }
  const std::map<std::string, int32_t>& GetAssignedTitle() const { return assigned_title; }
  CLordAllianceAppointTitle* GetTitle(int32_t title_id);
  bool CheckCanAssign() const;

  void HandleTitleList(const CProtoS2CFortressTitleListResp* reply, int id);
  void HandleAppointList(const CProtoS2CFortressAppointTitleListResp* reply, int id);
  void HandleAppoint(const CProtoS2CFortressAppointTitleResp* reply, int id);

  // Keyed by title id; GetTitle hands out pointers into it.
  std::map<int32_t, CLordAllianceAppointTitle> lord_allian_title_array;
  std::vector<SFortTitleCandidate> lord_allian_title_player_list;
  // Role id to title id, rebuilt with each title list.
  std::map<std::string, int32_t> assigned_title;

 private:
  CErrCheckFunc lord_check_;
};

}  // namespace game
