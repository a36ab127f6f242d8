/*
 * Shows the alliance's rallies on an attack and a defence page, with live countdowns and a block
 * of troop lines under each expanded rally. CAllianceWarUI turns events and a one-second timer
 * into calls on the page. The page matches its records, keyed by rally id, against the cache of
 * CAllianceWarMgr, so rows survive an update and keep their expanded state. An expanded block is a
 * list node of its own directly behind its row, and only the page adds or removes it. When a
 * countdown runs out, ALLIANCE_WAR_UPDATE with a nonzero number makes the page request new data.
 */
#include "game/script/alliance/ui_alliance_war.h"

#include <algorithm>
#include <array>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/alliance_war_value.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/other_alliance_info.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/read_through_cache.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/sandtable/ui_sandtable_army.h"
#include "game/script/scene/hexagon_map_content/hexa_content_info.h"
#include "game/script/utils/utils_gui.h"

namespace game {

using game_client::Find;

namespace {

// These numbers must match the SetTemplate calls of CAllianceWarPrefab; the block template is the
// expanded part under a row.
constexpr int kAttackTemplate = 0, kBlockTemplate = 1, kDefenceTemplate = 2;
constexpr int kEarlyWarningRally = 1;  // EEarlyWarningType.Rally
// Colour parts run from 0 to 1, so 228 of 255 is about 0.894. The page swaps the our and enemy
// pairs between its two titles.
const std::array<double, 4> kOurText = {0, 228 / 255.0, 1, 1}, kOurBack = {0, 40 / 255.0, 86 / 255.0, 1};
const std::array<double, 4> kEnemyText = {1, 97 / 255.0, 89 / 255.0, 1}, kEnemyBack = {100 / 255.0, 0, 0, 1};
const std::array<double, 4> kTabOn = {240 / 255.0, 218 / 255.0, 60 / 255.0, 1};
const std::array<double, 4> kTabOff = {168 / 255.0, 192 / 255.0, 195 / 255.0, 1};

// Server time, not the device clock; the start and end times of rallies and troops are compared
// with it.
int64_t Now() { return Eng().server_clock().Now(); }
std::string T(const char* key) { return g_fnStringFormat(key); }
std::string Slash() { return g_fnStringFormat("lang_common_slash"); }

// Without an entry the question is about a whole page, with one about that single rally. A missing
// manager counts as no mark.
ECorner Corner(ECornerType type, const CAllianceWarEntry* entry = nullptr) {
  const CCornerMgr* corners = Find(&CGameClient::mgr_corner);
  return corners ? corners->ShowCorner(type, {.war_entry = entry}) : ECorner::None;
}
ECornerType CornerOf(EAllianceWarRallyType page) {
  return page == EAllianceWarRallyType::Attack ? ECornerType::WarAttack : ECornerType::WarDefense;
}
void ClearCorner(EAllianceWarRallyType page) {
  if (CCornerMgr* corners = Find(&CGameClient::mgr_corner)) corners->SendCornerStateClear(CornerOf(page));
}

// The id is tested before the cache is asked, so an empty or malformed id gives null without a
// lookup. AllianceOf works the same way.
std::shared_ptr<const COtherPlayerRoleInfo> RoleOf(const std::string& id) {
  COtherPlayerRoleInfoMgr* roles = Find(&CGameClient::mgr_other_role_info);
  return roles && g_fnIsU64Id(id) ? roles->GetInfo(id) : nullptr;
}
std::shared_ptr<const COtherAllianceBase> AllianceOf(const std::string& id) {
  COtherAllianceBaseMgr* alliances = Find(&CGameClient::mgr_other_alliance_info);
  return alliances && g_fnIsU64Id(id) ? alliances->GetInfo(id) : nullptr;
}

void DrawFlag(const std::array<engine::Control*, 3>& images, const std::shared_ptr<const COtherAllianceBase>& alliance) {
  const CAllianceFlagMgr* flags = Find(&CGameClient::mgr_alliance_flag);
  // Flag id 0 stands in while the alliance is not known.
  if (flags) flags->SetFlagImgByFlagId(images[0], images[1], images[2], alliance ? alliance->GetAllianceFlagId() : 0);
}

void MoveCamera(std::pair<int, int> grid) {
  if (CGameStateMain* main = g_fnGetMainState()) main->MoveMainCamera(grid.first, grid.second);
  // Raised even when there is no main state to move the camera in, so the press closes the window
  // either way.
  Raise(EVTID::ALLIANCE_MAIN_CLOSE);
}

// The 1 reaches the update handler as its integer argument, where nonzero means a new request and
// not just a redraw.
void UpdateRequest() { Raise(EVTID::ALLIANCE_WAR_UPDATE, 1); }

// Fills a countdown's bar and text; gives false when the span is over.
void ShowSpan(engine::Control* bar, engine::Control* countdown, int64_t start, int64_t end) {
  const int64_t now = Now();
  // The bar is full for an unset or future start. With start 100 and end 160, time 90 gives a full
  // bar and 70 seconds of text; at 170 the text is held at 0 instead of going negative.
  bar->progress = start == 0 || now < start ? 1.0 : alliance_war_value::RallyProgress(start, end, now);
  countdown->text = start == 0 ? "" : g_convert_time_to_str(static_cast<double>(std::max<int64_t>(0, end - now)));
}

const char* StateKey(EAllianceWarRallyType page, int32_t status) {
  static constexpr const char* kAttack[] = {"alliance_war_wait_response", "alliance_war_wait_army",
                                            "alliance_war_marching", "alliance_war_attacking"};
  static constexpr const char* kDefence[] = {"alliance_war_enemy_wait_response", "alliance_war_enemy_wait_army",
                                             "alliance_war_enemy_marching", "alliance_war_enemy_attacking"};
  // Keeps the index inside the four-entry tables: status 3 reads entry 2, the marching text.
  if (status < 1 || status > 4) return "";
  return page == EAllianceWarRallyType::Attack ? kAttack[status - 1] : kDefence[status - 1];
}

// One button of a row's rule: its label key and its action.
struct RowButton {
  const char* key = nullptr;
  // Runs at the press, possibly after the row was given another entry, so each action captures
  // what it needs by value.
  std::function<void()> act;
};

}  // namespace

// ---- A troop line ----

CAllianceWarSubitemPrefab::CAllianceWarSubitemPrefab(std::shared_ptr<CAllianceWarEntry> entry, CRallyTroop troop)
    : CPrefabGui(kTypeName), entry_info(std::move(entry)), troop_info(std::move(troop)) {
  // Reads troop_info and not troop, which was already moved from. The result may be null, and a
  // line that is not the player's own then shows an empty face and name.
  role_info = RoleOf(troop_info.role_id);
}

// Role and march must both match, so another march of the same player is not taken for this one.
// The sponsor's troop counts as own only when the player's role in the rally is sponsor.
bool CAllianceWarSubitemPrefab::IsOwn() const {
  const CRallyResponders& r = entry_info->responders;
  const bool own_sponsor = entry_info->role_type == ERallyRoleType::Sponsor && r.sponsor &&
                           r.sponsor->role_id == troop_info.role_id && r.sponsor->march_id == troop_info.march_id;
  const bool me = r.me && r.me->role_id == troop_info.role_id && r.me->march_id == troop_info.march_id;
  return own_sponsor || me;
}

void CAllianceWarSubitemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + troop_info.role_id);
  if (IsOwn()) {
    // Own lines read the player's attributes directly and so don't wait for the role cache.
    const CPlayerAttribute& player = game_client::Player();
    img_face->image = player.GetFaceIcon();
    lb_name->text = player.GetRoleName();
    btn_recall->visible = entry_info->AmIMarching();
    btn_recall->text = T("alliance_war_rally_recall");
  } else {
    img_face->image = role_info ? role_info->GetFaceIcon() : "";
    lb_name->text = role_info ? role_info->GetRoleName() : "";
    btn_recall->visible = false;
  }
  lb_power->text = g_fnConvertUnitByDigit(troop_info.power_val, 10);
  btn_view->text = T("alliance_war_troop_view_desc");
  // Captures the march id by value, so the handler doesn't need the line to read it.
  SetButton(btn_recall, [march = troop_info.march_id](const engine::ControlInput&) {
    // The recall is sent before the update is asked for, so the request follows the order it
    // should reflect.
    if (CSandtablePlayerMgr* marches = Find(&CGameClient::mgr_sandtable_player)) marches->SendMarchRecall(march);
    UpdateRequest();
  });
  SetButton(btn_view, [heroes = troop_info.hero_list](const engine::ControlInput&) {
    std::map<int, CArmyHeroInfo> slots;
    int slot = 0;
    for (const CProtoFullArmyHero& h : heroes) {
      const int64_t soldier = h.SoldierTid.value_or(0);
      // Slots count from 1, as the index is raised before use. Missing fields become 0, and
      // soldier id 0 gives a null soldier instead of a lookup.
      slots[++slot] = CArmyHeroInfo(h.HeroTid.value_or(0), soldier != 0 ? CArmyInfoMgr::GetSoldierInfoById(soldier) : nullptr,
                                    h.SoldierNum.value_or(0));
    }
    CSandtableArmyInfoUI::OpenWithArmyInfo(slots);
  });
  // Draws the first state at once instead of waiting for the next tick; its result is ignored
  // here.
  Countdown();
}

