// Forgets what the boot and the login and game stages set up, so that the next test starts
// from nothing.
#pragma once
#include "game/launch_res/launch.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/login_3rd_platform.h"
#include "game/login_res/login_client.h"
#include "game/script/game_client.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/dfa_mask_word.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/uifile_helper.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/loading/load_scripts.h"
#include "game/login_res/loading/ui_loading.h"
#include "game/login_res/login_load_wov.h"
#include "game/script/common/command.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/setting.h"
#include "game/script/common/static_render_target.h"
#include "game/script/common/ui_timer.h"
#include "game/script/stand_ins/tutorial.h"

namespace test_support {

// Puts the client's global state back in one fixed pass: first the three global stage objects,
// then the state the modules keep for themselves, with launch last. It takes no arguments and
// returns nothing, so whatever a test set through these modules has to be set again after the
// call.
inline void ResetStages() {
  // The objects the stages made, before what they use.
  game::g_game_client.reset();
  game::g_login_client.reset();
  game::g_login_3rd_platform.reset();
  game::net_detail::Reset();
  // The empty argument replaces an entry that an earlier test set, which would otherwise carry
  // over into the next one.
  game::load_scripts::SetGameEntry({});
  game::stand_ins::ResetTutorial();
  game::static_render_target::Reset();
  game::CUIManage::Reset();
  game::CTimerData::Reset();
  game::CUIFileHelper::Reset();
  // Init does the work of a reset here, as it does for setting further down.
  game::guide_function::Init();
  game::audio::Reset();
  game::login_load_wov::Release();
  game::command::Reset();
  game::dfa_mask_word::Reset();
  game::common_function::Reset();
  game::game_wov::Release();
  game::CLanguageMgr::Reset();
  game::setting::Init();
  game::launch::Reset();
}

}  // namespace test_support
