// The rows single battle views are built from (the result word, both sides, the army pair, the
// playback and share row, an army with a cell per hero) and the base of the battle, defence and
// nest views.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/mail/report/ui_mail_battle_report_corps_battle.h"
#include "layouts/mail_main_zhanbao02_01.h"
#include "layouts/mail_main_zhanbao04.h"

namespace game {

#define PREFAB_CONTROLS_CCMailBattleReportBattleResultPrefab(ONE, ARRAY) ONE(lb_result, Label, 0)
class CCMailBattleReportBattleResultPrefab : public CPrefabGui {
  PREFAB_PIECE(CCMailBattleReportBattleResultPrefab)
  explicit CCMailBattleReportBattleResultPrefab(std::string result_) : CPrefabGui(kTypeName), result(std::move(result_)) {}
  std::string result;

 protected:
  void VirtualScrollListInitFinish() override { lb_result->text = result; }
};

// The sides block of one battle: the reader's side on the left.
class CMailBattleReportInfoPrefab : public CMailBattleReportCorpsInfoPrefab {
  PREFAB_TYPE(CMailBattleReportInfoPrefab)
  explicit CMailBattleReportInfoPrefab(CMailMsg* mail) : CMailBattleReportCorpsInfoPrefab(mail, kTypeName) {}

 protected:
  std::pair<CReportSideColumn, CReportSideColumn> Columns() const override;
};

// A report's share: its link pieces, and the chat system message id; no id, no share.
struct CReportShareLink {
  std::vector<CChatExParm> pieces;
  std::optional<int64_t> system_tid;
};

class CCMailBattleReportBattleButtonPrefab : public CPrefabGui {
 public:
  using CPrefabGui::CPrefabGui;
  static CReportShareLink GetLink(const CMailMsg& mail);
  CMailMsg* mail_data = nullptr;

 protected:
  // Opens the channel picker at the touch (x, y within the prefab) for mail_data's link pieces
  // followed by replay_link; nothing without a report or when it cannot be shared.
  void ShareWithReplayLink(double x, double y, std::vector<std::string> replay_link);
};

#define PREFAB_CONTROLS_CCMailBattleReportBattlePlaybackPrefab LAYOUT_mail_main_zhanbao04
class CCMailBattleReportBattlePlaybackPrefab : public CCMailBattleReportBattleButtonPrefab {
  PREFAB_ROW(CCMailBattleReportBattlePlaybackPrefab, "/gui/mail_main_zhanbao04.gui")
  explicit CCMailBattleReportBattlePlaybackPrefab(CMailMsg* mail) : CCMailBattleReportBattleButtonPrefab(kTypeName) {
    mail_data = mail;
  }
  void Play();
  // x, y: the touch within the row.
  void Share(double x, double y);
};

#define PREFAB_CONTROLS_CCMailBattleReportBattleHeroPrefab LAYOUT_mail_main_zhanbao02_01
class CCMailBattleReportBattleHeroPrefab : public CPrefabGui {
  PREFAB_ROW(CCMailBattleReportBattleHeroPrefab, "/gui/mail_main_zhanbao02_01.gui")
  CCMailBattleReportBattleHeroPrefab(const CBattleReportHero* hero, const CBattleReportArmy* army)
      : CPrefabGui(kTypeName), hero_data(hero), army_data(army) {}
  const CBattleReportHero* hero_data;
  const CBattleReportArmy* army_data;
};

#define PREFAB_CONTROLS_CCMailBattleReportBattleArmyPrefab(ONE, ARRAY) \
  ONE(lb_subject, Label, 0)                                             \
  ONE(lb_power, Label, 1)                                               \
  ONE(lb_side, Label, 2)                                                \
  ONE(lb_power_lost, Label, 3)                                          \
  ONE(scl_heroes, ScrollList, 10)
// One army with a cell per hero.
class CCMailBattleReportBattleArmyPrefab : public CPrefabGui {
  PREFAB_ROW(CCMailBattleReportBattleArmyPrefab)
  explicit CCMailBattleReportBattleArmyPrefab(const CBattleReportArmy* army, std::string_view type_name = kTypeName)
      : CPrefabGui(type_name), army_data(army) {}
  const CBattleReportArmy* army_data;
};

// The rows of battle and rally views from layout 2 on: result, resources, sides, then the army
// pairs and the playback row at the view's own numbers.
inline constexpr int kReportResultRow = 2;
inline constexpr int kReportResourceRow = 3;
inline constexpr int kReportSidesRow = 4;
void g_fnSetReportBattleLayouts(engine::Control* list, const std::string& result_layout, int pair_row, int playback_row);

class CMailBattleReportBattlePrefab : public CMailBattleReportPrefab, public CReportScrollContext {
 public:
  void SetContext(const Value& position) override { SetScroll(scl_content, position); }
  double GetContext() override { return GetScroll(scl_content); }

  std::string result_template_file;
  std::string result_text;
  std::string resource_title;

 protected:
  using CMailBattleReportPrefab::CMailBattleReportPrefab;
  // The battle result, 1 without a record.
  int BattleResult() const;
  void InfoInit();
  void TemplateFileInit();
  void ResultItemInit();
  void BattleItemInit();
};

}  // namespace game
