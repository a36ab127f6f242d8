#include "game/script/common/game_wov.h"

#include <memory>
#include <vector>

namespace game {

#define GAME_WOV_DEFINE(global, file, load) CWovAccessor* global = nullptr;
GAME_WOV_TABLES(GAME_WOV_DEFINE)
#undef GAME_WOV_DEFINE

namespace game_wov {

namespace {
std::vector<std::unique_ptr<CWovAccessor>>& Owned() {
  static std::vector<std::unique_ptr<CWovAccessor>> owned;
  return owned;
}

CWovAccessor* Open(const char* file, bool load) {
  Owned().push_back(std::make_unique<CWovAccessor>(file, load));
  return Owned().back().get();
}
}  // namespace

void Init() {
  Release();
#define GAME_WOV_OPEN(global, file, load) global = Open(file, load);
  GAME_WOV_TABLES(GAME_WOV_OPEN)
#undef GAME_WOV_OPEN
}

void Release() {
  auto& owned = Owned();
  auto ours = [&](CWovAccessor* p) {
    for (const auto& a : owned)
      if (a.get() == p) return true;
    return false;
  };
#define GAME_WOV_FORGET(global, file, load) \
  if (ours(global)) global = nullptr;
  GAME_WOV_TABLES(GAME_WOV_FORGET)
#undef GAME_WOV_FORGET
  owned.clear();
}

}  // namespace game_wov

}  // namespace game
