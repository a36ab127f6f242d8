/*
 * Creates the scene object straight from param.art_id and decides once, at construction, whether
 * the content is a restricted zone; without content info or a Type the answer is false.
 */
#include "game/script/scene/hexagon_map_content/hexa_decoration_object.h"

#include "game/script/scene/hexagon_map_content/hexa_content_info.h"

namespace game {

engine::SceneObject& CHexaDecorationObject::ObjectCreate(const SHexaObjectParam& param) {
  return CActionalObject::ObjectCreate(param.art_id);
}

CHexaDecorationObject::CHexaDecorationObject(engine::SceneObject& object, const SHexaObjectParam& param)
    : CHexaObject(object, param),
      restricted_zone_(content_info() &&
                       content_info()->GetType() == static_cast<int64_t>(EHexaContentInfoType::RestrictedZone)) {}

}  // namespace game
