/*
 * Draws the alliance festival's tabs, list rows and popups from CAllianceActivityMgr, and turns
 * clicks into requests to that manager or events for other screens. Rows set their fixed texts and
 * click handlers in VirtualScrollListInitFinish; those with changing figures read the manager
 * again in Draw, which runs at insertion and at each list refresh. Picking or abandoning a task
 * takes two steps: the row raises an open event with the task's id, and the popup that receives it
 * sends the request. The manager is looked up anew for each use and tested for null, so no row or
 * popup keeps a pointer to it.
 */
#include "game/script/alliance/ui_alliance_activity.h"

#include <charconv>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/reward_item_prefab.h"
#include "game/script/common/ui_tip_dialog.h"
#include "game/script/common/ui_tip_get_gold.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/points_activity.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

using Stage = EAllianceFestTimeStage;

std::string Number(int64_t n) { return g_fnConvertUnitByDigit(n, 10); }

std::string Slash(int64_t a, int64_t b) { return Number(a) + g_fnStringFormat("lang_common_slash") + Number(b); }

// The festival's badge reads RedPoint.
bool FestivalRedPoint() {
  // Both managers and the festival's own entry must be found; if one is missing the result is
  // false and the badge stays hidden. Corner states other than RedPoint also count as no badge.
  const CCornerMgr* corners = game_client::Find(&CGameClient::mgr_corner);
  CPointsActivityManager* acts = game_client::Find(&CGameClient::mgr_points_activity);
  const CPointsActivity* fest = acts ? acts->Find(static_cast<int32_t>(EMapActivity::AllianceActivity)) : nullptr;
  return corners && fest &&
         corners->ShowCorner(ECornerType::PointActivity, {.points_activity = fest}) == ECorner::RedPoint;
}

// Gives an empty string while the cache has no entry for the role. Callers ask again in their
// Draw, so a name that arrives later appears at the next refresh without any extra event.
std::string RoleName(const std::string& role_id) {
  COtherPlayerRoleInfoMgr* cache = game_client::Find(&CGameClient::mgr_other_role_info);
  const auto info = cache ? cache->GetInfo(role_id) : nullptr;
  return info ? info->GetRoleName() : std::string();
}

void NotInStageTip() { g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("EAllianceFestErr.NotInStage")); }

// The tip is placed relative to the click, 270 to the right and 80 further along y, so a click at
// (100, 200) opens it at (370, 280). The coordinates travel as strings in the event's arguments.
void DescTip(const engine::ControlInput& input, const char* key) {
  Raise(EVTID::TIP_DIALOG_OPEN,
        engine::Args(static_cast<int>(ETipDialogType::Desc), std::to_string(input.x + 270), std::to_string(input.y + 80),
                     g_fnStringFormat(key), g_fnStringFormat("tip")));
}

// Asks again what the tab shows, then moves the host to it.
void ToTab(int tab) {
  // Used by the ranking and reward tabs. Tab 3 asks for the ranking and tab 2 for the rewards,
  // while the base info is asked for on each switch, tab 1 included. The select event is raised
  // even without a manager, so the tabs can still be left.
  CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
  if (fest && tab == 3) fest->SendQueryRankInfo();
  if (fest && tab == 2) fest->SendQueryRewardInfo();
  if (fest) fest->SendGetBaseInfo();
  Raise(EVTID::ALLIANCE_ACT_SELECT, tab);
}

}  // namespace

// Shared by the rows that pair the count with a mark; both controls are dereferenced, so neither
// may be null. The mark compares with >=, so 5 of 5 shows it, 4 of 5 hides it, and a count above
// the limit keeps it.
void CAllianceActPagePrefab::DrawCompleted(engine::Control* label, engine::Control* mark) {
  const CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
  const auto [done, limit] = fest ? fest->GetCompleteNum() : std::pair<int32_t, int64_t>{0, 0};
  label->text = Slash(done, limit);
  mark->visible = done >= limit;
}

// ---------------------------------------------------------------- main tab

