/*
 * Runs the GUI: a Gui owns named scenes, a scene owns its layouts, event registrations and timers,
 * and layouts are built from a cache of parsed files. Containers are known by number, so a drama,
 * a timed sequence of nodes, finds its target afresh when a node runs and skips it if it has gone.
 * Input goes from Touch through the catchers to Press, and from there to the callbacks held by the
 * control. Callbacks may destroy the object that called them, so much of the code copies a
 * callback before calling it, updates its own state first and checks an alive token before going
 * on.
 */
#include "engine/gui/gui.h"

#include <cmath>

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"

namespace engine {

// ---------------------------------------------------------------- layouts

Layout::Layout(Scene& scene, std::string name, std::string path, const LayoutFile& file)
    : ControlContainer(scene.gui(), file), scene_(scene), name_(std::move(name)), path_(std::move(path)) {
  // Position comes from the file, but a layout starts hidden and shows only after FadeIn.
  x_ = file.x, y_ = file.y;
  visible_ = false;
}

// Visibility switches at once; the two arguments are only recorded in last_fade_, so nothing
// changes gradually here.
void Layout::FadeIn(double arg1, double arg2) {
  visible_ = true;
  last_fade_ = Fade{true, arg1, arg2};
}

void Layout::FadeOut(double arg1, double arg2) {
  visible_ = false;
  last_fade_ = Fade{false, arg1, arg2};
}

// ---------------------------------------------------------------- scenes

Scene::Scene(Gui& gui, std::string name) : gui_(gui), name_(std::move(name)) {
  // Initialisation is posted rather than run here, which lets the creator set the init callback
  // after construction. The posted function holds a weak token because the scene may be destroyed
  // before it runs.
  std::weak_ptr<const int> alive = alive_;
  gui_.engine().events().Post([this, alive] {
    if (!alive.expired()) Initialised();
  });
}

Scene::~Scene() {
  // The registered handlers and timer callbacks capture this scene's address, so they must be
  // withdrawn before it goes.
  for (const auto& [id, rid] : registrations_) gui_.engine().events().Unregister(rid);
  for (const auto& [id, info] : timers_) gui_.engine().timers().Cancel(id);
  layouts_.clear();
}

// Loading under a name already in use puts the new layout in the old one's slot, which keeps its
// place in the stacking order but destroys the old layout and makes pointers to it invalid. If the
// file can't be loaded, the old layout stays untouched.
Layout* Scene::LoadLayout(std::string_view path, std::string_view name) {
  const LayoutFile* file = gui_.LoadLayoutFile(path);
  if (!file) return nullptr;
  auto layout = std::make_unique<Layout>(*this, std::string(name), std::string(path), *file);
  Layout* raw = layout.get();
  for (auto& l : layouts_)
    if (l->name() == name) {
      l = std::move(layout);
      return raw;
    }
  layouts_.push_back(std::move(layout));
  return raw;
}

Layout* Scene::FindLayout(std::string_view name) {
  for (auto& l : layouts_)
    if (l->name() == name) return l.get();
  return nullptr;
}

bool Scene::UnloadLayout(std::string_view name) {
  auto it = std::find_if(layouts_.begin(), layouts_.end(), [&](const auto& l) { return l->name() == name; });
  if (it == layouts_.end()) return false;
  layouts_.erase(it);
  return true;
}

namespace {
template <class V>
typename V::iterator FindOwned(V& v, const Layout* layout) {
  return std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.get() == layout; });
}
}  // namespace

// The end of layouts_ is the front. Rotating keeps the order of the others: with A B C D, moving B
// gives A C D B. A layout this scene doesn't own is ignored.
void Scene::MoveToFront(const Layout* layout) {
  auto it = FindOwned(layouts_, layout);
  if (it != layouts_.end()) std::rotate(it, it + 1, layouts_.end());
}

// The mirror of MoveToFront: with A B C D, moving C gives C A B D.
void Scene::MoveToBack(const Layout* layout) {
  auto it = FindOwned(layouts_, layout);
  if (it != layouts_.end()) std::rotate(layouts_.begin(), it, it + 1);
}

// Swaps with the neighbour before it; the rearmost layout has none and stays where it is.
void Scene::MoveOneBack(const Layout* layout) {
  auto it = FindOwned(layouts_, layout);
  if (it != layouts_.end() && it != layouts_.begin()) std::iter_swap(it, it - 1);
}

bool Scene::IsShown() const {
  return std::any_of(layouts_.begin(), layouts_.end(), [](const auto& l) { return l->visible(); });
}

