// One coloured grid marker laid under a map object to show its relation to the player; the
// world-map state pools them per colour.
#pragma once
#include "game/script/object_base/game_object.h"
#include "game/script/scene/hexagon_map_content/hexa_content_info.h"

namespace game {

class CHexaColorBlock : public CGameObject {
 public:
  static engine::SceneObject& ObjectCreate(EBlockColor color);
  // Attaches the colour's image; depth -9, above coverable content and below other map objects.
  CHexaColorBlock(engine::SceneObject& object, EBlockColor color);
};

}  // namespace game
