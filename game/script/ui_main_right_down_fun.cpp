/*
 * Builds the bottom bar from three button tables, one per row, and keeps its badges current.
 * InitScrollList fills the tables, SclShow turns them into list nodes through Fill, and Update
 * refreshes the badges and borders of nodes that already exist. Many game events are turned into
 * CORNER_UPDATE, which leads to Update. Tutorial calls go through BottomBar, change the set of
 * released buttons or the fold state, and have the rows rebuilt. The fold state show_list and the
 * set arr_guide_show_btn are the state these paths share.
 */
#include "game/script/ui_main_right_down_fun.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/main_overlay.h"
#include "game/script/alliance/alliance_list_mgr.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/guide/guide_gates.h"
#include "game/script/task/task_mgr.h"

namespace game {

namespace {

// The event is raised when the returned function is called, not while the button table is being
// built.
std::function<void()> Raises(int id) {
  return [id] { Raise(id); };
}

// Gives a function rather than a badge, so the client and its corner manager are looked up afresh
// at each refresh. While either is missing the badge is None. Type and arguments are captured by
// value and may be locals of the caller.
std::function<ECorner()> Badge(ECornerType type, CCornerArgs args = {}) {
  return [type, args] {
    return g_game_client && g_game_client->mgr_corner ? g_game_client->mgr_corner->ShowCorner(type, args)
                                                      : ECorner::None;
  };
}

std::function<ECorner()> NoBadge() {
  return [] { return ECorner::None; };
}

// The task button gets its border when the first element of the task list's first part is not
// empty. A running guide suppresses the border; a missing guide manager counts as no guide.
bool TaskBorder() {
  if (!g_game_client || !g_game_client->mgr_task) return false;
  const bool in_guide = g_game_client->mgr_guide && g_game_client->mgr_guide->IsInGuide();
  return !in_guide && !g_game_client->mgr_task->task_list.GetTaskList().first[0].empty();
}

// The path joins the screen's type name and the piece's type name. The result is null when there
// is no UI manager, or when what is found there is not this type, so callers test it.
CMainDownFunPrefab* BottomBar() {
  if (!CUIManage::Exists()) return nullptr;
  return dynamic_cast<CMainDownFunPrefab*>(
      CUIManage::Singleton().GetPrefabBySplashEx("CMainRightDownFunUI/CMainDownFunPrefab"));
}

// Shared frame of the tutorial actions that change the released buttons. The screen is excluded
// from hide-all first, then the set is changed, and only then does OnGuideUpdate rebuild the rows,
// so that Fill already sees the new set. The event goes out last, even when no bar or screen was
// found.
void UpdateBottomBar(const std::function<void(CMainDownFunPrefab&)>& change) {
  if (g_guideFuncGetHideAllUI()) g_guideFuncAddExcludeHideUI(CMainRightDownFunUI::kTypeName);
  if (CMainDownFunPrefab* bar = BottomBar()) change(*bar);
  if (CUIManage::Exists())
    if (auto* screen =
            dynamic_cast<CMainRightDownFunUI*>(CUIManage::Singleton().GetUIController(CMainRightDownFunUI::kTypeName)))
      screen->OnGuideUpdate();
  Raise(EVTID::GUIDE_SYSTEM_REFRESH_MAIN_RIGHT_DOWN_FUN_UI);
}

}  // namespace

// For example, None, New, RedPoint gives New: the invitee badge shows only when both others are
// None.
ECorner g_fnMainFriendCorner(ECorner reward, ECorner apply, ECorner invitee) {
  if (reward != ECorner::None) return reward;
  if (apply != ECorner::None) return apply;
  return invitee;
}

CMainScrollItemPrefab::CMainScrollItemPrefab(CMainFunButton e) : CPrefabGui(kTypeName), entry(std::move(e)) {}

void CMainScrollItemPrefab::VirtualScrollListInitFinish() {
  // One string does three jobs: it names the control, is the text key of the label below, and is
  // the name Fill looks for in arr_guide_show_btn. Changing it in a table affects all three.
  SetName(entry.gui_unique_name);
  btn_icon->image = entry.icon;
  lb_name->text = g_fnStringFormat(entry.gui_unique_name);
  SetButton(btn_icon, [this](const engine::ControlInput&) {
    if (entry.fnOpen) entry.fnOpen();
  }, EBtnSoundType::Info);
  Refresh();
}

// Asks the entry's functions again and shows at most one of the two badge pictures. An entry
// without fnCorner has no badge and one without fnBorder no border. Name, icon and label are not
// touched here.
void CMainScrollItemPrefab::Refresh() {
  const ECorner badge = entry.fnCorner ? entry.fnCorner() : ECorner::None;
  img_redpoint->visible = badge == ECorner::RedPoint;
  img_new->visible = badge == ECorner::New;
  const bool border = entry.fnBorder && entry.fnBorder();
  par_border->visible = border;
  par_border->fired = border;
}

CMainDownFunPrefab::CMainDownFunPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // Fill adds its nodes with template 0, so each list needs that template before the first
  // SclShow.
  for (engine::Control* list : {scl_down, scl_up, scl_top}) list->list()->SetTemplate(0, kItemLayout);
  SetButton(btn_shrink, [this](const engine::ControlInput&) { OnShrinkClicked(); }, EBtnSoundType::Info);
  // The request for the list is sent only if the alliance manager exists; the open event is raised
  // either way.
  SetButton(btn_assist, [](const engine::ControlInput&) {
    if (g_game_client && g_game_client->mgr_alliance) g_game_client->mgr_alliance->SendAssistList();
    Raise(EVTID::ALLIANCE_ASSIST_OPEN);
  }, EBtnSoundType::Normal);
  fold_out_curve = scl_up->AddCurve("/curve_anim/main_down_moveup.ca", engine::CurveKind::FadeIn);
  fold_in_curve = scl_up->AddCurve("/curve_anim/main_down_movedown.ca", engine::CurveKind::FadeOut);
  // Folding in, the row leaves its clip rectangle as its curve ends: then it is gone.
  scl_up->on_curve_finish = [this](engine::Control& row, int index) {
    // The test of show_list covers a row unfolded again before its fold-in curve has ended: the
    // late finish must not hide it.
    if (index == fold_in_curve && !show_list) row.visible = false;
  };
}

