/*
 * Keeps the list of applicants in step with the server: both replies carry the full list, which
 * replaces the stored one. A decision is never applied locally; the row leaves the list when the
 * audit reply brings the new one. Events then tell the screen to open, update or close.
 */
#include "game/script/alliance/alliance_applicant_list_mgr.h"

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_reply_log.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

namespace {
// Logs the handler and the code; false for a reply without a result.
template <class Reply>
bool Readable(const char* handler, const Reply* reply) {
  // A null reply ends here without a log entry. The handlers read Result with value() afterwards
  // and rely on this check having passed.
  return reply && g_fnAllianceLogResult(handler, reply->Result.has_value(), reply->Result.value_or(0));
}
}  // namespace

CAllianceApplicantListMgr::CAllianceApplicantListMgr() {
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  c.RegNetMessage<&CAllianceApplicantListMgr::HandleGetApplicantResp>(MSGID::S2C_GET_ALLIANCE_APPLY_LIST_RESP, this,
                                                     Refuse::Incomplete, false);
  c.RegNetMessage<&CAllianceApplicantListMgr::HandleAuditApplicantResp>(MSGID::S2C_AUDIT_ALLIANCE_APPLICANT_RESP, this,
                                                       Refuse::Incomplete, false);
}

void CAllianceApplicantListMgr::SendGetApplicantList() {
  game_client::Client().SendNetMessage(MSGID::C2S_GET_ALLIANCE_APPLY_LIST, CProtoC2SGetAllianceApplyList{});
}

void CAllianceApplicantListMgr::SendAuditApplicant(const std::string& role_id, EAllianceAudit option) {
  CProtoC2SAuditAllianceApplicant request;
  request.ApplicantRoleId = role_id;
  request.Option = static_cast<int32_t>(option);
  game_client::Client().SendNetMessage(MSGID::C2S_AUDIT_ALLIANCE_APPLICANT, request);
}

// Replaces the list completely, so references to earlier entries end here and an order a screen
// gave the list is lost.
void CAllianceApplicantListMgr::InitApplicantList(const game::msgproto::List<CProtoAllianceApplicant>& records) {
  applicants.clear();
  for (const CProtoAllianceApplicant& r : records) applicants.emplace_back(r);
}

void CAllianceApplicantListMgr::HandleGetApplicantResp(const CProtoS2CGetAllianceApplyListResp* reply, int) {
  if (!Readable("CAllianceApplicantListMgr_HandleGetApplicantResp", reply)) return;
  if (!g_fnCheckAllianceMsgResultSucessed(reply->Result.value())) return;
  InitApplicantList(reply->AllianceApplicant);
  // The screen is opened even when the list is empty.
  Raise(EVTID::ALLIANCE_APPLY_LIST_OPEN);
}

void CAllianceApplicantListMgr::HandleAuditApplicantResp(const CProtoS2CAuditAllianceApplicantResp* reply, int) {
  if (!Readable("CAllianceApplicantListMgr_HandleAuditApplicantResp", reply)) return;
  const int32_t code = reply->Result.value();
  // Common alliance errors are handled first, with the close event handed along; only codes not
  // handled there go on to the success check.
  if (g_fnAllianceHandleCommonErr(code, EVTID::ALLIANCE_APPLY_LIST_CLOSE)) return;
  if (!g_fnCheckAllianceMsgResultSucessed(code)) return;
  InitApplicantList(reply->AllianceApplicant);
  // When the last applicant has been decided on, the screen closes instead of showing an empty
  // list.
  Raise(applicants.empty() ? EVTID::ALLIANCE_APPLY_LIST_CLOSE : EVTID::ALLIANCE_APPLY_LIST_UPDATE);
}

namespace alliance_applicant_list_mgr {
void Init() {
  if (g_game_client) g_game_client->mgr_applicant_list.reset(std::make_unique<CAllianceApplicantListMgr>());
}
}  // namespace alliance_applicant_list_mgr

}  // namespace game
