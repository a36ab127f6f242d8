// The badges' rules: each kind the server does not store is computed from its feature's data on
// every question. They read the managers of every feature, so they stand above them all and are
// handed down to the badge manager (game/script/corner_mgr) by its module's set-up.
#pragma once

namespace game::corner_rules {
// The module load of script/corner_mgr: hands the rules down, then attaches the badge manager.
void Init();
// Takes the rules back.
void Reset();
}  // namespace game::corner_rules
