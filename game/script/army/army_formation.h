// The stored formation of an army as the army screens show and open it. The formation editor
// stands above the armies and hands down, at its module load, how to find it; none found draws
// nothing and opens nothing.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace game {

class CArmyFormation {
 public:
  virtual ~CArmyFormation() = default;
  // Opens the edit of the army's formation.
  virtual void StartSetting(int64_t army_id) = 0;
  // The image of the army's stored formation at that size; none when it cannot be drawn.
  virtual std::optional<std::string> DrawFormation(int64_t army_id, double width, double height) const = 0;
};

namespace army_formation {
using Finder = CArmyFormation* (*)();
void HandDown(Finder find);
// The editor, or null when none was handed down or none is there.
CArmyFormation* Find();
}  // namespace army_formation

}  // namespace game
