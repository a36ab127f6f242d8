/*
 * Shows the running activities as a list beside the details of the chosen one, on one of two
 * pages: a general page, and a separate page for the alliance festival. A tap on a list row
 * requests fresh data and raises an event; OnRefreshSelected then picks the page, hands it the
 * activity and has it rebuild its rows. The screen keeps the choice as an id in select, while the
 * pages keep a pointer in selected_act, so a refresh looks the activity up again. Arriving data
 * comes back as events that rebuild the rows, and a one-second timer updates the countdowns
 * between them.
 */
#include "game/script/ui_points_activity.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/ui_alliance_activity.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/other_role_info.h"
#include "game/script/backpack/item_one.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/points_activity.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// These two ids get special treatment. The festival has its own page; the fort activity stays on
// the general page but takes its countdown from the fort manager and shows a ranking button in
// place of the ranking rows.
constexpr int kFestival = static_cast<int>(EMapActivity::AllianceActivity);
constexpr int kFort = static_cast<int>(EMapActivity::FortActivity);

// Asks for all the roles in one request, and sends none for an empty list. When role data arrives,
// the ROLE_INFO_UPDATE handler refreshes the ranking rows.
void AskRoleNames(const std::vector<std::string>& role_ids) {
  if (role_ids.empty()) return;
  if (COtherPlayerRoleInfoMgr* cache = game_client::Find(&CGameClient::mgr_other_role_info)) cache->GetInfoArray(role_ids);
}

ECorner Badge(const CPointsActivity* activity) {
  const CCornerMgr* corners = game_client::Find(&CGameClient::mgr_corner);
  return corners ? corners->ShowCorner(ECornerType::PointActivity, {.points_activity = activity}) : ECorner::None;
}

std::string Number(int64_t n) { return g_fnConvertUnitByDigit(n, 10); }

}  // namespace

// At most one of the three images shows: being chosen overrides the badge, and otherwise the badge
// is either New or RedPoint, or neither.
void CActivityTitleRowPrefab::ShowMarks(bool chosen, ECorner badge) {
  const ECorner shown = chosen ? ECorner::None : badge;
  img_selected->visible = chosen;
  img_new->visible = shown == ECorner::New;
  img_red->visible = shown == ECorner::RedPoint;
}

CCPointsActItemPrefab::CCPointsActItemPrefab(CPointsActivity* a, const CPointsActivity* selected)
    : CActivityTitleRowPrefab(kTypeName), activity(a), selected_(selected) {}

void CCPointsActItemPrefab::VirtualScrollListInitFinish() {
  lb_name->text = activity->GetName();
  UpdateSelected(selected_);
  // The handler copies the id and keeps no pointer to the row or the activity. The row does not
  // highlight itself: the event leads to OnRefreshSelected, which rebuilds the list with the new
  // choice. The data requests go out first, and their answers are handled as later refreshes.
  SetButton(btn_select, [id = activity->GetId()](const engine::ControlInput&) {
    if (CPointsActivityManager* mgr = game_client::Find(&CGameClient::mgr_points_activity))
      mgr->RefreshActivityInfo(id);
    if (CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity)) fest->SendGetBaseInfo();
    Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, id);
  });
}

void CCPointsActItemPrefab::UpdateSelected(const CPointsActivity* selected) {
  // Compares ids and not addresses, so the highlight does not depend on both pointers naming the
  // same object. A null selection highlights nothing.
  const bool chosen = selected && selected->GetId() == activity->GetId();
  ShowMarks(chosen, Badge(activity));
}

void CCPointsActInfoTitleItemPrefab::VirtualScrollListInitFinish() { lb_title->text = activity->GetName(); }

