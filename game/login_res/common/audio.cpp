/*
 * Plays music, effects and ambient sounds on the engine's channels and computes their volumes.
 * g_audio is the lower layer: it holds the current music, the volume factors and the loop channel
 * ids. CAudioEffectMgr works on top of it, and its Tick must be called regularly, since it
 * advances both the music fades and the random ambient groups. The g_fnPlay functions feed that
 * manager from table rows, while the two interval managers use delayed calls to hold back repeats
 * of a sound or group.
 */
#include "game/login_res/common/audio.h"

#include <algorithm>
#include <charconv>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/login_load_wov.h"
#include "game/script/common/timer_data.h"

namespace game {

CAudio g_audio;

namespace {

engine::Audio& EngineAudio() { return Eng().audio(); }

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// "0" stands for no sound just as an empty name does, so neither reaches the engine as a file.
bool IsNoFile(std::string_view file) { return file.empty() || file == "0"; }

// The channel an effect plays on: a named one above 1, else the shared one.
int EffectChannel(std::optional<int> channel) {
  return channel && *channel > 1 ? *channel : CAudio::kSharedChannel;
}

// Calls fn after seconds, as a delayed call.
void After(double seconds, std::function<void()> fn) {
  CTimerData::Singleton().AddFun(seconds, [fn = std::move(fn)](const std::vector<Value>&) { fn(); });
}

}  // namespace

// --- g_audio ---

void CAudio::ApplyBgmVolume() { EngineAudio().SetChannelVolume(m_bgm_channel, fnGetBgmFinalVolumn()); }

void CAudio::ApplySfxVolume(int channel) { EngineAudio().SetChannelVolume(channel, fnGetSfxFinalVolumn(channel)); }

// Reaches the shared channel and those handed out by fnAllocateChannelId. Another channel named by
// a caller takes its volume when a sound starts on it.
void CAudio::ApplySfxVolumes() {
  ApplySfxVolume(kSharedChannel);
  for (int channel : map_channel_used) ApplySfxVolume(channel);
}

void CAudio::fnPlayBgm(std::string_view file, bool looping) {
  // Asking for the music already playing does not restart it, and a different looping value is
  // then ignored.
  if (file == cur_bgm) return;
  fnStopBgm();
  EngineAudio().Play(file, looping, fnGetBgmFinalVolumn(), m_bgm_channel);
  cur_bgm = std::string(file);
}

void CAudio::fnStopBgm() {
  if (cur_bgm.empty()) return;
  EngineAudio().Stop(cur_bgm, m_bgm_channel);
  cur_bgm.clear();
}

void CAudio::fnPlaySfx(std::string_view sound, std::optional<int> channel, AudioEndFn on_end) {
  // Nothing is played for an absent file, and on_end is not called either, so a caller must not
  // wait for it.
  if (IsNoFile(sound)) return;
  const int on = EffectChannel(channel);
  EngineAudio().Play(sound, false, fnGetSfxFinalVolumn(on), on, std::move(on_end));
}

void CAudio::fnPlaySfx(const std::vector<std::string>& sounds, std::optional<int> channel, AudioEndFn on_end) {
  if (sounds.empty()) return;
  // The range includes both ends, hence the minus 1: three sounds draw an index from 0 to 2.
  const auto pick = Eng().random().Range(0, static_cast<int64_t>(sounds.size()) - 1);
  fnPlaySfx(sounds[static_cast<std::size_t>(pick)], channel, std::move(on_end));
}

void CAudio::fnStopSfx(int channel) { EngineAudio().StopChannel(channel); }

double CAudio::fnGetAudioDuration(std::string_view file, std::optional<int> channel) {
  if (IsNoFile(file)) return 0;
  return EngineAudio().Duration(file, EffectChannel(channel));
}

// A channel is taken even when there is no file, so the caller gets an id it can hand to
// fnStopLoopSfx in either case.
int CAudio::fnPlayLoopSfx(std::string_view file) {
  const int channel = fnAllocateChannelId();
  if (!IsNoFile(file)) EngineAudio().Play(file, true, fnGetSfxFinalVolumn(channel), channel);
  return channel;
}

void CAudio::fnStopLoopSfx(int channel) {
  // An id not in use is ignored. After a stop the id may be given to another loop, so the caller
  // must not use it again.
  if (fnFreeChannelId(channel)) EngineAudio().StopChannel(channel);
}

void CAudio::fnSetBgmMainVolumn(double v) {
  m_bgm_main_volumn = v;
  ApplyBgmVolume();
}

void CAudio::fnSetBgmVolumn(double v) {
  m_bgm_effect_volumn = v;
  ApplyBgmVolume();
}

void CAudio::fnSetBgmMaxVolumn(double v) {
  m_bgm_max_volumn = v;
  ApplyBgmVolume();
}

void CAudio::fnSetSfxMainVolumn(double v) {
  m_sfx_main_volumn = v;
  ApplySfxVolumes();
}

void CAudio::fnSetSfxVolumn(double v) {
  m_sfx_effect_volumn = v;
  ApplySfxVolumes();
}

void CAudio::fnSetSfxChannelVolumn(int channel, double factor) {
  // A factor of 1 is stored as no entry, which fnGetSfxFinalVolumn reads as 1. Other factors last
  // beyond the freeing of the channel, until set to 1 or cleared by fnReset.
  if (factor == 1)
    map_channel_sfx_volumn.erase(channel);
  else
    map_channel_sfx_volumn[channel] = factor;
  ApplySfxVolume(channel);
}

double CAudio::fnGetSfxFinalVolumn(int channel) const {
  auto it = map_channel_sfx_volumn.find(channel);
  const double factor = it == map_channel_sfx_volumn.end() ? 1.0 : it->second;
  // The clamp applies to the product, not to each factor: 0.5 * 0.8 * 2 gives 0.8, while 1 * 1 * 2
  // gives 1.
  return Clamp01(m_sfx_main_volumn * m_sfx_effect_volumn * factor);
}

// Freed ids are reused oldest first, and the counter moves only when none is waiting. If 10 and 11
// are in use and 10 is freed, the next call returns 10 rather than 12.
int CAudio::fnAllocateChannelId() {
  int channel;
  if (!arr_channel_unuse.empty()) {
    channel = arr_channel_unuse.front();
    arr_channel_unuse.erase(arr_channel_unuse.begin());
  } else {
    channel = m_channel_gen++;
  }
  map_channel_used.insert(channel);
  return channel;
}

bool CAudio::fnFreeChannelId(int channel) {
  if (!map_channel_used.erase(channel)) return false;
  arr_channel_unuse.push_back(channel);
  return true;
}

void CAudio::fnPlay3RandomSfx(std::string_view name, int n) {
  // Picks one of three numbered files: name "hit" with n = 1 gives "/sound/hit_01.wav" to
  // "/sound/hit_03.wav". The 0 is fixed text, so the numbers are two digits wide only up to 9.
  const int64_t k = Eng().random().Range(n, n + 2);
  fnPlaySfx("/sound/" + std::string(name) + "_0" + std::to_string(k) + ".wav");
}

// Changes only the main factors, so the effect, maximum and channel factors are still there when
// fnRestore brings the sound back from the mute settings.
void CAudio::fnSilence() {
  fnSetBgmMainVolumn(0);
  fnSetSfxMainVolumn(0);
}

void CAudio::fnRestore() {
  const auto& settings = Eng().settings();
  fnSetBgmMainVolumn(settings.GetBool("music_mute", false) ? 0 : 1);
  fnSetSfxMainVolumn(settings.GetBool("sfx_mute", false) ? 0 : 1);
}

// The main volumes are left alone, so a mute outlives the reset. The counter and both id
// collections must be reset together; otherwise an id could be handed out twice.
void CAudio::fnReset() {
  EngineAudio().StopAll();
  cur_bgm.clear();
  m_bgm_effect_volumn = 1;
  m_bgm_max_volumn = 1;
  m_sfx_effect_volumn = 1;
  m_channel_gen = 10;
  map_channel_used.clear();
  arr_channel_unuse.clear();
  map_channel_sfx_volumn.clear();
}

// --- ambient groups ---

void CAudioRandomSfxData::Tick(double dt) {
  // The per-entry cooldowns run down even while a sound of the group plays, whereas wait_cd2, the
  // pause between sounds, runs only when none does.
  for (auto it = map_cd1.begin(); it != map_cd1.end();) {
    it->second -= dt;
    it = it->second <= 0 ? map_cd1.erase(it) : std::next(it);
  }
  if (curr_idx) return;
  wait_cd2 -= dt;
  TryPlay();
}

void CAudioRandomSfxData::TryPlay() {
  if (wait_cd2 > 0) return;
  wait_cd2 = 0;
  std::vector<std::size_t> candidates;
  int64_t total = 0;
  for (std::size_t i = 0; i < arr_sfx.size(); ++i) {
    if (map_cd1.count(i) || arr_sfx[i].chance <= 0) continue;
    candidates.push_back(i);
    total += arr_sfx[i].chance;
  }
  // With no entry ready, wait_cd2 stays at 0 and the choice is tried again on the next tick.
  if (candidates.empty()) return;
  // Weighted draw: with chances 30 and 70, r lies in 1 to 100. For r = 45 the first entry is too
  // small, r drops to 15, and the second entry is chosen.
  int64_t r = Eng().random().Range(1, std::max<int64_t>(total, 1));
  std::size_t chosen = candidates.back();
  for (std::size_t i : candidates) {
    if (arr_sfx[i].chance >= r) {
      chosen = i;
      break;
    }
    r -= arr_sfx[i].chance;
  }
  // Set before playing, so that an end reported during the call is not overwritten afterwards.
  curr_idx = chosen;
  // The end callback may run after the group has been replaced; a weak pointer lets it notice that
  // without keeping the old group alive.
  std::weak_ptr<CAudioRandomSfxData> self = weak_from_this();
  g_audio.fnPlaySfx(arr_sfx[chosen].file, std::nullopt, [self, chosen] {
    auto group = self.lock();
    if (!group) return;  // replaced or reset meanwhile
    const CRandomSfxData& entry = group->arr_sfx[chosen];
    if (entry.cd1 > 0) group->map_cd1[chosen] = entry.cd1;
    group->curr_idx.reset();
    group->wait_cd2 = entry.cd2;
  });
}

// --- fades and the manager ---

CAudioEffectData::CAudioEffectData(double start, double target, double total, std::function<void(int)> callback)
    : start_volumn(Clamp01(start)), target_volumn(Clamp01(target)), total_time(total),
      fn_callback(std::move(callback)) {}

// A total of zero or less finishes on the first tick, before the division. A fade from 1 to 0 over
// 2 seconds gives 0.75 after 0.5 seconds.
std::pair<double, bool> CAudioEffectData::Tick(double dt) {
  escape_time += dt;
  if (escape_time >= total_time) return {target_volumn, true};
  return {start_volumn + (target_volumn - start_volumn) * escape_time / total_time, false};
}

CAudioEffectMgr& CAudioEffectMgr::Singleton() {
  static CAudioEffectMgr mgr;
  return mgr;
}

void CAudioEffectMgr::PlayBgm(std::string_view file, bool looping, std::optional<double> fade) {
  if (g_audio.fnGetBgm().empty()) {
    // A cross-fade left from music stopped meanwhile would turn this one down and then
    // switch to the older music.
    map_fade_data.erase(0);
    g_audio.fnPlayBgm(file, looping);
    g_audio.fnSetBgmVolumn(1);
    bgm = std::string(file);
    return;
  }
  // bgm holds the music last asked for, which during a fade is not yet the one playing. Repeating
  // the request therefore does not restart the fade.
  if (file == bgm) return;
  bgm = std::string(file);
  const double seconds = fade.value_or(1.0);
  auto play = [file = std::string(file), looping] {
    g_audio.fnPlayBgm(file, looping);
    g_audio.fnSetBgmVolumn(1);
  };
  if (seconds <= 0) {
    map_fade_data.erase(0);
    play();
    return;
  }
  // The old music fades out under key 0 and the new one starts at full effect volume when the fade
  // ends. A further request meanwhile replaces this fade and its callback, so the file in between
  // is never started by it.
  BgmFade(0, 1, 0, seconds, [play](int) { play(); });
}

void CAudioEffectMgr::BgmFade(int key, double start, double target, double seconds,
                              std::function<void(int key)> callback) {
  // The erase is needed because emplace leaves an existing entry unchanged. The callback of the
  // replaced fade is dropped without being called.
  map_fade_data.erase(key);
  map_fade_data.emplace(key, CAudioEffectData(start, target, seconds, std::move(callback)));
}

// The old group goes first, so an empty list, or one whose files are all absent, simply ends the
// ambient sounds under this key.
void CAudioEffectMgr::PlayRandomSfx(int key, std::vector<CRandomSfxData> entries) {
  map_sfx_data.erase(key);
  std::erase_if(entries, [](const CRandomSfxData& e) { return IsNoFile(e.file); });
  if (entries.empty()) return;
  auto group = std::make_shared<CAudioRandomSfxData>(std::move(entries));
  group->wait_cd2 = kFirstAmbientWait;
  map_sfx_data.emplace(key, std::move(group));
}

void CAudioEffectMgr::Tick(double now) {
  // The first tick after a start or Forget advances nothing, and a clock that steps back counts as
  // no time passed.
  const double dt = last_run_time ? std::max(0.0, now - *last_run_time) : 0.0;
  last_run_time = now;
  if (!map_fade_data.empty()) {
    double volume = 1;
    std::vector<std::pair<int, std::function<void(int)>>> done;
    for (auto it = map_fade_data.begin(); it != map_fade_data.end();) {
      auto [value, finished] = it->second.Tick(dt);
      // Fades running together multiply: values of 0.5 and 0.8 give 0.4.
      volume *= Clamp01(value);
      if (finished) {
        done.emplace_back(it->first, std::move(it->second.fn_callback));
        it = map_fade_data.erase(it);
      } else {
        ++it;
      }
    }
    g_audio.fnSetBgmVolumn(volume);
    // Callbacks run after the loop because they may start or erase fades, which would disturb the
    // iterator. They also run after the volume is set, so that the 1 set by newly started music is
    // not overwritten by the finished fade's 0.
    for (auto& [key, callback] : done)
      if (callback) callback(key);
  }
  // A copy: a sound's end may replace groups.
  auto groups = map_sfx_data;
  for (auto& [key, group] : groups) group->Tick(dt);
}

void CAudioEffectMgr::Reset() {
  g_audio.fnReset();
  Forget();
}

// Clears only the manager's own records; fade callbacks are not called and the engine is not told
// to stop anything.
void CAudioEffectMgr::Forget() {
  last_run_time.reset();
  map_fade_data.clear();
  bgm.clear();
  map_sfx_data.clear();
}

// --- music rows and ambient groups from the tables ---

void g_fnPlayBgm(EBgm id) {
  Eng().console().Line("play_bgm\t" + std::to_string(static_cast<int>(id)));
  if (!wov_bgm) return;
  WovRecordPtr row = wov_bgm->GetDataSafe(static_cast<int>(id));
  if (!row) return;
  const std::string file(row->GetString("Bgm").value_or(""));
  if (IsNoFile(file)) return;
  const bool looping = row->GetInt("Looping").value_or(0) != 0;
  // Milliseconds become seconds, so 1500 gives 1.5. A missing cell gives 0 and thus an immediate
  // switch, not the one-second default of PlayBgm.
  const double fade = row->GetFloat("Fade_Out_Time").value_or(0) / 1000.0;
  g_audio.fnSetBgmMaxVolumn(Clamp01(row->GetFloat("Volume").value_or(100) / 100.0));
  CAudioEffectMgr::Singleton().PlayBgm(file, looping, fade);
}

void g_fnPlayEnvironmentSfx(int64_t group) {
  std::vector<CRandomSfxData> entries;
  const int rows = wov_sound_environment ? wov_sound_environment->GetRowCount().value_or(0) : 0;
  // Rows of this table are counted from 1, so the last index is rows itself.
  for (int row = 1; row <= rows; ++row) {
    WovRecordPtr r = wov_sound_environment->GetRowDataSafe(row);
    if (!r || r->GetInt("Group") != group) continue;
    const std::string file(r->GetString("Sound").value_or(""));
    if (IsNoFile(file)) continue;
    entries.push_back({file, r->GetInt("Chance").value_or(0), r->GetFloat("Parm1").value_or(0),
                       r->GetFloat("Parm2").value_or(0)});
  }
  // Called even when no row matched, so an unknown group silences the previous ambience instead of
  // leaving it running.
  CAudioEffectMgr::Singleton().PlayRandomSfx(0, std::move(entries));
}

// --- interval players ---

CAudioIntervalPlayMgr& CAudioIntervalPlayMgr::Singleton() {
  static CAudioIntervalPlayMgr mgr;
  return mgr;
}

void CAudioIntervalPlayMgr::Play(std::string_view file, std::optional<int> channel, AudioEndFn on_end) {
  // While the file is held, a further request is dropped together with its on_end.
  if (map_playing_name.count(file)) return;
  map_playing_name.emplace(file);
  g_audio.fnPlaySfx(file, channel, std::move(on_end));
  const double seconds = g_audio.fnGetAudioDuration(file, channel);
  // The name is released by a timer set to the sound's duration, independently of on_end. It is
  // copied because the view may not outlive the delayed call.
  After(seconds, [name = std::string(file)] { Singleton().map_playing_name.erase(name); });
}

CAudioIntervalRandomPlayMgr& CAudioIntervalRandomPlayMgr::Singleton() {
  static CAudioIntervalRandomPlayMgr mgr;
  return mgr;
}

// The group is locked by id for a time of its own, regardless of how long the sound lasts. With
// cd1 = 3 and cd2 = 8 the lock is drawn from 3 to 8 seconds; if cd2 is not larger, it is cd1.
void CAudioIntervalRandomPlayMgr::Play(const CAudioIntervalGroup& group) {
  if (map_playing.count(group.id)) return;
  map_playing.insert(group.id);
  g_audio.fnPlaySfx(group.arr_sound);
  const int64_t seconds = group.cd2 > group.cd1 ? Eng().random().Range(group.cd1, group.cd2) : group.cd1;
  After(static_cast<double>(seconds), [id = group.id] { Singleton().map_playing.erase(id); });
}

namespace audio {

// Returns the audio state to its initial values without asking the engine to stop sounds;
// CAudioEffectMgr::Reset is the call that does that.
void Reset() {
  g_audio = CAudio{};
  CAudioEffectMgr::Singleton().Forget();
  CAudioIntervalPlayMgr::Singleton().map_playing_name.clear();
  CAudioIntervalRandomPlayMgr::Singleton().map_playing.clear();
}

}  // namespace audio

}  // namespace game
