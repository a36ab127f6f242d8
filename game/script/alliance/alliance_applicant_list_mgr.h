// The players asking to join the own alliance, as the last list or decision reply gave them, and
// the requests that fetch them and accept or reject one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/alliance_admin.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace game {

#define ENUM_EAllianceAudit(X) X(Accept, 0) X(Reject, 1)
GAME_DECLARE_ENUM(EAllianceAudit, ENUM_EAllianceAudit)

// The member cap that relation rows and rankings show after a member count.
inline constexpr int g_max_alliance_person_num = 50;

class CAllianceApplicant {
 public:
  explicit CAllianceApplicant(const CProtoAllianceApplicant& record)
      : role_id(record.RoleId.value_or("0")), apply_time(record.ApplyTime.value_or(0)) {}
  const std::string& GetRoleId() const { return role_id; }
  int64_t GetApplyTime() const { return apply_time; }
  std::string role_id;
  int64_t apply_time = 0;
};

class CAllianceApplicantListMgr {
 public:
  CAllianceApplicantListMgr();

  void SendGetApplicantList();
  void SendAuditApplicant(const std::string& role_id, EAllianceAudit option);
  // Screens may reorder it in place.
  std::vector<CAllianceApplicant>& GetApplicantList() { return applicants; }
  void InitApplicantList(const game::msgproto::List<CProtoAllianceApplicant>& records);
  void ClearList() { applicants.clear(); }

  void HandleGetApplicantResp(const CProtoS2CGetAllianceApplyListResp* reply, int id);
  void HandleAuditApplicantResp(const CProtoS2CAuditAllianceApplicantResp* reply, int id);

  std::vector<CAllianceApplicant> applicants;
};

namespace alliance_applicant_list_mgr {
// The module load: puts the applicant manager on the game client.
void Init();
}  // namespace alliance_applicant_list_mgr

}  // namespace game
