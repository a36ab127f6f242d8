// What the army screens share. The barracks screen and the army manage screen are one framed
// screen over their subject (the barracks: every army; the manage screen: one army of the edit
// copy), and their pages fill their lists the same way; the hero and soldier pickers over the
// manage screen are one sub-screen over a slot of the edit copy, with cells chosen alike.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/army/army_ui_common.h"
#include "game/script/building/building_prefab.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_client_access.h"

namespace game {

// A screen of the barracks: the building family's framed screen around its page. It opens on its
// open event, fills the page's list anew on the events that change the subject, and leaves on its
// close event.
template <class Page>
class CArmyScreenUI : public CBuildingFramedScreen {
 public:
  Page* ui_main = nullptr;

 protected:
  struct Events {
    int open;
    int close;
    // Those after which the page's list is filled anew.
    std::vector<int> refill;
  };
  // back: the frame's back action (its close closes the whole stack).
  CArmyScreenUI(std::string name, std::string title_key, std::function<void()> back, const Events& events)
      : CBuildingFramedScreen(std::move(name), std::move(back)), title_key_(std::move(title_key)) {
    ui_main = CreatePrefab<Page>(gui_scene);
    AddFramed(ui_main);
    SetEventCallback(events.open, [this](const engine::EventArgs& args) { VirtualOpen(args); });
    SetEventCallback(events.close, [this](const engine::EventArgs& args) { VirtualClose(args); }, false);
    for (int id : events.refill)
      SetEventCallback(id, [this](const engine::EventArgs& args) { VirtualRefill(args); }, false);
  }

  // Shows the screen under its title.
  void Open() {
    ui_bg->SetTitle(Title());
    Init();
  }
  // The server hears the auto-supply choices of the edit, then the screen closes.
  void Leave() {
    game_client::Armies().SendAutoSupply();
    Close();
  }

  virtual void VirtualOpen(const engine::EventArgs& args) = 0;
  virtual void VirtualClose(const engine::EventArgs& args) = 0;
  virtual void VirtualRefill(const engine::EventArgs& args) = 0;
  std::string Title() const override { return g_fnStringFormat(title_key_); }
  void Redraw() override {}

 private:
  std::string title_key_;
};

namespace army_ui {

// What a page's list counts (armies, unlocked slots): a player property's value and its maximum.
struct ListCount {
  int64_t value = 0;
  int64_t max = 0;
};
// max_without_row stands for the maximum when the property has no row.
ListCount CountOf(int property, int64_t max_without_row);

// Fills a page's list anew: add_rows() adds the subject's rows; while the count is below its
// maximum a last row of class Pointer (template pointer_template, made with args) leads to the
// research of more.
template <class Pointer, class AddRows, class... A>
void FillList(CPrefabGui& page, engine::Control* list, const ListCount& count, AddRows add_rows, int pointer_template,
              A&&... args) {
  page.ClearScrollList(list);
  add_rows();
  if (count.value < count.max) page.AddScrollListNode<Pointer>(list, pointer_template, std::forward<A>(args)...);
}

}  // namespace army_ui

// A picker over the army manage screen: a sub-screen of the plain frame around its panel, opened
// on the slot of the edit copy its open event names (texts 1 and 2; the integer: the slot's
// hero or 0) and closed by its close event, which the frame's close raises.
template <class Panel>
class CArmyPickUI : public CFramedScreen {
 public:
  Panel* ui_main = nullptr;

 protected:
  CArmyPickUI(std::string name, int open, int close) : CFramedScreen(std::move(name)) {
    unique_no_manage = true;
    MakeFrame({.kind = EBgPrefabType::None, .close = Raising(close)});
    ui_main = CreateFramed<Panel>(gui_scene);
    SetEventCallback(open, [this](const engine::EventArgs& args) {
      const std::optional<std::pair<int64_t, int>> at = army_ui::SlotOf(args);
      if (!at) return;
      VirtualOpen(args.i, at->first, at->second);
      Init();
    });
    SetEventCallback(close, [this](const engine::EventArgs&) { Close(); }, false);
  }

  // Before the screen shows.
  virtual void VirtualOpen(int64_t hero, int64_t army, int slot) = 0;
};

// A cell of a picker's list: a radio box named after its class and subject, chosen by its
// button, its mark shown while it is the chosen one; each choice tells the picker (VirtualChosen).
class CArmyPickCellPrefab : public CGameRadioBox {
 protected:
  CArmyPickCellPrefab(std::string_view type_name, CGameRadioBoxManager* group, int64_t subject_id);
  // Takes the cell's button and mark once its row is bound.
  void BindPick(engine::Control* button, engine::Control* mark);
  virtual void VirtualChosen() = 0;
  void VirtualOnSelected() final;
  void VirtualOnUnSelected() final;

 private:
  engine::Control* mark_ = nullptr;
};

}  // namespace game
