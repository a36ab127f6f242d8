/*
 * Turns packed alliance flag ids into picture paths and puts them on three layered controls. The
 * constructor fills one path table per layer, and each path query goes through a single range
 * check. An id is first split into its parts, then each part is looked up in its own table. Init
 * also hands the chat code a callback that resolves flag ids through the manager on the game
 * client.
 */
#include "game/script/alliance/alliance_flag_mgr.h"

#include <memory>

#include "engine/gui/control.h"
#include "game/launch_res/common/engine_access.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"

namespace game {

// The loop's limits must stay within the ten slots of each array, since the number is used
// directly as the index.
CAllianceFlagMgr::CAllianceFlagMgr() {
  for (int n = GetImgMinId(); n <= GetImgMaxId(); ++n) {
    const std::string number = std::to_string(n);
    symbols_[n] = "/image/icon/alliance/alliance_a" + number + ".png";
    patterns_[n] = "/image/icon/alliance/alliance_b" + number + ".png";
    backgrounds_[n] = "/image/icon/alliance/alliance_c" + number + ".png";
  }
}

CAllianceFlagMgr::~CAllianceFlagMgr() = default;

// Each part takes two decimal digits, symbol lowest: 30507 gives symbol 7, pattern 5 and
// background 3. Nothing is range-checked here; 1200 gives pattern 12, which the lookup then
// refuses.
FlagParts CAllianceFlagMgr::GetResIdByFlagId(int64_t flag_id) {
  return {static_cast<int32_t>(flag_id % 100), static_cast<int32_t>(flag_id / 100 % 100),
          static_cast<int32_t>(flag_id / 10000 % 100)};
}

// Inverse of GetResIdByFlagId while each part is 0 to 99: 7 + 500 + 30000 = 30507. A larger part
// would spill into the next one's digits.
int32_t CAllianceFlagMgr::GetFlagIdByResId(int32_t symbol, int32_t pattern, int32_t background) {
  return symbol + 100 * pattern + 10000 * background;
}

std::optional<std::string> CAllianceFlagMgr::Lookup(const std::array<std::string, 10>& paths, int64_t n) {
  // Compared as 64-bit before the cast to an index, so a negative or huge number cannot wrap into
  // the table.
  if (n < GetImgMinId() || n > GetImgMaxId()) return std::nullopt;
  return paths[static_cast<std::size_t>(n)];
}

std::optional<std::string> CAllianceFlagMgr::GetBgImgByResId(int64_t n) const { return Lookup(backgrounds_, n); }
std::optional<std::string> CAllianceFlagMgr::GetPatternImgByResId(int64_t n) const { return Lookup(patterns_, n); }
std::optional<std::string> CAllianceFlagMgr::GetSymbolImgByResId(int64_t n) const { return Lookup(symbols_, n); }

bool CAllianceFlagMgr::SetFlagImgByResId(engine::Control* background, int64_t bg_n, engine::Control* pattern,
                                         int64_t pattern_n, engine::Control* symbol, int64_t symbol_n) const {
  // All three paths are resolved before any control is touched, so a failure cannot leave a flag
  // half changed.
  const auto bg_path = GetBgImgByResId(bg_n);
  const auto pattern_path = GetPatternImgByResId(pattern_n);
  const auto symbol_path = GetSymbolImgByResId(symbol_n);
  if (!background || !pattern || !symbol || !bg_path || !pattern_path || !symbol_path) {
    Eng().console().Line("error !!! CAllianceFlagMgr_SetFlagImgByRsId fail");
    return false;
  }
  background->image = *bg_path;
  pattern->image = *pattern_path;
  symbol->image = *symbol_path;
  return true;
}

bool CAllianceFlagMgr::SetFlagImgByFlagId(engine::Control* background, engine::Control* pattern,
                                          engine::Control* symbol, int64_t flag_id) const {
  if (!background || !pattern || !symbol) {
    Eng().console().Line("error !!! CAllianceFlagMgr_SetFlagImgByFlagId fail");
    return false;
  }
  const FlagParts parts = GetResIdByFlagId(flag_id);
  return SetFlagImgByResId(background, parts.background, pattern, parts.pattern, symbol, parts.symbol);
}

namespace alliance_flag_mgr {
void Init() {
  g_fnHandDownChatFlagImages([](int64_t flag_id) -> std::optional<SChatFlagImages> {
    // The manager is looked up on each call and not captured, so the callback can be installed
    // before the manager exists and follows a later replacement.
    const CAllianceFlagMgr* flags = game_client::Find(&CGameClient::mgr_alliance_flag);
    if (!flags) return std::nullopt;
    const FlagParts parts = CAllianceFlagMgr::GetResIdByFlagId(flag_id);
    // Unlike SetFlagImgByResId, one part out of range leaves only its own path empty and the other
    // two are still given.
    return SChatFlagImages{flags->GetBgImgByResId(parts.background), flags->GetPatternImgByResId(parts.pattern),
                           flags->GetSymbolImgByResId(parts.symbol)};
  });
  if (g_game_client) g_game_client->mgr_alliance_flag.reset(std::make_unique<CAllianceFlagMgr>());
}
}  // namespace alliance_flag_mgr

}  // namespace game
