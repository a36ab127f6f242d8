/*
 * Checks the alliance bindings in two ways: by rules that the whole group must meet, and by a
 * table that spells out single entries. The rule test walks the group twice, first gathering the
 * reply ids that requests await, then looking for each wait-only reply among them. The table hands
 * its rows to test_support::ExpectBinding, which the player and world tests use as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "support/msg_binding.h"

namespace {

using game::MsgBinding;
using game::MsgDir;
namespace MSGID = game::MSGID;

// Within the alliance messages every wait-only reply has a request that awaits it with mode -1,
// and the direction word of each name matches its binding.
TEST(AllianceMsgBinding, AllianceRepliesAreAwaitedAndDirectionsMatchTheNames) {
  // Has to be filled by a full pass before it is read, since a reply may stand ahead of its
  // request in the group. C2S_ALLIANCE_ASSIST_ALL, for one, puts S2C_ALLIANCE_ASSIST_ALL_RESP in
  // here, and the second pass then accepts that reply as wait-only.
  std::set<int> awaited;
  for (const MsgBinding& b : game::AllianceMsgBindings()) {
    const std::string name = game::g_fnMsgID2Str(b.id);
    if (b.dir == MsgDir::ToServer) {
      // With position 0, rfind can match only at the very start, so this is a prefix test: 0 when
      // the name begins with C2S_, npos otherwise.
      EXPECT_EQ(name.rfind("C2S_", 0), 0u) << name;
      if (b.reply_id != 0) {
        EXPECT_EQ(b.wait_mode, -1) << name;
        awaited.insert(b.reply_id);
      }
    } else {
      EXPECT_EQ(name.rfind("S2C_", 0), 0u) << name;
      EXPECT_EQ(b.reply_id, 0) << name;
    }
  }
  for (const MsgBinding& b : game::AllianceMsgBindings()) {
    // Persistent entries are passed over, because they may arrive without a waiting request:
    // S2C_QUERY_BATCH_ALLIANCE_BASE_RESP answers a request that names no reply id.
    if (b.dir == MsgDir::FromServer && !b.persistent) {
      EXPECT_TRUE(awaited.count(b.id)) << game::g_fnMsgID2Str(b.id) << " is never awaited";
    }
  }
}

// The bindings whose record, reply or delivery the names do not tell.
TEST(AllianceMsgBinding, IrregularBindings) {
  // The fields run id, record, direction, awaited reply id, persistence. Two ids may share a
  // record: both assist replies carry CProtoS2CAllianceAssistResp, so a record name alone does not
  // identify a binding.
  const test_support::BindingCase cases[] = {
      {MSGID::S2C_SYN_ROLE_ALLIANCE_CHANGE, "CProtoS2CSynRoleAllianceChange", MsgDir::FromServer, 0,
       true},
      {MSGID::C2S_QUERY_BATCH_ALLIANCE_BASE, "CProtoC2SQueryBatchAllianceBase", MsgDir::ToServer, 0,
       true},
      {MSGID::S2C_QUERY_BATCH_ALLIANCE_BASE_RESP, "CProtoS2CQueryBatchAllianceBaseResp",
       MsgDir::FromServer, 0, true},
      {MSGID::C2S_ALLIANCE_CHECK_NAME_VAILD, "CProtoC2SCheckAllianceNameVaild", MsgDir::ToServer,
       MSGID::S2C_ALLIANCE_CHECK_NAME_VAILD_RESP, true},
      {MSGID::C2S_DISMISS_ALLIANCE, "CProtoC2SDismissAlliance", MsgDir::ToServer,
       MSGID::S2C_DISMISS_ALLIANCE_RESP, true},
      {MSGID::S2C_SYN_ALLIANCE_POWER_LIST, "CProtoAlliancePowerList", MsgDir::FromServer, 0, true},
      {MSGID::C2S_GET_ALLIANCE_APPLY_LIST, "CProtoC2SGetAllianceApplyList", MsgDir::ToServer,
       MSGID::S2C_GET_ALLIANCE_APPLY_LIST_RESP, true},
      {MSGID::S2C_ALLIANCE_SYN_ASSISTS, "CProtoAllianceAssistList", MsgDir::FromServer, 0, true},
      {MSGID::C2S_ALLIANCE_ASSIST_ALL, "CProtoC2SAllianceAssistAll", MsgDir::ToServer,
       MSGID::S2C_ALLIANCE_ASSIST_ALL_RESP, true},
      {MSGID::S2C_ALLIANCE_ASSIST_RESP, "CProtoS2CAllianceAssistResp", MsgDir::FromServer, 0,
       false},
      {MSGID::S2C_ALLIANCE_ASSIST_ALL_RESP, "CProtoS2CAllianceAssistResp", MsgDir::FromServer, 0,
       false},
      {MSGID::S2C_ALLIANCE_ASSISTED_SUCCESS, "CProtoS2CNotifyAssistedSuccess", MsgDir::FromServer,
       0, true},
      {MSGID::S2C_SYN_GRANT_ALLIANCE_GIFT, "CProtoS2CSynGrantGift", MsgDir::FromServer, 0, true},
      {MSGID::S2C_NOTIFY_ALLIANCE_RELATION, "CProtoAllianceRelationData", MsgDir::FromServer, 0,
       true},
      {MSGID::C2S_ALLIANCE_RELATION_READ, "CProtoC2SAllianceRelationRead", MsgDir::ToServer, 0,
       true},
      {MSGID::S2C_UPDATE_FEST_CUR_TASK, "CProtoS2CUpdateCurTask", MsgDir::FromServer, 0, true},
      {MSGID::C2S_GET_FEST_BASE_INFO, "CProtoC2SGetFestBaseInfo", MsgDir::ToServer,
       MSGID::S2C_GET_FEST_BASE_INFO_RESP, true},
      {MSGID::C2S_RALLY_CLOSE, "CProtoC2SRallyClose", MsgDir::ToServer, 0, true},
      {MSGID::S2C_RALLY_NOTIFY, "CProtoS2CRallyNotify", MsgDir::FromServer, 0, true},
      {MSGID::C2S_RALLY_LOOKUP_SPY_REPORT, "CProtoC2SRallyLookupSpyReport", MsgDir::ToServer,
       MSGID::S2C_RALLY_LOOKUP_SPY_REPORT_RESP, true},
      {MSGID::C2S_ALLIANCE_BATTLE_REPORT_ONE_CHECK, "CProtoC2SAllianceBattleReportOneCheck",
       MsgDir::ToServer, MSGID::S2C_ALLIANCE_BATTLE_REPORT_ONE_CHECK_RESP, true},
      {MSGID::S2C_ALLIANCE_TERRITORY_CHECK_RESP, "CProtoS2CAllianceTerritoryCheckResp",
       MsgDir::FromServer, 0, false},
      {MSGID::S2C_SYN_FORTRESS_MOVE_DATA, "CProtoS2CSynPlayerFortressMoveData", MsgDir::FromServer,
       0, true},
      {MSGID::S2C_FORTRESS_WAR_END_TIME_NOTIFY, "CProtoS2CFortressWarEndTimeNotify",
       MsgDir::FromServer, 0, true},
      {MSGID::C2S_FORTRESS_NOTICE, "CProtoC2SFortressNotice", MsgDir::ToServer,
       MSGID::S2C_FORTRESS_NOTICE_RESP, true},
  };
  // The rows hold no wait mode and none is passed; the test above already holds every awaiting
  // request of this group to -1.
  for (const test_support::BindingCase& c : cases) test_support::ExpectBinding(c, std::nullopt);
  // The rows go by constant and would still pass if this id were renumbered, so its number is
  // pinned separately.
  EXPECT_EQ(MSGID::S2C_SYN_ROLE_ALLIANCE_CHANGE, 220);
}

}  // namespace
