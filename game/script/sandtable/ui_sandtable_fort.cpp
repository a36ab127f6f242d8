/*
 * Shows a fort's details during peace: position, occupant, buffs, war status and countdown. One
 * controller holds two pages, one for the central fort and one for other forts, and tab says which
 * is current. Open first checks the war status and goes to the ranking screen instead unless the
 * status is Close; otherwise it requests the fort's data, stores the building id in the page with
 * PrepareData and shows the screen. An update event reruns the current page's Init, and occupant
 * details arrive later through callbacks that check the page still shows the same building.
 */
#include "game/script/sandtable/ui_sandtable_fort.h"

#include <cmath>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_fort_rank.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/other_alliance_info.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/read_through_cache.h"
#include "game/script/sandtable/sandtable_map_mgr.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"

namespace game {

using game_client::Find;

namespace {

// "fort_" and the property's member name, given floor(value × 100).
std::string BuffLine(const std::pair<int64_t, double>& entry) {
  // A hair above the product keeps 0.29 x 100 at 29.
  const double scaled = std::floor(entry.second * 100 + 1e-9);
  // Casting infinity or NaN to an integer is undefined, so such a value is shown as 0.
  const int64_t value = std::isfinite(scaled) ? static_cast<int64_t>(scaled) : 0;
  return g_fnStringFormat("fort_" + std::string(ZPlayerPropertiesName(entry.first)), value);
}

}  // namespace

// The name comes in as a parameter so that the central page, which derives from this one, can pass
// its own type name.
CSandtableFortPrefab::CSandtableFortPrefab(engine::Scene* scene, const char* name) : CPrefabGui(name) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kItemLayout);
}

// Switches the occupant block and the "no alliance" label as opposites, so exactly one of them is
// visible.
void CSandtableFortPrefab::ShowOccupant(bool shown) {
  for (engine::Control* c : {lb_chairman, lb_alliance, img_face, img_face_bg}) c->visible = shown;
  for (engine::Control* c : img_flag) c->visible = shown;
  lb_no_alliance->visible = !shown;
}

// Must run before Init, which looks the fort up by this id. Hiding the occupant here keeps the
// previous fort's alliance from showing while the new answer is awaited.
void CSandtableFortPrefab::PrepareData(int64_t building_id) {
  map_building_id = building_id;
  ShowOccupant(false);
}

// Can run repeatedly for the same fort, since the update event calls it again; it therefore
// overwrites controls and leaves rebuilding the list to VirtualInitScrollList.
void CSandtableFortPrefab::Init() {
  CAllianceFortMgr* forts = Find(&CGameClient::mgr_alliance_fort);
  const CAllianceFortInfo* info = forts ? forts->GetFortInfo(map_building_id) : nullptr;
  lb_no_alliance->text = g_fnStringFormat("fort_no_alliance");
  SetButton(btn_help, [](const engine::ControlInput&) { Raise(EVTID::SANDTABLE_FORT_RANK_RULE_OPEN); },
            EBtnSoundType::Normal);
  SetButton(btn_share, [this](const engine::ControlInput& input) { Share(input); }, EBtnSoundType::Normal);
  SetButton(btn_bookmark, [this](const engine::ControlInput&) {
    if (CSandtableMapMgr* bookmarks = Find(&CGameClient::mgr_sandtable_map)) bookmarks->CoordinateCollection(grid_x, grid_y);
  }, EBtnSoundType::Normal);
  // The buttons are wired before this return, so they respond even when the fort's data hasn't
  // arrived. Past it, forts is known to be non-null, because info came from it.
  if (!info) return;
  const auto at = info->GetPosition().value_or(std::pair{0, 0});
  // Kept as members because the share and bookmark buttons read them when tapped.
  grid_x = at.first;
  grid_y = at.second;
  lb_position->text = "X:" + std::to_string(grid_x) + " Y:" + std::to_string(grid_y);
  lb_res_title->text = g_fnStringFormat("fort_res_buff");
  lb_soldier_title->text = g_fnStringFormat("fort_soldier_buff");
  for (int i = 0; i < 3; ++i)
    img_res[i]->image = std::string(CPlayerAttribute::GetResourceIcon(i + 1).value_or(""));
  img_atk->image = "/image/icon/tech/tech_2022.png";
  img_hp->image = "/image/icon/tech/tech_2021.png";
  FillOccupant(*info);
  FillBuff(*info);
  const std::optional<EFortWarStatus> status = forts->GetFortWarStatus();
  // An unset status compares unequal to Open, so it shows the peace text.
  lb_status->text = g_fnStringFormat(status == EFortWarStatus::Open ? "fort_war_status" : "fort_peace_status");
  if (const auto colors = forts->GetStatusTextColor()) {
    lb_status->foreground = colors->first;
    lb_status->background = colors->second;
  }
  img_status->image = forts->GetStatusIcon().value_or("");
  VirtualInitScrollList();
}

