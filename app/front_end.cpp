/*
 * Drives the running client from text commands and prints what comes of them. Run parses a line
 * and Execute carries it out; a wait is only set up there, and Wait, called repeatedly, tells when
 * it has ended. AfterFrame compares the shown screens with those of the frame before and prints
 * the difference. The console listener and the state receiver fill heard_, entered_ and
 * unanswered_since_, which the waits and the pending report_ depend on. An act that changed no
 * screen is told by Tell, at once or when Settle finds the game quiet.
 */
#include "app/front_end.h"

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <tuple>

#include "app/screen_view.h"
#include "app/touch_targets.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/common/launch_event.h"
#include "game/login_res/common/ui_touch.h"
#include "game/script/common/game_state.h"
#include "game/script/game_client.h"
#include "game/script/game_state_main.h"
#include "game/script/pvp/pvp_mgr.h"

namespace app {

namespace {

// quiet wins over the filters; without filters every line passes, and with several one match is
// enough.
bool Passes(const Options& options, const std::string& line) {
  if (options.quiet) return false;
  if (options.filters.empty()) return true;
  for (const std::string& f : options.filters)
    if (line.find(f) != std::string::npos) return true;
  return false;
}

// A stream drops trailing zeros: 10 prints as 10 and 2.5 as 2.5, where std::to_string would give
// 10.000000.
std::string SecondsText(double seconds) {
  std::ostringstream out;
  out << seconds;
  return out.str();
}

}  // namespace

std::string StateName(int id) {
  for (const auto& m : game::EGameState_members)
    if (m.value == id) return std::string(m.name);
  return "?";
}

FrontEnd::FrontEnd(engine::Engine& eng, const Options& options, Out out)
    : eng_(eng), out_(std::move(out)), bars_(eng, out_) {
  // The listener below does the printing instead, so that the options decide which lines appear.
  eng_.console().SetEcho(false);
  // options is captured by value because the constructor's reference may not live as long as the
  // listener.
  eng_.console().SetListener([this, options](const std::string& line) {
    if (Passes(options, line)) out_(line);
    // The game logs each request it sends and each message it receives: a request is answered
    // once a message came after it.
    if (line.rfind(kSentLine, 0) == 0) {
      // Only the first request since the last message sets the time: sent at 10 s and again at 12
      // s it stays 10, and a message at 13 s clears it for both.
      if (!unanswered_since_) unanswered_since_ = eng_.clock().Now();
    } else if (line.rfind(kReceivedLine, 0) == 0 || line.rfind(kUnhandledLine, 0) == 0) {
      unanswered_since_.reset();
    }
    // Kept whether or not the line passed the filter, so a wait can match a line that was not
    // printed. The oldest line goes once the limit is passed.
    heard_.push_back(line);
    if (heard_.size() > kMaxHeardLines) heard_.pop_front();
  });
  state_receiver_ = eng_.events().Register(game::EVTID::GE_GAME_STATE_ENTER,
                                           [this](int, const engine::EventArgs& a) { entered_.insert(a.i); });
}

FrontEnd::~FrontEnd() {
  // Both callbacks hold this, so they must be removed before the object goes.
  eng_.events().Unregister(state_receiver_);
  eng_.console().SetListener({});
}

void FrontEnd::AfterFrame() {
  bars_.Preload();
  std::vector<ShownEntry> shown = DescribeShown(eng_, true);
  // The first call prints the full listing, even an empty one; later calls print only what
  // differs.
  if (!printed_once_ || shown != shown_) {
    if (printed_once_) {
      PrintChanges(shown_, shown);
    } else {
      std::vector<std::string> lines;
      for (const ShownEntry& entry : shown) lines.insert(lines.end(), entry.lines.begin(), entry.lines.end());
      PrintScreens(lines);
    }
    printed_once_ = true;
    shown_ = std::move(shown);
  }
  // Comes after the printing, so a frame's screen changes stand above a line saying that an act
  // opened no screen.
  Settle(false);
}

namespace {

// The entries of each screen in listing order, keyed (a key met again gets its count added).
struct ScreenEntries {
  // The pointers lead into the vector given to ByScreen, which must outlive this and not be
  // resized meanwhile.
  std::vector<const ShownEntry*> entries;
  std::map<std::string, const ShownEntry*> by_key;
};

std::map<std::string, ScreenEntries> ByScreen(const std::vector<ShownEntry>& entries,
                                              std::vector<std::string>* order) {
  // The map sorts screens by name, so the order in which they were listed is kept separately in
  // order, which may be null.
  std::map<std::string, ScreenEntries> screens;
  for (const ShownEntry& entry : entries) {
    auto [it, fresh] = screens.try_emplace(entry.screen);
    if (fresh && order) order->push_back(entry.screen);
    it->second.entries.push_back(&entry);
    std::string key = entry.key;
    // Three entries with the key a become a, a#2 and a#3. Repeated keys are thus matched by
    // position: if one of them goes, it is a#3 that counts as gone.
    for (int n = 2; it->second.by_key.count(key); ++n) key = entry.key + "#" + std::to_string(n);
    it->second.by_key.emplace(std::move(key), &entry);
  }
  return screens;
}

// A line of blanks only is returned whole, since find_first_not_of then gives npos.
std::string Indent(const std::string& line) { return line.substr(0, line.find_first_not_of(' ')); }

// A line with its running figures masked (clock times, counts of days, hours, minutes or seconds,
// percentages), so that a countdown's tick leaves it as it was.
std::string TickForm(const std::string& line) {
  // Static, so the expression is compiled once and not for each line compared. "Ready in 05:12"
  // and "Ready in 05:11" both become "Ready in #", and "3d 4h" becomes "# #".
  static const std::regex kRunning(R"(\d+(:\d\d)+|\b\d+[dhms]\b|\d+%)");
  return std::regex_replace(line, kRunning, "#");
}

// Whether the entry changed only in its running figures.
bool Ticked(const ShownEntry& before, const ShownEntry& now) {
  // A line more or less is a real change, however the others read; the check also keeps the index
  // within before.lines.
  if (before.lines.size() != now.lines.size()) return false;
  for (std::size_t i = 0; i < now.lines.size(); ++i)
    if (TickForm(before.lines[i]) != TickForm(now.lines[i])) return false;
  return true;
}

// The piece an entry belongs to: a piece's heading and its controls share the heading's key; a
// screen's heading and what stands beside the pieces (a dialog's lines) share "".
std::string PieceKey(const ShownEntry& entry) {
  if (!entry.piece.empty()) return entry.piece;
  return entry.key.rfind("piece ", 0) == 0 ? entry.key : "";
}

// How many of a piece's entries show now, and of those how many changed or came; how many went.
struct Tally {
  std::size_t now = 0, changed = 0, gone = 0;
};

}  // namespace

// Prints closed screens first, then goes through the present ones in listing order: a new one
// prints in full, a known one only what changed, came or went. Entries are matched by key within
// their screen, and changed by comparing their lines.
void FrontEnd::PrintChanges(const std::vector<ShownEntry>& before, const std::vector<ShownEntry>& now) {
  std::vector<std::string> old_order, new_order;
  const auto old_screens = ByScreen(before, &old_order);
  const auto new_screens = ByScreen(now, &new_order);
  for (const std::string& screen : old_order)
    if (!new_screens.count(screen)) out_(screen == "dialog" ? "dialog closed" : "screen " + screen + " closed");
  const auto print = [this](const ShownEntry& entry) {
    for (const std::string& line : entry.lines) out_(line);
  };
  for (const std::string& screen : new_order) {
    const ScreenEntries& fresh = new_screens.at(screen);
    const auto was = old_screens.find(screen);
    if (was == old_screens.end()) {
      for (const ShownEntry* entry : fresh.entries) print(*entry);
      continue;
    }
    std::set<const ShownEntry*> changed, gone;
    // Leads from an entry of now to the one with the same key in before; entries that have just
    // come have none.
    std::map<const ShownEntry*, const ShownEntry*> former;
    for (const auto& [key, entry] : fresh.by_key) {
      const auto it = was->second.by_key.find(key);
      // A new entry and one with different lines both count as changed; former is what tells them
      // apart below.
      if (it == was->second.by_key.end() || it->second->lines != entry->lines) changed.insert(entry);
      if (it != was->second.by_key.end()) former[entry] = it->second;
    }
    // Of the countdowns that ticked, the first in listing order prints, at most once a second.
    bool tick_told = false;
    for (const ShownEntry* entry : fresh.entries) {
      // New entries and real changes pass untouched; only mere ticks can be held back.
      const auto it = former.find(entry);
      if (!changed.count(entry) || it == former.end() || !Ticked(*it->second, *entry)) continue;
      // This now is the clock time and hides the parameter of the same name until the end of the
      // loop body.
      const double now = eng_.clock().Now();
      const auto last = tick_printed_.find(screen);
      if (tick_told || (last != tick_printed_.end() && now - last->second < kTickSeconds)) {
        // Taking a held tick out of changed also keeps it out of the tallies, so running
        // countdowns alone cannot make a piece print whole.
        changed.erase(entry);
        continue;
      }
      tick_told = true;
      tick_printed_[screen] = now;
    }
    for (const auto& [key, entry] : was->second.by_key)
      if (!fresh.by_key.count(key)) gone.insert(entry);
    if (changed.empty() && gone.empty()) continue;
    // A piece of which more changed than stayed prints whole, under its screen's heading; the
    // other pieces their changes.
    std::map<std::string, Tally> pieces;
    for (const ShownEntry* entry : fresh.entries) {
      Tally& t = pieces[PieceKey(*entry)];
      ++t.now;
      t.changed += changed.count(entry);
    }
    for (const ShownEntry* entry : gone) ++pieces[PieceKey(*entry)].gone;
    std::set<std::string> whole;
    bool heading = false;
    for (const auto& [key, t] : pieces)
      if (t.now > 0 && t.changed + t.gone > t.now - t.changed) {
        whole.insert(key);
        // The screen's heading is repeated only if a piece printed whole was listed before under
        // its key; a piece that has just come prints without it.
        heading = heading || was->second.by_key.count(key) > 0;
      }
    if (heading && screen != "dialog") out_("screen " + screen);
    // In listing order.
    for (const ShownEntry* entry : fresh.entries)
      if (entry->key.rfind("screen ", 0) != 0 && (whole.count(PieceKey(*entry)) || changed.count(entry))) print(*entry);
    // What went with its piece goes without a line of its own, and so does what went from a piece
    // printed whole; what went with its row goes as the row's one line.
    std::set<std::string> rows_now, rows_told;
    for (const ShownEntry* entry : fresh.entries) rows_now.insert(entry->rows.begin(), entry->rows.end());
    for (const ShownEntry* entry : was->second.entries) {
      if (!gone.count(entry) || whole.count(PieceKey(*entry))) continue;
      // The piece's own heading is gone too and prints the one line for all its controls.
      if (!entry->piece.empty() && !fresh.by_key.count(entry->piece)) continue;
      // front() needs each entry to have at least one line.
      const std::string& line = entry->lines.front();
      const std::string indent = Indent(line);
      // Finds the first row, in the order the entry holds them, that no present entry names. An
      // entry whose rows all still show goes on to its own line below.
      const auto row = std::find_if(entry->rows.begin(), entry->rows.end(),
                                    [&](const std::string& r) { return !rows_now.count(r); });
      if (row != entry->rows.end()) {
        // Several controls may share the lost row; the set lets only the first of them print it.
        // The indent steps back two blanks per row level: with rows A and B and an entry indented
        // by 8, a lost A prints at 4 and a lost B at 6.
        if (rows_told.insert(*row).second)
          out_(indent.substr(0, indent.size() - 2 * (entry->rows.end() - row)) + *row + " gone");
        continue;
      }
      const bool piece = entry->key.rfind("piece ", 0) == 0;
      // A piece heading is told by its text, any other entry by its key.
      out_(indent + (piece ? line.substr(indent.size()) : entry->key) + " gone");
    }
  }
}

void FrontEnd::PrintScreens(const std::vector<std::string>& lines) {
  out_("--- screens");
  if (lines.empty()) out_("(nothing shown)");
  for (const std::string& l : lines) out_(l);
  out_("---");
}

void FrontEnd::Error(std::string_view message) { out_("error: " + std::string(message)); }

bool FrontEnd::Run(std::string_view line) {
  std::string error;
  std::optional<Command> command = ParseCommand(line, &error);
  if (!command) {
    // An empty error means a blank line or a comment, which counts as success.
    if (error.empty()) return true;
    Error(error + " (commands: " + CommandNames() + ")");
    return false;
  }
  // NotReady counts as false here just like Failed. For a wait, true means only that it has begun;
  // its result comes from Wait.
  return Execute(*command) == Outcome::Done;
}

FrontEnd::Outcome FrontEnd::StartWait(const Command& command) {
  // The end is fixed as a clock time when the command starts, so the calls to Wait in between do
  // not prolong it.
  ActiveWait wait{command, eng_.clock().Now() + command.seconds};
  if (command.wait == WaitFor::State) {
    // The name is looked up now, so a misspelt state fails at once and not after the time-out.
    // wait_ is assigned only after that, so a failed start leaves it as it was.
    const std::optional<int> state = StateId(command.text);
    if (!state) return Outcome::Failed;
    wait.state = *state;
  }
  wait_ = std::move(wait);
  return Outcome::Done;
}

// Names must match exactly, capitals included. The error is printed here, so callers just return
// Failed.
std::optional<int> FrontEnd::StateId(const std::string& name) {
  const auto& states = game::EGameState_members;
  const auto it = std::find_if(std::begin(states), std::end(states), [&](const auto& m) { return m.name == name; });
  if (it != std::end(states)) return it->value;
  std::string names;
  for (const auto& m : states) names += (names.empty() ? "" : ", ") + std::string(m.name);
  Error("no game state \"" + name + "\" (the states: " + names + ")");
  return std::nullopt;
}

FrontEnd::Outcome FrontEnd::EnterState(const std::string& name) {
  const std::optional<int> state = StateId(name);
  if (!state) return Outcome::Failed;
  // Both pointers are tested, since the client may exist without its state manager.
  if (!game::g_game_client || !game::g_game_client->state_mgr) {
    Error("the game states come with the game: sign in first");
    return Outcome::Failed;
  }
  eng_.Call("state", [&] { game::g_game_client->state_mgr->EnterState(static_cast<game::EGameState>(*state)); });
  return Outcome::Done;
}

FrontEnd::Outcome FrontEnd::Goto(int x, int y) {
  game::CGameStateMain* map = game::g_game_client ? game::g_fnGetMainState() : nullptr;
  if (!map) {
    Error("the world map comes with the game: sign in first");
    return Outcome::Failed;
  }
  // Without a hexa_map the bounds cannot be checked, and the move is made with the grid as given.
  if (map->hexa_map && !map->hexa_map->InMap(x, y)) {
    Error("the grid " + std::to_string(x) + "," + std::to_string(y) + " is not on the map");
    return Outcome::Failed;
  }
  eng_.Call("goto", [&] { map->MoveMainCamera(x, y); });
  return Outcome::Done;
}

FrontEnd::Outcome FrontEnd::Touch(double x, double y, std::optional<std::pair<double, double>> drag_to) {
  // A tap reaches the interface before the scene beneath it, as on a device.
  if (!drag_to)
    if (const std::optional<TouchTarget> target = TouchTargetAt(eng_.gui(), x, y)) {
      eng_.gui().Touch(*target->control);
      return Outcome::Done;
    }
  const int mouse = static_cast<int>(game::EInputDeviceType::MouseInput);
  const int primary = static_cast<int>(game::EButton::Button_0);
  eng_.states().Input(mouse, static_cast<int>(game::EInputType::Down), primary, x, y);
  if (drag_to) {
    // x and y take the end point, so the release happens where the drag ended and not where it
    // began.
    std::tie(x, y) = *drag_to;
    eng_.states().Input(mouse, static_cast<int>(game::EInputType::Move), primary, x, y);
  }
  eng_.states().Input(mouse, static_cast<int>(game::EInputType::Up), primary, x, y);
  return Outcome::Done;
}

FrontEnd::Outcome FrontEnd::Hold(double x, double y, double seconds) {
  // Being constexpr, these two can be used in the timer's lambda without being captured.
  constexpr int mouse = static_cast<int>(game::EInputDeviceType::MouseInput);
  constexpr int primary = static_cast<int>(game::EButton::Button_0);
  eng_.states().Input(mouse, static_cast<int>(game::EInputType::Down), primary, x, y);
  engine::Engine* eng = &eng_;
  // Returns right after the press; the release comes later from the timer, so following commands
  // can run while the point is held. The lambda captures the engine and not this, so the release
  // does not depend on the FrontEnd.
  eng_.timers().Once(seconds, [eng, x, y](engine::TimerId, double) {
    eng->states().Input(mouse, static_cast<int>(game::EInputType::Up), primary, x, y);
  });
  return Outcome::Done;
}

FrontEnd::Outcome FrontEnd::Pinch(double x, double y, double from, double to) {
  const int touch = static_cast<int>(game::EInputDeviceType::MouseInput);
  const int first = static_cast<int>(game::EButton::Button_0), second = static_cast<int>(game::EButton::Button_1);
  auto& states = eng_.states();
  // With X = 400, FROM = 100 and TO = 200 the pointers go down at 350 and 450 and move to 300 and
  // 500. Both report as MouseInput and are told apart by their button, so each must keep its own
  // button through all three steps.
  states.Input(touch, static_cast<int>(game::EInputType::Down), first, x - from / 2, y);
  states.Input(touch, static_cast<int>(game::EInputType::Down), second, x + from / 2, y);
  states.Input(touch, static_cast<int>(game::EInputType::Move), first, x - to / 2, y);
  states.Input(touch, static_cast<int>(game::EInputType::Move), second, x + to / 2, y);
  states.Input(touch, static_cast<int>(game::EInputType::Up), second, x + to / 2, y);
  states.Input(touch, static_cast<int>(game::EInputType::Up), first, x - to / 2, y);
  return Outcome::Done;
}

// Needs wait_ to be set; Wait checks that before it calls.
bool FrontEnd::Holds() const {
  const std::string& text = wait_->command.text;
  switch (wait_->command.wait) {
    case WaitFor::Time:
      // A plain time never holds early; it ends only through the deadline in Wait.
      return false;
    case WaitFor::State:
      // entered_ catches a state that was entered and left again between two checks.
      return eng_.states().Current() == wait_->state || entered_.count(wait_->state) != 0;
    case WaitFor::Screen: {
      // The native dialog's name is no scene of the interface here; a wait for it goes through
      // WaitFor::Dialog.
      const engine::Scene* scene = text == engine::NativeDialogs::kScene ? nullptr : eng_.gui().FindScene(text);
      return scene && scene->IsShown();
    }
    case WaitFor::Line:
      return std::any_of(heard_.begin(), heard_.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
    case WaitFor::Dialog: {
      const engine::DialogRequest* d = eng_.dialogs().Shown();
      if (!d) return false;
      const auto has = [&](const std::string& s) { return s.find(text) != std::string::npos; };
      // An empty text is found in every string, so wait dialog without a text passes for whichever
      // dialog shows.
      return has(d->title) || has(d->text) || has(d->ok_text) || has(d->cancel_text);
    }
  }
  return false;
}

FrontEnd::Outcome FrontEnd::Wait() {
  if (!wait_) return Outcome::Done;
  // Asked before the deadline, so a condition is checked at least once even with a time-out of 0,
  // and one that comes true at the last moment still passes.
  if (Holds()) {
    wait_.reset();
    return Outcome::Done;
  }
  if (eng_.clock().Now() < wait_->until) return Outcome::NotReady;
  // Taken out before reset destroys it, because the messages below still need its text and
  // seconds.
  const Command command = std::move(wait_->command);
  wait_.reset();
  const std::string within = " within " + SecondsText(command.seconds) + " s";
  switch (command.wait) {
    case WaitFor::Time:
      // For a plain time, reaching the deadline is the success.
      return Outcome::Done;
    case WaitFor::State:
      Error("the game state " + command.text + " was not entered" + within);
      break;
    case WaitFor::Screen:
      Error("the screen " + command.text + " did not show" + within);
      break;
    case WaitFor::Line:
      Error("no console line with " + Quoted(command.text) + " came" + within);
      break;
    case WaitFor::Dialog:
      Error("no dialog" + (command.text.empty() ? std::string() : " with " + Quoted(command.text)) + " showed" +
            within);
      break;
  }
  return Outcome::Failed;
}

std::optional<double> FrontEnd::WaitDeadline() const {
  if (!wait_) return std::nullopt;
  // A clock time to compare with eng_.clock(), not the seconds left.
  return wait_->until;
}

FrontEnd::Outcome FrontEnd::Execute(const Command& command, bool report_not_ready) {
  // Wait, Screens and Quit are left out on purpose of the clearing: after one tap, two waits in a
  // row both look at everything that came since that tap. A new command that acts on the game
  // belongs in this list.
  if (command.kind == CommandKind::Tap || command.kind == CommandKind::Link || command.kind == CommandKind::Type ||
      command.kind == CommandKind::Raise || command.kind == CommandKind::Touch || command.kind == CommandKind::Drag ||
      command.kind == CommandKind::Hold ||
      command.kind == CommandKind::Pinch || command.kind == CommandKind::State || command.kind == CommandKind::Replay ||
      command.kind == CommandKind::Goto) {
    // What a later wait looks for comes from here on; what the last act awaited is told first.
    heard_.clear();
    entered_.clear();
    // Clearing and settling come before the act, so lines and states that the act itself brings at
    // once still count for the next wait.
    Settle(true);
  }
  switch (command.kind) {
    case CommandKind::Tap:
      // Answers to a dialog run directly and leave no report about opening no screen.
      if (command.path.rfind("dialog/", 0) == 0) return Tap(command.path, report_not_ready);
      return SayIfNoScreen("tap " + command.path, [&] { return Tap(command.path, report_not_ready); });
    case CommandKind::Type:
      return Type(command.path, command.text, report_not_ready);
    case CommandKind::Touch:
      return Touch(command.x, command.y);
    case CommandKind::Drag:
      return Touch(command.x, command.y, std::pair{command.x2, command.y2});
    case CommandKind::Hold:
      return Hold(command.x, command.y, command.seconds);
    case CommandKind::Pinch:
      return Pinch(command.x, command.y, command.x2, command.y2);
    case CommandKind::State:
      return EnterState(command.text);
    case CommandKind::Goto:
      return Goto(command.grid_x, command.grid_y);
    case CommandKind::Raise:
      return SayIfNoScreen("raise " + command.path, [&] { return Raise(command); });
    case CommandKind::Wait:
      return StartWait(command);
    case CommandKind::Link: {
      // Looked up only to tell a missing control from a link that cannot be tapped; TapLink finds
      // the control again by its path.
      engine::Control* label = game::ui_touch::Lookup(command.path);
      if (!label) return NotReady(report_not_ready, "no control at \"" + command.path + "\"");
      if (!game::ui_touch::TapLink(command.path, command.integer))
        return NotReady(report_not_ready, "\"" + command.path + "\" has no link " + std::to_string(command.integer) +
                                              " that takes a tap now" + Refused(""));
      return Outcome::Done;
    }
    case CommandKind::Replay:
      return Replay(command);
    case CommandKind::Screens:
      PrintScreens(DescribeScreens(eng_, false));
      return Outcome::Done;
    case CommandKind::Quit:
      // Sets a flag and stops nothing by itself.
      quit_ = true;
      return Outcome::Done;
  }
  return Outcome::Failed;
}

std::set<std::string> FrontEnd::ShownScenes() const {
  std::set<std::string> shown;
  for (const std::string& name : eng_.gui().SceneNames())
    if (const engine::Scene* scene = eng_.gui().FindScene(name); scene && scene->IsShown()) shown.insert(name);
  // The dialog counts as a scene of its own, so opening or closing one is a screen change too.
  if (eng_.dialogs().Shown()) shown.insert(engine::NativeDialogs::kScene);
  return shown;
}

FrontEnd::Outcome FrontEnd::SayIfNoScreen(const std::string& what, const std::function<Outcome()>& act) {
  const std::set<std::string> before = ShownScenes();
  // The length of the history serves as an index: what stands from there on was raised by or after
  // the act.
  const std::size_t raised_before = eng_.events().History().size();
  const Outcome outcome = act();
  // A failed act has already had its error, or will be told by its caller, and gets no report.
  if (outcome != Outcome::Done) return outcome;
  // A screen that opened or closed tells what the act did.
  if (ShownScenes() != before) return outcome;
  report_ = Report{what, before, raised_before, std::nullopt};
  // With nothing awaited the line prints now; otherwise report_ stays, and each AfterFrame calls
  // Settle until the answer has come. Execute settles an older report before it gets here, so none
  // is overwritten untold.
  if (!Awaiting()) Tell(false);
  return outcome;
}

bool FrontEnd::Awaiting() const {
  if (eng_.net().IsConnecting()) return true;
  // The limit keeps a request that never gets a message back from holding the report for good.
  if (unanswered_since_ && eng_.clock().Now() - *unanswered_since_ < kAnswerSeconds) return true;
  const auto waits = eng_.net().PendingWaits();
  return std::any_of(waits.begin(), waits.end(), [](const engine::Network::PendingWait& w) { return w.masked; });
}

void FrontEnd::Settle(bool cut) {
  if (!report_) return;
  // A screen change since the act has already been printed and says enough, so the report is
  // dropped without a line, also when cut is set.
  if (ShownScenes() != report_->before) {
    report_.reset();
    return;
  }
  if (!cut) {
    // Told once nothing has been awaited for a while: the answer's handling has run its course.
    if (Awaiting()) {
      // New activity starts the quiet time over. If it began at 10 s and a request goes out before
      // kQuietSeconds have passed, it is counted afresh from the moment that request is answered.
      report_->quiet_since.reset();
      return;
    }
    const double now = eng_.clock().Now();
    if (!report_->quiet_since) report_->quiet_since = now;
    if (now - *report_->quiet_since < kQuietSeconds) return;
  }
  Tell(cut);
}

// Needs report_ to be set, and clears it, so an act is told once.
void FrontEnd::Tell(bool cut) {
  const auto& history = eng_.events().History();
  std::vector<std::string> names;
  // min keeps the start within the history should it be shorter now than when the act began.
  for (std::size_t i = std::min(report_->raised_before, history.size()); i < history.size(); ++i) {
    std::string name = eng_.events().NameOf(history[i].id).value_or(std::to_string(history[i].id));
    // Each name is listed once, where it was first raised; an event without a name appears as its
    // number.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  std::string line = report_->what + " opened no screen";
  // Only a report cut short by the next command says what was still awaited; it then lists the
  // waits, if there are any.
  if (cut && Awaiting()) {
    const std::vector<std::string> waits = InputWaits(eng_);
    line += " before the next command";
    for (std::size_t i = 0; i < waits.size(); ++i) line += (i ? ", " : " while waiting for ") + waits[i];
  }
  line += "; it raised ";
  if (names.empty()) line += "no event";
  for (std::size_t i = 0; i < names.size(); ++i) line += (i ? ", " : "") + names[i];
  report_.reset();
  out_(line);
}

// Gives the reason for a refused input: with waits A and B it is ": waiting for A, B", without any
// it is the caller's own wording.
std::string FrontEnd::Refused(std::string_view otherwise) const {
  const std::vector<std::string> waits = InputWaits(eng_);
  if (waits.empty()) return std::string(otherwise);
  std::string out = ": waiting for ";
  for (std::size_t i = 0; i < waits.size(); ++i) out += (i ? ", " : "") + waits[i];
  return out;
}

FrontEnd::Outcome FrontEnd::NotReady(bool report, std::string_view message) {
  // The outcome is the same either way; report decides only whether the message prints, so a
  // caller that asks again can stay silent.
  if (report) Error(message);
  return Outcome::NotReady;
}

FrontEnd::Outcome FrontEnd::Tap(const std::string& path, bool report_not_ready) {
  engine::NativeDialogs& dialogs = eng_.dialogs();
  if (path.rfind("dialog/", 0) == 0) {
    // A wrong button name can never succeed and is Failed; a right one with no dialog to take it
    // is NotReady, since a dialog may still come.
    if (path != "dialog/ok" && path != "dialog/cancel" && path != "dialog/background") {
      Error("no dialog button at \"" + path + "\"");
      return Outcome::Failed;
    }
    const bool done = path == "dialog/ok" ? dialogs.TapOk() : path == "dialog/cancel" ? dialogs.TapCancel()
                                                                                        : dialogs.TapBackground();
    return done ? Outcome::Done : NotReady(report_not_ready, "no dialog button at \"" + path + "\"");
  }
  engine::Control* control = game::ui_touch::Lookup(path);
  if (!control) return NotReady(report_not_ready, "no control at \"" + path + "\"");
  if (!eng_.gui().Touch(*control))
    return NotReady(report_not_ready, "\"" + path + "\" takes no touch now" + Refused(" (hidden or disabled)"));
  return Outcome::Done;
}

FrontEnd::Outcome FrontEnd::Raise(const Command& command) {
  // An unknown name is Failed, not NotReady.
  const std::optional<int> id = eng_.events().IdOf(command.path);
  if (!id) {
    Error("no game event is named \"" + command.path + "\"");
    return Outcome::Failed;
  }
  eng_.Call("raise", [&] { eng_.events().Raise(*id, engine::EventArgs{command.integer, 0, command.texts}); });
  return Outcome::Done;
}

FrontEnd::Outcome FrontEnd::Replay(const Command& command) {
  game::CPvpMgr* pvp = game::g_game_client ? game::g_game_client->mgr_pvp.get() : nullptr;
  if (!pvp) {
    Error("replays come with the game: sign in first");
    return Outcome::Failed;
  }
  eng_.Call("replay", [&] {
    if (command.texts.size() == 1)
      pvp->StartOne(command.texts.front());
    else
      pvp->StartOneOf(command.texts, command.integer);
  });
  return Outcome::Done;
}

FrontEnd::Outcome FrontEnd::Type(const std::string& path, const std::string& text, bool report_not_ready) {
  if (path == "dialog/edit") {
    if (eng_.dialogs().TypeEditText(text)) return Outcome::Done;
    return NotReady(report_not_ready, "no dialog with an edit field shows");
  }
  engine::Control* control = game::ui_touch::Lookup(path);
  if (!control) return NotReady(report_not_ready, "no control at \"" + path + "\"");
  if (control->kind != engine::ControlKind::Edit && control->kind != engine::ControlKind::RichEdit) {
    Error("\"" + path + "\" is no edit");
    return Outcome::Failed;
  }
  if (!eng_.gui().TypeText(*control, text))
    return NotReady(report_not_ready, "\"" + path + "\" takes no typing now" + Refused(" (hidden or disabled)"));
  return Outcome::Done;
}

}  // namespace app
