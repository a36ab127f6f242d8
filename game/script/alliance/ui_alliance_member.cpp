/*
 * Shows the member tab of an alliance and the dialog that appoints a member to a position. Opening
 * the tab asks the member manager for the list, and its update event runs Build, which seeds fold
 * states and lets BuildList make all the rows anew from the manager's data. A title row only flips
 * its own state and raises a refresh event; the screen stores that state in team_status, since the
 * rows do not outlive a rebuild. The appointment dialog takes its target from the open event,
 * offers the positions allowed for it, and sends the choice through the same manager.
 */
#include "game/script/alliance/ui_alliance_member.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/alliance_value.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/other_role_info.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

using game_client::Find;

namespace {

constexpr const char* kTitleRow = "/gui/alliance_chengyuan_item2.gui";
constexpr const char* kMemberRow = "/gui/alliance_chengyuan_item1.gui";
constexpr const char* kPositionRow = "/gui/alliance_renming_tip_item.gui";

// Empty while there is no player attribute object, so callers need no null check of their own.
std::string OwnRoleId() {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  return player ? player->GetRoleIdString() : std::string();
}
// Team ids arrive as text but are compared and used as map keys as numbers, so every id goes
// through this one conversion.
uint64_t Number(const std::string& id) { return alliance_value::IdNumber(id); }

}  // namespace

// ---------------------------------------------------------------- group title

void CAllianceTeamTitlePrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(team_id));
  // The label's layout position is kept once, before the first Draw, because Draw moves the label
  // and must start from the same x each time.
  name_x = lb_name->x;
  // The raise comes last because its handler rebuilds the list this row belongs to. Folding team 7
  // sends the texts "7" and "1" at argument places 1 and 2, where the screen's handler reads them.
  SetButton(btn_fold, [this](const engine::ControlInput&) {
    state = state == kTeamOpen ? kTeamClose : kTeamOpen;
    Draw();
    Raise(EVTID::ALLIANCE_MEMBER_LIST_REFRESH_SCL, engine::Args(0, std::to_string(team_id), std::to_string(state)));
  }, EBtnSoundType::Normal);
  SetButton(btn_edit, [](const engine::ControlInput&) { Raise(EVTID::PLAYER_DETAIL_CHANGE_NAME_OPEN, 1); },
            EBtnSoundType::Normal);
  Draw();
}

// Group 0, the members without a team, gets no name and no edit button. The edit button needs both
// the Captain position and membership of this very team, so a captain sees it on one title only.
void CAllianceTeamTitlePrefab::Draw() {
  const CAllianceMemberListMgr* members = Find(&CGameClient::mgr_alliance_members);
  lb_name->visible = team_id != 0;
  lb_name->text = members && team_id != 0 ? members->GetTeamName(std::to_string(team_id)) : "";
  img_open->visible = state == kTeamOpen;
  img_close->visible = state == kTeamClose;
  const std::string self = OwnRoleId();
  const bool captain = team_id != 0 && members &&
                       members->GetMemberPosition(self) == static_cast<int32_t>(EAlliancePosition::Captain) &&
                       Number(members->GetMemberTeamId(self)) == team_id;
  img_edit->visible = btn_edit->visible = captain;
  btn_edit->enabled = captain;
  // The name makes room for the edit icon: with name_x 40 and an icon 24 wide it stands at 64 for
  // the captain and at 40 for others.
  lb_name->x = captain ? name_x + img_edit->width : name_x;
}

// ---------------------------------------------------------------- member row

CAllianceMemberItemPrefab::CAllianceMemberItemPrefab(const CAllianceMember& m)
    : CRedrawnRowPrefab(kTypeName),
      role_id(m.GetRoleId()),
      position(m.GetPosition()),
      is_online(m.IsOnline()),
      deve_val(m.GetDevelopmentVal()),
      kill_val(m.GetKillEnemyVal()),
      pow_val(m.GetPowerVal()),
      cons_val(m.GetConstributeVal()) {}

void CAllianceMemberItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + role_id);
  SetButton(btn_details, [this](const engine::ControlInput& input) {
    // The menu opens where the row was pressed: row position plus the point inside the row, cut to
    // whole numbers and sent as text. A row at x 120.5 pressed at 14.25 gives "134".
    const auto [x, y] = GetPosition();
    Raise(EVTID::INTERACTIVE_MENU_OPEN,
          engine::Args(0, std::to_string(static_cast<int64_t>(x + input.x)),
                       std::to_string(static_cast<int64_t>(y + input.y)), role_id));
  }, EBtnSoundType::Normal);
  Draw();
}

