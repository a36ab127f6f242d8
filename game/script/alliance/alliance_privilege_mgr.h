// The alliance's power matrix: which position may use which power, as the server last sent it,
// with the table that says which powers may be edited and shown, and the edit request.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/alliance_admin.h"

namespace game {

#define ENUM_EAlliancePowerID(X)                                                                             \
  X(Setting, 1) X(PositionAppoint, 2) X(Resign, 3) X(ExpelMember, 4) X(InviteJoin, 5) X(InviteAd, 6)          \
  X(AuditApplyList, 7) X(AllianceChannelSpeech, 8) X(Dismiss, 9) X(QuitAlli, 10) X(GroupMail, 11) X(InTeam, 12) \
  X(OutTeam, 13) X(Assist, 14) X(Gift, 15) X(Aggregation, 16) X(Support, 17) X(Transport, 18) X(War, 19)      \
  X(Diplomacy, 20) X(PowerSetting, 21) X(AbandonTerritory, 22)
GAME_DECLARE_ENUM(EAlliancePowerID, ENUM_EAlliancePowerID)

class CAlliancePrivilegeMgr {
 public:
  // Position to whether it holds the power.
  using PositionMap = std::map<int32_t, bool>;
  // Power id to its positions.
  using Matrix = std::map<int32_t, PositionMap>;

  CAlliancePrivilegeMgr();

  // No for a power the server never sent and for a position its entry lacks; a team member
  // holds what a member holds.
  bool GetPrivilege(int32_t power_id, int32_t position) const;
  bool GetPrivilege(EAlliancePowerID power, int32_t position) const {
    return GetPrivilege(static_cast<int32_t>(power), position);
  }
  // Takes the whole matrix; a later record of a power replaces an earlier one.
  void InitFromMsg(const CProtoAlliancePowerList* power_list);
  Matrix GetMap() const;
  std::optional<PositionMap> GetPosPrivilegeMapByPowerId(int32_t power_id) const;
  // From the power's table row: no without a row.
  static bool CanEdit(int32_t power_id);
  static bool Visible(int32_t power_id);
  // The row's Name key; "" without a row.
  static std::string GetPowerDesc(int32_t power_id);
  void SendSetPower(const Matrix& edits);
  void Clear() { matrix_ = CProtoAlliancePowerList{}; }

  void HandleSetAlliancePower(const CProtoS2CAlliancePowerSetResp* reply, int id);
  void HandleSynAlliancePower(const CProtoAlliancePowerList* push, int id);

 private:
  CProtoAlliancePowerList matrix_;
};

// Whether the player's position holds the power; no without the player or the matrix.
bool g_fnPlayerHoldsAlliancePower(EAlliancePowerID power);
// Whether the operator position of the held alliance detail holds the power; no without one.
bool g_fnOperatorHoldsAlliancePower(EAlliancePowerID power);

namespace alliance_privilege_mgr {
// The module load: puts the privilege manager on the game client.
void Init();
}  // namespace alliance_privilege_mgr

}  // namespace game
