// The player's own profile: the card, and the name and portrait editors it opens. The card reads
// the player attributes; the editors hand their value to the profile manager, which checks it,
// sends it and closes the editor on success.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"
#include "layouts/player_genghuantouxiang_item.h"

namespace game {

#define PREFAB_CONTROLS_CPlayerDetailPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                               \
  ONE(btn_close, Button, 2)                             \
  ONE(lb_name, Label, 3)                                \
  ONE(rlb_intro, RichLabel, 4)                          \
  ONE(img_face, Image, 5)                               \
  ONE(lb_id, Label, 6)                                  \
  ONE(btn_statistic, Button, 7)                         \
  ONE(btn_vip, Button, 8)                               \
  ONE(lb_develop, Label, 9)                             \
  ONE(lb_power, Label, 10)                              \
  ONE(lb_kill, Label, 11)                               \
  ONE(lb_alliance_name, Label, 12)                      \
  ONE(lb_alliance_rank, Label, 13)                      \
  ONE(img_flag, Image, 14)                              \
  ONE(img_flag_pattern, Image, 41)                      \
  ONE(img_flag_symbol, Image, 42)                       \
  ONE(lb_no_alliance, Label, 15)                        \
  ONE(btn_change_name, Button, 16)                      \
  ONE(btn_change_face, Button, 17)                      \
  ONE(btn_change_intro, Button, 18)                     \
  ONE(btn_develop_info, Button, 19)                     \
  ONE(btn_power_info, Button, 20)                       \
  ONE(btn_kill_info, Button, 21)
class CPlayerDetailPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CPlayerDetailPrefab, "/gui/player_gerenxinxi.gui")

  void UpdateDetail();
  void UpdateIntro();
};

class CPlayerDetailUI final : public CPiecePopupUI<CPlayerDetailPrefab> {
  PREFAB_SCREEN(CPlayerDetailUI)

 protected:
  void VirtualShow() override;
};

// The name editor: type 0 the player's own name, type 1 the player's team name.
#define PREFAB_CONTROLS_CPlayerDetailChangeNamePrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                         \
  ONE(btn_close, Button, 2)                                       \
  ONE(edt_name, Edit, 3)                                          \
  ONE(lb_placeholder, Label, 4)                                   \
  ONE(lb_tip, Label, 5)                                           \
  ONE(img_diamond, Image, 6)                                      \
  ONE(lb_cost, Label, 7)                                          \
  ONE(btn_submit, Button, 8)
class CPlayerDetailChangeNamePrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CPlayerDetailChangeNamePrefab, "/gui/player_genghuanmingzi.gui")

  int type = 0;

  void Setup();
};

class CPlayerDetailChangeNameUI final : public CPiecePopupUI<CPlayerDetailChangeNamePrefab> {
  PREFAB_SCREEN(CPlayerDetailChangeNameUI)

 protected:
  SCREEN_SHOW_HIDE
};

// One portrait: its face's picture, dimmed when the face is not usable, and its highlight.
#define PREFAB_CONTROLS_CPlayerDetailFaceIdItemPrefab LAYOUT_player_genghuantouxiang_item
class CPlayerDetailFaceIdItemPrefab : public CPrefabGui {
  PREFAB_ROW(CPlayerDetailFaceIdItemPrefab)
  explicit CPlayerDetailFaceIdItemPrefab(int64_t face) : CPrefabGui(kTypeName), face(face) {}

  const int64_t face;
};

// One row of up to four portraits.
#define PREFAB_CONTROLS_CPlayerDetailFaceIdListPrefab(ONE, ARRAY) ONE(scl_faces, ScrollList, 1)
class CPlayerDetailFaceIdListPrefab : public CPrefabGui {
  PREFAB_ROW(CPlayerDetailFaceIdListPrefab)
  static constexpr const char* kItemLayout = "/gui/player_genghuantouxiang_item.gui";
  static constexpr int kPerRow = 4;
  explicit CPlayerDetailFaceIdListPrefab(std::vector<int64_t> faces);

  std::vector<int64_t> faces;
  std::vector<CPlayerDetailFaceIdItemPrefab*> items;
};

#define PREFAB_CONTROLS_CPlayerDetailChangeFaceIdPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                           \
  ONE(btn_close, Button, 2)                                         \
  ONE(scl_list, ScrollList, 3)                                      \
  ONE(btn_submit, Button, 4)
class CPlayerDetailChangeFaceIdPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CPlayerDetailChangeFaceIdPrefab, "/gui/player_genghuantouxiang.gui")
  static constexpr const char* kRowLayout = "/gui/player_genghuantouxiang_list.gui";

  int64_t face_id = 0;                    // the choice so far

  // 0, -1, the usable owned heroes, then the others, in the hero manager's order.
  static std::vector<int64_t> Faces();
  void Build();
  // Marks the face chosen: its highlight alone shows.
  void Select(int64_t face);

 private:
  std::vector<CPlayerDetailFaceIdListPrefab*> rows_;
};

class CPlayerDetailChangeFaceIdUI final : public CPiecePopupUI<CPlayerDetailChangeFaceIdPrefab> {
  PREFAB_SCREEN(CPlayerDetailChangeFaceIdUI)

 protected:
  void VirtualShow() override;
};

#define PREFAB_CONTROLS_CPlayerDetailChangeIntroPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                          \
  ONE(btn_close, Button, 2)                                        \
  ONE(edt_intro, Edit, 3)                                          \
  ONE(lb_placeholder, Label, 4)                                    \
  ONE(lb_count, Label, 5)                                          \
  ONE(btn_submit, Button, 6)
class CPlayerDetailChangeIntroPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CPlayerDetailChangeIntroPrefab, "/gui/player_jianjie.gui")

  // The box shows the stored introduction, its limit the maximum width.
  void Setup();
  // The counter: the width, the slash, the maximum.
  void ShowCount();
};

class CPlayerDetailChangeIntroUI final : public CPiecePopupUI<CPlayerDetailChangeIntroPrefab> {
  PREFAB_SCREEN(CPlayerDetailChangeIntroUI)

 protected:
  void VirtualShow() override;
};

SCREEN_MODULE(ui_player_detail)

}  // namespace game