// The look of a finished march: full bar, no time, and a wording chosen by the side of the rally.
void CAllianceWarSubitemPrefab::ShowArrival() {
  bar->progress = 1.0;
  lb_countdown->text.clear();
  lb_march->text = T(entry_info->war_type == EAllianceWarRallyType::Attack ? "alliance_war_attack_arrival"
                                                                           : "alliance_war_defend_arrival");
}

// Returns true only when a set time has run out, which tells the page to fetch new data. A start
// time of 0 means there is nothing to count, so the line shows arrival without asking for a
// refresh. With end 160, time 159 still counts down and time 160 is over.
bool CAllianceWarSubitemPrefab::Countdown() {
  if (troop_info.start_time == 0) {
    ShowArrival();
    return false;
  }
  if (troop_info.end_time <= Now()) {
    ShowArrival();
    return true;
  }
  ShowSpan(bar, lb_countdown, troop_info.start_time, troop_info.end_time);
  lb_march->text = T("alliance_war_marching");
  return false;
}

// ---- The expanded block ----

CAllianceWarExpandPrefab::CAllianceWarExpandPrefab(std::shared_ptr<CAllianceWarEntry> entry)
    : CPrefabGui(kTypeName), entry_info(std::move(entry)) {}

void CAllianceWarExpandPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + entry_info->rally_id);
  scl_troops->list()->SetTemplate(0, kTroopLayout);
  // Layout sizes are taken before the first fill. Each later fill computes from them, so growth
  // doesn't add up over refreshes.
  bg_height = img_bg->height;
  list_height = scl_troops->height;
  self_height = GetSize().second;
  ExpandSubItems();
}

