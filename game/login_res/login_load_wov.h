// The login stage's music tables, opened last in the login stage.
#pragma once
#include "game/login_res/common/wov_accessor.h"

namespace game {

extern CWovAccessor* wov_bgm;                // "bgm.wov": music rows by EBgm
extern CWovAccessor* wov_sound_environment;  // "sound_environment.wov": ambient sound groups

namespace login_load_wov {
// Opens both tables (again after an earlier Init). A table that does not load stays empty, the
// other still opens, and the assertion fails at the end.
void Init();
void Release();
}  // namespace login_load_wov

}  // namespace game
