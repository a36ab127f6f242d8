// Headless GUI: scenes by name with their events, init callback and timers; layouts loaded from
// our layout files under a name; controls by numeric id holding what the code sets; curve
// animations, UI dramas and text measurement. Tests and the app give input as a player does
// (touch, drag, type) and read what every shown layout shows.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/timers.h"
#include "engine/event/events.h"
#include "engine/gui/control.h"
#include "engine/gui/image_text.h"
#include "engine/gui/layout_file.h"

namespace engine {

class Engine;
class Scene;

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

// A layout file loaded into a scene under a name. Layouts load hidden.
class Layout final : public ControlContainer {
 public:
  Layout(Scene& scene, std::string name, std::string path, const LayoutFile& file);

  Scene& scene() const { return scene_; }
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  bool IsShown() const override { return visible_; }

  double z() const { return z_; }
  using ControlContainer::SetPosition;
  void SetPosition(double x, double y, double z) { x_ = x, y_ = y, z_ = z; }
  const Vec3& scale() const { return scale_; }
  void SetScale(Vec3 scale) { scale_ = scale; }
  // The pivot as fractions of the size.
  double center_x() const { return center_x_; }
  double center_y() const { return center_y_; }
  void SetCenter(double cx, double cy) { center_x_ = cx, center_y_ = cy; }
  bool modal() const { return modal_; }
  void SetModal(bool modal) { modal_ = modal; }
  // A touch that hits none of the layout's controls reaches what lies beneath.
  bool touch_through() const { return touch_through_; }
  void SetTouchThrough(bool through) { touch_through_ = through; }

  // Fading shows or hides at once; the two arguments are kept as given.
  struct Fade {
    bool in = true;
    double arg1 = 0, arg2 = 0;
  };
  void FadeIn(double arg1, double arg2);
  void FadeOut(double arg1, double arg2);
  const std::optional<Fade>& last_fade() const { return last_fade_; }

