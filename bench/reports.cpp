// A rally report of 50 armies a side and 100 single battles made into its report object, beside
// the JSON parse of the same text in the same run; and the view of a report whose document does
// not read, the one most bad input gets.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/json/json_reader.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/script/mail/report/report_collect.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/mail/report/report_corps_battle.h"
#include "game/script/mail/ui_mail_battle_report.h"
#include "loaded_game.h"

namespace {

std::string Army(int role, int64_t power) {
  std::string heroes;
  for (int h = 1; h <= 5; ++h) {
    if (h > 1) heroes += ",";
    heroes += R"({"BaseData":{"HeroTid":)" + std::to_string(h) + R"(,"SoldierTid":1001,"HeroLevel":10,"SoldierNum":100,)"
              R"("MaxSoldierNum":200},"AfterSoldierNum":50,"CauseDamage":)" + std::to_string(role % 97 + h) +
              R"(,"SufferDamage":)" + std::to_string(role % 31 + h) + "}";
  }
  return R"({"RoleId":")" + std::to_string(role) + R"(","HeroArray":[)" + heroes + R"(],"BeforeArmyPowerVal":)" +
         std::to_string(power) + R"(,"AfterArmyPowerVal":)" + std::to_string(power / 2) + "}";
}

std::string RallyText() {
  std::string off, def, battles, roles;
  for (int i = 0; i < 50; ++i) {
    off += (i ? "," : "") + Army(1000 + i, 5000 + i * 37 % 900);
    def += (i ? "," : "") + Army(2000 + i, 4000 + i * 53 % 700);
    roles += std::string(i ? "," : "") + R"({"RoleId":")" + std::to_string(1000 + i) + R"(","RoleName":"Role )" +
             std::to_string(i) + R"(","BindName":1})";
  }
  for (int b = 0; b < 100; ++b)
    battles += std::string(b ? "," : "") + R"({"BattleUid":")" + std::to_string(900000 + b) + R"(","BattleResult":1,"ArmyArray":[)" +
               Army(1000 + b % 50, 5000) + "," + Army(2000 + b % 50, 4000) + "]}";
  return R"({"BattleResult":1,"TargetType":1,"OffRoleId":"1000","DefRoleId":"2000","OffArmyArray":[)" + off +
         R"(],"DefArmyArray":[)" + def + R"(],"BattleArray":[)" + battles + R"(],"RoleArray":[)" + roles +
         R"(],"OffBeforeTotalPowerVal":250000,"OffAfterTotalPowerVal":125000,"DefBeforeTotalPowerVal":200000,)"
         R"("DefAfterTotalPowerVal":100000})";
}

// Loads the game once over the sample assets, for the view's layouts and tables.
void LoadOnce() {
  static const bool loaded = [] {
    auto* e = new engine::Engine({.manual_clock = true, .resource_root = CLIENT_ASSETS_DIR});
    bench_support::LoadGame(*e);
    return true;
  }();
  (void)loaded;
}

const std::string& Text() {
  LoadOnce();
  static const std::string text = RallyText();
  return text;
}

// The rally report's mail record as the mail list brings it.
game::CProtoMailInfo RallyRecord() {
  game::CProtoMailInfo record;
  record.MailId = uint64_t{9001};
  record.FunctionId = 20007;
  record.ContentText = Text();
  return record;
}

void BM_ReportsJsonParse(benchmark::State& state) {
  const std::string& text = Text();
  for (auto _ : state) {
    auto doc = engine::JsonDocument::Parse(text);
    if (!doc) state.SkipWithError("the rally document did not parse");
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_ReportsJsonParse)->Unit(benchmark::kMillisecond);

void BM_ReportsRallyRecord(benchmark::State& state) {
  const game::CProtoMailInfo record = RallyRecord();
  for (auto _ : state) {
    auto report = game::g_fnMakeReportMail(record);
    const auto* rally = dynamic_cast<const game::CReportMailCorpsBattleMsg*>(report.get());
    if (!rally || !rally->GetCorpsData() || rally->GetCorpsData()->corps_battle_army_array.size() != 100)
      state.SkipWithError("the rally report did not read");
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_ReportsRallyRecord)->Unit(benchmark::kMillisecond);

// The report object made and its view built in the mail window's scene: every row of the rally.
void BM_ReportsRallyRecordAndView(benchmark::State& state) {
  const game::CProtoMailInfo record = RallyRecord();
  game::CUIBaseController* window = game::CUIManage::Singleton().GetUIController("CMailMainUI");
  if (!window) {
    state.SkipWithError("no mail window");
    return;
  }
  for (auto _ : state) {
    auto report = game::g_fnMakeReportMail(record);
    auto view = game::g_fnMakeReportView(window->gui_scene, report.get());
    if (!view || view->GetScrollListItemCount(view->scl_content) < 55) state.SkipWithError("the rally view did not build");
    benchmark::DoNotOptimize(view);
  }
}
BENCHMARK(BM_ReportsRallyRecordAndView)->Unit(benchmark::kMillisecond);

// The view that says the report cannot be read, built for a report made once: the rally text
// cut short.
void BM_ReportsUnreadableView(benchmark::State& state) {
  game::CProtoMailInfo record;
  record.MailId = uint64_t{9002};
  record.FunctionId = 20007;
  record.ContentText = Text().substr(0, Text().size() / 2);
  game::CUIBaseController* window = game::CUIManage::Singleton().GetUIController("CMailMainUI");
  const auto report = game::g_fnMakeReportMail(record);
  const auto* read = dynamic_cast<const game::CReportMailMsg*>(report.get());
  if (!window || !read || !read->IsUnreadable()) {
    state.SkipWithError("no mail window, or the cut report reads");
    return;
  }
  for (auto _ : state) {
    auto view = game::g_fnMakeReportView(window->gui_scene, report.get());
    if (!view || view->GetScrollListItemCount(view->scl_content) != 2) state.SkipWithError("the view did not build");
    benchmark::DoNotOptimize(view);
  }
}
BENCHMARK(BM_ReportsUnreadableView)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
