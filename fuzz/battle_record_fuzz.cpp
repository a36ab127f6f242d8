// Feeds arbitrary text to the battle record reader: a refusal is one short line; a record that
// reads writes back as text that reads again to the same record text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/script/battle_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto record = game::g_fnReadBattleRecord(text, &why);
  if (!record) {
    if (why.empty() || why.size() > 400) __builtin_trap();
    return 0;
  }
  const std::string again = game::g_fnBattleRecordText(*record->init_battle_data, record->array_instruction);
  const auto reread = game::g_fnReadBattleRecord(again, &why);
  if (!reread || game::g_fnBattleRecordText(*reread->init_battle_data, reread->array_instruction) != again) __builtin_trap();
  return 0;
}
