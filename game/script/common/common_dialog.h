// The common dialog: a popup any feature raises with one call, holding a title, a text, a close
// button and one action button. A live text is asked for again every second while it shows.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"
#include "layouts/common_dialog.h"

namespace game {

using CommonDialogFn = std::function<void()>;
using CommonDialogTextFn = std::function<std::string()>;

// What the next opening builds from; every g_fnCommonDialog replaces all of it.
struct CCommonDialogParam {
  std::optional<std::string> title;
  std::optional<std::string> context;
  std::optional<std::string> btn_text;
  CommonDialogFn btn_func;
  CommonDialogTextFn update_context_func;  // gives the whole text; wins over context
};

// The pending parameters, one record for the whole program.
CCommonDialogParam& g_common_dialog_param();

// Stores the parameters (a missing one stores none) and raises COMMON_DIALOG_OPEN.
void g_fnCommonDialog(std::optional<std::string> title, std::optional<std::string> text = std::nullopt,
                      std::optional<std::string> btn_text = std::nullopt, CommonDialogFn btn_func = {},
                      CommonDialogTextFn update_context_func = {});

// The one text row.
#define PREFAB_CONTROLS_CCommonDialogItemPrefab(ONE, ARRAY) \
  ONE(rlb_content, RichLabel, 4)
class CCommonDialogItemPrefab : public CPrefabGui {
  PREFAB_ROW(CCommonDialogItemPrefab)
  CCommonDialogItemPrefab(std::string content, CommonDialogTextFn func);

  std::string content;
  CommonDialogTextFn func;
  double gui_w = 0, gui_h = 0;
  double lb_w = 0, lb_h = 0;
  double line_spacing = 0;

  // Four lines or more narrow the spacing to the built spacing x 2 / lines; fewer keep it.
  void Refresh();
};

#define PREFAB_CONTROLS_CCommonDialogPrefab LAYOUT_common_dialog
class CCommonDialogPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CCommonDialogPrefab, "/gui/common_dialog.gui")
  static constexpr const char* kItemLayout = "/gui/common_dialog_item.gui";

  // Builds the dialog from the pending parameters.
  void Init();
  void Refresh();
};

class CCommonDialogUI final : public CPiecePopupUI<CCommonDialogPrefab> {
  PREFAB_SCREEN(CCommonDialogUI)

  std::optional<engine::TimerId> timer;

 protected:
  SCREEN_SHOW_HIDE
  void VirtualTimer(engine::TimerId id, double v1, double elapsed, double v3, double v4) override;
};

SCREEN_MODULE(common_dialog)

}  // namespace game
