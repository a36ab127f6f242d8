// The sounds of the world map's marches and selections.
#pragma once
#include <string>
#include <vector>

namespace game {

enum class ESandtableSound : int {
  NewMarch = 1,
  SelectMarch = 2,
  Arrived = 3,
  ScoutArrived = 4,
  TransportArrived = 5,
  Delivery = 6,
  AttackArrived = 7,
  SelectObject = 8,
};
// The files of a sound: one, or for SelectObject four of which each play picks one.
const std::vector<std::string>& g_map_sandtable_sound(ESandtableSound sound);
// Plays the sound on the shared channel.
void g_fnPlaySandtableSound(ESandtableSound sound);

}  // namespace game
