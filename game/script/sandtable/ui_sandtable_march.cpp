/*
 * Drives the popup of a selected march and the speed-up screen, both of which keep a march id and
 * look the march up again whenever they need it. An event fills a context, VirtualInit turns it
 * down unless the map has a route for the id, and VirtualShow hands the values to the prefab.
 * After that a timer takes over: the popup's ticks refresh its items and move the camera, the
 * speed-up screen's ticks refresh a countdown and a bar. Because each tick repeats the lookup, a
 * march that ends while its screen is open is noticed and the screen closes.
 */
#include "game/script/sandtable/ui_sandtable_march.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/building/building_info.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/other_alliance_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_popup_btn.h"
#include "game/script/scene/hexagon_map_content/hexa_march_route.h"

namespace game {

namespace {

// Timer period of the popup, a thirtieth of the speed-up screen's period of 1, because here each
// tick also moves the camera and not just a countdown.
constexpr double kFollow = 1.0 / 30;
constexpr double kGap = 250;

// Null means either that there is no main state or that the map has no such march. Callers treat
// both as a march that is gone.
CGameStateMain::RoutePtr Route(const std::string& id) {
  const CGameStateMain* main = g_fnGetMainState();
  return main ? main->GetMarchInfo(id) : nullptr;
}

// Seconds left and in all of the march: the own record, else the map's route; none for neither.
std::optional<std::pair<double, double>> MarchTimes(const std::string& id) {
  // The own record wins when both sources know the march. Its GetLeftTime returns the time
  // together with a state, hence the first.
  if (const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player))
    if (const auto own = mgr->GetMarchInfoById(id)) return std::pair{own->GetLeftTime().first, own->GetTotalTime()};
  // The cast gives null for a missing route and also for a route of another kind, so both end in
  // nullopt.
  const auto route = std::dynamic_pointer_cast<CHexaNormalMarchRoute>(Route(id));
  if (route) return std::pair{route->GetLeftTime(), route->GetTotalTime()};
  return std::nullopt;
}

// The left time of the map's route, as a countdown.
PopupTextFn RouteLeftTime(const std::string& id) {
  // Captures the id and not the route, so the callback does not keep a finished march alive. Once
  // the march is gone from both sources the text is simply empty.
  return [id]() -> std::pair<std::string, bool> {
    const std::optional<std::pair<double, double>> times = MarchTimes(id);
    return {times ? g_convert_time_to_str(times->first) : std::string(), false};
  };
}

}  // namespace

// ---- The popup ----

CSandtableMarchPrefab::CSandtableMarchPrefab(engine::Scene* scene) : CSandtablePopupPrefab(kTypeName, scene) {
  // Remembers where the layout put the popup. Init sets the position from this base each time, so
  // with a base of 100 it lands on 350 at every call and does not drift to 600 at the second.
  std::tie(gui_x, gui_y) = GetPosition();
}

void CSandtableMarchPrefab::VirtualClose() { CUIManage::Singleton().CloseStack(); }

