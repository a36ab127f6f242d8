/*
 * Builds the popups for things selected on the map: bases, resource points, plain or decorated
 * tiles, restricted zones and territories. A screen takes the selection event, gathers what it
 * knows and opens itself; its prefab is cleaned, filled with title, middle and bottom items, and
 * resized. Bases, resource points and tiles travel through the screen's context and are built
 * again on each show, while zones and territories are written straight into the prefab's fields
 * before opening. Screens created as refreshed then tick about 30 times a second to keep their
 * items current. Closing runs the other way: the prefab raises an event and the screen that
 * listens for it closes.
 */
#include "game/script/sandtable/ui_sandtable_popups.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/other_alliance_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_popup_btn.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"
#include "game/script/scene/hexagon_map_content/hexa_decoration_object.h"
#include "game/script/alliance/alliance_territory_mgr.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/chat/chat_msg_mgr.h"

namespace game {

namespace {

// Timer period for the screens created as refreshed; the tile popup passes false and never starts
// a timer.
constexpr double kRefresh = 1.0 / 30;

std::string Big(int64_t v) { return g_fnConvertUnitByDigit(v, 10); }

// The alliance the caches know for the role now; "0" for none.
std::string RoleAlliance(const std::string& role_id, const std::string& known) {
  const COtherAllianceBaseMgr* alliances = game_client::Find(&CGameClient::mgr_other_alliance_info);
  return alliances ? alliances->GetRoleAlliance(role_id, known) : known;
}

// Event arguments carry grid numbers as text. Text that is not a whole number becomes 0.
int Grid(const std::string& text) { return static_cast<int>(WholeNumber(text).value_or(0)); }

}  // namespace

// Does not close anything itself. The screen must listen for the same event that the prefab was
// constructed with, as both main base classes do with SANDTABLE_BASE_CLOSE.
void CSandtableClosingPopupPrefab::VirtualClose() { Raise(close_event); }

// ---- Main base ----

CSandtableMainBasePrefab::CSandtableMainBasePrefab(engine::Scene* scene)
    : CSandtableClosingPopupPrefab(kTypeName, scene, EVTID::SANDTABLE_BASE_CLOSE) {}

void CSandtableMainBasePrefab::Init(const std::string& role_id, const std::string& alliance_id, int x, int y,
                                    const std::optional<std::string>& name_link) {
  Clean();
  CPlayerAttribute& player = game_client::Player();
  // The relation picks the rows: the player's own base gets an enter button, an ally's gets
  // transport, and every other relation gets scout, attack and rally.
  const ERoleRelation relation = player.GetRoleRelation(role_id, alliance_id);
  AddItem<CPopupItem_TitleRoleName>(scl_title, role_id, alliance_id);
  if (relation == ERoleRelation::Self) {
    // The player's own figures are turned into text once, at this build. Those of other roles
    // below are handed over as callbacks, so they can be read again later.
    AddItem<CPopupItem_StaticLabelIcon>(scl_middle, ESandtableIcon::Development, Big(player.GetDevelopmentVal()));
    AddItem<CPopupItem_StaticLabelIcon>(scl_middle, ESandtableIcon::PowerValue, Big(player.GetPowerVal()));
    AddItem<CPopupItem_StaticLabelIcon>(scl_middle, ESandtableIcon::EnemyKilled, Big(player.GetKillEnemyCount()));
    AddItem<CPopupItemBtnEnterBase>(scl_middle);
  } else {
    AddItem<CPopupItem_DynamicLabelIcon>(scl_middle, ESandtableIcon::Development,
                                         g_fnGetPopupCallback_GetRoleDevelopmentValueText(role_id));
    AddItem<CPopupItem_DynamicLabelIcon>(scl_middle, ESandtableIcon::PowerValue,
                                         g_fnGetPopupCallback_GetRolePowerValueText(role_id));
    AddItem<CPopupItem_DynamicLabelIcon>(scl_middle, ESandtableIcon::EnemyKilled,
                                         g_fnGetPopupCallback_GetRoleEnemyKilledText(role_id));
    if (relation == ERoleRelation::SameAlliance) {
      AddItem<CPopupItemBtnTransport>(scl_middle, role_id, x, y);
    } else {
      // The scout button takes an id for the target and one for the object on the map. For a base
      // the role id serves as both, while resource points and territories pass two different ones.
      AddItem<CPopupItemBtnScout>(scl_middle, x, y, role_id, alliance_id, role_id, EHexaObjectType::MainBase);
      AddItem<CPopupItemBtnAttack>(scl_middle, x, y, role_id, EHexaObjectType::MainBase);
      AddItem<CPopupItemBtnRally>(scl_middle, x, y, ERallyTargetType::Player, std::optional<std::string>(role_id));
    }
  }
  AddItem<CPopupItemGridCoor>(scl_bottom, x, y, name_link);
  Resize();
}

// ---- Resource point ----

CSandtableResourcePointPrefab::CSandtableResourcePointPrefab(engine::Scene* scene)
    : CSandtableClosingPopupPrefab(kTypeName, scene, EVTID::SANDTABLE_COLLECTION_CLOSE) {}

// Without a gathering record only the coordinate row is built. That is the state before the record
// for this point is at hand; the screen calls Init again when it is.
void CSandtableResourcePointPrefab::Init(const std::shared_ptr<CSandtablePlayerCollection>& gathering,
                                         const std::string& role_id, const std::string& alliance_id, int x, int y,
                                         const std::optional<std::string>& name_link) {
  Clean();
  if (gathering) {
    AddItem<CPopupItem_Title>(scl_title, gathering->GetName());
    // A record without resource_info falls back to resource type 0 for its icon.
    const int resource_type = gathering->resource_info ? static_cast<int>(gathering->resource_info->res_type) : 0;
    const ESandtableIcon resource_icon = g_fnGetResourceIconEnum(resource_type);
    // The role "0" marks a point nobody is gathering at. It shows amount and speed and can be
    // collected from; otherwise the rows describe the gatherer and the progress.
    if (role_id == "0") {
      AddItem<CPopupItem_DynamicLabelIcon>(scl_middle, resource_icon,
                                           g_fnGetPopupCallback_GetCollectionPointResourceAmount(gathering));
      AddItem<CPopupItem_DynamicLabelIcon>(scl_middle, ESandtableIcon::CollectSpeed,
                                           g_fnGetPopupCallback_GetCollectionPointResourceSpeed(gathering));
      AddItem<CPopupItemBtnCollect>(scl_middle, x, y);
    } else {
      const ERoleRelation relation = game_client::Player().GetRoleRelation(role_id, alliance_id);
      AddItem<CPopupItem_MidRoleName>(scl_middle, role_id, alliance_id);
      AddItem<CPopupItem_DynamicLabelIcon>(scl_middle, resource_icon,
                                           g_fnGetPopupCallback_GetCollectionPointResourceAmount(gathering));
      AddItem<CPopupItem_DynamicLabelIcon>(scl_middle, ESandtableIcon::Weight,
                                           g_fnGetPopupCallback_GetCollectProgress(gathering));
      AddItem<CPopupItem_DynamicLabelIcon>(scl_middle, ESandtableIcon::Time,
                                           g_fnGetPopupCallback_GetCollectionPointLeftTime(gathering));
      // The gatherer's own player gets recall and army, an ally gets no button at all, and anyone
      // else gets scout and attack.
      if (relation == ERoleRelation::Self) {
        AddItem<CPopupItemBtnRecall>(scl_middle, gathering->GetUid());
        AddItem<CPopupItemBtnArmy>(scl_middle, gathering->army_hero);
      } else if (relation != ERoleRelation::SameAlliance) {
        AddItem<CPopupItemBtnScout>(scl_middle, x, y, std::to_string(gathering->resource_id), alliance_id,
                                    std::to_string(gathering->GetUid()), EHexaObjectType::CollectionPoint);
        AddItem<CPopupItemBtnAttack>(scl_middle, x, y, role_id, EHexaObjectType::CollectionPoint);
      }
    }
  }
  AddItem<CPopupItemGridCoor>(scl_bottom, x, y, name_link);
  Resize();
}

// ---- Empty tile ----

CSandtableVacantSpotPrefab::CSandtableVacantSpotPrefab(engine::Scene* scene)
    : CSandtableClosingPopupPrefab(kTypeName, scene, EVTID::SANDTABLE_VACANT_SPOT_UI_CLOSE) {
  back_btn->SetButtonSound(EBtnSoundType::None);
}

void CSandtableVacantSpotPrefab::Init(int x, int y, const std::string& name_key,
                                      const std::optional<std::string>& name_link) {
  Clean();
  const CGameStateMain* main = g_fnGetMainState();
  // name_key is a key into the game's texts and not a finished title, so a caller must pass
  // something like "empty_block".
  AddItem<CPopupItem_Title>(scl_title, g_fnStringFormat(name_key));
  // No teleport button without a main state, or on a grid the state reports as not seizable.
  if (main && main->GridSeizable(x, y)) AddItem<CPopupItemBtnTeleport>(scl_middle, x, y);
  AddItem<CPopupItemGridCoor>(scl_bottom, x, y, name_link);
  Resize();
}

// ---- Restricted zone ----

CSandtableRestrictedZonePrefab::CSandtableRestrictedZonePrefab(engine::Scene* scene)
    : CSandtableClosingPopupPrefab(kTypeName, scene, EVTID::SANDTABLE_RESTRICTED_ZONE_UI_CLOSE) {}

// Rebuilds the whole popup from the fields the screen has set. It hides the inherited Update,
// which only refreshes what is there, so the two must not be mixed up by callers.
void CSandtableRestrictedZonePrefab::Update() {
  Clean();
  AddItem<CPopupItem_Title>(scl_title, g_fnStringFormat(name_key));
  AddItem<CPopupItemGridCoor>(scl_bottom, x, y, name_link);
  const CAllianceFortMgr* forts = game_client::Find(&CGameClient::mgr_alliance_fort);
  const int64_t points = forts ? forts->GetRestrictedZonePoint(x, y) : 0;
  // Points, countdown and occupy button appear only while the fort war is open. At other times, or
  // without a manager, the description alone is shown.
  if (forts && forts->GetFortWarStatus() == EFortWarStatus::Open) {
    AddItem<CPopupItem_Label>(scl_middle, g_fnStringFormat("restricted_zone_point", std::to_string(points)));
    if (forts->CheckRestrictedZoneCanOccupy(x, y)) {
      const SFortCd cd = forts->GetCd();
      if (cd.running) {
        // Turns the time left into a fixed end on the server clock. With a clock of 1000 and 90
        // left it ends at 1090, and a read at 1060 gives 30 however often the callback ran before.
        const int64_t ends = Eng().server_clock().Now() + cd.left;
        AddItem<CPopupItem_DynamicLabelIcon>(scl_middle, ESandtableIcon::Time, [ends]() -> std::pair<std::string, bool> {
          const int64_t left = ends - Eng().server_clock().Now();
          // At the end of the countdown this event makes the screen rebuild the popup, which asks
          // the fort manager for its state again.
          if (left <= 0) Raise(EVTID::SANDTABLE_RESTRICTED_ZONE_UPDATE);
          // The text is held at zero, so a late read does not show a negative time.
          return {g_convert_time_to_str(static_cast<double>(std::max<int64_t>(left, 0))), left <= 0};
        });
      }
      // Offered whether or not a countdown is running; the test above only adds the time row.
      AddItem<CPopupItemBtnOccupy>(scl_middle, x, y);
    } else {
      AddItem<CPopupItem_Label>(scl_middle, g_fnStringFormat("restricted_zone_cannot_occupy_desc"));
    }
  } else {
    AddItem<CPopupItem_Label>(scl_middle, g_fnStringFormat("restricted_zone_desc"));
  }
  Resize();
}

// ---- Territory ----

CSandtableTerritoryPrefab::CSandtableTerritoryPrefab(engine::Scene* scene)
    : CSandtableClosingPopupPrefab(kTypeName, scene, EVTID::SANDTABLE_TERRITORY_CLOSE) {}

// Takes no arguments: the screen has to fill the fields first, since every row is derived from
// them or from the row that tid selects.
void CSandtableTerritoryPrefab::Init() {
  Clean();
  const CAllianceTerritoryInfo record = CAllianceTerritoryMgr::GetInfoByTid(tid);
  const bool known = !record.territory_info.name.empty();  // the table has the row
  // The relation is asked for the alliance alone, with no role. NoAlliance here means that the
  // territory is unoccupied.
  const ERoleRelation relation = game_client::Player().GetRoleRelation(std::nullopt, alliance_id);
  // The table's name is preferred, and the name from the map object stands in when the table has
  // no row. The resource row further down is left out in that case.
  AddItem<CPopupItem_Title>(scl_title, known ? record.GetName() : name);
  if (relation == ERoleRelation::NoAlliance) AddItem<CPopupItem_Label>(scl_middle, g_fnStringFormat("territory_no_occupy"));
  else AddItem<CPopupItem_MidAllianceName>(scl_middle, alliance_id);
  AddItem<CPopupItem_StaticLabelIcon>(scl_middle, ESandtableIcon::PowerValue, power);
  if (known)
    AddItem<CPopupItem_StaticLabelIcon>(scl_middle, g_fnGetResourceIconEnum(record.GetResType()),
                                        Big(record.GetResInc()) + "/h");
  // This covers unoccupied territories as well as those of other alliances. The rally has no role
  // to name as its target, hence the nullopt.
  if (relation != ERoleRelation::SameAlliance) {
    AddItem<CPopupItemBtnScout>(scl_middle, x, y, std::to_string(tid), alliance_id, spot_id,
                                EHexaObjectType::AllianceCollectionPoint);
    AddItem<CPopupItemBtnRally>(scl_middle, x, y, ERallyTargetType::Territory, std::nullopt);
  }
  AddItem<CPopupItemGridCoor>(scl_bottom, x, y, name_link);
  Resize();
}

// ---- Screens ----

CSandtablePopupUI::CSandtablePopupUI(std::string name, int close_event, bool refreshed)
    : CUIBaseController(std::move(name)), refreshed(refreshed) {
  // Each popup closes on its own event and also on the shared one, so a single
  // SANDTABLE_POPUP_CLOSE can clear whichever of these popups is open.
  SetEventCallback(close_event, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::SANDTABLE_POPUP_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

void CSandtablePopupUI::VirtualShow() {
  // Built before it becomes visible, so the items of an earlier selection are not shown first.
  VirtualBuild();
  frame->Visible(true, true);
  // The test for -1 keeps a repeated show from starting a second timer.
  if (refreshed && timer == -1) timer = CreateTimer(kRefresh);
}

void CSandtablePopupUI::VirtualHide() {
  frame->Visible(false);
  if (timer != -1) DestroyTimer(timer);
  // Reset even if no timer ran, so that the next show can create a new one.
  timer = -1;
}

void CSandtablePopupUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id == timer) frame->Update();
}

// The event's number is the kind of object and its first text the id. The result is null for
// another kind, for no main state and for an id the state cannot find, and the kind is tested
// before any lookup.
std::shared_ptr<CHexaObject> CSandtablePopupUI::Selected(const engine::EventArgs& args, EHexaObjectType kind) {
  const CGameStateMain* main = g_fnGetMainState();
  return main && static_cast<EHexaObjectType>(args.i) == kind ? main->GetSpot(args.Text(1)) : nullptr;
}

// Tells a missing link from an empty one: PopupContext leaves the key out when there is no link,
// and that comes back as nullopt.
std::optional<std::string> CSandtablePopupUI::Link() const {
  const std::string* link = table_context->Get("name_link").AsText();
  return link ? std::optional<std::string>(*link) : std::nullopt;
}

std::string CSandtablePopupUI::Text(const char* key) const {
  const std::string* text = table_context->Get(key).AsText();
  return text ? *text : std::string();
}

// A missing or non-numeric entry reads as 0. Grids are stored as int64_t by the handlers and
// narrowed back to int here.
int CSandtablePopupUI::Number(const char* key) const {
  return static_cast<int>(table_context->Get(key).AsInt().value_or(0));
}

namespace {

UIContextPtr PopupContext(std::initializer_list<std::pair<ValueKey, Value>> entries, const std::optional<std::string>& link) {
  UIContextPtr context = UIContext::Make(entries);
  if (link) context->values.Set("name_link", *link);
  return context;
}

}  // namespace

CSandtableMainBaseUI::CSandtableMainBaseUI(std::string name)
    : CSandtablePopupUI(std::move(name), EVTID::SANDTABLE_BASE_CLOSE, true) {
  ui_main = CreateFrame<CSandtableMainBasePrefab>();
  OnSelected<CHexaMainBaseObject>(EHexaObjectType::MainBase, [this](const std::shared_ptr<CHexaMainBaseObject>& base) {
    const auto [x, y] = base->GetGrid();
    const std::string role = base->GetRoleId();
    // The object on the map may hold an older alliance, so the one the caches know is asked for
    // and the object's serves as the known value.
    Init(PopupContext({{"role_id", role}, {"alliance_id", RoleAlliance(role, base->GetAllianceId())},
                       {"x", int64_t{x}}, {"y", int64_t{y}}},
                      base->GetShareLinkName()));
  });
  // Opens the popup for the player's own base from player data alone, without an object on the
  // map. A grid coordinate that is not set becomes 0, and no link is given.
  SetEventCallback(EVTID::SANDTABLE_PLAYER_MAIN_BASE_CLICKED, [this](const engine::EventArgs&) {
    const CPlayerAttribute& player = game_client::Player();
    const auto [x, y] = player.GetBaseGrid();
    Init(PopupContext({{"role_id", player.GetRoleIdString()}, {"alliance_id", player.GetAllianceUid().value_or("0")},
                       {"x", int64_t{x.value_or(0)}}, {"y", int64_t{y.value_or(0)}}},
                      std::nullopt));
  });
}

void CSandtableMainBaseUI::VirtualBuild() {
  ui_main->Init(Text("role_id"), Text("alliance_id"), Number("x"), Number("y"), Link());
}

CSandtableResourcePointUI::CSandtableResourcePointUI(std::string name)
    : CSandtablePopupUI(std::move(name), EVTID::SANDTABLE_COLLECTION_CLOSE, true) {
  ui_main = CreateFrame<CSandtableResourcePointPrefab>();
  OnSelected<CHexaObject>(EHexaObjectType::CollectionPoint, [this](const std::shared_ptr<CHexaObject>& point) {
    const auto [x, y] = point->GetGrid();
    // Only the id and grid go into the context. Who gathers there and how much is left are read at
    // build time from the manager's checked collection.
    Init(PopupContext({{"point_id", point->GetUid()}, {"x", int64_t{x}}, {"y", int64_t{y}}}, point->GetShareLinkName()));
  });
  SetEventCallback(EVTID::REALTIME_RESOURCE_POINT_SELECTED, [this](const engine::EventArgs& args) {
    const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
    const auto gathering = mgr ? mgr->GetCollectionInfoById(args.Text(1)) : nullptr;
    if (!gathering) return;
    const auto [x, y] = gathering->GetGridPosition();
    Init(PopupContext({{"point_id", std::to_string(gathering->GetUid())}, {"x", int64_t{x}}, {"y", int64_t{y}}},
                      std::nullopt));
  });
  // The build on show can run before the record for this point is there. This event repeats it,
  // and then the missing rows appear.
  SetEventCallback(EVTID::SANDTABLE_CHECK_COLLECTION_UPDATE, [this](const engine::EventArgs&) { VirtualBuild(); },
                   false);
}

// The request goes out before the popup is built, and an id that is not a whole number sends none.
void CSandtableResourcePointUI::VirtualShow() {
  if (CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player))
    if (const std::optional<int64_t> point = WholeNumber(Text("point_id")))
      mgr->SendCheckCollection(static_cast<uint64_t>(*point));
  CSandtablePopupUI::VirtualShow();
}

