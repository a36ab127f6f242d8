// What each piece of map content is: its kind from the content table, the cube offsets it covers
// around its anchor grid, its names; and the colour of the block under a map object by relation.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/hexmap/hex_map.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/game_enum.h"

namespace game {

#define ENUM_EHexaContentInfoType(X) \
  X(Spectacular, 1)                  \
  X(RestrictedZone, 2)               \
  X(LeagueResourcePoint, 3)          \
  X(ReplaceableObject, 4)            \
  X(IrreplaceableObject, 5)          \
  X(SurfaceDecoration, 6)
GAME_DECLARE_ENUM(EHexaContentInfoType, ENUM_EHexaContentInfoType)

#define ENUM_EBlockColor(X) X(Min, 1) X(Blue, 1) X(Green, 2) X(Purple, 3) X(PaleRed, 4) X(DarkRed, 5) X(Max, 5)
GAME_DECLARE_ENUM(EBlockColor, ENUM_EBlockColor)

using HexaFootprint = std::vector<engine::HexCube>;

class CHexaContentInfo {
 public:
  // The cached info of a content id, made from its table row on first use; none while the table
  // has no such row (nothing is cached then).
  static const CHexaContentInfo* GetInfo(int64_t id);

  int64_t id() const { return id_; }
  std::optional<int64_t> GetType() const { return wov_data_->GetInt("Type"); }
  bool Replaceable() const;
  bool Coverable() const;
  bool IsDecoration() const;
  // The id's footprint, or the anchor alone.
  const HexaFootprint& GetOccupiedCubes() const;
  // The description key of a restricted zone or a static object; "" otherwise.
  std::string GetLanguageName() const;
  std::string GetDesc() const;
  // An alliance resource point's name with its level and its small icon; the name "" and no
  // icon for any other content.
  std::pair<std::string, std::optional<std::string>> GetLeagueResourceNameAndIcon() const;
  std::string GetArt() const;

 private:
  CHexaContentInfo(int64_t id, WovRecordPtr row) : id_(id), wov_data_(std::move(row)) {}
  int64_t id_;
  WovRecordPtr wov_data_;
};

namespace hexa_content_info {
// Reads the footprints of "/hexa_occupied_data"; a module that does not decode leaves none
// (every content covers its anchor alone) with one console line.
void Init();
void Reset();
using FootprintTable = std::unordered_map<int64_t, HexaFootprint>;
// The footprint table of a module's text, or none with why set.
std::optional<FootprintTable> ParseFootprints(std::string_view text, std::string* why);
// The footprint of an id, or none when the table has no entry for it.
const HexaFootprint* Footprint(int64_t id);
// An alliance resource row's name formatted with its level, and the small icon of its ID ("" when
// none was rendered).
std::pair<std::string, std::string> LeagueResourceNameAndIcon(const CWovRecord& row);
}  // namespace hexa_content_info

// The colour of the block under an object of that type and relation; none for no block.
std::optional<EBlockColor> g_fnGetColorBlockColor(ERoleRelation relation, EHexaObjectType type);
// The marker image of a colour; "" outside Min to Max.
std::string_view g_fnGetColorBlockImage(EBlockColor color);

}  // namespace game
