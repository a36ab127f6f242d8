// The alliance's open help requests as the player sees them (own and others', less those the
// player has helped), the gold and contribution earned by helping, and the player's own
// launched requests.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/alliance_help.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace game {

// One open request.
struct CAllianceAssistEntry {
  explicit CAllianceAssistEntry(const CProtoAllianceAssistData& record);
  std::string id;
  std::string launch_role;
  int32_t assist_type = 0;
  int32_t tid = 0;
  int32_t position = 0;
  int32_t progress = 0;
  std::vector<std::string> assist_role;
};

class CAllianceAssistInfo {
 public:
  CAllianceAssistInfo(int32_t gold, int64_t contribute) : assist_gold(gold), contribute_val(contribute) {}
  // Both maps anew: a request the player has helped goes nowhere, the player's own to the self
  // map, every other to the other map.
  void Init(const game::msgproto::List<CProtoAllianceAssistData>& list);

  int32_t GetGold() const { return assist_gold; }
  int64_t GetContributeVal() const { return contribute_val; }
  const std::map<std::string, CAllianceAssistEntry>& GetSelfAssistApply() const { return assist_list_self; }
  const std::map<std::string, CAllianceAssistEntry>& GetOtherAssistApply() const { return assist_list_other; }

  int32_t assist_gold = 0;
  int64_t contribute_val = 0;
  std::map<std::string, CAllianceAssistEntry> assist_list_self;
  std::map<std::string, CAllianceAssistEntry> assist_list_other;
};

// One request the player has launched.
struct CAllianceSelfAssistData {
  explicit CAllianceSelfAssistData(const CProtoSelfAssistData& r)
      : assist_type(r.AssistType.value_or(0)), tid(r.Tid.value_or(0)), position(r.Parm.value_or(0)), record(r) {}
  int32_t assist_type = 0;
  int32_t tid = 0;
  int32_t position = 0;
  CProtoSelfAssistData record;
};

}  // namespace game
