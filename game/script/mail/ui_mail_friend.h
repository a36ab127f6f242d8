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
#include "layouts/mail_friends.h"
#include "layouts/mail_friends_item01.h"
#include "layouts/mail_friends_item02.h"
#include "layouts/mail_friends_item03.h"

namespace game {

// One list of the picker and whether it is expanded (kept until the game exits).
struct MailFriendList {
  int list_id;
  const char* title_text;
  const CMailFriendMgr::Contacts& (*fn_show_member)(const CMailFriendMgr&);
  bool (*fn_show_status)();
  bool switch_status = false;
};

#define PREFAB_CONTROLS_CMailFriendTitlePrefab LAYOUT_mail_friends_item03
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

#define PREFAB_CONTROLS_CMailFriendMemberPrefab LAYOUT_mail_friends_item01
class CMailFriendMemberPrefab : public CPrefabGui {
  PREFAB_ROW(CMailFriendMemberPrefab)
  explicit CMailFriendMemberPrefab(std::string role);
  void RefreshAlliance();
  std::string role_id;
};

#define PREFAB_CONTROLS_CMailFriendAllMemberPrefab LAYOUT_mail_friends_item02
class CMailFriendAllMemberPrefab : public CPrefabGui {
  PREFAB_ROW(CMailFriendAllMemberPrefab)
  explicit CMailFriendAllMemberPrefab(int list);
  int list_type;
  int send_type = 1;
};

#define PREFAB_CONTROLS_CMailFriendPrefab LAYOUT_mail_friends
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
