// Every id the samples name is found. The walk reads each local-server account description and
// report file (tools/devserver/accounts/), each scene (assets/new_scene_content/,
// assets/hexagon_content/), each battle logic file (assets/battle_logic/) and the tutorial's
// step file (assets/guide.xml), and names the file, the place and the id of every hero, actor,
// soldier, item, field skill, flag, objective, map content, dictionary key or screen it names
// that has no row, picture, text or registered screen in the loaded game, of every step text
// that shows a brace once its value marks are filled, and of every file an account names that
// is missing; every time an account sends runs with the server's clock; and every link, battle
// report and replay row shows whom it names: a link's id is the role or alliance of its text, a
// report's sides are its subject's, a replay row's names and powers its recording's. The checks
// are functions of the texts and a catalog, so planted samples show each fault; the real samples
// are checked against the game as it loads the sample assets.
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
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/net/stream.h"
#include "engine/table/table.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/loading/load_scripts.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/main_base/main_base_object.h"
#include "game/script/battle/battle_unit_data.h"
#include "game/script/mail/mail_msg.h"
#include "support/game_road.h"
#include "support/source_text.h"
#include "tools/devserver/record_json.h"

namespace {

namespace fs = std::filesystem;
using namespace ::testing;
using Faults = std::vector<std::string>;

// What the loaded game holds: table rows by file name, dictionary keys, registered screens.
class Catalog {
 public:
  // Catalog is the seam that lets one set of checks run over two worlds: GameCatalog answers from
  // the loaded game and PlantedCatalog from tables written in a test. A check that asks the game
  // directly, as Flag and SceneContentFaults do in part, steps around it and cannot be planted.
  virtual ~Catalog() = default;
  virtual bool HasRow(const std::string& table, int64_t id) const = 0;
  // A cell as text (a number in decimal), "" when the row or the column is missing.
  virtual std::string Cell(const std::string& table, int64_t id, const std::string& column) const = 0;
  // The ids of a table's rows. Difficulties and EnemySlot search through them, since those look
  // for rows by a cell's content and not by id. Both catalogs answer an unknown table with an
  // empty list, so such a search finds nothing and tells no fault.
  virtual std::vector<int64_t> Rows(const std::string& table) const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual bool HasScreen(const std::string& name) const = 0;
  // The armies of a PvP battle's reply record as its replay shows them: each role, the hero of
  // its first record with soldiers and its power.
  struct RecordedArmy {
    std::string role;
    // Zero stands for no hero found, and a report's army without a HeroArray entry also reads as
    // hero 0, so the two compare equal in Replay.
    int64_t hero = 0;
    int64_t power = 0;
  };
  virtual std::vector<RecordedArmy> Recorded(const nlohmann::json& reply) const = 0;
};

// Reads a whole decimal text, with one leading minus at most. The limit of 18 characters keeps
// every accepted value inside int64_t, so stoll cannot throw. "-60" gives -60, while "-", "+5", "
// 7" and "12a" give nothing. Callers take nothing to mean that the text is no id, not that it is a
// fault.
std::optional<int64_t> Number(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i])) && !(i == 0 && text[i] == '-' && text.size() > 1))
      return std::nullopt;
  return std::stoll(text);
}

// Splits at commas and keeps the parts Number accepts. A part it refuses takes no place in the
// result, so "1000,x,1002" gives two numbers with 1002 at index 1. A part with a space, as in "1,
// 2", is refused too.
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
  // The table's file name serves both as the key of the lookup and as the last words of the
  // message, so id 102 of the kind "item" reads "names item 102, which item.wov lacks". A missing
  // table gives the same message as a missing row.
  if (!c.HasRow(table, id))
    out.push_back(where + " names " + what + " " + std::to_string(id) + ", which " + table + " lacks");
}

// Takes the key itself, not an id. Callers build it first: a mail text id 101 becomes "mail_101",
// and an objective's key is read from its Desc_String cell.
void Key(const Catalog& c, Faults& out, const std::string& where, const std::string& key) {
  if (!c.HasKey(key)) out.push_back(where + " names the text key " + key + ", which no dictionary holds");
}

// A hero must have a row and that row's Name must be a dictionary key. The planted hero 2 has a
// row, but its hero_name_2 is in no dictionary, so it is told for the name. A hero without a row
// returns at once, since it has no name to look up, so an id yields one fault at most.
void Hero(const Catalog& c, Faults& out, const std::string& where, int64_t id) {
  if (!c.HasRow("hero.wov", id)) return Row(c, out, where, "hero", "hero.wov", id);
  const std::string name = c.Cell("hero.wov", id, "Name");
  if (!c.HasKey(name))
    out.push_back(where + " names hero " + std::to_string(id) + ", whose name " + name + " no dictionary holds");
}

// Splits the id into symbol, pattern and background and asks the game's flag manager for the
// picture of each. It takes no catalog, so planted tests use the real flag set too. Id 12 splits
// into symbol 12, pattern 0 and background 0 and is told, while the planted 20102 passes. However
// many pictures are missing, one fault names all three parts.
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
  // These names mean an id wherever they stand, so the parent is not asked. A new id field of the
  // protocol is checked only once it is entered here or in the map below; a field in neither map
  // is passed over without a fault.
  static const std::map<std::string, Ref> by_name = {
      {"HeroId", Ref::Hero},          {"HeroTid", Ref::Hero},       {"ActorId", Ref::Actor},
      {"SoldierTid", Ref::Soldier},   {"ItemTid", Ref::Item},       {"ItemId", Ref::Item},
      {"SkillId", Ref::FieldSkill},   {"FlagId", Ref::Flag},        {"AllianceFlag", Ref::Flag},
      {"AllianceIcon", Ref::Flag},    {"OffAllianceIcon", Ref::Flag}, {"DefAllianceIcon", Ref::Flag}};
  // These names are too general to be read everywhere, so the pair of field and enclosing name
  // decides. "Value" is an item only within HeroStrengthenItem, and "TableID" only within
  // Inventory.
  static const std::map<std::pair<std::string, std::string>, Ref> in_parent = {
      {{"TableID", "Inventory"}, Ref::Item},
      {{"Value", "HeroStrengthenItem"}, Ref::Item},
      {{"TitleId", "MailInfo"}, Ref::MailText},
      {{"ContentId", "MailInfo"}, Ref::MailText}};
  if (const auto it = by_name.find(field); it != by_name.end()) return it->second;
  if (const auto it = in_parent.find({field, parent}); it != in_parent.end()) return it->second;
  return std::nullopt;
}

// An id of 0 means that nothing is named, so an empty skill or actor slot passes. Flags are the
// exception: 0 is split and looked up like any other flag id.
void AccountValue(const Catalog& c, Faults& out, const std::string& where, Ref ref, int64_t id) {
  if (id == 0 && ref != Ref::Flag) return;  // none
  // Each enumerator returns from its own case and there is no default, so a kind added to Ref
  // needs a case here, or its ids pass through unchecked.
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
    // Such an object is a leaf: the file is only asked for, not opened here. The report files lie
    // under the accounts folder as .json files, and the real test walks each as a document of its
    // own. The object must have "file" as its one field, so an enter table with "file" and "data"
    // is walked as usual.
    if (!exists(node["file"].get<std::string>()))
      out.push_back(path + " names the file " + node["file"].get<std::string>() + ", which is missing");
    return;
  }
  if (node.is_object()) {
    // The JSON object keeps its fields sorted by name, so faults come out in that order and not in
    // the text's: ActorId is told before HeroTid, though the planted soldier writes HeroTid first.
    // The expected lists of the tests rely on this.
    for (const auto& [field, value] : node.items()) {
      const std::string here = path.empty() ? field : path + "." + field;
      // An object or list is walked before its field's name is looked at, and the field becomes
      // the parent of what lies inside.
      if (value.is_structured()) {
        WalkAccount(c, exists, out, value, here, field);
        continue;
      }
      const std::optional<Ref> ref = RefOf(field, parent);
      if (!ref) continue;
      // Ids appear both as numbers and as decimal texts, as in "ActorId": "1003", and both are
      // looked up alike. A value of another type, or a text Number refuses, leaves id empty and is
      // skipped.
      std::optional<int64_t> id;
      if (value.is_number_integer()) id = value.get<int64_t>();
      if (value.is_string()) id = Number(value.get<std::string>());
      if (id) AccountValue(c, out, here, *ref, *id);
    }
  } else if (node.is_array()) {
    // Elements keep the list's own name as their parent. This is how Inventory[1].TableID is still
    // found under the pair of TableID and Inventory, although an index stands between them.
    for (std::size_t i = 0; i < node.size(); ++i)
      WalkAccount(c, exists, out, node[i], path + "[" + std::to_string(i) + "]", parent);
  }
}

// Parsing with exceptions off gives a discarded value for broken text, which becomes the file's
// single fault. The walk knows only paths within the document, and the file name is put before
// each fault at the end.
Faults AccountFaults(const Catalog& c, const std::string& file, const std::string& text, const FileExists& exists) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return {file + " is no JSON"};
  Faults found;
  WalkAccount(c, exists, found, doc, "", "");
  for (std::string& fault : found) fault = file + ": " + fault;
  return found;
}

