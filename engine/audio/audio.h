// The engine's audio as a stand-in: channels that play files once or looping at a volume, end
// callbacks on the engine clock, play durations from a table in the assets, sound groups played
// on display objects, and a call log that tests read. Nothing is heard.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/timers.h"

namespace engine {

class Engine;

class Audio {
 public:
  using EndFn = std::function<void()>;

  // The channel on which one-shot effects overlap; every other channel plays one sound at a time.
  static constexpr int kSharedChannel = -1;
  // Play durations: columns File (STRING) and Seconds (FLOAT), in the table format.
  static constexpr std::string_view kDurationTable = "/sound/sound_duration.wov";

  struct Sound {
    std::string file;
    int channel = 0;
    bool loop = false;
    double volume = 1;
  };

  explicit Audio(Engine& engine) : engine_(engine) {}
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Plays file on channel at volume. On a channel other than the shared one, the sound playing
  // there is stopped first. A one-shot sound ends after its duration (at once for a file without
  // one); a looping one plays until stopped. on_end is called once, when the sound ends or is
  // stopped.
  void Play(std::string_view file, bool loop, double volume, int channel, EndFn on_end = {});
  // Stops the sounds of file on channel.
  void Stop(std::string_view file, int channel);
  void StopChannel(int channel);
  void StopAll();
  // Sets the volume of the channel and of what plays on it now.
  void SetChannelVolume(int channel, double volume);
  // The volume last set for the channel, none when never set.
  std::optional<double> ChannelVolume(int channel) const;
  // Seconds the file plays, from the duration table; 0 for a file it does not list.
  double Duration(std::string_view file, int channel);
  // Plays a named sound group on a display object; the flags are the display scene's.
  void PlayGroup(std::string_view group, int64_t object, bool flag1, bool flag2);

  // What plays now, oldest first.
  std::vector<Sound> Playing() const;
  std::vector<Sound> Playing(int channel) const;
  bool IsPlaying(std::string_view file, int channel) const;

  // Every call made, oldest first: "Play <file> <channel> once|loop <volume>", "Stop <file>
  // <channel>", "StopChannel <channel>", "StopAll", "Volume <channel> <volume>", "PlayGroup
  // <group> <object> <flag1> <flag2>".
  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  struct Entry {
    Sound sound;
    EndFn on_end;
    TimerId timer = 0;  // 0: none (looping)
  };
  using Id = uint64_t;
  void Record(std::string call);
  // Removes the sounds that match and hands their end callbacks to the engine queue.
  void StopWhere(const std::function<bool(const Sound&)>& match);
  void Ended(Id id);
  void LoadDurations();

  Engine& engine_;
  std::map<Id, Entry> playing_;  // by start order
  Id next_id_ = 1;
  std::map<int, double> channel_volume_;
  std::optional<std::unordered_map<std::string, double>> durations_;
  std::vector<std::string> calls_;
};

}  // namespace engine
