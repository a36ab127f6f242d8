#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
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
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace MSGID = game::MSGID;

std::string N32Bytes(int v) {
  engine::StreamWriter w;
  w.WriteInt(engine::WireKind::N32, v);
  return w.bytes();
}

struct Seen {
  std::optional<int> value;  // nullopt: no record
  int id;
  bool operator==(const Seen&) const = default;
};

// Keeps every record the finish hook was handed.
class RecordingHandler : public CMessageHandler {
 public:
  std::vector<const void*> finished;

 protected:
  void VirtualHandlerFinish(int, const void* record) override { finished.push_back(record); }
};

class MessageDispatchTest : public ::testing::Test {
 protected:
  MessageDispatchTest() : eng_({.resource_root = assets_.root()}) {
    game::net_detail::Reset();
    eng_.net().Connect("127.0.0.1", peer_.port());
    EXPECT_TRUE(peer_.PumpUntil(eng_, [&] { return eng_.net().IsConnected() && peer_.HasClient(); }));
    eng_.console().Clear();
    eng_.net().ClearCalls();
  }
  ~MessageDispatchTest() override {
    game::net_detail::Reset();
    game::launch::Reset();
  }

  // Sends a frame from the server side and runs the client until handled() holds.
  void Push(int id, std::string_view payload, const std::function<bool()>& handled) {
    peer_.SendFrame(static_cast<uint32_t>(id), payload);
    EXPECT_TRUE(peer_.PumpUntil(eng_, handled)) << "frame " << id << " was not handled";
  }
  // Sends a frame and runs the client until it has read it, whatever becomes of it.
  void PushAndSettle(int id, std::string_view payload) {
    const std::size_t before = eng_.console().Count();
    peer_.SendFrame(static_cast<uint32_t>(id), payload);
    peer_.PumpUntil(eng_, [&] { return eng_.console().Count() > before; }, std::chrono::milliseconds(300));
  }

  CMessageHandler::Handler<CProtoMessageN32> Keep(std::vector<Seen>& into) {
    return [&into](const CProtoMessageN32* rec, int id) {
      into.push_back({rec ? std::optional<int>(static_cast<int>(rec->Value.value_or(-1))) : std::nullopt, id});
    };
  }

  test_support::TempAssets assets_;
  engine::Engine eng_;
  test_support::LoopbackPeer peer_;
};

TEST_F(MessageDispatchTest, PersistentEntryTakesEveryArrivalWithItsRecord) {
  RecordingHandler h;
  std::vector<Seen> seen;
  h.Reg<CProtoMessageN32>(MSGID::S2C_PLAYER_ATTR_SYN, Keep(seen));
  EXPECT_TRUE(eng_.net().HasMsgCallback(MSGID::S2C_PLAYER_ATTR_SYN));

  Push(MSGID::S2C_PLAYER_ATTR_SYN, N32Bytes(7), [&] { return seen.size() == 1; });
  Push(MSGID::S2C_PLAYER_ATTR_SYN, N32Bytes(8), [&] { return seen.size() == 2; });
  EXPECT_THAT(seen, ElementsAre(Seen{7, MSGID::S2C_PLAYER_ATTR_SYN}, Seen{8, MSGID::S2C_PLAYER_ATTR_SYN}));
  EXPECT_EQ(eng_.console().Lines()[0], "Recv---------------\t201\tS2C_PLAYER_ATTR_SYN");
  EXPECT_EQ(h.finished.size(), 2u);
}

TEST_F(MessageDispatchTest, NonPersistentEntryIsReachedOnlyThroughAWaitOnce) {
  CMessageHandler h;
  std::vector<Seen> seen;
  const int reply = MSGID::S2C_ITEM_USE_RESP;
  h.Reg<CProtoMessageN32>(reply, Keep(seen), false);
  EXPECT_FALSE(eng_.net().HasMsgCallback(reply));

  PushAndSettle(reply, N32Bytes(1));
  EXPECT_THAT(seen, IsEmpty());

  h.Wait(-1, reply);
  Push(reply, N32Bytes(2), [&] { return seen.size() == 1; });
  PushAndSettle(reply, N32Bytes(3));
  EXPECT_THAT(seen, ElementsAre(Seen{2, reply}));
}

TEST_F(MessageDispatchTest, ALaterRegistrationReplacesTheEarlierAndOneUnregRemovesIt) {
  CMessageHandler h;
  std::vector<Seen> first, second;
  const int id = MSGID::S2C_PLAYER_INTRO_SYN;
  h.Reg<CProtoMessageN32>(id, Keep(first));
  h.Reg<CProtoMessageN32>(id, Keep(second));
  Push(id, N32Bytes(5), [&] { return second.size() == 1; });
  EXPECT_THAT(first, IsEmpty());

  h.Unreg(id);
  EXPECT_FALSE(h.Has(id));
  EXPECT_FALSE(eng_.net().HasMsgCallback(id));
  EXPECT_TRUE(eng_.console().HasPart("net_cancel_msg" + std::to_string(id)));

  // Turning a push into a wait-only entry drops the engine's callback.
  h.Reg<CProtoMessageN32>(id, Keep(first));
  h.Reg<CProtoMessageN32>(id, Keep(first), false);
  EXPECT_FALSE(eng_.net().HasMsgCallback(id));
}

