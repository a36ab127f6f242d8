/*
 * Checks the world bindings first as a group, then entry by entry. The group test gathers the
 * awaited reply ids and requires each wait-only reply but one to be among them; the table test
 * passes fixed rows to test_support::ExpectBinding.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "support/msg_binding.h"

namespace {

using game::MsgBinding;
using game::MsgDir;
using game::g_fnMsgID2Str;
namespace id = game::MSGID;

TEST(WorldMsgBinding, WaitOnlyRepliesAreAwaited) {
  // Filled completely before the second loop, so the order of requests and replies within the
  // group does not matter.
  std::set<int> awaited;
  for (const MsgBinding& b : game::WorldMsgBindings())
    if (b.reply_id != 0) awaited.insert(b.reply_id);
  for (const MsgBinding& b : game::WorldMsgBindings()) {
    // The check runs one way only: an awaited reply may still be persistent, as
    // S2C_LOOKUP_EARLY_WARNING_RESP is in the table below.
    if (b.dir != MsgDir::FromServer || b.persistent) continue;
    // The random teleport reply is registered wait-only although no request awaits it.
    if (b.id == id::S2C_MAP_ACTIVE_RANDOM_DELIVERY_RESP) continue;
    EXPECT_TRUE(awaited.count(b.id)) << g_fnMsgID2Str(b.id) << " is wait-only but never awaited";
  }
}

// The bindings whose record, direction or pairing cannot be read off the id's name.
TEST(WorldMsgBinding, IrregularBindingsAreAsDeclared) {
  // The S2S_ and CS2_ ids are requests to the server in spite of their prefixes, and their replies
  // begin with S2C_.
  const test_support::BindingCase cases[] = {
      {id::C2S_EXIT_MAP, "CProtoClient2LogicExitMap", MsgDir::ToServer, 0, true},
      {id::S2C_MAP_LIST_RESP, "CProtoLogic2ClientMapListResp", MsgDir::FromServer, 0, true},
      {id::S2C_MAP_FIXED_BUILDING_RESP, "CProtoLogic2ClientMapFixedBuildingResp", MsgDir::FromServer, 0,
       true},
      {id::S2C_MAP_ACTIVE_RANDOM_DELIVERY_RESP, "CProtoS2CActiveRandomDeliveryResp", MsgDir::FromServer, 0,
       false},
      {id::S2C_MARCH_NOTIFY, "CProtoS2CMarchNotify", MsgDir::FromServer, 0, true},
      {id::C2S_MAP_DELIVERY_TO_POSITION, "CProtoC2SDeliveryToPosition", MsgDir::ToServer,
       id::S2C_MAP_DELIVERY_TO_POSITION_RESP, true},
      {id::S2C_SPY_NOTIFY, "CProtoS2CSpySyn", MsgDir::FromServer, 0, true},
      {id::S2C_SPY_CD_SYN, "CProtoS2CSpyCd", MsgDir::FromServer, 0, true},
      {id::CS2_LOOKUP_EARLY_WARNING, "CProtoCS2LookupEarlyWarning", MsgDir::ToServer,
       id::S2C_LOOKUP_EARLY_WARNING_RESP, true},
      {id::S2C_LOOKUP_EARLY_WARNING_RESP, "CProtoS2CLookupEarlyWarningResp", MsgDir::FromServer, 0, true},
      {id::S2S_COORDINATE_LIST, "CProtoC2SCoordinateList", MsgDir::ToServer, id::S2C_COORDINATE_LIST_RESP, true},
      {id::S2S_COORDINATE_POSTIONING, "CProtoC2SCoordinatePostioning", MsgDir::ToServer,
       id::S2C_COORDINATE_POSTIONING_RESP, true},
      {id::S2C_COORDINATE_OPERATION_RESP, "CProtoS2CCoordinateOperationResp", MsgDir::FromServer, 0, false},
  };
  // One -1 goes with every row, so a request that awaits its reply in another mode does not fit
  // into this table.
  for (const test_support::BindingCase& c : cases) test_support::ExpectBinding(c, -1);
}

}  // namespace
