// Feeds arbitrary bytes to the table parser and, when they parse, reads every cell back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/table/table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::TableLoad load = engine::TableReader::Parse("fuzz.wov", bytes);
  if (!load.table) return 0;
  const engine::Table& t = *load.table;
  for (int row = 0; row < t.RowCount(); ++row) {
    auto id = t.GetRowId(row);
    if (!id) continue;
    for (int col = 0; col < t.ColCount(); ++col) {
      (void)t.GetInt(*id, col);
      (void)t.GetFloat(*id, col);
      (void)t.GetString(*id, col);
      if (auto name = t.ColName(col)) (void)t.GetStringAt(row, *name);
    }
  }
  return 0;
}