TEST_F(MessageDispatchTest, UnregOfAnUnknownIdMakesNoEngineCall) {
  CMessageHandler h;
  h.Unreg(MSGID::S2C_PLAYER_INTRO_SYN);
  EXPECT_THAT(eng_.net().Calls(), IsEmpty());
  EXPECT_FALSE(eng_.console().HasPart("net_cancel_msg"));
}

TEST_F(MessageDispatchTest, AWaitWithoutAnEntryEndsInTheErrorLine) {
  CMessageHandler h;
  h.Wait(0, MSGID::S2C_ITEM_USE_RESP);
  PushAndSettle(MSGID::S2C_ITEM_USE_RESP, N32Bytes(1));
  EXPECT_THAT(eng_.console().Lines(), ElementsAre("ErrorHandler:------\t105\tS2C_ITEM_USE_RESP"));
}

TEST_F(MessageDispatchTest, OwnerMemberFunctionsAndCallsWithoutAReader) {
  struct Owner {
    std::vector<Seen> seen;
    void On(const CProtoMessageN32* rec, int id) {
      seen.push_back({rec ? std::optional<int>(static_cast<int>(rec->Value.value_or(-1))) : std::nullopt, id});
    }
  } owner;
  RecordingHandler h;
  h.Reg(MSGID::S2C_PLAYER_ATTR_SYN, &owner, &Owner::On);
  Push(MSGID::S2C_PLAYER_ATTR_SYN, N32Bytes(4), [&] { return owner.seen.size() == 1; });
  h.Run(nullptr, MSGID::S2C_PLAYER_ATTR_SYN);
  EXPECT_THAT(owner.seen,
              ElementsAre(Seen{4, MSGID::S2C_PLAYER_ATTR_SYN}, Seen{std::nullopt, MSGID::S2C_PLAYER_ATTR_SYN}));
  ASSERT_EQ(h.finished.size(), 2u);
  EXPECT_NE(h.finished[0], nullptr);
  EXPECT_EQ(h.finished[1], nullptr);
}

TEST_F(MessageDispatchTest, AnIncompleteRecordIsHandedOnMarkedAndNamed) {
  CMessageHandler h;
  std::optional<CProtoMessageDoubleU64> got;
  bool complete = true;
  const int id = MSGID::S2C_PLAYER_ATTR_SYN;
  h.Reg<CProtoMessageDoubleU64>(id, [&](const CProtoMessageDoubleU64* rec, int) {
    got = *rec;
    complete = h.RecordComplete();
  });
  engine::StreamWriter w;
  w.WriteInt64Text(engine::WireKind::U64, "18446744073709551615");
  Push(id, w.bytes() + "\x01", [&] { return got.has_value(); });
  EXPECT_FALSE(complete);
  EXPECT_EQ(got->Value1.value_or(""), "18446744073709551615");
  EXPECT_FALSE(got->Value2.has_value());
  EXPECT_TRUE(eng_.console().HasPart("201\tS2C_PLAYER_ATTR_SYN\tCProtoMessageDoubleU64"));
  EXPECT_TRUE(h.RecordComplete());
}

TEST_F(MessageDispatchTest, AHandlerMayDeleteItsOwnDispatcher) {
  auto h = std::make_unique<RecordingHandler>();
  int calls = 0;
  h->Reg<CProtoMessageN32>(MSGID::S2C_PLAYER_ATTR_SYN, [&](const CProtoMessageN32*, int) {
    ++calls;
    h.reset();
  });
  Push(MSGID::S2C_PLAYER_ATTR_SYN, N32Bytes(1), [&] { return calls == 1; });
  EXPECT_FALSE(eng_.net().HasMsgCallback(MSGID::S2C_PLAYER_ATTR_SYN));
}

TEST_F(MessageDispatchTest, DestroyingTheDispatcherCancelsItsCallbacksAndWaits) {
  {
    CMessageHandler h;
    h.Reg<CProtoMessageN32>(MSGID::S2C_PLAYER_ATTR_SYN, [](const CProtoMessageN32*, int) {});
    h.Reg<CProtoMessageN32>(MSGID::S2C_ITEM_USE_RESP, [](const CProtoMessageN32*, int) {}, false);
    h.Wait(-1, MSGID::S2C_ITEM_USE_RESP);
  }
  EXPECT_FALSE(eng_.net().HasMsgCallback(MSGID::S2C_PLAYER_ATTR_SYN));
  EXPECT_THAT(eng_.net().PendingWaits(), IsEmpty());
  // A reply after the dispatcher went reaches nothing.
  PushAndSettle(MSGID::S2C_ITEM_USE_RESP, N32Bytes(1));
  EXPECT_FALSE(eng_.console().HasPart("Recv"));
}

