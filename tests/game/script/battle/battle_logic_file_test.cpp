// A level's logic file: what the reader makes of it, the files and parameters it refuses whole,
// and the host creating the sample level's objects at once.
#include "game/script/battle/battle_logic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/game_timer.h"
#include "game/script/battle/game_trigger.h"
#include "game/script/battle/npc_generator.h"
#include "game/script/battle/server/battle_glue_server.h"
#include "support/field_instance.h"

namespace {

using namespace game;
using namespace ::testing;
using game::Value;

TEST(BattleLogicFile, ObjectsReadInFileOrderWithTypedParametersAndNestedTables) {
  // Attribute text carries no type, so the reader chooses one: 10 becomes an integer, 2.5 a real
  // number, true a boolean, and "a b" stays text. The note before the first object must not be
  // counted as an object.
  const SBattleLogicFileRead read = g_fnReadBattleLogicFile(
      "<battle_logic version=\"1\"><!-- a note -->"
      "<object kind=\"GameTimer\" index=\"10\" interval=\"2.5\" default_on=\"true\" name=\"a b\"/>"
      "<object kind=\"RoadPoint\" index=\"-3\"><position x=\"12\" y=\"7.5\"/></object>"
      "</battle_logic>");
  // The objects are optional: an empty value means the file was refused, and the error then says
  // why.
  ASSERT_TRUE(read.objects) << read.error;
  ASSERT_EQ(read.objects->size(), 2u);
  const SSceneObjectRecord& timer = (*read.objects)[0];
  EXPECT_EQ(timer.kind, "GameTimer");
  EXPECT_EQ(timer.params.Get("index"), Value(10));
  EXPECT_EQ(timer.params.Get("interval"), Value(2.5));
  EXPECT_EQ(timer.params.Get("default_on"), Value(true));
  EXPECT_EQ(timer.params.Get("name"), Value("a b"));
  EXPECT_TRUE(timer.params.Get("kind").IsNil()) << "the kind is no parameter";
  const SSceneObjectRecord& point = (*read.objects)[1];
  EXPECT_EQ(point.params.Get("index"), Value(-3));
  // A child element becomes a table stored under the element's name, and its attributes get their
  // types in the same way.
  ASSERT_NE(point.params.Get("position").AsTable(), nullptr);
  EXPECT_EQ(point.params.Get("position").AsTable()->Get("y"), Value(7.5));
}

TEST(BattleLogicFile, FilesThatAreNotLogicFilesAreRefusedWhole) {
  // The reason gives an object's position counted from 1, and its kind once that is known. Text
  // inside object B refuses the sound object A with it. Attributes and child elements share one
  // set of names, so p written once as each counts as given twice. Tables a, b and c may nest; d,
  // the fourth level, may not.
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"", "not XML"},
      {"<battle_logic version=\"1\"><object kind=\"A\">", "not XML"},
      {"<scene_config/>", "no battle_logic element"},
      {"<battle_logic version=\"2\"/>", "not version 1"},
      {"<battle_logic version=\"1\"><thing/></battle_logic>", "object 1: not an <object> element"},
      {"<battle_logic version=\"1\"><object/></battle_logic>", "object 1: no kind"},
      {"<battle_logic version=\"1\"><object kind=\"a-b\"/></battle_logic>", "no kind, or a kind that is not a name"},
      {"<battle_logic version=\"1\"><object kind=\"A\"/><object kind=\"B\">text</object></battle_logic>",
       "object 2 (B): text inside <object>"},
      {"<battle_logic version=\"1\"><object kind=\"A\"><p/><p/></object></battle_logic>", "\"p\" is given twice"},
      {"<battle_logic version=\"1\"><object kind=\"A\" p=\"1\"><p/></object></battle_logic>", "\"p\" is given twice"},
      {"<battle_logic version=\"1\"><object kind=\"A\"><a><b><c><d/></c></b></a></object></battle_logic>",
       "\"d\" is nested too deep"},
  };
  for (const auto& c : cases) {
    const SBattleLogicFileRead read = g_fnReadBattleLogicFile(c.text);
    EXPECT_FALSE(read.objects) << c.text;
    EXPECT_THAT(read.error, HasSubstr(c.why)) << c.text;
  }
  std::string many = "<battle_logic version=\"1\">";
  // The <= writes one object more than the limit, 10001 for a limit of 10000, which is the
  // smallest count that must be refused.
  for (std::size_t i = 0; i <= kMaxLogicFileObjects; ++i) many += "<object kind=\"A\"/>";
  EXPECT_THAT(g_fnReadBattleLogicFile(many + "</battle_logic>").error, HasSubstr("more than 10000 objects"));
}

TEST(BattleLogicFile, OnlyPlainFileNamesNameALogicFile) {
  // A plain name is placed under /battle_logic/. The names below are empty, climb upwards, hold a
  // slash or backslash, or start with a dot, and give no path at all, so a level cannot name a
  // file outside that folder.
  EXPECT_EQ(g_fnBattleLogicFilePath("level_1.xml"), "/battle_logic/level_1.xml");
  for (const char* name : {"", "../level_1.xml", "a/b.xml", ".hidden", "a\\b"})
    EXPECT_FALSE(g_fnBattleLogicFilePath(name)) << name;
}

class HostLogicFile : public ::testing::Test {
 protected:
  // Adds the version 1 root element, so a case spells out only its objects. Each call replaces the
  // same file.
  void Write(const std::string& objects) {
    fi.assets().Write("/battle_logic/test.xml", "<battle_logic version=\"1\">" + objects + "</battle_logic>");
  }
  // Runs the loader directly on the field without fi.Load(), which lets a test see the returned
  // answer.
  bool Load() { return g_fnLoadBattleLogicObjects("test.xml", kinds()); }
  static const SceneObjectKinds& kinds() { return g_fnLogicSceneObjectKinds(); }
  // Answers an empty text when nothing was logged, since calling back() on an empty list is
  // undefined.
  std::string LastLine() { return fi.Lines().empty() ? "" : fi.Lines().back(); }
  test_support::FieldInstance fi;
};

