/*
 * Shows a contact picker of up to four foldable lists and turns a click on a person or a whole
 * group into a recipient for the mail being written. MakeLists describes the lists, and
 * OnUpdateScl rebuilds every row from them and the contact manager. Rows never call the window
 * directly: they raise events, which CMailFriendUI maps to a rebuild, a refresh of alliance
 * details or a close. The fold state lives in the window's own lists, so it survives rows being
 * thrown away. Contacts are requested when the window shows and cleared when it hides.
 */
#include "game/script/mail/ui_mail_friend.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/mail/mail_msg.h"
#include "game/script/other_alliance_info.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/read_through_cache.h"

namespace game {

using game_client::Find;

namespace {

// Must equal the ids MakeLists gives the alliance and team entries: the title text, the
// whole-group row and the privilege check all compare list_id with them.
constexpr int kAllianceList = 3;
constexpr int kTeamList = 4;

bool Always() { return true; }
// Without player data this is false, as is InTeam, so the list is left out rather than shown
// empty.
bool InAlliance() {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  return player && player->HasInAlliance();
}
bool InTeam() {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  return player && player->HaveTeam();
}

// The send type travels as decimal text. The close event follows at once, so a click hands over
// one recipient and ends the picking.
void Pick(const std::string& role_id, const std::string& name, int send_type) {
  Raise(EVTID::MAIL_EDIT_RECIPIENTS_UPDATE, engine::Args(0, role_id, name, std::to_string(send_type)));
  Raise(EVTID::MAIL_FRIEDN_CLOSE);
}

}  // namespace

// Keeps a pointer into the window's lists array, which has to outlive the row; that is how a click
// on the row changes state the next rebuild can see.
CMailFriendTitlePrefab::CMailFriendTitlePrefab(MailFriendList* list) : CPrefabGui(kTypeName), list_data(list) {}

void CMailFriendTitlePrefab::VirtualScrollListInitFinish() {
  // OnUpdateScl builds this same name to find the row and hand it its counts, so the two must
  // change together.
  SetName(std::string(kTypeName) + "_" + std::to_string(list_data->list_id));
  SetButton(btn_switch, [this](const engine::ControlInput&) {
    // Flipped before the event is raised, because the rebuild reads the flag to decide whether to
    // add the member rows.
    list_data->switch_status = !list_data->switch_status;
    Raise(EVTID::MAIL_FRIEND_LIST_REFRESH_SCL);
  }, EBtnSoundType::Normal);
  Refresh();
}

// Expects the total first and the online count second. With fewer arguments, or a non-integer in
// either place, the old counts stay and the row is only redrawn.
bool CMailFriendTitlePrefab::VirtualRefreshScrollItem(std::span<const Value> args) {
  if (args.size() >= 2 && args[0].AsInt() && args[1].AsInt()) {
    total = static_cast<int>(*args[0].AsInt());
    ol_num = static_cast<int>(*args[1].AsInt());
  }
  Refresh();
  return true;
}

// The team title takes the team's name as a format argument, empty when there is no contact
// manager. The online count comes before the total: 5 online of 12 reads as 5, the separator text,
// then 12, in brackets.
void CMailFriendTitlePrefab::Refresh() {
  const CMailFriendMgr* contacts = Find(&CGameClient::mgr_mail_friend);
  const std::string title = list_data->list_id == kTeamList
                                ? g_fnStringFormat(list_data->title_text, contacts ? contacts->GetTeamNameInContact() : "")
                                : g_fnStringFormat(list_data->title_text);
  lb_name->text = title + "(" + std::to_string(ol_num) + g_fnStringFormat("lang_common_slash") + std::to_string(total) + ")";
  img_open->visible = list_data->switch_status;
  img_closed->visible = !list_data->switch_status;
}

CMailFriendMemberPrefab::CMailFriendMemberPrefab(std::string role) : CPrefabGui(kTypeName), role_id(std::move(role)) {}

// The texts for a role without an alliance are set and the flag hidden first, since
// RefreshAlliance returns early for such a role and leaves these defaults in place.
void CMailFriendMemberPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + role_id);
  lb_alliance->text = g_fnStringFormat("friend_not_in_alliance");
  lb_position->text = g_fnStringFormat("friend_not_position");
  btn_close->visible = false;
  img_flag_bg->visible = img_flag_pattern->visible = img_flag_sign->visible = false;
  const auto info = friend_mgr::CachedRole(role_id);
  lb_name->text = info->GetRoleName();
  lb_vip->text = std::to_string(info->GetVipLevel());
  img_face->image = info->GetFaceIcon();
  img_face->grey = img_border->grey = !info->IsOnline();
  SetButton(btn_select, [this](const engine::ControlInput&) {
    // The name is looked up again at the click, so the recipient gets the one cached then, not the
    // one from when the row was built.
    Pick(role_id, friend_mgr::CachedRole(role_id)->GetRoleName(), static_cast<int>(EMailSendType::Normal));
  }, EBtnSoundType::Normal);
  RefreshAlliance();
}

