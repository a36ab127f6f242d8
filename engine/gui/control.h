// Controls as state records: what a screen sets on a label, button, image, list ... and the
// callbacks it binds. Containers (layouts and scroll-list rows) hold controls by numeric id.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/timers.h"
#include "engine/core/utf8.h"
#include "engine/gui/layout_file.h"

namespace engine {

class Gui;
class Control;
class ControlContainer;
class ListItem;

// A colour as red, green, blue and alpha in 0..1.
struct Color {
  double r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// The text a control shows: whatever it is assigned, it holds UTF-8 (see engine/core/utf8.h).
class ControlText : public std::string {
 public:
  ControlText() = default;
  // Explicit from texts, so that "cond ? control->text : some_string" stays a std::string; a
  // literal converts, as it would to a std::string.
  explicit ControlText(std::string text) : std::string(std::move(text)) { MakeValidUtf8(*this); }
  explicit ControlText(std::string_view text) : ControlText(std::string(text)) {}
  ControlText(const char* text) : ControlText(std::string(text)) {}  // NOLINT: implicit
  ControlText& operator=(std::string text) {
    std::string::operator=(std::move(text));
    MakeValidUtf8(*this);
    return *this;
  }
  ControlText& operator=(std::string_view text) { return *this = std::string(text); }
  ControlText& operator=(const char* text) { return *this = std::string(text); }
};

// What an event or mouse callback is told.
enum class GuiEvent : int { ButtonClick = 1, TextChanged = 2, EditBegin = 3, EditEnd = 4 };
enum class MouseAction : int { None = 0, Down = 1, Up = 2, Move = 3 };
struct ControlInput {
  GuiEvent event = GuiEvent::ButtonClick;
  MouseAction action = MouseAction::None;
  double x = 0, y = 0;
};
// A tap on a link of a rich label.
struct LinkInput {
  std::string link;  // the payload
  std::string text;  // the shown text
  double x = 0, y = 0;
  MouseAction action = MouseAction::Up;
};

using ControlFn = std::function<void(Control&, const ControlInput&)>;
using LinkFn = std::function<void(Control&, const LinkInput&)>;
// A curve animation of the control ran to its end; index is the animation's.
using CurveFinishFn = std::function<void(Control&, int index)>;

enum class CurveKind : int { Plain = 0, FadeIn = 1, FadeOut = 2 };
struct CurveAnim {
  std::string file;
  CurveKind kind = CurveKind::Plain;
  double duration = 0;
};

// A clip rectangle in the units of what it clips.
struct ClipRect {
  double x = 0, y = 0, width = 0, height = 0;
};

// The rows of a scroll list, each made from one of the list's templates. A template refers to
// its layout file, which the list's Gui holds (parsed once) for as long as it stands. The list
// stands its rows one after another in its direction, each at its place less the offset: a
// vertical list from the top down, side by side while they fit its width, a horizontal one from
// the left in one line. A row of no width or height takes no room; the rows stand anew whenever
// one comes, goes, moves or changes its size.
class ScrollList {
 public:
  ScrollList(Control& owner, ListDirection direction, const std::vector<ListTemplate>& templates);
  ~ScrollList();
  ScrollList(const ScrollList&) = delete;
  ScrollList& operator=(const ScrollList&) = delete;

  // Inserts a row of the template at index (0..Count()) and gives that index; -1 when the list
  // has no such template or the index is out of range.
  int Insert(int index, int template_number);
  ListItem* Get(int index);
  const ListItem* Get(int index) const;
  // The index of the row, or -1 when it is not a row of this list.
  int IndexOf(const ControlContainer* item) const;
  bool Remove(int index);
  void Clear();
  // New position i takes the old row order[i]; false, and no change, unless order is a
  // permutation of 0..Count()-1.
  bool Rearrange(const std::vector<int>& order);
  int Count() const { return static_cast<int>(items_.size()); }
  ListDirection direction() const { return direction_; }
  // Stands the rows at their places again (a row's size changed).
  void Arrange();
  // The height the rows take: the bottom of the lowest row.
  double ContentHeight() const;
  // How far the rows are scrolled down from the top, in design units.
  double offset = 0;
  bool HasTemplate(int number) const;
  // Registers the layout file at path as the row template of that number, replacing one of the
  // number; rows made before keep what they were made from. False (with the loader's console
  // line) when the file does not load.
  bool SetTemplate(int number, std::string_view path);

