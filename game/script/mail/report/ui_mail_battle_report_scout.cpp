/*
 * Fills the scout report views and their rows. VirtualInit sets the texts; VirtualRefresh calls
 * HeadRows for the rows above the army caption and passes the layout number it returns to
 * ArmyRows, which adds the rest. The three views differ by overriding VirtualInit and HeadRows.
 * Each view refreshes in its own constructor, because a virtual call made from the base
 * constructor would not reach the override. The army and hero rows keep plain pointers into the
 * report, so the mail must outlive them.
 */
#include "game/script/mail/report/ui_mail_battle_report_scout.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

void CMailBattleReportInfoArmyPrefab::VirtualScrollListInitFinish() {
  const std::string leader = army_data->GetLeaderName();
  lb_subject->visible = !leader.empty();
  if (!leader.empty()) lb_subject->text = g_fnStringFormat("mail_report_army_captain", g_fnRichTextPlain(leader));
  lb_power->text = g_fnConvertUnitByDigit(army_data->GetPower(), 10);
  scl_troops->list()->SetTemplate(0, template_);
  ClearScrollList(scl_troops);
  // Troops are numbered from 1; a number that yields no troop adds no cell.
  for (int64_t n = 1; n <= army_data->GetTroopCount(); ++n)
    if (const CMailContentObjectFullArmyHero* hero = army_data->GetTroopByIndex(static_cast<double>(n)))
      AddScrollListNode<CMailBattleReportInfoArmyHeroPrefab>(scl_troops, 0, hero);
}

void CMailBattleReportInfoArmyHeroPrefab::VirtualScrollListInitFinish() {
  // Each piece of hero data may be absent. Face and soldier then show their unknown picture, the
  // others are just hidden, and both states are set every time.
  const auto face = hero_data->GetHeroIconWithQualityFrame();
  img_hero_unknown->visible = !face;
  img_face->visible = img_frame->visible = face.has_value();
  if (face) {
    img_face->image = face->first;
    img_frame->image = face->second;
  }
  const auto level = hero_data->GetHeroLevel();
  lb_level->visible = level.has_value();
  if (level) lb_level->text = std::to_string(*level);
  const auto rank = hero_data->GetHeroRankImg();
  img_rank->visible = rank.has_value();
  if (rank) img_rank->image = *rank;
  const auto soldier = hero_data->GetSoldierIconWithBg();
  img_soldier_unknown->visible = !soldier;
  img_soldier->visible = img_soldier_bg->visible = soldier.has_value();
  if (soldier) {
    img_soldier->image = soldier->first;
    img_soldier_bg->image = soldier->second;
  }
  const auto soldier_level = hero_data->GetSodierLevelImg();
  img_soldier_level->visible = soldier_level.has_value();
  if (soldier_level) img_soldier_level->image = *soldier_level;
  const auto count = hero_data->GetSoldierNumber();
  pb_soldiers->visible = count.has_value();
  // 50 of 200 soldiers gives 0.25; a maximum of 0 gives an empty bar instead of a division by
  // zero.
  if (count)
    pb_soldiers->progress =
        count->second == 0 ? 0.0 : static_cast<double>(count->first) / static_cast<double>(count->second);
}

void CMailBattleReportInfoUpgradeScoutPrefab::VirtualScrollListInitFinish() {
  lb_message->text = g_fnStringFormat("mail_report_scout_need_upgrade");
  btn_upgrade->text = g_fnStringFormat("mail_report_scout_go_upgrade");
  SetButton(btn_upgrade, [](const engine::ControlInput&) { GoUpgrade(); }, EBtnSoundType::Normal);
}

void CMailBattleReportInfoUpgradeScoutPrefab::GoUpgrade() { Raise(EVTID::TECH_TREE_OPEN, engine::Args(2, "2012", "1")); }

void CMailBattleReportInfoResourceAdditionPrefab::VirtualScrollListInitFinish() {
  lb_title->text = title;
  scl_res->list()->SetTemplate(0, kItemLayout);
  ClearScrollList(scl_res);
  for (int resource = 1; resource <= 3; ++resource) {
    const std::string icon(CPlayerAttribute::GetResourceIcon(resource).value_or(""));
    // The point adds income to one resource only: type 2 with 500 shows 0, 500, 0, and a type
    // outside 1 to 3 shows three zeros.
    const int64_t amount = type == resource ? num : 0;
    AddScrollListNode<CMailBattleReportResourceItemPrefab>(scl_res, 0, icon,
                                                           g_fnStringFormat("lang_common_brace_hourly", amount));
  }
}

