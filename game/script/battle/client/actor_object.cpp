/*
 * Ties the on-screen actors and teams of a battle to their logic counterparts, which are looked up
 * by handle through the battle display on each request and may be missing. An actor object owns
 * state bars by key; the constructor of a bar hooks VirtualTick into the engine's bar, so a health
 * bar redraws itself from the logic actor's current health. Selection messages show or hide the
 * name label and attack range together. Teardown goes through VirtualDestroy, which lets go of
 * these parts before the base class does its own work.
 */
#include "game/script/battle/client/actor_object.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/client/battle_displayers.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_team.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_message.h"
#include "game/script/object_base/object_attached_ui.h"

namespace game {

const char* HealthBarImagePath(EActorHealthBarImage image) {
  switch (image) {
    case EActorHealthBarImage::Black: return "/image/health_bar/background.png";
    case EActorHealthBarImage::Green: return "/image/health_bar/green.png";
    case EActorHealthBarImage::Yellow: return "/image/health_bar/yellow.png";
    case EActorHealthBarImage::Red: return "/image/health_bar/red.png";
    case EActorHealthBarImage::Blue: return "/image/health_bar/blue.png";
    case EActorHealthBarImage::Purple: return "/image/health_bar/purple.png";
  }
  return "";
}

// --- state bars ---

CActorStateBar::CActorStateBar(int bar, CActorObject& actor) : actor_(actor), bar_(bar) {
  // The callback holds a raw pointer to this wrapper, so the wrapper must stay at its address; the
  // class is not copyable, and the destructor destroys the engine's bar together with the
  // callback.
  if (engine::StateBar* b = g_fnGetBattleDisplay().FindStateBar(bar_)) b->tick = [this] { VirtualTick(); };
}

CActorStateBar::~CActorStateBar() { g_fnGetBattleDisplay().DestroyStateBar(bar_); }

// Slot numbers start at 1: the new size of the list is the number of the slot just added. 0 means
// the engine's bar was not found, and the setters ignore it because it is outside their range.
int CActorStateBar::AddSlot() {
  engine::StateBar* b = g_fnGetBattleDisplay().FindStateBar(bar_);
  if (!b) return 0;
  b->slots.emplace_back();
  return static_cast<int>(b->slots.size());
}

void CActorStateBar::SetSlotImage(int slot, const std::string& image) {
  engine::StateBar* b = g_fnGetBattleDisplay().FindStateBar(bar_);
  if (b && slot >= 1 && slot <= static_cast<int>(b->slots.size())) b->slots[slot - 1].image = image;
}

void CActorStateBar::SetSlotSize(int slot, double left, double top, double width, double height) {
  engine::StateBar* b = g_fnGetBattleDisplay().FindStateBar(bar_);
  // The whole slot is assigned anew, so its present image is passed back in to survive a change of
  // size.
  if (b && slot >= 1 && slot <= static_cast<int>(b->slots.size())) b->slots[slot - 1] = {b->slots[slot - 1].image, left, top, width, height};
}

void CActorStateBar::SetVisible(bool visible) {
  if (engine::StateBar* b = g_fnGetBattleDisplay().FindStateBar(bar_)) b->visible = visible;
}

CActorHealthBar::CActorHealthBar(int bar, CActorObject& actor, EActorHealthBarImage image_1,
                                 std::optional<EActorHealthBarImage> image_2, std::optional<EActorHealthBarImage> image_3)
    : CActorStateBar(bar, actor),
      image_type_1_(image_1),
      image_type_2_(image_2.value_or(image_1)),
      image_type_3_(image_3.value_or(image_type_2_)) {
  // The offset lifts the bar above the actor's art. With an art height of 100 it is -120, which
  // puts the top of the background at -140. Without a logic actor it stays 0.
  if (const CLogicActor* logic = actor.GetLogicActor()) offset_y_ = -logic->GetArtHeight() - 20;
  back_slot_ = AddSlot();
  SetSlotImage(back_slot_, HealthBarImagePath(EActorHealthBarImage::Black));
  SetSlotSize(back_slot_, -40, -20 + offset_y_, 80, 20);
  // Added after the background, so it has the higher slot number. Its image and size come with the
  // first tick that finds a living actor.
  front_slot_ = AddSlot();
  SetVisible(false);
}

void CActorHealthBar::VirtualTick() {
  const CLogicActor* logic = actor_.GetLogicActor();
  const engine::SceneObject* object = actor_.GetObject();
  // Checked on each tick, because the display object or the logic actor can go away while the bar
  // still exists.
  if (!object || !object->active() || !logic || logic->IsDead()) {
    SetVisible(false);
    return;
  }
  const int64_t max = logic->GetMaxHP();
  // The cast to double keeps the division from cutting to 0 or 1, and a maximum of 0 counts as
  // empty. The clamp keeps the filled part inside the background when health is below 0 or above
  // the maximum.
  const double fraction = max > 0 ? std::clamp(static_cast<double>(logic->GetHP()) / static_cast<double>(max), 0.0, 1.0) : 0.0;
  // With 50 of 200 health the fraction is 0.25, so image 3 is taken and the filled part becomes 18
  // wide out of 72. Exactly 0.6 already takes image 2, and exactly 0.3 image 3.
  const EActorHealthBarImage image = fraction > 0.6 ? image_type_1_ : fraction > 0.3 ? image_type_2_ : image_type_3_;
  // The current image starts out empty, so the first pass sets one; later passes touch the image
  // only when a threshold is crossed.
  if (image != curr_image_type_) {
    curr_image_type_ = image;
    SetSlotImage(front_slot_, HealthBarImagePath(image));
  }
  // A full part of 72 by 12 leaves an edge of 4 on each side of the 80 by 20 background.
  SetSlotSize(front_slot_, -36, -16 + offset_y_, 72 * fraction, 12);
  // The bar starts hidden and first appears once health is missing. Healing back to full does not
  // hide it again.
  if (fraction < 1) SetVisible(true);
}

// --- actors ---

CActorObject::CActorObject(engine::SceneObject& object, engine::SceneObject&) : CActionalObject(object, object.art_id()) {
  const CLogicActor* logic = GetLogicActor();
  g_fnDebugAssert(logic != nullptr, "CActorObject: the display object shows no logic actor");
  if (!logic || !wov_actor) return;
  const int64_t actor_id = logic->GetDataId();
  // An actor without a record gets neither label nor range, and registers no message handlers.
  const WovRecordPtr row = wov_actor->GetDataSafe(actor_id);
  if (!row) return;
  // The label and the range belong to this object, outside its attached-GUI table.
  CBuildShowUIMgr& shows = CBuildShowUIMgr::Singleton();
  name_level_ = shows.AppendNameLvUI(GetObject(), actor_id, row->GetInt("Info_Level").value_or(0));
  scope_displayer_ = shows.ShowAttackRange(GetObject(), actor_id);
  ShowInfo(false);
  RegisterMessage(static_cast<int>(engine::BattleDisplay::kMsgSelected), this, [this](const engine::MessageValues&) {
    // Selection shows the information only while the field exists and its battle has not started.
    const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
    if (field && !field->IsBattleStarted()) ShowInfo(true);
  });
  RegisterMessage(static_cast<int>(engine::BattleDisplay::kMsgUnselected), this,
                  [this](const engine::MessageValues&) { ShowInfo(false); });
  // Clears the label and range of an actor that is still selected when the battle starts.
  RegisterMessage(OBJMSGID::BATTLE_START, this, [this](const engine::MessageValues&) { ShowInfo(false); });
}

CActorObject::~CActorObject() = default;

void CActorObject::ShowInfo(bool shown) {
  if (scope_displayer_) scope_displayer_->on = shown;
  if (name_level_) name_level_->SetVisible(shown);
}

bool CActorObject::NameLevelShown() const { return name_level_ && name_level_->IsShown(); }

std::string CActorObject::NameLevelText() const {
  if (!name_level_) return "";
  const auto text = [](const engine::Control* c) { return c ? std::string(c->text) : std::string(); };
  return text(name_level_->lb_name) + " " + text(name_level_->lb_level);
}

void CActorObject::VirtualDestroy() {
  table_state_bar_.clear();
  // Before the display object goes, with the layout the label is bound to.
  name_level_.reset();
  // Only the pointer is dropped; this object does not own the range display.
  scope_displayer_ = nullptr;
  CActionalObject::VirtualDestroy();
}

int CActorObject::NewBarObject() { return g_fnGetBattleDisplay().CreateStateBar(GetHandle()); }

CActorStateBar* CActorObject::GetStateBar(int key) const {
  const auto it = table_state_bar_.find(key);
  return it == table_state_bar_.end() ? nullptr : it->second.get();
}

CLogicActor* CActorObject::GetLogicActor() const {
  const engine::battle::Handle h = g_fnGetBattleDisplay().LogicOf(GetHandle());
  return h ? CLogicActor::GetActor(h) : nullptr;
}

int CActorObject::GetGridRadius() const {
  const CLogicActor* logic = GetLogicActor();
  return logic ? logic->GetGridRadius() : 0;
}

std::pair<int, int> CActorObject::GetGridPosition() const {
  const engine::Vec3 p = GetPosition();
  return g_fnWorldToGridPosition(p.x, p.y);
}

// --- teams ---

CTeamObject::CTeamObject(engine::SceneObject& object, engine::SceneObject&) : CExtendedObject(object) {
  // The focus may have been given to the logic team before this object existed, when
  // g_fnSetLogicTeamInputFocus had no display object to mark. It is caught up here.
  if (const CLogicTeam* team = GetLogicTeam(); team && g_fnIsLogicTeamInputFocus(*team)) SetInputFocus();
}

CTeamObject::~CTeamObject() = default;

CLogicTeam* CTeamObject::GetLogicTeam() const {
  const engine::battle::Handle h = g_fnGetBattleDisplay().LogicOf(GetHandle());
  return h ? dynamic_cast<CLogicTeam*>(CLogicObject::GetScriptObject(h)) : nullptr;
}

void CTeamObject::SetInputFocus() { g_fnGetBattleDisplay().SetInputFocus(GetHandle()); }

void CTeamObject::SetScopeDisplayer(std::unique_ptr<CTeamScopeDisplayer> displayer) {
  scope_display_ = std::move(displayer);
}

std::tuple<bool, double, double> CTeamObject::CheckPosInScope(double x, double y, double tolerance) const {
  // Without a scope the position comes back unchanged, so a caller can read the coordinates in
  // either case.
  if (!scope_display_) return {false, x, y};
  return scope_display_->CheckPosIsIn(x, y, tolerance);
}

void CTeamObject::SetScopeVisible(bool visible) {
  if (scope_display_) scope_display_->SetVisible(visible);
}

void CTeamObject::VirtualDestroy() {
  scope_display_.reset();
  CExtendedObject::VirtualDestroy();
}

}  // namespace game