TEST_F(HostLogicFile, AParameterOfTheWrongKindRefusesTheFileAndCreatesNothing) {
  // The first two cases start with a sound timer to show that a later object can refuse it too.
  // Dots in a reason give the path into a nested table, as in position.x. A value can have the
  // right type and still fail: a batch count of 0, a formation type of 4, or 99999999999, which
  // does not fit in 32 bits.
  const struct {
    const char* objects;
    const char* why;
  } cases[] = {
      {"<object kind=\"GameTimer\" index=\"1\"/><object kind=\"GameTimer\" index=\"x\"/>",
       "object 2 (GameTimer): index: not an integer"},
      {"<object kind=\"GameTimer\" index=\"1\"/><object kind=\"GameTimer\" default_on=\"1\"/>",
       "default_on: not true or false"},
      {"<object kind=\"GameTrigger_Parallel\" index=\"2\" input_signal_on_3=\"1.5\"/>", "input_signal_on_3: not an integer"},
      {"<object kind=\"RoadPoint\" index=\"1\" position=\"3\"/>", "position: not a table"},
      {"<object kind=\"RoadPoint\" index=\"1\"><position x=\"far\"/></object>", "position.x: not a number"},
      {"<object kind=\"BatlleSettle\"><fail_param input_signal_on_1=\"no\"/></object>",
       "fail_param.input_signal_on_1: not an integer"},
      {"<object kind=\"NpcGenerator\" index=\"3\" gene_batch_count=\"0\"/>", "gene_batch_count: must not be 0"},
      {"<object kind=\"IndexedTeam\" index=\"4\"><formation_info formation_type=\"4\"/></object>",
       "formation_info.formation_type: out of range"},
      {"<object kind=\"IndexedTeam\" index=\"4\"><formation_info formation_type=\"1\" line_type=\"7\"/></object>",
       "formation_info.line_type: out of range"},
      {"<object kind=\"IndexedTeam\" index=\"4\" orientation=\"99999999999\"/>", "orientation: out of range"},
  };
  for (const auto& c : cases) {
    Write(c.objects);
    EXPECT_FALSE(Load()) << c.objects;
    EXPECT_THAT(LastLine(), ::testing::StartsWith("battle logic file \"test.xml\" refused: object "));
    EXPECT_THAT(LastLine(), HasSubstr(c.why));
    // Empty even where object 1 was sound, so the whole file has to be checked before the first
    // object is created. Creating while checking would leave a timer behind here.
    EXPECT_TRUE(fi.field().GetIndexedObjectTable().empty()) << c.objects;
  }
  // The reason for a missing file holds the full path, which shows the folder that was searched.
  EXPECT_FALSE(g_fnLoadBattleLogicObjects("missing.xml", kinds()));
  EXPECT_THAT(LastLine(), HasSubstr("battle logic file \"missing.xml\" refused: /battle_logic/missing.xml"));
  // This name is refused for its form, with a different reason from that of a missing file.
  EXPECT_FALSE(g_fnLoadBattleLogicObjects("../wov/actor.wov", kinds()));
  EXPECT_THAT(LastLine(), HasSubstr("not a plain file name"));
}

TEST_F(HostLogicFile, AnUnknownKindIsSkippedWithALineAndTheRestIsCreatedInOrder) {
  // The unknown kind stands in the middle, so the test sees that loading goes on after it and that
  // the line counts it as object 2.
  Write("<object kind=\"GameTimer\" index=\"1\" interval=\"1\"/>"
        "<object kind=\"Teleporter\" index=\"2\"/>"
        "<object kind=\"GameTrigger_Counter\" index=\"3\" count_ceil=\"2\" add_signal=\"1\"/>");
  // An unknown kind does not make the load fail, whereas a bad parameter of a known kind does.
  EXPECT_TRUE(Load());
  EXPECT_THAT(fi.Lines(), Contains("battle logic file \"test.xml\": object 2 of kind Teleporter is unknown; skipped"));
  auto* timer = dynamic_cast<CGameTimer*>(fi.field().GetObjectByIndex(1));
  auto* counter = dynamic_cast<CGameTrigger*>(fi.field().GetObjectByIndex(3));
  ASSERT_TRUE(timer && counter);
  // This relies on handles growing with each creation: the smaller handle belongs to the object
  // made first.
  EXPECT_LT(*timer->GetHandle(), *counter->GetHandle()) << "created in file order";
  EXPECT_EQ(fi.field().GetObjectByIndex(2), nullptr);
}

TEST_F(HostLogicFile, TheHostCreatesTheSampleLevelAtOnceAndIgnoresItsDisplayObjects) {
  // The file name has to be set before Load(), which creates the level's objects from it.
  fi.init().logic_file = "level_1.xml";
  fi.Load();
  // No step is run in between, so the objects must exist as soon as Load() returns.
  for (int64_t index : {10, 20, 30, 40, 41}) EXPECT_NE(fi.field().GetObjectByIndex(index), nullptr) << index;
  EXPECT_NE(dynamic_cast<CNpcGenerator*>(fi.field().GetObjectByIndex(20)), nullptr);
  for (const std::string& line : fi.Lines()) EXPECT_THAT(line, ::testing::Not(HasSubstr("refused"))) << line;
  EXPECT_THAT(fi.Lines(), ::testing::Not(Contains(HasSubstr("Has not dispart")))) << "the host shows nothing";
}

}  // namespace