void CCPointsActInfoDescItemPrefab::VirtualScrollListInitFinish() {
  lb_points->text = activity->info.Points.has_value() ? Number(activity->info.Points.value()) : Number(0);
  lb_desc->text = activity->GetDescription();
  // The row only grows, never shrinks. If the label is 40 high and its text needs 64, the
  // difference of 24 is added to the label, to the position of the image below it and to the row
  // itself; leaving one out would make the text overlap what follows.
  const double grow = Eng().gui().metrics().TextHeight(*lb_desc) - lb_desc->height;
  if (grow > 0) {
    lb_desc->height += grow;
    img_below->y += grow;
    SetSize(GetSize().first, GetSize().second + grow);
  }
  lb_countdown->visible = true;
  img_countdown->visible = true;
  Countdown();
}

void CCPointsActInfoDescItemPrefab::Countdown() {
  // The fort activity counts down to the end of the fort war by the server clock, and does not use
  // the activity's own status.
  if (activity->GetId() == kFort) {
    const CAllianceFortMgr* forts = game_client::Find(&CGameClient::mgr_alliance_fort);
    const int64_t left = (forts ? forts->GetFortWarEndTime() : 0) - Eng().server_clock().Now();
    lb_countdown->text = g_convert_time_to_str(static_cast<double>(left));
    return;
  }
  const auto [status, text] = activity->GetStatus();
  // A waiting activity shows the time until it starts and an active one the time that remains. In
  // any other status the label keeps its last text.
  if (status == EnumPointsActivityStatus::CountingDown)
    lb_countdown->text = g_fnStringFormat("event_time_wait", text.value_or(""));
  else if (status == EnumPointsActivityStatus::Activated)
    lb_countdown->text = g_fnStringFormat("event_time_remain", text.value_or(""));
}

void CCPointsAbstractItemsPrefab::VirtualScrollListInitFinish() {
  btn_icon->image = abstract_item.GetIcon();
  lb_count->text = "x" + Number(abstract_item.GetNum());
  // The mark is emptied first because it is filled only for the ITEM type, and only if the
  // backpack finds an item under the table id.
  lb_mark->text = "";
  if (abstract_item.GetType() == static_cast<int>(EbstractItemType::ITEM)) {
    const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
    if (const ItemPtr item = pack ? pack->FindItemById(abstract_item.GetTableId().value_or(0)) : nullptr)
      lb_mark->text = item->GetItemConnerMark();
  }
  SetButton(btn_icon, [this](const engine::ControlInput& input) {
    g_fnOptenItemTip(abstract_item.GetType(), abstract_item.GetTableId(), input.x, input.y);
  });
}

void CCPointsAbstractLinePrefab::VirtualScrollListInitFinish() {
  scl_items->list()->SetTemplate(0, kItemLayout);
  scl_items->touch_through = true;
}

// Lays the rewards out four to a line and fits the row to them. With 6 items, a line starts at
// index 0 and at index 4, and (6 + 3) / 4 gives 2 lines in whole-number division, done before the
// conversion to double.
void CCPointsActInfoPhaseItemPrefab::ShowRewards(const std::vector<CAbstractItem>& items) {
  scl_bonus->list()->SetTemplate(0, kLineLayout);
  CCPointsAbstractLinePrefab* line = nullptr;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i % 4 == 0) line = AddScrollListNode<CCPointsAbstractLinePrefab>(scl_bonus, 0);
    if (line) line->Add(items[i]);
  }
  const double height = static_cast<double>((items.size() + 3) / 4) * CCPointsAbstractLinePrefab::kHeight;
  // The difference must be taken before the list's height is overwritten. It can be negative: with
  // no rewards the height is 0, and the row shrinks by the whole height the list had.
  const double grow = height - scl_bonus->height;
  scl_bonus->height = height;
  img_bg->height = height + 3;
  SetSize(GetSize().first, GetSize().second + grow);
}

