/*
 * Builds the popup menu of actions on a player and carries out the chosen one. An open event
 * brings a position and a role id; the screen asks for that player's data and, when the answer
 * arrives, builds a menu piece from it. The piece makes one entry of each type, keeps those whose
 * own test allows them for this viewer and this player, and shows each as a row. A tap on a row
 * first closes the menu and then runs the entry, which raises an event, sends a request or asks
 * for confirmation. The piece owns the entries and the rows only point at them.
 */
#include "game/script/common_interaction.h"

#include <algorithm>
#include <map>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/ui_alliance_main.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/mail/mail_msg.h"

namespace game {

namespace {

using game_client::Client;
using game_client::Need;
using game_client::Player;

// The native OK/Cancel dialog in mode 0; OK runs the request, Cancel does nothing.
void Confirm(std::string_view title_key, const std::string& text, std::function<void()> ok) {
  g_fnTooltipTitleOkCancel(0, text, std::move(ok), std::string(title_key));
}

}  // namespace

std::string_view MapInteractionLabel(EInteractiveType type) {
  static const std::map<EInteractiveType, std::string_view> kLabels = {
      {EInteractiveType::ViewPlayer, "chat_menu_player_info"},
      {EInteractiveType::ViewPlayerAlliance, "chat_menu_alliance_info"},
      {EInteractiveType::PrivateChat, "hudong_private_chat"},
      {EInteractiveType::SendMail, "chat_menu_mail"},
      {EInteractiveType::FriendApply, "chat_menu_friend"},
      {EInteractiveType::FriendDelete, "chat_menu_del_friend"},
      {EInteractiveType::AllianceInvite, "chat_menu_alliance_invited"},
      {EInteractiveType::Appointment, "hudong_appointment"},
      {EInteractiveType::Evict, "hudong_evict"},
      {EInteractiveType::Resignation, "hudong_resignation"},
      {EInteractiveType::IntoTheTeam, "hudong_into_the_team"},
      {EInteractiveType::RemoveTheTeam, "hudong_remove_the_team"},
      {EInteractiveType::Levae, "hudong_leave"},
  };
  // A type without a label gives an empty view, so a new type needs a line in this table as well
  // as its class in the table further down.
  auto it = kLabels.find(type);
  return it == kLabels.end() ? std::string_view{} : it->second;
}

// ---------------------------------------------------------------- entries

IInteractiveMenuItem::IInteractiveMenuItem(EInteractiveType type, COtherPlayerRoleInfo info)
    : inherit_type(type), role_info(std::move(info)) {}

IInteractiveMenuItem::~IInteractiveMenuItem() = default;

// Joins the common prefix and the enum member's name, as in CInteractiveMenuSendMail. The row
// takes this as its prefab name, so renaming an enum member renames its row. A value outside the
// enum gives the bare prefix.
std::string IInteractiveMenuItem::ClassName() const {
  for (const EnumMember& m : EInteractiveType_members)
    if (m.value == static_cast<int>(inherit_type)) return "CInteractiveMenu" + std::string(m.name);
  return "CInteractiveMenu";
}

// Compares role ids as text, the player's own against the one the menu was opened for. Most
// entries use it to choose between the viewer's own menu and that of another player.
bool IInteractiveMenuItem::IsSelf() const {
  return role_info.GetRoleId() == Player().GetRoleIdString();
}

bool IInteractiveMenuItem::PlayerInAlliance() const { return Player().HasInAlliance(); }

// Null means that the player is not a friend. The pointer belongs to the friend manager and is
// looked up anew on each call, not stored.
const CFriend* IInteractiveMenuItem::Friend() const {
  return Need(Client().mgr_friend, "mgr_friend").GetFriendInfo(role_info.GetRoleId());
}

bool IInteractiveMenuItem::IsFriend() const { return Friend() != nullptr; }

// The power is judged by the viewer's own position in the alliance, not by that of the player the
// menu is about.
bool IInteractiveMenuItem::HoldsPower(EAlliancePowerID power) const {
  return Need(Client().mgr_alliance_privilege, "mgr_alliance_privilege").GetPrivilege(power, Player().GetAlliancePosition());
}

// The HaveAlliance test comes first so that two players without an alliance do not count as
// members of the same one.
bool IInteractiveMenuItem::SameAlliance() const {
  return role_info.HaveAlliance() && role_info.GetAllianceUid() == Player().GetAllianceUid();
}

// As with the alliance, a player without a team is in no common team, even when the viewer has
// none either.
bool IInteractiveMenuItem::SameTeam() const {
  return role_info.HaveTeam() && role_info.GetAllianceTeamId() == Player().GetAllianceTeamUid();
}

void IInteractiveMenuItem::VirtualRefreshUI(CPrefabGui* row, engine::Control* button) {
  button->text = g_fnStringFormat(MapInteractionLabel(inherit_type));
  // The handler keeps bare pointers to the entry and the button, so the entry has to outlive the
  // row. The piece's destructor clears the rows first for this reason.
  row->SetButton(button, [this, button](const engine::ControlInput& input) {
    // The menu closes before the action, so a screen or dialog that the action opens does not find
    // it still showing. Closing only hides the piece; if it destroyed the piece, the entry would
    // be gone before the next call.
    Raise(EVTID::INTERACTIVE_MENU_CLOSE);
    VirtualInteract(*button, input);
  });
}

namespace {

// Fixes the type at compile time, so that the classes below share a constructor that takes only
// the player's data. That uniform constructor is what lets Make build each of them.
template <EInteractiveType T>
class CInteractiveMenuItemOf : public IInteractiveMenuItem {
 public:
  explicit CInteractiveMenuItemOf(const COtherPlayerRoleInfo& info) : IInteractiveMenuItem(T, info) {}
};

}  // namespace

class CInteractiveMenuViewPlayer final : public CInteractiveMenuItemOf<EInteractiveType::ViewPlayer> {
 public:
  using CInteractiveMenuItemOf::CInteractiveMenuItemOf;
  bool VirtualCheckEnable() override { return !IsSelf(); }
  void VirtualInteract(engine::Control&, const engine::ControlInput&) override {
    Raise(EVTID::QUERY_PLAYER_INFO_OPEN, engine::Args(0, role_info.GetRoleId()));
  }
};

// Offered for a player of another alliance. It stays away while the viewer's or another alliance's
// main screen is on top, since the action would open the alliance screen from there again.
class CInteractiveMenuViewPlayerAlliance final : public CInteractiveMenuItemOf<EInteractiveType::ViewPlayerAlliance> {
 public:
  using CInteractiveMenuItemOf::CInteractiveMenuItemOf;
  bool VirtualCheckEnable() override {
    const std::optional<std::string> top = CUIManage::Singleton().GetTopUI();
    const bool alliance_screen_on_top = top && (*top == CMyAllianceMainUI::kTypeName || *top == COtherAllianceMainUI::kTypeName);
    return !IsSelf() && role_info.HaveAlliance() && !SameAlliance() && !alliance_screen_on_top;
  }
  void VirtualInteract(engine::Control&, const engine::ControlInput&) override {
    Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(0, role_info.GetAllianceUid()));
  }
};

