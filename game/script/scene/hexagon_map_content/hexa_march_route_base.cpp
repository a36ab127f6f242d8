/*
 * Construct turns the grid ends into world points and a step vector, so that a kind of route needs
 * only a distance to place its troop. Its order matters: the kind's own data comes first because
 * it may replace role_id, then the relation is worked out from that role, then the line is
 * textured by the relation. The troop is a scene object of its own, held by actor, while the line
 * is added to the route's object and kept as a raw pointer.
 */
#include "game/script/scene/hexagon_map_content/hexa_march_route_base.h"

#include <cmath>

#include "engine/scene/scene_objects.h"
#include "game/launch_res/common/engine_access.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/other_alliance_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/scene/hexagon_map.h"

namespace game {

int g_fnGetMarchRouteActorArtResourceId(EMapMarchType march_type) {
  switch (march_type) {
    case EMapMarchType::Scout: return 8060;
    case EMapMarchType::Transport: return 8071;
    case EMapMarchType::RallyAttack: return 8020;
    default: return 8050;
  }
}

std::string g_fnGetRouteRenderTexture(EMapMarchType march_type, ERoleRelation relation) {
  // The player's own rally attack takes the line image of SameAlliance instead of the one for
  // Self.
  if (march_type == EMapMarchType::RallyAttack && relation == ERoleRelation::Self) return "/image/gui_2/biaoji_lan02.png";
  switch (relation) {
    case ERoleRelation::Self: return "/image/gui_2/biaoji_lv02.png";
    case ERoleRelation::SameAlliance: return "/image/gui_2/biaoji_lan02.png";
    case ERoleRelation::FriendAlliance: return "/image/gui_2/biaoji_zi02.png";
    default: return "/image/gui_2/biaoji_shen02.png";
  }
}

engine::RouteLine* g_fnCreateMarchRouteRender(CGameObject& owner, EMapMarchType march_type, ERoleRelation relation,
                                              double x1, double y1, double x2, double y2) {
  // Without an object there is no line, which is why users of route_render test it for null.
  if (!owner.GetObject()) return nullptr;
  engine::RouteLine line;
  line.texture = g_fnGetRouteRenderTexture(march_type, relation);
  line.fade_speed = 0;
  line.from = {x1, y1, 0};
  line.to = {x2, y2, 0};
  line.batched = true;
  return owner.GetObject()->AddRouteLine(std::move(line));
}

engine::SceneObject& CHexaMarchRouteBase::ObjectCreate(const SHexaMarchRouteParam&) { return CGameObject::ObjectCreate(); }

// The parameters are left to Construct, because virtual calls made in this constructor would not
// reach the derived kind.
CHexaMarchRouteBase::CHexaMarchRouteBase(engine::SceneObject& object, const SHexaMarchRouteParam&)
    : CGameObject(object) {}

CHexaMarchRouteBase::~CHexaMarchRouteBase() = default;

void CHexaMarchRouteBase::Construct(const SHexaMarchRouteParam& param) {
  SetDepth(engine::kAirDepth);
  from_x = param.from_x, from_y = param.from_y, to_x = param.to_x, to_y = param.to_y;
  map = param.map;
  uid = param.uid;
  march_type = param.march_type;
  role_id = param.role_id;
  alliance_id = param.alliance_id;
  // Without a map the world points and unit_length keep their 0, so the route has no length.
  if (map) {
    std::tie(from_world_x, from_world_y) = map->OffsetToWorld(from_x, from_y);
    std::tie(to_world_x, to_world_y) = map->OffsetToWorld(to_x, to_y);
    // Centres of neighbouring regular hexagons lie side * sqrt(3) apart, and a unit is a
    // thousandth of that: side 100 gives about 173.2 and a unit of about 0.1732.
    unit_length = map->GetGridSideLength() * std::sqrt(3.0) * 0.001;
  }
  const double dx = to_world_x - from_world_x, dy = to_world_y - from_world_y;
  const double length = std::hypot(dx, dy);
  // Equal start and target would divide by 0. The step then stays 0, and PlaceAt gives the start
  // for any distance.
  if (length > 0 && unit_length > 0) {
    // For dx 300, dy 400 and unit_length 0.5, length is 500, distance_unit 1000 and the step (0.3,
    // 0.4).
    distance_unit = length / unit_length;
    unit_x = dx / length * unit_length;
    unit_y = dy / length * unit_length;
  }
  VirtualInitFromParam(param);

  role_relation = GetRoleRelation();
  actor = CGameObject::Create<CActionalObject>(g_fnGetMarchRouteActorArtResourceId(march_type));
  Face(from_world_x, from_world_y, to_world_x, to_world_y);
  actor->SetDepth(engine::kAirDepth + 1);
  // The troop answers a pick for its route.
  actor->SetGraphicsData(static_cast<int64_t>(GetHandle()));
  actor->SetPickableMask(engine::SceneObjects::PickMask(static_cast<int>(EPick::Hexa)), true);
  route_render = g_fnCreateMarchRouteRender(*this, march_type, role_relation, from_world_x, from_world_y, to_world_x,
                                            to_world_y);
  world_pos_x = from_world_x;
  world_pos_y = from_world_y;
  permanently_invisible = false;
  VirtualAfterConstruct();
}

void CHexaMarchRouteBase::Delete() {
  // The troop is destroyed separately, since it is not part of the route's own object.
  if (actor && actor->IsValid()) actor->Destroy();
  actor.reset();
  route_render = nullptr;
  if (IsValid()) Destroy();
}

void CHexaMarchRouteBase::SetActive(bool active) {
  CGameObject::SetActive(active);
  if (actor && actor->IsValid()) actor->SetActive(active);
}

ERoleRelation CHexaMarchRouteBase::GetRoleRelation() const {
  // Without player data the relation is None; TickArt corrects the line's texture once the data
  // gives another one.
  if (!g_game_client || !g_game_client->player_attribute) return ERoleRelation::None;
  std::string alliance = alliance_id;
  if (g_game_client->mgr_other_alliance_info)
    alliance = g_game_client->mgr_other_alliance_info->GetRoleAlliance(role_id, alliance_id);
  return g_game_client->player_attribute->GetRoleRelation(role_id, alliance);
}

void CHexaMarchRouteBase::TickArt() {
  const ERoleRelation relation = GetRoleRelation();
  if (relation == role_relation) return;
  // Stored even when there is no line, so the same change is not handled again at the next tick.
  role_relation = relation;
  if (route_render) route_render->texture = g_fnGetRouteRenderTexture(march_type, relation);
}

bool CHexaMarchRouteBase::CanSelectInWorld(double world_x, double world_y) const {
  return actor && actor->CanSelectInWorld(world_x, world_y);
}

bool CHexaMarchRouteBase::Select() {
  Raise(EVTID::HEXA_MARCH_ROUTE_SELECTED,
        engine::Args(0, uid, std::to_string(static_cast<int>(march_type)), role_id, alliance_id));
  return true;
}

void CHexaMarchRouteBase::PlaceTroop(double x, double y) {
  // Stored before the troop is tested, so GetMarchPosition follows the route even without a valid
  // troop.
  world_pos_x = x;
  world_pos_y = y;
  if (actor && actor->IsValid()) actor->SetPosition(x, y, 0);
}

// From (10, 20) with step (0.3, 0.4), d = 100 gives (40, 60). d is not limited here: a value above
// distance_unit lands past the target.
void CHexaMarchRouteBase::PlaceAt(double d) { PlaceTroop(from_world_x + d * unit_x, from_world_y + d * unit_y); }

void CHexaMarchRouteBase::Face(double x1, double y1, double x2, double y2) {
  if (!actor) return;
  // Only the difference of the points counts, so swapping them turns the troop round, as a scout
  // does on its way home.
  actor->SetRelativeLookAt(x2 - x1, y2 - y1, 0);
  actor->SetRelativeFootAt(x2 - x1, y2 - y1, 0);
}

}  // namespace game
