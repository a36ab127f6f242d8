/*
 * Keeps a record of which sounds count as playing and ends each one-shot through an engine timer.
 * Play adds an entry under a rising id; the entry leaves either through Ended, when its timer
 * fires, or through StopWhere, which the stop calls and a replacing Play share. Both paths hand on
 * the end callback, Ended by calling it directly and StopWhere by posting it to the engine's event
 * queue. Durations are read from the table on first need and kept.
 */
#include "engine/audio/audio.h"

#include <fmt/format.h>

#include "engine/core/engine.h"

namespace engine {

// Pending timers capture this, so they are cancelled before the object goes. End callbacks of
// sounds still playing are dropped, not run.
Audio::~Audio() {
  for (const auto& [id, e] : playing_)
    if (e.timer) engine_.timers().Cancel(e.timer);
}

void Audio::Record(std::string call) { calls_.push_back(std::move(call)); }

void Audio::Play(std::string_view file, bool loop, double volume, int channel, EndFn on_end) {
  Record(fmt::format("Play {} {} {} {}", file, channel, loop ? "loop" : "once", volume));
  // Must come before the new entry is added: the match is by channel alone and would remove the
  // new sound as well.
  if (channel != kSharedChannel) StopWhere([&](const Sound& s) { return s.channel == channel; });
  const Id id = next_id_++;
  Entry entry{Sound{std::string(file), channel, loop, volume}, std::move(on_end), 0};
  // The timer captures the id, not an iterator, so Ended can look the entry up again and do
  // nothing if it has gone. Looping sounds keep timer 0.
  if (!loop)
    entry.timer = engine_.timers().Once(Duration(file, channel), [this, id](TimerId, double) { Ended(id); });
  playing_.emplace(id, std::move(entry));
}

void Audio::Ended(Id id) {
  auto it = playing_.find(id);
  if (it == playing_.end()) return;
  // The callback is moved out and the entry erased before the call, so a callback that plays the
  // next sound on this channel does not find the ended one there and stop it.
  EndFn fn = std::move(it->second.on_end);
  playing_.erase(it);
  if (fn) fn();
}

void Audio::StopWhere(const std::function<bool(const Sound&)>& match) {
  std::vector<EndFn> ended;
  for (auto it = playing_.begin(); it != playing_.end();) {
    if (!match(it->second.sound)) {
      ++it;
      continue;
    }
    if (it->second.timer) engine_.timers().Cancel(it->second.timer);
    if (it->second.on_end) ended.push_back(std::move(it->second.on_end));
    // erase returns the next entry, so the loop moves on without touching the removed one.
    it = playing_.erase(it);
  }
  // The callbacks run behind the current call, as every engine report does.
  for (EndFn& fn : ended) engine_.events().Post(std::move(fn));
}

void Audio::Stop(std::string_view file, int channel) {
  Record(fmt::format("Stop {} {}", file, channel));
  StopWhere([&](const Sound& s) { return s.channel == channel && s.file == file; });
}

// With kSharedChannel this stops every overlapping effect at once.
void Audio::StopChannel(int channel) {
  Record(fmt::format("StopChannel {}", channel));
  StopWhere([&](const Sound& s) { return s.channel == channel; });
}

void Audio::StopAll() {
  Record("StopAll");
  StopWhere([](const Sound&) { return true; });
}

void Audio::SetChannelVolume(int channel, double volume) {
  Record(fmt::format("Volume {} {}", channel, volume));
  // Remembered for ChannelVolume even when nothing plays on the channel. Play does not consult it:
  // a later sound starts at the volume passed to Play.
  channel_volume_[channel] = volume;
  for (auto& [id, e] : playing_)
    if (e.sound.channel == channel) e.sound.volume = volume;
}

std::optional<double> Audio::ChannelVolume(int channel) const {
  auto it = channel_volume_.find(channel);
  if (it == channel_volume_.end()) return std::nullopt;
  return it->second;
}

void Audio::LoadDurations() {
  // The empty map is set before anything can fail, which marks the load as tried. A missing or bad
  // table is therefore reported once, and every duration is then 0.
  durations_.emplace();
  auto bytes = engine_.ReadResource(kDurationTable);
  if (!bytes) {
    engine_.console().Line("audio: no duration table \"" + std::string(kDurationTable) + "\"");
    return;
  }
  TableLoad load = engine_.tables().LoadBytes("sound_duration.wov", *bytes);
  if (!load.table) return;  // the reader has said why
  const auto file_col = load.table->ColIndex("File");
  const auto seconds_col = load.table->ColIndex("Seconds");
  if (!file_col || !seconds_col) {
    engine_.console().Line("audio: the duration table lacks its File or Seconds column");
    return;
  }
  for (int row = 0; row < load.table->RowCount(); ++row) {
    auto file = load.table->TextAt(row, *file_col);
    auto seconds = load.table->FloatAt(row, *seconds_col);
    // Rows with an unreadable cell or negative seconds are skipped; if a file is listed twice, the
    // later row wins.
    if (file && seconds && *seconds >= 0) (*durations_)[std::string(*file)] = *seconds;
  }
}

double Audio::Duration(std::string_view file, int /*channel*/) {
  if (!durations_) LoadDurations();
  auto it = durations_->find(std::string(file));
  return it == durations_->end() ? 0.0 : it->second;
}

// Only logged: a group gets no entry in playing_, so Playing and the stop calls do not see it.
void Audio::PlayGroup(std::string_view group, int64_t object, bool flag1, bool flag2) {
  Record(fmt::format("PlayGroup {} {} {} {}", group, object, flag1, flag2));
}

std::vector<Audio::Sound> Audio::Playing() const {
  std::vector<Sound> out;
  // Ids only rise and the map is sorted by id, so this walk gives start order.
  for (const auto& [id, e] : playing_) out.push_back(e.sound);
  return out;
}

std::vector<Audio::Sound> Audio::Playing(int channel) const {
  std::vector<Sound> out;
  for (const auto& [id, e] : playing_)
    if (e.sound.channel == channel) out.push_back(e.sound);
  return out;
}

bool Audio::IsPlaying(std::string_view file, int channel) const {
  for (const auto& [id, e] : playing_)
    if (e.sound.channel == channel && e.sound.file == file) return true;
  return false;
}

}  // namespace engine
