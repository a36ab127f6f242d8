// Alliance flags: a flag id packs a background, a pattern and a symbol picture, each 0 to 9, and
// the manager draws them into three image controls, bottom layer first.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Control;
}

namespace game {

struct FlagParts {
  int32_t symbol = 0;
  int32_t pattern = 0;
  int32_t background = 0;
  bool operator==(const FlagParts&) const = default;
};

class CAllianceFlagMgr {
 public:
  CAllianceFlagMgr();
  ~CAllianceFlagMgr();

  static FlagParts GetResIdByFlagId(int64_t flag_id);
  static int32_t GetFlagIdByResId(int32_t symbol, int32_t pattern, int32_t background);
  // The layer's path for picture n; none outside 0 to 9.
  std::optional<std::string> GetBgImgByResId(int64_t n) const;
  std::optional<std::string> GetPatternImgByResId(int64_t n) const;
  std::optional<std::string> GetSymbolImgByResId(int64_t n) const;
  static constexpr int32_t GetImgMinId() { return 0; }
  static constexpr int32_t GetImgMaxId() { return 9; }
  static constexpr int32_t GetDefaultFlagId() { return 0; }
  // Sets the three images; a missing control or a picture without a path changes none of them,
  // prints one console line and gives false.
  bool SetFlagImgByResId(engine::Control* background, int64_t bg_n, engine::Control* pattern, int64_t pattern_n,
                         engine::Control* symbol, int64_t symbol_n) const;
  bool SetFlagImgByFlagId(engine::Control* background, engine::Control* pattern, engine::Control* symbol,
                          int64_t flag_id) const;

 private:
  static std::optional<std::string> Lookup(const std::array<std::string, 10>& paths, int64_t n);
  std::array<std::string, 10> symbols_, patterns_, backgrounds_;
};

namespace alliance_flag_mgr {
// The module load: puts the flag manager on the game client.
void Init();
}  // namespace alliance_flag_mgr

}  // namespace game