// Returns the bar to its folded state. show_list is reset before InitScrollList because
// BtnUpdateShow, called at its end, picks the shrink button's picture from it.
void CMainDownFunPrefab::Init() {
  show_list = false;
  scl_down->visible = true;
  scl_up->visible = scl_top->visible = false;
  for (engine::Control* row : {scl_down, scl_up, scl_top}) row->touch_through = true;
  InitScrollList();
}

// Refills the tables and rebuilds the rows. On a hidden bar it returns at once and leaves tables
// and nodes as they were; VirtualShowed runs Init, which comes here again.
void CMainDownFunPrefab::InitScrollList() {
  if (!GetVisible()) return;
  CCornerArgs alliance;
  alliance.leave_out_news = false;
  // The fields of each entry are name, icon, open action, badge, border and show check. A null
  // border function means no border, a null show check means that only the tutorial can hold the
  // button back.
  arr_btn_down = {
      {"alliance", "/image/gui_2/zjm_zhucaidan_3.png", [] { g_fnOpenSelfAllianceMainUI(); },
       Badge(ECornerType::Alliance, alliance), nullptr, nullptr},
      {"main_mail", "/image/gui_2/zjm_zhucaidan_2.png", Raises(EVTID::MAIL_MAIN_OPEN), Badge(ECornerType::Mail),
       nullptr, nullptr},
      {"hero", "/image/gui_2/zjm_zhucaidan_1.png", Raises(EVTID::HERO_MAIN_OPEN), Badge(ECornerType::Hero), nullptr,
       [] { return g_guideFuncCheckShowHero(); }},
      {"task", "/image/gui_2/zjm_zhucaidan_7.png", Raises(EVTID::TASK_MAIN_OPEN), Badge(ECornerType::Task),
       TaskBorder, nullptr},
  };
  arr_btn_up = {
      {"settings", "/image/gui_2/zjm_zhucaidan_4.png", Raises(EVTID::SETTING_MAIN_OPEN), NoBadge(), nullptr, nullptr},
      {"main_friend", "/image/gui_2/zjm_zhucaidan_6.png", Raises(EVTID::FRIEND_MAIN_OPEN),
       [] {
         // All three badges are asked at each refresh, before one of them is chosen.
         return g_fnMainFriendCorner(Badge(ECornerType::FriendReward)(), Badge(ECornerType::FriendApply)(),
                                     Badge(ECornerType::FriendInvitee)());
       },
       nullptr, nullptr},
      {"backpack", "/image/gui_2/zjm_zhucaidan_5.png", Raises(EVTID::BACKPACK_MAIN_OPEN), NoBadge(), nullptr, nullptr},
      {"rank", "/image/gui_2/zjm_zhucaidan_8.png", Raises(EVTID::RANKING_LIST_MAIN_OPEN), NoBadge(), nullptr,
       [] { return g_guideFuncCheckShowRank(); }},
  };
  // The top row has no entries, so SclShow leaves it empty even while it is visible.
  arr_btn_top.clear();
  SclShow();
  BtnUpdateShow();
}

