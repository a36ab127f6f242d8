// Feeds arbitrary bytes to the dictionary loader as a base and as an overlay, and as a pending
// download, then looks every key up and formats its text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "game/launch_res/string_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine eng({});
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto& d = eng.dictionary();
  d.Clear();
  eng.console().Clear();
  auto source = engine::Dictionary::Parse(bytes);
  bool loaded = d.LoadBytes("fuzz.xml", bytes, "EN", false);
  if (loaded != source.has_value()) __builtin_trap();
  d.LoadBytes("fuzz.xml", bytes, "PT", true);
  d.HandOver("mail_fuzz_PT", std::string(bytes));
  d.LoadPending("mail_fuzz_PT", "EN", "PT", false);
  d.DropPending("mail_fuzz_PT");
  if (source)
    for (const auto& entry : *source) {
      if (!d.Has(entry.key) && !entry.texts.empty() && entry.texts.front().first == "EN") __builtin_trap();
      (void)d.Translate(entry.key);
      (void)d.Translate(entry.key + "_PT");
      (void)game::g_fnStringFormat(entry.key, 1, 2.5, "x", std::nullopt);
    }
  return 0;
}
