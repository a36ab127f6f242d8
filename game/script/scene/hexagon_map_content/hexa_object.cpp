/*
 * Builds map objects from a creation record and keeps their entries in the map's per-grid lists in
 * step with their active state. Create picks the class and an art id by kind, ObjectCreate turns
 * that id into a resource, and the base constructor finds the content info by resource. Footprint,
 * depth and the covering rules all follow from that info. The base constructor leaves the object
 * placed but inactive, and SetGrid deactivates it again on each move, so SetActive(true) has to
 * follow both.
 */
#include "game/script/scene/hexagon_map_content/hexa_object.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/scene/hexagon_map.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"
#include "game/script/scene/hexagon_map_content/hexa_content_info.h"
#include "game/script/scene/hexagon_map_content/hexa_decoration_object.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/chat/chat_msg_mgr.h"

namespace game {

namespace {

constexpr int kNestArt = 8051;

// An art id: -1 for a value that cannot name one.
int ArtId(std::optional<int64_t> value) {
  // The range test comes before the cast because narrowing would turn a wrong value into a
  // plausible id: 4294967297 would become 1 in a 32-bit int.
  return value && *value >= 0 && *value <= std::numeric_limits<int>::max() ? static_cast<int>(*value) : -1;
}

// The Actor column of a row; -1 without the row.
int ActorOr(CWovAccessor* table, int64_t id) {
  WovRecordPtr row = table ? table->GetDataSafe(id) : nullptr;
  return row ? ArtId(row->GetInt("Actor")) : -1;
}

// The art's resource from the art table; the art id itself without a row.
int ResourceOf(int art_id) {
  // A negative id skips the lookup and is returned as it is, so -1 still means no art to the
  // caller.
  WovRecordPtr row = art_id >= 0 && wov_actor_art ? wov_actor_art->GetDataSafe(art_id) : nullptr;
  if (!row) return art_id;
  std::optional<int64_t> id = row->GetInt("Ally_Resource_Id");
  if (!id) {
    // The column may hold its number as text. The whole text must parse: "812" gives 812, while
    // "812,5" stops at the comma and leaves id unset, as does an empty text.
    const std::string_view text = row->GetString("Ally_Resource_Id").value_or("");
    int64_t parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec == std::errc() && end == text.data() + text.size()) id = parsed;
  }
  if (ArtId(id) >= 0) return ArtId(id);
  Eng().console().Line("CHexaObject: art " + std::to_string(art_id) +
                       " has no numeric Ally_Resource_Id, the art id is used");
  return art_id;
}

}  // namespace

std::shared_ptr<CHexaObject> CHexaObject::Create(SHexaObjectParam param) {
  // Whatever art id the caller put in is dropped; kinds that reach the default case keep -1.
  param.art_id = -1;
  switch (param.type_id) {
    case EHexaObjectType::MainBase:
      // A main base's tid is converted to a building row id first, whereas a spectacle's tid is
      // used as the row id directly.
      param.art_id = ActorOr(wov_hexa_building, CHexaMainBaseObject::BuildingRowOf(param.tid));
      return CGameObject::Create<CHexaMainBaseObject>(param);
    case EHexaObjectType::Spectacle:
      param.art_id = ActorOr(wov_hexa_building, param.tid);
      return CGameObject::Create<CHexaSpectacleObject>(param);
    case EHexaObjectType::CollectionPoint: {
      WovRecordPtr row = wov_hexa_resource ? wov_hexa_resource->GetDataSafe(param.tid) : nullptr;
      // A missing row is reported but does not stop creation: the object is made with art -1 and
      // level 0.
      if (!row)
        Eng().console().Line("CHexaObject: resource point " + param.uid + " has no resource row " +
                             std::to_string(param.tid));
      param.art_id = ActorOr(wov_hexa_resource, param.tid);
      const int64_t level = row ? row->GetInt("Level").value_or(0) : 0;
      return CGameObject::Create<CHexaCollectionObject>(param, level);
    }
    case EHexaObjectType::AllianceCollectionPoint: {
      WovRecordPtr row = wov_hexa_league_resource ? wov_hexa_league_resource->GetDataSafe(param.tid) : nullptr;
      if (!row)
        Eng().console().Line("CHexaObject: alliance resource point " + param.uid +
                             " has no alliance resource row " + std::to_string(param.tid));
      param.art_id = ActorOr(wov_hexa_league_resource, param.tid);
      // The row goes to the constructor even when it is null.
      return CGameObject::Create<CHexaTerritoryObject>(param, row);
    }
    case EHexaObjectType::Nest:
      param.art_id = kNestArt;
      return CGameObject::Create<CHexaNestObject>(param);
    case EHexaObjectType::Decoration:
      // For a decoration the tid is itself the art id, so no table is consulted.
      param.art_id = ArtId(param.tid);
      return CGameObject::Create<CHexaDecorationObject>(param);
    default: return CGameObject::Create<CHexaObject>(param);
  }
}