void CAlliacneActivityMainPrefab::VirtualScrollListInitFinish() {
  lb_title->text = g_fnStringFormat("alliance_activity_title");
  btn_rank->text = g_fnStringFormat("alliance_act_rank");
  btn_reward->text = g_fnStringFormat("alliance_act_reward");
  SetButton(btn_help, [](const engine::ControlInput&) { Raise(EVTID::ALLIANCE_ACT_TIP_OPEN); });
  // Builds the click handler for one tab and keeps the tab number by value, since the handler
  // outlives this call. The stage is tested at the click, not when the button is set up, so a page
  // inserted during OpenDelay starts to let clicks through once the stage changes. Until then a
  // click only shows the tip: no query is sent and the tab stays.
  const auto tab_button = [](int tab) {
    return [tab](const engine::ControlInput&) {
      CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
      if (!fest) return;
      if (fest->GetStatus() == Stage::OpenDelay) return NotInStageTip();
      if (tab == 3) fest->SendQueryRankInfo();
      else fest->SendQueryRewardInfo();
      Raise(EVTID::ALLIANCE_ACT_SELECT, tab);
    };
  };
  SetButton(btn_rank, tab_button(3));
  SetButton(btn_reward, tab_button(2));
  SetButton(btn_involved, [](const engine::ControlInput& in) { DescTip(in, "alliance_act_involved"); });
  SetButton(btn_my_point, [](const engine::ControlInput& in) { DescTip(in, "alliance_act_my_point"); });
  Refresh();
}

void CAlliacneActivityMainPrefab::Refresh() {
  CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
  if (!fest) return;
  const CAllianceActivityPhase reached = fest->GetPhase();
  int64_t points = reached.points;
  int64_t need = reached.need;
  int32_t shown = reached.phase;
  // The reported phase can lie beyond the highest one. The head then stays on the highest phase,
  // takes its need, and adds the sum between the two phases to the points. With a highest phase of
  // 3 needing 300, a reported phase 4 with 50 points and a GetPhaseSum(3, 4) of 300, it shows
  // phase 3 with 350 against 300.
  const auto [highest, highest_need] = fest->GetMaxPhase();
  if (highest < reached.phase) {
    points += fest->GetPhaseSum(highest, reached.phase);
    shown = highest;
    need = highest_need;
  }
  lb_phase->text = g_fnStringFormat("alliance_act_phase", shown);
  lb_phase_points->text = Slash(points, need);
  // The test on need avoids a division by zero and leaves the bar empty when there is no target.
  // Otherwise the bar takes a fraction, so 30 of 120 gives 0.25; the casts keep the integer
  // division from cutting that to 0.
  pro_phase->progress = need > 0 ? static_cast<double>(points) / static_cast<double>(need) : 0;
  lb_involved->text = Number(fest->GetInvolvedNum());
  lb_my_point->text = Number(fest->GetMyPoint());
  btn_help->visible = fest->GetStatus() != Stage::OpenDelay;
  img_red->visible = FestivalRedPoint();
  lb_countdown->text = fest->GetLeftTimeString();
}

void CAlliacneActivityRulesPrefab::VirtualScrollListInitFinish() {
  lb_title->text = g_fnStringFormat("alliance_act_rules_title");
  lb_text->text = g_fnStringFormat("alliance_act_rules_desc");
  // The height is measured after the text is set, because it depends on the text. The label gets
  // 50 more than the text and the row 100 more, so a text 200 high gives a label of 250 in a row
  // of 300. The row's width is kept.
  const double text_height = Eng().gui().metrics().TextHeight(*lb_text);
  lb_text->height = text_height + 50;
  SetSize(GetSize().first, text_height + 100);
  Draw();
}

void CAlliacneActivityRulesPrefab::Draw() { DrawCompleted(lb_complete, img_complete); }

void CAlliacneActivityFinishPrefab::Draw() { lb_text->text = g_fnStringFormat("alliance_activity_finished"); }

// Redraws the count and the time left until the task list changes. The time comes from the manager
// as finished text, so it moves on only because the host refreshes its rows.
void CAlliacneActivityTaskSelectPrefab::Draw() {
  DrawCompleted(lb_complete, img_complete);
  const CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
  lb_refresh->text = g_fnStringFormat("refresh_in", fest ? fest->GetRefreshLeftTime() : std::string());
}