void CCPointsActInfoPhaseItemPrefab::VirtualScrollListInitFinish() {
  lb_stage->text = g_fnStringFormat("event_rank", phase->GetPhase());
  // Phase rows and ranking rows are both built from template slot 2, so each kind sets the
  // visibility of the controls the other uses: here the player name is hidden, there the receive
  // button and its label.
  lb_player->visible = false;
  lb_receive->text = g_fnStringFormat("receive");
  const auto state = phase->CheckCanReceiveBonus();
  rlb_progress->text = "/l:" + Number(state.progress) +
                       g_fnRGBAfloatToRichControllChar(state.can_receive ? EColorType::GREEN : EColorType::RED2) + "<" +
                       g_fnStringFormat("lang_common_slash") + Number(state.span);
  if (state.can_receive) {
    g_fnUtilsGuiSetButtonEnable(EColorType::YELLOW1, btn_receive);
    g_fnUtilsGuiSetBackgroundColor(lb_receive, EColorType::YELLOW1);
  } else {
    g_fnUtilsGuiSetButtonDisable(EColorType::GRAY1, btn_receive);
    g_fnUtilsGuiSetBackgroundColor(lb_receive, EColorType::GRAY1);
  }
  // The progress is of use only while the reward cannot be received yet, and is_show limits it
  // further to the phase the list builder picked. The label and its points image follow the same
  // flag, so they appear together.
  const bool progress = !state.can_receive && is_show;
  rlb_progress->visible = progress;
  img_points->visible = progress;
  // The handler keeps the phase pointer, so the phase must outlive the row.
  SetButton(btn_receive, [p = phase](const engine::ControlInput&) { p->ReceiveBonus(); });
  ShowRewards(phase->GetBonus());
}

void CCPointsActInfoRankItemPrefab::VirtualScrollListInitFinish() {
  const CPointsActivityRankingPlayer& band = *ranking_player;
  btn_receive->visible = false;
  lb_receive->visible = false;
  lb_player->visible = true;
  const int32_t rank = band.GetRank();
  const int32_t last = band.GetLastRank();
  // A band of one place shows its rank and points. A wider one, say places 4 to 10, shows both
  // ends as its heading and quotes the points together with the last place, 10.
  if (rank == last) {
    lb_stage->text = g_fnStringFormat("event_list_1", rank);
    rlb_progress->text = Number(band.GetPlayerPoints());
  } else {
    lb_stage->text = g_fnStringFormat("event_list_2", rank, last);
    rlb_progress->text = g_fnStringFormat("event_list_4", last, Number(band.GetPlayerPoints()));
  }
  lb_player->text = band.GetPlayerName();
  // A band that no player holds yet hides the points and their image but still lists its rewards.
  rlb_progress->visible = band.IsHavePlayer();
  img_points->visible = band.IsHavePlayer();
  ShowRewards(band.GetBonus());
}

void CCPointsActFortRankPrefab::VirtualScrollListInitFinish() {
  btn_rank->text = g_fnStringFormat("view_ranking_list");
  SetButton(btn_rank, [](const engine::ControlInput&) { Raise(EVTID::SANDTABLE_FORT_DEDICATION_RANK_OPEN, 1); });
}

CActivityPrefab::CActivityPrefab(const char* type_name, engine::Scene* scene) : CPrefabGui(type_name) {
  Load(scene, kLayout);
  scl_activity->list()->SetTemplate(0, template1);
}

// Stores the choice before rebuilding the activity list, since the new rows take their highlight
// from it. The details are not touched: the caller must refresh the page afterwards, as
// OnRefreshSelected does.
void CActivityPrefab::OnSelectedAct(CPointsActivity* activity) {
  selected_act = activity;
  UpdateActivityScroll();
}

void CActivityPrefab::UpdateActivityScroll() {
  // Clearing comes before the manager check, so without a manager the list ends up empty and not
  // stale.
  ClearScrollList(scl_activity);
  CPointsActivityManager* mgr = game_client::Find(&CGameClient::mgr_points_activity);
  if (!mgr) return;
  for (CPointsActivity* a : mgr->GetCurrentActivities())
    AddScrollListNode<CCPointsActItemPrefab>(scl_activity, 0, a, selected_act);
}