// The lines hold the old entry and troops, so they are built anew instead of being updated.
void CAllianceWarExpandPrefab::RefreshInfo(std::shared_ptr<CAllianceWarEntry> entry) {
  entry_info = std::move(entry);
  ExpandSubItems();
}

// Orders the troops, makes a line for each, and stretches the block so that all lines fit without
// inner scrolling.
void CAllianceWarExpandPrefab::ExpandSubItems() {
  ClearScrollList(scl_troops);
  // Holds plain pointers to the lines just removed, so it must be emptied together with the list.
  map_troop.clear();
  // A copy, because the entry is shared with the manager's cache and must not be reordered here.
  std::vector<CRallyTroop> allies = entry_info->responders.allies;
  const auto key = [](const CRallyTroop& t) {
    // Adding 2^31 lifts troops with a valid march id above the others: end 1000 with an id gives
    // 2147484648 and sorts before end 5000 without one.
    return t.end_time + (g_fnIsU64Id(t.march_id) ? int64_t{2147483648} : 0);
  };
  // Larger keys come first. Equal keys go by role id as a number, so "9" precedes "10", and an
  // unreadable id counts as 0. The stable sort keeps the given order for full ties.
  std::stable_sort(allies.begin(), allies.end(), [&](const CRallyTroop& a, const CRallyTroop& b) {
    if (key(a) != key(b)) return key(a) > key(b);
    return msgproto::ParseDecimalU64(a.role_id).value_or(0) < msgproto::ParseDecimalU64(b.role_id).value_or(0);
  });
  const bool attack = entry_info->war_type == EAllianceWarRallyType::Attack;
  std::vector<CRallyTroop> lines;
  // The sponsor leads the lines on the attack side alone, then the player's own troop, then the
  // sorted allies.
  if (attack && entry_info->responders.sponsor) lines.push_back(*entry_info->responders.sponsor);
  if (entry_info->responders.me) lines.push_back(*entry_info->responders.me);
  lines.insert(lines.end(), allies.begin(), allies.end());
  double line_height = 0;
  for (CRallyTroop& t : lines) {
    CAllianceWarSubitemPrefab* line = AddScrollListNode<CAllianceWarSubitemPrefab>(scl_troops, 0, entry_info, std::move(t));
    if (!line) continue;
    map_troop.push_back(line);
    // The last line's height stands for all, as they share one layout.
    line_height = line->GetSize().second;
  }
  if (!map_troop.empty()) {
    const double height = line_height * static_cast<double>(map_troop.size());
    // Three lines of 40 need 120; if the layout's list is 50 high, the list, its background and
    // the whole block each gain 70. Fewer lines can make this negative and shrink the block. With
    // no lines the sizes are left alone.
    const double grow = height - list_height;
    scl_troops->height = height;
    img_bg->height = bg_height + grow;
    SetSize(GetSize().first, self_height + grow);
  }
  img_left->visible = attack;
  img_right->visible = !attack;
}

