// Every id the samples name is found. The walk reads each local-server account description and
// report file (tools/devserver/accounts/), each scene (assets/new_scene_content/,
// assets/hexagon_content/), each battle logic file (assets/battle_logic/) and the tutorial's
// step file (assets/guide.xml), and names the file, the place and the id of every hero, actor,
// soldier, item, field skill, flag, objective, map content, dictionary key or screen it names
// that has no row, picture, text or registered screen in the loaded game, of every step text
// that shows a brace once its value marks are filled, and of every file an account names that
// is missing. The checks are functions of the texts and a catalog, so planted samples show each
// fault; the real samples are checked against the game as it loads the sample assets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/table/table.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/loading/load_scripts.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/main_base/main_base_object.h"
#include "support/game_road.h"
#include "support/source_text.h"

namespace {

namespace fs = std::filesystem;
using namespace ::testing;
using Faults = std::vector<std::string>;

// What the loaded game holds: table rows by file name, dictionary keys, registered screens.
class Catalog {
 public:
  virtual ~Catalog() = default;
  virtual bool HasRow(const std::string& table, int64_t id) const = 0;
  // A cell as text (a number in decimal), "" when the row or the column is missing.
  virtual std::string Cell(const std::string& table, int64_t id, const std::string& column) const = 0;
  virtual std::vector<int64_t> Rows(const std::string& table) const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual bool HasScreen(const std::string& name) const = 0;
};

std::optional<int64_t> Number(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i])) && !(i == 0 && text[i] == '-' && text.size() > 1))
      return std::nullopt;
  return std::stoll(text);
}

std::vector<int64_t> NumberList(const std::string& text) {
  std::vector<int64_t> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ','))
    if (const auto n = Number(part)) out.push_back(*n);
  return out;
}

// The checks of one id of a kind, each fault prefixed by where it stands.

void Row(const Catalog& c, Faults& out, const std::string& where, const char* what, const std::string& table,
         int64_t id) {
  if (!c.HasRow(table, id))
    out.push_back(where + " names " + what + " " + std::to_string(id) + ", which " + table + " lacks");
}

void Key(const Catalog& c, Faults& out, const std::string& where, const std::string& key) {
  if (!c.HasKey(key)) out.push_back(where + " names the text key " + key + ", which no dictionary holds");
}

void Hero(const Catalog& c, Faults& out, const std::string& where, int64_t id) {
  if (!c.HasRow("hero.wov", id)) return Row(c, out, where, "hero", "hero.wov", id);
  const std::string name = c.Cell("hero.wov", id, "Name");
  if (!c.HasKey(name))
    out.push_back(where + " names hero " + std::to_string(id) + ", whose name " + name + " no dictionary holds");
}

void Flag(Faults& out, const std::string& where, int64_t id) {
  const game::CAllianceFlagMgr flags;
  const game::FlagParts parts = game::CAllianceFlagMgr::GetResIdByFlagId(id);
  if (!flags.GetSymbolImgByResId(parts.symbol) || !flags.GetPatternImgByResId(parts.pattern) ||
      !flags.GetBgImgByResId(parts.background))
    out.push_back(where + " names flag " + std::to_string(id) + ", whose symbol " + std::to_string(parts.symbol) +
                  ", pattern " + std::to_string(parts.pattern) + " and background " +
                  std::to_string(parts.background) + " are not all pictures of the flag set");
}

// ---- account descriptions and report files

enum class Ref { Hero, Actor, Soldier, Item, FieldSkill, Flag, MailText };

// The fields that name an id, by their name, or by their name within a list or record of a name.
std::optional<Ref> RefOf(const std::string& field, const std::string& parent) {
  static const std::map<std::string, Ref> by_name = {
      {"HeroId", Ref::Hero},          {"HeroTid", Ref::Hero},       {"ActorId", Ref::Actor},
      {"SoldierTid", Ref::Soldier},   {"ItemTid", Ref::Item},       {"ItemId", Ref::Item},
      {"SkillId", Ref::FieldSkill},   {"FlagId", Ref::Flag},        {"AllianceFlag", Ref::Flag},
      {"AllianceIcon", Ref::Flag},    {"OffAllianceIcon", Ref::Flag}, {"DefAllianceIcon", Ref::Flag}};
  static const std::map<std::pair<std::string, std::string>, Ref> in_parent = {
      {{"TableID", "Inventory"}, Ref::Item},
      {{"Value", "HeroStrengthenItem"}, Ref::Item},
      {{"TitleId", "MailInfo"}, Ref::MailText},
      {{"ContentId", "MailInfo"}, Ref::MailText}};
  if (const auto it = by_name.find(field); it != by_name.end()) return it->second;
  if (const auto it = in_parent.find({field, parent}); it != in_parent.end()) return it->second;
  return std::nullopt;
}

