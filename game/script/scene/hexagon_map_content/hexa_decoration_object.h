// A decoration or restricted zone of the static map content, built straight from its content id.
#pragma once
#include "game/script/scene/hexagon_map_content/hexa_object.h"

namespace game {

class CHexaDecorationObject : public CHexaObject {
 public:
  // The art id is the resource: no art table lookup.
  static engine::SceneObject& ObjectCreate(const SHexaObjectParam& param);
  CHexaDecorationObject(engine::SceneObject& object, const SHexaObjectParam& param);

  bool IsRestrictedZone() const { return restricted_zone_; }

 private:
  bool restricted_zone_ = false;
};

}  // namespace game