bool CAllianceWarExpandPrefab::Countdown() {
  // Stops at the first finished line; the lines after it are left as they are for this tick, since
  // the page then asks for new data.
  for (CAllianceWarSubitemPrefab* line : map_troop)
    if (line->Countdown()) return true;
  return false;
}

// ---- A rally row ----

CAllianceWarItemPrefab::CAllianceWarItemPrefab(std::shared_ptr<CAllianceWarEntry> entry)
    : CPrefabGui(kTypeName), entry_info(std::move(entry)) {}

void CAllianceWarItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + entry_info->rally_id);
  SetButton(btn_row, [this](const engine::ControlInput&) {
    // The row doesn't expand itself: the page holds the expanded flag and places the block in the
    // list.
    Raise(EVTID::ALLIANCE_WAR_EXPAND_ITEM, engine::Args(0, entry_info->rally_id));
  });
  SetButton(img_left_face, [this](const engine::ControlInput&) { MoveCamera(entry_info->GetGridPosFrom()); });
  SetButton(img_right_face, [this](const engine::ControlInput&) {
    // A territory target can be visited only if its map content was found; a player target needs
    // just the grid position.
    if (entry_info->target_type == ERallyTargetType::Player || target_info.hex_object)
      MoveCamera(entry_info->GetGridPosTo());
  });
  SetButton(lb_left_name, [this](const engine::ControlInput&) {
    Raise(EVTID::QUERY_PLAYER_INFO_OPEN, engine::Args(0, entry_info->sponsor_id));
  });
  SetButton(lb_right_name, [this](const engine::ControlInput&) {
    if (entry_info->target_type == ERallyTargetType::Player)
      Raise(EVTID::QUERY_PLAYER_INFO_OPEN, engine::Args(0, entry_info->target_id));
  });
  Draw();
}

void CAllianceWarItemPrefab::RefreshInfo(std::shared_ptr<CAllianceWarEntry> entry) {
  entry_info = std::move(entry);
  Draw();
}

// The order matters, because the button actions set in RefreshFunction capture the role infos that
// RefreshRoleAlliance looks up.
void CAllianceWarItemPrefab::Draw() {
  RefreshRoleAlliance();
  RefreshFunction();
  ShowCountDown();
}

void CAllianceWarItemPrefab::RefreshRoleAlliance() {
  const CAllianceWarEntry& e = *entry_info;
  sponsor_info = {RoleOf(e.sponsor_id), nullptr, nullptr};
  // The alliance is reached through the role, so it stays unknown until the role info has arrived.
  sponsor_info.alliance_info = sponsor_info.role_info ? AllianceOf(sponsor_info.role_info->GetAllianceUid()) : nullptr;
  // Cleared first, so a role or map object from an earlier entry can't remain when the target type
  // differs.
  target_info = {};
  if (e.target_type == ERallyTargetType::Player) {
    target_info.role_info = RoleOf(e.target_id);
    target_info.alliance_info = target_info.role_info ? AllianceOf(target_info.role_info->GetAllianceUid()) : nullptr;
  } else if (e.target_type == ERallyTargetType::Territory) {
    const CGameStateMain* main = g_fnGetMainState();
    target_info.hex_object = main ? main->GetContentInGrid(e.to_x, e.to_y) : nullptr;
    // A territory has no role to go through, so its alliance id comes from the entry itself.
    target_info.alliance_info = AllianceOf(e.alliance_id);
  }
  img_left_face->image = sponsor_info.role_info ? sponsor_info.role_info->GetFaceIcon() : "";
  lb_left_name->text = sponsor_info.role_info ? sponsor_info.role_info->GetRoleName() : "";
  DrawFlag(img_left_flag, sponsor_info.alliance_info);
  if (target_info.role_info) {
    img_right_face->image = target_info.role_info->GetFaceIcon();
    lb_right_name->text = target_info.role_info->GetRoleName();
  } else if (target_info.hex_object) {
    const auto [name, icon] = target_info.hex_object->GetLeagueResourceNameAndIcon();
    lb_right_name->text = name;
    img_right_face->image = icon.value_or("");
  }
  // The right flag is hidden without an alliance, unlike the left one, which falls back to flag id
  // 0.
  for (engine::Control* image : img_right_flag) image->visible = target_info.alliance_info != nullptr;
  if (target_info.alliance_info) DrawFlag(img_right_flag, target_info.alliance_info);

  // Gives texts such as 3 of 5 with the language's slash between them.
  const auto [arrived, limit] = e.GetTroopCountArrived();
  const std::string troops = std::to_string(arrived) + Slash() + std::to_string(limit);
  if (Attack()) {
    lb_power_limit->text = g_fnNumberToSeparatorString(e.limit_power);
    lb_left_troop->text = troops;
    img_right_troop->visible = lb_right_troop->visible = false;
  } else {
    const bool member = e.target_type == ERallyTargetType::Player;
    lb_right_troop->text = troops;
    // On the defence page the troop count appears only when the target is a player.
    img_right_troop->visible = lb_right_troop->visible = member;
  }
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  // The mark needs a player who is in an alliance as well as a new corner for this very entry.
  img_new->visible = player && player->HasInAlliance() &&
                     Corner(CornerOf(e.war_type), entry_info.get()) == ECorner::New;
}