// Overrides neither the test nor the action, so both come from the base class.
class CInteractiveMenuPrivateChat final : public CInteractiveMenuItemOf<EInteractiveType::PrivateChat> {
 public:
  using CInteractiveMenuItemOf::CInteractiveMenuItemOf;
};

class CInteractiveMenuSendMail final : public CInteractiveMenuItemOf<EInteractiveType::SendMail> {
 public:
  using CInteractiveMenuItemOf::CInteractiveMenuItemOf;
  bool VirtualCheckEnable() override { return !IsSelf(); }
  void VirtualInteract(engine::Control&, const engine::ControlInput&) override {
    const std::string name = role_info.GetRoleName();
    // The mail editor gets the receiver's id and name, so without either one the tap does nothing
    // more than close the menu.
    if (role_info.GetRoleId().empty() || name.empty()) return;
    Raise(EVTID::MAIL_EDIT_OPEN, engine::Args(0, role_info.GetRoleId(), name,
                                              std::to_string(static_cast<int>(EMailSendType::Normal))));
  }
};

// Applying needs a player who is not yet a friend and deleting needs one who is, so the two friend
// entries never appear together.
class CInteractiveMenuFriendApply final : public CInteractiveMenuItemOf<EInteractiveType::FriendApply> {
 public:
  using CInteractiveMenuItemOf::CInteractiveMenuItemOf;
  bool VirtualCheckEnable() override { return !IsSelf() && !IsFriend(); }
  void VirtualInteract(engine::Control&, const engine::ControlInput&) override {
    Need(Client().mgr_friend, "mgr_friend").SendFriendApply(role_info.GetRoleId());
  }
};