// ---- times

// A literal time stands still while the server's clock runs, so a sample gives every time as
// {"now": s} or {"entered": s}. The walk tells a time by its field: a whole number (or its
// decimal text) whose name holds "Time" and that reads as a Unix time, from 2001 on (time stamps,
// end times, time offsets; a duration or a count stays below). The handshake's server time runs
// with the clock whatever it holds: {"now": s}, never a literal nor the entry's time; a time
// offset sent after the entry keeps the entry's, {"entered": s}.
constexpr int64_t kUnixTimeFrom = 1000000000;

// The handshake flag is handed down unchanged through lists and objects, so a time at any depth of
// a connect answer falls under the stricter rule. The special handling of "enter" and "rules"
// applies only at the root, where path is still empty; deeper fields of those names are walked
// like others.
void WalkTimes(Faults& out, const nlohmann::json& node, const std::string& path, bool handshake) {
  if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) WalkTimes(out, node[i], path + "[" + std::to_string(i) + "]", handshake);
    return;
  }
  if (!node.is_object()) return;
  for (const auto& [field, value] : node.items()) {
    const std::string here = path.empty() ? field : path + "." + field;
    if (path.empty() && field == "enter" && value.is_object()) {
      // Within the enter part only the reply is walked, and always as no handshake. The path
      // "enter.reply" built here also matters later: the offset check tells the entry from later
      // sends by the prefix "enter.".
      if (value.contains("reply")) WalkTimes(out, value["reply"], here + ".reply", false);
      continue;  // its tables are text
    }
    if (path.empty() && field == "rules" && value.is_array()) {
      for (std::size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& rule = value[i];
        // A rule that answers the connect request sends the handshake. The name comes from the
        // game's own message table, so it follows the protocol's spelling. value() needs an object
        // here and throws a type error for a rule that is anything else.
        const bool connect = rule.value("on", "") == game::g_fnMsgID2Str(game::MSGID::CLIENT_2_LOGIN_CONNECT);
        if (rule.contains("send"))
          WalkTimes(out, rule["send"], here + "[" + std::to_string(i) + "].send", connect);
      }
      continue;  // a rule's match and expect hold request fields
    }
    // The name must hold "Time" with a capital T, so the root field server_time is not looked at,
    // nor is a number such as VerifyID. A value given as an object, such as {"now": 60}, goes on
    // to the checks below.
    if (field.find("Time") != std::string::npos && !value.is_structured()) {
      std::optional<int64_t> literal;
      if (value.is_number_integer()) literal = value.get<int64_t>();
      if (value.is_string()) literal = Number(value.get<std::string>());
      // In a handshake any literal is told, even 0. Elsewhere only values from kUnixTimeFrom on
      // are: OverTime 0 and BattleTime 900 pass, while "1699990000" is told even though it is a
      // text.
      if (literal && handshake)
        out.push_back(here + " is the literal time " + std::to_string(*literal) + ": the handshake's must be {\"now\": s}");
      else if (literal && *literal >= kUnixTimeFrom)
        out.push_back(here + " is the literal time " + std::to_string(*literal) +
                      ": give it as {\"now\": s} or {\"entered\": s}");
      // A scalar has nothing below it and neither of the object checks further down can apply.
      continue;
    }
    // Production and recovery run from their offset: a push after the entry that moved it to the
    // moment of sending would take back what was made since the entry.
    const bool offset = field.size() >= 10 && field.compare(field.size() - 10, 10, "TimeOffset") == 0;
    // The rfind with start 0 is a prefix test: {"now": s} is allowed for an offset inside the
    // entry and told anywhere else, such as in a shop rule's attribute push. The size test above
    // keeps size() - 10 from wrapping for short names. "Res1TimeOffset" has 14 characters, so its
    // last ten are compared from index 4.
    if (offset && value.is_object() && value.contains("now") && here.rfind("enter.", 0) != 0)
      out.push_back(here + " is " + value.dump() + ": a time offset sent after the entry is {\"entered\": s}");
    if (field.find("Time") != std::string::npos && handshake && value.is_object() && !value.contains("now"))
      out.push_back(here + " is " + value.dump() + ": the handshake's time must be {\"now\": s}");
    // Time objects are walked too, which does no harm, because the names "now" and "entered" do
    // not hold "Time" and so match no check.
    if (value.is_structured()) WalkTimes(out, value, here, handshake);
  }
}

// The walk must start at the document's root with an empty path, since WalkTimes recognises the
// enter and rules parts only there.
Faults TimeFaults(const std::string& file, const std::string& text) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return {file + " is no JSON"};
  Faults found;
  WalkTimes(found, doc, "", false);
  for (std::string& fault : found) fault = file + ": " + fault;
  return found;
}

// ---- who is who: links, reports and replays

// Whom an account's world knows: roles by id (name, alliance), alliances by id (name) and the
// PvP battles its rules answer by id, from the description and then the files it includes.
struct Cast {
  // Ids are kept as text, because JSON object keys are texts and the records give ids in both
  // forms. An alliance of "0" in role_alliance means that the role is in none, and CastOf does not
  // enter the own role's "0" in alliance_name.
  std::map<std::string, std::string> role_name, role_alliance, alliance_name;
  std::map<std::string, nlohmann::json> recordings;
  // The account's own role id. It stays "0" when the enter reply holds no RoleID.
  std::string own = "0";
};

// Brings an id to one form, so that 2001 and "2001" compare equal. A value of any other type gives
// an empty text, the same as a missing field does in TextAt.
std::string IdText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  return "";
}

// The test for the field must come before the access: operator[] on a constant JSON object must
// not be asked for a key it lacks.
std::string TextAt(const nlohmann::json& node, const char* field) {
  return node.is_object() && node.contains(field) ? IdText(node[field]) : "";
}

// A text of the description, {"file": PATH} read below its folder; none when it is neither.
using ReadBelow = std::function<std::optional<std::string>(const std::string&)>;

// Tells a report from an ordinary mail text by trying to parse it: only a text that is a JSON
// object counts. Plain prose, a list or broken JSON gives nothing, and WalkReports then has no
// report to check.
std::optional<nlohmann::json> Document(const nlohmann::json& text, const ReadBelow& read) {
  std::optional<std::string> bytes;
  if (text.is_string()) bytes = text.get<std::string>();
  // When the file cannot be read, read gives nothing and so does this function. The missing file
  // is told by WalkAccount, not here.
  if (text.is_object() && text.contains("file") && text["file"].is_string()) bytes = read(text["file"].get<std::string>());
  if (!bytes) return std::nullopt;
  nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc;
}

// emplace keeps an entry that is already there, so the first source to name an id wins. CastOf
// relies on this: it enters the own role first, then the description, then the included files.
void JoinCast(Cast& cast, const nlohmann::json& part) {
  if (part.contains("players"))
    for (const auto& [id, summary] : part["players"].items()) {
      cast.role_name.emplace(id, TextAt(summary, "RoleName"));
      // A role without an AllianceID is in no alliance, written "0". The planted Baron gets this,
      // so a report that puts him in alliance 5001 is told.
      cast.role_alliance.emplace(id, summary.contains("AllianceID") ? TextAt(summary, "AllianceID") : "0");
    }
  if (part.contains("alliances"))
    for (const auto& [id, summary] : part["alliances"].items()) cast.alliance_name.emplace(id, TextAt(summary, "Name"));
  // The recordings are the first records sent by the rules that answer this request, stored by the
  // BattleId their match asks for. Rules that lack a match or send nothing are left out, and a
  // replay of such a battle is then told as one that no rule answers.
  const std::string pvp = game::g_fnMsgID2Str(game::MSGID::C2S_GET_PVP_BATTLE_DATA);
  if (part.contains("rules"))
    for (const nlohmann::json& rule : part["rules"])
      if (rule.value("on", "") == pvp && rule.contains("match") && rule.contains("send") && !rule["send"].empty())
        cast.recordings.emplace(TextAt(rule["match"], "BattleId"), rule["send"][0].value("record", nlohmann::json::object()));
}

Cast CastOf(const nlohmann::json& doc, const ReadBelow& read) {
  Cast cast;
  const nlohmann::json reply = doc.contains("enter") ? doc["enter"].value("reply", nlohmann::json::object()) : nlohmann::json::object();
  // The own role comes from the enter reply. Plain assignment serves here because the maps are
  // still empty, and the later emplace calls cannot replace what it sets.
  if (reply.contains("RoleID")) {
    cast.own = TextAt(reply, "RoleID");
    cast.role_name[cast.own] = reply.contains("Attribute") ? TextAt(reply["Attribute"], "Name") : "";
    const nlohmann::json alliance = reply.value("S2CSynPlayerAlliance", nlohmann::json::object());
    const std::string uid = alliance.contains("AllianceUid") ? TextAt(alliance, "AllianceUid") : "0";
    cast.role_alliance[cast.own] = uid;
    // No alliance is entered under "0". Side expects an empty name for that id, and a name stored
    // under it would mean nothing.
    if (uid != "0") cast.alliance_name[uid] = TextAt(alliance, "AllianceName");
  }
  JoinCast(cast, doc);
  // Only the files the description itself lists are joined; an include inside an included file is
  // not followed. A file that cannot be read or holds no JSON object adds nothing to the cast.
  for (const nlohmann::json& file : doc.value("include", nlohmann::json::array()))
    if (file.is_string())
      if (const auto text = read(file.get<std::string>())) {
        const nlohmann::json part = nlohmann::json::parse(*text, nullptr, false);
        if (part.is_object()) JoinCast(cast, part);
      }
  return cast;
}