void CSandtableResourcePointUI::VirtualBuild() {
  const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
  std::shared_ptr<CSandtablePlayerCollection> gathering = mgr ? mgr->GetCheckCollection() : nullptr;
  // The manager may still hold the record of a point checked earlier. If 17 is held while this
  // popup is for 42, it is dropped and only the coordinate row is shown.
  if (gathering && std::to_string(gathering->GetUid()) != Text("point_id")) gathering = nullptr;
  int x = Number("x"), y = Number("y");
  std::string role = "0", alliance = "0";
  if (gathering) {
    // The record's own grid replaces the one from the context once there is a record.
    std::tie(x, y) = gathering->GetGridPosition();
    // An empty role is turned into "0", the value Init tests for a free point. The alliance is
    // looked up only for a real gatherer.
    role = gathering->role_id.empty() ? "0" : gathering->role_id;
    if (role != "0") alliance = RoleAlliance(role, gathering->alliance_id);
  }
  ui_main->Init(gathering, role, alliance, x, y, Link());
}

CSandtableVacantSpotUI::CSandtableVacantSpotUI(std::string name)
    : CSandtablePopupUI(std::move(name), EVTID::SANDTABLE_VACANT_SPOT_UI_CLOSE, false) {
  ui_main = CreateFrame<CSandtableVacantSpotPrefab>();
  SetEventCallback(EVTID::GAME_STATE_MAIN_GRID_CLICKED, [this](const engine::EventArgs& args) {
    const std::string link =
        g_fnGetShareChatHyperFormat({std::to_string(static_cast<int>(EChatMakeType::LanguageName)), "empty_block"}).content;
    Init(PopupContext({{"spot_id", ""}, {"x", int64_t{Grid(args.Text(1))}}, {"y", int64_t{Grid(args.Text(2))}},
                       {"name_key", "empty_block"}},
                      link));
  });
  OnSelected<CHexaDecorationObject>(EHexaObjectType::Decoration,
                                    [this](const std::shared_ptr<CHexaDecorationObject>& decoration) {
    // Restricted zones are left to their own screen, whose handler makes the opposite test, so a
    // selected decoration opens one of the two popups and not both.
    if (decoration->IsRestrictedZone()) return;
    const auto [x, y] = decoration->GetGrid();
    const std::string desc = decoration->GetDesc();
    // The description serves as the title's text key; a decoration without one is titled like an
    // empty tile.
    Init(PopupContext({{"spot_id", decoration->GetUid()}, {"x", int64_t{x}}, {"y", int64_t{y}},
                       {"name_key", desc.empty() ? std::string("empty_block") : desc}},
                      decoration->GetShareLinkName()));
  });
}

