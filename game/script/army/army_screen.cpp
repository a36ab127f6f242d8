/*
 * Reads a property's value and maximum for the list pages, and keeps a picker cell's mark in step
 * with its radio selection through the two selection hooks.
 */
#include "game/script/army/army_screen.h"

#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"

namespace game {

namespace army_ui {

ListCount CountOf(int property, int64_t max_without_row) {
  const CPlayerAttribute& player = game_client::Player();
  const CPlayerPropertiesInfo* info = player.GetPropertiesInfoById(property);
  // Without a row the caller's maximum decides FillList's last row: at value 3, a fallback of 4
  // adds it, 3 does not.
  return {player.GetPropertiesValById(property), info ? info->GetMaxValue() : max_without_row};
}

}  // namespace army_ui

CArmyPickCellPrefab::CArmyPickCellPrefab(std::string_view type_name, CGameRadioBoxManager* group, int64_t subject_id)
    : CGameRadioBox(type_name, group) {
  SetName(std::string(type_name) + std::to_string(subject_id));
  SetSelectedCanHandleInput(true);
}

void CArmyPickCellPrefab::BindPick(engine::Control* button, engine::Control* mark) {
  mark_ = mark;
  // Catches up with a selection made before binding, when the hooks had no mark to show.
  mark_->visible = IsSelected();
  SetButton(button, [this](const engine::ControlInput&) { OnSelected(); }, EBtnSoundType::Normal);
}

void CArmyPickCellPrefab::VirtualOnSelected() {
  // The mark is null until BindPick; VirtualChosen still runs then.
  if (mark_) mark_->visible = true;
  VirtualChosen();
}

void CArmyPickCellPrefab::VirtualOnUnSelected() {
  if (mark_) mark_->visible = false;
}

}  // namespace game