void AccountValue(const Catalog& c, Faults& out, const std::string& where, Ref ref, int64_t id) {
  if (id == 0 && ref != Ref::Flag) return;  // none
  switch (ref) {
    case Ref::Hero: return Hero(c, out, where, id);
    case Ref::Actor: return Row(c, out, where, "actor", "actor.wov", id);
    case Ref::Soldier: return Row(c, out, where, "soldier", "soldier.wov", id);
    case Ref::Item: return Row(c, out, where, "item", "item.wov", id);
    case Ref::FieldSkill: return Row(c, out, where, "field skill", "skill_battlefield.wov", id);
    case Ref::Flag: return Flag(out, where, id);
    case Ref::MailText: return Key(c, out, where, "mail_" + std::to_string(id));
  }
}

// Whether a path below an account's folder names a file.
using FileExists = std::function<bool(const std::string&)>;

void WalkAccount(const Catalog& c, const FileExists& exists, Faults& out, const nlohmann::json& node,
                 const std::string& path, const std::string& parent) {
  // A text given as a file's bytes: {"file": PATH}, PATH below the description's folder.
  if (node.is_object() && node.size() == 1 && node.contains("file") && node["file"].is_string()) {
    if (!exists(node["file"].get<std::string>()))
      out.push_back(path + " names the file " + node["file"].get<std::string>() + ", which is missing");
    return;
  }
  if (node.is_object()) {
    for (const auto& [field, value] : node.items()) {
      const std::string here = path.empty() ? field : path + "." + field;
      if (value.is_structured()) {
        WalkAccount(c, exists, out, value, here, field);
        continue;
      }
      const std::optional<Ref> ref = RefOf(field, parent);
      if (!ref) continue;
      std::optional<int64_t> id;
      if (value.is_number_integer()) id = value.get<int64_t>();
      if (value.is_string()) id = Number(value.get<std::string>());
      if (id) AccountValue(c, out, here, *ref, *id);
    }
  } else if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i)
      WalkAccount(c, exists, out, node[i], path + "[" + std::to_string(i) + "]", parent);
  }
}

Faults AccountFaults(const Catalog& c, const std::string& file, const std::string& text, const FileExists& exists) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return {file + " is no JSON"};
  Faults found;
  WalkAccount(c, exists, found, doc, "", "");
  for (std::string& fault : found) fault = file + ": " + fault;
  return found;
}

// ---- battle logic files

// The campaign's uses of a battle row: the difficulties of the missions that fight it.
std::set<int64_t> Difficulties(const Catalog& c, int64_t battle) {
  std::set<int64_t> out;
  for (int64_t mission : c.Rows("pve_mission.wov"))
    if (Number(c.Cell("pve_mission.wov", mission, "Battle_ID")) == battle)
      out.insert(Number(c.Cell("pve_mission.wov", mission, "Difficulty")).value_or(0));
  return out;
}

void MissionBoard(const Catalog& c, Faults& out, const std::string& where, const pugi::xml_node& board) {
  const int64_t mission = board.attribute("mission_id").as_llong();
  if (!c.HasRow("battle_mission.wov", mission))
    return Row(c, out, where, "objective board", "battle_mission.wov", mission);
  for (int place = 1; place <= 5; ++place) {
    const std::string column = "Step_" + std::to_string(place);
    const int64_t step = Number(c.Cell("battle_mission.wov", mission, column)).value_or(0);
    if (step <= 0) continue;
    const std::string at = where + " objective " + std::to_string(step) + " (" + column + ")";
    if (!c.HasRow("battle_mission_step.wov", step)) {
      Row(c, out, at, "objective", "battle_mission_step.wov", step);
      continue;
    }
    Key(c, out, at, c.Cell("battle_mission_step.wov", step, "Desc_String"));
    if (!board.child(("step_param_" + std::to_string(place)).c_str()))
      out.push_back(at + " has no step_param_" + std::to_string(place) + ": nothing counts or ends it");
  }
}

