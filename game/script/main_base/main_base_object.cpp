/*
 * Builds the city's objects and decides each tick what the slots and figures show. A configured
 * art id gives the object kind, and the kind and slot then pick the attached GUIs, the event a tap
 * raises and the data an update reads. Buildings answer a tap by playing a sound and curves under
 * a wait mask and raise their event when the object's own curve ends. Resource slots compare the
 * building now in the slot with the one they last saw, while army figures only switch between
 * shown and hidden.
 */
#include "game/script/main_base/main_base_object.h"

#include <charconv>
#include <memory>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/object_base/object_attached_ui.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_player_mgr.h"

namespace game {

namespace {

using T = EMainBaseObjectType;

// Where each kind's three GUIs sit above the object: level, bubble, countdown.
struct GuiPlaces {
  double level_x, level_y, bubble_x, bubble_y, progress_x, progress_y;
};

// Gives offsets from the object's own position, which the constructor hands to the three GUIs;
// kinds without a case share the default places.
GuiPlaces PlacesOf(EMainBaseObjectType type) {
  switch (type) {
    case T::Headquarter: return {-90, 150, 0, 230, 0, 120};
    case T::VirtualScreen: return {-70, 110, 0, 180, 0, 90};
    case T::Resource: return {-50, 60, 0, 120, 0, 50};
    default: return {-70, 120, 0, 190, 0, 100};
  }
}

// The scale range of the countdown: wide for the headquarters and the campaign screen.
std::pair<double, double> ProgressScale(EMainBaseObjectType type) {
  if (type == T::Headquarter || type == T::VirtualScreen) return {0.5, 1};
  return {0.35, 0.7};
}

// Puts all controls of the GUI into one curve set, so that they animate together. Returns the
// set's number for PlaySelectingCurve, or 0 when there is no GUI or it has no controls.
int AddSelectingCurve(CPrefabGui* gui) {
  if (!gui) return 0;
  std::vector<int> ids;
  for (std::size_t i = 0; i < gui->GetControlSize(); ++i)
    if (engine::Control* c = gui->GetControlByIndex(i)) ids.push_back(c->id);
  return ids.empty() ? 0 : gui->AddCurveAnimeCtrlSet(ids, kRoomSelectingCurve);
}

void PlaySelectingCurve(CPrefabGui* gui, int number) {
  if (gui && number > 0) gui->PlayCurveAnimeCtrlSet(number);
}

}  // namespace

// LoadScene makes a plain decoration of an id that gives no kind here, so a new selectable
// building needs a case in this switch.
std::optional<EMainBaseObjectType> g_fnMainBaseObjectTypeOf(int resource_id) {
  switch (resource_id) {
    case 6511: return T::Headquarter;
    case 6512: return T::Research;
    case 6513: return T::VirtualScreen;
    case 6514: return T::Barrack;
    case 6520: case 6521: case 6522: case 6523: return T::Resource;
    case 6524: return T::Transport;
    case 6525: return T::Scout;
    case 6526: case 6527: case 6528: case 6529: case 6530: case 6531: return T::Army;
    default: return std::nullopt;
  }
}

int g_fnMainBaseSlotOf(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "12" gives 12, but "12a" stops early and gives 0, as do " 3"
  // and a number too large for int. A minus sign is accepted, so "-3" gives -3.
  return ec == std::errc() && ptr == end ? value : 0;
}

// ---------------------------------------------------------------- objects

CMainBaseObject::CMainBaseObject(engine::SceneObject& object, const SMainBaseObjectParam& param)
    : CActionalObject(object, param.resource_id), type_id_(param.type_id), slot_index_(param.slot_index) {
  SetGraphicsData(GetHandle());
  // The same mask that PickGraphics asks for; without it a tap would not find the object.
  SetPickableMask(engine::SceneObjects::PickMask(static_cast<int>(EPick::MainBase)));
}

CMainBaseBuilding::CMainBaseBuilding(engine::SceneObject& object, const SMainBaseObjectParam& param)
    : CMainBaseObject(object, param) {
  const GuiPlaces at = PlacesOf(param.type_id);
  const auto [progress_min, progress_max] = ProgressScale(param.type_id);
  level_ = AppendUi<CBuildingLevelGui>({.gui_file = "/gui/main_tishi02.gui", .x = at.level_x, .y = at.level_y,
                                        .unique_name = "ui_level", .scale_with_camera = true, .min_scale = 0.5,
                                        .max_scale = 1},
                                       param.type_id, param.slot_index);
  bubble_ = AppendUi<CBuildingBubbleGui>({.gui_file = "/gui/main_tishi.gui", .x = at.bubble_x, .y = at.bubble_y,
                                          .unique_name = "ui_bubble", .scale_with_camera = true, .min_scale = 0.5,
                                          .max_scale = 1},
                                         param.type_id, param.slot_index);
  progress_ = AppendUi<CBuildingProgressGui>(
      {.gui_file = "/gui/main_tishi06.gui", .x = at.progress_x, .y = at.progress_y, .unique_name = "ui_progress",
       .scale_with_camera = true, .min_scale = progress_min, .max_scale = progress_max},
      param.type_id, param.slot_index);
  // The curve sets are built from the controls the GUIs have at this moment, so this has to follow
  // the AppendUi calls.
  level_curve_ = AddSelectingCurve(level_);
  bubble_curve_ = AddSelectingCurve(bubble_);
  progress_curve_ = AddSelectingCurve(progress_);
}

void CMainBaseBuilding::PlaySelection(int event_id, int integer) {
  // The mask stays open until the curve's callback closes it, so each path through that callback
  // has to close it.
  const int mask = g_fnOpenWaitMask();
  g_audio.fnPlaySfx(kRoomSelectingSound);
  PlaySelectingCurve(level_, level_curve_);
  PlaySelectingCurve(bubble_, bubble_curve_);
  PlaySelectingCurve(progress_, progress_curve_);
  // The callback may run after the city is left. A weak pointer lets it notice that without
  // keeping the object alive, and the mask is closed before the check so that it goes away in
  // either case.
  const std::weak_ptr<CGameObject> self = weak_from_this();
  PlayCurveAnim(kRoomSelectingCurve, {}, {}, [self, mask, event_id, integer] {
    g_fnCloseWaitMask(mask);
    // A city left meanwhile opens nothing.
    const std::shared_ptr<CGameObject> alive = self.lock();
    if (alive && alive->IsValid()) Raise(event_id, integer);
  });
}

bool CMainBaseBuilding::VirtualSelect() {
  // The event carries the building's kind; the resource building's override sends its slot
  // instead, since several slots share one kind.
  PlaySelection(EVTID::MAIN_BASE_BUILDING_SELECTED, static_cast<int>(GetType()));
  return true;
}

// Falls back to the empty-slot art for a kind of 0 or less, a table not loaded, a missing row, or
// a row whose art is absent or not positive.
int CMainBaseResourceBuilding::ArtOf(int building_kind) {
  if (building_kind <= 0 || !wov_building_info) return kEmptySlotArt;
  const WovRecordPtr row = wov_building_info->GetDataSafe(building_kind);
  if (!row) return kEmptySlotArt;
  const int64_t art = row->GetInt("Art_Resource_Id").value_or(0);
  return art > 0 ? static_cast<int>(art) : kEmptySlotArt;
}

namespace {
// Gives -1 while there is no building manager, which ArtOf and VirtualUpdate treat like an empty
// slot.
int KindInSlot(int slot) {
  if (!g_game_client || !g_game_client->mgr_building_info) return -1;
  return g_game_client->mgr_building_info->GetResBuildingIdByPosition(slot);
}
}  // namespace

engine::SceneObject& CMainBaseResourceBuilding::ObjectCreate(const SMainBaseObjectParam& param) {
  // Runs before the constructor, so the object starts with the slot's present art, and the
  // configured resource_id is not used for it.
  return CActionalObject::ObjectCreate(ArtOf(KindInSlot(param.slot_index)));
}

CMainBaseResourceBuilding::CMainBaseResourceBuilding(engine::SceneObject& object, const SMainBaseObjectParam& param)
    : CMainBaseBuilding(object, param), building_id_(KindInSlot(param.slot_index)) {}

bool CMainBaseResourceBuilding::VirtualSelect() {
  PlaySelection(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED, GetSlot());
  return true;
}

void CMainBaseResourceBuilding::VirtualUpdate() {
  const int kind = KindInSlot(GetSlot());
  // The constructor stored the kind found at creation, so a building already standing when the
  // city opens does not count as new. Going from -1 to a kind above 0 swaps the art and picks New;
  // going back to -1 picks Remove and leaves the old art in place.
  if (kind != building_id_) {
    if (kind > 0) {
      SetupResource(ArtOf(kind));
      action_ = EAction::New;
    } else {
      action_ = EAction::Remove;
    }
    building_id_ = kind;
  }
  // Set on every update, also when the slot has not changed; action_ keeps its last value until
  // the next change.
  SetAction(static_cast<int>(action_));
}

void CMainBaseArmy::VirtualUpdate() {
  bool shown = false;
  const CSandtablePlayerMgr* marches = g_game_client ? g_game_client->mgr_sandtable_player.get() : nullptr;
  switch (GetType()) {
    case T::Scout: shown = !marches || marches->ScoutAvailable(); break;
    // Needs an alliance as well as a free transport; without the march manager the alliance alone
    // decides, and without player data the figure is hidden.
    case T::Transport:
      shown = g_game_client && g_game_client->player_attribute && g_game_client->player_attribute->HasInAlliance() &&
              (!marches || marches->TransportAvailable());
      break;
    case T::Army: {
      int at_home = 0;
      if (g_game_client && g_game_client->mgr_army_info) {
        const CArmyInfoMgr& armies = *g_game_client->mgr_army_info;
        // Figures stand for a number of armies at home, not for a particular army. With army 1
        // empty, 2 at home, 3 marching and 4 at home, the count reaches 2, so slots 1 and 2 show
        // and slot 3 does not. Ids are walked from 1, and the first missing one ends the walk.
        for (int64_t id = 1; armies.GetArmyInfoById(id) && at_home < GetSlot(); ++id)
          if (!armies.CheckArmyIsEmpty(id) && !armies.CheckArmyIsMarching(id)) ++at_home;
      }
      // Slot 0, which an unreadable slot text also gives, would pass the count test with no army
      // at home, so it is ruled out first.
      shown = GetSlot() > 0 && at_home >= GetSlot();
      break;
    }
    default: return;
  }
  SetActive(shown);
}

}  // namespace game