// Picks at most two buttons from the page, the rally's status and the player's role in it. The
// first is a report or warning, the second the player's own move: dismiss, recall, respond or
// support.
void CAllianceWarItemPrefab::RefreshFunction() {
  // A shared copy for the actions, which keeps the entry alive and fixed even if the row is
  // refreshed before a press.
  const std::shared_ptr<CAllianceWarEntry> entry = entry_info;
  CAllianceWarMgr* war = Find(&CGameClient::alliance_war_mgr);
  const int32_t status = entry->status;
  const ERallyRoleType role = entry->role_type;
  const bool waiting_response = status == static_cast<int32_t>(ERallyStatus::WaitResponse);
  // The status sets are nested: before_march is waiting for responses or troops, and before_attack
  // adds marching.
  const bool before_march = waiting_response || status == static_cast<int32_t>(ERallyStatus::WaitArmy);
  const bool before_attack = before_march || status == static_cast<int32_t>(ERallyStatus::Marching);
  std::optional<RowButton> b1, b2;
  // Falls back to "0" when the player has no troop here; the recall actions that use it also
  // require AmIMarching.
  const std::string own_march = entry->responders.me ? entry->responders.me->march_id : "0";
  if (Attack()) {
    if (entry->ShowSpyReport())
      b1 = RowButton{"alliance_war_scout_info", [entry] {
                       Raise(EVTID::ALLIANCE_WAR_SCOUT_REPORT_OPEN, engine::Args(0, entry->rally_id));
                     }};
    if (role == ERallyRoleType::Sponsor && waiting_response)
      b2 = RowButton{"alliance_war_rally_dismiss", [entry] {
                       // Dismissing asks first, and the manager is looked up only after the player
                       // confirms.
                       g_fnTooltipTitleOkCancel(0, g_fnStringFormat("alliance_war_rally_dismiss_confirm"), [entry] {
                         if (CAllianceWarMgr* w = Find(&CGameClient::alliance_war_mgr))
                           w->rally_sponsor->VirtualDismissOperation(entry->rally_id);
                         UpdateRequest();
                       });
                     }};
    else if (role == ERallyRoleType::Responder && before_march && entry->AmIMarching())
      b2 = RowButton{"alliance_war_rally_recall", [own_march] {
                       if (CAllianceWarMgr* w = Find(&CGameClient::alliance_war_mgr))
                         w->rally_responder->VirtualDismissOperation(own_march);
                       UpdateRequest();
                     }};
    else if (role == ERallyRoleType::NotInvolved && waiting_response)
      b2 = RowButton{"alliance_war_rally_respond", [entry, sponsor = sponsor_info.role_info] {
                       // Kept as a callable because it may run at once or from the shield dialog.
                       // ConfirmOperation comes before the troop choice opens, so the choice
                       // starts with the rally already set.
                       auto respond = [entry, sponsor] {
                         if (CAllianceWarMgr* w = Find(&CGameClient::alliance_war_mgr))
                           w->rally_responder->ConfirmOperation(*entry, sponsor);
                         Raise(EVTID::ASSEMBLE_SELECT_TROOP_OPEN, 1);
                       };
                       // Hostility 1 goes through the shield dialog, which receives the action;
                       // any other value responds directly.
                       if (entry->hostility == 1) g_fnSheildDialog(respond);
                       else respond();
                     }};
  } else {
    if (entry->ShowEarlyWarning())
      b1 = RowButton{"tech_name_2011", [entry] {
                       if (CSandtablePlayerMgr* marches = Find(&CGameClient::mgr_sandtable_player))
                         marches->LookupEarlyWarning(kEarlyWarningRally, entry->rally_id);
                     }};
    // A supporter may recall while marching too, whereas on the attack page recall ends once the
    // march begins.
    if (role == ERallyRoleType::Responder && before_attack && entry->AmIMarching())
      b2 = RowButton{"alliance_war_rally_recall", [own_march] {
                       if (CAllianceWarMgr* w = Find(&CGameClient::alliance_war_mgr))
                         w->rally_support->VirtualDismissOperation(own_march);
                       UpdateRequest();
                     }};
    else if (role == ERallyRoleType::NotInvolved && before_attack) {
      const auto [arrived, limit] = entry->GetTroopCountArrived();
      // No support button for a full rally: 4 of 5 shows it, 5 of 5 doesn't.
      if (arrived < limit)
        b2 = RowButton{"alliance_war_rally_support", [entry, target = target_info.role_info] {
                         if (CAllianceWarMgr* w = Find(&CGameClient::alliance_war_mgr))
                           w->rally_support->ConfirmOperation(*entry, target);
                         // The number differs from the 1 sent when responding to an attack, so the
                         // troop choice can tell support apart.
                         Raise(EVTID::ASSEMBLE_SELECT_TROOP_OPEN, 2);
                       }};
    }
  }
  (void)war;
  // The two sides are mirrored: attack uses right 1 and left 2, defence left 1 and right 2. The
  // unused pair is hidden below, since an earlier draw may have shown it.
  engine::Control* c1 = Attack() ? btn_right_1 : btn_left_1;
  engine::Control* c2 = Attack() ? btn_left_2 : btn_right_2;
  (Attack() ? btn_left_1 : btn_right_1)->visible = false;
  (Attack() ? btn_right_2 : btn_left_2)->visible = false;
  const auto bind = [this](engine::Control* button, const std::optional<RowButton>& rule) {
    // Without a rule the button is only hidden; its label and handler stay from before but can't
    // be reached.
    button->visible = rule.has_value();
    if (!rule) return;
    button->text = T(rule->key);
    SetButton(button, [act = rule->act](const engine::ControlInput&) { act(); });
  };
  bind(c1, b1);
  bind(c2, b2);
}