void EnemySlot(const Catalog& c, Faults& out, const std::string& file_name, const std::string& where, int64_t slot) {
  for (int64_t battle : c.Rows("pve_battle.wov")) {
    if (c.Cell("pve_battle.wov", battle, "Object_File") != file_name) continue;
    const std::vector<int64_t> actors = NumberList(c.Cell("pve_battle.wov", battle, "Enemy_Actor"));
    const std::vector<int64_t> levels = NumberList(c.Cell("pve_battle.wov", battle, "Enemy_level"));
    for (int64_t difficulty : Difficulties(c, battle)) {
      const std::string at = where + " slot " + std::to_string(slot) + " of battle " + std::to_string(battle) +
                             " at difficulty " + std::to_string(difficulty);
      if (slot < 1 || slot > static_cast<int64_t>(std::min(actors.size(), levels.size()))) {
        out.push_back(at + " has no enemy of the battle row");
        continue;
      }
      const std::size_t i = static_cast<std::size_t>(slot - 1);
      Row(c, out, at, "actor", "actor.wov", actors[i] + std::clamp<int64_t>(levels[i] + difficulty, 1, 110));
    }
  }
}

Faults LogicFileFaults(const Catalog& c, const std::string& file, const std::string& text) {
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return {file + " is no XML"};
  const std::string file_name = fs::path(file).filename().string();
  Faults out;
  int n = 0;
  for (const pugi::xml_node object : doc.child("battle_logic").children("object")) {
    const std::string where = file + ": object " + std::to_string(++n) + " (" + object.attribute("kind").value() + ")";
    if (const auto a = object.attribute("actor_id")) Row(c, out, where, "actor", "actor.wov", a.as_llong());
    if (const auto a = object.attribute("skill_id"))
      Row(c, out, where, "field skill", "skill_battlefield.wov", a.as_llong());
    if (const auto a = object.attribute("actor_slot_id")) EnemySlot(c, out, file_name, where, a.as_llong());
    if (std::string(object.attribute("kind").value()) == "MissionBoard") MissionBoard(c, out, where, object);
  }
  return out;
}

// ---- scenes

// The city's objects that stand for buildings are picked by the rectangle of their art.
Faults SceneContentFaults(const Catalog& c, const std::string& file, const std::string& text) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.contains("g_scene_content")) return {file + " is no scene content"};
  Faults out;
  const nlohmann::json& entries = doc["g_scene_content"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const nlohmann::json& e = entries[i];
    if (e.value("key", "") != "actional_object" || !e["value"].contains("resource_id")) continue;
    const int64_t art = e["value"]["resource_id"].get<int64_t>();
    if (game::g_fnMainBaseObjectTypeOf(static_cast<int>(art)))
      Row(c, out, file + ": g_scene_content[" + std::to_string(i) + "]", "the building art", "scene_art.wov", art);
  }
  return out;
}

Faults MapContentFaults(const Catalog& c, const std::string& file, const std::string& text) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.contains("hexa_objects")) return {file + " is no map content"};
  Faults out;
  const nlohmann::json& entries = doc["hexa_objects"];
  for (std::size_t i = 0; i < entries.size(); ++i)
    Row(c, out, file + ": hexa_objects[" + std::to_string(i) + "]", "map content", "map_content.wov",
        entries[i].value("resource_id", int64_t{0}));
  return out;
}

// ---- the tutorial's step file

// A text that has the shape of a dictionary key: lower-case words joined by underscores.
bool KeyShaped(const std::string& text) {
  static const std::regex key(R"([a-z][a-z0-9]*(_[a-z0-9]+)+)");
  return std::regex_match(text, key);
}

// A text shows a brace once its value marks ("{=NAME}") are filled: a mark written wrong.
void Braces(Faults& out, const std::string& where, const std::string& text) {
  static const std::regex mark(R"(\{=\w+\})");
  const std::string filled = std::regex_replace(text, mark, "0");
  if (filled.find_first_of("{}") != std::string::npos)
    out.push_back(where + " shows a brace once its marks are filled: \"" + filled + "\"");
}

