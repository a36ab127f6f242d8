/*
 * Drives three screens: the war rank of alliances with a live status line, the war rules, and the
 * dedication and contribution ranks of roles. Rows come from CAllianceFortMgr or from queries that
 * answer later through callbacks. Alliance details may not be known yet when a row is built, so
 * rows can be completed or redrawn afterwards. For the war rank, the open event prepares the page,
 * the ready event builds the rows, and a timer keeps filling rows and status while the page is
 * visible.
 */
#include "game/script/sandtable/ui_sandtable_fort_rank.h"

#include <algorithm>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/alliance_war_value.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_common_function.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_alliance_info.h"

namespace game {

using game_client::Find;

namespace {

// Returns a borrowed pointer, null when the manager or its rank is missing. Callers fetch it anew
// each time instead of storing it.
CAllianceFortRank* Rank() {
  CAllianceFortMgr* forts = Find(&CGameClient::mgr_alliance_fort);
  return forts ? forts->rank.get() : nullptr;
}

// The shared_ptr keeps the record alive while a row reads from it; null means there is nothing to
// show yet.
std::shared_ptr<const COtherAllianceBase> Alliance(const std::string& id) {
  COtherAllianceBaseMgr* alliances = Find(&CGameClient::mgr_other_alliance_info);
  return alliances ? alliances->GetInfo(id) : nullptr;
}

std::string Unit(int64_t value) { return g_fnConvertUnitByDigit(value, 10); }

}  // namespace

// ---------------------------------------------------------------- war rank

void CSandtableFortRankItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(position));
  Fill();
}

// Returns true once the row is complete, so it can be called repeatedly: a finished row returns at
// once, and one whose alliance is missing or not valid leaves the flag unset and is tried again on
// the next pass.
bool CSandtableFortRankItemPrefab::Fill() {
  if (filled) return true;
  const auto alliance = Alliance(row.alliance_id);
  if (!alliance || !alliance->IsValid()) return false;
  filled = true;
  lb_position->text = std::to_string(position);
  lb_name->text = alliance->GetAllianceName();
  const CAllianceFortRank* rank = Rank();
  // The share is worked out from the score, the ring count and the fort id; total takes no part in
  // it. The ring count is clamped before it is narrowed to int32, so a negative count becomes 0,
  // and an unknown fort id is passed as 0.
  const int64_t share = alliance_war_value::FortScoreShare(
      row.score, static_cast<int32_t>(std::clamp<int64_t>(CAllianceFortMgr::RingCount(), 0, INT32_MAX)),
      rank && rank->GetBuildingId() ? static_cast<int32_t>(*rank->GetBuildingId()) : 0);
  // Total only decides whether the share is shown: with a score of 1500 and a share of 30 the
  // label reads 1500(30%), but with a total of 0 the percentage is 0.
  lb_score->text = std::to_string(row.score) + "(" + std::to_string(total > 0 ? share : 0) + "%)";
  sandtable_fort::DrawFlag(img_flag, alliance->GetAllianceFlagId());
  return true;
}

CSandtableFortRankPrefab::CSandtableFortRankPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_rank->list()->SetTemplate(0, kItemLayout);
  SetButton(btn_help, [](const engine::ControlInput&) { Raise(EVTID::SANDTABLE_FORT_RANK_RULE_OPEN); },
            EBtnSoundType::Normal);
}

void CSandtableFortRankPrefab::Setup() {
  const CAllianceFortMgr* forts = Find(&CGameClient::mgr_alliance_fort);
  img_status->image = forts ? forts->GetStatusIcon().value_or("") : "";
  lb_title->text = g_fnStringFormat("fort_rank_title");
  const char* columns[] = {"fort_rank_count_row", "fort_rank_alliance_row", "fort_rank_score_row"};
  for (int i = 0; i < 3; ++i) lb_column[i]->text = g_fnStringFormat(columns[i]);
}