class CInteractiveMenuFriendDelete final : public CInteractiveMenuItemOf<EInteractiveType::FriendDelete> {
 public:
  using CInteractiveMenuItemOf::CInteractiveMenuItemOf;
  bool VirtualCheckEnable() override {
    const CFriend* f = Friend();
    // The null test must stand before the two calls on the friend. Friends of the invite and
    // Facebook kinds get no delete entry, and as they are friends they get no apply entry either.
    return !IsSelf() && f && !f->IsInviteFriend() && !f->IsFaceBookFriend();
  }
  void VirtualInteract(engine::Control&, const engine::ControlInput&) override {
    // The dialog can be answered after the menu piece has been replaced, so the request carries
    // its own copy of the role id and does not refer to the entry.
    Confirm("del_friend_title", g_fnStringFormat("del_friend_des"),
            [role_id = role_info.GetRoleId()] {
              Need(Client().mgr_friend, "mgr_friend").SendDelFriend(role_id);
            });
  }
};

class CInteractiveMenuAllianceInvite final : public CInteractiveMenuItemOf<EInteractiveType::AllianceInvite> {
 public:
  using CInteractiveMenuItemOf::CInteractiveMenuItemOf;
  // The player must have no alliance, while the viewer needs one and the power to invite. Only
  // then are the list and the limit looked at.
  bool VirtualCheckEnable() override {
    if (IsSelf() || role_info.HaveAlliance() || !PlayerInAlliance() || !HoldsPower(EAlliancePowerID::InviteJoin))
      return false;
    const std::vector<std::string>& invited = Player().GetInviteRoleList();
    const int64_t limit = Client().parameter["VANO_PARM_ID_ALLIANCE_INVITE_MAX_NUM_PER_DAY"].AsInt();
    // With a limit of 20, the entry shows while 19 players are on the invited list and goes at 20.
    // A player already on the list is not offered again, however much of the limit is left.
    return static_cast<int64_t>(invited.size()) < limit &&
           std::find(invited.begin(), invited.end(), role_info.GetRoleId()) == invited.end();
  }
  void VirtualInteract(engine::Control&, const engine::ControlInput&) override {
    Need(Client().mgr_alliance, "mgr_alliance").SendAllianceInviteJoin(role_info.GetRoleId());
  }
};

class CInteractiveMenuAppointment final : public CInteractiveMenuItemOf<EInteractiveType::Appointment> {
 public:
  using CInteractiveMenuItemOf::CInteractiveMenuItemOf;
  bool VirtualCheckEnable() override {
    return !IsSelf() && SameAlliance() && HoldsPower(EAlliancePowerID::PositionAppoint);
  }
  void VirtualInteract(engine::Control&, const engine::ControlInput&) override {
    // The player's present position goes along as text, between the id and the name, so the
    // appointment screen knows it without another lookup.
    Raise(EVTID::ALLIANCE_APPOINT_OPEN, engine::Args(0, role_info.GetRoleId(), std::to_string(role_info.GetPosition()),
                                                     role_info.GetRoleName()));
  }
};