Faults StepFileFaults(const Catalog& c, const std::string& file, const std::string& text) {
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return {file + " is no XML"};
  // The functions whose first argument is a screen, or a path from one ("Screen/Piece/control").
  static const std::set<std::string> kScreenFirst = {
      "g_guideFuncCheckUIVisible", "g_guideFuncCheckUIInvisible", "g_guideFuncMaskGuiControll",
      "g_guideFuncHideUIControll", "g_guideFuncUIControllEnableScroll", "g_guideSetVisible"};
  static const std::regex screen_shaped(R"((C\w+UI)(/.*)?)");
  Faults out;
  for (const pugi::xml_node guide : doc.child("guides").children("guide")) {
    const std::string where = file + ": guide " + std::string(guide.attribute("id").value());
    for (const pugi::xpath_node arg : guide.select_nodes(".//text")) {
      const std::string value = arg.node().text().get();
      const std::string fn = arg.node().parent().attribute("fn").value();
      std::string named;
      std::smatch m;
      if (kScreenFirst.count(fn) && arg.node() == arg.node().parent().first_child())
        named = value.substr(0, value.find('/'));
      else if (std::regex_match(value, m, screen_shaped))
        named = m[1];
      if (!named.empty() && !c.HasScreen(named))
        out.push_back(where + " (" + fn + ") names the screen " + named + ", which the game does not register");
      if (KeyShaped(value)) Key(c, out, where + " (" + fn + ")", value);
      Braces(out, where + " (" + fn + ")", value);
    }
    for (const pugi::xpath_node table : guide.select_nodes(".//table"))
      for (const pugi::xml_attribute field : table.node().attributes()) {
        const std::string where_field = where + " (" + std::string(field.name()) + ")";
        if (KeyShaped(field.value())) Key(c, out, where_field, field.value());
        Braces(out, where_field, field.value());
      }
  }
  return out;
}

// ---- the catalogs

// Planted tables, keys and screens.
class PlantedCatalog : public Catalog {
 public:
  std::map<std::string, std::map<int64_t, std::map<std::string, std::string>>> tables;
  std::set<std::string> keys, screens;

  bool HasRow(const std::string& table, int64_t id) const override {
    const auto t = tables.find(table);
    return t != tables.end() && t->second.count(id);
  }
  std::string Cell(const std::string& table, int64_t id, const std::string& column) const override {
    if (!HasRow(table, id)) return "";
    const auto& row = tables.at(table).at(id);
    const auto cell = row.find(column);
    return cell == row.end() ? "" : cell->second;
  }
  std::vector<int64_t> Rows(const std::string& table) const override {
    std::vector<int64_t> ids;
    if (const auto t = tables.find(table); t != tables.end())
      for (const auto& [id, row] : t->second) ids.push_back(id);
    return ids;
  }
  bool HasKey(const std::string& key) const override { return keys.count(key) > 0; }
  bool HasScreen(const std::string& name) const override { return screens.count(name) > 0; }
};

// The game as it loads the sample assets: the tables of the resource root read by the engine's
// table reader, the game's dictionaries in English, the registered screens.
class GameCatalog : public Catalog {
 public:
  explicit GameCatalog(engine::Engine& eng) : eng_(eng) {}
  bool HasRow(const std::string& table, int64_t id) const override {
    const engine::Table* t = Table(table);
    return t && t->HasRow(id);
  }
  std::string Cell(const std::string& table, int64_t id, const std::string& column) const override {
    const engine::Table* t = Table(table);
    if (!t || !t->HasRow(id)) return "";
    const std::optional<int> col = t->ColIndex(column);
    if (!col) return "";
    if (const auto text = t->GetString(id, *col)) return *text;
    if (const auto number = t->GetInt(id, *col)) return std::to_string(*number);
    return "";
  }
  std::vector<int64_t> Rows(const std::string& table) const override {
    std::vector<int64_t> ids;
    if (const engine::Table* t = Table(table))
      for (int i = 0; i < t->RowCount(); ++i)
        if (const auto id = t->GetRowId(i)) ids.push_back(*id);
    return ids;
  }
  bool HasKey(const std::string& key) const override { return eng_.dictionary().Has(key); }
  bool HasScreen(const std::string& name) const override {
    return game::CUIManage::Singleton().GetUIController(name) != nullptr;
  }

