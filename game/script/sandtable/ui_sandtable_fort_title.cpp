/*
 * Fills the title list and the candidate list from the fort title data and sends the appointment
 * of a player to a title. Opening a screen sends a query and shows the page, and the event for the
 * received list then rebuilds the rows. Each rebuild also asks the role cache for the players
 * concerned, and ROLE_INFO_UPDATE redraws names and faces on the rows already there. An assign
 * button passes its title id to the candidate screen, whose confirmed choice closes both screens
 * and reopens the title list, so that it is queried again. The title data is looked up afresh at
 * each use and may be absent, so callers test for null.
 */
#include "game/script/sandtable/ui_sandtable_fort_title.h"

#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_role_info.h"
#include "game/script/read_through_cache.h"

namespace game {

using game_client::Find;

namespace {

// Returns a borrowed pointer that the fort manager owns, or null without a manager. Callbacks that
// run later call this again instead of keeping the pointer.
CAllianceFortTitle* Titles() {
  CAllianceFortMgr* forts = Find(&CGameClient::mgr_alliance_fort);
  return forts ? forts->title.get() : nullptr;
}

// Asks the role cache for every id in one call, so that missing records are sent for.
void AskRoles(const std::vector<std::string>& ids) {
  if (COtherPlayerRoleInfoMgr* roles = Find(&CGameClient::mgr_other_role_info)) roles->GetInfoArray(ids);
}

}  // namespace

// ---------------------------------------------------------------- title list

void CSandtableFortTitleItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(title_id));
  CAllianceFortTitle* titles = Titles();
  const CLordAllianceAppointTitle* title = titles ? titles->GetTitle(title_id) : nullptr;
  // Without a title record the row keeps the look of its template and its assign button gets no
  // handler.
  if (!title) return;
  lb_title->text = title->GetTitleName();
  lb_desc->text = title->GetTitleDesc();
  img_icon->image = title->GetTitleIcon();
  // Update passes id % 2 as the index, so title 2 gives 0 and the even background, and title 3
  // gives 1 and the odd one.
  img_bg_even->visible = index % 2 == 0;
  img_bg_odd->visible = index % 2 != 0;
  btn_assign->visible = may_assign;
  // The menu is given the holder's id here and Draw does not set it again, so a change of holder
  // needs the rows rebuilt by Update.
  sandtable_fort::MenuOnRelease(*this, lb_name, title->role_id);
  const int32_t id = title_id;
  // Captures the id and not the title pointer, because the title list may have changed by the time
  // of the click. CheckLastTime is also tested at the click, so a title still in its waiting time
  // shows a tooltip instead of opening the candidates.
  SetButton(btn_assign, [id](const engine::ControlInput&) {
    CAllianceFortTitle* list = Titles();
    const CLordAllianceAppointTitle* t = list ? list->GetTitle(id) : nullptr;
    if (!t) return;
    if (t->CheckLastTime()) Raise(EVTID::SANDTABLE_FORT_TITLE_ASSIGN_OPEN, id);
    else g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("fort_assign_title_cd"));
  }, EBtnSoundType::Normal);
  Draw();
}

// Hides the name and face while no valid role id holds the title, so a vacant title does not show
// what the template or an earlier holder left there.
void CSandtableFortTitleItemPrefab::Draw() {
  CAllianceFortTitle* titles = Titles();
  const CLordAllianceAppointTitle* title = titles ? titles->GetTitle(title_id) : nullptr;
  const bool held = title && g_fnIsU64Id(title->role_id);
  for (engine::Control* c : {lb_name, img_face, img_face_bg}) c->visible = held;
  if (!held) return;
  const auto [name, face] = sandtable_fort::RoleNameFace(title->role_id);
  lb_name->text = name;
  img_face->image = face;
}

CSandtableFortTitlePrefab::CSandtableFortTitlePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // Registers the row layout as template 0, the index that Update passes to AddScrollListNode. It
  // has to follow Load, which brings in the list control.
  scl_titles->list()->SetTemplate(0, kItemLayout);
}

