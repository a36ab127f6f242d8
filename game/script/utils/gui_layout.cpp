/*
 * Computes positions and sizes of controls from their current widths, heights and scales, and
 * writes them straight back to the controls or their layout. The row helpers share one step that
 * pads the gaps and one that chains controls from left to right. The rectangle functions build on
 * each other: a control's place in its layout, then through nested list rows, then cut to what the
 * lists show. CMenuPanelSizes needs Read before Fit, because Fit starts from the stored base
 * sizes.
 */
#include "game/script/utils/gui_layout.h"

#include <algorithm>
#include <tuple>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/uibase/prefab_gui.h"

namespace game {

namespace {

struct Badge {
  std::string_view image;
  double width, height;
};
// The order matters: g_fnSetCornerImg takes index 0 for the "new" badge and 1 for the red dot.
constexpr Badge kBadges[] = {{kCornerNewImage, 39, 14}, {kCornerPointImage, 19, 21}};

// Null when the image is neither badge, in which case no earlier width is known.
const Badge* BadgeOf(std::string_view image) {
  for (const Badge& b : kBadges)
    if (b.image == image) return &b;
  return nullptr;
}

// Pads the gaps to one fewer than the controls; false (with the console line) when there are too
// many gaps.
bool PadGaps(std::size_t controls, std::vector<double>& gaps, const char* who) {
  // Needs at least one control, as the count less one would wrap at zero; both callers return
  // early for fewer than two.
  if (gaps.size() >= controls) {
    Eng().console().Line(std::string("error  !!!! ") + who + " fail #array_gap >= #array_ctrl ");
    return false;
  }
  gaps.resize(controls - 1, 0);
  return true;
}

// The first control stays and fixes the rest: at x 10 with width 30 and a gap of 5, the next one
// goes to 45.
void ChainLeft(const std::vector<engine::Control*>& controls, const std::vector<double>& gaps) {
  for (std::size_t i = 0; i + 1 < controls.size(); ++i)
    controls[i + 1]->x = controls[i]->x + controls[i]->width + gaps[i];
}

}  // namespace

void g_fnSetCornerImg(engine::Control* image, bool is_new, bool keep_right) {
  if (!image) return;
  const std::string old = image->image;
  const Badge& now = kBadges[is_new ? 0 : 1];
  image->image = std::string(now.image);
  image->width = now.width;
  image->height = now.height;
  // Changing from "new" (39 wide) to the dot (19 wide) moves x right by 20, so the right edge
  // stays. An image that was no badge before gets no shift.
  if (const Badge* before = BadgeOf(old); keep_right && old != now.image && before)
    image->x += before->width - now.width;
}

void g_fnEasySetCornerImg(engine::Control* image, std::optional<bool> show_point, std::optional<bool> show_new,
                          std::optional<bool> keep_right) {
  // The point wins when both flags are true, and the dot image is also set when both are false;
  // visibility is not touched here.
  g_fnSetCornerImg(image, !show_point.value_or(false) && show_new.value_or(false), keep_right.value_or(false));
}

void g_fnCtrlPosFollow(const std::vector<engine::Control*>& controls, std::vector<double>& gaps,
                       E_CtrlArray_Align_Type align) {
  if (controls.size() <= 1) return;
  if (!PadGaps(controls.size(), gaps, "g_fnCtrlPosFollow")) return;
  if (align != E_CtrlArray_Align_Type::Right) {
    ChainLeft(controls, gaps);
    return;
  }
  // Right alignment keeps the last control in place and walks backwards from the one before it,
  // each placed against its right neighbour.
  for (std::size_t i = controls.size() - 1; i-- > 0;)
    controls[i]->x = controls[i + 1]->x - gaps[i] - controls[i]->width;
}

void g_fnCtrlGroupCenter(engine::Control* anchor, const std::vector<engine::Control*>& controls,
                         std::vector<double>* gaps) {
  // Stands in for the caller's array when none is given, which makes every gap zero.
  std::vector<double> none;
  std::vector<double>& g = gaps ? *gaps : none;
  if (!anchor || controls.size() <= 1) return;
  if (!PadGaps(controls.size(), g, "g_fnCtrlGroupCenter")) return;
  double row = 0;
  for (const engine::Control* c : controls) row += c->width;
  for (double gap : g) row += gap;
  // An anchor at x 100 with width 50 has its centre at 125, so a row 80 wide starts at 85.
  controls.front()->x = anchor->x + anchor->width / 2 - row / 2;
  ChainLeft(controls, g);
}

void g_fnLabelAdjustWidthRightAlign(engine::Control* label) {
  if (!label || label->kind != engine::ControlKind::Label || label->align != engine::TextAlign::Right) return;
  const double fitted = Eng().gui().metrics().TextWidth(label->text);
  // x must move while the old width is still there: at x 100, growing from 50 to 70 gives x 80,
  // and the right edge stays at 150.
  label->x -= fitted - label->width;
  label->width = fitted;
}

void g_fnRichLabelAdjustWidth(engine::Control* rich_label) {
  if (!rich_label) return;
  rich_label->width = 1000;
  const auto& metrics = Eng().gui().metrics();
  rich_label->width = metrics.TextWidth(engine::TextMetrics::PlainText(rich_label->text));
}

// Only the right and bottom edges are held in: a layout 300 wide asked for x 800 on a 1000 wide
// screen goes to 700, while a negative x or y is kept.
void g_fnAdjustGuiInAppScreen(engine::Layout* layout, double x, double y) {
  if (!layout) return;
  const auto& gui = Eng().gui();
  if (x + layout->width() > gui.DesignWidth()) x = gui.DesignWidth() - layout->width();
  if (y + layout->height() > gui.DesignHeight()) y = gui.DesignHeight() - layout->height();
  layout->SetPosition(x, y, layout->z());
}

// Scaling happens about the centre point, so a shrunk layout's origin moves inwards: width 200,
// centre 0.5 and scale 0.5 give an offset of 50. The control's own scale is treated the same way
// inside the layout.
GuiScreenRect g_fnGetGuiControlScreenRect(const engine::Control& c, const engine::Layout& l) {
  const double ox = l.x() + l.width() * l.center_x() * (1 - l.scale().x);
  const double oy = l.y() + l.height() * l.center_y() * (1 - l.scale().y);
  const double lx = c.x + c.width * c.center_x * (1 - c.scale_x);
  const double ly = c.y + c.height * c.center_y * (1 - c.scale_y);
  return {ox + lx * l.scale().x, oy + ly * l.scale().y, c.width * l.scale().x * c.scale_x,
          c.height * l.scale().y * c.scale_y};
}

GuiScreenRect g_fnGetControlScreenRect(const engine::Control& c) {
  if (const auto* layout = dynamic_cast<const engine::Layout*>(&c.owner())) return g_fnGetGuiControlScreenRect(c, *layout);
  const auto* row = dynamic_cast<const engine::ListItem*>(&c.owner());
  if (!row) return {c.x, c.y, c.width, c.height};
  const engine::Control& list = row->list_control();
  // The recursion climbs one list at a time until the owner is no longer a row.
  const GuiScreenRect outer = g_fnGetControlScreenRect(list);
  // The ratio of drawn to own width carries the scales of all outer levels; a list without width
  // counts as 1 to avoid dividing by zero.
  const double sx = list.width > 0 ? outer.width / list.width : 1;
  const double sy = list.height > 0 ? outer.height / list.height : 1;
  const double offset = list.list() ? list.list()->offset : 0;
  const double lx = c.x + c.width * c.center_x * (1 - c.scale_x);
  const double ly = c.y + c.height * c.center_y * (1 - c.scale_y);
  return {outer.x + (row->x() + lx) * sx, outer.y + (row->y() - offset + ly) * sy, c.width * sx * c.scale_x,
          c.height * sy * c.scale_y};
}

std::optional<GuiScreenRect> g_fnGetControlShownRect(const engine::Control& c) {
  GuiScreenRect r = g_fnGetControlScreenRect(c);
  for (const engine::Control* at = &c;;) {
    // Also catches the negative sizes that the cut below leaves when the rectangles do not
    // overlap.
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    const auto* row = dynamic_cast<const engine::ListItem*>(&at->owner());
    if (!row) return r;
    at = &row->list_control();
    const GuiScreenRect list = g_fnGetControlScreenRect(*at);
    // A control from y 90 to 120 in a list from 0 to 100 keeps the part from 90 to 100, and that
    // remainder is then cut by the next list out.
    const double x1 = std::max(r.x, list.x), y1 = std::max(r.y, list.y);
    const double x2 = std::min(r.x + r.width, list.x + list.width), y2 = std::min(r.y + r.height, list.y + list.height);
    r = {x1, y1, x2 - x1, y2 - y1};
  }
}

void CMenuPanelSizes::Read(CPrefabGui& panel, engine::Control* scl, engine::Control* bg1, engine::Control* bg2) {
  std::tie(gui_w, gui_h) = panel.GetSize();
  scl_w = scl->width, scl_h = scl->height;
  bg1_w = bg1->width, bg1_h = bg1->height;
  bg2_w = bg2->width, bg2_h = bg2->height;
}

// Works from the sizes Read stored, not the current ones, so repeated calls do not add up.
void CMenuPanelSizes::Fit(CPrefabGui& panel, engine::Control* scl, engine::Control* bg1, engine::Control* bg2,
                          double original_x, double original_y) const {
  const int n = panel.GetScrollListItemCount(scl);
  // The last row's height stands for every row, so rows are expected to be equally high; no rows
  // give a list height of 0.
  const double e = n > 0 ? panel.GetScrollListItem(scl, n - 1)->GetSize().second : 0;
  scl->width = scl_w;
  scl->height = e * n;
  // The same difference goes to both backgrounds and the panel: a base list of 100 with four rows
  // of 40 becomes 160, and each of them grows by 60.
  const double d = e * n - scl_h;
  bg1->width = bg1_w;
  bg1->height = bg1_h + d;
  bg2->width = bg2_w;
  bg2->height = bg2_h + d;
  panel.SetSize(gui_w, gui_h + d);
  // Read after the resize, so the edge tests below use the grown height.
  const auto [w, h] = panel.GetSize();
  const double screen_w = Eng().gui().DesignWidth();
  const double screen_h = Eng().gui().DesignHeight();
  double x = original_x;
  double y = original_y;
  if (original_x < 0) x = 0;
  if (original_x + w > screen_w) x = screen_w - w;
  if (original_y < 0) y = 0;
  if (original_y + h > screen_h) y = screen_h - h;
  panel.SetPosition(x, y);
}

}  // namespace game
