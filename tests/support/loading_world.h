// A fresh engine over test assets with the boot and the modules the loading screen stands on,
// and the reset of all of them when it goes.
#pragma once
#include "engine/core/engine.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uifile_helper.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/command.h"
#include "game/script_modules.h"
#include "support/temp_assets.h"

namespace test_support {

class LoadingWorldBase {
 public:
  LoadingWorldBase(const LoadingWorldBase&) = delete;
  LoadingWorldBase& operator=(const LoadingWorldBase&) = delete;

  engine::Engine& eng() { return eng_; }

 protected:
  explicit LoadingWorldBase(const TempAssets& assets) : eng_({.resource_root = assets.root()}) {}
  ~LoadingWorldBase() {
    game::script_modules::ResetAll();
  }

  // The boot, the configuration, guide and loader modules, and English; the device is set
  // before, the loading screens after.
  void Boot() {
    game::launch::Run();
    game::script_config::Init();
    game::guide_function::Init();
    game::command::Init();
    game::CLanguageMgr::Get().ChangeLang("EN");
  }

  engine::Engine eng_;
};

}  // namespace test_support
