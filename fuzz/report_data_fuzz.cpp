// Feeds arbitrary text as the content of a report of every kind: the factory builds the report
// object, its data and texts are read, and its view is built headless in the mail window's scene
// of a game loaded over the sample assets. Bad input gives reports
// without data or with empty parts, or the view that says the report cannot be read, never a
// crash; a role link keeps a numeric payload.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "bench/loaded_game.h"
#include "engine/gui/rich_markup.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/script/common/rich_text.h"
#include "game/script/mail/report/report_collect.h"
#include "game/script/mail/report/report_corps_battle.h"
#include "game/script/mail/ui_mail_battle_report.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckLinks(const std::string& text) {
  for (const engine::RichLink& link : engine::RichLinks(text)) Check(game::g_fnIsDigitsId(link.payload));
}

void ReadArmy(const game::CBattleReportArmy& army) {
  int64_t cause = 0;
  for (const game::CBattleReportHero& hero : army.hero_array) {
    Check(hero.base_data != nullptr);
    cause += hero.cause_damage;
    hero.base_data->GetSoldierIconWithBg();
    hero.base_data->GetSoldierNumber();
  }
  Check(cause == army.total_cause_damage);
  army.GetLeaderFace();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* eng = [] {
    auto* e = new engine::Engine({.manual_clock = true, .resource_root = CLIENT_ASSETS_DIR});
    bench_support::LoadGame(*e);
    return e;
  }();
  static game::CUIBaseController* window = game::CUIManage::Singleton().GetUIController("CMailMainUI");
  Check(window != nullptr);
  eng->console().Clear();
  // Nothing reads the raised events back here: the history would only grow over the run.
  eng->events().ClearHistory();
  const std::string text(reinterpret_cast<const char*>(data), size);
  bool unreadable_shown = false;
  static constexpr int kKinds[] = {20001, 20002, 20003, 20005, 20006, 20007, 20008, 20011, 20012, 20013, 20014};
  for (int kind : kKinds) {
    game::CProtoMailInfo record;
    record.FunctionId = kind;
    record.ContentText = text;
    record.SenderRoleId = "2002";
    record.SenderRoleName = text.substr(0, 16);
    record.ParamN64_1 = static_cast<int64_t>(size % 7) - 1;
    const auto report = game::g_fnMakeReportMail(record);
    Check(report != nullptr);
    if (auto* battle = dynamic_cast<game::CReportMailBattleMsg*>(report.get())) {
      if (const game::CBattleReportData* d = battle->GetBattleReportData())
        for (const game::CBattleReportArmy& army : d->army_array) ReadArmy(army);
    }
    if (auto* rally = dynamic_cast<game::CReportMailCorpsBattleMsg*>(report.get())) {
      if (const game::CCorpsBattleReportData* d = rally->GetCorpsData()) {
        for (const game::CBattleReportArmy& army : d->off_army_array) ReadArmy(army);
        for (const game::CCorpsBattleReportArmy& b : d->corps_battle_army_array) {
          if (const game::CBattleReportArmy* off = b.GetOffenceTeam()) {
            const auto [cause, suffer] = d->GetDamageStatistics(static_cast<double>(off->rid), 1);
            Check(cause >= 0.0 && suffer >= 0.0);
          }
        }
        d->GetOffenceLosePercent();
      }
      CheckLinks(rally->GetNameLink());
      rally->GetSystemContent();
      rally->GetResourceTitle();
      rally->GetFaceIcon();
    }
    if (auto* scout = dynamic_cast<game::CReportMailScoutMsg*>(report.get())) {
      for (int64_t n = 1; n <= scout->GetArmyCount(); ++n) {
        const game::CMailContentObjectFullArmyData* army = scout->GetArmyByIndex(static_cast<double>(n));
        Check(army != nullptr);
        for (int64_t t = 1; t <= army->GetTroopCount(); ++t) Check(army->GetTroopByIndex(static_cast<double>(t)));
      }
      Check(scout->GetArmyByIndex(0) == nullptr);
      CheckLinks(scout->GetNameLink());
    }
    if (auto* transport = dynamic_cast<game::CReportMailTransportMsg*>(report.get())) CheckLinks(transport->GetName());
    // Every kind listed has a view; building it reads every row a player would see. A document
    // that does not read gives every kind the same view, built once an input.
    if (report->IsUnreadable()) {
      if (unreadable_shown) continue;
      unreadable_shown = true;
    }
    auto view = game::g_fnMakeReportView(window->gui_scene, report.get());
    Check(view != nullptr);
    Check(view->GetScrollListItemCount(view->scl_content) >= 2);
  }
  return 0;
}