void CMailBattleReportScoutPrefab::VirtualInit() {
  title = g_fnStringFormat("mail_report_scout_title");
  const auto* report = dynamic_cast<const CReportMailMsg*>(mail_data);
  name = g_fnStringFormat("mail_13013", report ? report->GetNameLink() : "");
  content = g_fnStringFormat("mail_report_scout_content", g_fnRichTextPlain(mail_data->GetSenderRoleName()));
  translatable = false;
}

int CMailBattleReportScoutPrefab::HeadRows() {
  scl_content->list()->SetTemplate(2, CMailBattleReportInfoResourcePrefab::kLayout);
  AddScrollListNode<CMailBattleReportInfoResourcePrefab>(scl_content, 2, mail_data,
                                                         g_fnStringFormat("mail_report_scout_resource"));
  return 3;
}

void CMailBattleReportScoutPrefab::VirtualRefresh() { ArmyRows(HeadRows()); }

// Takes three layout numbers from first on: 3, 4 and 5 below a resource row, 2, 3 and 4 for a
// resource tile. Numbering them from first keeps them clear of the layout HeadRows has set.
void CMailBattleReportScoutPrefab::ArmyRows(int first) {
  auto* report = dynamic_cast<CReportMailScoutMsg*>(mail_data);
  scl_content->list()->SetTemplate(first, CMailBattleReportInfoArmyTitlePrefab::kLayout);
  scl_content->list()->SetTemplate(first + 1, CMailBattleReportInfoArmyPrefab::kLayout);
  scl_content->list()->SetTemplate(first + 2, CMailBattleReportInfoUpgradeScoutPrefab::kLayout);
  AddScrollListNode<CMailBattleReportInfoArmyTitlePrefab>(scl_content, first, g_fnStringFormat("mail_report_army_title"));
  // A mail of another class still shows the caption, with nothing under it.
  if (!report) return;
  for (int64_t n = 1; n <= report->GetArmyCount(); ++n)
    if (const CMailContentObjectFullArmyData* army = report->GetArmyByIndex(static_cast<double>(n)))
      AddScrollListNode<CMailBattleReportInfoArmyPrefab>(scl_content, first + 1, army);
  // The upgrade row goes in last: level 3 of 5 adds it, 5 of 5 does not.
  const auto [own, highest] = report->GetTechLevel();
  if (own < highest) AddScrollListNode<CMailBattleReportInfoUpgradeScoutPrefab>(scl_content, first + 2);
}

// The base fills everything first; only the sentence is replaced, so the call must stay above the
// assignment.
void CMailBattleReportScoutResPrefab::VirtualInit() {
  CMailBattleReportScoutPrefab::VirtualInit();
  content = g_fnStringFormat("mail_report_scout_res_content", g_fnRichTextPlain(mail_data->GetSenderRoleName()));
}

// Does not build on the base version: the subject comes from the report's name rather than its
// link, and the sentence from the mail itself.
void CMailBattleReportScoutAllianceCollectionPrefab::VirtualInit() {
  title = g_fnStringFormat("mail_report_scout_title");
  const auto* report = dynamic_cast<const CReportMailScoutAllianceCollectionMsg*>(mail_data);
  name = g_fnStringFormat("mail_13013", g_fnRichTextPlain(report ? report->GetName() : ""));
  content = mail_data->GetSystemContent();
  translatable = false;
}

int CMailBattleReportScoutAllianceCollectionPrefab::HeadRows() {
  const auto* report = dynamic_cast<const CReportMailScoutAllianceCollectionMsg*>(mail_data);
  // The income row class derives from the resource row and uses its layout. Without a report its
  // type is 0, so all three amounts are 0.
  scl_content->list()->SetTemplate(2, CMailBattleReportInfoResourcePrefab::kLayout);
  AddScrollListNode<CMailBattleReportInfoResourceAdditionPrefab>(
      scl_content, 2, mail_data, g_fnStringFormat("mail_report_scout_resource_addition"),
      report ? report->GetAllianceBuffType() : 0, report ? report->GetAllianceBuffNum() : 0);
  return 3;
}

}  // namespace game