// Adds one node for each entry that passes both filters. Each node keeps its own copy of the
// entry, so a later refill of the tables does not reach nodes already built.
void CMainDownFunPrefab::Fill(engine::Control* list, const std::vector<CMainFunButton>& table) {
  // A missing set means no restriction, while a set that exists admits only the names in it. With
  // the guide enabled and the set holding just "task", the lower row has one button and the upper
  // row none.
  const bool restricted = g_fnIsGuideEnable() && arr_guide_show_btn.has_value();
  for (const CMainFunButton& entry : table) {
    if (entry.fnCheckShow && !entry.fnCheckShow()) continue;
    if (restricted && !arr_guide_show_btn->count(entry.gui_unique_name)) continue;
    AddScrollListNode<CMainScrollItemPrefab>(list, 0, entry);
  }
}

// Rebuilds the nodes from the tables as they stand and so applies the show checks and the
// tutorial's set anew. The lists are emptied first, otherwise each call would add the buttons a
// second time. Whether the upper and top rows are visible is left as it was.
void CMainDownFunPrefab::SclShow() {
  ClearScrollList(scl_down);
  ClearScrollList(scl_up);
  ClearScrollList(scl_top);
  scl_down->visible = true;
  scl_down->list()->SetClip(false);
  Fill(scl_down, arr_btn_down);
  scl_up->list()->SetClip(true, kUpperClip);
  Fill(scl_up, arr_btn_up);
  scl_top->list()->SetClip(false);
  Fill(scl_top, arr_btn_top);
}

void CMainDownFunPrefab::BtnUpdateShow() {
  btn_shrink->image = show_list ? "/image/gui_2/button_0_guanbi.png" : "/image/gui_2/button_0_dakai.png";
  btn_assist->visible = alliance_assist::OthersAsk();
}

// Refreshes the nodes in place, without running the show checks. A button whose fnCheckShow has
// changed its answer appears or goes only with the next SclShow.
void CMainDownFunPrefab::Update() {
  for (engine::Control* list : {scl_down, scl_up, scl_top})
    for (int i = 0; i < GetScrollListItemCount(list); ++i)
      if (auto* item = dynamic_cast<CMainScrollItemPrefab*>(GetScrollListItem(list, i))) item->Refresh();
  BtnUpdateShow();
}

// Rebuilds first, then toggles only if the state differs: Expand(true) on an unfolded bar leaves
// it unfolded, and on a folded one runs the same steps as a click.
void CMainDownFunPrefab::Expand(bool flag) {
  SclShow();
  if (show_list != flag) OnShrinkClicked();
}

void CMainDownFunPrefab::AddGuideShowButton(const std::string& name) {
  // The first name creates the set and thereby starts the restriction; a name added twice has no
  // further effect.
  if (!arr_guide_show_btn) arr_guide_show_btn.emplace();
  arr_guide_show_btn->insert(name);
}

