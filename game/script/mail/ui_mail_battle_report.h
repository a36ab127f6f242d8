// The frame of every report view: a title row (title, subject with the other player's link, the
// coordinate link) and a content row (the report's sentence with its links), below which each
// kind's view adds its rows.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/script/mail/ui_mail_basic.h"
#include "layouts/mail_main_zhanbao.h"
#include "layouts/mail_main_zhengwen.h"

namespace game {

class CReportMailMsg;

#define PREFAB_CONTROLS_CMailBattleReportInfoTitlePrefab LAYOUT_mail_main_zhanbao
class CMailBattleReportInfoTitlePrefab : public CPrefabGui {
  PREFAB_ROW(CMailBattleReportInfoTitlePrefab, "/gui/mail_main_zhanbao.gui")
  CMailBattleReportInfoTitlePrefab(CMailMsg* mail, std::string title_, std::string name_)
      : CPrefabGui(kTypeName), mail_data(mail), title(std::move(title_)), name(std::move(name_)) {}
  // A numeric payload opens that player's info screen; any other opens nothing.
  static void OnClickName(const std::string& payload);
  void OnClickLink();

  CMailMsg* mail_data;
  std::string title;
  std::string name;
  std::function<void()> link_func;
};

#define PREFAB_CONTROLS_CMailBattleReportInfoContentPrefab LAYOUT_mail_main_zhengwen
class CMailBattleReportInfoContentPrefab : public CPrefabGui {
  PREFAB_ROW(CMailBattleReportInfoContentPrefab, "/gui/mail_main_zhengwen.gui")
  CMailBattleReportInfoContentPrefab(CMailMsg* mail, std::string content_, bool translatable_)
      : CPrefabGui(kTypeName), mail_data(mail), content(std::move(content_)), translatable(translatable_) {}
  // The row's height: the text's, with the translate button below it when shown.
  void AdjustPanel();

  CMailMsg* mail_data;
  std::string content;
  bool translatable;
};

class CMailBattleReportPrefab : public CMailNormalBgPrefab {
  PREFAB_TYPE(CMailBattleReportPrefab)
  ~CMailBattleReportPrefab() override;

  std::string title;
  std::string name;
  std::string content;
  bool translatable = false;

 protected:
  CMailBattleReportPrefab(std::string_view type_name, engine::Scene* scene, CMailMsg* mail);
  // Builds the view once; the derived view's constructor calls it, so its hooks run.
  void Refresh();
  virtual void VirtualInit() {}
  virtual void VirtualRefresh() {}
  void VirtualShowed() override { ChangeIndex(); }
};

// A view whose content list's scroll position the mail window keeps while it is covered.
class CReportScrollContext {
 public:
  virtual ~CReportScrollContext() = default;
  // A number scrolls the list there; anything else changes nothing.
  virtual void SetContext(const Value& position) = 0;
  virtual double GetContext() = 0;

 protected:
  static void SetScroll(engine::Control* list, const Value& position);
  static double GetScroll(engine::Control* list);
};

// The view of a report mail's kind; none for a kind without one.
std::unique_ptr<CMailNormalBgPrefab> g_fnMakeReportView(engine::Scene* scene, CMailMsg* mail);

}  // namespace game