void CSandtableFortPrefab::FillOccupant(const CAllianceFortInfo& info) {
  const std::string chairman = info.GetChairmanId().value_or("0");
  // Without a valid chairman id no request is sent and the occupant block isn't turned on.
  if (!g_fnIsU64Id(chairman)) return;
  // The callbacks hold a bare this, so a weak life token goes with each request to tie it to this
  // page's lifetime.
  const std::weak_ptr<const void> life = life_;
  const int64_t building = map_building_id;
  if (COtherPlayerRoleInfoMgr* roles = Find(&CGameClient::mgr_other_role_info))
    roles->GetRoleInfoAsyn(chairman, life, [this, building](const COtherPlayerRoleInfo& role) {
      // The page is reused for other forts, so an answer can arrive after a switch; the id
      // captured at the request is compared to drop it.
      if (building != map_building_id) return;
      lb_chairman->text = role.GetRoleName();
      img_face->image = role.GetFaceIcon();
    });
  if (COtherAllianceBaseMgr* alliances = Find(&CGameClient::mgr_other_alliance_info))
    alliances->GetAllianceInfoAsyn(info.GetAllianceId().value_or("0"), life,
                                   [this, building](const COtherAllianceBase& alliance) {
                                     if (building != map_building_id) return;
                                     lb_alliance->text = alliance.GetAllianceName();
                                     sandtable_fort::DrawFlag(img_flag, alliance.GetAllianceFlagId());
                                     // The alliance answer alone reveals the block. The two
                                     // requests are independent, so the chairman's name and face
                                     // may be filled in before or after this.
                                     ShowOccupant(true);
                                   });
}

// Reads the buff entries by position: soldier lines come first, then three resource lines. The
// central fort has two soldier lines, with fixed attack and health icons, and other forts have
// three with an icon chosen by property.
void CSandtableFortPrefab::FillBuff(const CAllianceFortInfo& info) {
  const CBuffInfo* buff = info.GetBuff();
  std::vector<std::pair<int64_t, double>> entries = buff ? buff->GetBuffContent() : std::vector<std::pair<int64_t, double>>{};
  // Pads with zero entries, or cuts, to exactly six, the most the loops below index. A fort with
  // no buff thus still fills each line instead of reading past the end.
  entries.resize(6, {0, 0});
  engine::Control* soldier_lines[] = {lb_soldier1, lb_soldier2, lb_soldier3};
  engine::Control* soldier_icons[] = {img_soldier1, img_soldier2, img_soldier3};
  const bool central = info.type == EFortType::CentralFort;
  for (int i = 0; i < 3; ++i) {
    soldier_icons[i]->visible = !central;
    img_soldier_bg[i]->visible = !central;
  }
  lb_soldier3->visible = !central;
  img_atk->visible = central;
  img_hp->visible = central;
  const int soldiers = central ? 2 : 3;
  for (int i = 0; i < soldiers; ++i) {
    soldier_lines[i]->text = BuffLine(entries[i]);
    if (!central) soldier_icons[i]->image = CAllianceFortInfo::GetBuffSoldierIcon(entries[i].first);
  }
  // Resource lines start right after the soldier ones: entries 2 to 4 for the central fort, 3 to 5
  // for others.
  for (int i = 0; i < 3; ++i) lb_res[i]->text = BuffLine(entries[soldiers + i]);
}

