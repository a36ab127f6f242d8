// The compose screen's recipient picker: recent contacts, friends, alliance and team members in
// collapsible lists with their online counts, and the whole-alliance and whole-team rows.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/mail/mail_friend_mgr.h"

namespace game {

// One list of the picker and whether it is expanded (kept until the game exits).
struct MailFriendList {
  int list_id;
  const char* title_text;
  const CMailFriendMgr::Contacts& (*fn_show_member)(const CMailFriendMgr&);
  bool (*fn_show_status)();
  bool switch_status = false;
};

#define PREFAB_CONTROLS_CMailFriendTitlePrefab(ONE, ARRAY) \
  ONE(lb_name, Label, 1)                                    \
  ONE(img_open, Image, 2)                                   \
  ONE(img_closed, Image, 3)                                 \
  ONE(btn_switch, Button, 4)
class CMailFriendTitlePrefab : public CPrefabGui {
  PREFAB_ROW(CMailFriendTitlePrefab)
  explicit CMailFriendTitlePrefab(MailFriendList* list);
  void Refresh();
  MailFriendList* list_data;
  int total = 0;
  int ol_num = 0;

 protected:
  bool VirtualRefreshScrollItem(std::span<const Value> args) override;
};

#define PREFAB_CONTROLS_CMailFriendMemberPrefab(ONE, ARRAY) \
  ONE(lb_name, Label, 1)                                     \
  ONE(lb_alliance, Label, 2)                                 \
  ONE(lb_vip, Label, 3)                                      \
  ONE(img_face, Image, 4)                                    \
  ONE(img_border, Image, 5)                                  \
  ONE(lb_position, Label, 6)                                 \
  ONE(img_flag_bg, Image, 7)                                 \
  ONE(img_flag_pattern, Image, 8)                            \
  ONE(img_flag_sign, Image, 9)                               \
  ONE(btn_close, Button, 10)                                 \
  ONE(btn_select, Button, 11)
class CMailFriendMemberPrefab : public CPrefabGui {
  PREFAB_ROW(CMailFriendMemberPrefab)
  explicit CMailFriendMemberPrefab(std::string role);
  void RefreshAlliance();
  std::string role_id;
};

#define PREFAB_CONTROLS_CMailFriendAllMemberPrefab(ONE, ARRAY) \
  ONE(lb_text, Label, 1)                                        \
  ONE(btn_select, Button, 2)
class CMailFriendAllMemberPrefab : public CPrefabGui {
  PREFAB_ROW(CMailFriendAllMemberPrefab)
  explicit CMailFriendAllMemberPrefab(int list);
  int list_type;
  int send_type = 1;
};

#define PREFAB_CONTROLS_CMailFriendPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                             \
  ONE(btn_close, Button, 2)                           \
  ONE(scl_list, ScrollList, 3)
class CMailFriendPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMailFriendPrefab, "/gui/mail_friends.gui")
  void Init();
  void OnUpdateScl();
  void OnRefresh();
  // The lists with their expanded flags, which last as long as the picker (the game).
  std::array<MailFriendList, 4> lists;
};

class CMailFriendUI final : public CFramedScreen {
  PREFAB_SCREEN(CMailFriendUI)
  CMailFriendPrefab* ui_mail_friend = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

namespace ui_mail_friend {
// The four lists in their order, all collapsed.
std::array<MailFriendList, 4> MakeLists();
// The module load: registers CMailFriendUI.
void Init();
}  // namespace ui_mail_friend

}  // namespace game
