/*
 * Fills the panel's rows and carries out what a tap on them does. Constructors only store values;
 * once the scroll list has set a row up, VirtualScrollListInitFinish wires its two buttons and
 * calls VirtualInitWidgets, which draws the parts that stay fixed and the first figures. From then
 * on the panel calls Update: an army row takes new times and an icon, a countdown row takes a new
 * param and reads its figures through VirtualCountdownUpdate. Both kinds draw their time through
 * ShowBar, which remembers the last figures in shown_. Taps raise events, many of them inside a
 * callback given to g_fnMainOverlayInCity or g_fnMainOverlayOnMap. Managers come from
 * game_client::Find at each use and may be absent, so each result is tested first.
 */
#include "game/script/ui_main_realtime_info_item.h"

#include <cmath>
#include <utility>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/alliance/alliance_activity_mgr.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/alliance/alliance_list_mgr.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/main_overlay.h"
#include "game/script/player/player_attribute.h"
#include "game/script/points_activity.h"
#include "game/script/sandtable/sandtable_march_info.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/task/task_mgr.h"
#include "game/script/task/ui_task_main.h"
#include "game/script/tech/tech_mgr.h"

namespace game {

namespace {

// Without a player object this answers false, so ChooseAux offers no alliance help and a tap on a
// waiting rally does nothing.
bool InAlliance() {
  const CPlayerAttribute* p = game_client::Find(&CGameClient::player_attribute);
  return p && p->HasInAlliance();
}

// Takes grid coordinates and turns them into world coordinates for the camera. It does nothing
// unless the main state, its map and its camera all exist.
void MoveCameraTo(int32_t x, int32_t y) {
  CGameStateMain* main = g_fnGetMainState();
  if (!main || !main->hexa_map || !main->main_camera) return;
  const auto [wx, wy] = main->hexa_map->OffsetToWorld(x, y);
  main->main_camera->MoveCamera(wx, wy, 0);
}

// Maps a building kind to the city object a tap should open. The three resource kinds share one
// object, which is why the caller needs the slot to tell them apart. A kind outside the table
// gives nullopt, and the caller then raises no event.
std::optional<EMainBaseObjectType> CityObject(int32_t building_kind) {
  static constexpr std::pair<EBuildingType, EMainBaseObjectType> kObjects[] = {
      {EBuildingType::CommandPost, EMainBaseObjectType::Headquarter}, {EBuildingType::Army, EMainBaseObjectType::Barrack},
      {EBuildingType::TechCenter, EMainBaseObjectType::Research},     {EBuildingType::Resource1, EMainBaseObjectType::Resource},
      {EBuildingType::Resource2, EMainBaseObjectType::Resource},      {EBuildingType::Resource3, EMainBaseObjectType::Resource}};
  for (const auto& [kind, object] : kObjects)
    if (static_cast<int32_t>(kind) == building_kind) return object;
  return std::nullopt;
}

}  // namespace

// The numbers in the file names do not follow the enum values: Defending is 5 and uses image 5,
// but Collecting is 6 and uses image 4. The path therefore can't be computed from the value, and a
// new icon needs its own case.
std::string g_fnRealtimeIconImage(EIconType icon) {
  switch (icon) {
    case EIconType::Forward: return "/image/gui_2/shapan_liebiao_1.png";
    case EIconType::Returning: return "/image/gui_2/shapan_liebiao_2.png";
    case EIconType::Attack: return "/image/gui_2/shapan_liebiao_3.png";
    case EIconType::Attacked: return "/image/gui_2/shapan_liebiao_3_2.png";
    case EIconType::Defending: return "/image/gui_2/shapan_liebiao_5.png";
    case EIconType::Collecting: return "/image/gui_2/shapan_liebiao_4.png";
    case EIconType::AllianceAct: return "/image/gui_2/shapan_liebiao_6.png";
    case EIconType::Technology: return "/image/gui_2/shapan_liebiao_7.png";
    case EIconType::Constructing: return "/image/gui_2/shapan_liebiao_8.png";
    case EIconType::DailyMission: return "/image/gui_2/shapan_liebiao_9.png";
    case EIconType::Fort: return "/image/gui_2/shapan_liebiao_10.png";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from a plain
  // integer.
  return "";
}

// ---------------------------------------------------------------- the base row

void CMainRealtimeInfoItemPrefab::VirtualScrollListInitFinish() {
  // Both handlers call virtual methods, so a row class changes what a tap does by overriding them;
  // the defaults do nothing. The lambdas hold this, so they must not run after the row is gone.
  SetButton(btn_aux, [this](const engine::ControlInput&) { VirtualOnBtnAuxClicked(); }, EBtnSoundType::Normal);
  SetButton(btn_select, [this](const engine::ControlInput&) { VirtualOnBtnSelectClicked(); }, EBtnSoundType::Normal);
  VirtualInitWidgets();
}

// Stands for a missing override: a row class that reaches this body has nothing to draw. The army
// and the countdown branch each replace it.
void CMainRealtimeInfoItemPrefab::VirtualInitWidgets() {
  g_fnDebugAssert(false, "_Virtual_InitWidgets:" + TypeName() + "\n");
}

// The bar shows the part already elapsed: 150 left of 600 gives 450 / 600 = 0.75. A total of 0
// would divide by zero, so it takes the full bar while the time text still counts down.
void CMainRealtimeInfoItemPrefab::ShowBar(int64_t left, int64_t total) {
  // An empty shown_ equals no pair, so the first call on a row draws whatever the figures are.
  if (shown_ == std::pair{left, total}) return;
  shown_ = std::pair{left, total};
  // A row without a length shows a full bar.
  pro_bar->progress = total > 0 ? static_cast<double>(total - left) / static_cast<double>(total) : 1.0;
  lb_time->text = g_convert_time_to_str(static_cast<double>(left));
}

void CMainRealtimeInfoItemPrefab::ShowFull(const std::string& text) {
  // Without this reset, ShowBar(50, 100), ShowFull and ShowBar(50, 100) again would leave the text
  // standing, because the last call would find its figures unchanged.
  shown_.reset();
  pro_bar->progress = 1.0;
  lb_time->text = text;
}

// ---------------------------------------------------------------- army rows

CMainRealtimeInfoItemPrefab_Army::CMainRealtimeInfoItemPrefab_Army(const char* type_name, std::string id,
                                                                   int64_t left, int64_t total, EIconType icon,
                                                                   EProgressType progress, std::string text)
    : CMainRealtimeInfoItemPrefab(type_name),
      uid(std::move(id)),
      left_time(left),
      sum_time(total),
      icon_type(icon),
      progress_type(progress),
      desc(std::move(text)) {}

// Colour and description are set only here; Update changes neither, so a row whose description
// must change has to be built again. The auxiliary button is hidden because army rows have no
// action for it.
void CMainRealtimeInfoItemPrefab_Army::VirtualInitWidgets() {
  btn_aux->visible = false;
  pro_bar->image = progress_type == EProgressType::Red ? "/image/gui_2/zjm_duilie_2.png" : "/image/gui_2/zjm_duilie_1.png";
  lb_desc->text = desc;
  Show();
}

void CMainRealtimeInfoItemPrefab_Army::Show() {
  ShowBar(left_time, sum_time);
  ShowIcon(icon_type);
}

// Stores the figures before drawing, since Show reads the fields and not the arguments.
void CMainRealtimeInfoItemPrefab_Army::Update(int64_t left, int64_t total, EIconType icon) {
  left_time = left;
  sum_time = total;
  icon_type = icon;
  Show();
}

void CMainRealtimeInfoItemPrefab_March::VirtualOnBtnSelectClicked() {
  g_audio.fnPlaySfx(g_map_sandtable_sound(ESandtableSound::SelectMarch));
  // The callback holds its own copy of uid, so it does not depend on this row still existing when
  // it runs.
  g_fnMainOverlayOnMap([id = uid] { Raise(EVTID::REALTIME_MARCH_ROUTE_SELECTED, engine::Args(0, id)); });
}

void CMainRealtimeInfoItemPrefab_CollectionArmy::VirtualOnBtnSelectClicked() {
  // The army is looked up inside the callback, so its position is the one known when the callback
  // runs. An army no longer found moves no camera and raises no event.
  g_fnMainOverlayOnMap([id = uid] {
    const CSandtablePlayerMgr* map = game_client::Find(&CGameClient::mgr_sandtable_player);
    const auto army = map ? map->GetCollectionInfoById(id) : nullptr;
    if (!army) return;
    const auto [x, y] = army->GetGridPosition();
    MoveCameraTo(x, y);
    Raise(EVTID::REALTIME_RESOURCE_POINT_SELECTED, engine::Args(0, id));
  });
}

CMainRealtimeInfoItemPrefab_EarlyWarning::CMainRealtimeInfoItemPrefab_EarlyWarning(std::string id, int64_t left,
                                                                                   int64_t total, EIconType icon,
                                                                                   EProgressType progress,
                                                                                   std::string text)
    : CMainRealtimeInfoItemPrefab_Army("CMainRealtimeInfoItemPrefab_EarlyWarning", std::move(id), left, total, icon,
                                       progress, std::move(text)) {
  // Reads the member uid, not the parameter id, which has already been moved into the base class.
  // The warning is fetched once here and kept for the row's lifetime.
  if (const CSandtablePlayerMgr* map = game_client::Find(&CGameClient::mgr_sandtable_player))
    early_warning = map->GetEarlyWarningInfo(uid);
}

// A warning that was not found counts as no rally, so such a row shows its time like a plain army
// row.
bool CMainRealtimeInfoItemPrefab_EarlyWarning::IsRally() const {
  return early_warning && early_warning->type != static_cast<int32_t>(EEarlyWarningType::March);
}

// The base call must come first: it draws the bar and time from left_time and sum_time, and for a
// rally the lines below replace them with a full bar and the waiting text.
void CMainRealtimeInfoItemPrefab_EarlyWarning::VirtualInitWidgets() {
  CMainRealtimeInfoItemPrefab_Army::VirtualInitWidgets();
  if (!IsRally()) return;
  pro_bar->progress = 1.0;
  lb_time->text = g_fnStringFormat("alliance_war_enemy_wait_response");
}

// A rally ignores the refresh altogether. Passing it on would let ShowBar write a time over the
// waiting text as soon as the figures changed.
void CMainRealtimeInfoItemPrefab_EarlyWarning::Update(int64_t left, int64_t total, EIconType icon) {
  if (!IsRally()) CMainRealtimeInfoItemPrefab_Army::Update(left, total, icon);
}

void CMainRealtimeInfoItemPrefab_EarlyWarning::VirtualOnBtnSelectClicked() {
  CSandtablePlayerMgr* map = game_client::Find(&CGameClient::mgr_sandtable_player);
  if (!map) return;
  // Looking into a warning needs an unlocked technology; until then the tap shows only a tooltip
  // and neither raises the event nor asks for the report.
  if (!map->MyEarlyWarningUnlock())
    return g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("lookup_early_warning_need_unlock_tech"));
  Raise(EVTID::EARLY_WARNING_REPORT_OPEN_BG);
  if (early_warning) map->LookupEarlyWarning(early_warning->type, early_warning->uid);
}

// Gives nullptr when the manager is absent, so callers need a single test. The shared pointer
// keeps the entry alive while the caller draws from it.
std::shared_ptr<CAllianceWarEntry> RallyEntry(const std::string& id) {
  const CAllianceWarMgr* war = game_client::Find(&CGameClient::alliance_war_mgr);
  return war ? war->GetRallyEntry(id) : nullptr;
}

// ShowFull touches only the bar and the text, so the icon has to be set separately in that branch;
// Show does both in the other. The status is read on each call, so a row changes from the full bar
// to a running time once its rally leaves WaitArmy.
void CMainRealtimeInfoItemPrefab_RallyWaiting::ShowRally(const CAllianceWarEntry& rally) {
  if (rally.GetRallyStatus() == static_cast<int32_t>(ERallyStatus::WaitArmy) ||
      rally.GetWarType() == EAllianceWarRallyType::Defense) {
    ShowFull("");
    ShowIcon(icon_type);
  } else {
    Show();
  }
}

// Repeats the base set-up instead of calling it, because the base ends in Show, which would draw a
// time even for a rally that has none. If the rally isn't found, bar, time and icon keep the
// layout's values until an Update finds it.
void CMainRealtimeInfoItemPrefab_RallyWaiting::VirtualInitWidgets() {
  btn_aux->visible = false;
  pro_bar->image = progress_type == EProgressType::Red ? "/image/gui_2/zjm_duilie_2.png" : "/image/gui_2/zjm_duilie_1.png";
  lb_desc->text = desc;
  if (const auto rally = RallyEntry(uid)) ShowRally(*rally);
}

// The lookup comes before the fields are stored, so a vanished rally leaves both the fields and
// the picture as they were. The times are stored even while ShowRally does not draw them; the icon
// is used in both of its branches.
void CMainRealtimeInfoItemPrefab_RallyWaiting::Update(int64_t left, int64_t total, EIconType icon) {
  const auto rally = RallyEntry(uid);
  if (!rally) return;
  left_time = left;
  sum_time = total;
  icon_type = icon;
  ShowRally(*rally);
}

// Opens the war tab first and then focuses the entry in it. If the rally has ended meanwhile, the
// player still lands on the tab, without a focused entry.
void CMainRealtimeInfoItemPrefab_RallyWaiting::VirtualOnBtnSelectClicked() {
  if (!InAlliance()) return;
  Raise(EVTID::ALLIANCE_MAIN_OPEN, static_cast<int>(EAllianceMainTabType::War));
  if (const auto rally = RallyEntry(uid))
    Raise(EVTID::ALLIANCE_WAR_FOCUS_ON_ITEM, engine::Args(static_cast<int>(rally->GetWarType()), uid));
}

// ---------------------------------------------------------------- countdown rows

void CMainRealtimeInfoItemPrefab_Countdown::VirtualInitWidgets() {
  // Fixed parts come first, changing figures second. Update repeats only the second step, so names
  // and levels drawn in the first stay as they were when the row was built.
  VirtualCountdownInitWidgets();
  VirtualCountdownUpdate();
}

// Asserts because each countdown row must name itself here. VirtualCountdownUpdate instead
// defaults to doing nothing, which suits the idle rows that have no figures.
void CMainRealtimeInfoItemPrefab_Countdown::VirtualCountdownInitWidgets() {
  g_fnDebugAssert(false, "_Virtual_Countdown_InitWidgets:" + TypeName() + "\n");
}

// Replaces the whole param, so the pointers and the assisted flag come from the latest refresh.
void CMainRealtimeInfoItemPrefab_Countdown::Update(const CRealtimeCountdownParam& next) {
  param = next;
  VirtualCountdownUpdate();
}

// The first match wins. With a free time of 300, 301 left still offers Assist or Accelerate, while
// 300 left turns to VipAcc even if help was never asked. Help counts as asked if either
// param.assisted or asked_alliance says so. Since left shrinks, the choice can change between
// refreshes; aux_type keeps it for the tap.
void CMainRealtimeInfoItemPrefab_CountdownAux::ChooseAux(int64_t left, bool asked_alliance) {
  CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  if (player && player->GetVipActive() != 0 && left <= player->GetVipFreeTime(player->GetVipLevel()))
    aux_type = EAuxType::VipAcc;
  else if (!param.assisted && InAlliance() && !asked_alliance)
    aux_type = EAuxType::Assist;
  else
    aux_type = EAuxType::Accelerate;
  btn_aux->visible = true;
  switch (aux_type) {
    case EAuxType::VipAcc:
      // The pressed image is set along with the normal one, so a held button doesn't show the
      // picture of an earlier choice. The other cases also clear the text for the same reason.
      btn_aux->image = btn_aux->pressed_image = "/image/gui_2/zjm_mianfei.png";
      btn_aux->text = g_fnStringFormat("vip_free_acc");
      break;
    case EAuxType::Assist:
      btn_aux->image = btn_aux->pressed_image = "/image/gui_2/zjm_lm_xiezhu.png";
      btn_aux->text = "";
      break;
    case EAuxType::Accelerate:
      btn_aux->image = btn_aux->pressed_image = "/image/gui_2/zjm_jiasu.png";
      btn_aux->text = "";
      break;
  }
}

void CMainRealtimeInfoItemPrefab_Countdown_Tech::VirtualCountdownInitWidgets() {
  ShowIcon(EIconType::Technology);
  if (!param.tech) return;
  const CTechItem& t = *param.tech;
  // Names the level being researched, not the one reached: at level 4 the row reads 5. A
  // technology that hides its level shows the name of its next stage instead.
  lb_desc->text = t.IsHideLevel() ? t.GetNextName()
                                  : t.GetName() + " " + g_fnStringFormat("lang_common_level_short") +
                                        std::to_string(t.GetLevel() + 1);
}

void CMainRealtimeInfoItemPrefab_Countdown_Tech::VirtualCountdownUpdate() {
  if (!param.tech) return;
  const int64_t max = param.tech->GetUpgradeTimeMax();
  // Once the end has passed, a negative remainder counts as 0: -2 of 600 gives a full bar and a
  // time of zero. ChooseAux gets the same clamped value.
  const int64_t need = std::max<int64_t>(param.tech->GetUpgradeTimeNeed(), 0);
  ShowBar(need, max);
  ChooseAux(need, alliance_assist::Requested(static_cast<int32_t>(EAssistType::Technology),
                                                     param.tech->GetIdWithLevel(), 0));
}

// Acts on the aux_type of the last refresh, so the tap does what the button's picture shows. Help
// is asked for by the id with level, the same key that ChooseAux checks, while the speed-up screen
// takes the plain id.
void CMainRealtimeInfoItemPrefab_Countdown_Tech::VirtualOnBtnAuxClicked() {
  if (!param.tech) return;
  switch (aux_type) {
    case EAuxType::VipAcc:
      if (CTechMgr* research = game_client::Find(&CGameClient::mgr_tech)) research->SendQuickDiamondUpgrade(*param.tech);
      return;
    case EAuxType::Assist:
      alliance_assist::Launch(static_cast<int32_t>(EAssistType::Technology), param.tech->GetIdWithLevel(), 0);
      return;
    case EAuxType::Accelerate: Raise(EVTID::TECH_EXPEDITE_ITEM_OPEN, param.tech->GetId()); return;
  }
}

void CMainRealtimeInfoItemPrefab_Countdown_Tech::VirtualOnBtnSelectClicked() {
  if (!param.tech) return;
  // The id is read before the callback is made, so the callback needs neither the row nor its
  // param. The technology screen is opened before the upgrade screen for that id.
  g_fnMainOverlayInCity([id = param.tech->GetId()] {
    Raise(EVTID::TECH_OPEN, id);
    Raise(EVTID::TECH_UPGRADE_OPEN, id);
  });
}

void CMainRealtimeInfoItemPrefab_Countdown_Constructing::VirtualCountdownInitWidgets() {
  ShowIcon(EIconType::Constructing);
  if (!param.building) return;
  // Shows the level being built: a building at level 7 reads 8.
  lb_desc->text = param.building->GetName() + " " + g_fnStringFormat("lang_common_level_short") +
                  std::to_string(param.building->GetLevel() + 1);
}

// Works like the research row, except that help is keyed by level id and slot together, as the
// same level id could stand in more than one slot. Research has no slot and passes 0.
void CMainRealtimeInfoItemPrefab_Countdown_Constructing::VirtualCountdownUpdate() {
  if (!param.building) return;
  const CBuildingInfo& b = *param.building;
  const int64_t remain = std::max<int64_t>(b.GetRemainTime(), 0);
  ShowBar(remain, b.GetTimeInNeed());
  ChooseAux(remain, alliance_assist::Requested(static_cast<int32_t>(EAssistType::Constructing), b.GetLevelId(),
                                                       b.GetPosition()));
}

// The free finish and the help request take the level id and the slot; the speed-up event takes
// the plain id, with the slot as text.
void CMainRealtimeInfoItemPrefab_Countdown_Constructing::VirtualOnBtnAuxClicked() {
  if (!param.building) return;
  const CBuildingInfo& b = *param.building;
  switch (aux_type) {
    case EAuxType::VipAcc:
      if (CBuildingInfoMgr* buildings = game_client::Find(&CGameClient::mgr_building_info))
        buildings->SendJewelUpgrade(b.GetLevelId(), b.GetPosition());
      return;
    case EAuxType::Assist:
      alliance_assist::Launch(static_cast<int32_t>(EAssistType::Constructing), b.GetLevelId(), b.GetPosition());
      return;
    case EAuxType::Accelerate:
      Raise(EVTID::BUILDING_EXPEDITE_ITEM_OPEN, engine::Args(b.GetId(), std::to_string(b.GetPosition())));
      return;
  }
}

void CMainRealtimeInfoItemPrefab_Countdown_Constructing::VirtualOnBtnSelectClicked() {
  if (!param.building) return;
  // Object and slot are worked out before the callback, which then holds plain values only. When
  // the kind has no city object, the callback runs without raising anything.
  const auto object = CityObject(param.building->GetId());
  const int slot = param.building->GetPosition();
  // A resource building opens by its slot, as a tap on it in the city does; the object event
  // has no receiver for resource buildings.
  g_fnMainOverlayInCity([object, slot] {
    if (object == EMainBaseObjectType::Resource)
      Raise(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED, slot);
    else if (object)
      Raise(EVTID::MAIN_BASE_BUILDING_SELECTED, static_cast<int>(*object));
  });
}

void CMainRealtimeInfoItemPrefab_Countdown_TechVacant::VirtualCountdownInitWidgets() {
  ShowIcon(EIconType::Technology);
  lb_desc->text = g_fnStringFormat("tech_vacant");
  // The bar is set directly because ShowBar with a total of 0 would fill it, and an idle queue
  // must show it empty. Nothing redraws the row later, as it has no VirtualCountdownUpdate of its
  // own.
  pro_bar->progress = 0;
  lb_time->visible = false;
  btn_aux->visible = false;
}

void CMainRealtimeInfoItemPrefab_Countdown_TechVacant::VirtualOnBtnSelectClicked() {
  // Opens the technology screen without an id, since no research is running that it could point
  // to.
  g_fnMainOverlayInCity([] { Raise(EVTID::TECH_OPEN); });
}

void CMainRealtimeInfoItemPrefab_Countdown_ConstructingVacant::VirtualCountdownInitWidgets() {
  ShowIcon(EIconType::Constructing);
  lb_desc->text = g_fnStringFormat("constructing_vacant");
  pro_bar->progress = 0;
  lb_time->visible = false;
  btn_aux->visible = false;
}

void CMainRealtimeInfoItemPrefab_Countdown_ConstructingVacant::VirtualOnBtnSelectClicked() {
  // Passes no follow-up action: an idle queue has no particular building to select.
  g_fnMainOverlayInCity(nullptr);
}

void CMainRealtimeInfoItemPrefab_Countdown_TaskDaily::VirtualCountdownInitWidgets() {
  ShowIcon(EIconType::DailyMission);
  btn_aux->visible = false;
  if (param.task) lb_desc->text = param.task->GetName();
}

void CMainRealtimeInfoItemPrefab_Countdown_TaskDaily::VirtualCountdownUpdate() {
  if (!param.task) return;
  const int64_t left = std::max<int64_t>(param.task->GetLeftTime().first, 0);
  ShowBar(left, param.task->GetTotalTime());
  // Must follow ShowBar, which writes a zero time when the figures first reach 0 and returns early
  // on later refreshes. Should time be left again, the pair differs from the remembered one, so
  // ShowBar replaces the finished text by itself.
  if (left <= 0) {
    pro_bar->progress = 1.0;
    lb_time->text = g_fnStringFormat("task_finished");
  }
}

void CMainRealtimeInfoItemPrefab_Countdown_TaskDaily::VirtualOnBtnSelectClicked() {
  Raise(EVTID::TASK_MAIN_OPEN, static_cast<int>(ETaskTabType::TaskDaily));
}

void CMainRealtimeInfoItemPrefab_Countdown_AllianceAct::VirtualCountdownInitWidgets() {
  ShowIcon(EIconType::AllianceAct);
  btn_aux->visible = false;
  lb_desc->text = g_fnStringFormat("fest_info_mission");
}

void CMainRealtimeInfoItemPrefab_Countdown_AllianceAct::VirtualCountdownUpdate() {
  CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
  if (!fest) return;
  // Takes its figures from the manager and not from param. Without a current task the total is 0,
  // which ShowBar shows as a full bar.
  const int64_t total = fest->GetCurTask().task_info ? fest->GetCurTask().task_info->GetTime() : 0;
  ShowBar(fest->GetTaskingLeftTime(), total);
}

void CMainRealtimeInfoItemPrefab_Countdown_AllianceAct::VirtualOnBtnSelectClicked() {
  Raise(EVTID::POINTSACT_OPEN, static_cast<int>(EMapActivity::AllianceActivity));
}

void CMainRealtimeInfoItemPrefab_Countdown_Fort::VirtualCountdownInitWidgets() {
  ShowIcon(EIconType::Fort);
  btn_aux->visible = false;
  const CAllianceFortMgr* forts = game_client::Find(&CGameClient::mgr_alliance_fort);
  // An unknown fortress leaves the layout's text in place, and later refreshes do not fill the
  // name in.
  if (const CAllianceFortInfo* fort = forts ? forts->GetFortInfo(param.fort_id) : nullptr)
    lb_desc->text = fort->GetFortName();
}

// The time left is the battle's end minus the server clock, so a wrong clock on the device doesn't
// shift it: an end at 1000 with the clock at 940 shows 60, and any moment after the end shows 0.
void CMainRealtimeInfoItemPrefab_Countdown_Fort::VirtualCountdownUpdate() {
  const CAllianceFortMgr* forts = game_client::Find(&CGameClient::mgr_alliance_fort);
  if (!forts) return;
  // No length: a full bar beside the time left of the battle.
  ShowBar(std::max<int64_t>(forts->GetBattleEndTime().first - Eng().server_clock().Now(), 0), 0);
}

void CMainRealtimeInfoItemPrefab_Countdown_Fort::VirtualOnBtnSelectClicked() {
  g_fnMainOverlayOnMap([id = param.fort_id] {
    const CAllianceFortMgr* forts = game_client::Find(&CGameClient::mgr_alliance_fort);
    const CAllianceFortInfo* fort = forts ? forts->GetFortInfo(id) : nullptr;
    if (!fort) return;
    // The position is optional. Without one the camera stays where it is, but the fortress screen
    // is still asked to open.
    if (const auto at = fort->GetPosition()) MoveCameraTo(at->first, at->second);
    Raise(EVTID::SANDTABLE_FORT_OPEN, static_cast<int>(fort->GetBuildingId()));
  });
}

void CMainRealtimeInfoItemPrefab_Countdown_FortCd::VirtualCountdownInitWidgets() {
  ShowIcon(EIconType::Fort);
  btn_aux->visible = false;
  lb_desc->text = g_fnStringFormat(param.in_zone ? "fort_move_cd_progress" : "fort_join_cd_progress");
}

void CMainRealtimeInfoItemPrefab_Countdown_FortCd::VirtualCountdownUpdate() {
  const CAllianceFortMgr* forts = game_client::Find(&CGameClient::mgr_alliance_fort);
  if (!forts) return;
  // Both figures come from one GetCd result, so the time left and the total belong to the same
  // cooldown.
  const SFortCd cd = forts->GetCd();
  ShowBar(cd.left, cd.total);
}

void CMainRealtimeInfoItemPrefab_Countdown_FortCd::VirtualOnBtnSelectClicked() {
  g_fnMainOverlayOnMap([] {
    const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
    if (!player) return;
    const auto [x, y] = player->GetBaseGrid();
    // Tests whether the coordinates are present, not their values, so a base at column or row 0
    // still moves the camera.
    if (x && y) MoveCameraTo(*x, *y);
  });
}

}  // namespace game
