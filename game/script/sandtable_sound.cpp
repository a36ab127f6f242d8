/*
 * Maps a map event to its sound files and hands that list to the audio object, which does the
 * playing.
 */
#include "game/script/sandtable_sound.h"

#include <map>

#include "game/login_res/common/audio.h"

namespace game {

const std::vector<std::string>& g_map_sandtable_sound(ESandtableSound sound) {
  // Built on the first call and kept for the whole run, so the returned references stay valid.
  static const std::map<ESandtableSound, std::vector<std::string>> kFiles = {
      {ESandtableSound::NewMarch, {"/sound/attack_boss6_01.wav"}},
      {ESandtableSound::SelectMarch, {"/sound/environment_underground_wind_01.wav"}},
      {ESandtableSound::Arrived, {"/sound/transfer_gate_02.wav"}},
      {ESandtableSound::ScoutArrived, {"/sound/button_3.wav"}},
      {ESandtableSound::TransportArrived, {"/sound/attack_boss5_01.wav"}},
      {ESandtableSound::Delivery, {"/sound/attack_boss3_03.wav"}},
      {ESandtableSound::AttackArrived, {"/sound/environment_outside_war_01.wav"}},
      {ESandtableSound::SelectObject,
       {"/sound/environment_outside_bird_01.wav", "/sound/environment_outside_bird_02.wav",
        "/sound/environment_outside_wind_01.wav", "/sound/environment_outside_wind_02.wav"}},
  };
  // A sound without an entry gets this empty list. It is static because the function returns a
  // reference, which a local list would leave dangling.
  static const std::vector<std::string> kNone;
  auto it = kFiles.find(sound);
  return it == kFiles.end() ? kNone : it->second;
}

// Passes the whole list on; the choice among several files is left to fnPlaySfx.
void g_fnPlaySandtableSound(ESandtableSound sound) { g_audio.fnPlaySfx(g_map_sandtable_sound(sound)); }

}  // namespace game
