/*
 * Makes a plain scene object for a marker and gives it the image path that g_fnGetColorBlockImage
 * returns for its colour.
 */
#include "game/script/scene/hexagon_map_content/hexa_color_block.h"

#include <string>

namespace game {

engine::SceneObject& CHexaColorBlock::ObjectCreate(EBlockColor) { return CGameObject::ObjectCreate(); }

CHexaColorBlock::CHexaColorBlock(engine::SceneObject& object, EBlockColor color) : CGameObject(object) {
  object.image = std::string(g_fnGetColorBlockImage(color));
  SetDepth(-9);
}

}  // namespace game
