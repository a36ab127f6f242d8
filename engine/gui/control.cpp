/*
 * Builds controls from layout files, places and clips the rows of scroll lists, times curve
 * animations and walks what is shown. A container holds its controls in one block, and a scroll
 * list's rows are containers again, so questions of visibility climb from control to row to list
 * control and on upwards. Inserting, removing, reordering or resizing rows runs Arrange, which
 * works out all their places afresh.
 */
#include "engine/gui/control.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"

namespace engine {

ScrollList::ScrollList(Control& owner, ListDirection direction, const std::vector<ListTemplate>& templates)
    : owner_(owner), direction_(direction) {
  templates_.reserve(templates.size());
  // Only the address of the layout is kept, so the templates passed in must outlive their use by
  // this list.
  for (const ListTemplate& t : templates) templates_.push_back({t.number, &t.layout});
}

ScrollList::~ScrollList() = default;

bool ScrollList::HasTemplate(int number) const {
  return std::any_of(templates_.begin(), templates_.end(), [&](const Template& t) { return t.number == number; });
}

bool ScrollList::SetTemplate(int number, std::string_view path) {
  const LayoutFile* file = owner_.owner().gui().LoadLayoutFile(path);
  if (!file) return false;
  for (Template& t : templates_)
    if (t.number == number) {
      t.layout = file;
      return true;
    }
  templates_.push_back({number, file});
  return true;
}

int ScrollList::Insert(int index, int template_number) {
  if (index < 0 || index > Count()) return -1;
  auto tmpl = std::find_if(templates_.begin(), templates_.end(),
                           [&](const Template& t) { return t.number == template_number; });
  if (tmpl == templates_.end()) return -1;
  items_.insert(items_.begin() + index,
                std::make_unique<ListItem>(owner_.owner().gui(), owner_, tmpl->number, *tmpl->layout));
  Arrange();
  return index;
}

// In a vertical list 100 wide, rows of 40x20, 40x30 and 40x10 land at (0,0), (40,0) and (0,30):
// the third would reach 120, so it wraps below the tallest row of the first line.
void ScrollList::Arrange() {
  double x = 0, y = 0, line = 0;  // line: the height of the tallest row of the current line
  for (const std::unique_ptr<ListItem>& row : items_) {
    const double w = row->width(), h = row->height();
    // An empty row is given the next free place but does not advance it.
    if (w <= 0 || h <= 0) {
      row->SetPosition(x, direction_ == ListDirection::Horizontal ? 0 : y);
      continue;
    }
    if (direction_ == ListDirection::Horizontal) {
      row->SetPosition(x, 0);
      x += w;
      continue;
    }
    // The test x > 0 keeps a row wider than the list from wrapping when its line is still empty.
    if (x > 0 && x + w > owner_.width) x = 0, y += line, line = 0;
    row->SetPosition(x, y);
    x += w;
    line = std::max(line, h);
  }
}

double ScrollList::ContentHeight() const {
  double bottom = 0;
  for (const std::unique_ptr<ListItem>& row : items_)
    if (row->width() > 0 && row->height() > 0) bottom = std::max(bottom, row->y() + row->height());
  return bottom;
}

ListItem* ScrollList::Get(int index) {
  return const_cast<ListItem*>(static_cast<const ScrollList*>(this)->Get(index));
}

const ListItem* ScrollList::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

int ScrollList::IndexOf(const ControlContainer* item) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == item) return static_cast<int>(i);
  return -1;
}

bool ScrollList::Remove(int index) {
  if (index < 0 || index >= Count()) return false;
  items_.erase(items_.begin() + index);
  Arrange();
  return true;
}

void ScrollList::Clear() { items_.clear(); }

