// Feeds arbitrary bytes to the server-table replacement of two accessors of one file name and
// walks every record of the result; a refused table must leave the old data in both.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/engine.h"
#include "game/login_res/common/wov_accessor.h"

namespace {

constexpr std::string_view kBase = "wov 1\nId:INT\tName:STRING\tRate:FLOAT\n1\ta\t0.5\n2\tb\t1\nend\n";

struct World {
  engine::Engine eng{{.resource_root = "/nonexistent"}};
  game::CWovAccessor earlier{"fuzz.wov", false};
  game::CWovAccessor later{"fuzz.wov", false};
};

void Walk(game::CWovAccessor& a) {
  const auto rows = a.GetRowCount().value_or(0);
  const auto cols = a.GetColCount().value_or(0);
  for (int row = 1; row <= rows; ++row) {
    game::WovRecordPtr r = a.GetRowDataSafe(row);
    if (!r || a.GetData(r->id()) != r) __builtin_trap();
    for (int n = 0; n <= cols + 1; ++n) (void)r->GetColData(n);
    (void)r->GetNumber("Id");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();
  auto& finder = game::CWovAccessorFinder::Get();
  if (!finder.ReplaceFromServer("fuzz.wov", kBase)) __builtin_trap();
  world->eng.console().Clear();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool replaced = finder.ReplaceFromServer("fuzz.wov", bytes);
  if (!replaced && (world->earlier.GetRowCount() != 2 || world->later.GetRowCount() != 2 ||
                    world->eng.console().Count() != 1))
    __builtin_trap();
  if (world->earlier.wov() != world->later.wov()) __builtin_trap();
  Walk(world->earlier);
  Walk(world->later);
  return 0;
}