// Rebuilds the list from nothing, so a repeated ready event does not double the rows. Without rank
// data the list stays empty.
void CSandtableFortRankPrefab::Ready() {
  ClearScrollList(scl_rank);
  const CAllianceFortRank* rank = Rank();
  if (!rank) return;
  const int64_t total = rank->GetTotalScore();
  int position = 0;
  // Positions are 1, 2, 3 in the order of the rank list; nothing is sorted here, and equal scores
  // still get different positions.
  for (const SFortRankRow& row : rank->GetRankList())
    AddScrollListNode<CSandtableFortRankItemPrefab>(scl_rank, 0, row, ++position, total);
  FillRows();
  FillStatus();
}

void CSandtableFortRankPrefab::FillRows() {
  // Each row fills once its own alliance is known: one alliance the cache never confirms leaves
  // only its own row blank.
  bool waiting = false;
  const int count = GetScrollListItemCount(scl_rank);
  // Fill stands before the || so that short-circuiting cannot skip it: if row 1 is still waiting,
  // row 2 gets its call all the same.
  for (int i = 0; i < count; ++i)
    if (auto* row = dynamic_cast<CSandtableFortRankItemPrefab*>(GetScrollListItem(scl_rank, i)))
      waiting = !row->Fill() || waiting;
  // Raised once per pass, however many rows are blank, and again on later passes until each row is
  // filled.
  if (waiting) Raise(EVTID::SANDTABLE_FORT_RANK_UPDATE);
}

void CSandtableFortRankPrefab::FillStatus() {
  const CAllianceFortRank* rank = Rank();
  const CAllianceFortMgr* forts = Find(&CGameClient::mgr_alliance_fort);
  // With no status known yet, the labels keep what they had.
  if (!rank || !rank->GetStatus()) return;
  switch (*rank->GetStatus()) {
    case EFortStatus::Close: lb_status->text = g_fnStringFormat("fort_close_status"); break;
    case EFortStatus::BattleEnd:
      lb_status->text = g_fnStringFormat("fort_battle_end_status");
      lb_time->text = g_fnStringFormat("fort_occupied");
      break;
    case EFortStatus::Open: {
      lb_status->text = g_fnStringFormat("fort_open_status");
      const auto [left, ended] = rank->GetLeftTime();
      // The order of the tests matters: an ended war reads as occupied whatever its end time.
      // Otherwise an end time above 0 gives the countdown, and a missing one counts as 0 and reads
      // as not occupied.
      if (ended) lb_time->text = g_fnStringFormat("fort_occupied");
      else if (rank->GetEndTime().value_or(0) > 0) lb_time->text = g_convert_time_to_str(static_cast<double>(left));
      else lb_time->text = g_fnStringFormat("fort_not_occupied");
      break;
    }
  }
  img_status->image = forts ? forts->GetStatusIcon().value_or("") : "";
  // The pair holds the text colour first and the background second; without one the label keeps
  // its present colours.
  if (const auto colors = forts ? forts->GetStatusTextColor() : std::nullopt) {
    lb_status->foreground = colors->first;
    lb_status->background = colors->second;
  }
}

CSandtableFortRankUI::CSandtableFortRankUI(std::string name)
    : CSandtableFortFramedUI(std::move(name), EVTID::SANDTABLE_FORT_RANK_CLOSE, true) {
  ui_main = CreatePrefab<CSandtableFortRankPrefab>(gui_scene);
  ui_main->Visible(false);
  ui_bg->fn_back = [] { Raise(EVTID::SANDTABLE_FORT_RANK_CLOSE); };
  // Sets up the title, icon and column heads only. The rows wait for the ready event, which calls
  // Ready. An event argument of 0 shows the back click.
  SetEventCallback(EVTID::SANDTABLE_FORT_RANK_OPEN, [this](const engine::EventArgs& args) {
    const CAllianceFortRank* rank = Rank();
    ui_bg->SetTitle(rank ? rank->GetFortName() : "");
    ui_main->Setup();
    ui_bg->ShowBackClick(args.i == 0);
    Init();
  });
  SetEventCallback(EVTID::SANDTABLE_FORT_RANK_READY_OPEN, [this](const engine::EventArgs&) { ui_main->Ready(); });
}