void CAlliacneActivityTaskItemPrefab::VirtualScrollListInitFinish() {
  lb_name->text = task.GetName();
  img_icon->image = task.GetIcon();
  lb_points->text = "+" + Number(task.GetPoints());
  lb_time->text = g_convert_time_to_str_day_hour(static_cast<double>(task.GetTime()));
  // The picked state comes from the row's own copy of the task, so it can't change during the
  // row's life. That is why the button and the taken marks are set once here and not in Draw;
  // showing a newly taken task needs a new row.
  const bool taken = task.IsPicked();
  img_taken->visible = taken;
  lb_taken->visible = taken;
  btn_select->enabled = !taken;
  // The handler keeps only the task's id and reads everything else at the click. The join
  // condition is tested before the count, so a player who fails both sees the BaseLv tip. With 5
  // done of 5 the pick is refused, with 4 of 5 the confirmation opens. Nothing is sent to the
  // manager from here.
  SetButton(btn_select, [index = task.GetId()](const engine::ControlInput&) {
    CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
    if (!fest) return;
    if (!fest->CheckCanJoin())
      return g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("EAllianceFestErr.BaseLv"));
    const auto [done, limit] = fest->GetCompleteNum();
    if (done >= limit)
      return g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("EAllianceFestErr.PickTaskCountMax"));
    Raise(EVTID::ALLIANCE_ACT_PICK_CONFIRM_OPEN, index);
  });
  Draw();
}

void CAlliacneActivityTaskItemPrefab::Draw() {
  // Only the claimer's name is drawn again, since the role cache may have learnt it after the row
  // was inserted.
  if (task.IsPicked()) lb_taken->text = g_fnStringFormat("alliance_act_claimed_by", RoleName(task.GetPickedRoleId()));
}

void CAlliacneActivityTaskLinePrefab::VirtualScrollListInitFinish() {
  // AddNode builds its rows from template 0, so this must have run, with the line inserted in its
  // own list, before tasks are added to it.
  scl_tasks->list()->SetTemplate(0, kItemLayout);
  scl_tasks->touch_through = true;
}

void CAlliacneActivityTaskLinePrefab::AddNode(const CAllianceActivity* task) {
  AddScrollListNode<CAlliacneActivityTaskItemPrefab>(scl_tasks, 0, task);
}

void CAlliacneActivityTaskingPrefab::VirtualScrollListInitFinish() {
  lb_tasking->text = g_fnStringFormat("alliance_act_tasking");
  btn_finish->text = g_fnStringFormat("alliance_act_finish");
  btn_abort->text = g_fnStringFormat("alliance_act_abort");
  // Finishing is sent at once, without a confirmation. The task is looked up at the click, so the
  // request names the task running now and not the one last drawn, and a click after the task has
  // ended does nothing.
  SetButton(btn_finish, [](const engine::ControlInput&) {
    CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
    if (fest && fest->CheckHasTask()) fest->SendFinishTask(fest->GetCurTask().task_index);
  });
  // Abandoning has a price, so this only opens the confirmation with the running task's id; the
  // request is sent from there.
  SetButton(btn_abort, [](const engine::ControlInput&) {
    CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
    if (fest && fest->CheckHasTask()) Raise(EVTID::ALLIANCE_ACT_ABORT_CONFIRM_OPEN, fest->GetCurTask().task_index);
  });
  Draw();
}