// Title 1 is the chairman's and fills the fixed controls at the top; titles from 2 upwards become
// rows. With titles 1 and 3 held and 2 vacant, two rows are added and two role ids are asked for,
// the chairman's included.
void CSandtableFortTitlePrefab::Update() {
  ClearScrollList(scl_titles);
  CAllianceFortTitle* titles = Titles();
  const CLordAllianceAppointTitle* first = titles ? titles->GetTitle(1) : nullptr;
  lb_desc->text = first ? first->GetTitleDesc() : "";
  const bool chairman = first && g_fnIsU64Id(first->role_id);
  lb_chairman->visible = chairman;
  img_face->visible = chairman;
  chairman_id = chairman ? first->role_id : "0";
  // The list was cleared above, so this call draws just the chairman; the new rows draw themselves
  // as they join the list.
  RefreshRoles();
  if (!titles) return;
  const bool may_assign = titles->CheckCanAssign();
  std::vector<std::string> holders;
  for (const auto& [id, title] : titles->GetTitleList()) {
    if (g_fnIsU64Id(title.role_id)) holders.push_back(title.role_id);
    if (id >= 2) AddScrollListNode<CSandtableFortTitleItemPrefab>(scl_titles, 0, id, may_assign, id % 2);
  }
  AskRoles(holders);
}

// Changes names and faces without rebuilding rows, so it is enough when role data arrives but not
// when a title changes hands.
void CSandtableFortTitlePrefab::RefreshRoles() {
  if (g_fnIsU64Id(chairman_id)) {
    const auto [name, face] = sandtable_fort::RoleNameFace(chairman_id);
    lb_chairman->text = name;
    img_face->image = face;
  }
  RefreshScrollList(scl_titles);
}

CSandtableFortTitleUI::CSandtableFortTitleUI(std::string name)
    : CSandtableFortFramedUI(std::move(name), EVTID::SANDTABLE_FORT_TITLE_CLOSE) {
  ui_main = CreatePrefab<CSandtableFortTitlePrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::SANDTABLE_FORT_TITLE_OPEN, [this](const engine::EventArgs&) {
    // The query goes out before the screen is shown, and the page is filled by the list-received
    // event below.
    if (CAllianceFortTitle* titles = Titles()) titles->QueryFortTitle();
    Init();
  });
  SetEventCallback(EVTID::SANDTABLE_FORT_TITLE_LIST_RECEIVED, [this](const engine::EventArgs&) { ui_main->Update(); });
  // A change in the member list may affect who holds a title, so the titles are queried again and
  // the rows follow with the reply.
  SetEventCallback(EVTID::ALLIANCE_MEMBER_LIST_UPDATE, [](const engine::EventArgs&) {
    if (CAllianceFortTitle* titles = Titles()) titles->QueryFortTitle();
  }, false);
  SetEventCallback(EVTID::ROLE_INFO_UPDATE, [this](const engine::EventArgs&) { ui_main->RefreshRoles(); }, false);
}

void CSandtableFortTitleUI::VirtualShow() {
  ui_bg->ShowBackClick(true);
  ui_bg->SetTitle(g_fnStringFormat("fort_title_list"));
  CSandtableFortFramedUI::VirtualShow();
}

// ---------------------------------------------------------------- candidates

void CSandtableFortTitleAssignItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + candidate.role_id);
  lb_score->text = g_fnConvertUnitByDigit(int64_t{candidate.score}, 10);
  // The index is i % 2 with i counted from 1, so the first, third and fifth rows get img_bg_first
  // and the rows between them img_bg_other.
  img_bg_first->visible = index == 1;
  img_bg_other->visible = index != 1;
  CAllianceFortTitle* titles = Titles();
  // A held value of 0 means the candidate has no title, so no lookup is made and the icon and name
  // stay hidden.
  const CLordAllianceAppointTitle* held_title = titles && held != 0 ? titles->GetTitle(held) : nullptr;
  img_held_icon->visible = held_title != nullptr;
  lb_held_name->visible = held_title != nullptr;
  if (held_title) {
    img_held_icon->image = held_title->GetTitleIcon();
    lb_held_name->text = held_title->GetTitleName();
  }
  sandtable_fort::MenuOnRelease(*this, lb_name, candidate.role_id);
  SetButton(btn_assign, [this](const engine::ControlInput&) { Assign(); }, EBtnSoundType::Normal);
  Draw();
}

