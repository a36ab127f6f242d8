// The pieces of the mail window: the frame of every single-mail view with its delete, keep,
// reply, collect, yes and no buttons; one row of a tab's list; the batch bar; and one tab's list.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/radio_box.h"
#include "game/script/mail/mail_msg.h"

namespace game {

#define PREFAB_CONTROLS_CMailNormalBgPrefab(ONE, ARRAY) \
  ONE(scl_content, ScrollList, 1)                       \
  ONE(btn_del, Button, 2)                               \
  ONE(btn_favour, Button, 3)                            \
  ONE(btn_send, Button, 4)                              \
  ONE(lb_send, Label, 5)                                \
  ONE(btn_get, Button, 6)                               \
  ONE(lb_get, Label, 7)                                 \
  ONE(btn_no, Button, 8)                                \
  ONE(lb_no, Label, 9)                                  \
  ONE(btn_yes, Button, 10)                              \
  ONE(lb_yes, Label, 11)
class CMailNormalBgPrefab : public CPrefabGui {
 public:
  static constexpr const char* kLayout = "/gui/mail_main_di.gui";
  CMailNormalBgPrefab(std::string_view type_name, engine::Scene* scene, CMailMsg* mail);

  void ClickYes();
  void ClickNo();
  void Send();
  void Get();
  void Delete();
  void Favour();
  // Draws the view directly above the mail window's list when the list shows.
  void ChangeIndex();

  CMailMsg* mail_data = nullptr;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CMailNormalBgPrefab)
};

#define PREFAB_CONTROLS_CMailTitleItemPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                \
  ONE(lb_time, Label, 2)                                 \
  ONE(img_icon, Image, 3)                                \
  ONE(img_bg, Image, 4)                                  \
  ONE(img_red, Image, 5)                                 \
  ONE(img_new, Image, 6)                                 \
  ONE(img_select, Image, 7)                              \
  ONE(btn_select, Button, 8)                             \
  ONE(btn_batch, Button, 9)
class CMailTitleItemPrefab : public CGameRadioBox {
  PREFAB_ROW(CMailTitleItemPrefab, "/gui/mail_main_item01.gui")
  CMailTitleItemPrefab(CGameRadioBoxManager* group, CMailMsg* mail, int mail_type, bool selected,
                       CPersonMailMsgListData* conversation);

  // With a batch type: All sets the mark to the flag; Read marks a marked row read.
  void Refresh(std::optional<EMailBatchType> batch, bool flag = false);
  void UpdateBatchSelect();
  void UpdateBatchShow(bool flag);
  void OnRead(bool force);
  void UpdateIsRead();
  void SetTitleTime();
  std::string Key() const;

  CMailMsg* mail_data = nullptr;
  int mail_type = 0;
  CPersonMailMsgListData* person_mail_data = nullptr;
  bool is_batch_select = false;

 protected:
  void VirtualOnSelected() override;
  void VirtualOnUnSelected() override;

 private:
  void ShowCorner();
  void RefreshBatchSelect();
  void RefreshBatchSelectShow();
};

#define PREFAB_CONTROLS_CMailBatchProcessPrefab(ONE, ARRAY) \
  ONE(btn_read, Button, 1)                                  \
  ONE(btn_delete, Button, 2)                                \
  ONE(btn_get, Button, 3)
class CMailBatchProcessPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMailBatchProcessPrefab, "/gui/mail_main_tip.gui")

  void Read();
  void Delete();
  void Get();
};

#define PREFAB_CONTROLS_CMailBasicMainPrefab(ONE, ARRAY) \
  ONE(lb_desc, Label, 1)                                 \
  ONE(btn_write_mail, Button, 2)                         \
  ONE(btn_batch_process, Button, 3)                      \
  ONE(scl_mail_title, ScrollList, 4)
class CMailBasicMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMailBasicMainPrefab, "/gui/mail_main.gui")
  ~CMailBasicMainPrefab() override;

  void RefreshTitleList(int mail_type, bool opening = false);
  void RefreshPersonMailTitleList(bool opening = false);
  void ResfreshScl(std::optional<EMailBatchType> batch = std::nullopt);
  void SetSelectMailId(const std::string& mail_id, int mail_type) { select_mail_id[mail_type] = mail_id; }
  void SetSelectPersonId(const std::string& role_id) { select_person_id = role_id; }
  int RowCount() { return GetScrollListItemCount(scl_mail_title); }
  CMailTitleItemPrefab* Row(int index);

  std::unique_ptr<CGameRadioBoxManager> box_manager = std::make_unique<CGameRadioBoxManager>();
  std::map<int, std::string> select_mail_id;
  std::optional<std::string> select_person_id;

 private:
  void ClearRows();
};

}  // namespace game
