/*
 * Draws the small GUIs that hang over city buildings and map bases and keeps them in step with
 * game data. CObjectAttachedGui loads the sprite, owns the GUI's timers and event receivers, and
 * shows it while both visible_ and active_ are true. The progress, bubble and level GUIs read the
 * game managers in Refresh, which runs in the constructor and again on the events they register.
 * The map GUIs build on CHexaBatchedGui, which keeps their controls in the scene's draw batch
 * while they are shown. Their constructors must list the controls with AddBatched before calling
 * StartBatching.
 */
#include "game/script/object_base/object_attached_ui.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_common_function.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/building/building_info.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/other_alliance_info.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/read_through_cache.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/alliance/alliance_member_list_mgr.h"
#include "game/script/tech/tech_item.h"
#include "game/script/tech/tech_mgr.h"

namespace game {

namespace {

constexpr const char* kIconHeadquarter = "/image/gui_2/zjm_yanlian.png";
constexpr const char* kIconResearch = "/image/gui_2/zjm_keji.png";
constexpr const char* kIconVirtualScreen = "/image/gui_2/zjm_yanlian.png";
constexpr const char* kIconBarrack = "/image/gui_2/zjm_jundui.png";
constexpr const char* kIconResource = "/image/gui_2/zjm_xiujian01.png";

// The building behind a city object: the mapped base building, or the one in a Resource slot.
BuildingPtr BuildingOf(EMainBaseObjectType type, int slot) {
  if (!g_game_client || !g_game_client->mgr_building_info) return nullptr;
  if (type == EMainBaseObjectType::Resource) {
    // The slot tells which kind stands there, and kind and slot together find the building. A kind
    // of 0 or less gives null without a second lookup.
    const int32_t kind = g_game_client->mgr_building_info->GetResBuildingIdByPosition(slot);
    return kind > 0 ? g_game_client->mgr_building_info->GetBuildingInfoById(kind, slot) : nullptr;
  }
  // Base buildings are always looked up in slot 0, so the caller's slot has no effect here.
  return g_fnGetMainBaseBuildingInfo(type, 0);
}

// The comparison is strict: a finish time of 1000 has time left at server time 999 and none at
// 1000. A null building has none either.
bool HasTimeLeft(const BuildingPtr& building) {
  return building && building->GetFinishTime() > Eng().server_clock().Now();
}

bool IsBaseBuilding(EMainBaseObjectType type) {
  return type == EMainBaseObjectType::Headquarter || type == EMainBaseObjectType::Research ||
         type == EMainBaseObjectType::Barrack;
}

}  // namespace

// ---------------------------------------------------------------- base

CObjectAttachedGui::CObjectAttachedGui(std::string_view type_name, engine::Layout* sprite) : CPrefabGui(type_name) {
  if (sprite) LoadSpriteGui(sprite);
  UpdateShown();
}

CObjectAttachedGui::~CObjectAttachedGui() {
  // The token expires first, so a timer or event callback that still arrives sees it and returns
  // before touching this object. The engine registrations are removed after that.
  alive_.reset();
  for (const auto& [id, state] : timers_) Eng().timers().Cancel(id);
  timers_.clear();
  for (const auto& [id, receiver] : receivers_) Eng().events().Unregister(receiver);
  receivers_.clear();
  evtid_table_.clear();
}

void CObjectAttachedGui::SetEventCallBack(int event_id, EventFn fn, bool always_valid) {
  // An event id holds one callback. Setting it again replaces the callback and its always_valid
  // flag but keeps the engine receiver, so a class that needs two reactions to one event must put
  // them in one function.
  evtid_table_[event_id] = Entry{std::move(fn), always_valid};
  if (receivers_.count(event_id)) return;
  const std::weak_ptr<const int> alive = alive_;
  receivers_[event_id] = Eng().events().Register(event_id, [this, alive](int id, const engine::EventArgs& args) {
    if (!alive.expired()) OnEvent(id, args);
  });
}

void CObjectAttachedGui::OnEvent(int id, const engine::EventArgs& args) {
  auto it = evtid_table_.find(id);
  // An inactive GUI ignores the event unless its entry is always_valid. visible_ plays no part
  // here: a GUI hidden by its own Refresh still gets events, which is how it can show itself
  // again.
  if (it == evtid_table_.end() || !(it->second.always_valid || active_)) return;
  // Copied because the callback may set a new one for the same id, which would replace the
  // function while it runs.
  const EventFn fn = it->second.callback;
  if (fn) fn(args.i, args);
}

std::optional<engine::TimerId> CObjectAttachedGui::CreateTimer(double interval, int count) {
  // Accepts a finite interval above 0 and a count of -1, for no limit, or at least 1. Writing
  // !(interval > 0) also refuses NaN, which interval <= 0 would let through.
  if (!(interval > 0) || !std::isfinite(interval) || count == 0 || count < -1) return std::nullopt;
  const double now = Eng().clock().Now();
  const std::weak_ptr<const int> alive = alive_;
  const engine::TimerId id = Eng().timers().Add(interval, count, [this, alive](engine::TimerId id, double) {
    if (alive.expired()) return;
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    TimerState& t = it->second;
    const double now = Eng().clock().Now();
    // Times are measured on the clock, not taken from the interval. A timer started at 10 that
    // last ticked at 11 and now ticks at 12.5 reports 1.5 since the last tick and 2.5 running.
    const double since_last = now - t.last;
    t.last = now;
    const int ticks = ++t.ticks;
    const double running = now - t.started;
    // The state goes before the handler is called. With count 3, the third tick has 3 >= 3 and is
    // erased, so VirtualTimer may start or destroy timers without meeting a finished one. t refers
    // into timers_, which is why the values passed on were copied out first.
    if (t.count != -1 && ticks >= t.count) timers_.erase(it);
    VirtualTimer(id, since_last, running, ticks, 0);
  });
  // Both times start at now, so the first tick reports the same value for time since the last tick
  // and time running.
  timers_[id] = TimerState{now, now, 0, count};
  return id;
}

void CObjectAttachedGui::DestroyTimer(engine::TimerId id) {
  // Only an id still in timers_ is cancelled; one that has finished or belongs to something else
  // is ignored.
  if (timers_.erase(id)) Eng().timers().Cancel(id);
}

void CObjectAttachedGui::SetActive(bool flag) {
  if (active_ == flag) return;
  active_ = flag;
  UpdateShown();
}

void CObjectAttachedGui::SetVisible(bool flag) {
  if (visible_ == flag) return;
  visible_ = flag;
  UpdateShown();
}

void CObjectAttachedGui::UpdateShown() {
  if (!gui) return;
  // The two flags have different owners: active_ follows the scene object, and visible_ follows
  // the GUI's own data. Kept apart, they let an object become active again without revealing a GUI
  // that Refresh has hidden.
  const bool shown = visible_ && active_;
  Visible(shown, false, false, 0, 0, true);
}

bool CObjectAttachedGui::IsShown() const { return gui && gui->visible(); }

// ---------------------------------------------------------------- name and level

CBuildingNameLevelGui::CBuildingNameLevelGui(engine::Layout* sprite, const std::string& name, int64_t level)
    : CObjectAttachedGui(kTypeName, sprite) {
  if (lb_name) lb_name->text = name;
  if (lb_level) lb_level->text = g_fnStringFormat("common_level", std::to_string(level));
}

std::unique_ptr<CBuildingNameLevelGui> CBuildShowUIMgr::AppendNameLvUI(engine::SceneObject* object, int64_t actor_id,
                                                                      int64_t level) {
  // A missing actor or art record doesn't stop the label: the name is then empty and the height 0.
  // Null comes back only without an object or when the layout can't be attached. The caller owns
  // the returned GUI.
  if (!object) return nullptr;
  const WovRecordPtr actor = wov_actor ? wov_actor->GetDataSafe(actor_id) : nullptr;
  const std::string name = actor ? std::string(actor->GetString("Name").value_or("")) : std::string();
  const int64_t art_id = actor ? actor->GetInt("Art_Id").value_or(0) : 0;
  const WovRecordPtr art = wov_actor_art ? wov_actor_art->GetDataSafe(art_id) : nullptr;
  // The label's z is the art's height plus two fixed offsets, so taller art lifts it further.
  const double height = art ? static_cast<double>(art->GetInt("Height").value_or(0)) : 0;
  engine::Layout* sprite =
      object->AttachLayout(kNameLevelGui, kNameLevelGui, {0, 0, height + _gui_offset + _name_level_gui_height}, false, 0, 0);
  if (!sprite) return nullptr;
  return std::make_unique<CBuildingNameLevelGui>(sprite, g_fnStringFormat(name), level);
}

engine::RangeDisplay* CBuildShowUIMgr::ShowAttackRange(engine::SceneObject* object, int64_t actor_id) {
  // Without an actor record both ranges are 0, and a display is still added.
  const WovRecordPtr actor = wov_actor ? wov_actor->GetDataSafe(actor_id) : nullptr;
  const double range = actor ? static_cast<double>(actor->GetInt("Atk_Range").value_or(0)) : 0;
  const double min_range = actor ? static_cast<double>(actor->GetInt("Min_Range").value_or(0)) : 0;
  return AddDefaultRangeDisplayer(object, range, min_range);
}

engine::RangeDisplay* CBuildShowUIMgr::AddDefaultRangeDisplayer(engine::SceneObject* object, double range,
                                                                double min_range) {
  return object ? object->AddRangeDisplay(kRangeTexture, range, min_range) : nullptr;
}

// ---------------------------------------------------------------- city kinds

std::optional<EBuildingType> g_fnMainBaseBuildingType(EMainBaseObjectType type) {
  switch (type) {
    case EMainBaseObjectType::Headquarter: return EBuildingType::CommandPost;
    case EMainBaseObjectType::Research: return EBuildingType::TechCenter;
    case EMainBaseObjectType::Barrack: return EBuildingType::Army;
    default: return std::nullopt;
  }
}

BuildingPtr g_fnGetMainBaseBuildingInfo(EMainBaseObjectType type, int slot) {
  if (!g_game_client || !g_game_client->mgr_building_info) return nullptr;
  CBuildingInfoMgr& city = *g_game_client->mgr_building_info;
  if (type == EMainBaseObjectType::Resource) {
    const int32_t kind = city.GetResBuildingIdByPosition(slot);
    return kind > 0 ? city.GetBuildingInfoById(kind, slot) : nullptr;
  }
  const std::optional<EBuildingType> kind = g_fnMainBaseBuildingType(type);
  // A fixed building answers only to slot 0; another slot gives null instead of the same building
  // again. Types with no fixed kind, such as VirtualScreen, also end here.
  if (!kind || slot != 0) return nullptr;
  return city.GetBuildingInfoById(static_cast<int32_t>(*kind), 0);
}

CBuildingProgressGui::CBuildingProgressGui(engine::Layout* sprite, EMainBaseObjectType type, int slot)
    : CObjectAttachedGui(kTypeName, sprite), type_(type), slot_(slot) {
  if (gui) gui->SetTouchThrough(true);
  // The selected and close events carry an object type as their integer, so each bar reacts to its
  // own type. BUILDING_INFO_UPDATE is not filtered and refreshes every bar.
  const int own = static_cast<int>(type_);
  SetEventCallBack(EVTID::MAIN_BASE_BUILDING_SELECTED, [this, own](int i, const engine::EventArgs&) {
    if (i == own) Refresh();
  });
  SetEventCallBack(EVTID::MAIN_BASE_BUILDING_CLOSE, [this, own](int i, const engine::EventArgs&) {
    if (i == own) Refresh();
  });
  SetEventCallBack(EVTID::BUILDING_INFO_UPDATE, [this](int, const engine::EventArgs&) { Refresh(); });
  Refresh();
}

// Shows or hides the bar and starts or destroys its timer to match. A VirtualScreen has no
// building, so holds stays false and the bar is hidden. Types outside the handled ones return
// without touching visibility or timer.
void CBuildingProgressGui::Refresh() {
  bool holds = false;
  if (IsBaseBuilding(type_) || type_ == EMainBaseObjectType::Resource) {
    holds = HasTimeLeft(BuildingOf(type_, slot_));
  } else if (type_ != EMainBaseObjectType::VirtualScreen) {
    return;
  }
  if (holds) {
    SetVisible(true);
    if (gui) gui->scene().MoveToBack(gui);
    Step();
    // Refresh runs again on every building update, so the stored id prevents a second timer beside
    // the first.
    if (!timer_) timer_ = CreateTimer(1);
  } else {
    SetVisible(false);
    if (timer_) {
      DestroyTimer(*timer_);
      timer_.reset();
    }
  }
}

void CBuildingProgressGui::VirtualTimer(engine::TimerId id, double, double, double, double) {
  // Compares ids so that a tick from a timer other than the current one doesn't move the bar.
  if (timer_ && id == *timer_) Step();
}

void CBuildingProgressGui::Step() {
  const BuildingPtr building = BuildingOf(type_, slot_);
  if (!building || !building->IsUpgrading()) {
    // The upgrade has ended or the building is gone, so Refresh decides again and hides the bar
    // once no time is left.
    Refresh();
    return;
  }
  const int64_t remain = building->GetRemainTime();
  if (lb_time) lb_time->text = g_convert_time_to_str(static_cast<double>(remain));
  const int64_t total = building->GetTimeInNeed();
  // A level without a duration shows an empty bar; a remaining time above the duration, none done.
  double share = 0;
  // The share is the part already done: with a total of 200 and 50 remaining, (200 - 50) / 200
  // gives 0.75. The casts come before the division, which would otherwise drop the fraction.
  if (total > 0) share = std::clamp(static_cast<double>(total - remain) / static_cast<double>(total), 0.0, 1.0);
  if (pro_time) pro_time->progress = share;
}

CBuildingBubbleGui::CBuildingBubbleGui(engine::Layout* sprite, EMainBaseObjectType type, int slot)
    : CObjectAttachedGui(kTypeName, sprite), type_(type), slot_(slot) {
  if (gui) gui->SetTouchThrough(true);
  using T = EMainBaseObjectType;
  const int own = static_cast<int>(type_);
  // The type tests in these handlers follow the cases in Refresh: each bubble repeats its check
  // when the data behind its case changes. A new case there needs its event here as well.
  SetEventCallBack(EVTID::TECH_ITEM_UPDATE, [this](int, const engine::EventArgs&) {
    if (type_ == T::Research) Refresh();
  });
  for (const int id : {EVTID::MAIN_BASE_BUILDING_SELECTED, EVTID::MAIN_BASE_BUILDING_CLOSE})
    SetEventCallBack(id, [this, own](int i, const engine::EventArgs&) {
      if (i == own) Refresh();
    });
  // Here the integer is a building kind, not an EMainBaseObjectType as in the handler above, so it
  // is compared with EBuildingType values.
  SetEventCallBack(EVTID::BUILDING_INFO_UPDATE, [this](int i, const engine::EventArgs&) {
    const bool research = i == static_cast<int>(EBuildingType::TechCenter) && type_ == T::Research;
    const bool resource = g_fnIsResourceBuildingKind(i) && type_ == T::Resource;
    if (research || resource) Refresh();
  });
  SetEventCallBack(EVTID::TILI_TO_MAX, [this](int, const engine::EventArgs&) {
    if (type_ == T::VirtualScreen) Refresh();
  });
  for (const int id : {EVTID::HERO_GET_NEW, EVTID::BUILDING_BARRACK_BUBBLE_UPDATE})
    SetEventCallBack(id, [this](int, const engine::EventArgs&) {
      if (type_ == T::Barrack) Refresh();
    });
  Refresh();
}

namespace {

bool ResearchCanStart() {
  if (!g_game_client || !g_game_client->mgr_tech) return false;
  const CTechMgr& tech = *g_game_client->mgr_tech;
  // One running upgrade rules out the hint, whatever other items could start.
  if (!tech.GetUpgradingItemList().empty()) return false;
  for (const auto& [id, item] : tech.GetAllItemArr())
    if (item && item->CanUpgrade()) return true;
  return false;
}

bool StaminaFull() {
  if (!g_game_client || !g_game_client->player_attribute) return false;
  CPlayerAttribute& player = *g_game_client->player_attribute;
  // Uses >= so that a value above the maximum also counts as full, for example 120 of 100.
  return player.GetTili().whole >= player.GetTiliMax();
}

// Free places in armies at home, or room for another army, while heroes wait unplaced.
bool BarrackHasWork() {
  if (!g_game_client || !g_game_client->player_attribute || !g_game_client->mgr_army_info) return false;
  CPlayerAttribute& player = *g_game_client->player_attribute;
  const CArmyInfoMgr& armies = *g_game_client->mgr_army_info;
  const int64_t allowed = player.GetPropertiesValById(ZPlayerProperties::army_count);
  const int64_t places = player.GetPropertiesValById(ZPlayerProperties::survivors_deploy);
  // Heroes are counted in all armies, but empty places only in those not marching. One army at
  // home with 3 places and 2 heroes gives placed 2 and free 1: with 3 heroes owned the result is
  // true, with 2 it is false because none is waiting.
  int64_t placed = 0, free = 0;
  for (const auto& [id, army] : armies.GetArmyInfo()) {
    const bool marching = armies.CheckArmyIsMarching(id);
    for (int slot = 1; slot <= places; ++slot) {
      const CArmyHeroInfo* hero = armies.GetArmyHeroInfoBySlotAndArmy(id, slot);
      if (hero && hero->HaveHero()) {
        ++placed;
      } else if (!marching) {
        ++free;
      }
    }
  }
  const int64_t owned = g_game_client->mgr_hero_info ? g_game_client->mgr_hero_info->GetHeroInfoHaveGotCount() : 0;
  // size() is unsigned, so it is cast before the comparison; otherwise a negative allowed would
  // turn into a huge number and always leave room.
  const bool room = free > 0 || static_cast<int64_t>(armies.GetArmyInfo().size()) < allowed;
  return room && placed < owned;
}

}  // namespace

void CBuildingBubbleGui::Refresh() {
  using T = EMainBaseObjectType;
  bool holds = false;
  const char* icon = nullptr;
  switch (type_) {
    case T::Headquarter: icon = kIconHeadquarter; break;
    case T::Research: holds = ResearchCanStart(), icon = kIconResearch; break;
    case T::VirtualScreen: holds = StaminaFull(), icon = kIconVirtualScreen; break;
    case T::Barrack: holds = BarrackHasWork(), icon = kIconBarrack; break;
    // The reverse of the other cases: the bubble marks a slot in which no building is found.
    case T::Resource: holds = !BuildingOf(type_, slot_), icon = kIconResource; break;
    // Returns before any SetVisible call, so an unlisted type keeps the visibility it was built
    // with.
    default: return;
  }
  if (!holds) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  // Repeated at each refresh that shows the bubble, so it goes back behind the scene's other
  // layouts.
  if (gui) gui->scene().MoveToBack(gui);
  if (img_icon) img_icon->image = icon;
}

CBuildingLevelGui::CBuildingLevelGui(engine::Layout* sprite, EMainBaseObjectType type, int slot)
    : CObjectAttachedGui(kTypeName, sprite), type_(type), slot_(slot) {
  if (gui) gui->SetTouchThrough(true);
  // Not filtered by kind, because the upgrade mark depends on the whole city: an upgrade that
  // starts or ends elsewhere changes the answer of CanUpgradeNow for this building too.
  SetEventCallBack(EVTID::BUILDING_INFO_UPDATE, [this](int, const engine::EventArgs&) { Refresh(); });
  Refresh();
}

namespace {

// Nothing upgrades, the next level's requirements are met and the building is below its top.
bool CanUpgradeNow(const CBuildingInfo& building) {
  if (building.IsMaxLevel()) return false;
  // A single building with time left blocks the mark on all of them. If the manager is absent this
  // check is skipped, and an empty list of requirements counts as met.
  if (g_game_client && g_game_client->mgr_building_info)
    for (const BuildingPtr& other : g_game_client->mgr_building_info->GetBuildingInfoArr())
      if (HasTimeLeft(other)) return false;
  for (const CNeedBuildingInfo& need : building.GetNeedBuilding())
    if (!need.IsMet()) return false;
  return true;
}

}  // namespace

void CBuildingLevelGui::Refresh() {
  // Types other than the three base buildings are read as resource slots, so slot_ matters only
  // for those.
  const BuildingPtr building =
      IsBaseBuilding(type_) ? BuildingOf(type_, 0) : BuildingOf(EMainBaseObjectType::Resource, slot_);
  const int level = building ? building->GetLevel() : 0;
  // A missing building counts as level 0 and is hidden here, so building is not null when it is
  // dereferenced below.
  if (level == 0) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  if (gui) gui->scene().MoveToBack(gui);
  if (lb_level) lb_level->text = g_fnStringFormat("lang_common_level_short") + std::to_string(level);
  if (img_up) img_up->visible = CanUpgradeNow(*building);
}

// ---------------------------------------------------------------- world-map kinds

CHexaBatchedGui::~CHexaBatchedGui() { Join(false); }

void CHexaBatchedGui::AddBatched(engine::Control* control, bool label, int layer) {
  // Only records the control. Join walks the list as it stands, so a control added after the GUI
  // has joined would stay out of the batch until it is hidden and shown again.
  if (control) batched_.push_back({control, label, layer});
}

void CHexaBatchedGui::StartBatching() {
  if (gui) gui->scene().MoveToBack(gui);
  // Virtual calls made during the base constructor can't reach this class, so the first join is
  // decided here from the current state. VirtualShowed and VirtualHided handle later changes.
  Join(IsShown());
}

void CHexaBatchedGui::VirtualShowed() { Join(true); }
void CHexaBatchedGui::VirtualHided() { Join(false); }

void CHexaBatchedGui::Join(bool in) {
  // Repeated calls with the same state do nothing, so controls are not added twice, and the
  // destructor can call Join(false) even when the GUI is already hidden. The batch is given plain
  // control pointers, which must be taken out before the layout goes.
  if (in == joined_) return;
  joined_ = in;
  engine::DrawBatch& batch = Eng().scene().batch();
  for (const Batched& b : batched_) {
    if (b.label) {
      in ? batch.AddLabel(b.layer, b.control) : batch.RemoveLabel(b.layer, b.control);
    } else {
      in ? batch.AddImage(b.layer, b.control) : batch.RemoveImage(b.layer, b.control);
    }
  }
}

CHexaMainBaslGui::CHexaMainBaslGui(engine::Layout* sprite, std::string role_id, std::string alliance_id)
    : CHexaBatchedGui(kTypeName, sprite), role_id_(std::move(role_id)), alliance_id_(std::move(alliance_id)) {
  AddBatched(img_bg, false, 1);
  AddBatched(lb_level, true, 2);
  StartBatching();
  // Clears the layout's own text and hides the background, because Refresh may return early and
  // would then leave them on screen.
  if (lb_level) lb_level->text.clear();
  if (img_bg) img_bg->visible = false;
  SetEventCallBack(EVTID::ROLE_INFO_UPDATE, [this](int, const engine::EventArgs&) { Refresh(); });
  Refresh();
}

void CHexaMainBaslGui::Refresh() {
  if (!g_game_client || !g_game_client->mgr_other_role_info) return;
  COtherPlayerRoleInfoMgr& roles = *g_game_client->mgr_other_role_info;
  // When this is false, the label and background stay as they were.
  if (!roles.IsRoleNew(role_id_)) return;
  const std::string level = roles.GetInfo(role_id_)->GetBaseLevel();
  if (lb_level) lb_level->text = level;
  // An empty level hides the background too, so no bare plate is drawn.
  if (img_bg) img_bg->visible = !level.empty();
}

CHexaResGui::CHexaResGui(engine::Layout* sprite, int64_t level) : CHexaBatchedGui(kTypeName, sprite) {
  AddBatched(img_bg, false, 1);
  AddBatched(lb_level, true, 2);
  StartBatching();
  // The level is fixed at construction, and no event is watched to change it.
  if (lb_level) lb_level->text = std::to_string(level);
}

CHexaResFlagGui::CHexaResFlagGui(engine::Layout* sprite, std::string alliance_id, const void* owner)
    : CHexaBatchedGui(kTypeName, sprite), alliance_id_(std::move(alliance_id)), owner_(owner) {
  AddBatched(img_border, false, 1);
  AddBatched(img_bg, false, 2);
  AddBatched(img_sign, false, 3);
  StartBatching();
  SetEventCallBack(EVTID::ALLIANCE_BASE_INFO_UPDATE, [this](int, const engine::EventArgs&) { Refresh(); });
  Refresh();
}

void CHexaResFlagGui::ChangeFlag(std::string alliance_id) {
  alliance_id_ = std::move(alliance_id);
  Refresh();
}

void CHexaResFlagGui::Refresh() {
  // Without a valid alliance id the whole flag is hidden and no lookup is made.
  const bool set = g_fnIsU64Id(alliance_id_);
  SetVisible(set);
  if (!set || !g_game_client || !g_game_client->mgr_other_alliance_info) return;
  const auto alliance = g_game_client->mgr_other_alliance_info->GetInfo(alliance_id_);
  for (engine::Control* image : {img_border, img_bg, img_sign})
    if (image) image->visible = true;
  // If no alliance info came back, no flag is painted on this pass. ALLIANCE_BASE_INFO_UPDATE runs
  // Refresh again.
  if (g_game_client->mgr_alliance_flag && alliance)
    g_game_client->mgr_alliance_flag->SetFlagImgByFlagId(img_border, img_bg, img_sign, alliance->GetAllianceFlagId());
}

namespace {

struct NameColours {
  engine::Color text, background;
};

// Turns 0 to 255 channels into 0 to 1 with full opacity: Rgb(255, 185, 173) becomes about 1,
// 0.725, 0.678 and 1.
constexpr engine::Color Rgb(double r, double g, double b) { return {r / 255, g / 255, b / 255, 1}; }

}  // namespace

CHexaMainBaseNameGui::CHexaMainBaseNameGui(engine::Layout* sprite, std::string role_id, std::string alliance_id)
    : CHexaBatchedGui(kTypeName, sprite), role_id_(std::move(role_id)), alliance_id_(std::move(alliance_id)) {
  AddBatched(lb_name, true, 1);
  StartBatching();
  SetEventCallBack(EVTID::ROLE_INFO_UPDATE, [this](int, const engine::EventArgs&) {
    if (g_game_client && g_game_client->mgr_other_role_info && g_game_client->mgr_other_role_info->IsRoleNew(role_id_))
      Refresh();
  });
  SetEventCallBack(EVTID::ALLIANCE_NEED_UPDATE, [this](int, const engine::EventArgs& args) {
    // The player's own base refreshes whichever alliance the event names, since Refresh takes its
    // alliance from the player and the stored id may change.
    if (args.Text(1) == alliance_id_ || IsOwnBase()) Refresh();
  });
  SetEventCallBack(EVTID::PLAYER_ATTRIBUTE_UPDATE, [this](int, const engine::EventArgs&) {
    if (IsOwnBase()) Refresh();
  });
  SetEventCallBack(EVTID::ALLIANCE_RELATION_UPDATE, [this](int, const engine::EventArgs& args) {
    // Finds the role's alliance in the same way as Refresh. The two must stay alike, or a relation
    // change could be compared with a different alliance from the one that sets the colour.
    const std::string current = g_game_client && g_game_client->mgr_other_alliance_info
                                    ? g_game_client->mgr_other_alliance_info->GetRoleAlliance(role_id_, alliance_id_)
                                    : alliance_id_;
    if (current == args.Text(1)) Refresh();
  });
  SetEventCallBack(EVTID::ROLE_HATRED_UPDATE, [this](int, const engine::EventArgs& args) {
    if (args.Text(1) == role_id_) Refresh();
  });
  Refresh();
}

bool CHexaMainBaseNameGui::IsOwnBase() const {
  return g_game_client && g_game_client->player_attribute &&
         g_game_client->player_attribute->GetRoleIdString() == role_id_;
}

void CHexaMainBaseNameGui::Refresh() {
  if (!g_game_client || !g_game_client->player_attribute) return;
  CPlayerAttribute& player = *g_game_client->player_attribute;
  const bool own = IsOwnBase();
  // The player's own alliance replaces the id given at construction, so joining or leaving one
  // shows at the next refresh. Other bases keep their stored id.
  if (own) alliance_id_ = player.GetAllianceUid().value_or("0");
  const std::string current = g_game_client->mgr_other_alliance_info
                                  ? g_game_client->mgr_other_alliance_info->GetRoleAlliance(role_id_, alliance_id_)
                                  : alliance_id_;
  const ERoleRelation role_relation = player.GetRoleRelation(role_id_, alliance_id_);
  // The relation is looked up only for a valid alliance id; otherwise it counts as None.
  const EAllianceRelation alliance_relation =
      g_game_client->mgr_alliance_relation && g_fnIsU64Id(current)
          ? g_game_client->mgr_alliance_relation->GetAllianceInfo(current)
          : EAllianceRelation::None;
  std::string name;
  if (own) {
    name = player.GetRoleName();
  } else if (g_game_client->mgr_other_role_info) {
    const auto role = g_game_client->mgr_other_role_info->GetInfo(role_id_);
    if (role && role->IsValid()) name = role->GetRoleName();
  }
  if (!lb_name) return;
  // While the role's name is not known, the text already on the label stays, though the colours
  // below are still updated.
  if (!name.empty()) lb_name->text = name;
  // The id must be valid as well as equal, so two roles without an alliance are not taken for
  // allies.
  const bool same_alliance = g_fnIsU64Id(current) && current == player.GetAllianceUid().value_or("");
  // The starting colours are for roles that match no branch, and the first match wins. The order
  // matters: a member of the player's own alliance whose role relation is Hatred gets the hatred
  // colours, not the alliance ones, while the player's own base comes before everything else.
  NameColours colours{Rgb(255, 185, 173), Rgb(173, 0, 0)};
  if (own) {
    colours = {Rgb(62, 221, 92), Rgb(17, 60, 9)};
  } else if (alliance_relation == EAllianceRelation::Hatred || role_relation == ERoleRelation::Hatred) {
    colours = {Rgb(255, 83, 75), Rgb(54, 19, 7)};
  } else if (same_alliance) {
    colours = {Rgb(43, 168, 255), Rgb(13, 60, 76)};
  } else if (alliance_relation == EAllianceRelation::Friendly) {
    colours = {Rgb(255, 178, 252), Rgb(58, 56, 126)};
  }
  lb_name->foreground = colours.text;
  lb_name->background = colours.background;
}

}  // namespace game
