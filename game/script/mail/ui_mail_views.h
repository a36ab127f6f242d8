// The single-mail views of the mail window: a system mail (title, attachments, body with links,
// claim and the yes/no answer) and an alliance mail (header, text, translate and reply).
#pragma once
#include <string>

#include "game/script/common/abstract_item.h"
#include "game/script/mail/ui_mail_basic.h"
#include "layouts/mail_main_fujian.h"
#include "layouts/mail_main_fujian02_01.h"
#include "layouts/mail_main_lianmeng.h"
#include "layouts/mail_main_zhengwen.h"

namespace game {

#define PREFAB_CONTROLS_CMailSystemTitlePrefab LAYOUT_mail_main_fujian
// The .cpp defines VirtualScrollListInitFinish for this class although the body does not declare
// it; the declaration comes from PREFAB_ROW.
class CMailSystemTitlePrefab : public CPrefabGui {
  PREFAB_ROW(CMailSystemTitlePrefab, "/gui/mail_main_fujian.gui")
  static constexpr const char* kCellLayout = "/gui/mail_main_fujian02_01.gui";
  explicit CMailSystemTitlePrefab(CMailMsg* mail) : CPrefabGui(kTypeName), mail_data(mail) {}
  // Not owned: the mail must outlive the row, as in the other rows here.
  CMailMsg* mail_data;
};

#define PREFAB_CONTROLS_CMailContentPrefab LAYOUT_mail_main_zhengwen
// The body row of the system and alliance views ("/gui/mail_main_zhengwen.gui").
class CMailSystemContentPrefab : public CPrefabGui {
  PREFAB_TYPE(CMailSystemContentPrefab, "/gui/mail_main_zhengwen.gui")
  explicit CMailSystemContentPrefab(CMailMsg* mail) : CPrefabGui(kTypeName), mail_data(mail) {}
  CMailMsg* mail_data;
  // Given explicitly because the control list is shared and carries neither class's name. Changing
  // that layout affects CMailAllianceContentPrefab too.
  PREFAB_CONTROLS(PREFAB_CONTROLS_CMailContentPrefab)

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CMailSystemRewardItemPrefab LAYOUT_mail_main_fujian02_01
class CMailSystemRewardItemPrefab : public CPrefabGui {
  PREFAB_ROW(CMailSystemRewardItemPrefab)
  explicit CMailSystemRewardItemPrefab(CAbstractItem item) : CPrefabGui(kTypeName), item_data(std::move(item)) {}
  // Held by value, so the cell and its click handler do not depend on the mail's item list staying
  // as it was.
  CAbstractItem item_data;
};

class CMailSystemPrefab : public CMailNormalBgPrefab {
  PREFAB_TYPE(CMailSystemPrefab)
  CMailSystemPrefab(engine::Scene* scene, CMailMsg* mail);
  // Rebuilds both rows, so pointers to earlier rows are no longer valid afterwards.
  void RefreshAll();

 protected:
  void VirtualShowed() override { ChangeIndex(); }
};

#define PREFAB_CONTROLS_CMailAllianceTitlePrefab LAYOUT_mail_main_lianmeng
class CMailAllianceTitlePrefab : public CPrefabGui {
  PREFAB_ROW(CMailAllianceTitlePrefab, "/gui/mail_main_lianmeng.gui")
  explicit CMailAllianceTitlePrefab(CMailMsg* mail) : CPrefabGui(kTypeName), mail_data(mail) {}
  CMailMsg* mail_data;
};

class CMailAllianceContentPrefab : public CPrefabGui {
  PREFAB_TYPE(CMailAllianceContentPrefab)
  explicit CMailAllianceContentPrefab(CMailMsg* mail) : CPrefabGui(kTypeName), mail_data(mail) {}
  // Rereads the text and translation state in place; also called by VirtualScrollListInitFinish
  // for the first fill.
  void Refresh();
  // Toggles between the original and the translated text, depending on the mail's current state.
  void OnTranslateClick();
  CMailMsg* mail_data;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CMailContentPrefab)

 protected:
  void VirtualScrollListInitFinish() override;
};

class CMailAlliancePrefab : public CMailNormalBgPrefab {
  PREFAB_TYPE(CMailAlliancePrefab)
  CMailAlliancePrefab(engine::Scene* scene, CMailMsg* mail);
  // Called by the constructor to set the templates and create the rows. Refresh relies on those
  // rows and is the lighter call when only the translation has changed.
  void UpdateAll();
  void Refresh();

 protected:
  void VirtualShowed() override;
};

}  // namespace game