void CSandtableFortRankUI::VirtualShow() {
  CSandtableFortFramedUI::VirtualShow();
  // The check keeps a second show without a hide between them from creating another timer and
  // losing the first one's id.
  if (timer == -1) timer = CreateTimer(1.0 / 30);
}

void CSandtableFortRankUI::VirtualHide() {
  if (timer != -1) DestroyTimer(timer);
  // Back to -1, so that the next VirtualShow creates a new timer and a second hide does not
  // destroy the old id again.
  timer = -1;
  CSandtableFortFramedUI::VirtualHide();
}

void CSandtableFortRankUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  // Ticks of other timers are ignored, and a hidden page does no work.
  if (timer_id != timer || !ui_main->GetVisible()) return;
  ui_main->FillRows();
  ui_main->FillStatus();
}

// ---------------------------------------------------------------- rules

void CSandtableRulePrefab::VirtualScrollListInitFinish() {
  lb_text->text = "\n" + g_fnStringFormat(
                             "alliance_fort_help_desc",
                             g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_FORTRESS_TIME_MIN_RATE, 20).AsInt(),
                             g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_FORTRESS_FORCE_END_CD, 72).AsInt());
  // The height can only be measured once the text is set, and the row size below depends on it: a
  // text 240 high gives a row of 250.
  lb_text->height = Eng().gui().metrics().TextHeight(*lb_text);
  SetSize(lb_text->width, lb_text->height + 10);
}

void CSandtableTablePrefab::VirtualScrollListInitFinish() {
  lb_left[0]->text = g_fnStringFormat("alliance_fort_help_fortwar_duration");
  lb_right[0]->text = g_fnStringFormat("alliance_fort_help_countdonw");
  const CAllianceFortRank* rank = Rank();
  // With no rank or no building id the comparison is false, so the table falls back to the edge
  // column.
  const bool central = rank && rank->GetBuildingId() == kCentralFortBuildingId;
  // Index 0 holds the column heads, so the data starts at 1. The text keys count from 0 while the
  // table rows count from 1: i = 1 uses fortwar_time_000 with row 1, and i = 5 uses
  // fortwar_time_004 with row 5.
  for (int i = 1; i <= 5; ++i) {
    lb_left[i]->text = g_fnStringFormat("fortwar_time_00" + std::to_string(i - 1));
    const WovRecordPtr row = wov_fortwar_time ? wov_fortwar_time->GetDataSafe(i) : nullptr;
    // A missing table, row or column value leaves the cell blank.
    lb_right[i]->text = row ? std::string(row->GetString(central ? "Countdown_central" : "Countdown_edge").value_or("")) : "";
  }
}

CSandtableFortRankRulePrefab::CSandtableFortRankRulePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // The template numbers must match those passed in Fill: 0 for the rule text, 1 for the countdown
  // table.
  scl_rules->list()->SetTemplate(0, "/gui/sandtable_guize_item1.gui");
  scl_rules->list()->SetTemplate(1, "/gui/sandtable_guize_item2.gui");
}

void CSandtableFortRankRulePrefab::Fill() {
  // Opening the rules again would otherwise add a second text and table below the first.
  ClearScrollList(scl_rules);
  AddScrollListNode<CSandtableRulePrefab>(scl_rules, 0);
  AddScrollListNode<CSandtableTablePrefab>(scl_rules, 1);
  RefreshScrollList(scl_rules);
}

CSandtableFortRankRuleUI::CSandtableFortRankRuleUI(std::string name)
    : CSandtableFortFramedUI(std::move(name), EVTID::SANDTABLE_FORT_RANK_RULE_CLOSE) {
  ui_main = CreatePrefab<CSandtableFortRankRulePrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::SANDTABLE_FORT_RANK_RULE_OPEN, [this](const engine::EventArgs& args) {
    rank = args.i;
    ui_main->Fill();
    ui_bg->SetTitle(g_fnStringFormat("alliance_fort_help_title"));
    Init();
  });
  SetEventCallback(EVTID::SANDTABLE_FORT_RANK_RULE_CHANGED,
                   [this](const engine::EventArgs&) { ui_main->RefreshScrollList(ui_main->scl_rules); }, false);
}