// The checks of one account, each fault prefixed by where it stands.
class CastCheck {
 public:
  // The three arguments are held by reference, so the cast and the fault list must outlive the
  // check. CastFaults declares both before it.
  CastCheck(const Catalog& c, const Cast& cast, Faults& out) : c_(c), cast_(cast), out_(out) {}

  // A link's id names the role or alliance its text shows.
  void Links(const nlohmann::json& node, const std::string& path) {
    // Every string below the node is tried as a link, whatever its field is called. No list of
    // link fields has to be kept, and a string that does not have the shape of a link costs
    // nothing.
    if (node.is_string()) return LinksIn(node.get<std::string>(), path);
    if (node.is_array())
      for (std::size_t i = 0; i < node.size(); ++i) Links(node[i], path + "[" + std::to_string(i) + "]");
    if (node.is_object())
      for (const auto& [field, value] : node.items()) Links(value, path.empty() ? field : path + "." + field);
  }

  // A battle report's sides are those of its subject: a mail's own role and its sender, an
  // alliance battle's listed attacker and defender. Its replay rows are their recordings'.
  void Report(const nlohmann::json& report, const std::string& where, int function_id, const std::string& sender) {
    using F = game::EMailFunctionId;
    // The function id arrives as a plain number from the mail. An id that matches none of the five
    // kinds below leaves the report unchecked.
    const auto is = [&](F f) { return function_id == static_cast<int>(f); };
    const bool nest = is(F::Report_BattleResultAA);
    if (is(F::Reprt_BattleResult) || is(F::Reprt_DefenceResult) || nest) {
      // In an attack report the own role is the attacker and the sender the defender; in a defence
      // report it is the other way round. With own role 1001 and sender 2002, a defence report
      // must show 2002 as Off and 1001 as Def.
      const bool attack = !is(F::Reprt_DefenceResult);
      const std::string off = attack ? cast_.own : sender, def = attack ? sender : cast_.own;
      // For the Report_BattleResultAA kind the defender is passed as an empty text, which makes
      // Battle skip the checks of the Def side. The attacker is still checked against the own
      // role.
      Battle(report, where, off, nest ? "" : def);
    } else if (is(F::Reprt_RallyBattleResult)) {
      // The own role need not be the sponsor of a rally, so the sponsor is left open. What must
      // hold is that the target is the mail's sender and that the own role's army is among the
      // attackers'.
      Rally(report, where, "", sender, cast_.own, "");
    } else if (is(F::Reprt_RallyDefenceResult)) {
      // The mirror of the case above: the sender must be the sponsor, the target is left open, and
      // the own role's army must stand among the defenders'.
      Rally(report, where, sender, "", "", cast_.own);
    }
  }
  // An alliance battle of the log: its listed sides, and its detail's.
  void LoggedBattle(const nlohmann::json& listed, const std::string& where, const std::optional<nlohmann::json>& detail,
                    const std::string& detail_where) {
    // The listed entry is checked against its own two ids, and these ids then become the sponsor
    // and target its detail must show. In the planted log the entry lists 2001 as attacker while
    // the detail says 1001, which is told at the detail's place.
    const std::string off = TextAt(listed, "OffRoleId"), def = TextAt(listed, "DefRoleId");
    Side(listed, where, "Off", off);
    Side(listed, where, "Def", def);
    if (detail) Rally(*detail, detail_where, off, def, "", "");
  }

 private:
  void Fault(const std::string& what) { out_.push_back(what); }

  std::string Name(const std::string& role) const {
    const auto it = cast_.role_name.find(role);
    return it == cast_.role_name.end() ? "" : it->second;
  }

  void LinksIn(const std::string& text, const std::string& where) {
    // The whole text must be one link. ">/2>/2001>/1>/Archer" yields role id 2001 and the shown
    // name Archer, with the number between them skipped. ">/5>/3001>/Falcons" yields alliance 3001
    // and Falcons. The second marker keeps the two forms apart, so no text matches both.
    static const std::regex role(R"(^>/2>/(\d+)>/\d+>/(.*)$)"), alliance(R"(^>/5>/(\d+)>/(.*)$)");
    std::smatch m;
    if (std::regex_match(text, m, role)) Named(where, "role", m[1], m[2], cast_.role_name);
    // An alliance id of 0 names no alliance, so a link such as ">/5>/0>/Loners" may show whatever
    // text it likes.
    if (std::regex_match(text, m, alliance) && m[1] != "0") Named(where, "alliance", m[1], m[2], cast_.alliance_name);
  }
  void Named(const std::string& where, const char* what, const std::string& id, const std::string& shown,
             const std::map<std::string, std::string>& known) {
    // An unknown id and a known id under another name are two different faults, because the first
    // is mended in the cast and the second in the link.
    const auto it = known.find(id);
    if (it == known.end())
      Fault(where + " links " + shown + " to " + what + " " + id + ", which the account does not know");
    else if (it->second != shown)
      Fault(where + " links " + shown + " to " + what + " " + id + ", which is " + it->second);
  }

  // One side's fields (prefix "Off" or "Def") name the role's name and alliance.
  void Side(const nlohmann::json& node, const std::string& where, const std::string& prefix, const std::string& role) {
    // Without a known role there is nothing to compare with, so its fields pass. A wrong role id
    // is told elsewhere, by Battle, Rally or Replay.
    if (role.empty() || !cast_.role_name.count(role)) return;
    // A field that is absent is not a fault: a rally's battles, for instance, may carry only the
    // names. A field that is present must match exactly, an empty text included.
    const auto expect = [&](const std::string& field, const std::string& want) {
      if (node.contains(field) && TextAt(node, field.c_str()) != want)
        Fault(where + "." + field + " is " + TextAt(node, field.c_str()) + ", but " + prefix + " is role " + role + ", " +
              (field.find("Alliance") == std::string::npos ? "named " : "of the alliance ") + "\"" + want + "\"");
    };
    expect(prefix + "RoleName", Name(role));
    const auto in = cast_.role_alliance.find(role);
    const std::string alliance = in == cast_.role_alliance.end() ? "0" : in->second;
    expect(prefix + "AllianceId", alliance);
    const auto named = cast_.alliance_name.find(alliance);
    // The name follows from the role's alliance and not from the AllianceId the report gives. A
    // role in alliance "0", or in one the cast has no name for, is expected to show an empty name.
    // For Baron that means "0" as the id and "" as the name.
    expect(prefix + "AllianceName", alliance == "0" || named == cast_.alliance_name.end() ? "" : named->second);
  }