 private:
  Scene& scene_;
  std::string name_, path_;
  double z_ = 0;
  Vec3 scale_{1, 1, 1};
  double center_x_ = 0, center_y_ = 0;
  bool modal_ = false;
  bool touch_through_ = false;
  std::optional<Fade> last_fade_;
};

class Scene {
 public:
  Scene(Gui& gui, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Gui& gui() const { return gui_; }

  // Loads a layout resource under a name, replacing a layout of that name; null (with a
  // console line) on failure, which leaves an earlier layout of the name in place.
  Layout* LoadLayout(std::string_view path, std::string_view name);
  Layout* FindLayout(std::string_view name);
  // Removes the layout of that name; false when there is none.
  bool UnloadLayout(std::string_view name);
  // Back to front.
  const std::vector<std::unique_ptr<Layout>>& layouts() const { return layouts_; }
  void MoveToFront(const Layout* layout);
  void MoveToBack(const Layout* layout);
  void MoveOneBack(const Layout* layout);
  // Shown while any of its layouts is visible.
  bool IsShown() const;

  // Events reach the scene's callback; only_while_shown skips delivery while no layout shows.
  // Receivers of higher priority hear an event first.
  void RegisterEvent(int id, bool only_while_shown = false, int priority = 0);
  void UnregisterEvent(int id);
  bool IsRegistered(int id) const { return registrations_.count(id) != 0; }
  void SetEventCallback(EventHandler cb) { on_event_ = std::move(cb); }
  void SetResetCallback(std::function<void()> cb) { on_reset_ = std::move(cb); }
  void Reset();

  // The engine reports once that the scene is initialised, after the engine call that made it;
  // a callback set later is called after the current call.
  void SetInitCallback(std::function<void()> cb);
  bool initialised() const { return initialised_; }
  // Reports the initialisation again after the current call.
  void Reinitialise();

  // Scene timers: every interval seconds, count times (-1: until destroyed). The callback gets
  // the timer id, the seconds since its previous tick, the seconds since it was created, the
  // number of ticks so far and 0.
  using TimerFn = std::function<void(TimerId, double since_last, double running, double ticks, double v4)>;
  struct TimerInfo {
    double interval = 0;
    int count = -1;
    bool game_rate = true;  // runs at the game's time rate (the rate is 1 until something changes it)
    bool flag4 = false;
    double started = 0;
    int ticks = 0;
  };
  TimerId CreateTimer(double interval, int count, bool game_rate, bool flag4);
  void DestroyTimer(TimerId id);
  bool HasTimer(TimerId id) const { return timers_.count(id) != 0; }
  const std::map<TimerId, TimerInfo>& timers() const { return timers_; }
  void SetTimerCallback(TimerFn cb) { on_timer_ = std::move(cb); }

 private:
  void Initialised();

  Gui& gui_;
  std::string name_;
  std::vector<std::unique_ptr<Layout>> layouts_;
  std::map<int, ReceiverId> registrations_;
  EventHandler on_event_;
  std::function<void()> on_reset_;
  std::function<void()> on_init_;
  bool initialised_ = false;
  std::map<TimerId, TimerInfo> timers_;
  TimerFn on_timer_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// The layout that holds a control, through the rows of its lists; null for a control of no layout.
const Layout* LayoutOf(const Control& control);

// Text measurement: a character below code point 128 is one display unit wide, any other two.
// A label's text (without colour tags) breaks at each line feed; in format mode 0 a line wider
// than the label wraps at its blanks (a line broken at a blank keeps it), and a word wider than
// the label is broken between characters.
struct TextMetrics {
  double unit_width = 10;  // pixels per display unit
  double line_height = 20;

  static int DisplayWidth(std::string_view utf8);
  // The text without rich-text colour tags ("/c" and four "#XX" groups).
  static std::string PlainText(std::string_view rich);
  double TextWidth(std::string_view utf8) const { return DisplayWidth(utf8) * unit_width; }

  // The lines the label shows, line 0 first; none for an empty text. Joined again they read as
  // the text without its colour tags and line feeds.
  std::vector<std::string> Lines(const Control& label) const;
  // Line n of them; "" past the last.
  std::string Line(const Control& label, int n) const;
  // The lines the label shows; 0 for an empty text.
  int LineCount(const Control& label) const;
  // The lines' height with the label's line spacing between them.
  double TextHeight(const Control& label) const;
  // The label's size follows its text: the text height, and in a mode other than 0 the width of
  // its widest line; in mode 0 the width stays the wrapping width.
  void AdjustSize(Control& label) const;
};

// UI dramas: ordered nodes run one after another, each after its wait. "control_static_moving"
// (parameter x0;y0;x1;y1;duration;delay) takes delay + duration and leaves the control at
// (x1, y1); "controls_flying" (dx;dy;duration;count;ids...) takes duration and moves the listed
// controls of the target by (dx, dy); "progressbar_moving" (from;to;wraps;time;event) takes its
// time, raises the named game event once per pass past full (wraps times), each when the bar,
// moving evenly over the way of wraps + to - from, reaches full, and leaves the bar at to; "label_value" (from;to;text;time) takes its time and leaves the label at to
// followed by the text; "resize_to" (width;height;time) takes its time and, on control -1,
// resizes the target; "scrolllist_update" (time) takes its time. Other events take no time:
// "visible" shows the control for
// parameter "1" and hides it otherwise, "par_fire" fires a particle, "curve_anim" plays the curve
// file of its parameter on the control (a ";1" after the file keeps the last pose at the end), and "empty" only waits. A control id of -1
// names no control.
struct DramaNode {
  uint64_t handle = 0;  // the target container
  int control_id = 0;
  double wait = 0;
  std::string event;
  std::string param;
};

class Dramas {
 public:
  explicit Dramas(Gui& gui) : gui_(gui) {}
  ~Dramas();
  Dramas(const Dramas&) = delete;
  Dramas& operator=(const Dramas&) = delete;

  int New();
  bool AddNode(int id, DramaNode node);
  void SetEndCallback(int id, std::function<void()> fn);
  // Starts the drama; when its last node has run it is gone and its end callback runs.
  void Play(int id);
  bool Exists(int id) const { return dramas_.count(id) != 0; }
  // Runs what is left at once; the drama is gone and its end callback does not run.
  void FastFinish(int id);
  const std::vector<DramaNode>* Nodes(int id) const;

  // Every node run so far, oldest first, for tests.
  const std::vector<DramaNode>& ran() const { return ran_; }

 private:
  struct Drama {
    std::vector<DramaNode> nodes;
    std::size_t next = 0;
    std::function<void()> on_end;
    TimerId timer = 0;
    // The running bar node's passes past full not yet raised, and their timers.
    int passes_left = 0;
    std::vector<TimerId> pass_timers;
  };
  void ScheduleNext(int id);
  // passes: how many passes past full a bar node still raises.
  void RunNode(const DramaNode& node, int passes);
  void RaisePass(const DramaNode& node);

  Gui& gui_;
  std::map<int, Drama> dramas_;
  std::vector<DramaNode> ran_;
  int next_id_ = 1;
};

class Gui {
 public:
  explicit Gui(Engine& engine);
  ~Gui();
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;

  Engine& engine() const { return engine_; }

  // Creates a scene; null when the name is taken.
  Scene* CreateScene(std::string_view name);
  Scene* FindScene(std::string_view name);
  void DestroyScene(std::string_view name);
  std::vector<std::string> SceneNames() const;
  // The engine's GUI reset: every scene's reset callback.
  void ResetAll();
  // Initialises every scene: each one reports its initialisation (again) after the current call.
  void InitAllScenes();

  // Parsed layout files, cached by path; null (with a console line) when missing or malformed.
  const LayoutFile* LoadLayoutFile(std::string_view path);
  // Layout and curve files larger than this are not read.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;
  // The length of a curve animation file, cached by path; none (with a console line) when it
  // is missing or malformed.
  std::optional<double> LoadCurveDuration(std::string_view path);
  // Fires a particle control; when its file gives a duration ("<particle duration=...>") it
  // stops by itself after that many seconds. Stopping clears fired.
  void FireParticle(Control& particle);
  void StopParticle(Control& particle) { particle.fired = false; }

  // The layout or row of an engine handle, or null.
  ControlContainer* FindContainer(uint64_t handle);

  Dramas& dramas() { return dramas_; }
  // What the images read that the headless model does not draw: their words and ticks.
  ImageTexts& image_texts() { return image_texts_; }
  TextMetrics& metrics() { return metrics_; }
  const TextMetrics& metrics() const { return metrics_; }
  double DesignWidth() const;
  double DesignHeight() const;

  // Input as a player gives it, each report one engine call. A control takes input only while
  // it is shown and enabled, its container's input handling is on and no waiting mask blocks
  // input; false otherwise. A click on a
  // button with a click sound plays it once on the audio's shared channel.
  // Touch: mouse-down, then mouse-up with the click, at the control's centre.
  // A touch catcher set, the touch goes to the control it names instead (a cover over the
  // screen that takes touches outside a highlight); none or the control itself lets it through.
  // Then the touch covers, newest first: the first that names a control takes the touch (a
  // popup's full-screen background over the screens shown beneath it).
  bool Touch(Control& control);
  bool Press(Control& control, MouseAction action, double x, double y);
  using TouchCatcher = std::function<Control*(Control& target)>;
  void SetTouchCatcher(TouchCatcher catcher) { touch_catcher_ = std::move(catcher); }
  // A cover's id removes it; an id that names no cover is ignored.
  int AddTouchCover(TouchCatcher cover);
  void RemoveTouchCover(int id);
  // Editing an edit: its start, the text put in (cut to the edit's character limit) with the
  // change, and its end, each one engine call.
  bool TypeText(Control& control, std::string text);
  bool TapLink(Control& control, LinkInput link);
  bool Takes(const Control& control) const;
  // Whether it takes input once no waiting mask blocks it.
  bool TakesUnmasked(const Control& control) const;

  // One line per control that shows something, for every visible layout of every scene:
  // "scene/layout/id: text", rows as "scene/layout/list[i]/id: ...".
  std::vector<std::string> ShownText() const;
  // The control at a path of that form ("scene/layout/5[1]/2"), or null; layouts whose name
  // holds a "/" cannot be named so.
  Control* FindByPath(std::string_view path);

  // Every control of every layout and row shows its layout's text in the dictionary's current
  // language, where the code has set no other (after a change of language).
  void RetranslateLayoutTexts();

  // Containers register their handles here.
  uint64_t AddContainer(ControlContainer* container);
  void RemoveContainer(uint64_t handle);

 private:
  TouchCatcher touch_catcher_;
  std::vector<std::pair<int, TouchCatcher>> touch_covers_;  // oldest first
  int next_cover_id_ = 1;
  std::map<std::string, std::optional<double>, std::less<>> particle_durations_;
  Engine& engine_;
  // The live containers by handle, in the order they were made (handles only grow); a removed
  // one leaves a hole until holes are half of the list.
  std::vector<std::pair<uint64_t, ControlContainer*>> containers_;
  std::size_t container_holes_ = 0;
  uint64_t next_handle_ = 1;
  std::map<std::string, LayoutFile, std::less<>> files_;
  std::map<std::string, double, std::less<>> curves_;
  TextMetrics metrics_;
  Dramas dramas_;
  ImageTexts image_texts_;
  std::map<std::string, std::unique_ptr<Scene>, std::less<>> scenes_;  // last: goes first
};

}  // namespace engine