 private:
  const engine::Table* Table(const std::string& name) const {
    auto it = tables_.find(name);
    if (it == tables_.end()) it = tables_.emplace(name, eng_.tables().LoadFile(name).table).first;
    return it->second.get();
  }
  engine::Engine& eng_;
  mutable std::map<std::string, std::shared_ptr<const engine::Table>> tables_;
};

const fs::path kRoot(CLIENT_SOURCE_DIR);

// The files under a folder of the tree with the extension (any when empty), by their path.
std::vector<std::string> FilesUnder(const std::string& folder, const std::string& ext = "") {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder))
    if (entry.is_regular_file() && (ext.empty() || entry.path().extension() == ext))
      files.push_back(fs::relative(entry.path(), kRoot).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

class SampleIds : public test_support::GameRoad {
 protected:
  SampleIds() {
    BootToLogin();
    LoadGame();
    for (std::string_view path : game::load_scripts::kDictionaries) game::CLanguageMgr::Get().AddFileByResource(path);
  }
  GameCatalog catalog_{eng_};
};

TEST_F(SampleIds, EveryIdTheAccountsNameIsFound) {
  const auto files = FilesUnder("tools/devserver/accounts", ".json");
  ASSERT_GT(files.size(), 20u);
  Faults faults;
  for (const std::string& file : files) {
    const fs::path folder = (kRoot / file).parent_path();
    const auto exists = [&](const std::string& path) { return fs::is_regular_file(folder / path); };
    for (std::string& fault : AccountFaults(catalog_, file, test_support::ReadFileText(kRoot / file), exists))
      faults.push_back(fault);
  }
  EXPECT_THAT(faults, IsEmpty());
}

TEST_F(SampleIds, EveryIdTheScenesAndLogicFilesNameIsFound) {
  Faults faults;
  const auto add = [&](Faults more) { faults.insert(faults.end(), more.begin(), more.end()); };
  const auto logic = FilesUnder("assets/battle_logic", ".xml");
  ASSERT_GE(logic.size(), 5u);
  for (const std::string& file : logic) add(LogicFileFaults(catalog_, file, test_support::ReadFileText(kRoot / file)));
  for (const std::string& file : FilesUnder("assets/new_scene_content"))
    add(SceneContentFaults(catalog_, file, test_support::ReadFileText(kRoot / file)));
  add(MapContentFaults(catalog_, "assets/hexagon_content/main_sandtable",
                       test_support::ReadFileText(kRoot / "assets/hexagon_content/main_sandtable")));
  EXPECT_THAT(faults, IsEmpty());
}

TEST_F(SampleIds, EveryScreenAndKeyTheStepFileNamesIsFoundAndNoTextShowsABrace) {
  const std::string text = test_support::ReadFileText(kRoot / "assets/guide.xml");
  ASSERT_NE(text.find("CTaskMainUI"), std::string::npos);
  EXPECT_THAT(StepFileFaults(catalog_, "assets/guide.xml", text), IsEmpty());
}

// The catalog stands for what the game loaded: a row, a key and a screen it lacks are told.
TEST_F(SampleIds, TheGameCatalogAnswersFromTheLoadedGame) {
  EXPECT_TRUE(catalog_.HasRow("hero.wov", 1));
  EXPECT_FALSE(catalog_.HasRow("hero.wov", 99));
  EXPECT_EQ(catalog_.Cell("hero.wov", 1, "Name"), "hero_name_1");
  EXPECT_EQ(catalog_.Cell("battle_mission.wov", 1, "Step_3"), "13");
  EXPECT_TRUE(catalog_.HasKey("mission_hold_out"));
  EXPECT_FALSE(catalog_.HasKey("mission_hold_in"));
  EXPECT_TRUE(catalog_.HasScreen("CTaskMainUI"));
  EXPECT_FALSE(catalog_.HasScreen("CTaskMainUi"));
}

// The checks over planted samples: each names the fault it is there to find.

PlantedCatalog Planted() {
  PlantedCatalog c;
  c.tables["hero.wov"] = {{1, {{"Name", "hero_name_1"}}}, {2, {{"Name", "hero_name_2"}}}};
  c.tables["actor.wov"] = {{1001, {}}, {1002, {}}};
  c.tables["item.wov"] = {{101, {}}};
  c.tables["skill_battlefield.wov"] = {{21001, {}}};
  c.tables["battle_mission.wov"] = {{1, {{"Step_1", "11"}, {"Step_2", "0"}, {"Step_3", "13"}}}};
  c.tables["battle_mission_step.wov"] = {{11, {{"Desc_String", "mission_kill_enemies"}}},
                                         {13, {{"Desc_String", "mission_hold_out"}}}};
  c.tables["pve_battle.wov"] = {{2, {{"Object_File", "pve_2.xml"}, {"Enemy_Actor", "1000"}, {"Enemy_level", "1"}}}};
  c.tables["pve_mission.wov"] = {{101, {{"Battle_ID", "2"}, {"Difficulty", "0"}}},
                                 {1101, {{"Battle_ID", "2"}, {"Difficulty", "3"}}}};
  c.tables["map_content.wov"] = {{8031, {}}};
  c.tables["scene_art.wov"] = {{6511, {}}};
  c.keys = {"hero_name_1", "mission_kill_enemies", "mission_hold_out", "mail_101", "guide_battle_send_army"};
  c.screens = {"CTaskMainUI", "CMainRightDownFunUI"};
  return c;
}

TEST(SampleIdsChecks, AnAccountsHeroesActorsItemsSkillsFlagsAndMailTextsAreLookedUp) {
  const std::string account = R"({
    "enter": {"reply": {"S2CSynPlayerAlliance": {"AllianceFlag": 12},
                        "Inventory": [{"TableID": 101, "StackNum": 2}, {"TableID": 102}],
                        "MailList": {"MailInfo": [{"TitleId": 101, "ContentId": 102}]}}},
    "alliances": {"5001": {"FlagId": 20102}},
    "pushes": [{"record": {"JsonData": {"file": "reports/won.json"}, "Report": {"file": "reports/gone.json"}}}],
    "rules": [{"send": [{"record": {"BattleSoldier": [
       {"HeroTid": 1, "ActorId": 1001, "SkillId": 21001},
       {"HeroTid": 2, "ActorId": "1003", "SkillId": 0},
       {"HeroTid": 101, "ActorId": 0, "SkillId": 900}]}}]}]})";
  const std::string at = "accounts/a.json: ";
  const std::string soldier = "rules[0].send[0].record.BattleSoldier";
  const auto exists = [](const std::string& path) { return path == "reports/won.json"; };
  EXPECT_THAT(AccountFaults(Planted(), "accounts/a.json", account, exists),
              ElementsAre(at + "enter.reply.Inventory[1].TableID names item 102, which item.wov lacks",
                          at + "enter.reply.MailList.MailInfo[0].ContentId names the text key mail_102, which no "
                               "dictionary holds",
                          at + "enter.reply.S2CSynPlayerAlliance.AllianceFlag names flag 12, whose symbol 12, pattern "
                               "0 and background 0 are not all pictures of the flag set",
                          at + "pushes[0].record.Report names the file reports/gone.json, which is missing",
                          at + soldier + "[1].ActorId names actor 1003, which actor.wov lacks",
                          at + soldier + "[1].HeroTid names hero 2, whose name hero_name_2 no dictionary holds",
                          at + soldier + "[2].HeroTid names hero 101, which hero.wov lacks",
                          at + soldier + "[2].SkillId names field skill 900, which skill_battlefield.wov lacks"));
  EXPECT_THAT(AccountFaults(Planted(), "accounts/b.json", "{", exists), ElementsAre("accounts/b.json is no JSON"));
}

