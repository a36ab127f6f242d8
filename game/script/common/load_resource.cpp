/*
 * Passes the loading of all actor resources to the engine's scene resources.
 */
#include "game/script/common/load_resource.h"

#include "game/launch_res/common/engine_access.h"

namespace game::load_resource {

void Init() { Eng().scene_resources().LoadAllActorResources(); }

}  // namespace game::load_resource