// Runs when the row is built and again when alliance data is updated. If the role has an alliance
// id but the alliance's info is not there, the name is blank and flag id 0 is used until a later
// refresh.
void CMailFriendMemberPrefab::RefreshAlliance() {
  const auto info = friend_mgr::CachedRole(role_id);
  if (!g_fnIsU64Id(info->GetAllianceUid())) return;
  img_flag_bg->visible = img_flag_pattern->visible = img_flag_sign->visible = true;
  COtherAllianceBaseMgr* alliances = Find(&CGameClient::mgr_other_alliance_info);
  const auto alliance = alliances ? alliances->GetInfo(info->GetAllianceUid()) : nullptr;
  lb_alliance->text = alliance ? alliance->GetAllianceName() : "";
  if (const CAllianceFlagMgr* flags = Find(&CGameClient::mgr_alliance_flag))
    flags->SetFlagImgByFlagId(img_flag_bg, img_flag_pattern, img_flag_sign, alliance ? alliance->GetAllianceFlagId() : 0);
  lb_position->text = g_fnGetPostionStr(info->GetPosition());
}

CMailFriendAllMemberPrefab::CMailFriendAllMemberPrefab(int list) : CPrefabGui(kTypeName), list_type(list) {}

// One row stands for a whole alliance or team; the list id decides both its label and the send
// type a click passes on.
void CMailFriendAllMemberPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(list_type));
  if (list_type == kAllianceList) {
    send_type = static_cast<int>(EMailSendType::Alliance);
    lb_text->text = g_fnStringFormat("mail_friend_all_alliance");
  } else if (list_type == kTeamList) {
    send_type = static_cast<int>(EMailSendType::Team);
    lb_text->text = g_fnStringFormat("mail_friend_all_team");
  }
  // A group has no single role id, so "-1" takes its place and the row's label serves as the
  // recipient's name; the send type tells which group is meant.
  SetButton(btn_select, [this](const engine::ControlInput&) { Pick("-1", lb_text->text, send_type); },
            EBtnSoundType::Normal);
}

// Template 0 is the title row, 1 a member and 2 the whole-group row. OnUpdateScl passes these same
// numbers when it adds nodes.
CMailFriendPrefab::CMailFriendPrefab(engine::Scene* scene) : CPrefabGui(kTypeName), lists(ui_mail_friend::MakeLists()) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, "/gui/mail_friends_item03.gui");
  scl_list->list()->SetTemplate(1, "/gui/mail_friends_item01.gui");
  scl_list->list()->SetTemplate(2, "/gui/mail_friends_item02.gui");
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::MAIL_FRIEDN_CLOSE); }, EBtnSoundType::Normal);
}

void CMailFriendPrefab::Init() {
  lb_title->text = g_fnStringFormat("mail_contacts");
  OnUpdateScl();
}

