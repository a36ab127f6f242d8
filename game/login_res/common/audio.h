// Sound and music: the music on channel 1 and effects on the others with their volume factors
// (g_audio), cross-faded music and random ambient sounds (CAudioEffectMgr), and the two players
// that keep a sound from being restarted too soon. The screen that picks the music and ticks the
// manager is in audio_effect_ui.h.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Row ids of "bgm.wov".
enum class EBgm : int {
  MainBase = 1,
  Sandtable = 2,
  Battle = 3,
  Worldmap = 4,
  Login = 5,
  BattleVictory = 6,
  BattleFailed = 7
};

using AudioEndFn = std::function<void()>;

struct CAudio {
  std::string cur_bgm;
  int m_bgm_channel = 1;
  double m_bgm_main_volumn = 1;
  double m_bgm_effect_volumn = 1;
  double m_bgm_max_volumn = 1;
  double m_sfx_main_volumn = 1;
  double m_sfx_effect_volumn = 1;
  int m_channel_gen = 10;
  std::set<int> map_channel_used;
  std::vector<int> arr_channel_unuse;  // oldest first
  std::map<int, double> map_channel_sfx_volumn;

  static constexpr int kSharedChannel = -1;

  // Plays the file on the music channel unless it plays there already.
  void fnPlayBgm(std::string_view file, bool looping = true);
  const std::string& fnGetBgm() const { return cur_bgm; }
  void fnStopBgm();

  // One effect, once: on the channel when it is above 1, else on the shared channel. A list
  // picks one file at random; nothing plays for no file or "0".
  void fnPlaySfx(std::string_view sound, std::optional<int> channel = std::nullopt, AudioEndFn on_end = {});
  void fnPlaySfx(const std::vector<std::string>& sounds, std::optional<int> channel = std::nullopt,
                 AudioEndFn on_end = {});
  void fnStopSfx(int channel);
  // The engine's duration of the file (on the channel when it is above 1); 0 for none or "0".
  double fnGetAudioDuration(std::string_view file, std::optional<int> channel = std::nullopt);

  // Allocates a channel and plays the file looping on it; gives the channel.
  int fnPlayLoopSfx(std::string_view file);
  void fnStopLoopSfx(int channel);

  void fnSetBgmMainVolumn(double v);
  void fnSetBgmVolumn(double v);
  void fnSetBgmMaxVolumn(double v);
  double fnGetBgmMainVolumn() const { return m_bgm_main_volumn; }
  double fnGetBgmVolumn() const { return m_bgm_effect_volumn; }
  double fnGetBgmMaxVolumn() const { return m_bgm_max_volumn; }
  double fnGetBgmFinalVolumn() const { return m_bgm_main_volumn * m_bgm_effect_volumn * m_bgm_max_volumn; }

  void fnSetSfxMainVolumn(double v);
  void fnSetSfxVolumn(double v);
  double fnGetSfxMainVolumn() const { return m_sfx_main_volumn; }
  double fnGetSfxVolumn() const { return m_sfx_effect_volumn; }
  // Stores the channel's factor (1 removes it) and applies the channel's effect volume.
  void fnSetSfxChannelVolumn(int channel, double factor);
  double fnGetSfxFinalVolumn(int channel) const;

  int fnAllocateChannelId();
  bool fnFreeChannelId(int channel);

  // "/sound/<name>_0<k>.wav" on the shared channel, k drawn from n to n + 2.
  void fnPlay3RandomSfx(std::string_view name, int n);
  void fnSilence();
  // Main volumes from the user settings "music_mute" and "sfx_mute".
  void fnRestore();
  // Stops all audio and puts everything but the main volumes back to the start.
  void fnReset();

 private:
  void ApplyBgmVolume();
  void ApplySfxVolume(int channel);
  void ApplySfxVolumes();
};

extern CAudio g_audio;

// One ambient entry.
struct CRandomSfxData {
  std::string file;
  int64_t chance = 0;
  double cd1 = 0;  // the entry's own cooldown, seconds
  double cd2 = 0;  // the wait before the next ambient sound, seconds
};

// One ambient group: plays one entry at a time, chosen by chance among those not cooling.
class CAudioRandomSfxData : public std::enable_shared_from_this<CAudioRandomSfxData> {
 public:
  explicit CAudioRandomSfxData(std::vector<CRandomSfxData> entries) : arr_sfx(std::move(entries)) {}
  void Tick(double dt);
  void TryPlay();

  std::vector<CRandomSfxData> arr_sfx;
  std::optional<std::size_t> curr_idx;
  std::map<std::size_t, double> map_cd1;
  double wait_cd2 = 0;
};

// One volume fade.
struct CAudioEffectData {
  CAudioEffectData(double start, double target, double total, std::function<void(int key)> callback);
  // Advances by dt; gives the value now and whether the fade is done.
  std::pair<double, bool> Tick(double dt);

  double start_volumn;
  double target_volumn;
  double escape_time = 0;
  double total_time;
  std::function<void(int key)> fn_callback;
};

class CAudioEffectMgr {
 public:
  static CAudioEffectMgr& Singleton();

  // Cross-fades to the file over fade seconds (1 when none; 0 or less: at once).
  void PlayBgm(std::string_view file, bool looping = true, std::optional<double> fade = std::nullopt);
  // Puts a fade of the music effect volume under key, replacing one there.
  void BgmFade(int key, double start, double target, double seconds, std::function<void(int key)> callback = {});
  // Replaces the ambient group at key by the proper entries; the first sound comes after 3 s.
  void PlayRandomSfx(int key, std::vector<CRandomSfxData> entries);
  void Tick(double now);
  // Resets g_audio and forgets the manager's own state.
  void Reset();
  // Forgets the fades, the music asked for and the ambient groups.
  void Forget();

  std::optional<double> last_run_time;
  std::map<int, CAudioEffectData> map_fade_data;
  std::string bgm;
  std::map<int, std::shared_ptr<CAudioRandomSfxData>> map_sfx_data;

  static constexpr double kFirstAmbientWait = 3;
};

// Plays a row of "bgm.wov".
void g_fnPlayBgm(EBgm id);
// Starts the ambient sounds of a group of "sound_environment.wov".
void g_fnPlayEnvironmentSfx(int64_t group);

// Plays a file unless it played less than its duration ago.
class CAudioIntervalPlayMgr {
 public:
  static CAudioIntervalPlayMgr& Singleton();
  void Play(std::string_view file, std::optional<int> channel = std::nullopt, AudioEndFn on_end = {});
  std::set<std::string, std::less<>> map_playing_name;
};

struct CAudioIntervalGroup {
  int64_t id = 0;
  std::vector<std::string> arr_sound;
  int64_t cd1 = 0;
  int64_t cd2 = 0;
};

// Plays one sound of a group unless the group played within its cooldown.
class CAudioIntervalRandomPlayMgr {
 public:
  static CAudioIntervalRandomPlayMgr& Singleton();
  void Play(const CAudioIntervalGroup& group);
  std::set<int64_t> map_playing;
};

namespace audio {
// Puts g_audio and the managers back to their start (the module's set-up begins with it; tests).
void Reset();
}  // namespace audio

}  // namespace game