// A scene holds at most one registration per event id, so registering again replaces the earlier
// priority and condition. The condition is evaluated through IsShown when needed, not fixed at
// registration; without only_while_shown it is an empty function.
void Scene::RegisterEvent(int id, bool only_while_shown, int priority) {
  UnregisterEvent(id);
  std::function<bool()> active;
  if (only_while_shown) active = [this] { return IsShown(); };
  registrations_[id] = gui_.engine().events().Register(
      id,
      [this](int event, const EventArgs& args) {
        // on_event_ is read at the time of the event, so a handler set after registration still
        // gets it. The local copy keeps the function alive if the handler replaces on_event_ while
        // running.
        if (EventHandler fn = on_event_) fn(event, args);
      },
      std::move(active), priority);
}

void Scene::UnregisterEvent(int id) {
  auto it = registrations_.find(id);
  if (it == registrations_.end()) return;
  gui_.engine().events().Unregister(it->second);
  registrations_.erase(it);
}

void Scene::Reset() {
  if (std::function<void()> fn = on_reset_) fn();
}

void Scene::Initialised() {
  // Set before the callback runs, so that a callback which itself calls SetInitCallback gets the
  // new function posted.
  initialised_ = true;
  if (std::function<void()> fn = on_init_) fn();
}

// Before initialisation, storing the callback is enough, as the function posted by the constructor
// will pick it up. Afterwards that chance has passed, so another run is posted.
void Scene::SetInitCallback(std::function<void()> cb) {
  on_init_ = std::move(cb);
  if (initialised_) Reinitialise();
}

// Posts a run of whichever init callback is set when the posted function executes, not the one set
// now.
void Scene::Reinitialise() {
  std::weak_ptr<const int> alive = alive_;
  gui_.engine().events().Post([this, alive] {
    if (alive.expired()) return;
    if (std::function<void()> fn = on_init_) fn();
  });
}

TimerId Scene::CreateTimer(double interval, int count, bool game_rate, bool flag4) {
  Engine& eng = gui_.engine();
  const double now = eng.clock().Now();
  TimerId id = eng.timers().Add(interval, count, [this](TimerId tid, double since_last) {
    // The entry in timers_ decides whether a tick still counts: once DestroyTimer has removed it,
    // a late tick does nothing.
    auto it = timers_.find(tid);
    if (it == timers_.end()) return;
    TimerInfo& info = it->second;
    ++info.ticks;
    const double running = gui_.engine().clock().Now() - info.started;
    // Copied out because the erase below would leave info dangling.
    const double ticks = info.ticks;
    // A finished timer is forgotten before its callback runs. With count 3, the third tick makes
    // ticks 3, drops the entry and then reports 3, so a DestroyTimer from inside that callback
    // finds nothing to cancel. A count of zero or less never ends this way.
    if (info.count > 0 && info.ticks >= info.count) timers_.erase(it);
    if (TimerFn fn = on_timer_) fn(tid, since_last, running, ticks, 0);
  });
  timers_[id] = TimerInfo{interval, count, game_rate, flag4, now, 0};
  return id;
}

// Only timers this scene still tracks are cancelled; an unknown or finished id is ignored.
void Scene::DestroyTimer(TimerId id) {
  if (timers_.erase(id)) gui_.engine().timers().Cancel(id);
}

// ---------------------------------------------------------------- text

int TextMetrics::DisplayWidth(std::string_view utf8) {
  // Counts in columns, not pixels: an ASCII byte is one and any longer character two, so "a中b"
  // gives 4.
  int width = 0;
  for (unsigned char c : utf8) {
    if (c < 0x80) {
      width += 1;
    } else if (c >= 0xC0) {
      width += 2;  // the lead byte of a character above 127; continuation bytes add nothing
    }
  }
  return width;
}

// Drops colour tags and keeps the rest. A tag is "/c" and four groups of "#" with two hex digits,
// 2 + 4 * 3 = 14 bytes, so "/c#FF#00#00#FFHi" becomes "Hi". Anything that breaks this pattern, or
// is cut short by the end of the text, stays as ordinary text.
std::string TextMetrics::PlainText(std::string_view rich) {
  // The cast matters: std::isxdigit is undefined for negative values, which UTF-8 bytes can give
  // where char is signed.
  auto is_hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  std::string out;
  std::size_t i = 0;
  while (i < rich.size()) {
    bool tag = rich.compare(i, 2, "/c") == 0 && i + 14 <= rich.size();
    for (std::size_t g = 0; tag && g < 4; ++g) {
      std::size_t at = i + 2 + g * 3;
      tag = rich[at] == '#' && is_hex(rich[at + 1]) && is_hex(rich[at + 2]);
    }
    if (tag) {
      i += 14;
      continue;
    }
    out.push_back(rich[i++]);
  }
  return out;
}

