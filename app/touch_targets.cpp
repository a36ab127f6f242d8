/*
 * Decides which button a touch on the shown screens lands on, and where a touch must go to reach a
 * given button. TouchTargets gathers the candidates into a list whose order stands for drawing
 * order, and the other functions work on that list, so it must not be reordered. LandsFirst is the
 * one rule for overlaps, shared by the hit test, the search for a free point and the overlap
 * listing, which keeps their answers in agreement. The list borrows pointers to controls and
 * scenes, so it should be rebuilt once the gui changes.
 */
#include "app/touch_targets.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace app {

namespace {

// Shared edges count as inside, so two equal rectangles are each inside the other.
bool Inside(const game::GuiScreenRect& a, const game::GuiScreenRect& b) {
  return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
}

// The comparisons are strict: rectangles that only share an edge do not meet.
bool Meet(const game::GuiScreenRect& a, const game::GuiScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The right and bottom edges are left out, so of two buttons side by side only one holds a point
// on their common edge: x 0 with width 10 holds 0 but not 10.
bool Holds(const game::GuiScreenRect& r, double x, double y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

double Area(const TouchTarget& t) { return t.rect.width * t.rect.height; }

// Whether a touch where the targets at j and i both lie lands on j: the smaller, the later drawn
// of equal ones.
bool LandsFirst(const std::vector<TouchTarget>& targets, std::size_t j, std::size_t i) {
  const double a = Area(targets[j]), b = Area(targets[i]);
  return a < b || (a == b && j > i);
}

// Climbs from the control's owner to the row's list and on to that list's owner, for lists within
// rows. The innermost row comes first, and the result is empty for a control whose owner is no
// row.
std::vector<const engine::ListItem*> RowsHolding(const engine::Control& c) {
  std::vector<const engine::ListItem*> out;
  for (const auto* row = dynamic_cast<const engine::ListItem*>(&c.owner()); row;
       row = dynamic_cast<const engine::ListItem*>(&row->list_control().owner()))
    out.push_back(row);
  return out;
}

// Compares all levels of nesting, since two controls in different inner lists can still sit in
// different rows of one outer list.
bool InSiblingRows(const engine::Control& a, const engine::Control& b) {
  const std::vector<const engine::ListItem*> of_b = RowsHolding(b);
  for (const engine::ListItem* x : RowsHolding(a))
    for (const engine::ListItem* y : of_b)
      if (&x->list_control() == &y->list_control() && x != y) return true;
  return false;
}

}  // namespace

std::vector<TouchTarget> TouchTargets(engine::Gui& gui) {
  std::vector<TouchTarget> out;
  for (const std::string& name : gui.SceneNames()) {
    const engine::Scene* scene = gui.FindScene(name);
    if (!scene) continue;
    for (const auto& layout : scene->layouts()) {
      if (!layout->IsShown()) continue;
      engine::VisitVisible(*layout, "", [&](const engine::Control& c, const std::string&, int) {
        if ((c.kind != engine::ControlKind::Button && c.kind != engine::ControlKind::ExButton) || c.touch_through ||
            !gui.TakesUnmasked(c))
          return;
        // A control without a shown rectangle cannot be hit and is left out.
        const std::optional<game::GuiScreenRect> r = game::g_fnGetControlShownRect(c);
        if (r) out.push_back({const_cast<engine::Control*>(&c), scene, *r});
      });
    }
  }
  return out;
}

std::optional<std::size_t> TargetAt(const std::vector<TouchTarget>& targets, double x, double y) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (Holds(targets[i].rect, x, y) && (!best || LandsFirst(targets, i, *best))) best = i;
  return best;
}

std::optional<TouchTarget> TouchTargetAt(engine::Gui& gui, double x, double y) {
  const std::vector<TouchTarget> targets = TouchTargets(gui);
  const std::optional<std::size_t> at = TargetAt(targets, x, y);
  // The mask is asked only about the winning target. If it refuses, the touch reaches nothing; it
  // does not fall through to a larger button below.
  if (!at || !gui.Takes(*targets[*at].control)) return std::nullopt;
  return targets[*at];
}

// The index must be valid for the list. The result is in whole points, so each candidate is tested
// again after rounding, which can move it over an edge.
std::optional<std::pair<int, int>> TouchPoint(const std::vector<TouchTarget>& targets, std::size_t index) {
  const game::GuiScreenRect& r = targets[index].rect;
  // The targets a touch lands on first where they lie over this one.
  std::vector<const game::GuiScreenRect*> over;
  for (std::size_t j = 0; j < targets.size(); ++j)
    if (j != index && Meet(targets[j].rect, r) && LandsFirst(targets, j, index)) over.push_back(&targets[j].rect);
  const auto lands = [&](double x, double y) {
    return Holds(r, x, y) && std::none_of(over.begin(), over.end(), [&](const auto* o) { return Holds(*o, x, y); });
  };
  const auto whole = [](double v) { return static_cast<int>(std::lround(v)); };
  const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  if (lands(whole(cx), whole(cy))) return std::pair{whole(cx), whole(cy)};

  // Their edges cut the rectangle into a grid of cells that each lie wholly under one or under none.
  std::vector<double> xs{r.x, r.x + r.width}, ys{r.y, r.y + r.height};
  for (const game::GuiScreenRect* o : over) {
    for (const double x : {o->x, o->x + o->width})
      if (x > r.x && x < r.x + r.width) xs.push_back(x);
    for (const double y : {o->y, o->y + o->height})
      if (y > r.y && y < r.y + r.height) ys.push_back(y);
  }
  for (std::vector<double>* edges : {&xs, &ys}) {
    std::sort(edges->begin(), edges->end());
    edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
  }
  const std::size_t columns = xs.size() - 1, rows = ys.size() - 1;
  // The lookup finds an exact match, because each clamped edge was put into the list from the same
  // expression.
  const auto first_edge = [](const std::vector<double>& edges, double v) {
    return static_cast<std::size_t>(std::lower_bound(edges.begin(), edges.end(), v) - edges.begin());
  };
  std::vector<bool> covered(columns * rows, false);
  for (const game::GuiScreenRect* o : over) {
    const std::size_t a0 = first_edge(xs, std::max(o->x, r.x));
    const std::size_t a1 = first_edge(xs, std::min(o->x + o->width, r.x + r.width));
    const std::size_t b0 = first_edge(ys, std::max(o->y, r.y));
    const std::size_t b1 = first_edge(ys, std::min(o->y + o->height, r.y + r.height));
    for (std::size_t b = b0; b < b1; ++b)
      for (std::size_t a = a0; a < a1; ++a) covered[b * columns + a] = true;
  }

  // The largest free rectangle of cells (the nearest the centre of equal ones), row by row as the
  // largest rectangle under a histogram of the free heights standing on that row.
  struct Free {
    double area = 0, distance = 0, x = 0, y = 0;
    // True when this one is better: larger area first, then nearer the centre, then smaller y,
    // then smaller x, so the choice does not hang on the order of the search.
    bool Before(const Free& o) const { return std::tie(o.area, distance, y, x) < std::tie(area, o.distance, o.y, o.x); }
  };
  std::optional<Free> best;
  std::vector<double> height(columns, 0);
  struct Bar {
    std::size_t start;
    double height;
  };
  std::vector<Bar> bars;
  for (std::size_t b = 0; b < rows; ++b) {
    // Heights are in screen units, not cells, and a covered cell sets its column back to zero.
    for (std::size_t a = 0; a < columns; ++a)
      height[a] = covered[b * columns + a] ? 0 : height[a] + (ys[b + 1] - ys[b]);
    bars.clear();
    // The extra step past the last column has height 0 and so closes the bars still open. Example:
    // a 100 by 40 button at 0,0 with a winner over x 30 to 70 at full height leaves two areas of
    // 1200, both 35 from the centre; the smaller x wins, giving 15,20.
    for (std::size_t a = 0; a <= columns; ++a) {
      const double h = a < columns ? height[a] : 0;
      std::size_t start = a;
      while (!bars.empty() && bars.back().height >= h) {
        const Bar bar = bars.back();
        bars.pop_back();
        const double x = (xs[bar.start] + xs[a]) / 2, y = ys[b + 1] - bar.height / 2;
        const Free f{(xs[a] - xs[bar.start]) * bar.height, std::hypot(x - cx, y - cy), x, y};
        if (!best || f.Before(*best)) best = f;
        // The lower bar reaches back over the columns of the taller one it closed. Equal heights
        // close too, and the wider rectangle is then measured when the new bar closes.
        start = bar.start;
      }
      if (h > 0) bars.push_back({start, h});
    }
  }
  if (best && lands(whole(best->x), whole(best->y))) return std::pair{whole(best->x), whole(best->y)};
  // The largest is thinner than a point: any cell that holds a whole point where a touch lands.
  for (std::size_t b = 0; b < rows; ++b)
    for (std::size_t a = 0; a < columns; ++a) {
      const int x = whole((xs[a] + xs[a + 1]) / 2), y = whole((ys[b] + ys[b + 1]) / 2);
      if (!covered[b * columns + a] && lands(x, y)) return std::pair{x, y};
    }
  return std::nullopt;
}

// Each pair is reported once, with the earlier target first.
std::vector<TouchOverlap> TouchOverlaps(const std::vector<TouchTarget>& targets) {
  std::vector<TouchOverlap> out;
  for (std::size_t i = 0; i < targets.size(); ++i)
    for (std::size_t j = i + 1; j < targets.size(); ++j) {
      const TouchTarget& a = targets[i];
      const TouchTarget& b = targets[j];
      if (a.scene != b.scene || !Meet(a.rect, b.rect)) continue;
      // A button within another is taken as intended layout and skipped, but not across different
      // rows of one list, where even full containment is reported.
      if (!InSiblingRows(*a.control, *b.control) && (Inside(a.rect, b.rect) || Inside(b.rect, a.rect))) continue;
      out.push_back({a, b, LandsFirst(targets, j, i) ? b.control : a.control});
    }
  return out;
}

}  // namespace app
