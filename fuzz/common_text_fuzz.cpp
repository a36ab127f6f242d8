// Feeds arbitrary bytes (names, label lines, numeric texts from the server) to the text helpers
// and checks what they promise: cuts are prefixes that never split a character, splitting and
// joining round-trip, trimming is stable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/language.h"
#include "game/script/common/common_function.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* eng = new engine::Engine(engine::Engine::Options{});
  eng->console().Clear();
  if (size == 0) return 0;
  const int64_t limit = data[0] % 40;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  const int64_t width = game::g_fnGetStrlengthInTextbox(text);
  Check(width >= 0);
  const std::string cut = game::g_fnTruncationName(text, limit);
  Check(text.compare(0, cut.size(), cut) == 0);
  Check(game::g_fnGetStrlengthInTextbox(cut) <= limit);
  const auto picked = game::g_fnPickCharFromUTF8Str(text);
  Check(picked.chars.size() == picked.codes.size());
  if (!picked.chars.empty()) {
    Check(game::g_fnConcatStringArr(picked.chars) == text);
    // A cut of a valid name ends on a character boundary.
    std::string whole;
    for (std::size_t i = 0; i < picked.chars.size() && whole.size() < cut.size(); ++i) whole += picked.chars[i];
    Check(whole == cut);
  }
  if (width > 0) Check(game::g_fnTruncationName(text, width) == text);

  const auto lines = game::g_fnSplitString(text, "\n", true);
  Check(game::g_fnConcatStringArr(lines, "\n") == text);
  (void)game::g_fnGetSimpleContent(lines, static_cast<int>(limit % 4), limit);
  game::CLanguageMgr::Get().ChangeLang("EN");
  (void)game::g_fnGetSimpleContent(lines, static_cast<int>(limit % 4), limit);
  game::CLanguageMgr::Reset();

  const std::string trimmed = game::g_fnStrTrim(text);
  Check(text.find(trimmed) != std::string::npos);
  Check(game::g_fnStrTrim(trimmed) == trimmed);

  (void)game::convertUnit(std::string_view(text));
  (void)game::g_fnConvertUnitByDigit(std::string_view(text), static_cast<int>(limit) - 5);
  (void)game::g_fnNumberToSeparatorString(std::string_view(text), static_cast<int>(limit % 5));
  (void)game::g_fnThousandsStringToNumber(text);
  (void)game::g_fnStrTrimDecimalZero(text);
  (void)game::g_fnFloatToPercentString(std::string_view(text), static_cast<int>(limit));
  (void)game::g_fnSplitUrl(text);
  (void)game::g_fnSplitStringToNumber(text, ",");
  if (auto found = game::g_fnStrFind(text, text.substr(text.size() / 2), limit - 20))
    Check(found->first >= 1 && found->last <= text.size());
  (void)game::g_fnSpotIdToGridMapXY(std::string_view(text));
  return 0;
}