  // Gives one entry for each army, in order. An army without a RoleId keeps its place as an empty
  // text, so an index into the result is also the index into the armies.
  static std::vector<std::string> RolesOf(const nlohmann::json& armies) {
    std::vector<std::string> roles;
    for (const nlohmann::json& army : armies.is_array() ? armies : nlohmann::json::array()) roles.push_back(TextAt(army, "RoleId"));
    return roles;
  }
  static std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out.empty() ? "none" : out;
  }

  // One battle of two armies: attacker first, each side's fields, and its replay.
  void Battle(const nlohmann::json& battle, const std::string& where, const std::string& off, const std::string& def) {
    const std::vector<std::string> roles = RolesOf(battle.value("ArmyArray", nlohmann::json::array()));
    // The return is needed as well as the fault, since both roles[0] and roles[1] are read below.
    if (roles.size() != 2) return Fault(where + ".ArmyArray holds " + std::to_string(roles.size()) + " armies, not two");
    for (const auto& [i, role] : {std::pair{0, off}, std::pair{1, def}})
      if (!role.empty() && roles[i] != role)
        Fault(where + ".ArmyArray[" + std::to_string(i) + "] is role " + roles[i] + "'s army, but " +
              (i == 0 ? "Off" : "Def") + " is role " + role);
    // When the caller does not know the attacker, the first army itself says who Off is. Rally
    // uses this: one of its battles may be fought by any member and not just the sponsor.
    Side(battle, where, "Off", off.empty() ? roles[0] : off);
    if (!def.empty()) Side(battle, where, "Def", def);
  }

  // A rally: its sponsor and target (given, or ""), whose armies hold whom, every battle's armies
  // from its sides, every role named as the account names it, and each battle's replay.
  void Rally(const nlohmann::json& rally, const std::string& where, const std::string& sponsor, const std::string& target,
             const std::string& in_off, const std::string& in_def) {
    // The sponsor and target handed in come from the mail or the log, while off and def are what
    // the rally itself states. An empty argument means the caller has nothing to hold the rally
    // to, and its check is skipped.
    const std::string off = TextAt(rally, "OffRoleId"), def = TextAt(rally, "DefRoleId");
    if (!sponsor.empty() && off != sponsor) Fault(where + ".OffRoleId is " + off + ", but the sponsor is role " + sponsor);
    if (!target.empty() && def != target) Fault(where + ".DefRoleId is " + def + ", but the target is role " + target);
    const std::vector<std::string> offs = RolesOf(rally.value("OffArmyArray", nlohmann::json::array()));
    const std::vector<std::string> defs = RolesOf(rally.value("DefArmyArray", nlohmann::json::array()));
    const auto holds = [](const std::vector<std::string>& roles, const std::string& role) {
      return std::find(roles.begin(), roles.end(), role) != roles.end();
    };
    // Four memberships are checked in one loop: the stated sponsor and target must have an army on
    // their own side, and so must the role given as in_off or in_def. An empty role is skipped, so
    // a caller that passes "" adds no demand.
    for (const auto& [side, roles, role] : {std::tuple{"OffArmyArray", offs, off}, std::tuple{"DefArmyArray", defs, def},
                                            std::tuple{"OffArmyArray", offs, in_off}, std::tuple{"DefArmyArray", defs, in_def}})
      if (!role.empty() && !holds(roles, role))
        Fault(where + "." + side + " holds " + Joined(roles) + ", not role " + role);
    Side(rally, where, "Off", off);
    Side(rally, where, "Def", def);
    // value() returns a copy, and binding it to a constant reference keeps that copy alive to the
    // end of the function. The same holds for the battles below.
    const nlohmann::json& people = rally.value("RoleArray", nlohmann::json::array());
    for (std::size_t i = 0; i < people.size(); ++i) {
      const std::string role = TextAt(people[i], "RoleId"), name = TextAt(people[i], "RoleName");
      // A role the cast does not know may carry any name here. Only a known one, such as 2002
      // shown as Cleric instead of Baron, is told.
      if (cast_.role_name.count(role) && Name(role) != name)
        Fault(where + ".RoleArray[" + std::to_string(i) + "] names role " + role + " " + name + ", which is " + Name(role));
    }
    const nlohmann::json& battles = rally.value("BattleArray", nlohmann::json::array());
    for (std::size_t i = 0; i < battles.size(); ++i) {
      const std::string at = where + ".BattleArray[" + std::to_string(i) + "]";
      const std::vector<std::string> roles = RolesOf(battles[i].value("ArmyArray", nlohmann::json::array()));
      // A battle's armies must come from the rally's two lists, with index 0 from the attackers'
      // and index 1 from the defenders'. The test for exactly two armies guards the indexing; any
      // other number is told by Battle just below.
      if (roles.size() == 2 && !holds(offs, roles[0]))
        Fault(at + ".ArmyArray[0] is role " + roles[0] + "'s army, whom OffArmyArray does not hold");
      if (roles.size() == 2 && !holds(defs, roles[1]))
        Fault(at + ".ArmyArray[1] is role " + roles[1] + "'s army, whom DefArmyArray does not hold");
      // The attacker is left open, because the membership test above has already dealt with it.
      // With the wrong number of armies the defender is empty too, and Battle returns after naming
      // the count.
      Battle(battles[i], at, "", roles.size() == 2 ? roles[1] : "");
      // Each battle of a rally carries its own recording id in BattleUid. A single battle has its
      // id in the mail instead, which is why WalkReports calls Replay for those.
      Replay(battles[i], at, TextAt(battles[i], "BattleUid"));
    }
  }

 public:
  // A replay row shows its armies' roles, leading heroes and powers: its recording's.
  void Replay(const nlohmann::json& battle, const std::string& where, const std::string& id) {
    // An empty id or "0" means that the battle offers no replay, so there is nothing to compare.
    if (id.empty() || id == "0") return;
    const auto recording = cast_.recordings.find(id);
    if (recording == cast_.recordings.end()) return Fault(where + " replays battle " + id + ", which no rule answers");
    // What the recording plays is worked out by the catalog: the planted one multiplies soldiers
    // by their parameter, and the game's one runs the client's own parsing.
    const std::vector<Catalog::RecordedArmy> recorded = c_.Recorded(recording->second);
    const nlohmann::json& armies = battle.value("ArmyArray", nlohmann::json::array());
    for (std::size_t i = 0; i < armies.size(); ++i) {
      const std::string role = TextAt(armies[i], "RoleId");
      const nlohmann::json& heroes = armies[i].value("HeroArray", nlohmann::json::array());
      // The leading hero is the first entry of HeroArray. An army without heroes counts as hero 0,
      // which matches a recorded army in which no hero with soldiers was found.
      const int64_t hero = heroes.empty() ? 0 : heroes[0].value("BaseData", nlohmann::json::object()).value("HeroTid", int64_t{0});
      const int64_t power = armies[i].value("BeforeArmyPowerVal", int64_t{0});
      const std::string at = where + ".ArmyArray[" + std::to_string(i) + "]";
      // Armies are matched by role and not by position, so the order within the recording does not
      // matter. If a role had two armies there, the first would be the one compared.
      const auto it = std::find_if(recorded.begin(), recorded.end(), [&](const auto& r) { return r.role == role; });
      // The message lists the roles the recording does hold, or "none" when it could not be read.
      // That helps tell a wrong battle id from a wrong army.
      if (it == recorded.end()) {
        std::vector<std::string> roles;
        for (const auto& r : recorded) roles.push_back(r.role);
        Fault(at + " is role " + role + "'s army, which battle " + id + " does not hold (it holds " + Joined(roles) + ")");
      } else if (it->hero != hero || it->power != power) {
        Fault(at + " shows hero " + std::to_string(hero) + " and power " + std::to_string(power) + ", battle " + id +
              " plays hero " + std::to_string(it->hero) + " and power " + std::to_string(it->power));
      }
    }
  }

 private:
  const Catalog& c_;
  const Cast& cast_;
  Faults& out_;
};

// Looks through a whole part of the account for mails, at any depth. An object counts as a mail
// when it has both FunctionId and ContentText, wherever it stands, so pushes and rule answers are
// covered as well as the mail list of the enter reply.
void WalkReports(CastCheck& check, const nlohmann::json& node, const std::string& path, const ReadBelow& read) {
  if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) WalkReports(check, node[i], path + "[" + std::to_string(i) + "]", read);
    return;
  }
  if (!node.is_object()) return;
  // A listed mail whose content is a report.
  if (node.contains("FunctionId") && node.contains("ContentText")) {
    // A mail whose text is no JSON object is skipped here. Its links are still checked, because
    // CastFaults runs Links over the whole part.
    if (const auto report = Document(node["ContentText"], read)) {
      const std::string where = path + ".ContentText";
      const int function_id = node["FunctionId"].is_number_integer() ? node["FunctionId"].get<int>() : 0;
      check.Report(*report, where, function_id, TextAt(node, "SenderRoleId"));
      // A report read from a file is not part of the account's own tree, so its links need this
      // call of their own.
      check.Links(*report, where);
      using F = game::EMailFunctionId;
      // Only the single battle kinds take their replay from the mail's ParamU64_2. Rallies are
      // left out, since Rally has already replayed each of their battles by BattleUid.
      if (function_id == static_cast<int>(F::Reprt_BattleResult) || function_id == static_cast<int>(F::Reprt_DefenceResult) ||
          function_id == static_cast<int>(F::Report_BattleResultAA))
        check.Replay(*report, where, TextAt(node, "ParamU64_2"));
    }
  }
  for (const auto& [field, value] : node.items()) WalkReports(check, value, path.empty() ? field : path + "." + field, read);
}

