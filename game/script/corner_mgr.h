// The badges: the one manager every red dot and new mark asks. It keeps the states the server
// sends per badge kind; the rules that compute the other kinds from their features' data on every
// question are handed down from above (game/corner_rules).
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
  // A badge kind's state as the server sent it, and when the player last read the kind.
  struct Stored {
    int32_t state = 0;
    uint32_t last_read = 0;
  };
  // The rules a shown badge follows, asked only while the badges and the kind are on.
  using Rules = ECorner (*)(const CCornerMgr& corners, ECornerType type, const CCornerArgs& args);
  static void SetRules(Rules rules);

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
  // What is stored for the kind; null when nothing is.
  const Stored* Find(ECornerType type) const;
  // The stored state; None when nothing is stored or the value is no mark.
  ECorner StoredState(ECornerType type) const;

 private:
  void Store(const CProtoCornerData& record);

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