// Returns true when the rally's own time or a troop line in its block has run out. In the first
// case it leaves before drawing, as the page will request new data. A start of 0 means no time is
// set and never counts as over.
bool CAllianceWarItemPrefab::ShowCountDown() {
  const auto [start, end] = entry_info->GetRallyTime();
  if (start != 0 && end <= Now()) return true;
  if (Attack()) {
    ShowSpan(bar, lb_countdown, start, end);
  } else {
    bar->progress = 1.0;
    // The defence side shows no time for the rally itself, just a full bar and the state text.
    lb_countdown->text.clear();
  }
  lb_state->text = T(StateKey(entry_info->war_type, entry_info->status));
  return expanded_prefab ? expanded_prefab->Countdown() : false;
}

// ---- The page ----

CAllianceWarPrefab::CAllianceWarPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(kAttackTemplate, "/gui/alliance_war_item01.gui");
  scl_list->list()->SetTemplate(kBlockTemplate, "/gui/alliance_war_item02.gui");
  scl_list->list()->SetTemplate(kDefenceTemplate, "/gui/alliance_war_item03.gui");
  SetButton(btn_attack, [this](const engine::ControlInput&) { SelectTabpage(0); });
  SetButton(btn_defence, [this](const engine::ControlInput&) { SelectTabpage(1); });
  SetButton(btn_battle_log, [](const engine::ControlInput&) {
    Raise(EVTID::ALLIANCE_BATTLELOG_OPEN, engine::Args(0, "CAllianceMainUI/CVanoCommonBgPrefab"));
  });
}

void CAllianceWarPrefab::VirtualShowed() {
  btn_battle_log->text = T("alliance_war_battle_log");
  btn_attack->text = T("alliance_war_attack");
  btn_defence->text = T("alliance_war_defence");
  lb_left_title->text = T("alliance_war_ally_title");
  lb_right_title->text = T("alliance_war_enemy_title");
  // Choosing the current tab again makes each showing clear that tab's mark and request its
  // rallies.
  SelectTabpage(static_cast<int>(selected_tab));
}