CPointsActivityPrefab::CPointsActivityPrefab(engine::Scene* scene) : CActivityPrefab(kTypeName, scene) {
  // The slot numbers are the ones passed to AddScrollListNode during the rebuild: 0 title, 1
  // description, 2 phases and ranking bands, 3 the fort ranking button. Changing the order here
  // means changing it there too.
  scl_activity_info->list()->SetTemplate(0, template2);
  scl_activity_info->list()->SetTemplate(1, template3);
  scl_activity_info->list()->SetTemplate(2, template4);
  scl_activity_info->list()->SetTemplate(3, template5);
}

void CPointsActivityPrefab::VirtualCActivityPrefabOnRefresh() {
  // The old rows go even when nothing is selected, so a refresh after the selection was dropped
  // leaves the details empty.
  ClearScrollList(scl_activity_info);
  if (!selected_act) return;
  CPointsActivity* a = selected_act;
  AddScrollListNode<CCPointsActInfoTitleItemPrefab>(scl_activity_info, 0, a);
  AddScrollListNode<CCPointsActInfoDescItemPrefab>(scl_activity_info, 1, a);
  const CPointsActivityPhase* before = nullptr;
  for (const CPointsActivityPhase& phase : a->GetPhaseList()) {
    // Progress may show on the first phase and on each phase whose predecessor can be received. If
    // phase 1 can be received and phase 2 cannot, phases 1 and 2 get the flag and phase 3 does
    // not.
    const bool show = !before || before->CheckCanReceiveBonus().can_receive;
    AddScrollListNode<CCPointsActInfoPhaseItemPrefab>(scl_activity_info, 2, &phase, show);
    before = &phase;
  }
  if (a->GetId() == kFort) {
    AddScrollListNode<CCPointsActFortRankPrefab>(scl_activity_info, 3);
    return;
  }
  for (const CPointsActivityRankingPlayer& band : a->GetRankList())
    AddScrollListNode<CCPointsActInfoRankItemPrefab>(scl_activity_info, 2, &band);
}

void CPointsActivityPrefab::OnActivityStop(int32_t id) {
  // Drops the pointer only if the ended activity is the one shown; stopping another one leaves the
  // details as they are.
  if (selected_act && selected_act->GetId() == id) selected_act = nullptr;
}

void CPointsActivityPrefab::OnPhaseRefresh(int32_t id) {
  if (selected_act && selected_act->GetId() == id) VirtualCActivityPrefabOnRefresh();
}

void CPointsActivityPrefab::Countdown() {
  // Finds the description row by its type, not by a fixed position, and updates only its countdown
  // text, which avoids rebuilding the whole list every second.
  for (int i = 0; i < GetScrollListItemCount(scl_activity_info); ++i)
    if (auto* row = dynamic_cast<CCPointsActInfoDescItemPrefab*>(GetScrollListItem(scl_activity_info, i)))
      row->Countdown();
}

CAlliacneActivityPrefab::CAlliacneActivityPrefab(engine::Scene* scene) : CActivityPrefab(kTypeName, scene) {
  // The position in this table is the slot number the Build methods use, so an entry must not be
  // moved on its own: slot 5, for example, is the line of the task board, and slot 11 the ranking
  // row. The loop below expects exactly twelve entries.
  constexpr const char* kSlots[] = {
      "/gui/activity_alliance.gui",          "/gui/activity_alliance_jiangli.gui",
      "/gui/activity_alliance_rankings.gui", "/gui/activity_alliance_01.gui",
      "/gui/activity_alliance_task.gui",     "/gui/activity_alliance_task_01.gui",
      "/gui/activity_alliance_guize.gui",    "/gui/activity_alliance_tasking.gui",
      "/gui/activity_alliance_jiangli_01.gui", "/gui/activity_alliance_jiangli_02.gui",
      "/gui/activity_alliance_jiangli_03.gui", "/gui/activity_alliance_rankings_01.gui"};
  for (int slot = 0; slot < 12; ++slot) scl_activity_info->list()->SetTemplate(slot, kSlots[slot]);
}

