// The instruction queue: live instructions run in the next frame in queue order, recorded ones in
// their frame, callbacks right after their instruction, types without a kind are ignored, and a
// replay records what it was replayed from.
#include "game/script/battle/instruction/instruction_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/field_instance.h"
#include "support/script_error.h"

namespace {

using namespace game;
using namespace ::testing;

// Points at the running fixture's log. The factories build a note from its text alone, so Execute
// needs this global to reach the log. It is null outside SetUp and TearDown, and executing a note
// then would dereference null.
std::vector<std::string>* g_log = nullptr;

// A test kind: writes its name into the log when it executes.
class CInstructionNote : public CInstruction {
 public:
  explicit CInstructionNote(std::string note) : CInstruction("_CInstructionNote"), note_(std::move(note)) {}
  void Execute() override { g_log->push_back(note_); }
  EInstructionType GetType() const override { return EInstructionType::MoveTeam; }
  // The key must stay the same as the one the record factory in SetUp reads with at(); a different
  // key would make every replayed note throw.
  std::map<std::string, SInstructionValue> Fields() const override { return {{"note", note_}}; }

 private:
  std::string note_;
};

class InstructionManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = &log;
    // The kind is registered on the class, not on mgr, so the second manager in the replay test
    // knows it too, and TearDown has to withdraw it. The first factory builds from live arguments,
    // the second from a record's fields.
    CInstructionManager::RegisterInstruction(
        EInstructionType::MoveTeam,
        {"_CInstructionNote",
         [](const std::vector<SInstructionValue>& args) {
           return std::make_unique<CInstructionNote>(std::get<std::string>(args.at(0)));
         },
         [](const SInstructionRecord& r) {
           return std::make_unique<CInstructionNote>(std::get<std::string>(r.fields.at("note")));
         }});
  }
  void TearDown() override {
    CInstructionManager::UnregisterInstruction(EInstructionType::MoveTeam);
    g_log = nullptr;
  }
  void Add(const std::string& note) { mgr.AddInstruction(EInstructionType::MoveTeam, {note}); }
  std::vector<std::string> Frame() {
    log.clear();
    mgr.Tick();
    return log;
  }
  CInstructionManager mgr;
  std::vector<std::string> log;
};

TEST_F(InstructionManagerTest, LiveInstructionsRunInTheNextTickInQueueOrderWithTheirCallbacks) {
  Add("a");
  // The callback belongs to "b" although it writes "a'", so its entry lands after "b" and before
  // "c".
  mgr.AddInstructionWithCallback(EInstructionType::MoveTeam, [this](CInstruction&) { log.push_back("a'"); }, {"b"});
  Add("c");
  EXPECT_THAT(Frame(), ElementsAre("a", "b", "a'", "c"));
  EXPECT_THAT(Frame(), ElementsAre());
  const auto record = mgr.GetRecord();
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(record[0].tick_frame, 1);
  EXPECT_EQ(record[2].tick_frame, 1);
  EXPECT_EQ(record[0].type_name, "_CInstructionNote");
}

TEST_F(InstructionManagerTest, RecordedInstructionsRunInTheirFrames) {
  mgr.LoadRecord({{"_CInstructionNote", 1, {{"note", std::string("x")}}},
                  {"_CInstructionNote", 1, {{"note", std::string("y")}}},
                  {"_CInstructionUnknown", 2, {}},
                  {"_CInstructionNote", 5, {{"note", std::string("z")}}}});
  std::vector<std::size_t> per_frame;
  // Frame 1 runs x and y, frame 5 runs z. The unknown type name in frame 2 runs nothing, does not
  // hold up z, and is not left pending either.
  for (int f = 1; f <= 5; ++f) per_frame.push_back(Frame().size());
  EXPECT_THAT(per_frame, ElementsAre(2, 0, 0, 0, 1));
  EXPECT_EQ(mgr.PendingCount(), 0u);
}

TEST_F(InstructionManagerTest, ATypeWithoutKindIsIgnored) {
  mgr.AddInstruction(EInstructionType::ReleaseTowerGhost, {});
  mgr.AddInstruction(EInstructionType::ReleaseTowerGhost, {int64_t{5}});
  // Zero before the tick shows that the refusal happens when the instruction is added, not when it
  // would run.
  EXPECT_EQ(mgr.PendingCount(), 0u);
  mgr.Tick();
  EXPECT_TRUE(mgr.GetRecord().empty());
}

TEST_F(InstructionManagerTest, AReplayRecordsWhatItWasReplayedFrom) {
  Add("a");
  mgr.Tick();
  // A tick with an empty queue leaves a gap: "a" is recorded in frame 1, "b" and "c" in frame 3.
  // The replay has to keep that distance.
  mgr.Tick();
  Add("b");
  Add("c");
  mgr.Tick();
  const auto source = mgr.GetRecord();
  CInstructionManager replay;
  replay.LoadRecord(source);
  // One tick more than the source had, so anything recorded after its last frame would break the
  // equality.
  for (int f = 0; f < 4; ++f) replay.Tick();
  EXPECT_EQ(replay.GetRecord(), source);
}

TEST_F(InstructionManagerTest, TheBaseKindHasNoBehaviour) {
  test_support::FieldInstance fi;  // the assertion prints on its console
  CInstruction bare("_CInstructionBare");
  EXPECT_THAT(test_support::ScriptErrorOf([&] { bare.Execute(); }),
              HasSubstr("Class method error:class [_CInstructionBare] lacks of implementation of the "
                        "method[CInstruction_Execute]"));
}

}  // namespace
