// What the upgrade screens of a building and of a technology share, over their subject: the
// screen's wiring to its open, close and update events, the condition list filled section by
// section, its caption rows, and the looks of the conditions both lists show.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/event/events.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info.h"
#include "game/script/building/building_prefab.h"

namespace game {

// A caption row of a condition list.
#define PREFAB_CONTROLS_CBuildingContentDescPrefab(ONE, ARRAY) ONE(lb_desc, Label, 1)
class CBuildingContentDescPrefab : public CPrefabGui {
  PREFAB_PIECE(CBuildingContentDescPrefab)
  explicit CBuildingContentDescPrefab(std::string text) : CBuildingContentDescPrefab(kTypeName, std::move(text)) {}
  std::string desc;

 protected:
  CBuildingContentDescPrefab(std::string_view type_name, std::string text)
      : CPrefabGui(type_name), desc(std::move(text)) {}
  void VirtualScrollListInitFinish() override;
};

// Fills the condition list of an upgrade screen section by section: caption rows (row template
// 0) and condition rows (template 1), and a separator line (template 2) before the first row of a
// section once an earlier section has rows.
class CUpgradeConditionList {
 public:
  static constexpr int kCaptionRow = 0;
  static constexpr int kConditionRow = 1;
  static constexpr int kLineRow = 2;

  // The list's row templates: captions, conditions and separator lines.
  static void SetTemplates(engine::Control* list, const char* caption, const char* condition, const char* line);

  // Clears the piece's list.
  CUpgradeConditionList(CPrefabGui& piece, engine::Control* list);

  // The rows that follow begin a section.
  void NextSection() { section_has_rows_ = false; }
  template <class Row, class... A>
  Row* Caption(A&&... args) {
    return Add<Row>(kCaptionRow, std::forward<A>(args)...);
  }
  template <class Row, class... A>
  Row* Condition(A&&... args) {
    return Add<Row>(kConditionRow, std::forward<A>(args)...);
  }

 private:
  template <class Row, class... A>
  Row* Add(int template_number, A&&... args) {
    Separate();
    return piece_.AddScrollListNode<Row>(list_, template_number, std::forward<A>(args)...);
  }
  void Separate();

  CPrefabGui& piece_;
  engine::Control* list_;
  bool any_rows_ = false;
  bool section_has_rows_ = false;
};

// A building condition: the building's name and icon with the level needed, red while unmet.
void g_fnDrawBuildingCondition(const CBuildingInfo* building, int64_t level, bool met, engine::Control* text,
                               engine::Control* icon);

// A resource the next level costs: its kind (1 to 3) and amount, the amounts of every kind, and
// whether large amounts are written short.
struct CResourceCost {
  int kind = 0;
  int64_t need = 0;
  std::vector<int64_t> costs;
  bool simple = false;
};
// The held amount against the cost, red while short, with the resource's icon; the holding is
// written short once the holding of any costed kind reaches short_from. Answers whether the
// player is short.
bool g_fnDrawResourceCondition(const CResourceCost& cost, int64_t short_from, engine::Control* text,
                               engine::Control* icon);

// The held count of a level material against the count needed, red while short, with the item's
// icon. Answers whether the player is short.
bool g_fnDrawItemCondition(int32_t item_id, int64_t need, engine::Control* text, engine::Control* icon);

// A running job that holds the next one up: the job's next level and its time left.
std::string g_fnRunningConditionText(const std::string& next_level, int64_t remain);

// An upgrade screen of one subject (a building kind or slot, a technology), one controller per
// subject: the building family's frame, whose back returns to the screen below; the open event,
// the close event when it concerns the subject, and the updates that may change what it shows.
class CUpgradeScreenUI : public CBuildingFramedScreen {
 protected:
  CUpgradeScreenUI(std::string name, int open_event, int close_event, std::initializer_list<int> update_events);
  // Opens the screen when the event names its subject.
  virtual void OnOpen(const engine::EventArgs& args) = 0;
  virtual bool ClosedBy(const engine::EventArgs& args) const = 0;
  virtual void OnUpdate(const engine::EventArgs& args) = 0;
};

// Registers the upgrade screen of class T under the name, made for its subject.
template <class T, class... A>
void g_fnCheckUpgradeScreen(const std::string& name, A... subject) {
  CUIManage::Singleton().CheckUI(name, [subject...](std::string screen) {
    return std::make_unique<T>(std::move(screen), subject...);
  });
}

}  // namespace game