void CAllianceWarPrefab::SelectTabpage(int page) {
  // The number can come from an event through FocusEntry, so it is checked before the cast to the
  // page type.
  if (page != 0 && page != 1) return;
  // Clears the mark of the page being left, so it must run before selected_tab changes.
  ClearCorner(selected_tab);
  selected_tab = static_cast<EAllianceWarRallyType>(page);
  RefreshListContent(true);
}

// Brings the list in line with the manager's cache. With request true it also asks for new data;
// with false, as after expanding a row, it redraws from what is held.
void CAllianceWarPrefab::RefreshListContent(bool request) {
  const bool attack = selected_tab == EAllianceWarRallyType::Attack;
  for (engine::Control* tab : {btn_attack, btn_defence}) {
    const bool on = (tab == btn_attack) == attack;
    const std::string image = on ? "/image/gui_2/button_fenye_1.png" : "/image/gui_2/button_fenye_2.png";
    tab->image = image;
    tab->pressed_image = image;
    g_fnUtilsGuiSetButtonEnable(on ? kTabOn : kTabOff, tab);
  }
  lb_left_title->text = T(attack ? "alliance_war_ally_title" : "alliance_war_enemy_title");
  lb_right_title->text = T(attack ? "alliance_war_enemy_title" : "alliance_war_ally_title");
  g_fnUtilsGuiSetForegroundColor(lb_left_title, attack ? kOurText : kEnemyText);
  g_fnUtilsGuiSetBackgroundColor(lb_left_title, attack ? kOurBack : kEnemyBack);
  g_fnUtilsGuiSetForegroundColor(lb_right_title, attack ? kEnemyText : kOurText);
  g_fnUtilsGuiSetBackgroundColor(lb_right_title, attack ? kEnemyBack : kOurBack);
  // The mark appears only on the tab that is not open.
  img_attack_new->visible = !attack && Corner(ECornerType::WarAttack) == ECorner::New;
  img_defence_new->visible = attack && Corner(ECornerType::WarDefense) == ECorner::New;

  CAllianceWarMgr* war = Find(&CGameClient::alliance_war_mgr);
  if (request) {
    // The second argument is false for a request caused by a finished countdown. The flag serves
    // one request and is then reset.
    if (war) war->RequestRallyInfo(static_cast<int32_t>(selected_tab), !countdown_refresh);
    countdown_refresh = false;
  }
  static const CAllianceWarMgr::EntryMap kNone;
  const CAllianceWarMgr::EntryMap* cached = war ? war->GetRallyInfoSync(static_cast<int32_t>(selected_tab)) : nullptr;
  // A missing manager or cache acts as an empty one, so the loop below removes every row.
  if (!cached) cached = &kNone;
  // Records without a cached rally go first. After a tab change that removes the rows of the other
  // page, as the cache is read per page.
  for (auto it = map_entry_info.begin(); it != map_entry_info.end();) {
    if (cached->count(it->first)) {
      ++it;
      continue;
    }
    if (it->second.prefab && it->second.prefab->expanded_prefab)
      RemoveScrollListNode(scl_list, RowIndex(it->second.prefab->expanded_prefab));
    if (it->second.prefab) RemoveScrollListNode(scl_list, RowIndex(it->second.prefab));
    it = map_entry_info.erase(it);
  }
  for (const auto& [id, entry] : *cached) {
    auto found = map_entry_info.find(id);
    if (found == map_entry_info.end()) {
      Record record;
      record.entry_info = entry;
      record.prefab = AddScrollListNode<CAllianceWarItemPrefab>(scl_list, attack ? kAttackTemplate : kDefenceTemplate, entry);
      found = map_entry_info.emplace(id, record).first;
    } else {
      found->second.entry_info = entry;
      // Known rallies are updated in place, which keeps their position and their expanded flag.
      if (found->second.prefab) found->second.prefab->RefreshInfo(entry);
    }
    Record& record = found->second;
    // A rally without troops has nothing to list, so it is folded even if the player just opened
    // it.
    if (entry->GetTroopCount().first < 1) record.expanded = false;
    CAllianceWarItemPrefab* row = record.prefab;
    if (!row) continue;
    if (record.expanded && !row->expanded_prefab) {
      row->expanded_prefab =
          InsertScrollListNode<CAllianceWarExpandPrefab>(scl_list, RowIndex(row) + 1, kBlockTemplate, entry);
    } else if (record.expanded) {
      row->expanded_prefab->RefreshInfo(entry);
    } else if (row->expanded_prefab) {
      RemoveScrollListNode(scl_list, RowIndex(row->expanded_prefab));
      // Must be cleared with the removal, since the row's countdown calls through this pointer
      // every second.
      row->expanded_prefab = nullptr;
    }
  }
  RefreshScrollList(scl_list);
}

