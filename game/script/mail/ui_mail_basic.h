// The pieces of the mail window: the frame of every single-mail view with its delete, keep,
// reply, collect, yes and no buttons; one row of a tab's list; the batch bar; and one tab's list.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/radio_box.h"
#include "game/script/mail/mail_msg.h"
#include "layouts/mail_main.h"
#include "layouts/mail_main_di.h"
#include "layouts/mail_main_item01.h"
#include "layouts/mail_main_tip.h"

namespace game {

#define PREFAB_CONTROLS_CMailNormalBgPrefab LAYOUT_mail_main_di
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

#define PREFAB_CONTROLS_CMailTitleItemPrefab LAYOUT_mail_main_item01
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

#define PREFAB_CONTROLS_CMailBatchProcessPrefab LAYOUT_mail_main_tip
class CMailBatchProcessPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMailBatchProcessPrefab, "/gui/mail_main_tip.gui")

  void Read();
  void Delete();
  void Get();
};

#define PREFAB_CONTROLS_CMailBasicMainPrefab LAYOUT_mail_main
class CMailBasicMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMailBasicMainPrefab, "/gui/mail_main.gui")
  ~CMailBasicMainPrefab() override;

  // opening: the last unread entry is selected while the tab shows a badge, else the last one.
  // returning (to a window that was covered): the remembered entry, with the rows in the order
  // they had.
  void RefreshTitleList(int mail_type, bool opening = false, bool returning = false);
  void RefreshPersonMailTitleList(bool opening = false, bool returning = false);
  void ResfreshScl(std::optional<EMailBatchType> batch = std::nullopt);
  void SetSelectMailId(const std::string& mail_id, int mail_type) { select_mail_id[mail_type] = mail_id; }
  void SetSelectPersonId(const std::string& role_id) { select_person_id = role_id; }
  int RowCount() { return GetScrollListItemCount(scl_mail_title); }
  CMailTitleItemPrefab* Row(int index);

  std::unique_ptr<CGameRadioBoxManager> box_manager = std::make_unique<CGameRadioBoxManager>();
  std::map<int, std::string> select_mail_id;
  std::optional<std::string> select_person_id;
  // The ids of each tab's rows as its last fill ordered them (role ids on the person tab).
  std::map<int, std::vector<std::string>> shown_order;

 private:
  void ClearRows();
};

}  // namespace game