Faults CastFaults(const Catalog& c, const std::string& file, const std::string& text, const ReadBelow& read) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return {file + " is no JSON"};
  // The cast must be complete before any check runs, because a link in the enter reply may name a
  // role that only an included file describes.
  const Cast cast = CastOf(doc, read);
  Faults found;
  CastCheck check(c, cast, found);
  for (const char* part : {"enter", "pushes", "rules", "players", "alliances"})
    if (doc.contains(part)) {
      check.Links(doc[part], part);
      WalkReports(check, doc[part], part, read);
    }
  // The alliance battle log: each listed battle and the detail its one-battle request answers.
  const std::string log = game::g_fnMsgID2Str(game::MSGID::C2S_ALLIANCE_BATTLE_REPORT_CHECK);
  const std::string one = game::g_fnMsgID2Str(game::MSGID::C2S_ALLIANCE_BATTLE_REPORT_ONE_CHECK);
  // Holds the copy value() returns, alive to the end of the function. The log is checked after all
  // parts have been walked, so its faults follow those of the mails.
  const nlohmann::json& rules = doc.value("rules", nlohmann::json::array());
  for (std::size_t i = 0; i < rules.size(); ++i) {
    // One rule may send several records and each record may list several battles, hence the three
    // nested indexes in the fault's path.
    if (rules[i].value("on", "") != log || !rules[i].contains("send")) continue;
    for (std::size_t j = 0; j < rules[i]["send"].size(); ++j) {
      const nlohmann::json& listed = rules[i]["send"][j].value("record", nlohmann::json::object()).value("BattleReportInfo", nlohmann::json::array());
      for (std::size_t k = 0; k < listed.size(); ++k) {
        const std::string id = TextAt(listed[k], "ReportId");
        std::optional<nlohmann::json> detail;
        std::string detail_where;
        // Joins a listed battle to its detail by ReportId. The search ends at the first rule that
        // yields a readable document. If none does, detail stays empty, LoggedBattle checks just
        // the listed sides, and detail_where goes unused.
        for (std::size_t r = 0; r < rules.size() && !detail; ++r)
          if (rules[r].value("on", "") == one && rules[r].contains("match") && TextAt(rules[r]["match"], "ReportId") == id &&
              rules[r].contains("send") && !rules[r]["send"].empty()) {
            detail = Document(rules[r]["send"][0].value("record", nlohmann::json::object()).value("JsonData", nlohmann::json()), read);
            detail_where = "rules[" + std::to_string(r) + "].send[0].record.JsonData";
          }
        check.LoggedBattle(listed[k],
                           "rules[" + std::to_string(i) + "].send[" + std::to_string(j) + "].record.BattleReportInfo[" +
                               std::to_string(k) + "]",
                           detail, detail_where);
      }
    }
  }
  for (std::string& fault : found) fault = file + ": " + fault;
  return found;
}

// ---- battle logic files

// The campaign's uses of a battle row: the difficulties of the missions that fight it.
std::set<int64_t> Difficulties(const Catalog& c, int64_t battle) {
  // The set folds missions that share a difficulty. In the planted tables missions 101 and 1101
  // both fight battle 2, at 0 and 3, so the result is {0, 3}. A Battle_ID that is no number
  // matches no battle, a Difficulty that is no number counts as 0, and a battle without missions
  // gives an empty set.
  std::set<int64_t> out;
  for (int64_t mission : c.Rows("pve_mission.wov"))
    if (Number(c.Cell("pve_mission.wov", mission, "Battle_ID")) == battle)
      out.insert(Number(c.Cell("pve_mission.wov", mission, "Difficulty")).value_or(0));
  return out;
}

void MissionBoard(const Catalog& c, Faults& out, const std::string& where, const pugi::xml_node& board) {
  // A board without the attribute reads as mission 0, which is then looked up like any other id.
  const int64_t mission = board.attribute("mission_id").as_llong();
  if (!c.HasRow("battle_mission.wov", mission))
    return Row(c, out, where, "objective board", "battle_mission.wov", mission);
  for (int place = 1; place <= 5; ++place) {
    const std::string column = "Step_" + std::to_string(place);
    const int64_t step = Number(c.Cell("battle_mission.wov", mission, column)).value_or(0);
    // A step of 0, or a cell that is missing or no number, is an unused place. Such places may lie
    // between used ones, as the planted board with steps 11, 0 and 13 shows, so the loop goes on
    // instead of stopping.
    if (step <= 0) continue;
    const std::string at = where + " objective " + std::to_string(step) + " (" + column + ")";
    if (!c.HasRow("battle_mission_step.wov", step)) {
      Row(c, out, at, "objective", "battle_mission_step.wov", step);
      // Without a row there is no Desc_String to look up, so the step's other checks are skipped.
      continue;
    }
    Key(c, out, at, c.Cell("battle_mission_step.wov", step, "Desc_String"));
    // The file's step_param_N belongs to the table's Step_N by place, not by step id. Planted
    // objective 13 stands in Step_3, so the board needs a step_param_3 child, and the step_param_1
    // it has serves only objective 11.
    if (!board.child(("step_param_" + std::to_string(place)).c_str()))
      out.push_back(at + " has no step_param_" + std::to_string(place) + ": nothing counts or ends it");
  }
}

void EnemySlot(const Catalog& c, Faults& out, const std::string& file_name, const std::string& where, int64_t slot) {
  for (int64_t battle : c.Rows("pve_battle.wov")) {
    // A logic file does not say which battles it serves; the battle rows name their file. Several
    // rows may share one file, and the slot is resolved for each. A file that no row names, such
    // as the planted pve_9.xml, therefore gets no slot faults at all.
    if (c.Cell("pve_battle.wov", battle, "Object_File") != file_name) continue;
    const std::vector<int64_t> actors = NumberList(c.Cell("pve_battle.wov", battle, "Enemy_Actor"));
    const std::vector<int64_t> levels = NumberList(c.Cell("pve_battle.wov", battle, "Enemy_level"));
    for (int64_t difficulty : Difficulties(c, battle)) {
      const std::string at = where + " slot " + std::to_string(slot) + " of battle " + std::to_string(battle) +
                             " at difficulty " + std::to_string(difficulty);
      // Slots count from 1 and need both an actor and a level, so the shorter list sets the limit.
      // With one planted enemy, slot 1 is good and slot 2 is told once for each difficulty.
      if (slot < 1 || slot > static_cast<int64_t>(std::min(actors.size(), levels.size()))) {
        out.push_back(at + " has no enemy of the battle row");
        continue;
      }
      const std::size_t i = static_cast<std::size_t>(slot - 1);
      // The actor's row is the slot's base plus its level, where the difficulty raises the level
      // and the sum is held between 1 and 110. Base 1000 and level 1 give 1001 at difficulty 0,
      // which the planted table has, and 1004 at difficulty 3, which it lacks.
      Row(c, out, at, "actor", "actor.wov", actors[i] + std::clamp<int64_t>(levels[i] + difficulty, 1, 110));
    }
  }
}

Faults LogicFileFaults(const Catalog& c, const std::string& file, const std::string& text) {
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return {file + " is no XML"};
  // The battle rows hold the bare file name, so the folder is cut off before the two are compared.
  const std::string file_name = fs::path(file).filename().string();
  Faults out;
  // Objects are numbered from 1 in the order they stand, every object element counted whether or
  // not it names an id, so the number in a fault can be found by counting in the file.
  int n = 0;
  for (const pugi::xml_node object : doc.child("battle_logic").children("object")) {
    const std::string where = file + ": object " + std::to_string(++n) + " (" + object.attribute("kind").value() + ")";
    // An attribute tests true when it is present, whatever its value. The checks are independent,
    // so an object with several of these attributes is checked for each of them.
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
  // A text that parses but lacks the list is refused as well. Otherwise a wrong file would pass as
  // a scene without objects.
  if (doc.is_discarded() || !doc.contains("g_scene_content")) return {file + " is no scene content"};
  Faults out;
  const nlohmann::json& entries = doc["g_scene_content"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const nlohmann::json& e = entries[i];
    // The order of the tests matters: "value" is read only once the key has shown that the entry
    // is an object of the right kind, so a camera entry is never asked for a resource id.
    if (e.value("key", "") != "actional_object" || !e["value"].contains("resource_id")) continue;
    const int64_t art = e["value"]["resource_id"].get<int64_t>();
    // The game itself decides which art stands for a building, through its own mapping. The
    // planted art 6500 is not one, so it passes although scene_art.wov has no such row, whereas
    // 6512 is and is told.
    if (game::g_fnMainBaseObjectTypeOf(static_cast<int>(art)))
      Row(c, out, file + ": g_scene_content[" + std::to_string(i) + "]", "the building art", "scene_art.wov", art);
  }
  return out;
}

Faults MapContentFaults(const Catalog& c, const std::string& file, const std::string& text) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  // As with the scenes, a missing list is a fault of its own, so a wrong file cannot pass as an
  // empty map.
  if (doc.is_discarded() || !doc.contains("hexa_objects")) return {file + " is no map content"};
  Faults out;
  // Unlike the city's objects, every entry here must have its row. An entry without a resource_id
  // is looked up as 0.
  const nlohmann::json& entries = doc["hexa_objects"];
  for (std::size_t i = 0; i < entries.size(); ++i)
    Row(c, out, file + ": hexa_objects[" + std::to_string(i) + "]", "map content", "map_content.wov",
        entries[i].value("resource_id", int64_t{0}));
  return out;
}

// ---- the tutorial's step file

// A text that has the shape of a dictionary key: lower-case words joined by underscores.
bool KeyShaped(const std::string& text) {
  // At least one underscore is required and no capitals are allowed. "guide_talk_welcome" has the
  // shape; the plain word "task", a function name such as g_guideFuncAddTalk and a sentence do
  // not.
  static const std::regex key(R"([a-z][a-z0-9]*(_[a-z0-9]+)+)");
  return std::regex_match(text, key);
}

