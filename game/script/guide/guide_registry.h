// The fixed registry of the tutorial functions a step file may name, with their argument kinds;
// the module's load hands it to the engine's step runner.
#pragma once
#include "engine/guide/guide_registry.h"

namespace game {

const engine::GuideRegistry& g_guideRegistry();

namespace guide_registry {
// The module's load: the runner calls only this registry's functions.
void Init();
}  // namespace guide_registry

}  // namespace game