void CAlliacneActivityTaskingPrefab::Draw() {
  CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
  if (!fest) return;
  DrawCompleted(lb_complete, img_complete);
  const int64_t left = fest->GetTaskingLeftTime();
  lb_end->text = g_fnStringFormat("alliance_act_task_end", g_convert_time_to_str(static_cast<double>(left)));
  const CAllianceActivityCurTask& cur = fest->GetCurTask();
  // Without task details only the complete count and the time left have been updated; the icon,
  // name, progress and points keep their last contents. The test also guards the dereference
  // below.
  if (!cur.task_info) return;
  const CAllianceActivity& info = *cur.task_info;
  img_icon->image = info.GetIcon();
  lb_name->text = info.GetName();
  int64_t p = 0;
  // Progress arrives as text. from_chars reads the leading digits and leaves p as it was on
  // failure, so an empty, non-numeric or overflowing text counts as 0, while "12" gives 12.
  std::from_chars(cur.progress.data(), cur.progress.data() + cur.progress.size(), p);
  const int64_t q = info.GetRequirement();
  const bool done = p >= q;
  img_done->visible = done;
  btn_finish->visible = done;
  // The colour code applies to the reached figure only; the separator and the requirement follow
  // the closing "<". With p = 3 and q = 5 the text begins "/l:3/c", then kNotFinished, then "<".
  // At p = 5 kFinished takes its place and the finish button appears.
  rlb_progress->text = g_fnStringFormat("alliance_act_progress", "/l:" + Number(p) + "/c" +
                                                                     (done ? kFinished : kNotFinished) + "<" +
                                                                     g_fnStringFormat("lang_common_slash") + Number(q));
  lb_points->text = "+" + Number(info.GetPoints());
}

// ---------------------------------------------------------------- ranking tab

void CAllianceActRankPrefab::VirtualScrollListInitFinish() {
  lb_title->text = g_fnStringFormat("alliance_act_rank_title");
  btn_reward->text = g_fnStringFormat("alliance_act_reward");
  btn_task->text = g_fnStringFormat("alliance_act_task");
  if (const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute))
    img_face->image = player->GetFaceIcon();
  SetButton(btn_help, [](const engine::ControlInput&) {
    g_fnToolTipTitleConfirm(0, g_fnStringFormat("alliance_act_rank_help_desc"), std::string("alliance_act_rank_help_title"),
                            {}, std::nullopt, engine::TextAlign::Left);
  });
  SetButton(btn_reward, [](const engine::ControlInput&) { ToTab(2); });
  SetButton(btn_task, [](const engine::ControlInput&) { ToTab(1); });
  Draw();
}

void CAllianceActRankPrefab::Draw() {
  const CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
  if (!fest) return;
  lb_my_point->text = Number(fest->GetMyPoint());
  const int32_t mine = fest->GetRank().second;
  // A rank of 0 or below means the player has no place yet and is shown as "--".
  lb_my_rank->text = g_fnStringFormat("alliance_act_my_rank", mine > 0 ? std::to_string(mine) : std::string("--"));
  const auto [done, limit] = fest->GetCompleteNum();
  lb_complete->text = Slash(done, limit);
  img_red->visible = FestivalRedPoint();
}

void CAllianceActRankItemPrefab::VirtualScrollListInitFinish() {
  // The role id is copied into the handler, so the click doesn't depend on the row's fields. The
  // menu event carries the click position as strings, followed by the role.
  SetButton(btn_name, [role = rank.role_id](const engine::ControlInput& in) {
    Raise(EVTID::INTERACTIVE_MENU_OPEN, engine::Args(0, std::to_string(in.x), std::to_string(in.y), role));
  });
  Draw();
}

void CAllianceActRankItemPrefab::Draw() {
  const CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
  lb_index->text = std::to_string(index);
  lb_points->text = Number(rank.point);
  // The row brings only the member's own count; the limit is the one the manager holds for this
  // player, or 0 when there is no manager.
  lb_complete->text = Slash(rank.completed, fest ? fest->GetCompleteNum().second : 0);
  btn_name->text = RoleName(rank.role_id);
}

// ---------------------------------------------------------------- reward tab

void CAllianceActRewardPrefab::VirtualScrollListInitFinish() {
  // All texts here are fixed, so this page has no Draw of its own and a refresh changes nothing on
  // it.
  lb_title->text = g_fnStringFormat("alliance_act_reward_title");
  lb_desc->text = g_fnStringFormat("alliance_act_reward_desc");
  btn_rank->text = g_fnStringFormat("alliance_act_rank");
  btn_task->text = g_fnStringFormat("alliance_act_task");
  SetButton(btn_rank, [](const engine::ControlInput&) { ToTab(3); });
  SetButton(btn_task, [](const engine::ControlInput&) { ToTab(1); });
}

