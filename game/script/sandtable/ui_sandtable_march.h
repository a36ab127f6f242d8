// The march popup beside a tapped march (who marches, where to, the time left, and for the
// player's own marches army details, speed-up and recall), which keeps the camera on the march;
// and the speed-up screen that spends one of the two speed-up items on it.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/sandtable/sandtable_framed_ui.h"
#include "game/script/sandtable/sandtable_popup.h"

namespace game {

class CSandtableMarchPrefab final : public CSandtablePopupPrefab {
  PREFAB_TYPE(CSandtableMarchPrefab)
  explicit CSandtableMarchPrefab(engine::Scene* scene);
  double gui_x = 0, gui_y = 0;
  std::string march_id, role_id, alliance_id;
  int march_type = 0;
  bool march_appeared = false;

  void Init(const std::string& id, int type, const std::string& role, const std::string& alliance, bool appeared);
  void Update();
  void UpdateCamera();

 protected:
  void VirtualClose() override;
};

class CSandtableMarchUI final : public CUIBaseController {
  PREFAB_SCREEN(CSandtableMarchUI)
  CSandtableMarchPrefab* ui_main = nullptr;
  engine::TimerId timer = -1;

 protected:
  // A march the map does not know opens no popup.
  bool VirtualInit(const UIContextPtr& context) override;
  SCREEN_SHOW_HIDE_TIMER

 private:
  void OpenFromRealtime(const std::string& march_id);
};

#define PREFAB_CONTROLS_CSandtableMarchAccPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                   \
  ONE(btn_close, Button, 2)                                 \
  ONE(lb_block_name, Label, 3)                              \
  ONE(lb_left_time, Label, 4)                               \
  ONE(pro_march, Progress, 5)                               \
  ARRAY(img_icon, Image, 10, 2)                             \
  ARRAY(lb_desc, Label, 12, 2)                              \
  ARRAY(lb_name, Label, 14, 2)                              \
  ARRAY(lb_value, Label, 16, 2)                             \
  ARRAY(btn_use, Button, 18, 2)                             \
  ARRAY(lb_btn, Label, 20, 2)
class CSandtableMarchAccPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableMarchAccPrefab, "/gui/sandtable_jiasu_tip.gui")
  std::string march_id;
  std::shared_ptr<CSandtableMarchInfo> march_info;  // the own record; none for another's march
  std::array<int32_t, 2> item_id{};

  void Init(const std::string& id);
  void UpdateMarch();
  void UpdateItem();

 protected:
  void VirtualShowed() override { UpdateItem(); }
};

class CSandtableMarchAccUI final : public CSandtableFramedUI<CSandtableMarchAccPrefab> {
  PREFAB_SCREEN(CSandtableMarchAccUI)
  engine::TimerId timer = -1;

 protected:
  bool VirtualInit(const UIContextPtr& context) override;
  SCREEN_SHOW_HIDE_TIMER
};

SCREEN_MODULE(ui_sandtable_march)

}  // namespace game
