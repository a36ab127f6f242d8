// Feeds arbitrary bytes to the table parser: a refusal is one short line, and a table that
// parses reads every cell back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/table/table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::TableLoad load = engine::TableReader::Parse("fuzz.wov", bytes);
  if (!load.table) {
    // A refusal is always one short line.
    if (load.error.empty() || load.error.find('\n') != std::string::npos || load.error.size() > 400) __builtin_trap();
    return 0;
  }
  const engine::Table& t = *load.table;
  for (int row = 0; row < t.RowCount(); ++row) {
    auto id = t.GetRowId(row);
    if (!id || t.RowIndex(*id) != row) __builtin_trap();
    for (int col = 0; col <= t.ColCount(); ++col) {
      (void)t.IntAt(row, col);
      (void)t.FloatAt(row, col);
      (void)t.TextAt(row, col);
      (void)t.GetInt(*id, col);
      (void)t.GetFloat(*id, col);
      (void)t.GetString(*id, col);
      if (auto name = t.ColName(col)) (void)t.GetStringAt(row, *name);
    }
  }
  return 0;
}
