/*
 * Keeps two tables in one process-wide store: footprints that Init reads from a JSON module, and
 * content infos that GetInfo builds from table rows as ids are first asked for. A footprint table
 * is checked in full before it is stored, so one bad entry leaves no footprints instead of a part
 * of them. An info holds its table row and reads kind, names and image from it at each call. The
 * free functions at the end choose a marker's colour from relation and object type, and the image
 * for that colour.
 */
#include "game/script/scene/hexagon_map_content/hexa_content_info.h"

#include <charconv>
#include <memory>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/script/common/common_function.h"
#include "game/script/common/game_wov.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/sandtable/sandtable_map_mgr.h"

namespace game {

namespace {

constexpr std::string_view kFootprintModule = "/hexa_occupied_data";
// Offsets reach a few grids; a list holds at most a few dozen cells.
constexpr int kMaxOffset = 64;
constexpr size_t kMaxCells = 1024;

struct TypeTraits {
  bool replaceable, coverable, decoration;
};

// An absent type and a number outside the six kinds both give nullopt, which the callers turn into
// false, so such content is neither replaceable, coverable nor decoration.
std::optional<TypeTraits> TraitsOf(std::optional<int64_t> type) {
  if (!type) return std::nullopt;
  switch (static_cast<EHexaContentInfoType>(*type)) {
    case EHexaContentInfoType::Spectacular: return TypeTraits{false, false, false};
    case EHexaContentInfoType::RestrictedZone: return TypeTraits{false, true, true};
    case EHexaContentInfoType::LeagueResourcePoint: return TypeTraits{false, false, false};
    case EHexaContentInfoType::ReplaceableObject: return TypeTraits{true, false, true};
    case EHexaContentInfoType::IrreplaceableObject: return TypeTraits{false, false, true};
    case EHexaContentInfoType::SurfaceDecoration: return TypeTraits{false, true, true};
  }
  return std::nullopt;
}

struct Store {
  hexa_content_info::FootprintTable footprints;
  // Owns the infos: a pointer handed out by GetInfo lasts until Reset clears this map.
  std::unordered_map<int64_t, std::unique_ptr<CHexaContentInfo>> infos;
};

Store& TheStore() {
  static Store store;
  return store;
}

// Static, so that GetOccupiedCubes can return a reference to it for an id without a footprint.
const HexaFootprint& AnchorOnly() {
  static const HexaFootprint anchor{engine::HexCube{0, 0, 0}};
  return anchor;
}

// The footprint table of the module, or why it is refused.
std::optional<hexa_content_info::FootprintTable> ReadFootprints(const nlohmann::json& module, std::string* why) {
  const auto table = module.find("g_hexa_occupied_data");
  if (table == module.end() || !table->is_object()) {
    *why = "no table g_hexa_occupied_data";
    return std::nullopt;
  }
  hexa_content_info::FootprintTable out;
  for (const auto& [key, cells] : table->items()) {
    int64_t id = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
    // The whole key must be a number: "12" passes, "12a" stops before the end, and "" or a value
    // too large for int64 gives an error.
    if (ec != std::errc() || end != key.data() + key.size()) {
      std::string shown = key.substr(0, 40);
      // Control characters become '?' and the key is cut to 40 bytes, which keeps the console
      // message on one short line.
      for (char& ch : shown) {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
      }
      *why = "id \"" + shown + "\" is not a number";
      return std::nullopt;
    }
    if (!cells.is_array() || cells.empty() || cells.size() > kMaxCells) {
      *why = "id " + key + ": not a list of 1 to " + std::to_string(kMaxCells) + " offsets";
      return std::nullopt;
    }
    HexaFootprint footprint;
    footprint.reserve(cells.size());
    for (const nlohmann::json& cell : cells) {
      bool ok = cell.is_array() && cell.size() == 3;
      std::array<int, 3> v{};
      // The loop condition tests ok first, so a cell that is not an array of three is never
      // indexed, and the first bad number ends the loop.
      for (size_t i = 0; ok && i < 3; ++i) {
        ok = cell[i].is_number_integer() && cell[i].get<int64_t>() >= -kMaxOffset &&
             cell[i].get<int64_t>() <= kMaxOffset;
        if (ok) v[i] = static_cast<int>(cell[i].get<int64_t>());
      }
      // Cube coordinates on a hex grid sum to 0: {1, -1, 0} passes, while {1, 0, 0} refuses the
      // whole table.
      if (!ok || v[0] + v[1] + v[2] != 0) {
        *why = "id " + key + ": an offset is not three whole numbers with the sum 0";
        return std::nullopt;
      }
      footprint.push_back({v[0], v[1], v[2]});
    }
    // If two keys parse to the same id, as "01" and "1" do, emplace keeps the entry met first.
    out.emplace(id, std::move(footprint));
  }
  return out;
}

}  // namespace


namespace hexa_content_info {

void Init() {
  Store& store = TheStore();
  // Cleared before the read, so a failed reload leaves no footprints rather than old ones.
  // Footprint pointers and references taken earlier end here; cached infos stay.
  store.footprints.clear();
  const std::optional<nlohmann::json> module = g_fnDofileInResource(kFootprintModule);
  if (!module) return;  // the reader printed its line
  std::string why;
  std::optional<FootprintTable> footprints = ReadFootprints(*module, &why);
  if (!footprints) {
    Eng().console().Line("hexa_content_info: \"" + std::string(kFootprintModule) + "\" refused: " + why);
    return;
  }
  store.footprints = std::move(*footprints);
}

std::optional<FootprintTable> ParseFootprints(std::string_view text, std::string* why) {
  // With exceptions off, a syntax error yields a discarded value, which the next test refuses. The
  // store is not touched on this path.
  const nlohmann::json module = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (module.is_discarded() || !module.is_object()) {
    *why = "not a data module";
    return std::nullopt;
  }
  return ReadFootprints(module, why);
}

void Reset() {
  TheStore().footprints.clear();
  TheStore().infos.clear();
}

const HexaFootprint* Footprint(int64_t id) {
  const auto& footprints = TheStore().footprints;
  const auto it = footprints.find(id);
  return it == footprints.end() ? nullptr : &it->second;
}

std::pair<std::string, std::string> LeagueResourceNameAndIcon(const CWovRecord& row) {
  // The level is the format argument for the name; a missing Level or ID counts as 0.
  return {g_fnStringFormat(row.GetString("Name").value_or(""), row.GetInt("Level").value_or(0)),
          g_fnAllianceResourceSmallIcon(row.GetInt("ID").value_or(0))};
}

}  // namespace hexa_content_info

const CHexaContentInfo* CHexaContentInfo::GetInfo(int64_t id) {
  auto& infos = TheStore().infos;
  if (const auto it = infos.find(id); it != infos.end()) return it->second.get();
  // A content table that is not set is treated like a missing row.
  WovRecordPtr row = wov_hexa_content_info ? wov_hexa_content_info->GetDataSafe(id) : nullptr;
  if (!row) return nullptr;
  // The constructor is private, so std::make_unique could not call it.
  auto info = std::unique_ptr<CHexaContentInfo>(new CHexaContentInfo(id, std::move(row)));
  return infos.emplace(id, std::move(info)).first->second.get();
}

bool CHexaContentInfo::Replaceable() const {
  const std::optional<TypeTraits> t = TraitsOf(GetType());
  return t && t->replaceable;
}

bool CHexaContentInfo::Coverable() const {
  const std::optional<TypeTraits> t = TraitsOf(GetType());
  return t && t->coverable;
}

bool CHexaContentInfo::IsDecoration() const {
  const std::optional<TypeTraits> t = TraitsOf(GetType());
  return t && t->decoration;
}

const HexaFootprint& CHexaContentInfo::GetOccupiedCubes() const {
  // Looked up by id at each call and not kept in the info, so an info cached before Init still
  // gets the footprint loaded later.
  const HexaFootprint* footprint = hexa_content_info::Footprint(id_);
  return footprint ? *footprint : AnchorOnly();
}

std::string CHexaContentInfo::GetLanguageName() const {
  const std::optional<int64_t> type = GetType();
  // A missing Type is an empty optional, which differs from all three values and so gives "" as
  // well.
  if (type != int64_t(EHexaContentInfoType::RestrictedZone) && type != int64_t(EHexaContentInfoType::ReplaceableObject) &&
      type != int64_t(EHexaContentInfoType::IrreplaceableObject))
    return "";
  // The kind decides which table Parameter_1 points into: wov_hexa_state_object here,
  // wov_hexa_league_resource for a league resource point.
  const std::optional<int64_t> param = wov_data_->GetInt("Parameter_1");
  WovRecordPtr row = wov_hexa_state_object && param ? wov_hexa_state_object->GetDataSafe(*param) : nullptr;
  if (!row) return "";
  return std::string(row->GetString("Desc_Content").value_or(""));
}

std::string CHexaContentInfo::GetDesc() const {
  const std::string key = GetLanguageName();
  // An empty key is answered here and never reaches the formatter.
  return key.empty() ? "" : g_fnStringFormat(key);
}

std::pair<std::string, std::optional<std::string>> CHexaContentInfo::GetLeagueResourceNameAndIcon() const {
  if (GetType() != int64_t(EHexaContentInfoType::LeagueResourcePoint)) return {"", std::nullopt};
  const std::optional<int64_t> param = wov_data_->GetInt("Parameter_1");
  WovRecordPtr row = wov_hexa_league_resource && param ? wov_hexa_league_resource->GetDataSafe(*param) : nullptr;
  // A missing row gives nullopt for the icon, whereas a row that is found gives a string, even if
  // that string is empty.
  if (!row) return {"", std::nullopt};
  auto [name, icon] = hexa_content_info::LeagueResourceNameAndIcon(*row);
  return {std::move(name), std::move(icon)};
}

std::string CHexaContentInfo::GetArt() const { return std::string(wov_data_->GetString("Image").value_or("")); }

std::optional<EBlockColor> g_fnGetColorBlockColor(ERoleRelation relation, EHexaObjectType type) {
  // At an alliance collection point Self, NoAlliance, NeutralAlliance and Hatred get no block,
  // although the same relations colour other objects green, pale red or dark red.
  if (type == EHexaObjectType::AllianceCollectionPoint) {
    switch (relation) {
      case ERoleRelation::SameAlliance: return EBlockColor::Blue;
      case ERoleRelation::FriendAlliance: return EBlockColor::Purple;
      case ERoleRelation::HostileAlliance: return EBlockColor::DarkRed;
      default: return std::nullopt;
    }
  }
  switch (relation) {
    case ERoleRelation::Self: return EBlockColor::Green;
    case ERoleRelation::SameAlliance: return EBlockColor::Blue;
    case ERoleRelation::FriendAlliance: return EBlockColor::Purple;
    case ERoleRelation::NoAlliance:
    case ERoleRelation::NeutralAlliance: return EBlockColor::PaleRed;
    case ERoleRelation::HostileAlliance:
    case ERoleRelation::Hatred: return EBlockColor::DarkRed;
    default: return std::nullopt;
  }
}

std::string_view g_fnGetColorBlockImage(EBlockColor color) {
  // Min equals Blue (1) and Max equals DarkRed (5), so five cases cover all seven names. PaleRed,
  // for instance, is 4 and gives the "qian" image.
  switch (static_cast<int>(color)) {
    case 1: return "/image/gui_2/biaoji_lan.png";
    case 2: return "/image/gui_2/biaoji_lv.png";
    case 3: return "/image/gui_2/biaoji_zi.png";
    case 4: return "/image/gui_2/biaoji_qian.png";
    case 5: return "/image/gui_2/biaoji_shen.png";
    default: return "";
  }
}

}  // namespace game
