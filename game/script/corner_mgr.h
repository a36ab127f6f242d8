// The badges: the one manager every red dot and new mark asks. It keeps the states the server
// sends per badge kind and computes the other kinds from their features' data on every question.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/badge_value.h"

namespace game {

class CMailMsg;
class CPersonMailMsgListData;
class CAllianceWarEntry;
struct CAllianceTerritoryInfo;
class CRechargeActivity;
class CPointsActivity;

// What a badge sits on; each kind reads only its own fields.
struct CCornerArgs {
  std::optional<int32_t> task_tab{};                        // Task: ETaskTabType
  std::optional<int64_t> hero_id{};                         // Hero
  std::optional<int32_t> mail_type{};                       // Mail: EMailType
  const CMailMsg* mail = nullptr;                           // Mail
  const CPersonMailMsgListData* person_mail = nullptr;      // Mail of kind Person
  const CAllianceWarEntry* war_entry = nullptr;             // WarAttack, WarDefense
  const CAllianceTerritoryInfo* territory = nullptr;        // Territory
  std::optional<std::string> alliance_id{};                 // Relation
  std::optional<int32_t> relation_kind{};                   // Relation
  const CRechargeActivity* recharge_activity = nullptr;     // RechargeActivity
  const CPointsActivity* points_activity = nullptr;         // PointActivity
  std::optional<bool> leave_out_news{};                     // Alliance: leaves out war and relation news
};

class CCornerMgr {
 public:
  // Registers the badge push and hears the tutorial's hide-all switch. Every kind is off until
  // the enter-game fill.
  CCornerMgr();
  ~CCornerMgr();
  CCornerMgr(const CCornerMgr&) = delete;
  CCornerMgr& operator=(const CCornerMgr&) = delete;

  // Stores each record, then switches every kind on.
  void InitFromGameMessage(const game::msgproto::List<CProtoCornerData>& list);
  // Stores the push's one record; an empty push changes nothing.
  void HandleSynCorner(const CProtoS2CSynCornerState* msg, int id = 0);
  // None unless the global switch and the kind's are on; otherwise the kind's rule.
  ECorner ShowCorner(ECornerType type, const CCornerArgs& args = {}) const;
  // Clears the kind (an activity's own kind when the id maps to one) locally when stored, and
  // always asks the server to; raises nothing.
  void SendCornerStateClear(ECornerType type, std::optional<int32_t> activity_id = std::nullopt);
  // Server seconds the kind was last read; 0 when nothing is stored.
  int64_t GetLastReadTime(ECornerType type) const;
  // The kind's switch, or the global one without a kind; raises CORNER_UPDATE.
  void SetCornerOpen(bool on, std::optional<ECornerType> type = std::nullopt);
  bool GetCornerOpen(std::optional<ECornerType> type = std::nullopt) const;

 private:
  struct Stored {
    int32_t state = 0;
    uint32_t last_read = 0;
  };
  void Store(const CProtoCornerData& record);
  const Stored* Find(ECornerType type) const;
  // The stored state; None when nothing is stored or the value is no mark.
  ECorner StoredState(ECornerType type) const;
  ECorner Rule(ECornerType type, const CCornerArgs& args) const;
  ECorner TaskRule(const CCornerArgs& args) const;
  ECorner HeroRule(const CCornerArgs& args) const;
  ECorner MailRule(const CCornerArgs& args) const;
  ECorner VipRule() const;
  ECorner AllianceRule(const CCornerArgs& args) const;
  ECorner RechargeRule(const CCornerArgs& args) const;
  ECorner PointsRule(const CCornerArgs& args) const;

  std::map<int32_t, Stored> stored_;
  bool open_ = true;
  std::map<int32_t, bool> kind_open_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

namespace corner_mgr {
// The module load: attaches the badge manager to the game client.
void Init();
}  // namespace corner_mgr

}  // namespace game
