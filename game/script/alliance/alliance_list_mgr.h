// The recommended alliances a player without an alliance chooses from, the join request, and the
// two entry points of the whole client: the way to the own alliance and the membership guard.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/alliance.h"
#include "game/script/alliance/alliance_data_mgr.h"

namespace game {

#define ENUM_EAllianceMainTabType(X) X(Info, 1) X(Member, 2) X(War, 3) X(Relation, 4)
GAME_DECLARE_ENUM(EAllianceMainTabType, ENUM_EAllianceMainTabType)

class CAllianceListMgr {
 public:
  CAllianceListMgr();

  void SendGetRecommendList();
  void SendJoinAlliance(const std::string& alliance_uid);
  const std::vector<std::unique_ptr<CAllianceBaseData>>& GetAllianceBaseList() const { return list_alliance_base; }
  void ClearList() { list_alliance_base.clear(); }

  void HandleRecommendList(const CProtoS2CGetRecommendAllianceListResp* reply, int id);
  void HandleJoin(const CProtoS2CJoinAllianceResp* reply, int id);

  std::vector<std::unique_ptr<CAllianceBaseData>> list_alliance_base;

 private:
  bool join_ran_out_ = false;  // the last join's wait ran out before its answer
};

// The own alliance window on its info tab, or the recommended list without an alliance.
void g_fnOpenSelfAllianceMainUI();
// True in an alliance; otherwise the not-in-alliance dialog, whose OK runs on_ok and then closes
// every screen, and false.
bool g_fnCheckHasAllianceUI(std::function<void()> on_ok = {});

namespace alliance_list_mgr {
// The module load: puts the list manager on the game client.
void Init();
}  // namespace alliance_list_mgr

}  // namespace game