void CSandtableMarchPrefab::Init(const std::string& id, int type, const std::string& role, const std::string& alliance,
                                 bool appeared) {
  // The arguments are stored first because Update calls Init again with these same members. The
  // strings are then assigned to themselves, which std::string permits.
  march_id = id;
  march_type = type;
  role_id = role;
  alliance_id = alliance;
  march_appeared = appeared;
  SetPosition(gui_x + kGap, gui_y);
  // Emptied before the route is tested, so a march that is gone does not leave the previous
  // march's items in the popup.
  Clean();
  const CGameStateMain::RoutePtr route = Route(id);
  if (!route) {
    // Gone while the popup was covered: it closes once this showing is over.
    Raise(EVTID::SANDTABLE_MARCH_CLOSE);
    return;
  }
  // Set only once a route was found. It keeps Update from rebuilding the whole popup on every
  // tick.
  march_appeared = true;
  const auto kind = static_cast<EMapMarchType>(type);
  const CPlayerAttribute& player = game_client::Player();
  const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
  const auto own = mgr ? mgr->GetMarchInfoById(id) : nullptr;
  // The own view needs both the matching role and a record. If either is missing, the other branch
  // works from the map's route alone.
  if (role == player.GetRoleIdString() && own) {
    AddItem<CPopupItem_TitleRoleName>(scl_title, role, alliance);
    AddItem<CPopupItem_Coor>(scl_middle, own->to_x, own->to_y);
    AddItem<CPopupItem_DynamicLabelIcon>(scl_middle, ESandtableIcon::Time, g_fnGetPopupCallback_GetMarchLeftTime(own));
    // The buttons depend on the kind: a rally attack gets speed-up only, the two returning kinds
    // get army and speed-up, and the rest get army, speed-up and recall.
    if (kind != EMapMarchType::RallyAttack) AddItem<CPopupItemBtnArmy>(scl_middle, own->army_hero);
    AddItem<CPopupItemBtnMarchAcc>(scl_middle, id);
    if (kind != EMapMarchType::ReturnBase && kind != EMapMarchType::RallyAttack &&
        kind != EMapMarchType::AttackNestReturnBase)
      AddItem<CPopupItemBtnMarchRecall>(scl_middle, id);
  } else {
    if (kind == EMapMarchType::RallyAttack) AddItem<CPopupItem_TitleAllianceName>(scl_title, alliance);
    else AddItem<CPopupItem_TitleRoleName>(scl_title, role, alliance);
    AddItem<CPopupItem_Coor>(scl_middle, route->to_x, route->to_y);
    AddItem<CPopupItem_DynamicLabelIcon>(scl_middle, ESandtableIcon::Time, RouteLeftTime(id));
    // In this branch a rally of the player's own alliance is the one march that can be sped up.
    // Others show just the target and the time.
    if (kind == EMapMarchType::RallyAttack && alliance == player.GetAllianceUid().value_or(""))
      AddItem<CPopupItemBtnMarchAcc>(scl_middle, id);
  }
  Resize();
}

void CSandtableMarchPrefab::Update() {
  if (!Route(march_id)) {
    Raise(EVTID::SANDTABLE_MARCH_CLOSE);
    return;
  }
  // Reached when the last Init found no route but the map has one now; the popup is then filled
  // late from the stored values.
  if (!march_appeared) Init(march_id, march_type, role_id, alliance_id, false);
  CSandtablePopupPrefab::Update();
}

// Kept apart from Update, so SANDTABLE_MARCH_UPDATE can refresh the popup without moving the
// camera.
void CSandtableMarchPrefab::UpdateCamera() {
  CGameStateMain* main = g_fnGetMainState();
  const CGameStateMain::RoutePtr route = Route(march_id);
  if (!main || !route || !main->main_camera) return;
  const auto [x, y] = route->GetMarchPosition();
  main->main_camera->MoveCamera(x, y, 0, 0);
}

CSandtableMarchUI::CSandtableMarchUI(std::string name) : CUIBaseController(std::move(name)) {
  ui_main = CreatePrefab<CSandtableMarchPrefab>(gui_scene);
  ui_main->Visible(false);
  auto open = [this](const engine::EventArgs& args) {
    // The kind arrives as text, and text that is not a whole number becomes kind 0.
    Init(UIContext::Make({{"march_id", args.Text(1)},
                          {"march_type", WholeNumber(args.Text(2)).value_or(0)},
                          {"role_id", args.Text(3)},
                          {"alliance_id", args.Text(4)},
                          {"appeared", false}}));
  };
  SetEventCallback(EVTID::HEXA_MARCH_ROUTE_SELECTED, open);
  SetEventCallback(EVTID::SANDTABLE_MARCH_OPEN, open);
  SetEventCallback(EVTID::REALTIME_MARCH_ROUTE_SELECTED,
                   [this](const engine::EventArgs& args) { OpenFromRealtime(args.Text(1)); });
  SetEventCallback(EVTID::SANDTABLE_MARCH_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::SANDTABLE_MARCH_UPDATE, [this](const engine::EventArgs&) { ui_main->Update(); }, false);
}