// The checks all come before the first move, so a refused order leaves the list whole. For three
// rows, {2, 0, 1} puts the last row first, while {0, 0, 1} fails on the repeated 0.
bool ScrollList::Rearrange(const std::vector<int>& order) {
  if (order.size() != items_.size()) return false;
  std::vector<bool> seen(items_.size(), false);
  for (int i : order) {
    if (i < 0 || i >= Count() || seen[static_cast<std::size_t>(i)]) return false;
    seen[static_cast<std::size_t>(i)] = true;
  }
  std::vector<std::unique_ptr<ListItem>> next;
  next.reserve(items_.size());
  // Only the owning pointers move, so a ListItem pointer held elsewhere stays good.
  for (int i : order) next.push_back(std::move(items_[static_cast<std::size_t>(i)]));
  items_ = std::move(next);
  Arrange();
  return true;
}

Control::Control(ControlContainer& owner, const ControlDef& def)
    : id(def.id), kind(def.kind), name(def.name), owner_(owner) {
  // A layout's text is a dictionary key, shown in the language of the moment the control is made.
  text = def.text.empty() || !Engine::Exists() ? def.text : Engine::Get().dictionary().Translate(def.text);
  layout_key_ = def.text;
  // Taken from text, not from the translation, because assigning to text may repair its UTF-8 and
  // RetranslateLayoutText compares the two for equality.
  layout_shown_ = text;
  image = def.image;
  visible = def.visible;
  enabled = def.enabled;
  x = def.x;
  y = def.y;
  width = def.width;
  height = def.height;
  align = def.align;
  line_spacing = def.line_spacing;
  tag = def.tag;
  if (kind == ControlKind::ScrollList) list_ = std::make_unique<ScrollList>(*this, def.direction, def.templates);
}

void Control::RetranslateLayoutText() {
  if (layout_key_.empty() || text != layout_shown_) return;
  text = owner_.gui().engine().dictionary().Translate(layout_key_);
  layout_shown_ = text;
}

Control::~Control() {
  // The timer's callback holds a bare pointer to this control.
  if (curve_timer_) owner_.gui().engine().timers().Cancel(curve_timer_);
}

int Control::AddCurve(std::string_view file, CurveKind curve_kind) {
  std::optional<double> duration = owner_.gui().LoadCurveDuration(file);
  if (!duration) return -1;
  curves_.push_back({std::string(file), curve_kind, *duration});
  return static_cast<int>(curves_.size()) - 1;
}

std::optional<double> Control::CurveDuration(int index) const {
  if (index < 0 || index >= static_cast<int>(curves_.size())) return std::nullopt;
  return curves_[static_cast<std::size_t>(index)].duration;
}

void Control::PlayCurve(int index, bool loop, bool no_reset) {
  std::optional<double> duration = CurveDuration(index);
  // An unknown index returns before StopCurve, so a running animation carries on.
  if (!duration) return;
  StopCurve();
  playing_ = index;
  keeps_end_ = no_reset;
  if (loop) return;  // runs until stopped
  std::weak_ptr<const int> alive = this->alive();
  curve_timer_ = owner_.gui().engine().timers().Once(*duration, [this, alive, index](TimerId, double) {
    if (alive.expired()) return;
    // The state is reset before the callback, which may then start another curve. The function is
    // copied because the callback may replace on_curve_finish, and nothing touches the control
    // afterwards.
    curve_timer_ = 0;
    playing_.reset();
    if (CurveFinishFn fn = on_curve_finish) fn(*this, index);
  });
}

void Control::StopCurve() {
  if (curve_timer_) owner_.gui().engine().timers().Cancel(curve_timer_);
  curve_timer_ = 0;
  playing_.reset();
}

namespace {
// Whether a box of that place and size meets the rectangle; an empty box counts as its point.
bool Meets(double x, double y, double width, double height, const ClipRect& r) {
  const auto along = [](double at, double size, double from, double room) {
    // Touching edges do not meet. Against 0 to 100, a box of size 20 is out at 100 and at -20. An
    // empty box is in at 0, thanks to the tiny extra length, and out at 100.
    return at < from + room && from < at + std::max(size, 0.0) + (size > 0 ? 0.0 : 1e-9);
  };
  return along(x, width, r.x, r.width) && along(y, height, r.y, r.height);
}
}  // namespace

bool Control::IsShown() const { return visible && !owner_.ClipsOut(*this) && owner_.IsShown(); }

