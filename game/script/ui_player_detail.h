// The player's own profile: the card, and the name and portrait editors it opens. The card reads
// the player attributes; the editors hand their value to the profile manager, which checks it,
// sends it and closes the editor on success.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"

namespace game {

class CPlayerDetailPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CPlayerDetailPrefab";
  static constexpr const char* kLayout = "/gui/player_gerenxinxi.gui";
  static constexpr int kVipPage = 1;

  explicit CPlayerDetailPrefab(engine::Scene* scene);

  engine::Control* lb_title = nullptr;          // 1
  engine::Control* btn_close = nullptr;         // 2
  engine::Control* lb_name = nullptr;           // 3
  engine::Control* rlb_intro = nullptr;         // 4
  engine::Control* img_face = nullptr;          // 5
  engine::Control* lb_id = nullptr;             // 6
  engine::Control* btn_statistic = nullptr;     // 7
  engine::Control* btn_vip = nullptr;           // 8
  engine::Control* lb_develop = nullptr;        // 9
  engine::Control* lb_power = nullptr;          // 10
  engine::Control* lb_kill = nullptr;           // 11
  engine::Control* lb_alliance_name = nullptr;  // 12
  engine::Control* lb_alliance_rank = nullptr;  // 13
  engine::Control* img_flag = nullptr;          // 14
  engine::Control* lb_no_alliance = nullptr;    // 15
  engine::Control* btn_change_name = nullptr;   // 16
  engine::Control* btn_change_face = nullptr;   // 17
  engine::Control* btn_change_intro = nullptr;  // 18
  engine::Control* btn_develop_info = nullptr;  // 19
  engine::Control* btn_power_info = nullptr;    // 20
  engine::Control* btn_kill_info = nullptr;     // 21

  void UpdateDetail();
  void UpdateIntro();
};

class CPlayerDetailUI final : public CCommonPopupUI {
 public:
  static constexpr const char* kTypeName = "CPlayerDetailUI";
  explicit CPlayerDetailUI(std::string name);
  CPlayerDetailPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;
};

// The name editor: type 0 the player's own name, type 1 the player's team name.
class CPlayerDetailChangeNamePrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CPlayerDetailChangeNamePrefab";
  static constexpr const char* kLayout = "/gui/player_genghuanmingzi.gui";

  explicit CPlayerDetailChangeNamePrefab(engine::Scene* scene);

  engine::Control* lb_title = nullptr;        // 1
  engine::Control* btn_close = nullptr;       // 2
  engine::Control* edt_name = nullptr;        // 3
  engine::Control* lb_placeholder = nullptr;  // 4
  engine::Control* lb_tip = nullptr;          // 5
  engine::Control* img_diamond = nullptr;     // 6
  engine::Control* lb_cost = nullptr;         // 7
  engine::Control* btn_submit = nullptr;      // 8
  int type = 0;

  void Setup();
};

class CPlayerDetailChangeNameUI final : public CCommonPopupUI {
 public:
  static constexpr const char* kTypeName = "CPlayerDetailChangeNameUI";
  explicit CPlayerDetailChangeNameUI(std::string name);
  CPlayerDetailChangeNamePrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

// One row of up to four portraits.
class CPlayerDetailFaceIdListPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CPlayerDetailFaceIdListPrefab";
  static constexpr int kPerRow = 4;
  explicit CPlayerDetailFaceIdListPrefab(std::vector<int64_t> faces);

  std::vector<int64_t> faces;
  engine::Control* btn_face[kPerRow] = {};    // 1..4
  engine::Control* img_select[kPerRow] = {};  // 11..14

 protected:
  void VirtualScrollListInitFinish() override;
};

class CPlayerDetailChangeFaceIdPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CPlayerDetailChangeFaceIdPrefab";
  static constexpr const char* kLayout = "/gui/player_genghuantouxiang.gui";
  static constexpr const char* kRowLayout = "/gui/player_genghuantouxiang_list.gui";

  explicit CPlayerDetailChangeFaceIdPrefab(engine::Scene* scene);

  engine::Control* lb_title = nullptr;    // 1
  engine::Control* btn_close = nullptr;   // 2
  engine::Control* scl_list = nullptr;    // 3
  engine::Control* btn_submit = nullptr;  // 4
  int64_t face_id = 0;                    // the choice so far

  // 0, -1, the usable owned heroes, then the others, in the hero manager's order.
  static std::vector<int64_t> Faces();
  void Build();
  // Marks the face chosen: its highlight alone shows.
  void Select(int64_t face);

 private:
  std::vector<CPlayerDetailFaceIdListPrefab*> rows_;
};

class CPlayerDetailChangeFaceIdUI final : public CCommonPopupUI {
 public:
  static constexpr const char* kTypeName = "CPlayerDetailChangeFaceIdUI";
  explicit CPlayerDetailChangeFaceIdUI(std::string name);
  CPlayerDetailChangeFaceIdPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;
};

class CPlayerDetailChangeIntroPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CPlayerDetailChangeIntroPrefab";
  static constexpr const char* kLayout = "/gui/player_jianjie.gui";

  explicit CPlayerDetailChangeIntroPrefab(engine::Scene* scene);

  engine::Control* lb_title = nullptr;        // 1
  engine::Control* btn_close = nullptr;       // 2
  engine::Control* edt_intro = nullptr;       // 3
  engine::Control* lb_placeholder = nullptr;  // 4
  engine::Control* lb_count = nullptr;        // 5
  engine::Control* btn_submit = nullptr;      // 6

  // The box shows the stored introduction, its limit the maximum width.
  void Setup();
  // The counter: the width, the slash, the maximum.
  void ShowCount();
};

class CPlayerDetailChangeIntroUI final : public CCommonPopupUI {
 public:
  static constexpr const char* kTypeName = "CPlayerDetailChangeIntroUI";
  explicit CPlayerDetailChangeIntroUI(std::string name);
  CPlayerDetailChangeIntroPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;
};

namespace ui_player_detail {
// The module's load: registers the card and its editors.
void Init();
}  // namespace ui_player_detail

}  // namespace game