void CAlliacneActivityPrefab::OnRefresh(std::optional<int> shown_tab) {
  ClearScrollList(scl_activity_info);
  // Without a tab the last one stays, so picking the festival again or receiving new points does
  // not throw the player back to the main tab. Any value other than 2 or 3 shows the main tab.
  if (shown_tab) tab = *shown_tab;
  if (tab == 2) BuildRewards();
  else if (tab == 3) BuildRanking();
  else BuildMain();
}

void CAlliacneActivityPrefab::BuildMain() {
  // The heading row is added before the manager and the stage are checked, so it shows in every
  // stage. Only the Last stage goes on to the tasks.
  AddScrollListNode<CAlliacneActivityMainPrefab>(scl_activity_info, 0);
  CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
  if (!fest) return;
  switch (fest->GetStatus()) {
    case EAllianceFestTimeStage::CloseDelay: AddScrollListNode<CAlliacneActivityFinishPrefab>(scl_activity_info, 3); return;
    case EAllianceFestTimeStage::OpenDelay: AddScrollListNode<CAlliacneActivityRulesPrefab>(scl_activity_info, 6); return;
    case EAllianceFestTimeStage::Last: break;
    case EAllianceFestTimeStage::Close:
    case EAllianceFestTimeStage::Invalid: return;
  }
  // A task in progress takes the place of the board, so the choice of tasks is not built at all.
  if (fest->CheckHasTask()) {
    AddScrollListNode<CAlliacneActivityTaskingPrefab>(scl_activity_info, 7);
    return;
  }
  AddScrollListNode<CAlliacneActivityTaskSelectPrefab>(scl_activity_info, 4);
  CAlliacneActivityTaskLinePrefab* line = nullptr;
  std::vector<std::string> holders;
  // The board stops at the first missing index.
  for (int32_t index = 1;; ++index) {
    const CAllianceActivity* task = fest->GetTaskById(index);
    if (!task) break;
    // Tasks go two to a line, and an odd index starts a new one: 1 and 2 share the first line, 3
    // and 4 the second.
    if (index % 2 == 1) line = AddScrollListNode<CAlliacneActivityTaskLinePrefab>(scl_activity_info, 5);
    if (line) line->AddNode(task);
    // The holders' ids are gathered during the loop so that their names can be asked for once,
    // after the board is complete.
    if (task->IsPicked()) holders.push_back(task->GetPickedRoleId());
  }
  AskRoleNames(holders);
}

void CAlliacneActivityPrefab::BuildRewards() {
  AddScrollListNode<CAllianceActRewardPrefab>(scl_activity_info, 1);
  CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
  if (!fest || fest->GetRewardList().empty()) return;
  bool added = false;
  for (const CAllianceActivityReward& r : fest->GetRewardList())
    if (!r.IsPicked()) added = AddScrollListNode<CAllianceActRewardPhasePrefab>(scl_activity_info, 8, &r) || added;
  // The number of the phase after those listed, counting from 1: with 3 rewards it is 4. If all 3
  // are picked, the finish row announces phase 4. Otherwise a locked row for phase 4 follows the
  // open ones, but only if the maximum is above 3.
  const auto next = static_cast<int32_t>(fest->GetRewardList().size()) + 1;
  if (!added)
    AddScrollListNode<CAllianceActRewardFinishPrefab>(scl_activity_info, 9, next, fest->GetDevPoint(next));
  else if (next - 1 < fest->GetMaxPhaseCount())
    AddScrollListNode<CAllianceActRewardItemUnlockPrefab>(scl_activity_info, 10, next, fest->GetDevPoint(next));
}

void CAlliacneActivityPrefab::BuildRanking() {
  AddScrollListNode<CAllianceActRankPrefab>(scl_activity_info, 2);
  CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
  if (!fest) return;
  std::vector<std::string> ids;
  const auto& rows = fest->GetRank().first;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Entries without a usable role id are left out, but the rank comes from the position in the
    // full list, so the others keep their place: if the second entry is skipped, the rows read 1
    // and 3.
    if (!g_fnIsU64Id(rows[i].role_id)) continue;
    AddScrollListNode<CAllianceActRankItemPrefab>(scl_activity_info, 11, rows[i], static_cast<int32_t>(i + 1));
    ids.push_back(rows[i].role_id);
  }
  AskRoleNames(ids);
}