void CSandtableFortTitleAssignItemPrefab::Draw() {
  COtherPlayerRoleInfoMgr* roles = Find(&CGameClient::mgr_other_role_info);
  const auto info = roles ? roles->GetInfo(candidate.role_id) : nullptr;
  // While the role is not cached the controls are left as they are; a later ROLE_INFO_UPDATE runs
  // Draw again.
  if (!info) return;
  lb_name->text = info->GetRoleName();
  img_face->image = info->GetFaceIcon();
  lb_development->text = g_fnConvertUnitByDigit(info->GetDevelopmentVal(), 10);
  lb_power->text = g_fnConvertUnitByDigit(info->GetPowerVal(), 10);
  lb_kills->text = g_fnConvertUnitByDigit(info->GetKillEnemyCount(), 10);
}

// The dialog's answer comes later, when the row may already have been cleared from the list. The
// callback therefore holds copies of the role and title ids and does not capture the row.
void CSandtableFortTitleAssignItemPrefab::Assign() {
  CAllianceFortTitle* titles = Titles();
  const CLordAllianceAppointTitle* title = titles ? titles->GetTitle(title_id) : nullptr;
  if (!title) return;
  const std::string role = candidate.role_id;
  const int32_t id = title_id;
  g_fnTooltipTitleOkCancel(0, g_fnStringFormat("fort_title_assign_content", title->GetTitleName(), lb_name->text),
                           [role, id] {
                             CAllianceFortTitle* list = Titles();
                             if (!list) return;
                             list->SendAppointTitle(role, id);
                             // Stamps the title at once on the client, so that the CheckLastTime
                             // test behind the assign button takes this appointment into account.
                             if (CLordAllianceAppointTitle* t = list->GetTitle(id)) t->SetLastTime();
                             Raise(EVTID::SANDTABLE_FORT_TITLE_ASSIGN_CLOSE);
                             Raise(EVTID::SANDTABLE_FORT_TITLE_CLOSE);
                             // Opening comes after both closes, and its handler sends a new title
                             // query, so the list is asked for after the appointment was sent.
                             Raise(EVTID::SANDTABLE_FORT_TITLE_OPEN);
                           },
                           std::string("fort_title_assign_title"));
}

CSandtableFortTitleAssignPrefab::CSandtableFortTitleAssignPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_players->list()->SetTemplate(0, kItemLayout);
}

void CSandtableFortTitleAssignPrefab::Update() {
  // Clearing comes before the null test, so a missing manager leaves an empty list and no stale
  // candidates.
  ClearScrollList(scl_players);
  CAllianceFortTitle* titles = Titles();
  if (!titles) return;
  std::vector<std::string> ids;
  int i = 0;
  for (const SFortTitleCandidate& c : titles->GetTitleAssignList()) {
    ++i;
    // The map goes from role id to title id; a candidate who is not in it is passed on with 0.
    auto held = titles->GetAssignedTitle().find(c.role_id);
    AddScrollListNode<CSandtableFortTitleAssignItemPrefab>(scl_players, 0, c, title, i % 2,
                                                           held == titles->GetAssignedTitle().end() ? 0 : held->second);
    ids.push_back(c.role_id);
  }
  AskRoles(ids);
}

CSandtableFortTitleAssignUI::CSandtableFortTitleAssignUI(std::string name)
    : CSandtableFortFramedUI(std::move(name), EVTID::SANDTABLE_FORT_TITLE_ASSIGN_CLOSE) {
  ui_main = CreatePrefab<CSandtableFortTitleAssignPrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::SANDTABLE_FORT_TITLE_ASSIGN_OPEN, [this](const engine::EventArgs& args) {
    // The title id must be stored before the reply arrives, because Update copies it into the rows
    // as the title to appoint.
    ui_main->title = args.i;
    if (CAllianceFortTitle* titles = Titles()) titles->SendQueryAppointTitleList();
    Init();
  });
  SetEventCallback(EVTID::SANDTABLE_FORT_TITLE_ASSIGN_LIST_RECEIVED, [this](const engine::EventArgs&) { ui_main->Update(); });
  SetEventCallback(EVTID::ROLE_INFO_UPDATE, [this](const engine::EventArgs&) { ui_main->RefreshScrollList(ui_main->scl_players); },
                   false);
}

void CSandtableFortTitleAssignUI::VirtualShow() {
  ui_bg->ShowBackClick(true);
  ui_bg->SetTitle(g_fnStringFormat("fort_title_player_list"));
  CSandtableFortFramedUI::VirtualShow();
}

SCREEN_MODULE_SETUP(ui_sandtable_fort_title, CSandtableFortTitleUI, CSandtableFortTitleAssignUI)

}  // namespace game
