// A march route on the world map: a straight line from the start grid to the target grid,
// textured by the marching role's relation to the player, with a troop model that moves along
// it. The kinds (army marches, the tutorial's ship, scouts, transports) say where the troop
// stands at a server time and when the route is finished.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/script/game_enum.h"
#include "game/script/object_base/action_object.h"
#include "game/script/object_base/game_object.h"

namespace engine {
struct RouteLine;
}

namespace game {

class CHexagonMap;

// What every route is built from; an army march also carries march_speed, change_time and
// past_path, a scout or transport speed and end_time.
struct SHexaMarchRouteParam {
  const CHexagonMap* map = nullptr;
  std::string uid;
  int from_x = 0, from_y = 0, to_x = 0, to_y = 0;
  EMapMarchType march_type = EMapMarchType::Invalid;
  std::string role_id, alliance_id, function_id;
  double end_time = 0;
  double march_speed = 0, change_time = 0, past_path = 0;
  double speed = 0;
};

// The troop art of a march type.
int g_fnGetMarchRouteActorArtResourceId(EMapMarchType march_type);
// The line texture of a march type for a relation.
std::string g_fnGetRouteRenderTexture(EMapMarchType march_type, ERoleRelation relation);
// A line on the owner's object from (x1, y1) to (x2, y2), faded at speed 0, drawn in the batch.
engine::RouteLine* g_fnCreateMarchRouteRender(CGameObject& owner, EMapMarchType march_type, ERoleRelation relation,
                                              double x1, double y1, double x2, double y2);

class CHexaMarchRouteBase : public CGameObject {
 public:
  static engine::SceneObject& ObjectCreate(const SHexaMarchRouteParam&);
  CHexaMarchRouteBase(engine::SceneObject& object, const SHexaMarchRouteParam& param);
  ~CHexaMarchRouteBase() override;
  // Destroys the troop and the route.
  void Delete();

  // Builds a route of the kind: geometry, the kind's own data, the troop and the line.
  template <class T>
  static std::shared_ptr<T> Make(const SHexaMarchRouteParam& param) {
    std::shared_ptr<T> route = CGameObject::Create<T>(param);
    route->Construct(param);
    return route;
  }

  const std::string& GetUid() const { return uid; }
  std::array<int, 4> GetEndPoints() const { return {from_x, from_y, to_x, to_y}; }
  bool IsEndPointsSame(int fx, int fy, int tx, int ty) const {
    return fx == from_x && fy == from_y && tx == to_x && ty == to_y;
  }
  std::pair<double, double> GetMarchPosition() const { return {world_pos_x, world_pos_y}; }
  // The route and its troop together.
  void SetActive(bool active);
  void SetPermanentlyInvisible(bool flag = true) { permanently_invisible = flag; }
  bool IsPermanentlyInvisible() const { return permanently_invisible; }
  ERoleRelation GetRoleRelation() const;
  // Renews the line's texture when the relation has changed.
  void TickArt();
  bool CanSelectInWorld(double world_x, double world_y) const;
  // Raises HEXA_MARCH_ROUTE_SELECTED with 0, uid, march type, role id and alliance id.
  bool Select();
  void Unselect() {}

  // Places the troop for server time now; true once the route is finished.
  virtual bool VirtualUpdate(double now) = 0;
  virtual void VirtualRefreshParam(const SHexaMarchRouteParam&) {}

  std::string uid;
  EMapMarchType march_type = EMapMarchType::Invalid;
  std::string role_id, alliance_id;
  const CHexagonMap* map = nullptr;
  int from_x = 0, from_y = 0, to_x = 0, to_y = 0;
  double from_world_x = 0, from_world_y = 0, to_world_x = 0, to_world_y = 0;
  double unit_length = 0;
  double distance_unit = 0;
  double unit_x = 0, unit_y = 0;
  double world_pos_x = 0, world_pos_y = 0;
  std::shared_ptr<CActionalObject> actor;
  engine::RouteLine* route_render = nullptr;
  ERoleRelation role_relation = ERoleRelation::None;
  bool permanently_invisible = false;
  // The route pass that last met the route in a seen block, and whether it shows it.
  int64_t pass_number = 0;
  bool pass_shown = false;

 protected:
  virtual void VirtualInitFromParam(const SHexaMarchRouteParam& param) = 0;
  // After the troop and the line are made.
  virtual void VirtualAfterConstruct() {}
  // The troop at distance d (units) from the start.
  void PlaceAt(double d);
  void PlaceTroop(double x, double y);
  // Turns the troop to face from one world point towards another.
  void Face(double x1, double y1, double x2, double y2);

 private:
  void Construct(const SHexaMarchRouteParam& param);
};

}  // namespace game
