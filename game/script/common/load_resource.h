// Asks the engine, once per game load, to load the resources of every actor.
#pragma once

namespace game::load_resource {
void Init();
}  // namespace game::load_resource