void CAlliacneActivityPrefab::UpdateRoleInfo() { RefreshScrollList<CAllianceActRankItemPrefab>(scl_activity_info); }

void CAlliacneActivityPrefab::UpdateTimer() { RefreshScrollList(scl_activity_info); }

CPointsActivityUI::CPointsActivityUI(std::string name) : CFramedScreen(std::move(name)) {
  // Both pages are created up front and share one frame. OnRefreshSelected shows one and hides the
  // other, which is why many handlers below first ask which page is visible.
  ui_main = CreateFramedApart<CPointsActivityPrefab>(gui_scene);
  ui_allaince_activity = CreateFramedApart<CAlliacneActivityPrefab>(gui_scene);
  MakeFrame({.kind = EBgPrefabType::Big_NoTab,
             .close = CloseStack(),
             .back = CloseStack(),
             .back_shown = BackButton::WhileReturnable,
             .title = "activity_title"});
  // An argument of 0 stands for no particular activity, and the earlier choice is kept.
  SetEventCallback(EVTID::POINTSACT_OPEN, [this](const engine::EventArgs& args) {
    OnOpen(args.i != 0 ? std::optional<int32_t>(args.i) : std::nullopt);
  });
  SetEventCallback(EVTID::POINTSACT_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::POINTSACT_INFO_REFRESH, [this](const engine::EventArgs&) { OnActivityInfoRefresh(); });
  SetEventCallback(EVTID::POINTSACT_ON_SELECT_CHANGED,
                   [this](const engine::EventArgs& args) { OnRefreshSelected(args.i); }, false);
  SetEventCallback(EVTID::POINTSACT_POINTS_REFRESH, [this](const engine::EventArgs& args) {
    // New points matter only for the activity on display. Going through OnRefreshSelected updates
    // its list row as well as its details.
    if (select && *select == args.i) OnRefreshSelected(args.i);
  }, false);
  SetEventCallback(EVTID::POINTSACT_STATUS_CHANGED,
                   [this](const engine::EventArgs&) { ui_main->VirtualCActivityPrefabOnRefresh(); }, false);
  SetEventCallback(EVTID::POINTSACT_START_NEW_ONE, [this](const engine::EventArgs& args) {
    if (ui_main->GetVisible())
      if (CPointsActivityManager* mgr = game_client::Find(&CGameClient::mgr_points_activity))
        mgr->RefreshActivityInfo(args.i);
  }, false);
  SetEventCallback(EVTID::POINTSACT_STOP_ONE, [this](const engine::EventArgs& args) {
    if (!ui_main->GetVisible()) return;
    // The selection is dropped before fresh data is requested, so a rebuild in between does not
    // use the ended activity.
    ui_main->OnActivityStop(args.i);
    if (CPointsActivityManager* mgr = game_client::Find(&CGameClient::mgr_points_activity))
      mgr->RefreshActivityInfo(args.i);
  }, false);
  SetEventCallback(EVTID::POINTSACT_REFRESH_PHASE, [this](const engine::EventArgs& args) {
    if (ui_main->GetVisible()) ui_main->OnPhaseRefresh(args.i);
  }, false);
  // Badges are drawn when the rows are built, so a badge change rebuilds the activity list of the
  // visible page but not its details.
  SetEventCallback(EVTID::CORNER_UPDATE, [this](const engine::EventArgs&) {
    if (ui_main->GetVisible()) ui_main->UpdateActivityScroll();
    if (ui_allaince_activity->GetVisible()) ui_allaince_activity->UpdateActivityScroll();
  }, false);
  SetEventCallback(EVTID::ALLIANCE_ACT_SELECT, [this](const engine::EventArgs& args) {
    if (ui_allaince_activity->GetVisible()) ui_allaince_activity->OnRefresh(args.i);
  }, false);
  SetEventCallback(EVTID::ROLE_INFO_UPDATE, [this](const engine::EventArgs&) {
    if (ui_allaince_activity->GetVisible()) ui_allaince_activity->UpdateRoleInfo();
  }, false);
}