void CAllianceActRewardItemPrefab::VirtualScrollListInitFinish() {
  lb_count->text = "x" + Number(count);
  // Types other than gold and diamond keep the icon the layout came with; the count is shown in
  // either case.
  if (type == static_cast<int32_t>(EAllianceActRewardType::Gold)) img_icon->image = CPlayerAttribute::GetGoldIcon();
  if (type == static_cast<int32_t>(EAllianceActRewardType::Diamond)) img_icon->image = CPlayerAttribute::GetDiamondIcon();
}

void CAllianceActRewardPhasePrefab::VirtualScrollListInitFinish() {
  lb_phase->text = g_fnStringFormat("alliance_act_phase", reward.GetPhaseId());
  img_bar->image = reward.GetPhaseBarImage();
  lb_pick->text = g_fnStringFormat("alliance_act_pick");
  scl_rewards->list()->SetTemplate(0, kItemLayout);
  // The cells are added here and not in Draw, which runs at each refresh and would add them again
  // every time. Item rewards with an id use the daily-task cell, all others the plain one; both
  // kinds share template 0.
  for (const CAllianceActivityReward::RewardData& d : reward.GetRewardData()) {
    if (d.type == static_cast<int32_t>(EAllianceActRewardType::Item) && d.sub_type != 0) {
      if (auto* cell = AddScrollListNode<CTaskDailyItemPrefab>(scl_rewards, 0)) cell->Fill(d.sub_type, d.count);
    } else {
      AddScrollListNode<CAllianceActRewardItemPrefab>(scl_rewards, 0, d.type, d.count);
    }
  }
  SetButton(btn_pick, [stage = reward.GetPhaseId()](const engine::ControlInput&) {
    g_audio.fnPlaySfx("/sound/additem.wav");
    if (CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity))
      fest->SendPickReward(stage);
  });
  Draw();
}

void CAllianceActRewardPhasePrefab::Draw() {
  const CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
  if (!fest) return;
  const int64_t need = reward.GetNeedPoint();
  const CAllianceActivityPhase current = fest->GetPhase();
  lb_points->text = Slash(current.points, need);
  const int32_t mine = reward.GetPhaseId();
  // A phase can be picked once the alliance is past it, or is in it with enough points. With the
  // alliance in phase 3 at 40 points, phase 2 shows the button, phase 3 shows "40 / 50" if it
  // needs 50 or the button if it needs 40, and phase 4 shows neither.
  const bool pick = mine < current.phase || (mine == current.phase && current.points >= need);
  btn_pick->visible = pick;
  lb_pick->visible = pick;
  lb_points->visible = mine == current.phase && !pick;
}

void CAllianceActRewardItemUnlockPrefab::VirtualScrollListInitFinish() {
  // The label starts hidden and appears only when there is a figure to show. The hook runs last,
  // so a derived row can change what was set here.
  lb_text->visible = false;
  if (dvpt) {
    lb_text->visible = true;
    lb_text->text = g_fnStringFormat("alliance_act_phase_unlock", phase, Number(*dvpt));
  }
  VirtualCAllianceActRewardItemUnlockPrefabInit();
}

void CAllianceActRewardFinishPrefab::VirtualCAllianceActRewardItemUnlockPrefabInit() {
  lb_finished->text = g_fnStringFormat("alliance_act_reward_finished");
}

// ---------------------------------------------------------------- small screens

void CAllianceActItemPrefab::VirtualScrollListInitFinish() {
  lb_text->text = g_fnStringFormat("alliance_act_rules_desc");
  // Unlike the rules page, this row adds no margin: label and row are exactly as high as the
  // measured text.
  const double height = Eng().gui().metrics().TextHeight(*lb_text);
  lb_text->height = height;
  SetSize(GetSize().first, height);
}

CAllianceActTipPrefab::CAllianceActTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  // The layout has to be loaded first, because the lines below use controls that come from it.
  Load(scene, kLayout);
  scl_text->list()->SetTemplate(0, kRowLayout);
  SetButton(btn_confirm, [](const engine::ControlInput&) { Raise(kCloseEvent); }, EBtnSoundType::Close);
}

