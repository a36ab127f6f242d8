// Stands in for heroes: the owned heroes and the hero reference data.
// The feature that builds heroes deletes this file.
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace game {

// Until built: answers the fields put here; one hero of the hero table.
class CHeroInfo {
 public:
  int64_t id = 0;
  std::string name;
  std::string icon;
  std::string GetIcon() const { return icon; }
  std::string GetHeadImg() const { return "/image/icon/hero_head/head_" + std::to_string(id) + ".png"; }
};

// Until built: answers "no hero" unless heroes are put here; the owned heroes and every hero at
// its maximum values.
class CHeroInfoMgr {
 public:
  std::map<int64_t, CHeroInfo> owned;
  std::map<int64_t, CHeroInfo> all;
  const CHeroInfo* GetHeroInfoHaveGotById(int64_t id) const {
    auto it = owned.find(id);
    return it == owned.end() ? nullptr : &it->second;
  }
  const CHeroInfo* GetHeroMaxInfoById(int64_t id) const {
    auto it = all.find(id);
    return it == all.end() ? nullptr : &it->second;
  }
};

namespace stand_ins {
// Until built: answers the module set-up by putting an empty hero manager on the game client.
void InitHeroManager();
// The hero manager, or none before the game load.
const CHeroInfoMgr* Heroes();
}  // namespace stand_ins

}  // namespace game