namespace {

// A stray continuation byte counts as length 1, so a caller stepping through broken text still
// moves forward.
std::size_t Utf8Length(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

// Greedy wrapping of one paragraph at room pixels: words with the blank after them, a word
// wider than the room broken between characters.
void WrapParagraph(const TextMetrics& m, std::string_view paragraph, double room, std::vector<std::string>& out) {
  std::string line;
  std::size_t start = 0;
  while (start < paragraph.size()) {
    std::size_t end = paragraph.find(' ', start);
    end = end == std::string_view::npos ? paragraph.size() : end + 1;
    std::string_view word = paragraph.substr(start, end - start);
    start = end;
    // The blank after a word doesn't count against the room, so a word that fits exactly isn't
    // pushed down by the space behind it. The blank is still stored in the line.
    const std::string_view bare = word.back() == ' ' ? word.substr(0, word.size() - 1) : word;
    if (line.empty() || m.TextWidth(line + std::string(bare)) <= room) {
      line += word;
    } else {
      out.push_back(std::move(line));
      line = std::string(word);
    }
    // A word that does not fit even alone goes on over lines of its own.
    while (m.TextWidth(line.back() == ' ' ? std::string_view(line).substr(0, line.size() - 1) : line) > room) {
      // Finds the longest prefix of whole characters that fits. With room 30 and characters 10
      // wide, "abcdefgh" is cut into "abc" and "def", and "gh" stays in line for the next word to
      // join.
      std::size_t cut = 0;
      while (cut < line.size()) {
        const std::size_t next = std::min(line.size(), cut + Utf8Length(static_cast<unsigned char>(line[cut])));
        // The first character is accepted even if it is too wide; otherwise cut would stay 0 and
        // the outer loop would never end.
        if (cut > 0 && m.TextWidth(std::string_view(line).substr(0, next)) > room) break;
        cut = next;
      }
      // Nothing is left to split off, as with a single character wider than the room, so it stays
      // as it is.
      if (cut >= line.size()) break;
      out.push_back(line.substr(0, cut));
      line.erase(0, cut);
    }
  }
  // Also reached with an empty paragraph, which gives one empty line and so preserves blank lines
  // in the text.
  out.push_back(std::move(line));
}

}  // namespace

// Splits the text without its colour tags at newlines, then wraps each paragraph if format_mode is
// 0 and the width is positive. Empty text has no lines at all, while "a\n" has two, the second
// empty.
std::vector<std::string> TextMetrics::Lines(const Control& label) const {
  std::vector<std::string> lines;
  const std::string plain = PlainText(label.text);
  if (plain.empty()) return lines;
  const bool wraps = label.format_mode == 0 && label.width > 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = plain.find('\n', start);
    const std::string_view paragraph =
        std::string_view(plain).substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (wraps)
      WrapParagraph(*this, paragraph, label.width, lines);
    else
      lines.emplace_back(paragraph);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// An index out of range, negative ones included, gives an empty string.
std::string TextMetrics::Line(const Control& label, int n) const {
  const std::vector<std::string> lines = Lines(label);
  return n >= 0 && static_cast<std::size_t>(n) < lines.size() ? lines[static_cast<std::size_t>(n)] : std::string();
}

int TextMetrics::LineCount(const Control& label) const { return static_cast<int>(Lines(label).size()); }

double TextMetrics::TextHeight(const Control& label) const {
  const int lines = LineCount(label);
  // Spacing goes between lines only: 3 lines of height 20 with spacing 4 take 60 + 8 = 68. The max
  // keeps zero lines from adding a negative gap.
  return lines * line_height + std::max(0, lines - 1) * label.line_spacing;
}

// In format_mode 0 the width is an input, since it sets where lines wrap, so only the height is
// fitted. In other modes the width becomes that of the widest line.
void TextMetrics::AdjustSize(Control& label) const {
  if (label.format_mode != 0) {
    double widest = 0;
    for (const std::string& line : Lines(label)) widest = std::max(widest, TextWidth(line));
    label.width = widest;
  }
  label.height = TextHeight(label);
}

// ---------------------------------------------------------------- dramas

namespace {

// Empty pieces are kept so that positions hold: "1;;3" gives three pieces, and an empty param
// gives one empty piece. The views point into param, which must outlive them.
std::vector<std::string_view> Pieces(std::string_view param) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= param.size()) {
    std::size_t end = param.find(';', start);
    if (end == std::string_view::npos) end = param.size();
    out.push_back(param.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Gives one number per piece, so an index means the same field here as in Pieces. A piece that
// isn't wholly a finite number becomes 0: "0.5;abc;2" gives 0.5, 0, 2.
std::vector<double> Numbers(std::string_view param) {
  std::vector<double> out;
  for (std::string_view piece : Pieces(param)) {
    double v = 0;
    auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
    out.push_back(ec == std::errc() && p == piece.data() + piece.size() && std::isfinite(v) ? v : 0);
  }
  return out;
}

// Plays the curve named by a "curve_anim" parameter on the control, adding its file the first
// time: the file, then optionally ";1" to keep the animation's last pose when it ends.
void PlayCurveFile(Control& control, std::string_view param) {
  const std::size_t semicolon = param.find(';');
  const std::string_view file = param.substr(0, semicolon);
  const bool keeps_end = semicolon != std::string_view::npos && param.substr(semicolon + 1) == "1";
  const auto& curves = control.curves();
  // Reusing the entry for the same file keeps repeated plays from adding a curve each time.
  auto it = std::find_if(curves.begin(), curves.end(), [&](const CurveAnim& c) { return c.file == file; });
  const int index = it != curves.end() ? static_cast<int>(it - curves.begin()) : control.AddCurve(file, CurveKind::Plain);
  if (index >= 0) control.PlayCurve(index, false, keeps_end);
}

// How long a node runs after its wait, read from a field that depends on the event. A
// control_static_moving node adds two of them: "0;0;100;50;0.2;0.5" lasts 0.2 + 0.5 = 0.7. Missing
// fields, negative times and other events give 0.
double NodeDuration(const DramaNode& node) {
  std::vector<double> n = Numbers(node.param);
  if (node.event == "control_static_moving" && n.size() >= 6) return std::max(0.0, n[4]) + std::max(0.0, n[5]);
  if (node.event == "controls_flying" && n.size() >= 3) return std::max(0.0, n[2]);
  if ((node.event == "progressbar_moving" || node.event == "label_value") && n.size() >= 4) return std::max(0.0, n[3]);
  if (node.event == "resize_to" && n.size() >= 3) return std::max(0.0, n[2]);
  if (node.event == "scrolllist_update" && !n.empty()) return std::max(0.0, n[0]);
  return 0;
}

}  // namespace

namespace {
// A bar node's passes past full: how many, and when each comes within the node's time.
std::vector<double> PassTimes(const DramaNode& node) {
  std::vector<double> times;
  if (node.event != "progressbar_moving") return times;
  const std::vector<double> n = Numbers(node.param);
  if (n.size() < 3 || !(n[2] >= 1)) return times;
  const int passes = static_cast<int>(std::min(n[2], 1000.0));
  const double from = std::clamp(n[0], 0.0, 1.0), to = std::clamp(n[1], 0.0, 1.0);
  const double time = n.size() >= 4 ? std::max(0.0, n[3]) : 0;
  // The whole distance in bar lengths, from the start value through all passes to the end value.
  // For "0.5;0.25;2;7" it is 2 + 0.25 - 0.5 = 1.75; the bar first fills after 0.5 of that, at 7 *
  // 0.5 / 1.75 = 2, and again after 1.5, at 6.
  const double way = passes + to - from;
  // The distance is 0 for a single pass from full to empty; that pass then falls at the end of the
  // node's time instead of dividing by zero.
  for (int k = 1; k <= passes; ++k) times.push_back(way > 0 ? time * std::min(1.0, (k - from) / way) : time);
  return times;
}
}  // namespace

Dramas::~Dramas() {
  // Pending timers capture this object, so none may outlive it.
  for (const auto& [id, d] : dramas_) {
    if (d.timer) gui_.engine().timers().Cancel(d.timer);
    for (TimerId t : d.pass_timers) gui_.engine().timers().Cancel(t);
  }
}

int Dramas::New() {
  int id = next_id_++;
  dramas_[id] = Drama{};
  return id;
}

bool Dramas::AddNode(int id, DramaNode node) {
  auto it = dramas_.find(id);
  if (it == dramas_.end()) return false;
  it->second.nodes.push_back(std::move(node));
  return true;
}

void Dramas::SetEndCallback(int id, std::function<void()> fn) {
  auto it = dramas_.find(id);
  if (it != dramas_.end()) it->second.on_end = std::move(fn);
}

const std::vector<DramaNode>* Dramas::Nodes(int id) const {
  auto it = dramas_.find(id);
  return it == dramas_.end() ? nullptr : &it->second.nodes;
}

// A drama whose node timer is pending isn't started twice. One without nodes ends inside this
// call, running its end callback straight away.
void Dramas::Play(int id) {
  auto it = dramas_.find(id);
  if (it == dramas_.end() || it->second.timer) return;
  ScheduleNext(id);
}

// Arms the timers for the node at d.next, or ends the drama if none is left. The node takes effect
// only when its wait and duration are over; nothing moves in between.
void Dramas::ScheduleNext(int id) {
  Drama& d = dramas_.at(id);
  if (d.next >= d.nodes.size()) {
    // The drama is erased before its end callback runs, so the callback already finds the id gone
    // and can't disturb a drama still in use.
    std::function<void()> end = std::move(d.on_end);
    dramas_.erase(id);
    if (end) end();
    return;
  }
  const DramaNode& node = d.nodes[d.next];
  const double wait = std::max(0.0, node.wait);
  // Pass timers come first, so that a pass due with the node's end is raised before it.
  const std::vector<double> passes = PassTimes(node);
  d.passes_left = static_cast<int>(passes.size());
  d.pass_timers.clear();
  for (double at : passes)
    d.pass_timers.push_back(gui_.engine().timers().Once(wait + at, [this, id](TimerId timer, double) {
      auto it = dramas_.find(id);
      if (it == dramas_.end() || it->second.passes_left == 0) return;
      Drama& running = it->second;
      // The books are updated before the event is raised, so a handler that calls FastFinish
      // raises only the passes still to come.
      std::erase(running.pass_timers, timer);
      --running.passes_left;
      RaisePass(running.nodes[running.next]);
    }));
  d.timer = gui_.engine().timers().Once(wait + NodeDuration(node), [this, id](TimerId, double) {
    auto it = dramas_.find(id);
    if (it == dramas_.end()) return;
    Drama& running = it->second;
    running.timer = 0;
    // Takes over passes whose timers haven't fired yet. RunNode raises them, so the cancelled
    // timers lose no event and none is raised twice.
    const int passes = std::exchange(running.passes_left, 0);
    for (TimerId t : running.pass_timers) gui_.engine().timers().Cancel(t);
    running.pass_timers.clear();
    // A copy, because events raised by RunNode may add nodes or erase this drama, which would
    // leave a reference dangling. For the same reason the drama is looked up again before the next
    // node is scheduled.
    DramaNode node = running.nodes[running.next++];
    RunNode(node, passes);
    if (dramas_.count(id)) ScheduleNext(id);
  });
}

// The fifth field names the event. Without it, or with a name that has no id, the pass goes by
// silently.
void Dramas::RaisePass(const DramaNode& node) {
  const std::vector<std::string_view> parts = Pieces(node.param);
  if (parts.size() < 5) return;
  if (const std::optional<int> event = gui_.engine().events().IdOf(parts[4])) gui_.engine().events().Raise(*event);
}

// Applies a node's final state in one step. Outstanding passes are raised before the container is
// looked up, because their handlers may remove it.
void Dramas::RunNode(const DramaNode& node, int passes) {
  ran_.push_back(node);
  for (int i = 0; i < passes; ++i) RaisePass(node);
  ControlContainer* target = gui_.FindContainer(node.handle);
  if (!target) return;
  std::vector<double> n = Numbers(node.param);
  Control* control = node.control_id >= 0 ? target->Find(node.control_id) : nullptr;
  if (node.event == "visible") {
    if (control) control->visible = node.param == "1";
  } else if (node.event == "par_fire") {
    if (control && control->kind == ControlKind::Particle) control->fired = true;
  } else if (node.event == "curve_anim") {
    if (control) PlayCurveFile(*control, node.param);
  } else if (node.event == "control_static_moving" && n.size() >= 4) {
    if (Control* c = target->Find(node.control_id)) c->x = n[2], c->y = n[3];
  } else if (node.event == "progressbar_moving" && n.size() >= 2) {
    if (control) control->progress = std::clamp(n[1], 0.0, 1.0);
  } else if (node.event == "label_value" && n.size() >= 2) {
    const std::vector<std::string_view> parts = Pieces(node.param);
    // Shows the rounded end value followed by the optional third field: "0;99.6;%" gives "100%".
    if (control) control->text = std::to_string(static_cast<int64_t>(std::llround(n[1]))) + std::string(parts.size() >= 3 ? parts[2] : "");
  } else if (node.event == "resize_to" && n.size() >= 2) {
    // Applies to the container itself, so a node that names a control changes nothing.
    if (node.control_id < 0) target->SetSize(n[0], n[1]);
  } else if (node.event == "controls_flying" && n.size() >= 4) {
    // The fourth field is the number of ids that follow: "10;-5;0.3;2;7;8" shifts controls 7 and 8
    // by 10 and -5. The loop also stops at the end of the list if the count promises more.
    const std::size_t count = n[3] > 0 ? static_cast<std::size_t>(n[3]) : 0;
    for (std::size_t i = 0; i < count && 4 + i < n.size(); ++i)
      if (Control* c = target->Find(static_cast<int>(n[4 + i]))) c->x += n[0], c->y += n[1];
  }
}

// Jumps to the end state by running the remaining nodes at once, without waits. The drama leaves
// the map first, so handlers raised on the way can't play or finish it again. The end callback is
// not called.
void Dramas::FastFinish(int id) {
  auto it = dramas_.find(id);
  if (it == dramas_.end()) return;
  Drama d = std::move(it->second);
  dramas_.erase(it);
  if (d.timer) gui_.engine().timers().Cancel(d.timer);
  for (TimerId t : d.pass_timers) gui_.engine().timers().Cancel(t);
  // Only a node whose timer was pending may have raised some passes already, so it gets
  // passes_left; the others get their full number.
  for (std::size_t i = d.next; i < d.nodes.size(); ++i)
    RunNode(d.nodes[i], i == d.next && d.timer ? d.passes_left : static_cast<int>(PassTimes(d.nodes[i]).size()));
}

// ---------------------------------------------------------------- the GUI

Gui::Gui(Engine& engine) : engine_(engine), dramas_(*this), image_texts_(engine) {}

// Scenes reach the engine through this object while being destroyed, so they go first, with the
// other members still in place.
Gui::~Gui() { scenes_.clear(); }

Scene* Gui::CreateScene(std::string_view name) {
  // A taken name is refused rather than replaced, so pointers to the existing scene stay valid.
  if (scenes_.count(name)) return nullptr;
  auto scene = std::make_unique<Scene>(*this, std::string(name));
  Scene* raw = scene.get();
  scenes_.emplace(std::string(name), std::move(scene));
  return raw;
}

Scene* Gui::FindScene(std::string_view name) {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : it->second.get();
}

void Gui::DestroyScene(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  // Taken out of the map before it is destroyed, so nothing that runs during destruction can find
  // a half-destroyed scene by name.
  std::unique_ptr<Scene> gone = std::move(it->second);
  scenes_.erase(it);
}

std::vector<std::string> Gui::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& [n, s] : scenes_) names.push_back(n);
  return names;
}

void Gui::ResetAll() {
  // Reset callbacks may create or destroy scenes, which would upset a walk over the map. Names are
  // copied first and each is looked up again, so a scene removed meanwhile is skipped.
  std::vector<std::string> names = SceneNames();
  for (const std::string& n : names)
    engine_.Call("gui_reset", [&] {
      if (Scene* s = FindScene(n)) s->Reset();
    });
}

void Gui::InitAllScenes() {
  for (const auto& [name, scene] : scenes_) scene->Reinitialise();
}

// Only successful parses are cached. A file that fails is read again, and reported again, on the
// next request.
const LayoutFile* Gui::LoadLayoutFile(std::string_view path) {
  if (auto it = files_.find(path); it != files_.end()) return &it->second;
  FileRead read = engine_.ReadResourceFile(path, kMaxFileBytes);
  if (!read.ok()) {
    engine_.console().Line("gui: layout \"" + std::string(path) + "\" " + NotReadText(read));
    return nullptr;
  }
  std::string error;
  auto file = ParseLayout(read.bytes, &error);
  if (!file) {
    engine_.console().Line("gui: layout \"" + std::string(path) + "\": " + error);
    return nullptr;
  }
  return &files_.emplace(std::string(path), std::move(*file)).first->second;
}

std::optional<double> Gui::LoadCurveDuration(std::string_view path) {
  if (auto it = curves_.find(path); it != curves_.end()) return it->second;
  FileRead read = engine_.ReadResourceFile(path, kMaxFileBytes);
  if (!read.ok()) {
    engine_.console().Line("gui: curve \"" + std::string(path) + "\" " + NotReadText(read));
    return std::nullopt;
  }
  std::string error;
  auto curve = ParseCurve(read.bytes, &error);
  if (!curve) {
    engine_.console().Line("gui: curve \"" + std::string(path) + "\": " + error);
    return std::nullopt;
  }
  // Only the duration is kept; as with layouts, a failure isn't remembered.
  curves_.emplace(std::string(path), curve->duration);
  return curve->duration;
}

// Marks the particle as fired and clears the mark after the duration given in its file. Without a
// positive, finite duration it stays fired.
void Gui::FireParticle(Control& particle) {
  particle.fired = true;
  auto it = particle_durations_.find(particle.image);
  if (it == particle_durations_.end()) {
    std::optional<double> duration;
    FileRead read = engine_.ReadResourceFile(particle.image, kMaxFileBytes);
    pugi::xml_document doc;
    if (read.ok() && doc.load_buffer(read.bytes.data(), read.bytes.size())) {
      const double d = doc.child("particle").attribute("duration").as_double(0);
      if (d > 0 && std::isfinite(d)) duration = d;
    }
    // Failures are cached too, as an empty optional, so a bad file is read just once.
    it = particle_durations_.emplace(particle.image, duration).first;
  }
  if (!it->second) return;
  // The control may be gone when the timer fires; the raw pointer is used only if the token is
  // still alive.
  std::weak_ptr<const int> alive = particle.alive();
  Control* target = &particle;
  engine_.timers().Once(*it->second, [alive, target](TimerId, double) {
    if (!alive.expired()) target->fired = false;
  });
}

// Handles only grow and entries are appended, which keeps containers_ sorted, as the binary search
// in FindHandle needs.
uint64_t Gui::AddContainer(ControlContainer* container) {
  uint64_t handle = next_handle_++;
  containers_.emplace_back(handle, container);
  return handle;
}

namespace {
auto FindHandle(std::vector<std::pair<uint64_t, ControlContainer*>>& containers, uint64_t handle) {
  auto it = std::lower_bound(containers.begin(), containers.end(), handle,
                             [](const auto& entry, uint64_t h) { return entry.first < h; });
  // A removed container leaves a null entry, which counts as not found.
  return it != containers.end() && it->first == handle && it->second ? it : containers.end();
}
}  // namespace

void Gui::RemoveContainer(uint64_t handle) {
  auto it = FindHandle(containers_, handle);
  if (it == containers_.end()) return;
  it->second = nullptr;
  // Removal leaves a hole and compacts only when at least half the entries are holes, so most
  // removals shift nothing. With 5 entries, the third removal (3 * 2 >= 5) sweeps and leaves 2.
  // The sweep keeps the order, so the list stays sorted.
  if (++container_holes_ * 2 < containers_.size()) return;
  std::erase_if(containers_, [](const auto& entry) { return entry.second == nullptr; });
  container_holes_ = 0;
}

void Gui::RetranslateLayoutTexts() {
  for (const auto& [handle, container] : containers_)
    if (container)
      for (Control& control : container->all()) control.RetranslateLayoutText();
}

ControlContainer* Gui::FindContainer(uint64_t handle) {
  auto it = FindHandle(containers_, handle);
  return it == containers_.end() ? nullptr : it->second;
}

double Gui::DesignWidth() const { return engine_.device().design_width; }
double Gui::DesignHeight() const { return engine_.device().design_height; }

namespace {

// The first n UTF-8 characters of a text (a byte that does not continue a character counts as one).
std::string CutToChars(std::string_view text, int n) {
  std::size_t i = 0;
  for (int count = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Only bytes that start a character are counted, and the cut comes at the start of character n
    // + 1. For "héllo" and n = 2 it stops at the first "l", keeping all 3 bytes of "hé".
    if ((byte & 0xC0) != 0x80 && count++ == n) break;
  }
  return std::string(text.substr(0, i));
}

}  // namespace

bool Gui::Takes(const Control& control) const { return TakesUnmasked(control) && !engine_.net().IsInputBlocked(); }

// Considers only the control and its container; Takes adds the check for input blocked through the
// network side.
bool Gui::TakesUnmasked(const Control& control) const {
  return control.enabled && control.IsShown() && !control.owner().InputHandlingOff();
}

// Every action reaches on_mouse, but only Up counts as a click and reaches on_event. The result
// says whether the control could take input, not whether a handler was set.
bool Gui::Press(Control& control, MouseAction action, double x, double y) {
  if (!Takes(control)) return false;
  std::weak_ptr<const int> alive = control.alive();
  engine_.Call("input", [&] {
    const ControlInput input{GuiEvent::ButtonClick, action, x, y};
    if (ControlFn fn = control.on_mouse) fn(control, input);
    // on_mouse may have destroyed the control, so nothing of it may be read until the token is
    // checked.
    if (action != MouseAction::Up || alive.expired()) return;
    const bool button = control.kind == ControlKind::Button || control.kind == ControlKind::ExButton;
    if (button && !control.sound.empty()) engine_.audio().Play(control.sound, false, 1, Audio::kSharedChannel);
    if (ControlFn fn = control.on_event) fn(control, input);
  });
  return true;
}

int Gui::AddTouchCover(TouchCatcher cover) {
  const int id = next_cover_id_++;
  touch_covers_.emplace_back(id, std::move(cover));
  return id;
}

void Gui::RemoveTouchCover(int id) {
  std::erase_if(touch_covers_, [id](const auto& entry) { return entry.first == id; });
}

const Layout* LayoutOf(const Control& control) {
  // A control in a list row belongs to a ListItem, so this climbs from row to list to the list's
  // owner, through nested lists too, until it leaves the rows. If that container isn't a Layout,
  // the result is null.
  const ControlContainer* container = &control.owner();
  while (const auto* row = dynamic_cast<const ListItem*>(container)) container = &row->list_control().owner();
  return dynamic_cast<const Layout*>(container);
}

// Simulates a tap at the control's centre. touch_catcher_ may redirect it first, then the covers,
// newest first, until one names another control.
bool Gui::Touch(Control& target) {
  Control* caught = touch_catcher_ ? touch_catcher_(target) : nullptr;
  // A cover may remove itself or another while it answers: walk a copy.
  const auto covers = touch_covers_;
  for (auto it = covers.rbegin(); !caught && it != covers.rend(); ++it) caught = it->second(target);
  Control& control = caught ? *caught : target;
  // Worked out once, so Up uses the same point even if the Down handler moves the control.
  const double x = control.x + control.width / 2;
  const double y = control.y + control.height / 2;
  std::weak_ptr<const int> alive = control.alive();
  if (!Press(control, MouseAction::Down, x, y)) return false;
  // The Down handler destroyed the control; the touch still counts as taken, but there is nothing
  // to release.
  if (alive.expired()) return true;
  Press(control, MouseAction::Up, x, y);
  return true;
}

// Acts out a whole edit in order: begin, text change, end. The control may vanish after any
// handler, so each later step depends on the token.
bool Gui::TypeText(Control& control, std::string text) {
  if (control.kind != ControlKind::Edit && control.kind != ControlKind::RichEdit) return false;
  if (!Takes(control)) return false;
  std::weak_ptr<const int> alive = control.alive();
  auto editing = [&](GuiEvent event) {
    if (alive.expired()) return;
    engine_.Call("input", [&] {
      if (ControlFn fn = control.on_edit) fn(control, ControlInput{event, MouseAction::Up, 0, 0});
    });
  };
  editing(GuiEvent::EditBegin);
  if (alive.expired()) return true;
  engine_.Call("input", [&] {
    // The limit counts characters, not bytes, and zero or less means no limit.
    control.text = control.max_chars > 0 ? CutToChars(text, control.max_chars) : std::move(text);
    if (ControlFn fn = control.on_event) fn(control, ControlInput{GuiEvent::TextChanged, MouseAction::None, 0, 0});
  });
  editing(GuiEvent::EditEnd);
  return true;
}

bool Gui::TapLink(Control& control, LinkInput link) {
  if (control.kind != ControlKind::RichLabel && control.kind != ControlKind::RichEdit) return false;
  if (!Takes(control)) return false;
  engine_.Call("input", [&] {
    if (LinkFn fn = control.on_link) fn(control, link);
  });
  return true;
}

namespace {

// The text that stands for a control in ShownText: a file for images and particles, a fraction
// such as "0.50" for progress bars.
std::string Shown(const Control& c) {
  switch (c.kind) {
    case ControlKind::Image:
    case ControlKind::Particle:
      return c.image;
    case ControlKind::Progress:
    case ControlKind::ProgressCircle: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.2f", c.progress);
      return buf;
    }
    case ControlKind::ScrollList:
      return "";
    default:
      return c.text;
  }
}

// "12" as a control id, "5[3]" as list 5's row 3.
std::optional<int> PathNumber(std::string_view text) {
  int n = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return n;
}

}  // namespace