// A text shows a brace once its value marks ("{=NAME}") are filled: a mark written wrong.
void Braces(Faults& out, const std::string& where, const std::string& text) {
  static const std::regex mark(R"(\{=\w+\})");
  // Each well-formed mark becomes "0", and whatever brace is left is wrong. "Costs {=NAME}."
  // becomes "Costs 0." and passes, while "Costs {{=NAME}}." becomes "Costs {0}." and is told.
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
  // Catches screens named in arguments of any other function, by their shape: a capital C, a name
  // and a final UI, with or without a path after it. A misspelt "CTaskMainUi" does not have that
  // shape, so it is found only through the list of functions above.
  static const std::regex screen_shaped(R"((C\w+UI)(/.*)?)");
  Faults out;
  for (const pugi::xml_node guide : doc.child("guides").children("guide")) {
    const std::string where = file + ": guide " + std::string(guide.attribute("id").value());
    for (const pugi::xpath_node arg : guide.select_nodes(".//text")) {
      const std::string value = arg.node().text().get();
      // The function is the one on the text's direct parent, which may be an action or a nested
      // condition such as until.
      const std::string fn = arg.node().parent().attribute("fn").value();
      // Stays empty when the argument names no screen. For a listed function the first argument is
      // always taken as one, cut at its first slash, so "CMainDownUI/CMainDownFunPrefab/task/0"
      // gives CMainDownUI. Later arguments are judged by their shape alone.
      std::string named;
      std::smatch m;
      if (kScreenFirst.count(fn) && arg.node() == arg.node().parent().first_child())
        named = value.substr(0, value.find('/'));
      else if (std::regex_match(value, m, screen_shaped))
        named = m[1];
      if (!named.empty() && !c.HasScreen(named))
        out.push_back(where + " (" + fn + ") names the screen " + named + ", which the game does not register");
      // A text of key shape must be a key, whichever function takes it. Other texts are left as
      // they are, since a step may also hold its wording directly.
      if (KeyShaped(value)) Key(c, out, where + " (" + fn + ")", value);
      Braces(out, where + " (" + fn + ")", value);
    }
    // Tables carry their texts as attributes. They are walked after all text nodes of the guide,
    // so their faults come last within it whatever the order of the actions, and each names the
    // attribute instead of the function.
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
  // Table name, then row id, then column, then the cell as text. Tests fill only what they need: a
  // row may have no cells when just its presence counts, as with the actors.
  std::map<std::string, std::map<int64_t, std::map<std::string, std::string>>> tables;
  std::set<std::string> keys, screens;

  bool HasRow(const std::string& table, int64_t id) const override {
    const auto t = tables.find(table);
    return t != tables.end() && t->second.count(id);
  }
  std::string Cell(const std::string& table, int64_t id, const std::string& column) const override {
    // The row must be known to exist before the two at() calls, which throw for a missing key.
    if (!HasRow(table, id)) return "";
    const auto& row = tables.at(table).at(id);
    const auto cell = row.find(column);
    return cell == row.end() ? "" : cell->second;
  }
  // The map hands out the ids in ascending order, which keeps the order of the expected faults
  // steady.
  std::vector<int64_t> Rows(const std::string& table) const override {
    std::vector<int64_t> ids;
    if (const auto t = tables.find(table); t != tables.end())
      for (const auto& [id, row] : t->second) ids.push_back(id);
    return ids;
  }
  bool HasKey(const std::string& key) const override { return keys.count(key) > 0; }
  bool HasScreen(const std::string& name) const override { return screens.count(name) > 0; }
  // A planted power: the soldiers times their power parameter.
  std::vector<RecordedArmy> Recorded(const nlohmann::json& reply) const override {
    std::vector<RecordedArmy> armies;
    for (const nlohmann::json& data : reply.value("BattleStartData", nlohmann::json::array()))
      for (const nlohmann::json& army : data.value("BattleStartArmy", nlohmann::json::array())) {
        // The reference points into the vector and holds only until the next army is added, so it
        // is not used beyond this round of the loop.
        RecordedArmy& a = armies.emplace_back();
        a.role = TextAt(army, "RoleId");
        for (const nlohmann::json& soldier : army.value("BattleSoldier", nlohmann::json::array())) {
          const int64_t num = soldier.value("ActorNum", int64_t{0});
          // Soldiers with a count of 0 do not fight, so their hero is passed over. In the planted
          // battle hero 9 has none and hero 1 leads with 10; at a parameter of "5" that gives a
          // power of 50.
          if (num > 0 && a.hero == 0) a.hero = soldier.value("HeroTid", int64_t{0});
          a.power += num * Number(TextAt(soldier, "PowerValParam")).value_or(0);
        }
      }
    return armies;
  }
};

// The game as it loads the sample assets: the tables of the resource root read by the engine's
// table reader, the game's dictionaries in English, the registered screens.
class GameCatalog : public Catalog {
 public:
  // Only the reference is stored and nothing is loaded yet. The fixture may therefore build the
  // catalog before the game has booted.
  explicit GameCatalog(engine::Engine& eng) : eng_(eng) {}
  bool HasRow(const std::string& table, int64_t id) const override {
    const engine::Table* t = Table(table);
    return t && t->HasRow(id);
  }
  std::string Cell(const std::string& table, int64_t id, const std::string& column) const override {
    const engine::Table* t = Table(table);
    if (!t || !t->HasRow(id)) return "";
    // A column the table does not have gives an empty text, the same as a missing row, so callers
    // need not tell the two apart.
    const std::optional<int> col = t->ColIndex(column);
    if (!col) return "";
    // The text form is tried first and the integer form second, so number cells reach the checks
    // in the decimal form that Number reads back.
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
  // Screens are matched by their exact registered name, including case: CTaskMainUI is found and
  // CTaskMainUi is not.
  bool HasScreen(const std::string& name) const override {
    return game::CUIManage::Singleton().GetUIController(name) != nullptr;
  }
  // The reply as the local server sends it and the client reads it; the powers as the replay's
  // start screen counts them.
  std::vector<RecordedArmy> Recorded(const nlohmann::json& reply) const override {
    std::string error;
    const devserver::RecordLayer layer{&reply, "record"};
    // The JSON is encoded to bytes and read back through the client's own record class, so what is
    // compared has passed through the same steps as a real answer. A reply that does not encode is
    // caught below.
    const auto bytes = devserver::EncodeRecord(game::CProtoS2CGetPvpBattleDataResp::kName, std::span(&layer, 1), 0, "", &error);
    game::CProtoS2CGetPvpBattleDataResp record;
    const std::string body = bytes.value_or("");
    engine::StreamReader reader(body);
    // A reply that cannot be encoded or read, or that holds no battle, gives an empty list. Replay
    // then tells every army of the report as one the battle does not hold.
    if (!bytes || !record.Read(reader) || record.BattleStartData.size() == 0) return {};
    // Only the first entry of BattleStartData is used, both for the armies and for the parsing of
    // their powers.
    const auto& start = record.BattleStartData[0].BattleStartArmy;
    const game::SParsedBattleActorData parsed = game::g_fnParseBattleActorData(start, "0");
    std::vector<RecordedArmy> armies;
    for (const game::CProtoBattleStartArmy& army : start) {
      RecordedArmy& a = armies.emplace_back();
      a.role = army.RoleId.value_or("0");
      // As in the planted catalog, the leading hero is that of the first soldier record with a
      // count above zero. The two must follow the same rule for the planted tests to speak for the
      // real one.
      for (const game::CProtoBattleSoldier& soldier : army.BattleSoldier)
        if (soldier.ActorNum.value_or(0) > 0 && a.hero == 0) a.hero = soldier.HeroTid.value_or(0);
      // The power is not summed here but taken from the game's parsed data, by role. A role
      // missing there counts as power 0.
      const auto power = parsed.role_power.find(a.role);
      a.power = power == parsed.role_power.end() ? 0 : power->second;
    }
    return armies;
  }

 private:
  // Loads a table at its first use and keeps the result, including an empty one, so a missing file
  // is tried only once. The cache is mutable because lookups are const. It also owns the tables,
  // which keeps the returned pointer good for as long as the catalog lives.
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
  // The directory iterator promises no order, so the list is sorted to keep the faults in the same
  // order on every run. Paths are relative to the source root with forward slashes, which makes
  // messages and comparisons alike on every platform.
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
    // The order matters: the game must be booted and loaded before its dictionaries are added and
    // its screens asked for.
    BootToLogin();
    LoadGame();
    for (std::string_view path : game::load_scripts::kDictionaries) game::CLanguageMgr::Get().AddFileByResource(path);
  }
  // Built after the base class, which provides eng_, and before the constructor's body runs. That
  // is early enough only because the catalog does not touch the engine until the first lookup.
  GameCatalog catalog_{eng_};
};

TEST_F(SampleIds, EveryIdTheAccountsNameIsFound) {
  const auto files = FilesUnder("tools/devserver/accounts", ".json");
  // Guards against a check that passes because it found nothing to read, for instance after the
  // folder has moved.
  ASSERT_GT(files.size(), 20u);
  Faults faults;
  for (const std::string& file : files) {
    // A file named in an account is sought below the folder of the JSON file that names it, not
    // below the root of the tree.
    const fs::path folder = (kRoot / file).parent_path();
    const auto exists = [&](const std::string& path) { return fs::is_regular_file(folder / path); };
    for (std::string& fault : AccountFaults(catalog_, file, test_support::ReadFileText(kRoot / file), exists))
      faults.push_back(fault);
  }
  EXPECT_THAT(faults, IsEmpty());
}

TEST_F(SampleIds, EveryTimeTheAccountsSendRunsWithTheServersClock) {
  const auto files = FilesUnder("tools/devserver/accounts", ".json");
  Faults faults;
  int handshakes = 0;
  for (const std::string& file : files) {
    const std::string text = test_support::ReadFileText(kRoot / file);
    // Counts the files that hold a handshake time at all. Were the field renamed, the time check
    // would find nothing wrong and still pass, and the count below would show it.
    handshakes += text.find("\"ServerUnixTimeStamp\"") != std::string::npos;
    for (std::string& fault : TimeFaults(file, text)) faults.push_back(fault);
  }
  EXPECT_GT(handshakes, 20);
  EXPECT_THAT(faults, IsEmpty());
}

TEST_F(SampleIds, EveryLinkReportAndReplayOfTheAccountsShowsWhoItIs) {
  Faults faults;
  int accounts = 0;
  for (const std::string& file : FilesUnder("tools/devserver/accounts", ".json")) {
    // Files in subfolders have no cast of their own, so they are not checked alone. They are read
    // through the accounts that include them or name them as a report.
    if (fs::path(file).parent_path() != "tools/devserver/accounts") continue;  // reports and shared parts
    ++accounts;
    const fs::path folder = (kRoot / file).parent_path();
    const ReadBelow read = [&](const std::string& path) -> std::optional<std::string> {
      if (!fs::is_regular_file(folder / path)) return std::nullopt;
      return test_support::ReadFileText(folder / path);
    };
    for (std::string& fault : CastFaults(catalog_, file, test_support::ReadFileText(kRoot / file), read))
      faults.push_back(fault);
  }
  EXPECT_GT(accounts, 20);
  EXPECT_THAT(faults, IsEmpty());
}

TEST_F(SampleIds, EveryIdTheScenesAndLogicFilesNameIsFound) {
  Faults faults;
  const auto add = [&](Faults more) { faults.insert(faults.end(), more.begin(), more.end()); };
  const auto logic = FilesUnder("assets/battle_logic", ".xml");
  // Keeps the test from passing on an empty or moved folder.
  ASSERT_GE(logic.size(), 5u);
  for (const std::string& file : logic) add(LogicFileFaults(catalog_, file, test_support::ReadFileText(kRoot / file)));
  // Scene files are taken whatever their extension, so each file in this folder must hold scene
  // content.
  for (const std::string& file : FilesUnder("assets/new_scene_content"))
    add(SceneContentFaults(catalog_, file, test_support::ReadFileText(kRoot / file)));
  add(MapContentFaults(catalog_, "assets/hexagon_content/main_sandtable",
                       test_support::ReadFileText(kRoot / "assets/hexagon_content/main_sandtable")));
  EXPECT_THAT(faults, IsEmpty());
}

TEST_F(SampleIds, EveryScreenAndKeyTheStepFileNamesIsFoundAndNoTextShowsABrace) {
  const std::string text = test_support::ReadFileText(kRoot / "assets/guide.xml");
  // Makes sure the step file was read and names at least one screen, since an empty fault list
  // proves nothing for an empty text.
  ASSERT_NE(text.find("CTaskMainUI"), std::string::npos);
  EXPECT_THAT(StepFileFaults(catalog_, "assets/guide.xml", text), IsEmpty());
}

// The catalog stands for what the game loaded: a row, a key and a screen it lacks are told.
TEST_F(SampleIds, TheGameCatalogAnswersFromTheLoadedGame) {
  EXPECT_TRUE(catalog_.HasRow("hero.wov", 1));
  EXPECT_FALSE(catalog_.HasRow("hero.wov", 99));
  EXPECT_EQ(catalog_.Cell("hero.wov", 1, "Name"), "hero_name_1");
  // Shows that Cell returns a step's id as text, which MissionBoard needs because it reads the id
  // back through Number.
  EXPECT_EQ(catalog_.Cell("battle_mission.wov", 1, "Step_3"), "13");
  EXPECT_TRUE(catalog_.HasKey("mission_hold_out"));
  EXPECT_FALSE(catalog_.HasKey("mission_hold_in"));
  EXPECT_TRUE(catalog_.HasScreen("CTaskMainUI"));
  EXPECT_FALSE(catalog_.HasScreen("CTaskMainUi"));
}

// The checks over planted samples: each names the fault it is there to find.

PlantedCatalog Planted() {
  // What is left out matters as much as what is put in: hero 2 has a row but no dictionary name,
  // actors stop at 1002, and battle 2 is fought at difficulties 0 and 3 with a single enemy. The
  // tests below draw their faults from these gaps.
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
  // ElementsAre also fixes the order, which is that of the sorted field names: enter, pushes, then
  // rules. Flag 20102, the mail title 101, the file that exists and the ids of 0 are there to show
  // that good values raise nothing.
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

TEST(SampleIdsChecks, ALiteralTimeStampOrEndTimeAHandshakeTimeThatStandsStillAndAMovedOffsetAreTold) {
  const std::string account = R"({
    "server_time": 1700000100,
    "enter": {"reply": {"S2CSynPlayerAlliance": {"JoinAllianceTime": 1699000000},
                        "PlayerBuffList": {"PlayerBuffData": [{"OverTime": {"now": 60}}, {"OverTime": 0}]},
                        "Attribute": {"Res1TimeOffset": {"now": 0}}},
              "tables": [{"file": "x.wov", "data": "BeginTime 1700000000"}]},
    "players": {"2001": {"LastOfflineTime": "1699990000", "BattleTime": 900}},
    "pushes": [{"id": "S2C_SHUTDOWN_MSG_SYN", "record": {"CloseTime": {"entered": 600}}}],
    "rules": [{"on": "CLIENT_2_LOGIN_CONNECT", "match": {"ServerID": 1},
               "send": [{"record": {"ServerUnixTimeStamp": 1700000100, "VerifyID": 12345}}]},
              {"on": "CLIENT_2_LOGIN_CONNECT", "send": [{"record": {"ServerUnixTimeStamp": {"entered": 0}}}]},
              {"on": "CLIENT_2_LOGIN_CONNECT", "send": [{"record": {"ServerUnixTimeStamp": {"now": 0}}}]},
              {"on": "C2S_RALLY_CHECK", "match": {"StartTime": 1700000000},
               "send": [{"record": {"RallyInfo": [{"StartTime": {"entered": -60}, "EndTime": 1700000640}]}}]},
              {"on": "C2S_BUY_ITEM_FORM_SHOP", "send": [{"record": {"Result": 0}}, {"id": "S2C_PLAYER_ATTR_SYN",
               "record": {"Res1TimeOffset": {"now": 0}, "Res2TimeOffset": {"entered": 0}}}]}]})";
  const std::string at = "accounts/a.json: ";
  // The values that raise nothing show the limits: the text inside the enter tables, BattleTime
  // 900, OverTime 0, the StartTime in a rule's match, the {"now": 0} offset of the entry and the
  // third handshake.
  EXPECT_THAT(TimeFaults("accounts/a.json", account),
              ElementsAre(at + "enter.reply.S2CSynPlayerAlliance.JoinAllianceTime is the literal time 1699000000: give it "
                               "as {\"now\": s} or {\"entered\": s}",
                          at + "players.2001.LastOfflineTime is the literal time 1699990000: give it as {\"now\": s} or "
                               "{\"entered\": s}",
                          at + "rules[0].send[0].record.ServerUnixTimeStamp is the literal time 1700000100: the "
                               "handshake's must be {\"now\": s}",
                          at + "rules[1].send[0].record.ServerUnixTimeStamp is {\"entered\":0}: the handshake's time "
                               "must be {\"now\": s}",
                          at + "rules[3].send[0].record.RallyInfo[0].EndTime is the literal time 1700000640: give it as "
                               "{\"now\": s} or {\"entered\": s}",
                          at + "rules[4].send[1].record.Res1TimeOffset is {\"now\":0}: a time offset sent after the "
                               "entry is {\"entered\": s}"));
}

