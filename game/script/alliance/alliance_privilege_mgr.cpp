/*
 * Keeps the alliance's power matrix, which says for each power which positions hold it, and
 * answers permission questions from it. The matrix changes only when a power list is taken in
 * through InitFromMsg, as the server's push does; sending edits leaves it alone, and their answer
 * only brings a tooltip. Whether a power can be edited or is shown, and its name, come from the
 * static table instead. The two free functions at the end join the matrix with a position, the
 * player's own or the operator's.
 */
#include "game/script/alliance/alliance_privilege_mgr.h"

#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/alliance_value.h"
#include "game/login_res/common/script_config.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {
// Null when the table itself is not there, which the callers read as not editable, not visible or
// an empty name.
WovRecordPtr Row(int32_t power_id) {
  return wov_alliance_privilege ? wov_alliance_privilege->GetDataSafe(power_id) : nullptr;
}
}  // namespace

CAlliancePrivilegeMgr::CAlliancePrivilegeMgr() {
  if (!g_game_client) return;
  g_game_client->RegNetMessage<&CAlliancePrivilegeMgr::HandleSetAlliancePower>(MSGID::S2C_ALLIANCE_POWER_SET_RESP, this,
                                                              Refuse::Incomplete, false);
  g_game_client->RegNetMessage<&CAlliancePrivilegeMgr::HandleSynAlliancePower>(MSGID::S2C_SYN_ALLIANCE_POWER_LIST, this,
                                                        Refuse::Incomplete);
}

bool CAlliancePrivilegeMgr::GetPrivilege(int32_t power_id, int32_t position) const {
  return alliance_value::PowerGranted(matrix_, power_id, position);
}

void CAlliancePrivilegeMgr::InitFromMsg(const CProtoAlliancePowerList* power_list) {
  // Replaces the matrix whole and merges nothing, so a power absent from the new list is gone. A
  // null list keeps the old matrix.
  if (power_list) matrix_ = *power_list;
}

// Builds a fresh copy on each call, so editing the result does not alter the matrix. A power with
// cells (1, 1) and (2, 0) gives position 1 true and position 2 false; a cell without HasPower
// reads as false.
CAlliancePrivilegeMgr::Matrix CAlliancePrivilegeMgr::GetMap() const {
  Matrix out;
  for (const CProtoAlliancePower& power : matrix_.AlliancePower) {
    if (!power.PowerId.has_value()) continue;
    PositionMap& positions = out[power.PowerId.value()];
    // When a power comes twice, the later record replaces the earlier one instead of mixing its
    // cells with it.
    positions.clear();
    for (const CProtoAlliancePos2Has& cell : power.AlliancePos2Has)
      if (cell.Position.has_value()) positions[cell.Position.value()] = cell.HasPower.value_or(0) == 1;
  }
  return out;
}

// No value means that the matrix lacks the power, while an empty map means that it is listed
// without any position.
std::optional<CAlliancePrivilegeMgr::PositionMap> CAlliancePrivilegeMgr::GetPosPrivilegeMapByPowerId(
    int32_t power_id) const {
  Matrix all = GetMap();
  auto it = all.find(power_id);
  if (it == all.end()) return std::nullopt;
  return it->second;
}

bool CAlliancePrivilegeMgr::CanEdit(int32_t power_id) {
  WovRecordPtr row = Row(power_id);
  return row && row->GetInt("Editable").value_or(0) == 1;
}

bool CAlliancePrivilegeMgr::Visible(int32_t power_id) {
  WovRecordPtr row = Row(power_id);
  return row && row->GetInt("Visible").value_or(0) == 1;
}

std::string CAlliancePrivilegeMgr::GetPowerDesc(int32_t power_id) {
  WovRecordPtr row = Row(power_id);
  return row ? std::string(row->GetString("Name").value_or("")) : std::string();
}

// Sends just the powers and positions found in edits, with the flags turned back into the 1 and 0
// that GetMap reads.
void CAlliancePrivilegeMgr::SendSetPower(const Matrix& edits) {
  CProtoC2SAlliancePowerSet request;
  for (const auto& [power_id, positions] : edits) {
    CProtoAlliancePower& power = request.AlliancePowerList.AddAlliancePower();
    power.PowerId = power_id;
    for (const auto& [position, has] : positions) {
      CProtoAlliancePos2Has& cell = power.AddAlliancePos2Has();
      cell.Position = position;
      cell.HasPower = has ? 1 : 0;
    }
  }
  game_client::Client().SendNetMessage(MSGID::C2S_ALLIANCE_POWER_SET, request);
}

void CAlliancePrivilegeMgr::HandleSetAlliancePower(const CProtoS2CAlliancePowerSetResp* reply, int) {
  // A missing reply or result becomes -1, so it cannot pass for the success code 0.
  const int32_t code = reply ? reply->Result.value_or(-1) : -1;
  Eng().console().Line("CAllianceDataMgr_HandleSetAlliancePower " + std::to_string(code));
  if (code == 0) {
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("alliance_set_power_success"));
    return;
  }
  // Called for the tooltip of the failure code; its return value is not needed here.
  g_fnCheckAllianceMsgResultSucessed(code);
}

void CAlliancePrivilegeMgr::HandleSynAlliancePower(const CProtoAlliancePowerList* push, int) {
  InitFromMsg(push);
}

bool g_fnPlayerHoldsAlliancePower(EAlliancePowerID power) {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  const CAlliancePrivilegeMgr* privileges = game_client::Find(&CGameClient::mgr_alliance_privilege);
  return player && privileges && privileges->GetPrivilege(power, player->GetAlliancePosition());
}

// Goes by the operator position that the alliance data holds, not by the player's attribute as the
// function above does. Without such a position, or with either manager absent, the answer is
// false.
bool g_fnOperatorHoldsAlliancePower(EAlliancePowerID power) {
  const CAllianceDataMgr* data = game_client::Find(&CGameClient::mgr_alliance);
  const CAlliancePrivilegeMgr* privileges = game_client::Find(&CGameClient::mgr_alliance_privilege);
  return data && privileges && data->GetOperatorPosition() &&
         privileges->GetPrivilege(power, *data->GetOperatorPosition());
}

namespace alliance_privilege_mgr {
void Init() {
  if (g_game_client) g_game_client->mgr_alliance_privilege.reset(std::make_unique<CAlliancePrivilegeMgr>());
}
}  // namespace alliance_privilege_mgr

}  // namespace game
