// Alliance relations: the friendly and hostile marks the player's alliance holds on others, with
// when each was set and when the player last read each kind, the search for alliances to mark,
// and the requests that set a mark and report a read.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/alliance_relation.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/game_enum.h"

namespace game {

struct CProtoLogic2ClientPickRoleEnterGameResp;
struct COtherAllianceBase;

#define ENUM_ESetAllianceRelationErr(X)                                                                    \
  X(NoErr, 0) X(ParamError, 1) X(InternalError, 2) X(NotJoinAlliance, 3) X(SameAlliance, 4) X(NoPrivilege, 5) \
  X(RelationMax, 6) X(NoTargetAlliance, 7)
GAME_DECLARE_ENUM(ESetAllianceRelationErr, ENUM_ESetAllianceRelationErr)
#define ENUM_ESearchAllianceErr(X) \
  X(NoErr, 0) X(KeyTooShort, 1) X(KeyTooLong, 2) X(NotJoinAlliance, 3) X(NoPrivilege, 4)
GAME_DECLARE_ENUM(ESearchAllianceErr, ENUM_ESearchAllianceErr)

class CAllianceRelationMgr {
 public:
  CAllianceRelationMgr();

  // Emptied first, then filled from the enter reply.
  void InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply);
  int32_t GetRelationMaxNum() const { return max_num; }
  EAllianceRelation GetAllianceInfo(const std::string& alliance_id) const;
  // The alliances of a kind from the alliance cache, ordered by development, attack and kills,
  // greater first, then by id as text, greater first; none without a kind.
  std::vector<std::shared_ptr<const COtherAllianceBase>> GetAllianceArr(std::optional<EAllianceRelation> kind) const;
  bool CheckIsNew(const std::string& alliance_id) const;
  // Any new alliance of the kind, or of any kind without one.
  bool CheckHasNew(std::optional<EAllianceRelation> kind) const;
  const std::vector<std::string>& GetSearchAllianceArr() const { return arr_serch_alliance; }
  void ClearSearchAllianceArr() { arr_serch_alliance.clear(); }
  void SendSetAllianceRelation(const std::string& alliance_id, EAllianceRelation relation);
  void SendSearchAlliance(const std::string& key);
  void SendReadTime(std::optional<EAllianceRelation> kind);

  void HandleSetRelation(const CProtoS2CSetAllianceRelationResp* reply, int id);
  void HandleNotifyRelation(const CProtoAllianceRelationData* push, int id);
  void HandleRelationList(const CProtoS2CSynAllianceRelationList* push, int id);
  void HandleSearch(const CProtoS2CSearchAllianceResp* reply, int id);

  std::map<std::string, EAllianceRelation> arr_alliance_relation;
  std::map<std::string, int64_t> arr_relation_create_time;
  int32_t max_num = 0;
  std::map<int, int64_t> have_read_time;
  std::vector<std::string> arr_serch_alliance;

 private:
  void Fill(const game::msgproto::List<CProtoAllianceRelationData>& list);
  int64_t ReadTime(EAllianceRelation kind) const;
  CErrCheckFunc set_check_;
  CErrCheckFunc search_check_;
};

namespace alliance_relation_mgr {
// The module load: puts the relation manager on the game client.
void Init();
}  // namespace alliance_relation_mgr

}  // namespace game