std::vector<std::string> Gui::ShownText() const {
  std::vector<std::string> out;
  auto line = [&](const Control& c, const std::string& path, int) {
    // A list gets no line of its own.
    if (c.list()) return;
    std::string shown = Shown(c);
    if (!shown.empty()) out.push_back(path + ": " + shown);
  };
  for (const auto& [name, scene] : scenes_)
    for (const auto& layout : scene->layouts())
      if (layout->visible()) VisitVisible(*layout, name + "/" + layout->name(), line);
  return out;
}

// Resolves scene/layout/id with any number of list rows before the id. In "main/bag/5[3]/12" the
// part "5[3]" moves from the layout to row 3 of list 5, where control 12 is then found. A path
// can't end in a row, and any step that fails gives null. Visibility isn't checked.
Control* Gui::FindByPath(std::string_view path) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (parts.size() < 3) return nullptr;
  Scene* scene = FindScene(parts[0]);
  ControlContainer* container = scene ? scene->FindLayout(parts[1]) : nullptr;
  for (std::size_t i = 2; container && i + 1 < parts.size(); ++i) {
    const std::string_view part = parts[i];
    const std::size_t open = part.find('[');
    if (open == std::string_view::npos || part.back() != ']') return nullptr;
    const auto list_id = PathNumber(part.substr(0, open));
    const auto row = PathNumber(part.substr(open + 1, part.size() - open - 2));
    Control* list = list_id ? container->Find(*list_id, ControlKind::ScrollList) : nullptr;
    if (!list || !row) return nullptr;
    container = list->list()->Get(*row);
  }
  const auto id = PathNumber(parts.back());
  return container && id ? container->Find(*id) : nullptr;
}

}  // namespace engine