// A planted world: Archer (Wolves) and Baron (none), and the own Knight (Iron Wolves) of the enter
// reply; battle 7 has Knight's army with hero 1 and power 50 against Baron's with hero 2 and
// power 30.
const char* const kPlantedWorld = R"(
  "players": {"2001": {"RoleName": "Archer", "AllianceID": "3001"}, "2002": {"RoleName": "Baron"}},
  "alliances": {"3001": {"Name": "Wolves"}},
  "include": ["shared/battles.json"],)";
const char* const kPlantedOwn = R"("RoleID": "1001", "Attribute": {"Name": "Knight"},
  "S2CSynPlayerAlliance": {"AllianceUid": "5001", "AllianceName": "Iron Wolves"})";

// Adds the shared battle file that kPlantedWorld includes to whatever files a test plants. The
// returned function holds its own copy of the map, so it can outlive the argument.
ReadBelow PlantedFiles(std::map<std::string, std::string> files) {
  files["shared/battles.json"] = R"({"rules": [{"on": "C2S_GET_PVP_BATTLE_DATA", "match": {"BattleId": "7"}, "send": [{"record":
      {"BattleStartData": [{"BattleStartArmy": [
        {"RoleId": "1001", "BattleSoldier": [{"HeroTid": 9, "ActorNum": 0}, {"HeroTid": 1, "ActorNum": 10, "PowerValParam": "5"}]},
        {"RoleId": "2002", "BattleSoldier": [{"HeroTid": 2, "ActorNum": 3, "PowerValParam": "10"}]}]}]}}]}]})";
  return [files](const std::string& path) -> std::optional<std::string> {
    const auto it = files.find(path);
    return it == files.end() ? std::nullopt : std::optional(it->second);
  };
}