// Flips show_list first, since the curve's finish handler and BtnUpdateShow both read the new
// value. The upper row moves by its curves, while the top row is switched at once.
void CMainDownFunPrefab::OnShrinkClicked() {
  show_list = !show_list;
  scl_up->list()->SetClip(true, kUpperClip);
  if (show_list) {
    // The row is made visible before the curve starts, and stays so if the curve did not load.
    scl_up->visible = true;
    if (fold_out_curve >= 0) scl_up->PlayCurve(fold_out_curve, false, false);
    scl_top->visible = true;
  } else {
    // The row is left to its curve, which takes it out of its clip rectangle.
    if (fold_in_curve >= 0)
      scl_up->PlayCurve(fold_in_curve, false, false);
    else
      scl_up->visible = false;
    scl_top->visible = false;
  }
  BtnUpdateShow();
}

CMainRightDownFunUI::CMainRightDownFunUI(std::string name) : CUIBaseController(std::move(name)) {
  main_down = CreatePrefab<CMainDownFunPrefab>(gui_scene);
  g_fnMainOverlayFollowStates(*this);
  // A full Init is needed here because the labels are formatted only when a node is set up; Update
  // would leave them in the old language.
  SetEventCallback(EVTID::GAME_LANGUAGE_CHANGED, [this](const engine::EventArgs&) { main_down->Init(); });
  SetEventCallback(EVTID::CORNER_UPDATE, [this](const engine::EventArgs&) { main_down->Update(); }, false);
  SetEventCallback(EVTID::MAIN_DOWN_FUN_EXPAND, [this](const engine::EventArgs&) { main_down->Expand(true); }, false);
  // Each of these events may change a badge. They are passed on as CORNER_UPDATE, so that the
  // handler above, like other listeners, needs only that one event.
  for (int id : {EVTID::ALLIANCE_ASSIST_UPDATE, EVTID::ALLIANCE_RELATION_UPDATE, EVTID::ALLIANCE_TERRITORY_UPDATE,
                 EVTID::ALLIANCE_GIFT_UPDATE, EVTID::MAIL_LIST_CONTENT_UPDATE, EVTID::MAIL_REFRESH_SHOW_CONTENT,
                 EVTID::MAIL_LIST_UPDATE, EVTID::TASK_LIST_UPDATE, EVTID::TASK_DAILY_UPDATE_RIGHT,
                 EVTID::HERO_INFO_UPDATE, EVTID::BACKPACK_ITEM_UPDATE, EVTID::PURCHASE_QUERY_SERVER_ORDER_RESP,
                 EVTID::MAIN_RIGHT_FUN_UPDATE})
    SetEventCallback(id, [](const engine::EventArgs&) { Raise(EVTID::CORNER_UPDATE); }, false);
}

// On a showing screen the rows are rebuilt without the bar's Init, which keeps the upper row
// folded or unfolded as it is.
void CMainRightDownFunUI::OnGuideUpdate() {
  if (!IsShowing()) {
    Init();
    return;
  }
  main_down->SclShow();
  main_down->BtnUpdateShow();
}

void g_guideFuncShowMainDownFuncBtn(const std::string& name) {
  // The name may be captured by reference because UpdateBottomBar runs the change before it
  // returns.
  UpdateBottomBar([&](CMainDownFunPrefab& bar) { bar.AddGuideShowButton(name); });
}

void g_guideFuncRemoveAllHideMainDownFuncBtn() {
  // Dropping the whole set, rather than emptying it, is what lifts the restriction in Fill; an
  // empty set would admit no button.
  UpdateBottomBar([](CMainDownFunPrefab& bar) { bar.RemoveAllGuideHide(); });
}

// Works on the bar alone, with no hide-all exclusion and no refresh event, and does nothing when
// the bar is not found.
void g_guideFuncRefreshDownRight(bool flag) {
  if (CMainDownFunPrefab* bar = BottomBar()) bar->Expand(flag);
}

SCREEN_MODULE_SETUP(ui_main_right_down_fun, CMainRightDownFunUI)

}  // namespace game