void CAllianceWarPrefab::ExpandEntry(const std::string& rally_id) {
  auto it = map_entry_info.find(rally_id);
  if (it == map_entry_info.end()) return;
  // Flips the record alone; RefreshListContent then inserts or removes the block to match.
  it->second.expanded = !it->second.expanded;
  RefreshListContent(false);
}

void CAllianceWarPrefab::FocusEntry(int page, const std::string& rally_id) {
  // Selecting fills the records that expanding needs, and scrolling comes last so the offset
  // counts the list as it then stands. A rally not yet in the cache is skipped by both later
  // calls.
  SelectTabpage(page);
  ExpandEntry(rally_id);
  SetScrollList(rally_id);
}

void CAllianceWarPrefab::SetScrollList(const std::string& rally_id) {
  double top = 0;
  for (int i = 0; i < GetScrollListItemCount(scl_list); ++i) {
    CPrefabGui* row = GetScrollListItem(scl_list, i);
    // Expanded blocks fail the cast but still add their height below. With a row of 100 and its
    // block of 120 in front, the next row starts at 220. If the rally isn't found, the offset
    // stays.
    if (auto* item = dynamic_cast<CAllianceWarItemPrefab*>(row); item && item->GetRallyId() == rally_id) {
      scl_list->list()->offset = top;
      return;
    }
    top += row->GetSize().second;
  }
}

void CAllianceWarPrefab::Countdown() {
  for (auto& [id, record] : map_entry_info)
    if (record.prefab && record.prefab->ShowCountDown()) {
      // Set before the event is raised, because the handler reads it when it makes the request.
      // The return is needed too: the refresh may add or erase records, which would break this
      // loop.
      countdown_refresh = true;
      UpdateRequest();
      return;
    }
}

// ---- The tab ----

CAllianceWarUI::CAllianceWarUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  ui_main = CreatePrefab<CAllianceWarPrefab>(gui_scene);
  ui_main->Visible(false);
  const auto visible = [this] { return IsShowing(); };
  // Runs whether or not the tab is showing, unlike the other handlers here, which test IsShowing
  // first.
  SetEventCallback(EVTID::ALLIANCE_WAR_UPDATE, [this](const engine::EventArgs& a) {
    ui_main->RefreshListContent(a.i != 0);
  }, false);
  SetEventCallback(EVTID::ALLIANCE_WAR_EXPAND_ITEM, [this, visible](const engine::EventArgs& a) {
    if (visible()) ui_main->ExpandEntry(a.Text(1));
  }, false);
  SetEventCallback(EVTID::ALLIANCE_WAR_FOCUS_ON_ITEM, [this](const engine::EventArgs& a) {
    if (IsShowing()) ui_main->FocusEntry(a.i, a.Text(1));
  });
  // Names, faces and flags may arrive after the rows were drawn, so both role and alliance updates
  // lead to the page.
  for (int id : {EVTID::ROLE_INFO_UPDATE, EVTID::ALLIANCE_BASE_INFO_UPDATE})
    SetEventCallback(id, [this, visible](const engine::EventArgs&) {
      if (visible()) ui_main->OnInfoUpdate();
    }, false);
}

void CAllianceWarUI::Open(const std::optional<std::string>&) { Init(); }

void CAllianceWarUI::CreateTimer() {
  // The value -1 means no timer, so showing twice doesn't start a second one.
  if (timer == -1) timer = CUIBaseController::CreateTimer(1.0);
}

void CAllianceWarUI::DestroyTimer() {
  if (timer != -1) CUIBaseController::DestroyTimer(timer);
  // Reset so that the next show can create a timer again.
  timer = -1;
}

void CAllianceWarUI::VirtualShow() {
  ui_main->Visible(true, true);
  CreateTimer();
}

void CAllianceWarUI::VirtualHide() {
  // Both pages lose their marks on hiding, even if only one was opened.
  ClearCorner(EAllianceWarRallyType::Attack);
  ClearCorner(EAllianceWarRallyType::Defense);
  ui_main->Visible(false);
  DestroyTimer();
}

void CAllianceWarUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  // Reacts to its own timer alone, and not while the tab is hidden.
  if (timer_id == timer && IsShowing()) ui_main->Countdown();
}

SCREEN_MODULE_SETUP(ui_alliance_war, CAllianceWarUI)

}  // namespace game
