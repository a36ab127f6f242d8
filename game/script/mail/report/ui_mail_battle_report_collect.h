// The gathering and transport report views and the resource row they show (the resources a
// mail carries).
#pragma once
#include <string>

#include "game/script/mail/ui_mail_battle_report.h"
#include "layouts/mail_main_ziyuan.h"
#include "layouts/mail_main_ziyuan_item.h"

namespace game {

#define PREFAB_CONTROLS_CMailBattleReportInfoResourcePrefab LAYOUT_mail_main_ziyuan
// The mail and title are stored at construction and read when the row is filled, so the mail must
// still exist then.
class CMailBattleReportInfoResourcePrefab : public CPrefabGui {
  PREFAB_ROW(CMailBattleReportInfoResourcePrefab, "/gui/mail_main_ziyuan.gui")
  static constexpr const char* kItemLayout = "/gui/mail_main_ziyuan_item.gui";
  CMailBattleReportInfoResourcePrefab(CMailMsg* mail, std::string title_)
      : CPrefabGui(kTypeName), mail_data(mail), title(std::move(title_)) {}
  CMailMsg* mail_data;
  // An empty title is allowed; the row then shows its resources under a blank heading.
  std::string title;
};

#define PREFAB_CONTROLS_CMailBattleReportResourceItemPrefab LAYOUT_mail_main_ziyuan_item
// One resource of the resource row.
class CMailBattleReportResourceItemPrefab : public CPrefabGui {
  PREFAB_ROW(CMailBattleReportResourceItemPrefab)
  CMailBattleReportResourceItemPrefab(std::string icon_, std::string amount_)
      : CPrefabGui(kTypeName), icon(std::move(icon_)), amount(std::move(amount_)) {}
  std::string icon;
  // Already shortened to display text by the caller, so it cannot be used for arithmetic.
  std::string amount;
};

class CMailBattleReportCollectPrefab : public CMailBattleReportPrefab {
  PREFAB_TYPE(CMailBattleReportCollectPrefab)
  CMailBattleReportCollectPrefab(engine::Scene* scene, CMailMsg* mail) : CMailBattleReportPrefab(kTypeName, scene, mail) {
    // Called from this constructor and not from a base one: during base construction a virtual
    // call would not reach the overrides below.
    Refresh();
  }

 protected:
  void VirtualInit() override;
  void VirtualRefresh() override;
};

class CMailBattleReportTransportPrefab : public CMailBattleReportPrefab {
  PREFAB_TYPE(CMailBattleReportTransportPrefab)
  CMailBattleReportTransportPrefab(engine::Scene* scene, CMailMsg* mail)
      : CMailBattleReportPrefab(kTypeName, scene, mail) {
    // Needs the mail stored by the base constructor, which has finished by the time this body
    // runs.
    Refresh();
  }

 protected:
  // Sets the texts only; the resource row is added in VirtualRefresh.
  void VirtualInit() override;
  void VirtualRefresh() override;
};

}  // namespace game
