#include "game/script/common/load_resource.h"

#include "engine/core/engine.h"

namespace game::load_resource {

void Init() { engine::Engine::Get().scene_resources().LoadAllActorResources(); }

}  // namespace game::load_resource