// Runs at first show and again on a redraw, so it sets both sides of each condition. Name, face,
// VIP level and offline time come from the role cache; position, online state and the four values
// were copied from the member when the row was made and change only with a rebuild.
void CAllianceMemberItemPrefab::Draw() {
  const auto info = friend_mgr::CachedRole(role_id);
  // A member the role cache has not heard of yet shows no name, level or time made from nothing.
  const bool known = info->IsKnown();
  lb_name->visible = exlb_vip->visible = known;
  lb_name->text = info->GetRoleName();
  exlb_vip->text = std::to_string(info->GetVipLevel());
  img_face->image = info->GetFaceIcon();
  img_overlay->visible = false;
  lb_position->text = g_fnGetPostionStr(position);
  const CAllianceMemberListMgr* members = Find(&CGameClient::mgr_alliance_members);
  // Only the chairman's own row loses the details button. Other members still have it on their own
  // row.
  const bool own_chairman = role_id == OwnRoleId() && members &&
                            members->GetMemberPosition(role_id) == static_cast<int32_t>(EAlliancePosition::Chairman);
  btn_details->visible = btn_details->enabled = !own_chairman;
  lb_online->visible = is_online;
  // An offline member not yet in the role cache shows neither label, since the time since last
  // seen would be counted from a value that was never received.
  lb_last_online->visible = !is_online && known;
  if (is_online) {
    lb_online->text = g_fnStringFormat("main_on_line");
  } else {
    const double since = static_cast<double>(Eng().server_clock().Now() - info->GetLastOfflineTime());
    lb_last_online->text = g_convert_time_to_max_unit_str_time_ago(since);
  }
  lb_develop->text = g_fnConvertUnitByDigit(deve_val, 6);
  lb_power->text = g_fnConvertUnitByDigit(pow_val, 6);
  lb_kills->text = g_fnConvertUnitByDigit(kill_val, 6);
  lb_contribute->text = g_fnConvertUnitByDigit(cons_val, 6);
  img_face->grey = img_border->grey = !is_online;
}

// ---------------------------------------------------------------- the page

CAllianceMemberListPrefab::CAllianceMemberListPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // These template numbers are the ones BuildList passes to AddScrollListNode: 0 makes a title, 1
  // a member row. Change them together.
  scl_list->list()->SetTemplate(0, kTitleRow);
  scl_list->list()->SetTemplate(1, kMemberRow);
}

void CAllianceMemberListPrefab::Build() {
  // try_emplace leaves an existing entry alone, so a team the user folded stays folded when new
  // member data arrives.
  if (const CAllianceMemberListMgr* members = Find(&CGameClient::mgr_alliance_members))
    for (const CAllianceTeam& team : members->GetTeams()) team_status.try_emplace(Number(team.team_id), kTeamOpen);
  team_status.try_emplace(0, kTeamOpen);
  BuildList();
}

// Order of the rows: chairman, diplomat and commander without a title, then each team under its
// title, then the plain members under title 0. Without a member manager the list is left empty.
void CAllianceMemberListPrefab::BuildList() {
  // Read before the clear and written back after the last row is added, so that folding a team
  // does not throw the user back to the top.
  const double offset = scl_list->list()->offset;
  ClearScrollList(scl_list);
  const CAllianceMemberListMgr* members = Find(&CGameClient::mgr_alliance_members);
  if (members) {
    const auto add = [this](const MemberList& list) {
      for (const MemberPtr& m : list) AddScrollListNode<CAllianceMemberItemPrefab>(scl_list, 1, *m);
    };
    // A position nobody holds gives a null pointer and is skipped.
    for (const MemberPtr& single : {members->GetChairMan(), members->GetDiplomat(), members->GetCommander()})
      if (single) AddScrollListNode<CAllianceMemberItemPrefab>(scl_list, 1, *single);
    for (const CAllianceTeam& team : members->GetTeams()) {
      const uint64_t id = Number(team.team_id);
      // A team that Build has not seeded yet counts as open; the lookup adds no entry for it.
      const int state = team_status.count(id) ? team_status[id] : kTeamOpen;
      AddScrollListNode<CAllianceTeamTitlePrefab>(scl_list, 0, id, state);
      // The title is added before this test, so a folded team keeps the row that opens it again.
      if (state != kTeamOpen) continue;
      const CAllianceMemberListMgr::TeamMembers group = members->GetTeamMembers(team.team_id);
      if (group.captain) AddScrollListNode<CAllianceMemberItemPrefab>(scl_list, 1, *group.captain);
      add(group.online);
      add(group.offline);
    }
    const CAllianceMemberListMgr::PosMembers plain =
        members->GetMembersByPos(static_cast<int32_t>(EAlliancePosition::Member));
    // Title 0 appears only when it has members to head, whereas a team's title is shown even if
    // the team is empty.
    if (!plain.online.empty() || !plain.offline.empty()) {
      AddScrollListNode<CAllianceTeamTitlePrefab>(scl_list, 0, uint64_t{0}, team_status[0]);
      if (team_status[0] == kTeamOpen) {
        add(plain.online);
        add(plain.offline);
      }
    }
  }
  scl_list->list()->offset = offset;
}