// Scouts and transports get no popup: the camera jumps to where they are now, worked out from
// times and course. Other marches open the popup through the same context as the events.
void CSandtableMarchUI::OpenFromRealtime(const std::string& march_id) {
  CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
  const auto march = mgr ? mgr->GetMarchInfoByIdFromAll(march_id) : nullptr;
  if (!march) return;
  const auto scout = std::dynamic_pointer_cast<CSandtableScoutInfo>(march);
  const bool transport = std::dynamic_pointer_cast<CSandtableTransportInfo>(march) != nullptr;
  if (scout || transport) {
    CGameStateMain* main = g_fnGetMainState();
    if (!main || !main->hexa_map || !main->main_camera) return;
    const auto [left, state] = march->GetLeftTime();
    const double total = march->GetTotalTime();
    // Written as a negation so that NaN is turned away as well as zero and negative totals; the
    // division below needs a positive one.
    if (!(total > 0)) return;  // no course to move along
    // A left time beyond the trip (bad server times) keeps the camera on the course.
    double p = std::clamp(1 - left / total, 0.0, 1.0);
    // With 25 left of 100, p is 0.75, three quarters along the course. A returning scout runs the
    // same course backwards, so it becomes 0.25 from the start.
    if (scout && state == EMarchState::Returning) p = 1 - p;
    const auto [fx, fy, tx, ty] = march->GetCourse();
    const auto [ax, ay] = main->hexa_map->OffsetToWorld(fx, fy);
    const auto [bx, by] = main->hexa_map->OffsetToWorld(tx, ty);
    // Both ends are converted to world positions first and blended there, so p = 0 gives the start
    // and p = 1 the target.
    main->main_camera->MoveCamera((1 - p) * ax + p * bx, (1 - p) * ay + p * by, 0, 0);
    return;
  }
  const auto own = std::dynamic_pointer_cast<CSandtablePlayerMarchInfo>(march);
  Init(UIContext::Make({{"march_id", march_id},
                        {"march_type", static_cast<int64_t>(march->march_type)},
                        {"role_id", own ? own->role_id : std::string()},
                        {"alliance_id", own ? own->alliance_id : std::string()},
                        {"appeared", false}}));
}

bool CSandtableMarchUI::VirtualInit(const UIContextPtr& context) {
  const std::string* id = context ? context->Get("march_id").AsText() : nullptr;
  return id && Route(*id) != nullptr;
}

void CSandtableMarchUI::VirtualShow() {
  auto text = [this](const char* key) {
    const std::string* t = table_context->Get(key).AsText();
    return t ? *t : std::string();
  };
  const COtherAllianceBaseMgr* alliances = game_client::Find(&CGameClient::mgr_other_alliance_info);
  const std::string role = text("role_id");
  // Looked up on every show; the alliance from the event is what GetRoleAlliance is given as
  // already known, and what is used without a manager.
  const std::string alliance = alliances ? alliances->GetRoleAlliance(role, text("alliance_id")) : text("alliance_id");
  // -1 stands for no timer. The test keeps a repeated show from starting a second one whose id
  // would replace the first.
  if (timer == -1) timer = CreateTimer(kFollow);
  ui_main->Visible(true, true);
  ui_main->Init(text("march_id"), static_cast<int>(table_context->Get("march_type").AsInt().value_or(0)), role,
                alliance, table_context->Get("appeared").AsBool().value_or(false));
}

void CSandtableMarchUI::VirtualHide() {
  ui_main->Visible(false);
  if (timer != -1) DestroyTimer(timer);
  timer = -1;
}

void CSandtableMarchUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id != timer) return;
  // VirtualShow reads this flag from the context, so it is written back for the case that the
  // popup is hidden and shown again.
  table_context->values.Set("appeared", ui_main->march_appeared);
  ui_main->Update();
  // Update may just have found the route gone. UpdateCamera does its own lookup and then does
  // nothing.
  ui_main->UpdateCamera();
}

// ---- Speed-up ----

CSandtableMarchAccPrefab::CSandtableMarchAccPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) { Load(scene, kLayout); }

void CSandtableMarchAccPrefab::Init(const std::string& id) {
  march_id = id;
  const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
  march_info = mgr ? mgr->GetMarchInfoById(id) : nullptr;
  lb_title->text = g_fnStringFormat("march_accelerate");
  lb_block_name->text.clear();
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::SANDTABLE_MARCH_ACC_CLOSE); }, EBtnSoundType::Close);
  // The own record decides the kind, then the map's route. If neither exists it stays Invalid,
  // which selects the ordinary pair 1200 and 1201 below; only a rally attack uses 1202 and 1203.
  EMapMarchType type = march_info ? march_info->GetMarchType() : EMapMarchType::Invalid;
  if (!march_info)
    if (const CGameStateMain::RoutePtr route = Route(id)) type = route->march_type;
  item_id = type == EMapMarchType::RallyAttack ? std::array<int32_t, 2>{1202, 1203} : std::array<int32_t, 2>{1200, 1201};
}