class CInteractiveMenuEvict final : public CInteractiveMenuItemOf<EInteractiveType::Evict> {
 public:
  using CInteractiveMenuItemOf::CInteractiveMenuItemOf;
  bool VirtualCheckEnable() override { return !IsSelf() && SameAlliance() && HoldsPower(EAlliancePowerID::ExpelMember); }
  void VirtualInteract(engine::Control&, const engine::ControlInput&) override {
    Confirm("alliance_ask_evict_title", g_fnStringFormat("alliance_ask_evict_content", g_fnRichTextPlain(role_info.GetRoleName())),
            [role_id = role_info.GetRoleId()] {
              // The role id is a copy, as for deleting a friend, because OK may come after this
              // entry is gone.
              Need(Client().mgr_alliance_members, "mgr_alliance_members").SendExpulsion(role_id);
            });
  }
};

class CInteractiveMenuResignation final : public CInteractiveMenuItemOf<EInteractiveType::Resignation> {
 public:
  using CInteractiveMenuItemOf::CInteractiveMenuItemOf;
  // One of the entries for the viewer's own menu: nearly all the others refuse the viewer, who
  // here gives up a position of their own.
  bool VirtualCheckEnable() override { return IsSelf() && PlayerInAlliance() && HoldsPower(EAlliancePowerID::Resign); }
  void VirtualInteract(engine::Control&, const engine::ControlInput&) override {
    Need(Client().mgr_alliance_members, "mgr_alliance_members").SendResignation(Player().GetAlliancePosition());
  }
};

class CInteractiveMenuIntoTheTeam final : public CInteractiveMenuItemOf<EInteractiveType::IntoTheTeam> {
 public:
  using CInteractiveMenuItemOf::CInteractiveMenuItemOf;
  // Only a player with the position Member can be added. One who belongs to a different team still
  // passes, since the test asks only that the team is not the viewer's.
  bool VirtualCheckEnable() override {
    return !IsSelf() && SameAlliance() && !SameTeam() && HoldsPower(EAlliancePowerID::InTeam) &&
           role_info.GetPosition() == static_cast<int>(EAlliancePosition::Member);
  }
  void VirtualInteract(engine::Control&, const engine::ControlInput&) override {
    Need(Client().mgr_alliance_members, "mgr_alliance_members").SendIntoTheTeam(role_info.GetRoleId());
  }
};

class CInteractiveMenuRemoveTheTeam final : public CInteractiveMenuItemOf<EInteractiveType::RemoveTheTeam> {
 public:
  using CInteractiveMenuItemOf::CInteractiveMenuItemOf;
  // Asks for the same team where the entry above asks for a different one, so for one player at
  // most one of the two is shown.
  bool VirtualCheckEnable() override {
    return !IsSelf() && SameAlliance() && SameTeam() && HoldsPower(EAlliancePowerID::OutTeam);
  }
  void VirtualInteract(engine::Control&, const engine::ControlInput&) override {
    Need(Client().mgr_alliance_members, "mgr_alliance_members").SendRemoveTheTeam(role_info.GetRoleId());
  }
};

class CInteractiveMenuLevae final : public CInteractiveMenuItemOf<EInteractiveType::Levae> {
 public:
  using CInteractiveMenuItemOf::CInteractiveMenuItemOf;
  bool VirtualCheckEnable() override { return IsSelf() && PlayerInAlliance() && HoldsPower(EAlliancePowerID::QuitAlli); }
  void VirtualInteract(engine::Control&, const engine::ControlInput&) override {
    // The function captures nothing: the alliance id is read when OK is pressed, not when the menu
    // opens. If the viewer has no alliance by then, an empty id is sent.
    Confirm("alliance_ask_leave_title", g_fnStringFormat("alliance_ask_leave_content"), [] {
      Need(Client().mgr_alliance_members, "mgr_alliance_members").SendLeave(Player().GetAllianceUid().value_or(""));
    });
  }
};

