// The server list screen: the account's servers with their roles and, when it is not among them,
// the recommended server. It opens on LOGIN_SERVER_OPEN with a panel made for that showing, and
// its back button returns to the login screen.
#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/login_res/login_client.h"

namespace game {

#define PREFAB_CONTROLS_CLoginServerItemPrefab(ONE, ARRAY) \
  ONE(lb_server_id, Label, 1)                              \
  ONE(img_state, Image, 2)                                 \
  ONE(lb_role_name, Label, 4)                              \
  ONE(lb_role_level, Label, 5)                             \
  ONE(btn_select, Button, 6)
class CLoginServerItemPrefab final : public CPrefabGui {
 public:
  // The class's registered type name.
  static constexpr std::string_view kTypeName = "CLoingServerItemPrefab";
  static constexpr const char* kStateOpenImage = "/image/gui_2/denglu_xuanfu_dian_1.png";
  static constexpr const char* kStateMaintainImage = "/image/gui_2/denglu_xuanfu_dian_3.png";

  explicit CLoginServerItemPrefab(CServerRecord record) : CPrefabGui(kTypeName), record_(std::move(record)) {}
  const CServerRecord& record() const { return record_; }

  PREFAB_CONTROLS(PREFAB_CONTROLS_CLoginServerItemPrefab)

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  CServerRecord record_;
};

// The recommended entry (btn_new to lb_new) is only in the layout that shows it.
#define PREFAB_CONTROLS_CLoginServerPrefab(ONE, ARRAY) \
  ONE(btn_back, Button, 1)                             \
  ONE(scl_servers, ScrollList, 2)                      \
  ARRAY(img_bg, Image, 3, 2)                           \
  ONE(lb_title, Label, 5)                              \
  ONE(btn_new, Maybe, 6)                               \
  ONE(img_separator, Maybe, 7)                         \
  ONE(lb_new_id, Maybe, 8)                             \
  ONE(lb_new, Maybe, 9)
class CLoginServerPrefab final : public CPrefabGui {
  PREFAB_PIECE(CLoginServerPrefab, "/gui/login_server.gui")
  static constexpr std::string_view kLayoutWithoutNew = "/gui/login_server02.gui";
  static constexpr std::string_view kItemLayout = "/gui/login_server_item.gui";

  CLoginServerPrefab(engine::Scene* scene, bool show_recommended, std::vector<CServerRecord> rows);
  void SetRows(std::vector<CServerRecord> rows) { rows_ = std::move(rows); }
  void Refresh();
  bool show_recommended() const { return show_recommended_; }

 protected:
  void VirtualShowed() override { Refresh(); }
  void VirtualHided() override { Refresh(); }

 private:
  void Shrink();
  // The controls of the recommended entry, top to bottom.
  std::array<engine::Control*, 4> Entry() const { return {btn_new, img_separator, lb_new_id, lb_new}; }

  bool show_recommended_;
  std::vector<CServerRecord> rows_;
  // As the layout has them.
  double list_height_ = 0;
  double y_ = 0;
  std::pair<double, double> background_size_[2];
  double entry_y_[4] = {};
};

class CLoginServerUI final : public CUIBaseController {
  PREFAB_SCREEN(CLoginServerUI)
  ~CLoginServerUI() override;

  CLoginServerPrefab* panel() const { return panel_.get(); }

 protected:
  SCREEN_SHOW_HIDE
  CPrefabGui* VirtualFindPrefab(std::string_view name) override;

 private:
  std::unique_ptr<CLoginServerPrefab> panel_;
};

SCREEN_MODULE(ui_login_server)

}  // namespace game