void CSandtableFortRankRuleUI::VirtualShow() {
  ui_bg->ShowBackClick(true);
  CSandtableFortFramedUI::VirtualShow();
}

// ---------------------------------------------------------------- dedication and contribution

void CSandtableFortDedicationRankItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(position));
  lb_position->text = Unit(position);
  lb_score->text = Unit(row.score);
  Draw();
}

// Reads name, face and alliance afresh on each call and touches neither position nor score, so it
// can be repeated when cached data changes.
void CSandtableFortDedicationRankItemPrefab::Draw() {
  const auto [name, face] = sandtable_fort::RoleNameFace(row.role_id);
  lb_name->text = name;
  img_face->image = face;
  const auto alliance = Alliance(row.alliance_id);
  lb_alliance->text = alliance ? alliance->GetAllianceName() : "";
  // An unknown alliance draws with flag id 0 and a blank name instead of skipping the row.
  sandtable_fort::DrawFlag(img_flag, alliance ? alliance->GetAllianceFlagId() : 0);
}

void CSandtableFortContributeRankItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(position));
  lb_position->text = Unit(position);
  lb_score->text = Unit(row.score);
  // A rank of 0 means there is none to show, so the label stays blank.
  lb_server_rank->text = row.rank == 0 ? "" : Unit(row.rank);
  // Exactly one of the two backgrounds shows, which stripes the list: position 1 is odd, position
  // 2 even.
  img_bg_odd->visible = position % 2 != 0;
  img_bg_even->visible = position % 2 == 0;
  sandtable_fort::MenuOnRelease(*this, lb_name, row.role_id);
  Draw();
}

void CSandtableFortContributeRankItemPrefab::Draw() {
  const auto [name, face] = sandtable_fort::RoleNameFace(row.role_id);
  lb_name->text = name;
  img_face->image = face;
}

CSandtableFortDedicationRankPrefab::CSandtableFortDedicationRankPrefab(const char* name, engine::Scene* scene,
                                                                       Columns columns)
    : CPrefabGui(name), columns(columns) {
  Load(scene, kLayout);
  scl_rank->list()->SetTemplate(0, "/gui/sandtable_zhandougongxianpaihang_item01.gui");
  scl_rank->list()->SetTemplate(1, "/gui/sandtable_zhandougongxianpaihang_item02.gui");
}

void CSandtableFortDedicationRankPrefab::VirtualShowed() {
  // The loop is bounded by columns, so lb_column needs at least as many labels as there are column
  // texts.
  for (std::size_t i = 0; i < columns.size(); ++i) lb_column[i]->text = g_fnStringFormat(columns[i]);
}

// Replaces the whole list, with positions counted from 1 in the order received; an empty answer
// leaves an empty list.
void CSandtableFortDedicationRankPrefab::UpdateRank(const std::vector<SFortDedicationRow>& rows) {
  ClearScrollList(scl_rank);
  int position = 0;
  for (const SFortDedicationRow& row : rows) AddRow(++position, row);
}