CAllianceMemberListUI::CAllianceMemberListUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  ui_main = CreatePrefab<CAllianceMemberListPrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::ALLIANCE_MEMBER_LIST_UPDATE, [this](const engine::EventArgs&) { ui_main->Build(); }, false);
  // Argument 1 is the team id, argument 2 the new fold state. BuildList is enough here, as folding
  // adds no teams. A state that is no number changes nothing.
  SetEventCallback(EVTID::ALLIANCE_MEMBER_LIST_REFRESH_SCL, [this](const engine::EventArgs& args) {
    const uint64_t team = Number(args.Text(1));
    const std::optional<int64_t> state = msgproto::ParseDecimalN64(args.Text(2));
    if (!state) return;
    ui_main->team_status[team] = static_cast<int>(*state);
    ui_main->BuildList();
  }, false);
  // New role data alters what rows show, not which rows there are, so they are refreshed in place
  // and not rebuilt.
  SetEventCallback(EVTID::ROLE_INFO_UPDATE, [this](const engine::EventArgs&) { ui_main->RefreshScrollList(ui_main->scl_list); },
                   false);
}

// The tab opens first with whatever members the manager holds at that time; the list is built
// again when ALLIANCE_MEMBER_LIST_UPDATE is raised.
void CAllianceMemberListUI::Open(const std::optional<std::string>& alliance_uid) {
  Init();
  if (CAllianceMemberListMgr* members = Find(&CGameClient::mgr_alliance_members)) members->SendGetMemberList(alliance_uid);
}

// ---------------------------------------------------------------- appointment

void CAllianceAppointItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(position));
  btn_position->text = g_fnGetPostionStr(position);
  SetButton(btn_position, [this](const engine::ControlInput&) {
    // Copies, because after the confirmation dialog send may run when this row is already gone.
    // For the same reason it looks up the manager when it runs and does not capture this.
    const std::string role = role_id;
    const int32_t pos = position;
    auto send = [role, pos] {
      if (CAllianceMemberListMgr* members = Find(&CGameClient::mgr_alliance_members)) members->SendAppoint(role, pos);
    };
    // Handing over the chairman position is asked about first, and send runs only on the OK. Every
    // other position is sent at once.
    if (pos == static_cast<int32_t>(EAlliancePosition::Chairman)) {
      g_fnTooltipTitleOkCancel(0, g_fnStringFormat("alliance_ask_appoint_content", name), send,
                               std::string("alliance_ask_appoint_title"));
      return;
    }
    send();
  }, EBtnSoundType::Normal);
}

CAllianceAppointPrefab::CAllianceAppointPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kPositionRow);
  // The sizes as loaded are the base for each later resize. VirtualShowed adds to these and never
  // to the current height, so reopening the dialog does not make it grow.
  layout_height = GetSize().second;
  layout_bg1 = img_bg_1->height;
  layout_bg2 = img_bg_2->height;
  layout_list = scl_list->height;
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::ALLIANCE_APPOINT_CLOSE); }, EBtnSoundType::Close);
}

void CAllianceAppointPrefab::VirtualShowed() {
  lb_title->text = g_fnStringFormat("alliance_appoint_ui_name");
  rlb_explain->text = g_fnStringFormat("alliance_appoint_explain", target_name);
  ClearScrollList(scl_list);
  // The choices depend on the position the target holds now, so target_position must be set before
  // the dialog shows.
  const std::vector<int32_t> choices = alliance_value::AppointChoices(target_position);
  for (int32_t p : choices) AddScrollListNode<CAllianceAppointItemPrefab>(scl_list, 0, target_role_id, p, target_name);
  // The layout has room for three rows. Five choices give 53 * 2 = 106 of extra height for the
  // dialog, both backgrounds and the list; two choices give 0. The test keeps the unsigned
  // subtraction from wrapping below three.
  const double extra = kRowHeight * static_cast<double>(choices.size() > 3 ? choices.size() - 3 : 0);
  SetSize(GetSize().first, layout_height + extra);
  img_bg_1->height = layout_bg1 + extra;
  img_bg_2->height = layout_bg2 + extra;
  scl_list->height = layout_list + extra;
}

CAllianceAppointUI::CAllianceAppointUI(std::string name) : CFramedScreen(std::move(name)) {
  unique_no_manage = true;
  MakeFrame({.kind = EBgPrefabType::None, .close = Raising(EVTID::ALLIANCE_APPOINT_CLOSE), .hidden = true});
  ui_main = CreateFramed<CAllianceAppointPrefab>(gui_scene);
  // Arguments 1 to 3 are the target's role id, position and name. The target fields are filled
  // before Init because VirtualShowed builds the text and the rows from them. A missing id or a
  // position that is no number leaves the dialog and its former target as they were.
  SetEventCallback(EVTID::ALLIANCE_APPOINT_OPEN, [this](const engine::EventArgs& args) {
    const std::optional<int64_t> position = msgproto::ParseDecimalN64(args.Text(2));
    if (!alliance_value::HasId(args.Text(1)) || !position) {
      Eng().console().Line("CAllianceAppointUI: the target \"" + args.Text(1) + "\" is no member; nothing opens");
      return;
    }
    ui_main->target_role_id = args.Text(1);
    ui_main->target_position = static_cast<int32_t>(*position);
    ui_main->target_name = args.Text(3);
    Init();
  });
  SetEventCallback(EVTID::ALLIANCE_APPOINT_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

SCREEN_MODULE_SETUP(ui_alliance_member, CAllianceMemberListUI, CAllianceAppointUI)

}  // namespace game