// param.art_id is the id before the resource lookup, which is why the constructor reads the art id
// back from the engine object instead of from param.
engine::SceneObject& CHexaObject::ObjectCreate(const SHexaObjectParam& param) {
  return CActionalObject::ObjectCreate(ResourceOf(param.art_id));
}

CHexaObject::CHexaObject(engine::SceneObject& object, const SHexaObjectParam& param)
    : CActionalObject(object, object.art_id()),
      map_(param.map),
      uid_(param.uid),
      tid_(param.tid),
      type_id_(param.type_id) {
  SetAction(0);
  // Has to precede SetGrid and SetDepth below: the footprint and Coverable() both read this
  // pointer.
  hexa_content_info_ = CHexaContentInfo::GetInfo(GetResourceId());
  CGameObject::SetActive(false);
  SetScale(1, 1, 1);
  SetGrid(param.grid_x, param.grid_y);
  SetDepth(Coverable() ? -10 : 0);
}

void CHexaObject::SetGrid(int x, int y) {
  // has_grid_ lets the first call through for grid (0, 0), which the fields already hold by
  // default.
  if (has_grid_ && x == grid_x_ && y == grid_y_) return;
  // Must run while occupied_grids_ still holds the old footprint, since leaving the map walks that
  // list. Clearing it first would leave this pointer behind in the old grids' lists.
  SetActive(false);
  grid_x_ = x;
  grid_y_ = y;
  has_grid_ = true;
  occupied_grids_.clear();
  if (hexa_content_info_) {
    const HexaFootprint& cubes = hexa_content_info_->GetOccupiedCubes();
    // A footprint of one cube or none falls through to the anchor alone below.
    if (cubes.size() > 1) {
      const engine::HexCube anchor = engine::HexMap::OffsetToCube(x, y);
      for (const engine::HexCube& d : cubes) {
        // The offsets are added in cube coordinates because a step between the same two neighbours
        // differs by row or column parity in offset coordinates. Anchor (2, -3, 1) with d (1, -1,
        // 0) gives cube (3, -4, 1), which is then converted back.
        const engine::HexGrid grid = engine::HexMap::CubeToOffset({anchor.x + d.x, anchor.y + d.y, anchor.z + d.z});
        occupied_grids_.emplace_back(grid.x, grid.y);
      }
    }
  }
  if (occupied_grids_.empty()) occupied_grids_.emplace_back(x, y);
  // The bounds are over the covered grids, which need not hold the anchor.
  const auto [fx, fy] = occupied_grids_.front();
  // Seeded from a covered grid, not from zeros, which would pull the minimum to 0. Grids (4, 7),
  // (5, 7) and (4, 8) end as {4, 7, 5, 8}.
  grid_aabb_ = {fx, fy, fx, fy};
  for (const auto& [gx, gy] : occupied_grids_) {
    grid_aabb_[0] = std::min(grid_aabb_[0], gx);
    grid_aabb_[1] = std::min(grid_aabb_[1], gy);
    grid_aabb_[2] = std::max(grid_aabb_[2], gx);
    grid_aabb_[3] = std::max(grid_aabb_[3], gy);
  }
  if (map_) {
    const auto [wx, wy] = map_->OffsetToWorld(x, y);
    SetPosition(wx, wy, 0);
  }
}

void CHexaObject::SetActive(bool active) {
  if (IsActived() == active) return;
  if (active && map_) {
    // A replaceable object gives way: if a valid object that is not coverable already stands on
    // any of its grids, activation ends here without a change. Callers that need to know must
    // check the active state afterwards.
    if (Replaceable()) {
      for (const auto& [x, y] : occupied_grids_) {
        const std::vector<CHexaObject*>* list = map_->GetObjectInOffset(x, y);
        if (!list) continue;
        for (const CHexaObject* other : *list)
          if (other != this && other->IsValid() && !other->Coverable()) return;
      }
    } else {
      // Any other object pushes valid replaceable ones off all its grids. The nested call passes
      // false and so skips this whole block, and nothing here reactivates those objects later.
      for (const auto& [x, y] : occupied_grids_) {
        const std::vector<CHexaObject*>* list = map_->GetObjectInOffset(x, y);
        if (!list || list->empty()) continue;
        // Each leaves the list it stands in, so walk a copy.
        const std::vector<CHexaObject*> standing = *list;
        for (CHexaObject* other : standing)
          if (other != this && other->IsValid() && other->Replaceable()) other->SetActive(false);
      }
    }
  }
  if (map_) {
    // in_map_ pairs each joining with one leaving, over the same occupied_grids_.
    if (active && !in_map_) {
      for (const auto& [x, y] : occupied_grids_) map_->AddObject(x, y, this);
      in_map_ = true;
    } else if (!active && in_map_) {
      LeaveMap();
    }
  }
  CGameObject::SetActive(active);
}