CSandtableFortDedicationRankUI::CSandtableFortDedicationRankUI(std::string name)
    : CSandtableFortFramedUI(std::move(name), EVTID::SANDTABLE_FORT_DEDICATION_RANK_CLOSE) {
  ui_act = CreatePrefab<CSandtableFortDedicationRankActPrefab>(gui_scene);
  ui_contribute = CreatePrefab<CSandtableFortContributeRankPrefab>(gui_scene);
  ui_act->Visible(false);
  ui_contribute->Visible(false);
  SetEventCallback(EVTID::SANDTABLE_FORT_DEDICATION_RANK_OPEN, [this](const engine::EventArgs& args) {
    ui_bg->SetTitle(g_fnStringFormat("fort_contribution_rank"));
    // The queries below may answer after this screen is gone. The callbacks hold only this
    // weak_ptr, and check it before they use the captured this.
    const std::weak_ptr<const int> life = life_;
    if (args.i == 2) {
      CAllianceFortMgr* forts = Find(&CGameClient::mgr_alliance_fort);
      int64_t building = 0;
      const std::string text = args.Text(1);
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), building);
      // The whole text has to be a number: for 12x the parse stops at x, so end is not the end of
      // the text and the id is rejected; an empty text fails through ec.
      auto* central = forts && ec == std::errc() && end == text.data() + text.size()
                          ? dynamic_cast<CAllianceCentralFortInfo*>(forts->GetFortInfo(building))
                          : nullptr;
      // A fort that is not central fails the dynamic_cast and stops here, as do a bad id and a
      // missing manager, so no page opens.
      if (!central || !central->contribute_rank) return;
      central->contribute_rank->SendQueryFortWarRank([this, life](const std::vector<SFortContributeRow>& rows) {
        if (life.expired()) return;
        std::vector<SFortDedicationRow> out;
        // Contribution rows are converted to the dedication row type so that both pages share
        // Receive and UpdateRank. They carry no alliance, so "0" fills that field.
        for (const SFortContributeRow& r : rows) out.push_back({r.role_id, "0", r.rank, r.score});
        Receive(2, out);
      });
      return;
    }
    CPointsActivityManager* activities = Find(&CGameClient::mgr_points_activity);
    if (!activities) return;
    activities->QueryRankingList(static_cast<int32_t>(EMapActivity::FortActivity),
                                 [this, life](const std::vector<CPointsActivityRank>& rows) {
                                   if (life.expired()) return;
                                   std::vector<SFortDedicationRow> out;
                                   // These rows have an alliance but no separate rank, which is
                                   // set to 0.
                                   for (const CPointsActivityRank& r : rows) out.push_back({r.role_id, r.alliance_id, 0, r.score});
                                   Receive(1, out);
                                 });
  });
  const auto refresh = [this](const engine::EventArgs&) {
    CPrefabGui* page = Page();
    // The cast holds because both pages derive from CSandtableFortDedicationRankPrefab. A hidden
    // page is skipped.
    if (page && page->GetVisible()) page->RefreshScrollList(static_cast<CSandtableFortDedicationRankPrefab*>(page)->scl_rank);
  };
  SetEventCallback(EVTID::ROLE_INFO_UPDATE, refresh, false);
  SetEventCallback(EVTID::ALLIANCE_BASE_INFO_UPDATE, refresh, false);
}

CPrefabGui* CSandtableFortDedicationRankUI::Page() {
  // Any value other than 2 selects the activity page.
  return page == 2 ? static_cast<CPrefabGui*>(ui_contribute) : ui_act;
}

void CSandtableFortDedicationRankUI::Receive(int for_page, const std::vector<SFortDedicationRow>& rows) {
  // Page() still names the old page here, so it has to be hidden before page is overwritten. The
  // switch waits for the answer, so the old page stays up until the new rows are there.
  if (IsShowing() && for_page != page) Page()->Visible(false);
  page = for_page;
  // The rows are put in before the page is made visible, so it does not appear with the previous
  // list.
  static_cast<CSandtableFortDedicationRankPrefab*>(Page())->UpdateRank(rows);
  if (IsShowing()) Page()->Visible(true, true);
  Init();
}

void CSandtableFortDedicationRankUI::VirtualShow() {
  ui_bg->ShowBackClick(true);
  CSandtableFortFramedUI::VirtualShow();
}

SCREEN_MODULE_SETUP(ui_sandtable_fort_rank, CSandtableFortRankUI, CSandtableFortRankRuleUI,
                    CSandtableFortDedicationRankUI)

}  // namespace game