void CSandtableFortPrefab::Share(const engine::ControlInput& input) {
  CAllianceFortMgr* forts = Find(&CGameClient::mgr_alliance_fort);
  const CAllianceFortInfo* info = forts ? forts->GetFortInfo(map_building_id) : nullptr;
  if (!info) return;
  SShareChat share;
  // The message is built in reading order: the fort's name link, two spaces as a separator, then a
  // point link carrying the grid coordinates.
  share.pieces.push_back(info->GetShareNameLink());
  share.pieces.push_back(g_fnGetShareChatHyperFormat({std::to_string(static_cast<int>(EChatMakeType::String)), "  "}));
  share.pieces.push_back(g_fnGetShareChatHyperFormat(
      {std::to_string(static_cast<int>(EChatMakeType::Point)), std::to_string(grid_x), std::to_string(grid_y)}));
  const auto [px, py] = GetPosition();
  // The tap position is added to the page's own position to place the share popup near the finger.
  share.x = px + input.x;
  share.y = py + input.y;
  g_fnShareChat(share);
}

// Called on each timer tick for the current page. The remaining time is read from the fort manager
// again each time, so the page keeps no counter that could drift; a missing fort shows zero.
void CSandtableFortPrefab::UpdateTimer() {
  if (!GetVisible()) return;
  CAllianceFortMgr* forts = Find(&CGameClient::mgr_alliance_fort);
  const CAllianceFortInfo* info = forts ? forts->GetFortInfo(map_building_id) : nullptr;
  lb_countdown->text = g_convert_time_to_str(static_cast<double>(info ? info->GetCountdown() : 0));
}

void CSandtableCentralFortPrefab::VirtualInitScrollList() {
  // Init calls this on each refresh, so without clearing first the list would gain another row
  // every time.
  ClearScrollList(scl_list);
  AddScrollListNode<CSandtableCentralFortItemPrefab>(scl_list, 0, map_building_id);
}

void CSandtableCentralFortItemPrefab::VirtualScrollListInitFinish() {
  btn_notice->text = g_fnStringFormat("fort_notice_title");
  btn_title->text = g_fnStringFormat("fort_title_list");
  btn_rank->text = g_fnStringFormat("fort_contribution_rank");
  // The button handlers copy the id, so they keep to the fort this row was built for.
  const int64_t building = map_building_id;
  SetButton(btn_notice, [building](const engine::ControlInput&) {
    // The notice is requested before its screen is opened.
    if (CAllianceFortMgr* forts = Find(&CGameClient::mgr_alliance_fort)) forts->QueryFortNotice();
    Raise(EVTID::SANDTABLE_FORT_NOTICE_OPEN, static_cast<int>(building));
  }, EBtnSoundType::Normal);
  SetButton(btn_title, [](const engine::ControlInput&) { Raise(EVTID::SANDTABLE_FORT_TITLE_OPEN); },
            EBtnSoundType::Normal);
  SetButton(btn_rank, [building](const engine::ControlInput&) {
    Raise(EVTID::SANDTABLE_FORT_DEDICATION_RANK_OPEN, engine::Args(2, std::to_string(building)));
  }, EBtnSoundType::Normal);
}