TEST(SampleIdsChecks, ALogicFilesActorsSlotsSkillsAndObjectivesAreLookedUp) {
  const std::string level = R"(<battle_logic version="1">
    <object kind="IndexedTeam" index="9001" actor_slot_id="1"/>
    <object kind="IndexedTeam" index="9002" actor_slot_id="2"/>
    <object kind="PveIndexedFacility" actor_id="402001"/>
    <object kind="TriggeredFieldSkill" skill_id="21001"/>
    <object kind="MissionBoard" mission_id="1"><step_param_1 add_signal="-9001" target_count="1"/></object>
    <object kind="MissionBoard" mission_id="7"/>
  </battle_logic>)";
  const std::string at = "assets/battle_logic/pve_2.xml: object ";
  EXPECT_THAT(LogicFileFaults(Planted(), "assets/battle_logic/pve_2.xml", level),
              ElementsAre(at + "1 (IndexedTeam) slot 1 of battle 2 at difficulty 3 names actor 1004, which actor.wov "
                               "lacks",
                          at + "2 (IndexedTeam) slot 2 of battle 2 at difficulty 0 has no enemy of the battle row",
                          at + "2 (IndexedTeam) slot 2 of battle 2 at difficulty 3 has no enemy of the battle row",
                          at + "3 (PveIndexedFacility) names actor 402001, which actor.wov lacks",
                          at + "5 (MissionBoard) objective 13 (Step_3) has no step_param_3: nothing counts or ends it",
                          at + "6 (MissionBoard) names objective board 7, which battle_mission.wov lacks"));
  // A level no battle row names has no slots to resolve.
  EXPECT_THAT(LogicFileFaults(Planted(), "assets/battle_logic/pve_9.xml", level),
              ElementsAre(::testing::HasSubstr("402001"), ::testing::HasSubstr("step_param_3"),
                          ::testing::HasSubstr("board 7")));
}