bool ControlContainer::ClipsOut(const Control& c) const {
  return clip_ && !Meets(c.x, c.y, c.width, c.height, *clip_);
}

void ScrollList::SetClip(bool on, std::optional<ClipRect> rect) {
  clipping_ = on;
  // Without a rectangle the earlier one stays, so clipping can be switched off and on again
  // without giving it anew.
  if (rect) clip_rect_ = rect;
}

bool ScrollList::ClipsOut(const ControlContainer& row) const {
  if (!clipping_) return false;
  const ClipRect area = clip_rect_.value_or(ClipRect{0, 0, owner_.width, owner_.height});
  // Row places do not include the scroll offset, so it is taken off here. A row at y 120, 30 high,
  // scrolled by 150 spans -30 to 0 and is out of an area that starts at 0.
  return !Meets(row.x(), row.y() - offset, row.width(), row.height(), area);
}

ControlContainer::ControlContainer(Gui& gui, const LayoutFile& file)
    : width_(file.width), height_(file.height), gui_(gui), handle_(gui.AddContainer(this)) {
  const std::size_t n = file.controls.size();
  if (n == 0) return;
  // Controls can be neither copied nor moved, so they are built in place in raw storage and keep
  // their addresses.
  controls_ = std::allocator<Control>().allocate(n);
  try {
    // count_ grows only after a control is complete. If the third of five throws, two are
    // destroyed and the block of five is given back.
    for (; count_ < n; ++count_) std::construct_at(controls_ + count_, *this, file.controls[count_]);
  } catch (...) {
    // The destructor does not run for a container whose constructor throws, so its work is done
    // here.
    DestroyControls(n);
    gui_.RemoveContainer(handle_);
    throw;
  }
}

ControlContainer::~ControlContainer() {
  // A finished container has count_ equal to the size allocated, which deallocate must be told.
  DestroyControls(count_);
  gui_.RemoveContainer(handle_);
}

void ControlContainer::DestroyControls(std::size_t capacity) {
  for (std::size_t i = 0; i < count_; ++i) std::destroy_at(controls_ + i);
  if (controls_) std::allocator<Control>().deallocate(controls_, capacity);
  controls_ = nullptr;
  count_ = 0;
}

Control* ControlContainer::Find(int id) {
  // When ids repeat, the first in file order wins.
  for (Control& c : all())
    if (c.id == id) return &c;
  return nullptr;
}

Control* ControlContainer::Find(int id, ControlKind kind) {
  Control* c = Find(id);
  return c && c->kind == kind ? c : nullptr;
}

ListItem::ListItem(Gui& gui, Control& list, int template_number, const LayoutFile& layout)
    : ControlContainer(gui, layout), list_(list), template_number_(template_number) {}

// A new size can shift every row after this one, so the whole list is placed again.
void ListItem::Resized() { list_.list()->Arrange(); }

bool ListItem::IsShown() const { return visible_ && !list_.list()->ClipsOut(*this) && list_.IsShown(); }
bool ListItem::InputHandlingOff() const { return !input_handling_ || list_.owner().InputHandlingOff(); }

// With prefix "main", control 3 in the first row of list 7 is visited as "main/7[0]/3" with rows
// 1. The container's own visibility is left to the caller.
void VisitVisible(const ControlContainer& container, const std::string& prefix, const ShownVisitor& visit,
                  int rows) {
  for (const Control& c : container.all()) {
    if (!c.visible || container.ClipsOut(c)) continue;
    const std::string at = prefix + "/" + std::to_string(c.id);
    visit(c, at, rows);
    const ScrollList* list = c.list();
    if (!list) continue;
    for (int i = 0; i < list->Count(); ++i) {
      const ListItem* row = list->Get(i);
      // Hidden rows are skipped but still counted, so the number in the path is the one Get takes.
      if (row->visible() && !list->ClipsOut(*row)) VisitVisible(*row, at + "[" + std::to_string(i) + "]", visit, rows + 1);
    }
  }
}

}  // namespace engine
