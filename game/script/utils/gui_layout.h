// Placing and sizing controls at run time where a layout file cannot: badge images, centring or
// chaining a row of controls, right-aligned labels that follow their text, fitting a rich label,
// keeping a panel inside the design area, a menu panel fitted to its rows, and a control's rectangle
// on the screen.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/gui/gui.h"
#include "game/script/game_enum.h"

namespace game {

class CPrefabGui;

inline constexpr std::string_view kCornerNewImage = "/image/gui_2/new.png";       // 39 x 14
inline constexpr std::string_view kCornerPointImage = "/image/gui_2/hongdian.png";  // 19 x 21

// Shows the "new" badge or the red dot, sized to its image; keep_right keeps the right edge when
// the badge changes between the two.
void g_fnSetCornerImg(engine::Control* image, bool is_new, bool keep_right);
// Missing flags count as false; "new" only when show_point is false and show_new is true.
void g_fnEasySetCornerImg(engine::Control* image, std::optional<bool> show_point, std::optional<bool> show_new,
                          std::optional<bool> keep_right = std::nullopt);
// Centres the row on the anchor; the gaps are padded with zeros in the caller's array.
void g_fnCtrlGroupCenter(engine::Control* anchor, const std::vector<engine::Control*>& controls,
                         std::vector<double>* gaps = nullptr);
// Chains the row with the gaps (padded with zeros in the caller's array).
void g_fnCtrlPosFollow(const std::vector<engine::Control*>& controls, std::vector<double>& gaps,
                       E_CtrlArray_Align_Type align = E_CtrlArray_Align_Type::Left);
void g_fnLabelAdjustWidthRightAlign(engine::Control* label);
void g_fnRichLabelAdjustWidth(engine::Control* rich_label);
void g_fnAdjustGuiInAppScreen(engine::Layout* layout, double x, double y);

// The base sizes of a menu of rows (its panel, row list and two backgrounds), read when its
// layout loads; Fit grows them to n rows and keeps the panel inside the design screen, the far
// edge winning over the near one.
struct CMenuPanelSizes {
  double gui_w = 0, gui_h = 0, scl_w = 0, scl_h = 0, bg1_w = 0, bg1_h = 0, bg2_w = 0, bg2_h = 0;
  void Read(CPrefabGui& panel, engine::Control* scl, engine::Control* bg1, engine::Control* bg2);
  void Fit(CPrefabGui& panel, engine::Control* scl, engine::Control* bg1, engine::Control* bg2, double original_x,
           double original_y) const;
};

struct GuiScreenRect {
  double x = 0, y = 0, width = 0, height = 0;
};
GuiScreenRect g_fnGetGuiControlScreenRect(const engine::Control& control, const engine::Layout& layout);
// The same for a control of a layout or of a list's row, at any depth: a row lies at its place in
// its list, less the list's scroll offset. A control of neither keeps its own rectangle.
GuiScreenRect g_fnGetControlScreenRect(const engine::Control& control);
// The part of that rectangle the lists holding the control show, each its rows only within its
// own rectangle; none when nothing of it shows (or it has no size).
std::optional<GuiScreenRect> g_fnGetControlShownRect(const engine::Control& control);

}  // namespace game
