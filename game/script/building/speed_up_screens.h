// The speed-up screens that a building upgrade and a research share, over the job they speed up:
// the list of speed-up items with the diamond finish of the remaining time, and the tip that uses
// a chosen count of one item. A derived class says what its job is and what the server is asked.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/event/events.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/building_prefab.h"

namespace game {

// The time of a running job as the speed-up screens count it, in seconds.
struct CSpeedUpTime {
  // The list shows the countdown; the tip stays open.
  bool running = false;
  int64_t remain = 0;
  int64_t full = 0;
  // The time left past the VIP free time.
  int64_t beyond = 0;
};

// What the list shows of its job.
struct CSpeedUpJob {
  std::string title;
  CSpeedUpTime time;
  // The VIP finish is free; otherwise it costs the price, none when the tables cannot price it.
  bool free = false;
  std::optional<int64_t> price;
};

class CSpeedUpListPrefab;

// A speed-up item row of a list: the tap on a held item goes to the list's job.
class CSpeedUpItemRowPrefab : public CUseOrBuyItemRowPrefab {
 public:
  CSpeedUpItemRowPrefab(std::string_view type_name, ItemPtr item, CSpeedUpListPrefab& list)
      : CUseOrBuyItemRowPrefab(type_name, std::move(item)), list_(list) {}

 protected:
  void Use() override;

 private:
  CSpeedUpListPrefab& list_;
};

// The list of speed-up items of a job, with its countdown and the diamond finish.
class CSpeedUpListPrefab : public CBuildingUseItemMainPrefab {
 public:
  // finish_key: the finish button's text while the finish costs diamonds.
  CSpeedUpListPrefab(std::string_view type_name, engine::Scene* scene, const char* finish_key);

  // The job part and the item rows.
  void UpdateAll();
  // The job's title and countdown, and the finish: free, or its price.
  void Update();
  // A row per speed-up item offered for the time past the free time: the owned ones first.
  void UpdateScl();
  // The item rows again, at the same scroll place.
  void ItemUseUpdate();

 protected:
  // The job shown; none without one.
  virtual std::optional<CSpeedUpJob> Job() const = 0;
  // What Update does without a job; by default nothing.
  virtual void NoJob() {}
  virtual void AddItemRow(const ItemPtr& item) = 0;
  // A row's tap on a held item.
  virtual void UseItem(const CItemOne& item) = 0;
  virtual void OnClickFinish() = 0;

 private:
  friend class CSpeedUpItemRowPrefab;
  const char* finish_key_;
};

// The tip that uses a chosen count of one speed-up item on the job.
class CSpeedUpTipPrefab : public CBuildingUseTipPrefab {
 public:
  // close_event closes the tip; once the job's time is up both it and list_close_event are raised.
  CSpeedUpTipPrefab(std::string_view type_name, engine::Scene* scene, int close_event, int list_close_event);

  // The tip for the item on the job shown: the count proposed, the item and the count's look.
  void Open(int32_t item);
  // The items that fit in the time past the free time: at least one, at most those owned.
  int64_t GetRecommendUseItem() const;
  // Enough items to cover the time left, at most those owned.
  int64_t GetMaxUseItem() const;
  int64_t GetAfterUseItemTime() const;
  // Uses the chosen count, if any, and closes the tip.
  void OnUseClick();
  // The count, the bar and the time left after use; closes the tip and the list once the time is up.
  void RedrawCount() override;

  // A single owned item that does not reach into the free time is used at once, without the tip.
  static bool UsedAtOnce(int64_t owned, int64_t value, int64_t beyond);

 protected:
  // The job's time; none without a job.
  virtual std::optional<CSpeedUpTime> Time() const = 0;
  virtual void UseItems(int32_t count) = 0;
  int64_t MaxCount() const override { return GetMaxUseItem(); }

 private:
  int close_event_;
  int list_close_event_;
};

// The screen of a speed-up list: the building family's frame, its title, the list drawn on each
// show and its job part every second. The open event opens it on the job it names; the close
// event, which the frame's back raises, closes it.
class CSpeedUpListUI : public CBuildingFramedScreen {
 protected:
  CSpeedUpListUI(std::string name, int open_event, int close_event);
  template <class List>
  List* MakeList() {
    List* list = CreatePrefab<List>(gui_scene);
    list_ = list;
    AddFramed(list);
    return list;
  }
  // Takes the job an open event names; false leaves the screen as it is.
  virtual bool Take(const engine::EventArgs& args) = 0;

  std::string Title() const override;
  void Redraw() override;
  void Tick() override;

 private:
  CSpeedUpListPrefab* list_ = nullptr;
};

// The screen of a speed-up tip over a dimmed backdrop: the open event opens it on the item and
// the job it names, the close event closes it.
class CSpeedUpTipUI : public CBuildingUseTipUI {
 protected:
  CSpeedUpTipUI(std::string name, int open_event, int close_event);
  // Takes the item and the job an open event names; false leaves the screen as it is.
  virtual bool Take(const engine::EventArgs& args) = 0;
};

}  // namespace game