namespace {

using Maker = std::unique_ptr<IInteractiveMenuItem> (*)(const COtherPlayerRoleInfo&);

// Gives every entry class a builder of one signature, so that the table can hold plain function
// pointers.
template <class T>
std::unique_ptr<IInteractiveMenuItem> Make(const COtherPlayerRoleInfo& info) {
  return std::make_unique<T>(info);
}

// Each type value's class, in type order.
const std::map<EInteractiveType, Maker>& InteractiveMenuItemInheritType() {
  // The menu and Create both work from this table. A type left out of it never appears in the
  // menu, and Create returns null for it.
  static const std::map<EInteractiveType, Maker> kClasses = {
      {EInteractiveType::ViewPlayer, &Make<CInteractiveMenuViewPlayer>},
      {EInteractiveType::ViewPlayerAlliance, &Make<CInteractiveMenuViewPlayerAlliance>},
      {EInteractiveType::PrivateChat, &Make<CInteractiveMenuPrivateChat>},
      {EInteractiveType::SendMail, &Make<CInteractiveMenuSendMail>},
      {EInteractiveType::FriendApply, &Make<CInteractiveMenuFriendApply>},
      {EInteractiveType::FriendDelete, &Make<CInteractiveMenuFriendDelete>},
      {EInteractiveType::AllianceInvite, &Make<CInteractiveMenuAllianceInvite>},
      {EInteractiveType::Appointment, &Make<CInteractiveMenuAppointment>},
      {EInteractiveType::Evict, &Make<CInteractiveMenuEvict>},
      {EInteractiveType::Resignation, &Make<CInteractiveMenuResignation>},
      {EInteractiveType::IntoTheTeam, &Make<CInteractiveMenuIntoTheTeam>},
      {EInteractiveType::RemoveTheTeam, &Make<CInteractiveMenuRemoveTheTeam>},
      {EInteractiveType::Levae, &Make<CInteractiveMenuLevae>},
  };
  return kClasses;
}

}  // namespace

std::unique_ptr<IInteractiveMenuItem> IInteractiveMenuItem::Create(EInteractiveType type,
                                                                   const COtherPlayerRoleInfo& info) {
  const auto& classes = InteractiveMenuItemInheritType();
  auto it = classes.find(type);
  return it == classes.end() ? nullptr : it->second(info);
}

// ---------------------------------------------------------------- rows

CInteractiveMenuItemPrefab::CInteractiveMenuItemPrefab(IInteractiveMenuItem* entry)
    : CPrefabGui(kTypeName), interaction(entry) {
  // The rows would otherwise all carry the same type name. With the entry's class name each row
  // can be told apart, as a menu holds at most one entry of a type.
  prefab_name = interaction->ClassName();
}

// The constructor loads no layout and touches no control; the button gets its text and handler
// here, once the list has finished setting up the row.
void CInteractiveMenuItemPrefab::VirtualScrollListInitFinish() { interaction->VirtualRefreshUI(this, btn_item); }

// ---------------------------------------------------------------- menu

CInteractiveMenuPrefab::CInteractiveMenuPrefab(engine::Scene* scene, double x, double y, COtherPlayerRoleInfo info)
    : CPrefabGui(kTypeName), original_x(x), original_y(y), other_role_info(std::move(info)) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kItemLayout);
  // The sizes are read while the list is still empty, as the base from which Fit later works for
  // the actual rows.
  base_sizes.Read(*this, scl_list, img_bg1, img_bg2);

  prefab_common_btn_back = std::make_unique<CPimBackBtnPrefab>(scene, prefab_name + CPimBackBtnPrefab::kTypeName);
  prefab_common_btn_back->Back_Clicked.AddFunction(this, &CInteractiveMenuPrefab::OnClose);

  // The tests run once, here. A change of alliance, team or friendship while the menu is open does
  // not alter its rows until it is opened again.
  for (const auto& [type, make] : InteractiveMenuItemInheritType()) {
    std::unique_ptr<IInteractiveMenuItem> entry = make(other_role_info);
    if (entry->VirtualCheckEnable()) arr_interaction.push_back(std::move(entry));
  }
  // The rows follow the numeric order of the enum, so changing the enum's values reorders the
  // menu.
  std::stable_sort(arr_interaction.begin(), arr_interaction.end(),
                   [](const auto& a, const auto& b) { return a->inherit_type < b->inherit_type; });
  no_interaction = arr_interaction.empty();
}

CInteractiveMenuPrefab::~CInteractiveMenuPrefab() {
  // The rows point at the entries: they go first.
  ClearScrollList(scl_list);
}

