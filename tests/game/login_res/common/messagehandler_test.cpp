/*
 * Runs a message dispatcher inside a real engine that is connected to a loopback peer, and checks
 * which frames reach a handler, which are refused, and which waits stay open. The fixture connects
 * the two sides and empties the console and the engine's call log, so a test can compare either
 * one in full. A test then registers handlers that note what they are handed, sends frames from
 * the peer, and pumps the engine until they have been taken in. Results are read from those notes,
 * the console lines, the call log and the list of pending waits. The later tests cover the free
 * functions beside the dispatcher: plain sends, masks, the waiting notice, blob reads and the
 * result checker.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/engine.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/messagehandler.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/login_event.h"
#include "support/loopback_peer.h"
#include "support/temp_assets.h"

namespace {

using game::CMessageHandler;
using game::CProtoMessageDoubleU64;
using game::CProtoMessageN32;
using game::CProtoS2CCheckPlayerNameResp;
using namespace ::testing;

namespace MSGID = game::MSGID;

// Builds a payload of a single N32 field with the engine's own writer, so the tests hold no byte
// layout of their own. Appending a stray byte to it makes a payload that is cut inside the next
// field.
std::string N32Bytes(int v) {
  engine::StreamWriter w;
  w.WriteInt(engine::WireKind::N32, v);
  return w.bytes();
}

// A record whose frame would pass the frame limit.
struct Seen {
  // Keep stores -1 for a record whose field was not set, so a payload of -1 could not be told
  // apart from an unset field.
  std::optional<int> value;  // nullopt: no record
  int id;
  // Lets ElementsAre compare whole entries, value and id together, and so check order and count at
  // the same time.
  bool operator==(const Seen&) const = default;
};

// Keeps every record the finish hook was handed.
class RecordingHandler : public CMessageHandler {
 public:
  // The pointers are counted or compared with null and never followed, so it does not matter how
  // long a record lives after the hook returns.
  std::vector<const void*> finished;

 protected:
  // Runs after a handler has run, also when that handler got a null record. A refused record
  // leaves no entry here, which is how tests tell a refusal from a delivery.
  void VirtualHandlerFinish(int, const void* record) override { finished.push_back(record); }
};

// Shared setup for the dispatcher tests. The dispatchers are locals of the test bodies, so they
// are destroyed while the engine is still alive and can still cancel their callbacks and waits in
// it.
class MessageDispatchTest : public ::testing::Test {
 protected:
  MessageDispatchTest() : eng_({.resource_root = assets_.root()}) {
    // The network layer keeps state outside the dispatcher objects, so it is reset before the
    // connection is made as well as after the test.
    game::net_detail::Reset();
    eng_.net().Connect("127.0.0.1", peer_.port());
    // Both ends must agree: the client may report a connection before the peer has accepted it,
    // and a frame sent in that gap would have no client to go to.
    EXPECT_TRUE(peer_.PumpUntil(eng_, [&] { return eng_.net().IsConnected() && peer_.HasClient(); }));
    // Connecting may leave lines and calls behind. Tests that read Lines()[0] or match the whole
    // call log depend on both being empty here.
    eng_.console().Clear();
    eng_.net().ClearCalls();
  }
  // The body runs before the members are destroyed, so the resets still find a living engine.
  ~MessageDispatchTest() override {
    game::net_detail::Reset();
    game::launch::Reset();
  }

  // Sends a frame from the server side and runs the client until handled() holds.
  void Push(int id, std::string_view payload, const std::function<bool()>& handled) {
    peer_.SendFrame(static_cast<uint32_t>(id), payload);
    // A non-fatal check: when it fails the test body goes on, so a caller that then indexes its
    // results has to assert their size first.
    EXPECT_TRUE(peer_.PumpUntil(eng_, handled)) << "frame " << id << " was not handled";
  }
  // Sends a frame and runs the client until it has read it, whatever becomes of it.
  void PushAndSettle(int id, std::string_view payload) {
    // Counted before the frame is sent, so that a new line can only come from what happens
    // afterwards. The payload argument is already built by then, and lines logged while writing it
    // do not end the pump early.
    const std::size_t before = eng_.console().Count();
    peer_.SendFrame(static_cast<uint32_t>(id), payload);
    // The result is ignored on purpose, since a frame that is dropped without a line is a valid
    // outcome. Such a frame costs the full 300 ms.
    peer_.PumpUntil(eng_, [&] { return eng_.console().Count() > before; }, std::chrono::milliseconds(300));
  }

  // The pending waits of the engine as (mode, reply id), oldest first.
  std::vector<std::pair<int, int>> Waits() {
    // Reduces a wait to two numbers, so tests can match the list with Pair. Two dispatchers that
    // wait for one id are told apart by using different modes.
    std::vector<std::pair<int, int>> out;
    for (const auto& w : eng_.net().PendingWaits()) out.emplace_back(w.mode, w.reply_id);
    return out;
  }

  // Keeps the first number of each record handed over (a record's one N32 field).
  template <class Rec = CProtoMessageN32>
  CMessageHandler::Handler<Rec> Keep(std::vector<Seen>& into) {
    // The returned function holds a reference to the vector, so the vector must exist for as long
    // as frames can still be dispatched to it.
    return [&into](const Rec* rec, int id) {
      std::optional<int> value;
      if (rec) {
        // The two record classes name their field differently, Value or Result. The branch not
        // taken is discarded at compile time; a plain if would fail to compile for the member that
        // Rec lacks.
        if constexpr (std::is_same_v<Rec, CProtoMessageN32>)
          value = rec->Value.value_or(-1);
        else
          value = rec->Result.value_or(-1);
      }
      into.push_back({value, id});
    };
  }

  // Declared before eng_ because the engine is built from its root path. Members are destroyed in
  // reverse order, so the files also outlast the engine.
  test_support::TempAssets assets_;
  engine::Engine eng_;
  test_support::LoopbackPeer peer_;
};

TEST_F(MessageDispatchTest, PersistentEntryTakesEveryArrivalWithItsRecord) {
  RecordingHandler h;
  std::vector<Seen> seen;
  // No persistence is given, so the binding decides, and for this id that means a callback in the
  // engine straight away. Without any Wait, both frames below are delivered.
  h.Reg<CProtoMessageN32>(MSGID::S2C_ARMY_TAG_RESP, "TestHandler", Keep(seen), game::Refuse::Incomplete);
  EXPECT_TRUE(eng_.net().HasMsgCallback(MSGID::S2C_ARMY_TAG_RESP));

  Push(MSGID::S2C_ARMY_TAG_RESP, N32Bytes(7), [&] { return seen.size() == 1; });
  Push(MSGID::S2C_ARMY_TAG_RESP, N32Bytes(8), [&] { return seen.size() == 2; });
  EXPECT_THAT(seen, ElementsAre(Seen{7, MSGID::S2C_ARMY_TAG_RESP}, Seen{8, MSGID::S2C_ARMY_TAG_RESP}));
  // The first line of the cleared console, which also shows that registering wrote nothing.
  EXPECT_EQ(eng_.console().Lines()[0], "Recv---------------\t1167\tS2C_ARMY_TAG_RESP");
  EXPECT_EQ(h.finished.size(), 2u);
}

TEST_F(MessageDispatchTest, NonPersistentEntryIsReachedOnlyThroughAWaitOnce) {
  CMessageHandler h;
  std::vector<Seen> seen;
  const int reply = MSGID::S2C_CHECK_PLAYER_NAME_RESP;
  // The trailing false makes the entry non-persistent: the dispatcher knows the handler, but the
  // engine gets no callback for the id.
  h.Reg<CProtoS2CCheckPlayerNameResp>(reply, "TestHandler", Keep<CProtoS2CCheckPlayerNameResp>(seen), game::Refuse::Incomplete, false);
  EXPECT_FALSE(eng_.net().HasMsgCallback(reply));

  // Nobody waits for this frame, so it is dropped although a handler is registered.
  PushAndSettle(reply, N32Bytes(1));
  EXPECT_THAT(seen, IsEmpty());

  // One wait pays for one delivery. The frame with 2 uses it up, so the frame with 3 is dropped
  // like the first one and seen holds a single entry.
  h.Wait(-1, reply);
  Push(reply, N32Bytes(2), [&] { return seen.size() == 1; });
  PushAndSettle(reply, N32Bytes(3));
  EXPECT_THAT(seen, ElementsAre(Seen{2, reply}));
}

TEST_F(MessageDispatchTest, ALaterRegistrationReplacesTheEarlierAndOneUnregRemovesIt) {
  CMessageHandler h;
  std::vector<Seen> first, second;
  const int id = MSGID::S2C_ARMY_TAG_RESP;
  h.Reg<CProtoMessageN32>(id, "TestHandler", Keep(first), game::Refuse::Incomplete);
  // Entries are keyed by id and do not stack. The frame with 5 goes to the second handler alone,
  // and a single Unreg below leaves neither of them behind.
  h.Reg<CProtoMessageN32>(id, "TestHandler", Keep(second), game::Refuse::Incomplete);
  Push(id, N32Bytes(5), [&] { return second.size() == 1; });
  EXPECT_THAT(first, IsEmpty());

  h.Unreg(id);
  EXPECT_FALSE(h.Has(id));
  EXPECT_FALSE(eng_.net().HasMsgCallback(id));
  EXPECT_TRUE(eng_.console().HasPart("net_cancel_msg" + std::to_string(id)));

}

TEST_F(MessageDispatchTest, UnregOfAnUnknownIdMakesNoEngineCall) {
  CMessageHandler h;
  // The dispatcher looks up its own entries first, so an id it never registered causes neither a
  // cancel call nor a cancel line.
  h.Unreg(MSGID::S2C_ARMY_TAG_RESP);
  EXPECT_THAT(eng_.net().Calls(), IsEmpty());
  EXPECT_FALSE(eng_.console().HasPart("net_cancel_msg"));
}

TEST_F(MessageDispatchTest, AWaitWithoutAnEntryEndsInTheErrorLine) {
  CMessageHandler h;
  // Waiting is allowed for an id without an entry. The missing handler shows only when the reply
  // arrives, and the error line is then the whole console output, with no Recv line beside it.
  h.Wait(0, MSGID::S2C_CHECK_PLAYER_NAME_RESP);
  PushAndSettle(MSGID::S2C_CHECK_PLAYER_NAME_RESP, N32Bytes(1));
  EXPECT_THAT(eng_.console().Lines(), ElementsAre("ErrorHandler:------\t1179\tS2C_CHECK_PLAYER_NAME_RESP"));
}

TEST_F(MessageDispatchTest, OwnerMemberFunctionsAndCallsWithoutAReader) {
  struct Owner {
    std::vector<Seen> seen;
    void On(const CProtoMessageN32* rec, int id) {
      // A null record is noted as nullopt, which keeps the call without a reader distinct from a
      // record whose field is unset.
      seen.push_back({rec ? std::optional<int>(static_cast<int>(rec->Value.value_or(-1))) : std::nullopt, id});
    }
  } owner;
  RecordingHandler h;
  // The member function is a template argument and the owner a plain pointer, so the owner has to
  // outlive the registration. No handler name is passed in this form.
  h.Reg<&Owner::On>(MSGID::S2C_ARMY_TAG_RESP, &owner, game::Refuse::Incomplete);
  Push(MSGID::S2C_ARMY_TAG_RESP, N32Bytes(4), [&] { return owner.seen.size() == 1; });
  // Dispatching by hand with no reader still calls the handler, with a null record, and then the
  // finish hook. A handler must therefore check its record before using it.
  h.Run(nullptr, MSGID::S2C_ARMY_TAG_RESP);
  EXPECT_THAT(owner.seen,
              ElementsAre(Seen{4, MSGID::S2C_ARMY_TAG_RESP}, Seen{std::nullopt, MSGID::S2C_ARMY_TAG_RESP}));
  ASSERT_EQ(h.finished.size(), 2u);
  // Asserting the size first keeps the two index reads within bounds.
  EXPECT_NE(h.finished[0], nullptr);
  EXPECT_EQ(h.finished[1], nullptr);
}

// A manager-like owner whose member functions are registered by name.
struct Owner {
  void Handle(const game::CProtoLogic2ClientAskServerTimeResp*, int) { ++handled; }
  // Used as an on-incomplete function: it notes which fields the partial record still had.
  void Cut(const game::CProtoLogic2ClientAskServerTimeResp* rec, int) {
    cut_result = rec ? rec->Result.value_or(0) : 0;
    cut_time_set = rec && rec->Time.has_value();
  }
  int handled = 0;
  // Empty until Cut has run, so a test can pump until it has a value. A record without a result
  // gives 0, not an empty value.
  std::optional<int> cut_result;
  // Starts as true so that a false seen later must have been written by Cut.
  bool cut_time_set = true;
};

TEST_F(MessageDispatchTest, AnIncompleteRecordIsRefusedWithLinesNamingTheRecordAndTheHandler) {
  RecordingHandler h;
  Owner owner;
  const int id = MSGID::LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP;
  // With Refuse::Incomplete there is no function to take a partial record, so the dispatcher logs
  // two lines: one for the record that was received, one for the refusal in the name of
  // Owner::Handle.
  h.Reg<&Owner::Handle>(id, &owner, game::Refuse::Incomplete);
  // Result -5, then one byte of the 4 that Time needs.
  PushAndSettle(id, N32Bytes(-5) + "\x01");
  EXPECT_EQ(owner.handled, 0);
  EXPECT_TRUE(h.finished.empty()) << "no handler ran, so no finish hook";
  EXPECT_TRUE(eng_.console().Has("Recv incomplete record\t" + std::to_string(id) +
                                 "\tLOGIC_2_CLIENT_ASK_SERVER_TIME_RESP\tCProtoLogic2ClientAskServerTimeResp"));
  EXPECT_TRUE(eng_.console().Has("Owner::Handle refuses the incomplete CProtoLogic2ClientAskServerTimeResp of "
                                 "LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP: nothing changes"));
  // A whole one reaches the handler.
  engine::StreamWriter whole;
  // Result and Time in the order in which the record reads them. With both present the same entry
  // accepts the frame, so a refusal does not harm the registration.
  whole.WriteInt(engine::WireKind::N32, 0);
  whole.WriteInt(engine::WireKind::U32, 1700000000);
  Push(id, whole.bytes(), [&] { return owner.handled == 1; });
  EXPECT_EQ(h.finished.size(), 1u);
}

TEST_F(MessageDispatchTest, AnOnIncompleteFunctionIsHandedTheFieldsReadSoFar) {
  CMessageHandler h;
  Owner owner;
  const int id = MSGID::LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP;
  // A function in place of Refuse::Incomplete takes over the cut record. From Result -5 and one
  // byte of Time it is handed Result set to -5 and Time unset.
  h.Reg<&Owner::Handle>(id, &owner, &Owner::Cut);
  Push(id, N32Bytes(-5) + "\x01", [&] { return owner.cut_result.has_value(); });
  EXPECT_EQ(owner.handled, 0);
  EXPECT_EQ(owner.cut_result, -5);
  EXPECT_FALSE(owner.cut_time_set);
  EXPECT_FALSE(eng_.console().HasPart("refuses the incomplete")) << "the function says what it does itself";
  // The name is derived from the member pointer itself, which is how log lines can name a handler
  // that was registered without a name.
  EXPECT_EQ(game::HandlerName<&Owner::Cut>(), "Owner::Cut");
}

// Serialises any record class that has a Write method, giving the payload that a peer would send
// for it.
std::string Bytes(const auto& record) {
  engine::StreamWriter w;
  record.Write(w);
  return w.bytes();
}

// A whole record with a figure outside its declared range reaches no handler: the dispatcher
// names the message, the record and the figure, then the refusal, as of an incomplete one; a
// refused reply that a wait delivered is told. At the edge it is taken.
TEST_F(MessageDispatchTest, ARecordWithAFigureOutOfRangeIsRefusedAsAnIncompleteOneIs) {
  RecordingHandler h;
  std::vector<std::string> told;
  // This hook is told of refusals of awaited replies only, which is why a Wait is opened before
  // the bad frame is pushed.
  h.SetAwaitedReplyRefused([&](int id) { told.push_back("refused " + std::to_string(id)); });
  const int id = MSGID::S2C_QUERRY_PERSONAL_INFO_RESP;
  std::vector<std::string> taken;
  h.Reg<game::CProtoS2CQuerryPersonalInfoResp>(
      id, "Friends::HandleInfo",
      [&](const game::CProtoS2CQuerryPersonalInfoResp* rec, int) { taken.push_back(rec->PowerVal.value()); },
      game::Refuse::Incomplete);
  game::CProtoS2CQuerryPersonalInfoResp info;
  info.RoleID = "2002";
  info.RoleName = "Bea";
  info.DevelopmentVal = "120";
  // All bytes of the record arrive, so the read itself succeeds. The refusal comes from the range
  // check: the declared range is (0..), and -5 lies below it.
  info.PowerVal = "-5";
  h.Wait(-1, id);
  PushAndSettle(id, Bytes(info));
  EXPECT_THAT(taken, IsEmpty());
  EXPECT_TRUE(h.finished.empty());
  EXPECT_TRUE(eng_.console().Has("Recv out-of-range record\t" + std::to_string(id) +
                                 "\tS2C_QUERRY_PERSONAL_INFO_RESP\tCProtoS2CQuerryPersonalInfoResp"
                                 "\tCProtoS2CQuerryPersonalInfoResp.PowerVal -5 is out of range (0..)"));
  EXPECT_TRUE(eng_.console().Has("Friends::HandleInfo refuses the out-of-range CProtoS2CQuerryPersonalInfoResp of "
                                 "S2C_QUERRY_PERSONAL_INFO_RESP: nothing changes"));
  EXPECT_THAT(told, ElementsAre("refused " + std::to_string(id)));
  // Zero is the lower edge of (0..) and belongs to the range.
  info.PowerVal = "0";
  // Awaited again, so that the accepted record takes the same route as the refused one did.
  h.Wait(-1, id);
  Push(id, Bytes(info), [&] { return !taken.empty(); });
  EXPECT_THAT(taken, ElementsAre("0"));
  // Two frames were pushed but one hook call is counted, because the refused one did not reach a
  // handler.
  EXPECT_EQ(h.finished.size(), 1u);
}

// An on-incomplete function is handed what a read cut before the figure would have kept of the
// top level: the scalars before the figure and before the first list, no list entry.
TEST_F(MessageDispatchTest, AnOnIncompleteFunctionIsHandedTheLeadingFieldsOfARecordOutOfRange) {
  CMessageHandler h;
  std::vector<game::CProtoS2CQuerryPersonalInfoResp> cut;
  const int info_id = MSGID::S2C_QUERRY_PERSONAL_INFO_RESP;
  // The ordinary handler fails the test if it is called at all. The second function gets the
  // shortened record, which is copied because the test looks at it after the dispatch is over.
  h.Reg<game::CProtoS2CQuerryPersonalInfoResp>(
      info_id, "Friends::HandleInfo", [](const game::CProtoS2CQuerryPersonalInfoResp*, int) { FAIL(); },
      [&](const game::CProtoS2CQuerryPersonalInfoResp* rec, int) { cut.push_back(*rec); }, true);
  // RoleID, RoleName and KillEnemyCount stand before PowerVal in the record, and AllianceUid after
  // it. The first three should survive and the last should be dropped although its value is fine.
  game::CProtoS2CQuerryPersonalInfoResp info;
  info.RoleID = "2002";
  info.RoleName = "Bea";
  info.KillEnemyCount = "7";
  info.PowerVal = "-5";
  info.AllianceUid = "3001";
  Push(info_id, Bytes(info), [&] { return !cut.empty(); });
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].RoleID.value(), "2002");
  EXPECT_EQ(cut[0].RoleName.value(), "Bea");
  EXPECT_EQ(cut[0].KillEnemyCount.value(), "7");
  EXPECT_FALSE(cut[0].PowerVal.has_value());
  EXPECT_FALSE(cut[0].AllianceUid.has_value()) << "what follows the figure goes too";

  std::vector<game::CProtoS2CActivityGetRankResp> ranks;
  const int rank_id = MSGID::S2C_ACTIVITY_GET_RANK_RESP;
  h.Reg<game::CProtoS2CActivityGetRankResp>(
      rank_id, "Ranks::Handle", [](const game::CProtoS2CActivityGetRankResp*, int) { FAIL(); },
      [&](const game::CProtoS2CActivityGetRankResp* rec, int) { ranks.push_back(*rec); }, true);
  game::CProtoS2CActivityGetRankResp rank;
  rank.Result = 0;
  rank.ID = 2001;
  // The first entry is within range and the second is not. The list is still handed over empty, so
  // a handler never sees part of a ranking and takes it for the whole.
  rank.ActivityRank.emplace_back().Score = "40";
  rank.ActivityRank.emplace_back().Score = "-1";
  Push(rank_id, Bytes(rank), [&] { return !ranks.empty(); });
  ASSERT_EQ(ranks.size(), 1u);
  EXPECT_EQ(ranks[0].ID.value(), 2001);
  EXPECT_EQ(ranks[0].Result.value(), 0);
  EXPECT_TRUE(ranks[0].ActivityRank.empty()) << "not even the entry before the figure";
  // Checked once for both records, since the console was not cleared between them.
  EXPECT_FALSE(eng_.console().HasPart("refuses the out-of-range")) << "the function says what it does itself";
  EXPECT_TRUE(eng_.console().HasPart("\tCProtoActivityRank.Score -1 is out of range (0..)"));
}

// What a dispatcher's owner has told follows a refused awaited reply and a masked wait that runs
// out without a handler of its own; a push refused, an unmasked wait and a wait with its own
// handler tell nothing.
TEST_F(MessageDispatchTest, ARefusedAwaitedReplyAndAWaitThatRunsOutAreTold) {
  CMessageHandler h;
  std::vector<std::string> told;
  h.SetAwaitedReplyRefused([&](int id) { told.push_back("refused " + std::to_string(id)); });
  h.SetWaitTimedOut([&](int id) { told.push_back("timed out " + std::to_string(id)); });
  const int reply = MSGID::S2C_CHECK_PLAYER_NAME_RESP;
  const int push = MSGID::S2C_ARMY_TAG_RESP;
  h.Reg<CProtoS2CCheckPlayerNameResp>(reply, "Reply", [](const CProtoS2CCheckPlayerNameResp*, int) {},
                                      game::Refuse::Incomplete, false);
  h.Reg<CProtoMessageN32>(push, "Push", [](const CProtoMessageN32*, int) {}, game::Refuse::Incomplete);
  // One byte is too short for the record's N32 field, so the frame is refused as incomplete.
  PushAndSettle(push, "\x01");
  EXPECT_THAT(told, IsEmpty()) << "a push is not awaited";
  h.Wait(-1, reply);
  PushAndSettle(reply, "\x01");
  EXPECT_THAT(told, ElementsAre("refused " + std::to_string(reply)));
  // A push refused after an awaited reply, refused or whole, is no awaited reply.
  PushAndSettle(push, "\x01");
  EXPECT_THAT(told, ElementsAre("refused " + std::to_string(reply)));
  // A whole reply must clear the awaited state as well. If it lingered, the refused push that
  // follows would be reported as a refused reply.
  h.Wait(-1, reply);
  PushAndSettle(reply, N32Bytes(0));
  EXPECT_TRUE(eng_.net().PendingWaits().empty()) << "the whole reply ended its wait";
  PushAndSettle(push, "\x01");
  EXPECT_THAT(told, ElementsAre("refused " + std::to_string(reply)));

  told.clear();
  // Shorter than the 0.1 by which the clock is advanced below, so the waits opened here run out in
  // that one step.
  eng_.net().SetWaitTimeout(0.05);
  game::CProtoC2SCheckPlayerName check;
  check.Name = "Ann";
  bool own = false;
  // Four requests for the same reply can be open together, because a send is held back only once
  // an earlier wait is overdue and none has run out yet. They differ in their wait: the binding's
  // own, the binding's with a time-out handler, one given by the sender without a mask, and the
  // binding's without a mask.
  ASSERT_TRUE(h.Send(MSGID::C2S_CHECK_PLAYER_NAME, check));
  ASSERT_TRUE(h.Send(MSGID::C2S_CHECK_PLAYER_NAME, check, [&] { own = true; }));
  ASSERT_TRUE(h.Send(MSGID::C2S_CHECK_PLAYER_NAME, check, game::SendWait{reply, 0, {}, false}));
  ASSERT_TRUE(h.SendUnmasked(MSGID::C2S_CHECK_PLAYER_NAME, check));
  {
    // The unmasked form keeps the binding's reply and opens no mask.
    const auto waits = eng_.net().PendingWaits();
    ASSERT_EQ(waits.size(), 4u);
    EXPECT_EQ(waits.back().reply_id, reply);
    EXPECT_FALSE(waits.back().masked);
    EXPECT_TRUE(waits.front().masked);
  }
  // The server answers something else meanwhile, so the waits end by their time-out alone.
  const std::size_t before = eng_.console().Count();
  peer_.SendFrame(static_cast<uint32_t>(push), N32Bytes(1));
  EXPECT_TRUE(peer_.PumpUntil(eng_, [&] { return eng_.console().Count() > before; }));
  eng_.Advance(0.1);
  // The binding's waits stay for their late replies; the sender's own ends.
  ASSERT_EQ(eng_.net().PendingWaits().size(), 3u);
  // The ones left come from the first, second and fourth send. The third gave its own SendWait,
  // and that one ended at its time-out.
  for (const auto& w : eng_.net().PendingWaits()) EXPECT_TRUE(w.overdue);
  // An overdue wait stays in the list but no longer blocks input, so the player is not locked out
  // while a late reply is still possible.
  EXPECT_FALSE(eng_.net().IsInputBlocked());
  // One word for four time-outs: the first send reports here, the second ran its own handler
  // instead, and the two unmasked ones say nothing.
  EXPECT_THAT(told, ElementsAre("timed out " + std::to_string(reply)));
  EXPECT_TRUE(own);
  EXPECT_TRUE(eng_.net().IsConnected());
}

// The reply to a request sent with its binding's wait comes after the wait ran out: it reaches
// its handler once, as if it had come in time. Until it does, the request is not sent again, with
// a line and the dispatcher's word for it; a reply that came, a cancel or a new connection lets it
// go again. A wait the sender gives in place of the binding's ends at its time-out.
TEST_F(MessageDispatchTest, AReplyAfterItsTimeOutReachesItsHandlerOnceAndTheRequestWaitsForIt) {
  CMessageHandler h;
  std::vector<Seen> seen;
  std::vector<std::string> told;
  const int reply = MSGID::S2C_CHECK_PLAYER_NAME_RESP;
  const int request = MSGID::C2S_CHECK_PLAYER_NAME;
  h.Reg<CProtoS2CCheckPlayerNameResp>(reply, "TestHandler", Keep<CProtoS2CCheckPlayerNameResp>(seen),
                                      game::Refuse::Incomplete, false);
  h.SetWaitTimedOut([&](int id) { told.push_back("timed out " + std::to_string(id)); });
  h.SetAnswerAwaited([&](int id) { told.push_back("awaited " + std::to_string(id)); });
  eng_.net().SetWaitTimeout(1);
  const game::CProtoC2SCheckPlayerName check;
  // Counts sends that reached the engine. A send the dispatcher holds back leaves no entry, so the
  // count separates it from one that the engine itself refused.
  const auto sends = [&] {
    const auto calls = eng_.net().Calls();
    return std::count(calls.begin(), calls.end(), "Send " + std::to_string(request));
  };
  const std::string unsent = "Unsent-------------\t" + std::to_string(request) +
                             "\tC2S_CHECK_PLAYER_NAME\tthe answer S2C_CHECK_PLAYER_NAME_RESP to the last one is "
                             "still awaited";

  ASSERT_TRUE(h.Send(request, check));
  // Moves the clock by exactly the time-out, which is already enough for the wait to run out.
  eng_.Advance(1);
  EXPECT_THAT(told, ElementsAre("timed out " + std::to_string(reply)));
  EXPECT_FALSE(eng_.net().IsInputBlocked());
  EXPECT_TRUE(h.IsAnswerOverdue(reply));
  for (int press = 0; press < 2; ++press) EXPECT_FALSE(h.Send(request, check)) << "the answer is owed";
  // Replacing the binding's wait does not get round the hold, because the check looks at whether
  // the answer is overdue and not at the new wait.
  EXPECT_FALSE(h.Send(request, check, game::SendWait{reply, 0})) << "whatever the wait";
  EXPECT_FALSE(h.SendUnmasked(request, check)) << "a request that holds no screen tells no one";
  EXPECT_EQ(sends(), 1);
  // Three and not four: two plain sends and the one with its own wait are reported, while the
  // unmasked send is refused without a word.
  EXPECT_EQ(std::count(told.begin(), told.end(), "awaited " + std::to_string(reply)), 3);
  EXPECT_TRUE(eng_.console().Has(unsent));
  EXPECT_FALSE(eng_.net().IsInputBlocked());

  // The entry is non-persistent, so this late frame is delivered through the overdue wait that was
  // kept for it. Delivery uses that wait up, and the next frame, with 5, is dropped.
  Push(reply, N32Bytes(4), [&] { return seen.size() == 1; });
  EXPECT_THAT(seen, ElementsAre(Seen{4, reply}));
  EXPECT_FALSE(h.IsAnswerOverdue(reply));
  PushAndSettle(reply, N32Bytes(5));
  EXPECT_EQ(seen.size(), 1u) << "delivered once";
  EXPECT_TRUE(h.Send(request, check)) << "answered: it goes again";
  // Answers the request just sent, so no wait is left open when the rounds below begin. The value
  // 2 for seen.size() is the baseline they compare with.
  Push(reply, N32Bytes(6), [&] { return seen.size() == 2; });

  // Ended by the sender (a closed screen's cancel, the entry removed) or by a new connection, an
  // overdue wait delivers nothing and lets the request go.
  const std::function<void()> ends[] = {
      [&] { game::g_fnNetCancelWaitMsg(reply); },
      [&] {
        // Removing the entry also ends its wait. It is registered again at once, so that the
        // dropped frame below is down to the missing wait and not to a missing handler.
        h.Unreg(reply);
        h.Reg<CProtoS2CCheckPlayerNameResp>(reply, "TestHandler", Keep<CProtoS2CCheckPlayerNameResp>(seen),
                                            game::Refuse::Incomplete, false);
      },
  };
  for (const auto& end : ends) {
    // Asserting here also proves that the round before released the request.
    ASSERT_TRUE(h.Send(request, check));
    eng_.Advance(1);
    end();
    EXPECT_FALSE(h.IsAnswerOverdue(reply));
    PushAndSettle(reply, N32Bytes(7));
    EXPECT_EQ(seen.size(), 2u);
  }
  ASSERT_TRUE(h.Send(request, check));
  eng_.Advance(1);
  // A second Connect drops the old waits at once, before the new connection is up, which is why
  // the overdue state is checked before pumping.
  eng_.net().Connect("127.0.0.1", peer_.port());
  EXPECT_FALSE(h.IsAnswerOverdue(reply));
  ASSERT_TRUE(peer_.PumpUntil(eng_, [&] { return eng_.net().IsConnected(); }));
  EXPECT_TRUE(h.Send(request, check)) << "over the new connection";

  // The sender's own wait keeps no late reply unless it says so.
  eng_.net().CancelWait(-1);
  ASSERT_TRUE(h.Send(request, check, game::SendWait{reply, 0}));
  eng_.Advance(1);
  EXPECT_FALSE(h.IsAnswerOverdue(reply));
  EXPECT_TRUE(eng_.net().PendingWaits().empty());
  // The last field asks for the wait to be kept past its time-out. Without it, as in the send
  // above, the wait is gone from the list once it runs out.
  ASSERT_TRUE(h.Send(request, check, game::SendWait{reply, 0, {}, true, true}));
  eng_.Advance(1);
  EXPECT_TRUE(h.IsAnswerOverdue(reply));
}

TEST_F(MessageDispatchTest, AHandlerMayDeleteItsOwnDispatcher) {
  // RecordingHandler is used because its finish hook writes to a member: once the handler has
  // deleted the dispatcher, the dispatch must not call that hook or touch the entry again.
  auto h = std::make_unique<RecordingHandler>();
  int calls = 0;
  h->Reg<CProtoMessageN32>(MSGID::S2C_ARMY_TAG_RESP, "TestHandler", [&](const CProtoMessageN32*, int) {
    // Counted before the reset, since deleting the dispatcher may also destroy this closure and
    // its captures.
    ++calls;
    h.reset();
  }, game::Refuse::Incomplete);
  Push(MSGID::S2C_ARMY_TAG_RESP, N32Bytes(1), [&] { return calls == 1; });
  EXPECT_FALSE(eng_.net().HasMsgCallback(MSGID::S2C_ARMY_TAG_RESP));
}

TEST_F(MessageDispatchTest, DestroyingTheDispatcherCancelsItsCallbacksAndWaits) {
  {
    CMessageHandler h;
    h.Reg<CProtoMessageN32>(MSGID::S2C_ARMY_TAG_RESP, "TestHandler", [](const CProtoMessageN32*, int) {}, game::Refuse::Incomplete);
    h.Reg<CProtoS2CCheckPlayerNameResp>(MSGID::S2C_CHECK_PLAYER_NAME_RESP, "TestHandler",
                                        [](const CProtoS2CCheckPlayerNameResp*, int) {}, game::Refuse::Incomplete, false);
    // Left unanswered, so the end of the block has both an engine callback and an open wait to
    // clean up.
    h.Wait(-1, MSGID::S2C_CHECK_PLAYER_NAME_RESP);
  }
  EXPECT_FALSE(eng_.net().HasMsgCallback(MSGID::S2C_ARMY_TAG_RESP));
  EXPECT_THAT(eng_.net().PendingWaits(), IsEmpty());
  // A reply after the dispatcher went reaches nothing.
  PushAndSettle(MSGID::S2C_CHECK_PLAYER_NAME_RESP, N32Bytes(1));
  // Neither entry nor wait is left, so the frame does not even produce the line that dispatching
  // writes.
  EXPECT_FALSE(eng_.console().HasPart("Recv"));
}

TEST_F(MessageDispatchTest, DestroyingTheDispatcherEndsItsOwnWaitsOnlyButForEveryId) {
  const int push = MSGID::S2C_ARMY_TAG_RESP;
  const int reply = MSGID::S2C_CHECK_PLAYER_NAME_RESP;
  CMessageHandler other;
  other.Reg<CProtoS2CCheckPlayerNameResp>(reply, "TestHandler", [](const CProtoS2CCheckPlayerNameResp*, int) {}, game::Refuse::Incomplete, false);
  // This dispatcher has no entry for the push and waits for it all the same. Its waits use mode 0
  // and those of the inner one use -1, so the pairs show whose waits remain.
  other.Wait(0, push);
  other.Wait(0, reply);
  {
    CMessageHandler h;
    h.Reg<CProtoMessageN32>(push, "TestHandler", [](const CProtoMessageN32*, int) {}, game::Refuse::Incomplete);
    h.Reg<CProtoS2CCheckPlayerNameResp>(reply, "TestHandler", [](const CProtoS2CCheckPlayerNameResp*, int) {}, game::Refuse::Incomplete, false);
    h.Wait(-1, push);
    h.Wait(-1, reply);
    h.Wait(-1, MSGID::S2C_EVENT_TRACKER);  // an id without an entry
    // Two waits of the outer dispatcher and three of the inner one. The third inner wait has no
    // entry, so cleaning up by walking the entries alone would miss it.
    ASSERT_EQ(eng_.net().PendingWaits().size(), 5u);
  }
  // At once, not at the time-out: the other dispatcher's waits of the same ids stay.
  EXPECT_THAT(Waits(), ElementsAre(Pair(0, push), Pair(0, reply)));
  // Ends both remaining waits, including the one for the push, for which this dispatcher holds no
  // entry.
  other.UnregAll();
  EXPECT_THAT(Waits(), IsEmpty());
  EXPECT_FALSE(eng_.net().IsInputBlocked());
}

TEST_F(MessageDispatchTest, SendingLogsWritesAndSendsEvenWithABadField) {
  CProtoMessageN32 rec;
  rec.Value = 42;
  // The free function opens no wait. It logs the send, writes the record and hands the frame to
  // the engine.
  game::send_net_msg(MSGID::C2S_ARMY_TAG, rec);
  game::send_net_msg(MSGID::C2S_ARMY_TAG, CProtoMessageN32{});  // unset field: reported, still sent
  ASSERT_TRUE(peer_.PumpUntil(eng_, [&] { return peer_.Frames().size() == 2; }));
  EXPECT_EQ(peer_.Frames()[0].id, 1025u);
  EXPECT_EQ(peer_.Frames()[0].payload, N32Bytes(42));
  // The unset field goes out as 0, so the frame keeps its full length and the receiver can still
  // read it. The problem shows only in the console line checked below.
  EXPECT_EQ(peer_.Frames()[1].payload, N32Bytes(0));
  const auto lines = eng_.console().Lines();
  EXPECT_EQ(lines.front(), "Send---------------\t1025\tC2S_ARMY_TAG");
  EXPECT_TRUE(eng_.console().HasPart("CProtoMessageN32 Write Value type N32 error!! "));
}

TEST_F(MessageDispatchTest, ARequestWaitsForTheReplyItsBindingNamesBeforeItIsSent) {
  CMessageHandler h;
  std::vector<Seen> seen;
  const int reply = MSGID::S2C_CHECK_PLAYER_NAME_RESP;
  h.Reg<CProtoS2CCheckPlayerNameResp>(reply, "TestHandler", Keep<CProtoS2CCheckPlayerNameResp>(seen), game::Refuse::Incomplete, false);
  const game::MsgBinding* binding = game::g_fnFindMsgBinding(MSGID::C2S_CHECK_PLAYER_NAME);
  // Asserted because the binding is dereferenced on the next line and again for its wait mode.
  ASSERT_NE(binding, nullptr);
  ASSERT_EQ(binding->reply_id, reply);
  game::CProtoC2SCheckPlayerName check;
  check.Name = "Ann";
  EXPECT_TRUE(h.Send(MSGID::C2S_CHECK_PLAYER_NAME, check));
  // An override in place of the binding's wait, and a request whose binding awaits nothing.
  EXPECT_TRUE(h.Send(MSGID::C2S_CHECK_PLAYER_NAME, check, game::SendWait{reply, 0}));
  CProtoMessageN32 tag;
  tag.Value = 1;
  EXPECT_TRUE(h.Send(MSGID::C2S_ARMY_TAG, tag));
  const std::string wait = "Wait " + std::to_string(binding->wait_mode) + " " + std::to_string(reply);
  const std::string send = "Send " + std::to_string(MSGID::C2S_CHECK_PLAYER_NAME);
  // The order matters: the wait is in place before the request leaves, so a fast reply cannot
  // arrive with nobody waiting for it. The last request has no wait in front of it because its
  // binding names no reply.
  EXPECT_THAT(eng_.net().Calls(), ElementsAre(wait, send, "Wait 0 " + std::to_string(reply), send,
                                              "Send " + std::to_string(MSGID::C2S_ARMY_TAG)));
  // Two waits are open for this id, yet the single frame gives the handler a single call.
  Push(reply, N32Bytes(9), [&] { return seen.size() == 1; });
  EXPECT_THAT(seen, ElementsAre(Seen{9, reply}));
}

// The persistence a registration gives holds; without one the binding's does. A push registered
// non-persistent serves awaited replies alone; a reply registered persistent takes every arrival.
TEST_F(MessageDispatchTest, PersistenceFollowsTheRegistrationWithTheBindingAsDefault) {
  const int push = MSGID::S2C_ARMY_TAG_RESP;
  const int reply = MSGID::S2C_CHECK_PLAYER_NAME_RESP;
  struct Case {
    int id;
    // An empty value leaves the choice to the binding, which makes the push persistent and the
    // reply not.
    std::optional<bool> persistent;
    bool registered_with_engine;
  };
  for (const Case& c : {Case{push, std::nullopt, true}, Case{push, false, false}, Case{reply, std::nullopt, false},
                        Case{reply, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.id << " " << (c.persistent ? (*c.persistent ? "true" : "false") : "none"));
    // A new dispatcher for each case. Its destructor removes the engine callback, so the case
    // before cannot make this one pass.
    CMessageHandler h;
    // Registration checks the record class against the binding, so each id needs its own class
    // here.
    if (c.id == push)
      h.Reg<CProtoMessageN32>(c.id, "TestHandler", [](const CProtoMessageN32*, int) {}, game::Refuse::Incomplete, c.persistent);
    else
      h.Reg<CProtoS2CCheckPlayerNameResp>(c.id, "TestHandler", [](const CProtoS2CCheckPlayerNameResp*, int) {}, game::Refuse::Incomplete, c.persistent);
    EXPECT_EQ(h.IsPersistent(c.id), c.registered_with_engine);
    EXPECT_EQ(eng_.net().HasMsgCallback(c.id), c.registered_with_engine);
  }

  // The push's wait-only entry: an arrival without a wait is not dispatched, the awaited one is.
  CMessageHandler h;
  std::vector<Seen> seen;
  // Overrides the binding's default for the push. The frame with 3 is dropped for want of a wait,
  // and the one with 4 is delivered.
  h.Reg<CProtoMessageN32>(push, "TestHandler", Keep(seen), game::Refuse::Incomplete, false);
  PushAndSettle(push, N32Bytes(3));
  EXPECT_THAT(seen, IsEmpty());
  h.Wait(0, push);
  Push(push, N32Bytes(4), [&] { return seen.size() == 1; });
  EXPECT_THAT(seen, ElementsAre(Seen{4, push}));
}

// Registration and sending read the binding table: a use that disagrees with it fails at once,
// naming the id, the bound class and the one used.
TEST_F(MessageDispatchTest, AUseThatDisagreesWithTheBindingFailsNamingBoth) {
  struct Case {
    const char* what;
    std::function<void(CMessageHandler&)> use;
    // Parts that must all occur in the message of the error, in any order.
    std::vector<std::string> named;
  };
  const std::vector<Case> cases = {
      {"wrong record class",
       [](CMessageHandler& h) { h.Reg<CProtoMessageN32>(MSGID::S2C_EVENT_TRACKER, "TestHandler", [](const CProtoMessageN32*, int) {}, game::Refuse::Incomplete); },
       {"S2C_EVENT_TRACKER", "CProtoS2CEventTracker", "CProtoMessageN32"}},
      {"handler of a request id",
       [](CMessageHandler& h) { h.Reg<CProtoMessageN32>(MSGID::C2S_ARMY_TAG, "TestHandler", [](const CProtoMessageN32*, int) {}, game::Refuse::Incomplete); },
       {"C2S_ARMY_TAG", "to the server"}},
      {"send with the wrong record",
       [](CMessageHandler& h) { h.Send(MSGID::C2S_CHECK_PLAYER_NAME, CProtoMessageN32{}); },
       {"C2S_CHECK_PLAYER_NAME", "CProtoC2SCheckPlayerName", "CProtoMessageN32"}},
      {"send of a reply id",
       [](CMessageHandler& h) { h.Send(MSGID::S2C_ARMY_TAG_RESP, CProtoMessageN32{}); },
       {"S2C_ARMY_TAG_RESP", "from the server"}},
      {"send with a time-out handler and the wrong record",
       [](CMessageHandler& h) { h.Send(MSGID::C2S_CHECK_PLAYER_NAME, CProtoMessageN32{}, [] {}); },
       {"C2S_CHECK_PLAYER_NAME", "CProtoC2SCheckPlayerName", "CProtoMessageN32"}},
      {"send with a wait of its own and the wrong record",
       [](CMessageHandler& h) {
         // Giving its own wait does not skip the record check, and since the check comes first, no
         // wait is opened.
         h.Send(MSGID::C2S_CHECK_PLAYER_NAME, CProtoMessageN32{}, game::SendWait{MSGID::S2C_CHECK_PLAYER_NAME_RESP, 1});
       },
       {"C2S_CHECK_PLAYER_NAME", "CProtoC2SCheckPlayerName", "CProtoMessageN32"}},
      {"plain send with the wrong record",
       [](CMessageHandler&) { game::send_net_msg(MSGID::C2S_ARMY_TAG, game::CProtoC2SCheckPlayerName{}); },
       {"C2S_ARMY_TAG", "CProtoMessageN32", "CProtoC2SCheckPlayerName"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMessageHandler h;
    // Cleared for each case, so that the empty call log below speaks for this case alone.
    eng_.net().ClearCalls();
    try {
      c.use(h);
      // Reached only when the use did not throw, which is itself the failure.
      ADD_FAILURE() << "no assertion";
    } catch (const engine::ScriptError& e) {
      for (const std::string& part : c.named) EXPECT_THAT(e.what(), HasSubstr(part));
    }
    // The registration with the wrong class must leave no entry behind after it throws.
    EXPECT_FALSE(h.Has(MSGID::S2C_EVENT_TRACKER));
    EXPECT_THAT(eng_.net().Calls(), IsEmpty()) << "nothing reaches the engine";
  }
}

// The engine refuses a send without a connection, or a frame over the limit (net_test); the
// dispatcher ends the wait it opened for it either way.
TEST_F(MessageDispatchTest, ARefusedRequestEndsItsOwnWaitAtOnceAndNoOther) {
  const int reply = MSGID::S2C_CHECK_PLAYER_NAME_RESP;
  const std::string r = std::to_string(reply);
  const std::string cancel_line = "WaitCancel---------\t" + r + "\tS2C_CHECK_PLAYER_NAME_RESP";
  // Disconnecting makes the engine refuse the sends below, although the records match their
  // binding.
  eng_.net().Disconnect();
  CMessageHandler h, other;
  h.Reg<CProtoS2CCheckPlayerNameResp>(reply, "TestHandler", [](const CProtoS2CCheckPlayerNameResp*, int) {}, game::Refuse::Incomplete, false);
  const auto refused = [&] { return h.Send(MSGID::C2S_CHECK_PLAYER_NAME, game::CProtoC2SCheckPlayerName{}); };
  eng_.console().Clear();
  eng_.net().ClearCalls();

  EXPECT_FALSE(refused());
  // The wait is opened first and the send is attempted, then that same wait is ended. EndWait
  // closes the one wait, where a cancel by id would also hit others.
  EXPECT_THAT(eng_.net().Calls(),
              ElementsAre("Wait -1 " + r, "Send " + std::to_string(MSGID::C2S_CHECK_PLAYER_NAME), "EndWait " + r));
  EXPECT_THAT(Waits(), IsEmpty());
  EXPECT_FALSE(eng_.net().IsInputBlocked());
  EXPECT_TRUE(eng_.console().Has(cancel_line));

  // Waits of earlier requests, of this dispatcher for the same id and of another, stay.
  h.Wait(0, reply);
  // Both waits have the same id and mode as each other, so only their number shows that neither
  // was ended by the refused send that follows.
  other.Wait(0, reply);
  EXPECT_FALSE(refused());
  EXPECT_THAT(Waits(), ElementsAre(Pair(0, reply), Pair(0, reply)));
  const auto lines = eng_.console().Lines();
  // One cancel line for each of the two refused sends. The waits that stayed add none.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), cancel_line), 2);
}

TEST_F(MessageDispatchTest, EngineRegistrationsNeedTheirArguments) {
  // A missing id or a missing function turns the call into nothing: no engine call, no line and no
  // error.
  game::g_fnNetMsgCallback(std::nullopt, [](engine::StreamReader*, int) {});
  game::g_fnNetMsgCallback(5, nullptr);
  game::g_fnNetCancelMsg(std::nullopt);
  EXPECT_THAT(eng_.net().Calls(), IsEmpty());
  EXPECT_EQ(eng_.console().Count(), 0u);
  // Nothing was registered for 77, and the line is written all the same; this free function does
  // not look for an entry as Unreg does. The id follows the text without a space.
  game::g_fnNetCancelMsg(77);
  EXPECT_THAT(eng_.console().Lines(), ElementsAre("net_cancel_msg77"));
}

TEST_F(MessageDispatchTest, MasksNumberFromOneHundredThousandAndCloseOnlyWhatIsOpen) {
  EXPECT_EQ(game::g_fnOpenWaitMask(), 100000);
  EXPECT_EQ(game::g_fnOpenWaitMask(), 100001);
  // An id given by the caller is used as it is and handed back.
  EXPECT_EQ(game::g_fnOpenWaitMask(7), 7);
  EXPECT_TRUE(eng_.net().IsInputBlocked());
  eng_.net().ClearCalls();

  // Three closes lead to one engine call. The layer keeps the ids it has opened and drops an id
  // when it is closed, so the repeated and the unknown one stop there.
  game::g_fnCloseWaitMask(100000);
  game::g_fnCloseWaitMask(100000);  // already closed
  game::g_fnCloseWaitMask(123);     // never opened
  EXPECT_THAT(eng_.net().Calls(), ElementsAre("CloseMask 100000"));

  // Cancelling every mask keeps the ids this layer opened: a later close still asks the engine.
  game::g_fnNetCancelAllWaitMaskg();
  EXPECT_FALSE(eng_.net().IsInputBlocked());
  eng_.net().ClearCalls();
  game::g_fnCloseWaitMask(100001);
  EXPECT_THAT(eng_.net().Calls(), ElementsAre("CloseMask 100001"));
}

TEST_F(MessageDispatchTest, WaitingNoticeDefaultsToModeZeroAndNoText) {
  game::g_fnWaitOperate();
  ASSERT_TRUE(eng_.net().notice().has_value());
  EXPECT_EQ(eng_.net().notice()->mode, 0);
  EXPECT_EQ(eng_.net().notice()->text, "");
  game::g_fnCancelWaitOperate();
  EXPECT_FALSE(eng_.net().notice().has_value());
}

TEST_F(MessageDispatchTest, BlobReadGivesTheRecordAlsoWhenTheBytesEndEarly) {
  // Reads a record straight from bytes, with no connection or dispatcher involved.
  auto full = game::g_fnGetBlobMsg<CProtoMessageN32>(N32Bytes(-12));
  EXPECT_EQ(full->Value.value_or(0), -12);
  // The length is given explicitly, so the view holds one byte, too few for a 64-bit field. The
  // result is a record with that field unset and not a null pointer, so callers must check the
  // fields.
  auto cut = game::g_fnGetBlobMsg<CProtoMessageDoubleU64>(std::string_view("\x02", 1));
  ASSERT_NE(cut, nullptr);
  EXPECT_FALSE(cut->Value1.has_value());
}

TEST_F(MessageDispatchTest, ResultCheckerShowsTheMemberTextForAFailureCode) {
  assets_.Write("/language/err_test.xml",
                "<dictionary><text key=\"ERankingListErr.TypeErr\"><EN>No ranking of type {1}</EN></text>"
                "</dictionary>");
  eng_.dictionary().Load("/language/err_test.xml", "EN");
  // Static storage, so the table outlives the checker that is built from it.
  static constexpr game::EnumMember kMembers[] = {{"NoErr", 0}, {"PlayerErr", 1}, {"TypeErr", 2}};
  std::vector<engine::EventArgs> tips;
  eng_.events().Register(game::EVTID::TOOLTIP_ADD_MSG,
                         [&](int, const engine::EventArgs& a) { tips.push_back(a); });
  const auto check = game::g_fnCreateErrCheckFunc("ERankingListErr", kMembers);

  EXPECT_TRUE(check(0));
  EXPECT_THAT(tips, IsEmpty());
  // Code 2 is TypeErr, which gives the key ERankingListErr.TypeErr. The extra argument 9 fills
  // {1}, and the tip reads "No ranking of type 9".
  EXPECT_FALSE(check(2, 9));
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_THAT(tips[0].texts, ElementsAre("No ranking of type 9"));
  // A code no member has, and one whose key has no text, say their code in a sentence.
  eng_.dictionary().LoadBytes("net", "<dictionary><text key=\"net_result_code\"><EN>Refused ({1})</EN></text></dictionary>",
                              "EN", false);
  EXPECT_FALSE(check(7));
  // Code 1 has a member, PlayerErr, but no text under its key, so it falls back to the same
  // general sentence as the unknown code 7, with the code itself filling {1}.
  EXPECT_FALSE(check(1));
  ASSERT_EQ(tips.size(), 3u);
  EXPECT_THAT(tips[1].texts, ElementsAre("Refused (7)"));
  EXPECT_THAT(tips[2].texts, ElementsAre("Refused (1)"));
  // The key is built from the enum name and the member name, whether or not a text exists for it.
  EXPECT_EQ(check.Key(1), "ERankingListErr.PlayerErr");
}

}  // namespace