void CPointsActivityUI::OnOpen(std::optional<int32_t> id) {
  // The choice is stored before Init, because the show that follows reads it to decide which
  // activity to display.
  if (id) select = *id;
  if (CPointsActivityManager* mgr = game_client::Find(&CGameClient::mgr_points_activity)) {
    mgr->RefreshActivityInfo();
    mgr->SendGetTermPoints();
  }
  if (CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity)) fest->SendGetBaseInfo();
  Init();
}

void CPointsActivityUI::OnActivityInfoRefresh() {
  CPointsActivityManager* mgr = game_client::Find(&CGameClient::mgr_points_activity);
  const std::vector<CPointsActivity*> current = mgr ? mgr->GetCurrentActivities() : std::vector<CPointsActivity*>{};
  if (current.empty()) {
    ui_main->Visible(false);
    ui_allaince_activity->Visible(false);
    return;
  }
  // While the window is hidden, only the choice is brought up to date; pages are filled when it is
  // visible.
  const bool shown = ui_bg->GetVisible();
  if (select) {
    bool listed = false;
    // An activity that has left the list cannot stay chosen. With 7 chosen and only 3 and 5
    // running, the choice is reset and the block below takes the first one, 3.
    for (CPointsActivity* a : current) listed = listed || a->GetId() == *select;
    if (!listed) select.reset();
    else if (shown) OnRefreshSelected(*select);
  }
  if (!select) {
    select = current.front()->GetId();
    if (shown) OnRefreshSelected(*select);
  }
  // Refreshes can come repeatedly while the screen is open; the -1 test keeps them to a single
  // timer.
  if (countdown_timer == -1) countdown_timer = CreateTimer(1.0);
}

void CPointsActivityUI::OnRefreshSelected(int32_t id) {
  if (!ui_bg->GetVisible()) return;
  CPointsActivityManager* mgr = game_client::Find(&CGameClient::mgr_points_activity);
  CPointsActivity* activity = mgr ? mgr->Find(id) : nullptr;
  // An unknown id leaves both the pages and select unchanged, as select is set only at the end.
  if (!activity) return;
  // Displaying the activity counts as having seen it, so its New badge is cleared through the
  // corner manager. A RedPoint badge is not cleared here.
  if (Badge(activity) == ECorner::New)
    if (CCornerMgr* corners = game_client::Find(&CGameClient::mgr_corner))
      corners->SendCornerStateClear(ECornerType::PointActivity, id);
  if (id == kFestival) {
    ui_main->Visible(false);
    ui_allaince_activity->Visible(true, true);
    ui_allaince_activity->OnSelectedAct(activity);
    ui_allaince_activity->OnRefresh(std::nullopt);
  } else {
    ui_allaince_activity->Visible(false);
    ui_main->Visible(true, true);
    // The selection must be set before the details are refreshed, because the rebuild reads
    // selected_act.
    ui_main->OnSelectedAct(activity);
    ui_main->VirtualCActivityPrefabOnRefresh();
  }
  select = id;
}

void CPointsActivityUI::VirtualShow() {
  // The frame comes first: the refresh fills a page only when the window background is visible.
  ShowFrame();
  OnActivityInfoRefresh();
}

void CPointsActivityUI::VirtualHide() {
  HideFrame();
  if (countdown_timer != -1) DestroyTimer(countdown_timer);
  // Back to -1, so that the refresh on the next show starts a new timer.
  countdown_timer = -1;
}

void CPointsActivityUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id != countdown_timer) return;
  if (ui_main->GetVisible()) ui_main->Countdown();
  if (ui_allaince_activity->GetVisible()) ui_allaince_activity->UpdateTimer();
}

SCREEN_MODULE_SETUP(ui_points_activity, CPointsActivityUI)

}  // namespace game