// Goes through the close event, because the screen owns this piece and has to do the closing
// itself.
void CInteractiveMenuPrefab::OnClose() { Raise(EVTID::INTERACTIVE_MENU_CLOSE); }

void CInteractiveMenuPrefab::VirtualShowed() {
  prefab_common_btn_back->EnableThis();
  // The list is emptied first, or showing the same piece twice would double its rows. Fit runs
  // last because the rows must be in place, and it gets the position of the opening each time, not
  // one already adjusted.
  ClearScrollList(scl_list);
  for (const auto& entry : arr_interaction) AddScrollListNode<CInteractiveMenuItemPrefab>(scl_list, 0, entry.get());
  base_sizes.Fit(*this, scl_list, img_bg1, img_bg2, original_x, original_y);
}

void CInteractiveMenuPrefab::VirtualHided() { prefab_common_btn_back->DisableThis(); }

// ---------------------------------------------------------------- screen

CInteractiveMenuUI::CInteractiveMenuUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  SetEventCallback(EVTID::INTERACTIVE_MENU_OPEN, [this](const engine::EventArgs& a) { OnOpen(a); });
  SetEventCallback(EVTID::INTERACTIVE_MENU_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

CInteractiveMenuUI::~CInteractiveMenuUI() = default;

void CInteractiveMenuUI::OnOpen(const engine::EventArgs& args) {
  // A shown menu is closed before its piece goes, and an answer for an earlier open is dropped.
  if (ui_main) {
    if (IsShowing()) Close();
    ui_main.reset();
  }
  // The number is raised before the role id is tested, so even an open without a valid player
  // cancels an answer still on its way. If A is asked for as 1 and then B as 2, A's late answer
  // finds 2 and is dropped.
  const uint64_t serial = ++open_serial_;
  const std::string& role_id = args.Text(3);
  // An empty id or "0" stands for no player: the old menu is closed and no new one follows.
  if (role_id.empty() || role_id == "0") return;
  Need(Client().mgr_other_role_info, "mgr_other_role_info").GetRoleInfoAsyn(
      role_id, alive_, [this, serial, x = args.Text(1), y = args.Text(2)](const COtherPlayerRoleInfo& info) {
        if (serial != open_serial_) return;
        OnRoleInfo(x, y, info);
      });
}

void CInteractiveMenuUI::OnRoleInfo(const std::string& x_text, const std::string& y_text,
                                    const COtherPlayerRoleInfo& info) {
  // Both coordinates must parse as numbers; otherwise the answer is ignored and no menu is built.
  std::optional<ParsedNumber> x = ParseNumber(x_text);
  std::optional<ParsedNumber> y = ParseNumber(y_text);
  if (!x || !y) return;
  ui_main = std::make_unique<CInteractiveMenuPrefab>(gui_scene, x->AsDouble(), y->AsDouble(), info);
  // With no entry left the screen is not opened. The empty piece stays until the next open event
  // replaces it.
  if (!ui_main->no_interaction) Init();
}

// Refuses to open without a piece or with an empty one. VirtualShow relies on this and uses
// ui_main without a test.
bool CInteractiveMenuUI::VirtualInit(const UIContextPtr& /*context*/) { return ui_main && !ui_main->no_interaction; }

void CInteractiveMenuUI::VirtualShow() { ui_main->Visible(true, true); }

void CInteractiveMenuUI::VirtualHide() {
  // The test is needed because hiding can be asked for when no menu was ever built.
  if (ui_main) ui_main->Visible(false);
}

// Finds the menu piece or its back button, whose name is the menu's name with the button's type
// name added. The pointer is good only until the next open event, which destroys both.
CPrefabGui* CInteractiveMenuUI::VirtualFindPrefab(std::string_view name) {
  if (!ui_main) return nullptr;
  if (ui_main->prefab_name == name) return ui_main.get();
  if (ui_main->prefab_common_btn_back->prefab_name == name) return ui_main->prefab_common_btn_back.get();
  return nullptr;
}

SCREEN_MODULE_SETUP(common_interaction, CInteractiveMenuUI)

}  // namespace game
