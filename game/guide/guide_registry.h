// The fixed registry of the tutorial functions a step file may name, with their argument kinds.
// It names the actions, conditions and highlights that read every feature, so it stands above
// them all; the tutorial manager's module load hands it to the engine's step runner.
#pragma once
#include "engine/guide/guide_registry.h"

namespace game {

const engine::GuideRegistry& g_guideRegistry();

namespace guide_registry {
// The module load of script/guide/guide_mgr: the runner calls only this registry's functions;
// then the tutorial manager's own load.
void Init();
}  // namespace guide_registry

}  // namespace game