  // Clipping: a row wholly outside the rectangle (the list's own size when none is given), at
  // its place less the offset, reports itself hidden.
  void SetClip(bool on, std::optional<ClipRect> rect = std::nullopt);
  bool clipping() const { return clipping_; }
  std::optional<ClipRect> clip_rect() const { return clip_rect_; }
  bool ClipsOut(const ControlContainer& row) const;

 private:
  Control& owner_;
  ListDirection direction_;
  bool clipping_ = false;
  std::optional<ClipRect> clip_rect_;
  struct Template {
    int number;
    const LayoutFile* layout;
  };
  std::vector<Template> templates_;
  std::vector<std::unique_ptr<ListItem>> items_;
};

class Control {
 public:
  Control(ControlContainer& owner, const ControlDef& def);
  ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const int id;
  const ControlKind kind;
  const std::string name;
  ControlContainer& owner() const { return owner_; }

  // State the code sets, read back by tests and by what is shown.
  ControlText text;           // labels, edits, rich texts, buttons
  std::string image;          // images; a button's normal image
  std::string pressed_image;  // buttons
  double progress = 0;        // progress bars and circles, 0..1
  bool visible = true;
  bool enabled = true;  // a disabled control takes no touches
  double x = 0, y = 0, width = 0, height = 0;
  double center_x = 0, center_y = 0;  // the pivot, as fractions of the size
  double scale_x = 1, scale_y = 1;
  double rotation = 0;  // images: degrees
  TextAlign align = TextAlign::Left;
  bool underline = false;  // labels and rich labels: the text is underlined
  double line_spacing = 0;  // labels: extra space between wrapped lines
  int format_mode = 0;      // labels: 0 wraps at the width, any other value keeps each line whole
  bool touch_through = false;  // touches on the control's empty parts reach what lies beneath
  std::optional<Color> foreground, background;
  // Buttons.
  bool click_anim = true;
  bool grey = false;
  std::optional<Color> effect_color;
  std::string sound;           // the button's own click sound; "" is silence
  std::vector<int> union_ids;  // controls pressed together with the button
  int tag = 0;                 // a number the layout or the code gives the control
  // Particles: the file is image; fired until stopped.
  bool fired = false;
  // Edits: the most characters (code points) it takes; 0 for no limit.
  int max_chars = 0;

  // Callbacks; each runs as one engine call.
  ControlFn on_event;  // clicks (mouse-up) and text changes
  ControlFn on_edit;   // edits: the start and the end of editing, on release
  ControlFn on_mouse;  // every mouse report
  LinkFn on_link;      // rich labels
  CurveFinishFn on_curve_finish;

  // Curve animations added from files; the index is 0 or more, -1 when the file does not load.
  int AddCurve(std::string_view file, CurveKind kind);
  std::optional<double> CurveDuration(int index) const;
  const std::vector<CurveAnim>& curves() const { return curves_; }
  // Plays an added animation; a running one stops first. A looping animation never finishes.
  // no_reset keeps the animation's last pose when it ends; nothing is drawn, so it is recorded.
  void PlayCurve(int index, bool loop, bool no_reset);
  void StopCurve();
  std::optional<int> playing_curve() const { return playing_; }
  // Whether the last animation played keeps its last pose.
  bool curve_keeps_end() const { return keeps_end_; }

  // The rows of a scroll list; null for other kinds.
  ScrollList* list() { return list_.get(); }
  const ScrollList* list() const { return list_.get(); }

  // A text its layout gave shows again in the dictionary's current language, unless the code
  // has set another text since.
  void RetranslateLayoutText();

  // Shown when it, its container and everything holding that container are visible, and no
  // clipping of its container leaves it out.
  bool IsShown() const;
  // Expires when the control is destroyed (callbacks check it before touching the control). The
  // token is made on the first ask: most controls are never asked.
  std::weak_ptr<const int> alive() const {
    if (!alive_) alive_ = std::make_shared<const int>(0);
    return alive_;
  }