// An army of a report: its role, leading hero and power.
std::string Army(const char* role, int hero, int power) {
  return std::string(R"({"RoleId": ")") + role + R"(", "HeroArray": [{"BaseData": {"HeroTid": )" + std::to_string(hero) +
         R"(}}], "BeforeArmyPowerVal": )" + std::to_string(power) + "}";
}

TEST(SampleIdsChecks, ALinkAndASingleBattlesSidesNameWhomTheAccountKnowsAndItsReplayIsItsRecording) {
  // Function ids are taken from the game's enumeration, so the planted mails stay right if its
  // numbers change.
  const std::string defence = std::to_string(static_cast<int>(game::EMailFunctionId::Reprt_DefenceResult));
  const std::string account = std::string("{") + kPlantedWorld + R"("enter": {"reply": {)" + kPlantedOwn + R"(}},
    "rules": [{"on": "C2S_LOOKUP_BATTLE_REPORT_MAIL", "send": [{"record": {"MailInfo": [
      {"FunctionId": 15000, "ContentText": "", "MessageStr": [{"String": ">/2>/2001>/1>/Archer"},
        {"String": ">/5>/3001>/Falcons"}, {"String": ">/2>/2009>/1>/Ghost"}, {"String": ">/5>/0>/Loners"}]},
      {"FunctionId": )" + defence + R"(, "SenderRoleId": "2002", "ParamU64_2": "7",
       "ContentText": {"file": "reports/defence.json"}},
      {"FunctionId": )" + defence + R"(, "SenderRoleId": "2002", "ParamU64_2": "8",
       "ContentText": {"file": "reports/fine.json"}}]}}]}]})";
  // The right sides of a defence by Knight against Baron. The good report uses them, while the bad
  // one has the two roles swapped in its fields and its armies alike.
  const std::string sides = R"("OffRoleName": "Baron", "OffAllianceId": "0", "OffAllianceName": "",
                               "DefRoleName": "Knight", "DefAllianceId": "5001", "DefAllianceName": "Iron Wolves")";
  const ReadBelow read = PlantedFiles(
      {{"reports/defence.json", R"({"OffRoleName": "Knight", "OffAllianceId": "5001", "OffAllianceName": "Iron Wolves",
                                    "DefRoleName": "Baron", "DefAllianceId": "0", "DefAllianceName": "",
                                    "ArmyArray": [)" + Army("1001", 1, 50) + "," + Army("2002", 4, 30) + "]}"},
       {"reports/fine.json", "{" + sides + R"(, "ArmyArray": [)" + Army("2002", 2, 30) + "," + Army("1001", 1, 50) + "]}"}});
  const std::string at = "accounts/a.json: rules[0].send[0].record.MailInfo";
  // The order follows the code: links of the whole part first, then for each mail its armies, its
  // Off and Def fields, and its replay. The second report has no fault in its sides, which leaves
  // only battle 8, for which the cast holds no recording.
  EXPECT_THAT(
      CastFaults(Planted(), "accounts/a.json", account, read),
      ElementsAre(at + "[0].MessageStr[1].String links Falcons to alliance 3001, which is Wolves",
                  at + "[0].MessageStr[2].String links Ghost to role 2009, which the account does not know",
                  at + "[1].ContentText.ArmyArray[0] is role 1001's army, but Off is role 2002",
                  at + "[1].ContentText.ArmyArray[1] is role 2002's army, but Def is role 1001",
                  at + "[1].ContentText.OffRoleName is Knight, but Off is role 2002, named \"Baron\"",
                  at + "[1].ContentText.OffAllianceId is 5001, but Off is role 2002, of the alliance \"0\"",
                  at + "[1].ContentText.OffAllianceName is Iron Wolves, but Off is role 2002, of the alliance \"\"",
                  at + "[1].ContentText.DefRoleName is Baron, but Def is role 1001, named \"Knight\"",
                  at + "[1].ContentText.DefAllianceId is 0, but Def is role 1001, of the alliance \"5001\"",
                  at + "[1].ContentText.DefAllianceName is , but Def is role 1001, of the alliance \"Iron Wolves\"",
                  at + "[1].ContentText.ArmyArray[1] shows hero 4 and power 30, battle 7 plays hero 2 and power 30",
                  at + "[2].ContentText replays battle 8, which no rule answers"));
}

TEST(SampleIdsChecks, ARallysSidesArmiesPeopleAndReplaysAreItsSubjectsAndTheLogsDetailIsItsListedBattle) {
  const std::string rally = std::to_string(static_cast<int>(game::EMailFunctionId::Reprt_RallyBattleResult));
  const std::string account = std::string("{") + kPlantedWorld + R"("enter": {"reply": {)" + kPlantedOwn + R"(,
                        "MailList": {"MailInfo": [{"FunctionId": )" + rally + R"(, "SenderRoleId": "2002",
                                                    "ContentText": {"file": "reports/rally.json"}}]}}},
    "rules": [
      {"on": "C2S_ALLIANCE_BATTLE_REPORT_CHECK", "send": [{"record": {"BattleReportInfo": [
        {"ReportId": "9", "OffRoleId": "2001", "OffRoleName": "Archer", "DefRoleId": "2002", "DefRoleName": "Archer"}]}}]},
      {"on": "C2S_ALLIANCE_BATTLE_REPORT_ONE_CHECK", "match": {"ReportId": "9"},
       "send": [{"record": {"JsonData": {"file": "reports/rally.json"}}}]}]})";
  const ReadBelow read = PlantedFiles({{"reports/rally.json", R"({
      "OffRoleId": "1001", "OffAllianceId": "5001", "DefRoleId": "2002", "DefAllianceId": "0",
      "OffArmyArray": [)" + Army("1001", 1, 50) + R"(], "DefArmyArray": [)" + Army("2002", 2, 30) + R"(],
      "RoleArray": [{"RoleId": "1001", "RoleName": "Knight"}, {"RoleId": "2002", "RoleName": "Cleric"}],
      "BattleArray": [{"OffRoleName": "Knight", "DefRoleName": "Baron", "BattleUid": "7",
                       "ArmyArray": [)" + Army("1001", 1, 50) + "," + Army("2002", 2, 30) + R"(]},
                      {"OffRoleName": "Archer", "BattleUid": "7",
                       "ArmyArray": [)" + Army("2001", 2, 40) + "," + Army("2002", 2, 30) + R"(]}]})"}});
  const std::string mail = "accounts/a.json: enter.reply.MailList.MailInfo[0].ContentText";
  const std::string log = "accounts/a.json: rules[0].send[0].record.BattleReportInfo[0]";
  const std::string detail = "accounts/a.json: rules[1].send[0].record.JsonData";
  // The same report file is reached twice, by the mail and by the log, so its inner faults appear
  // under both places. Only the log knows 2001 as the attacker, so the sponsor fault appears there
  // alone.
  EXPECT_THAT(CastFaults(Planted(), "accounts/a.json", account, read),
              ElementsAre(mail + ".RoleArray[1] names role 2002 Cleric, which is Baron",
                          mail + ".BattleArray[1].ArmyArray[0] is role 2001's army, whom OffArmyArray does not hold",
                          mail + ".BattleArray[1].ArmyArray[0] is role 2001's army, which battle 7 does not hold (it "
                                 "holds 1001, 2002)",
                          log + ".DefRoleName is Archer, but Def is role 2002, named \"Baron\"",
                          detail + ".OffRoleId is 1001, but the sponsor is role 2001",
                          detail + ".RoleArray[1] names role 2002 Cleric, which is Baron",
                          detail + ".BattleArray[1].ArmyArray[0] is role 2001's army, whom OffArmyArray does not hold",
                          detail + ".BattleArray[1].ArmyArray[0] is role 2001's army, which battle 7 does not hold (it "
                                   "holds 1001, 2002)"));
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
  // Slot 1 raises nothing at difficulty 0, where it resolves to actor 1001, and is told at
  // difficulty 3, where it needs 1004. Field skill 21001 and objective 11 are good. Board 7 yields
  // one fault, as a board without a row has no steps to follow.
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
  // The index in the fault counts all entries, the camera included, so the bad building stands at
  // 3 although it is the third object.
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
  // Faults of the text nodes come before those of the tables, which is why the brace in the last
  // action is told ahead of the missing talk key. The plain word "task", the known key and the
  // well-formed mark raise nothing.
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