TEST(SampleIdsChecks, TheCitysBuildingArtAndTheMapsContentAreLookedUp) {
  const std::string city = R"({"g_scene_content": [
    {"key": "camera", "value": {"zoom": 1}},
    {"key": "actional_object", "value": {"resource_id": 6500, "depth": -2}},
    {"key": "actional_object", "value": {"resource_id": 6511}},
    {"key": "actional_object", "value": {"resource_id": 6512}}]})";
  EXPECT_THAT(SceneContentFaults(Planted(), "scene/main_base", city),
              ElementsAre("scene/main_base: g_scene_content[3] names the building art 6512, which scene_art.wov "
                          "lacks"));
  const std::string map = R"({"hexa_objects": [{"offset": {"x": 1, "y": 2}, "resource_id": 8031},
                                              {"offset": {"x": 3, "y": 4}, "resource_id": 9999}]})";
  EXPECT_THAT(MapContentFaults(Planted(), "map", map),
              ElementsAre("map: hexa_objects[1] names map content 9999, which map_content.wov lacks"));
}

TEST(SampleIdsChecks, AStepFilesScreensAndKeyShapedTextsAreLookedUpAndItsMarksFilledLeaveNoBrace) {
  const std::string steps = R"(<guides>
    <guide id="10">
      <action><until fn="g_guideFuncCheckUIVisible"><text>CTaskMainUI</text></until></action>
      <action fn="g_guideFuncMaskGuiControll"><text>CMainDownUI/CMainDownFunPrefab/task/0</text></action>
      <action fn="g_guideFuncHideUIControll"><text>CTaskMainUi/CTaskMainPrefab/3</text><ints>1</ints></action>
      <action fn="g_guideFuncShowMainDownFuncBtn"><text>task</text></action>
      <action fn="g_guideFuncAddTalk"><table charname="Advisor" talk_content="guide_talk_welcome"/></action>
      <action fn="CGuideBattleMgr_Hand"><text>guide_battle_send_army</text></action>
      <action fn="g_guideFuncAddTalk"><table talk_content="Costs {=g_guideFuncGetHealSkillEnergyComsume}."/></action>
      <action fn="g_guideFuncAddTalk"><table talk_content="Costs {{=g_guideFuncGetHealSkillEnergyComsume}}."/></action>
      <action fn="g_guideFuncMaskGuiControll"><text>CTaskMainUI/{x}/1</text></action>
    </guide>
  </guides>)";
  EXPECT_THAT(StepFileFaults(Planted(), "guide.xml", steps),
              ElementsAre("guide.xml: guide 10 (g_guideFuncMaskGuiControll) names the screen CMainDownUI, which the "
                          "game does not register",
                          "guide.xml: guide 10 (g_guideFuncHideUIControll) names the screen CTaskMainUi, which the "
                          "game does not register",
                          "guide.xml: guide 10 (g_guideFuncMaskGuiControll) shows a brace once its marks are filled: "
                          "\"CTaskMainUI/{x}/1\"",
                          "guide.xml: guide 10 (talk_content) names the text key guide_talk_welcome, which no "
                          "dictionary holds",
                          "guide.xml: guide 10 (talk_content) shows a brace once its marks are filled: \"Costs {0}.\""));
}

}  // namespace