// Rebuilds everything, which lets folding, role updates and new contacts share one path. The
// scroll offset is saved before the clear and put back at the end, so the player keeps their
// place. Without a contact manager the list stays empty.
void CMailFriendPrefab::OnUpdateScl() {
  const double offset = scl_list->list()->offset;
  ClearScrollList(scl_list);
  const CMailFriendMgr* contacts = Find(&CGameClient::mgr_mail_friend);
  if (!contacts) return;
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  const int32_t position = player ? player->GetAlliancePosition() : 0;
  const CAlliancePrivilegeMgr* privileges = Find(&CGameClient::mgr_alliance_privilege);
  for (MailFriendList& list : lists) {
    if (!list.fn_show_status()) continue;
    // Added before the members are counted so that it sits above them; its counts are sent once
    // the loop below has found them.
    AddScrollListNode<CMailFriendTitlePrefab>(scl_list, 0, &list);
    std::vector<std::shared_ptr<const COtherPlayerRoleInfo>> members;
    int online = 0;
    // Goes through the contacts of a folded list too, because its title still shows the total and
    // the online count.
    for (const auto& [id, contact] : list.fn_show_member(*contacts)) {
      members.push_back(friend_mgr::CachedRole(id));
      online += members.back()->IsOnline() ? 1 : 0;
    }
    if (list.switch_status) {
      // Writing to the whole alliance needs the group mail privilege for the player's position,
      // while the team row needs none. Either row appears only in an unfolded list, above the
      // members.
      const bool whole_alliance = list.list_id == kAllianceList && privileges &&
                                  privileges->GetPrivilege(EAlliancePowerID::GroupMail, position);
      if (whole_alliance || list.list_id == kTeamList)
        AddScrollListNode<CMailFriendAllMemberPrefab>(scl_list, 2, list.list_id);
      CMailFriendMgr::GetOrderArrFriend(members);
      for (const auto& member : members) AddScrollListNode<CMailFriendMemberPrefab>(scl_list, 1, member->GetRoleId());
    }
    // Total, then online: the order VirtualRefreshScrollItem reads them in.
    const Value counts[] = {static_cast<int64_t>(members.size()), static_cast<int64_t>(online)};
    RefreshScrollList<CMailFriendTitlePrefab>(scl_list, std::string(CMailFriendTitlePrefab::kTypeName) + "_" +
                                                            std::to_string(list.list_id),
                                              counts);
  }
  scl_list->list()->offset = offset;
}

// Updates alliance name, flag and position in place, without a rebuild. The cast skips title and
// whole-group rows, which show no such details.
void CMailFriendPrefab::OnRefresh() {
  for (int i = 0; i < GetScrollListItemCount(scl_list); ++i)
    if (auto* row = dynamic_cast<CMailFriendMemberPrefab*>(GetScrollListItem(scl_list, i))) row->RefreshAlliance();
}

CMailFriendUI::CMailFriendUI(std::string name) : CFramedScreen(std::move(name)) {
  unique_no_manage = true;
  MakeFrame({.kind = EBgPrefabType::None, .close = Raising(EVTID::MAIL_FRIEDN_CLOSE), .hidden = true});
  // Created before the callbacks below are registered, as they use it without a null test.
  ui_mail_friend = CreateFramed<CMailFriendPrefab>(gui_scene);
  SetEventCallback(EVTID::MAIL_FRIEDN_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::MAIL_FRIEDN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::MAIL_FRIEND_GET_ALLIANCE_MEMBER, [this](const engine::EventArgs&) { ui_mail_friend->Init(); },
                   false);
  SetEventCallback(EVTID::ROLE_INFO_UPDATE, [this](const engine::EventArgs&) { ui_mail_friend->OnUpdateScl(); }, false);
  SetEventCallback(EVTID::MAIL_FRIEND_LIST_REFRESH_SCL,
                   [this](const engine::EventArgs&) { ui_mail_friend->OnUpdateScl(); }, false);
  SetEventCallback(EVTID::ALLIANCE_BASE_INFO_UPDATE, [this](const engine::EventArgs&) { ui_mail_friend->OnRefresh(); },
                   false);
}

// Only asks for the contacts; the rows themselves come from Init and OnUpdateScl.
void CMailFriendUI::VirtualShow() {
  ShowFrame();
  if (CMailFriendMgr* contacts = Find(&CGameClient::mgr_mail_friend)) contacts->GetMailContacts();
}

void CMailFriendUI::VirtualHide() {
  HideFrame();
  if (CMailFriendMgr* contacts = Find(&CGameClient::mgr_mail_friend)) contacts->ClearAllMailContacts();
}

namespace ui_mail_friend {

// The array order is the order on screen. Each entry pairs a title key with a function that
// returns the manager's own container by reference, so a rebuild copies no contacts, and a test
// that decides whether the list appears at all.
std::array<MailFriendList, 4> MakeLists() {
  return {{
      {1, "mail_recent_contacts", [](const CMailFriendMgr& m) -> const CMailFriendMgr::Contacts& {
         return m.GetRecentContactsArr();
       }, &Always},
      {2, "mail_friend", [](const CMailFriendMgr& m) -> const CMailFriendMgr::Contacts& { return m.GetFriends(); },
       &Always},
      {3, "mail_alliance",
       [](const CMailFriendMgr& m) -> const CMailFriendMgr::Contacts& { return m.GetAllianceMembers(); }, &InAlliance},
      {4, "mail_team", [](const CMailFriendMgr& m) -> const CMailFriendMgr::Contacts& { return m.GetTeamMembers(); },
       &InTeam},
  }};
}

void Init() { g_fnCheckCallUI<CMailFriendUI>(); }

}  // namespace ui_mail_friend

}  // namespace game