CSandtableFortUI::CSandtableFortUI(std::string name)
    : CSandtableFortFramedUI(std::move(name), EVTID::SANDTABLE_FORT_CLOSE, true) {
  ui_fort = CreatePrefab<CSandtableFortPrefab>(gui_scene);
  ui_central = CreatePrefab<CSandtableCentralFortPrefab>(gui_scene);
  // Both pages are created up front and start hidden, so that switching forts means changing
  // visibility, not building a page.
  ui_fort->Visible(false);
  ui_central->Visible(false);
  SetEventCallback(EVTID::HEXA_OBJECT_SELECTED, [this](const engine::EventArgs& args) {
    if (args.i != static_cast<int>(EHexaObjectType::Spectacle)) return;
    CGameStateMain* main = g_fnGetMainState();
    // Other objects may share the Spectacle type; the cast yields null for anything that isn't a
    // fort, and the tap is then ignored.
    const auto fort = main ? std::dynamic_pointer_cast<CHexaSpectacleObject>(main->GetSpot(args.Text(1))) : nullptr;
    if (fort) Open(fort->GetBuildingId(), args.Text(1), fort->GetFortType());
  });
  SetEventCallback(EVTID::SANDTABLE_FORT_OPEN, [this](const engine::EventArgs& args) {
    CAllianceFortMgr* forts = Find(&CGameClient::mgr_alliance_fort);
    // This event carries just a building id, so the fort must be known to the manager to supply
    // the function id and type that Open needs.
    const CAllianceFortInfo* info = forts ? forts->GetFortInfo(args.i) : nullptr;
    if (!info) {
      Eng().console().Line("CSandtableFortUI: no fort " + std::to_string(args.i) + " is on the map");
      return;
    }
    Open(args.i, info->GetFunctionId(), info->type);
  });
  SetEventCallback(EVTID::SANDTABLE_FORT_CHECK_UPDATE, [this](const engine::EventArgs&) { PageOf(tab)->Init(); }, false);
}

void CSandtableFortUI::Open(int64_t building_id, const std::string& fortress_id, EFortType type) {
  CAllianceFortMgr* forts = Find(&CGameClient::mgr_alliance_fort);
  if (!forts) return;
  // An unset status also differs from Close, so it leads to the ranking too.
  if (forts->GetFortWarStatus() != EFortWarStatus::Close) {
    forts->rank->SendQueryFortWarRank(fortress_id, type, building_id);
    Raise(EVTID::SANDTABLE_FORT_RANK_OPEN, 1);
    return;
  }
  const CAllianceFortInfo* info = forts->GetFortInfo(building_id);
  ui_bg->SetTitle(info ? info->GetFortName() : "");
  forts->SendCheckFortress(fortress_id);
  const EFortType next = type == EFortType::CentralFort ? EFortType::CentralFort : EFortType::Fort;
  // While the screen is open and the page kind changes, the old page has to be hidden here, or
  // both would overlap. This must come before tab is overwritten, because tab still names the old
  // page.
  if (IsShowing() && next != tab) {
    PageOf(tab)->Visible(false);
    PageOf(next)->Visible(true, true);
  }
  tab = next;
  // Follows the assignment to tab so that the id reaches the page about to be shown, and precedes
  // Init so that it isn't shown with the previous fort's id.
  PageOf(tab)->PrepareData(building_id);
  Init();
}

void CSandtableFortUI::VirtualShow() {
  CSandtableFortFramedUI::VirtualShow();
  // Ticks 30 times a second. The -1 check keeps a second Open on a visible screen from leaking a
  // timer.
  if (timer == -1) timer = CreateTimer(1.0 / 30);
}

void CSandtableFortUI::VirtualHide() {
  // The timer is stopped before the base class hides the screen, the reverse of the order in
  // VirtualShow.
  if (timer != -1) DestroyTimer(timer);
  timer = -1;
  CSandtableFortFramedUI::VirtualHide();
}

void CSandtableFortUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id == timer) PageOf(tab)->UpdateTimer();
}

SCREEN_MODULE_SETUP(ui_sandtable_fort, CSandtableFortUI)

}  // namespace game