 private:
  ControlContainer& owner_;
  std::vector<CurveAnim> curves_;
  std::optional<int> playing_;
  bool keeps_end_ = false;
  TimerId curve_timer_ = 0;
  std::unique_ptr<ScrollList> list_;
  std::string layout_key_;    // the layout's text, a dictionary key
  std::string layout_shown_;  // what that key last showed
  mutable std::shared_ptr<const int> alive_;
};

// What the code binds to a container (a screen's piece), read back by whoever lists or drives
// the screens.
class ContainerBinding {
 public:
  virtual ~ContainerBinding() = default;
};

// Controls by numeric id, in file order: a loaded layout or one row of a scroll list. Each has
// an engine handle by which UI dramas address it.
class ControlContainer {
 public:
  ControlContainer(Gui& gui, const LayoutFile& file);
  virtual ~ControlContainer();
  ControlContainer(const ControlContainer&) = delete;
  ControlContainer& operator=(const ControlContainer&) = delete;

  Gui& gui() const { return gui_; }
  uint64_t handle() const { return handle_; }

  // The control of that id, or null when there is none (or it is of another kind).
  Control* Find(int id);
  Control* Find(int id, ControlKind kind);
  std::size_t ControlCount() const { return count_; }
  Control* ControlAt(std::size_t index) { return index < count_ ? controls_ + index : nullptr; }
  std::span<Control> all() const { return {controls_, count_}; }

  double x() const { return x_; }
  double y() const { return y_; }
  double width() const { return width_; }
  double height() const { return height_; }
  void SetPosition(double x, double y) { x_ = x, y_ = y; }
  void SetSize(double width, double height) {
    width_ = width, height_ = height;
    Resized();
  }
  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // The input handling switch: while off, no control of the container (nor of its lists' rows)
  // takes input.
  bool input_handling() const { return input_handling_; }
  void SetInputHandling(bool on) { input_handling_ = on; }
  // Whether the switch of this container or of one holding it is off.
  virtual bool InputHandlingOff() const { return !input_handling_; }
  // Visible, and so is whatever holds it.
  virtual bool IsShown() const = 0;
  // A control wholly outside the clip rectangle (in this container's units) reports itself
  // hidden; none clips nothing.
  void SetClip(std::optional<ClipRect> clip) { clip_ = clip; }
  const std::optional<ClipRect>& clip() const { return clip_; }
  bool ClipsOut(const Control& control) const;
  // The latest binding, while alive has not expired; null otherwise.
  void Bind(ContainerBinding* binding, std::weak_ptr<const int> alive) {
    binding_ = binding;
    binding_alive_ = std::move(alive);
  }
  ContainerBinding* binding() const { return binding_alive_.expired() ? nullptr : binding_; }

 protected:
  virtual void Resized() {}

  double x_ = 0, y_ = 0;
  double width_ = 0, height_ = 0;
  bool visible_ = true;
  bool input_handling_ = true;
  std::optional<ClipRect> clip_;

 private:
  // Destroys the controls made so far and gives the block of `capacity` back.
  void DestroyControls(std::size_t capacity);

  ContainerBinding* binding_ = nullptr;
  std::weak_ptr<const int> binding_alive_;
  Gui& gui_;
  uint64_t handle_;
  // The controls in file order, in one block: a row of a list costs one allocation, not one a
  // control.
  Control* controls_ = nullptr;
  std::size_t count_ = 0;
};

// Every visible control of a container in file order, each followed by the visible rows of its
// list; path is prefix + "/id" and a row adds "[i]" to its list's path. rows counts the rows that
// hold the control.
using ShownVisitor = std::function<void(const Control& control, const std::string& path, int rows)>;
void VisitVisible(const ControlContainer& container, const std::string& prefix, const ShownVisitor& visit,
                  int rows = 0);

// One row of a scroll list.
class ListItem final : public ControlContainer {
 public:
  ListItem(Gui& gui, Control& list, int template_number, const LayoutFile& layout);
  int template_number() const { return template_number_; }
  Control& list_control() const { return list_; }
  bool IsShown() const override;
  bool InputHandlingOff() const override;

 private:
  void Resized() override;

  Control& list_;
  int template_number_;
};

}  // namespace engine