TEST_F(MessageDispatchTest, SendingLogsWritesAndSendsEvenWithABadField) {
  CProtoMessageN32 rec;
  rec.Value = 42;
  game::send_net_msg(MSGID::C2S_ITEM_USE, rec);
  game::send_net_msg(MSGID::C2S_ITEM_USE, CProtoMessageN32{});  // unset field: reported, still sent
  ASSERT_TRUE(peer_.PumpUntil(eng_, [&] { return peer_.Frames().size() == 2; }));
  EXPECT_EQ(peer_.Frames()[0].id, 104u);
  EXPECT_EQ(peer_.Frames()[0].payload, N32Bytes(42));
  EXPECT_EQ(peer_.Frames()[1].payload, N32Bytes(0));
  const auto lines = eng_.console().Lines();
  EXPECT_EQ(lines.front(), "Send---------------\t104\tC2S_ITEM_USE");
  EXPECT_TRUE(eng_.console().HasPart("CProtoMessageN32 Write Value type N32 error!! "));
}

TEST_F(MessageDispatchTest, ARequestWaitsForItsReplyBeforeItIsSent) {
  CMessageHandler h;
  std::vector<Seen> seen;
  h.Reg<CProtoMessageN32>(MSGID::S2C_ITEM_USE_RESP, Keep(seen), false);
  CProtoMessageN32 rec;
  rec.Value = 1;
  h.Send(MSGID::C2S_ITEM_USE, rec, MSGID::S2C_ITEM_USE_RESP);
  h.Send(MSGID::C2S_ITEM_USE, rec, MSGID::S2C_ITEM_USE_RESP, -1);
  h.Send(MSGID::C2S_ITEM_USE, rec);
  EXPECT_THAT(eng_.net().Calls(), ElementsAre("Wait 0 105", "Send 104", "Wait -1 105", "Send 104", "Send 104"));
  Push(MSGID::S2C_ITEM_USE_RESP, N32Bytes(9), [&] { return seen.size() == 1; });
  EXPECT_THAT(seen, ElementsAre(Seen{9, MSGID::S2C_ITEM_USE_RESP}));
}

TEST_F(MessageDispatchTest, EngineRegistrationsNeedTheirArguments) {
  game::g_fnNetMsgCallback(std::nullopt, [](engine::StreamReader*, int) {});
  game::g_fnNetMsgCallback(5, nullptr);
  game::g_fnNetCancelMsg(std::nullopt);
  EXPECT_THAT(eng_.net().Calls(), IsEmpty());
  EXPECT_EQ(eng_.console().Count(), 0u);
  game::g_fnNetCancelMsg(77);
  EXPECT_THAT(eng_.console().Lines(), ElementsAre("net_cancel_msg77"));
}

TEST_F(MessageDispatchTest, MasksNumberFromOneHundredThousandAndCloseOnlyWhatIsOpen) {
  EXPECT_EQ(game::g_fnOpenWaitMask(), 100000);
  EXPECT_EQ(game::g_fnOpenWaitMask(), 100001);
  EXPECT_EQ(game::g_fnOpenWaitMask(7), 7);
  EXPECT_TRUE(eng_.net().IsInputBlocked());
  eng_.net().ClearCalls();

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
  auto full = game::g_fnGetBlobMsg<CProtoMessageN32>(N32Bytes(-12));
  EXPECT_EQ(full->Value.value_or(0), -12);
  auto cut = game::g_fnGetBlobMsg<CProtoMessageDoubleU64>(std::string_view("\x02", 1));
  ASSERT_NE(cut, nullptr);
  EXPECT_FALSE(cut->Value1.has_value());
}

TEST_F(MessageDispatchTest, ResultCheckerShowsTheMemberTextForAFailureCode) {
  assets_.Write("/language/err_test.xml",
                "<dictionary><text key=\"ERankingListErr.TypeErr\"><EN>No ranking of type {1}</EN></text>"
                "</dictionary>");
  eng_.dictionary().Load("/language/err_test.xml", "EN");
  static constexpr game::EnumMember kMembers[] = {{"NoErr", 0}, {"PlayerErr", 1}, {"TypeErr", 2}};
  std::vector<engine::EventArgs> tips;
  eng_.events().Register(game::EVTID::TOOLTIP_ADD_MSG,
                         [&](int, const engine::EventArgs& a) { tips.push_back(a); });
  const auto check = game::g_fnCreateErrCheckFunc("ERankingListErr", kMembers);

  EXPECT_TRUE(check(0));
  EXPECT_THAT(tips, IsEmpty());
  EXPECT_FALSE(check(2, 9));
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_THAT(tips[0].texts, ElementsAre("No ranking of type 9"));
  EXPECT_FALSE(check(7));
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_THAT(tips[1].texts, ElementsAre(""));
  EXPECT_EQ(check.Key(1), "ERankingListErr.PlayerErr");
}

}  // namespace