void CSandtableVacantSpotUI::VirtualBuild() {
  ui_main->Init(Number("x"), Number("y"), Text("name_key"), Link());
}

CSandtableRestrictedZoneUI::CSandtableRestrictedZoneUI(std::string name)
    : CSandtablePopupUI(std::move(name), EVTID::SANDTABLE_RESTRICTED_ZONE_UI_CLOSE, true) {
  ui_main = CreateFrame<CSandtableRestrictedZonePrefab>();
  OnSelected<CHexaDecorationObject>(EHexaObjectType::Decoration,
                                    [this](const std::shared_ptr<CHexaDecorationObject>& zone) {
    if (!zone->IsRestrictedZone()) return;
    // The fields must be set before Update below, which builds the popup from them; the bare Init
    // call then opens the screen.
    std::tie(ui_main->x, ui_main->y) = zone->GetGrid();
    ui_main->name_key = zone->GetDesc();
    ui_main->name_link = zone->GetShareLinkName();
    ui_main->Update();
    Init();
  });
  SetEventCallback(EVTID::SANDTABLE_RESTRICTED_ZONE_UPDATE, [this](const engine::EventArgs&) { ui_main->Update(); },
                   false);
}

// Calls the base class's Update by name. The prefab's own Update would clean and rebuild every row
// on each tick, where only the countdown needs refreshing.
void CSandtableRestrictedZoneUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id == timer && ui_main->GetVisible()) ui_main->CSandtablePopupPrefab::Update();
}