void CAllianceActTipPrefab::Shown() {
  lb_title->text = g_fnStringFormat("alliance_act_rules_title");
  btn_confirm->text = g_fnStringFormat("confirm");
  // The popup object is shown again and again, so the old row is cleared first; otherwise each
  // opening would add another copy of the rules.
  ClearScrollList(scl_text);
  AddScrollListNode<CAllianceActItemPrefab>(scl_text, 0);
}

CAllianceActPickConfirmPrefab::CAllianceActPickConfirmPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // The handler captures this rather than an id, because it is set once while Init changes id at
  // each opening. The popup closes as soon as the request is sent, without waiting for an answer.
  SetButton(btn_confirm, [this](const engine::ControlInput&) {
    if (CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity)) fest->SendPickTask(id);
    Raise(kCloseEvent);
  });
  SetButton(btn_cancel, [](const engine::ControlInput&) { Raise(kCloseEvent); });
}

void CAllianceActPickConfirmPrefab::Init(int32_t index) {
  id = index;
  const CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
  const CAllianceActivity* task = fest ? fest->GetTaskById(index) : nullptr;
  lb_title->text = g_fnStringFormat("alliance_act_start_task");
  lb_text->text = g_fnStringFormat("alliance_act_start_task_confirm");
  btn_confirm->text = g_fnStringFormat("confirm");
  btn_cancel->text = g_fnStringFormat("cancel");
  // What is set above doesn't depend on the task; the fields below need its details and are left
  // alone when the manager doesn't know the id.
  if (!task) return;
  lb_name->text = task->GetName();
  lb_points->text = "+" + Number(task->GetPoints());
  lb_time->text = g_convert_time_to_str_day_hour(static_cast<double>(task->GetTime()));
  img_icon->image = task->GetIcon();
}

CAllianceActAbortConfirmPrefab::CAllianceActAbortConfirmPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_confirm, [this](const engine::ControlInput&) { Confirm(); });
  SetButton(btn_cancel, [](const engine::ControlInput&) { Raise(kCloseEvent); }, EBtnSoundType::Close);
}

void CAllianceActAbortConfirmPrefab::Init(int32_t index) {
  id = index;
  btn_confirm->text = g_fnStringFormat("confirm");
  btn_cancel->text = g_fnStringFormat("cancel");
  lb_title->text = g_fnStringFormat("alliance_act_abort_quest");
  lb_bottom->text = g_fnStringFormat("alliance_act_abort_continue");
  const CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
  // Without a manager the text falls back to number 1 and price 0. The price here is for display
  // only; Confirm reads it again.
  const auto [number, price] = fest ? fest->GetAbortCount() : std::pair<int32_t, int64_t>{1, 0};
  rlb_desc->text = g_fnStringFormat("alliance_act_abort_gold", number, Number(price));
}

// Charges the price as it stands at the click. Enough gold, including exactly the price, sends the
// request with 0 diamonds and closes the popup. Without the manager or the player data the click
// does nothing and the popup stays open.
void CAllianceActAbortConfirmPrefab::Confirm() {
  CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  if (!fest || !player) return;
  const int64_t price = fest->GetAbortCount().second;
  const int64_t gold = player->GetGold();
  if (gold >= price) {
    fest->SendAbortTask(id, 0);
    Raise(kCloseEvent);
    return;
  }
  // Only the shortfall is passed on: with 50 gold and a price of 80 the tip is asked for 30. The
  // popup stays open until the callback runs, and the id is copied so that the request still names
  // this task if the popup's id has changed by then.
  g_fnOpenGoldTip(price - gold, [index = id](int64_t diamonds) {
    if (CAllianceActivityMgr* f = game_client::Find(&CGameClient::mgr_alliance_activity))
      f->SendAbortTask(index, diamonds);
    Raise(kCloseEvent);
  });
}

// The three popups are set up here for the module that the header declares with SCREEN_MODULE; the
// tab rows are not screens and don't belong in this list.
SCREEN_MODULE_SETUP(ui_alliance_activity, CAllianceActTipUI, CAllianceActPickConfirmUI, CAllianceActAbortConfirmUI)

}  // namespace game