void CSandtableMarchAccPrefab::UpdateItem() {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  if (!pack) return;
  std::array<ItemPtr, 2> items = {pack->FindItemById(item_id[0]), pack->FindItemById(item_id[1])};
  auto count = [](const ItemPtr& item) { return item ? item->GetItemNum() : 0; };
  // Puts the item with the larger stock first. The comparison is strict, so stocks of 3 and 5 swap
  // while 4 and 4 keep the order of item_id; an item not found counts as 0.
  if (count(items[1]) > count(items[0])) std::swap(items[0], items[1]);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ItemPtr& item = items[i];
    const int32_t id = item ? item->GetItemId() : 0;
    const int32_t stock = count(item);
    lb_value[i]->text = item ? item->GetItemConnerMark() : "";
    lb_name[i]->text = (item ? item->GetItemName() : "") + "(" + g_fnHeldCountText(stock) + ")";
    img_icon[i]->image = item ? item->GetItemIcon() : "";
    lb_desc[i]->text = item ? item->GetItemDesc() : "";
    if (stock <= 0) {
      lb_btn[i]->text = g_fnStringFormat("purchase");
      btn_use[i]->image = btn_use[i]->pressed_image = "/image/gui_2/button_02_lv.png";
      SetButton(btn_use[i], [id](const engine::ControlInput&) { Raise(EVTID::SHOP_MAIN_OPEN, id); }, EBtnSoundType::Normal);
    } else {
      lb_btn[i]->text = g_fnStringFormat("confirm");
      btn_use[i]->image = btn_use[i]->pressed_image = "/image/gui_2/button_02_lan.png";
      // The item id is fixed at this refresh, while march_id is read at the click. Since the rows
      // can swap, each refresh has to bind both buttons anew.
      SetButton(btn_use[i], [this, id](const engine::ControlInput&) {
        if (CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player))
          mgr->SendMarchAccelerate(march_id, id);
        Raise(EVTID::SANDTABLE_MARCH_ACC_CLOSE);
      }, EBtnSoundType::Normal);
    }
  }
}

void CSandtableMarchAccPrefab::UpdateMarch() {
  // The route is required even when the own record could still give times, so the screen closes as
  // soon as the map drops the march.
  const std::optional<std::pair<double, double>> times = Route(march_id) ? MarchTimes(march_id) : std::nullopt;
  if (!times) {
    CUIManage::Singleton().CloseStack();
    return;
  }
  const auto [left, total] = *times;
  lb_left_time->text = g_convert_time_to_str(left);
  // With 50 left of 200 the bar stands at 0.75. A left time above the total is held at 0, and a
  // total of 0 skips the division.
  pro_march->progress = total > 0 ? std::clamp((total - left) / total, 0.0, 1.0) : 0.0;
}

CSandtableMarchAccUI::CSandtableMarchAccUI(std::string name)
    : CSandtableFramedUI(std::move(name), EVTID::SANDTABLE_MARCH_ACC_CLOSE) {
  SetEventCallback(EVTID::SANDTABLE_MARCH_ACC_OPEN, [this](const engine::EventArgs& args) {
    Init(UIContext::Make({{"march_id", args.Text(1)}}));
  });
  g_fnFollowHeldCounts(*this, [this](int32_t) { ui_main->UpdateItem(); });
}

bool CSandtableMarchAccUI::VirtualInit(const UIContextPtr& context) {
  const std::string* id = context ? context->Get("march_id").AsText() : nullptr;
  return id && Route(*id) != nullptr;
}

void CSandtableMarchAccUI::VirtualShow() {
  const std::string* id = table_context->Get("march_id").AsText();
  // Init comes before the base show because showing the prefab runs UpdateItem, which needs the
  // item_id pair chosen there.
  ui_main->Init(id ? *id : std::string());
  CSandtableFramedUI::VirtualShow();
  // Fills the countdown at once; otherwise it would keep old text until the first tick.
  ui_main->UpdateMarch();
  if (timer == -1) timer = CreateTimer(1);
}

void CSandtableMarchAccUI::VirtualHide() {
  CSandtableFramedUI::VirtualHide();
  if (timer != -1) DestroyTimer(timer);
  timer = -1;
}

void CSandtableMarchAccUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id == timer && ui_main->GetVisible()) ui_main->UpdateMarch();
}

SCREEN_MODULE_SETUP(ui_sandtable_march, CSandtableMarchUI, CSandtableMarchAccUI)

}  // namespace game