// Needs a non-null map_ and the footprint the object joined with; both callers check the map
// first.
void CHexaObject::LeaveMap() {
  for (const auto& [x, y] : occupied_grids_) map_->RemoveObject(x, y, this);
  in_map_ = false;
}

// Without content info an object is neither replaceable nor coverable, so it displaces replaceable
// objects and blocks their activation.
bool CHexaObject::Replaceable() const { return hexa_content_info_ && hexa_content_info_->Replaceable(); }
bool CHexaObject::Coverable() const { return hexa_content_info_ && hexa_content_info_->Coverable(); }
std::string CHexaObject::GetDesc() const { return hexa_content_info_ ? hexa_content_info_->GetDesc() : ""; }

bool CHexaObject::VirtualSelect() {
  Raise(EVTID::HEXA_OBJECT_SELECTED,
        engine::Args(static_cast<int>(type_id_), uid_, std::to_string(tid_)));
  return true;
}

void CHexaObject::VirtualDestroy() {
  // The map's lists hold raw pointers, so the object has to leave them before it is destroyed.
  if (in_map_ && map_) LeaveMap();
  CActionalObject::VirtualDestroy();
}

CHexaNestObject::CHexaNestObject(engine::SceneObject& object, const SHexaObjectParam& param)
    : CHexaObject(object, param), nest_row_(wov_nest ? wov_nest->GetDataSafe(param.tid) : nullptr) {
  if (!nest_row_)
    Eng().console().Line("CHexaNestObject: no nest row " + std::to_string(param.tid));
  SetAction(0);
  SetRelativeLookAt(10, 10, 0);
  SetRelativeFootAt(-10, 10, 0);
  // Replaces the depth the base constructor chose from Coverable().
  SetDepth(2);
}

std::string CHexaNestObject::GetNestName() const {
  return g_fnStringFormat("nest_enemy", nest_row_ ? nest_row_->GetInt("level").value_or(0) : 0);
}

// Works in two passes: kinds named after the ground at their anchor are answered first, then those
// named by their tid, for which 0 means there is nothing to name.
std::string CHexaObject::GetShareLinkName() const {
  const auto link = [](EChatMakeType kind, std::string value) {
    return g_fnGetShareChatHyperFormat({std::to_string(static_cast<int>(kind)), std::move(value)}).content;
  };
  const auto building_name = [](int64_t row_id) {
    WovRecordPtr row = wov_hexa_building ? wov_hexa_building->GetDataSafe(row_id) : nullptr;
    return row ? std::string(row->GetString("Name").value_or("")) : std::string();
  };
  constexpr const char* kEmpty = "empty_block";
  switch (type_id_) {
    case EHexaObjectType::None:
    case EHexaObjectType::FortressZone:
    case EHexaObjectType::Decoration: {
      const CGameStateMain* state = g_fnGetMainState();
      // The name comes from the content the main state reports at the anchor, not from this
      // object's own content info.
      const CHexaContentInfo* content = state ? state->GetContentInGrid(grid_x_, grid_y_) : nullptr;
      return link(EChatMakeType::LanguageName, content ? content->GetLanguageName() : kEmpty);
    }
    default: break;
  }
  if (tid_ == 0) return link(EChatMakeType::LanguageName, kEmpty);
  switch (type_id_) {
    case EHexaObjectType::CollectionPoint: return link(EChatMakeType::CollectionName, std::to_string(tid_));
    case EHexaObjectType::AllianceCollectionPoint:
      return link(EChatMakeType::AllianceCollection, std::to_string(tid_));
    case EHexaObjectType::Spectacle: return link(EChatMakeType::LanguageName, building_name(tid_));
    // The building row is the tid plus 99, so tid 1 reads row 100. A missing row gives an empty
    // name here, not kEmpty.
    case EHexaObjectType::MainBase: return link(EChatMakeType::LanguageName, building_name(tid_ + 99));
    default: return link(EChatMakeType::LanguageName, kEmpty);
  }
}


}  // namespace game