CSandtableTerritoryUI::CSandtableTerritoryUI(std::string name)
    : CSandtablePopupUI(std::move(name), EVTID::SANDTABLE_TERRITORY_CLOSE, true) {
  ui_main = CreateFrame<CSandtableTerritoryPrefab>();
  OnSelected<CHexaTerritoryObject>(EHexaObjectType::AllianceCollectionPoint,
                                   [this](const std::shared_ptr<CHexaTerritoryObject>& territory) {
    // Copies everything the popup needs, so it does not hold on to the map object. The values stay
    // as they were at the selection until the next one.
    CSandtableTerritoryPrefab& f = *ui_main;
    f.spot_id = territory->GetUid();
    f.alliance_id = territory->GetAllianceId();
    std::tie(f.x, f.y) = territory->GetGrid();
    f.tid = territory->GetTid();
    f.name = territory->GetName();
    f.power = territory->GetPower();
    f.name_link = territory->GetShareLinkName();
    // Two different calls: f.Init builds the rows in the prefab, and the Init after it opens this
    // screen.
    f.Init();
    Init();
  });
}

SCREEN_MODULE_SETUP(ui_sandtable_popups, CSandtableRestrictedZoneUI, CSandtableTerritoryUI, CSandtableMainBaseUI,
                    CSandtableResourcePointUI, CSandtableVacantSpotUI)

}  // namespace game
