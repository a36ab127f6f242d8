// Battle records: a battle's init data and its instruction record as record text in one file of
// a fixed folder, named by the battle's sync id, and the replay of such a file in the battle state.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/instruction/instruction_manager.h"

namespace game {

// The folder of the working directory that holds the records.
inline constexpr const char* kBattleRecordFolder = "battle_records";

struct SBattleRecord {
  std::shared_ptr<SBattleInitData> init_battle_data;
  std::vector<SInstructionRecord> array_instruction;
};

// "<sync id>.br"; "0.br" without a sync id.
std::string g_fnBattleRecordFileName(const SBattleInitData& data);
// "g_battle_record =" and the record text of the map of init data and instructions, no final
// line break. Texts keep quotes and line breaks (record text escapes them).
std::string g_fnBattleRecordText(const SBattleInitData& data, const std::vector<SInstructionRecord>& instructions);
// The record of a record file's text, or none with why. Only the eight instruction kinds are
// kept; nothing of the text runs.
std::optional<SBattleRecord> g_fnReadBattleRecord(std::string_view text, std::string* why);

// Writes the running battle's record into the folder (through a temporary file, never through a
// link); false with a console line when there is no battle or it cannot be written.
bool g_fnRecordCurrentBattle();
// Replays a record file in the battle state, as a battle of type Record whose result does
// nothing; a running battle, a file that does not read or a bad record: a console line, nothing.
void g_fnPlayBattleRecord(const std::string& path);

}  // namespace game
