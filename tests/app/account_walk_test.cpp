// Every sample account played through the client program at the real clock, as a curious player
// plays it: on the world map, then from each of the README's raise lines that name the account,
// then in the city, the walk types into every edit its screens show, taps every button (the first
// rows of each list under each tab, the whole main overlay) and every link of its texts, closes
// what it opened, answers dialogs and touches what the map and the city show. It fails naming the screen and control of
// each shown text that is a key without a dictionary row or still holds a placeholder, each
// button that lists no word saying what it does, each two touchable controls of a screen that
// overlap, each request that the account's local server had no answer for, each script error,
// each developer line of a missing recharge row or an unmade timer, each record refused for a
// figure that its declaration does not allow, and each figure that did not move as a notice
// said or that moved behind a screen only opened or closed (support/walk_story.h). Each step
// waits until what it brought has come, so that the route is the same however fast the answers
// come and whatever the walk has spent. With WALK_DUMP=DIR set, each account's steps and what
// each printed go to DIR/ACCOUNT.txt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/child_process.h"
#include "engine/lang/dictionary.h"
#include "support/button_words.h"
#include "support/readme_examples.h"
#include "support/temp_dir.h"
#include "support/walk_story.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTimeout = 60;
// Taps and touches in one game state; a walk that has tapped everything ends before.
constexpr int kMaxSteps = 800;
// Rows of a list on a screen the walk opened that it taps; the main overlay's lists are tapped whole.
constexpr int kRowsTapped = 16;
// A control behind a waiting mask is tried again, a second apart, until the mask's 30 s time-out
// has passed: what the walk does next must not meet the same mask.
constexpr int kMaskedTries = 35;
// Listings a twentieth of a second apart that a step waits for what it brought: an answer awaited
// past them is the late answer the walk goes on without.
constexpr int kSettleTries = 40;
constexpr double kStepWait = 0.02, kSettleWait = 0.05, kViewWait = 0.12;

std::vector<std::string> SampleAccounts() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(DEVSERVER_ACCOUNTS_DIR))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every key of the sample dictionaries and every text of every language they hold.
struct Dictionaries {
  std::set<std::string> keys;
  std::set<std::string> texts;
  Dictionaries() {
    for (const fs::path& folder : {fs::path(CLIENT_ASSETS_DIR) / "language", fs::path(CLIENT_ASSETS_DIR) / "language/PT"})
      for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".xml") continue;
        for (const engine::Dictionary::Entry& e : engine::Dictionary::Parse(Read(entry.path())).value_or(engine::Dictionary::Source{})) {
          keys.insert(e.key);
          for (const auto& text : e.texts) texts.insert(text.second);
        }
      }
  }
};

const Dictionaries& Samples() {
  static const Dictionaries dictionaries;
  return dictionaries;
}

// A listing line that shows a text: its path, kind and text ("" path for a dialog's).
struct Shown {
  std::string path;
  std::string kind;
  std::string text;
};

// What a shown text says of itself: a key shown in place of its text (lower case words joined by
// "_" or ".", a result code's "EName.Member"), a placeholder left unfilled, or link markup in a
// control that shows it as written (any but a rich label). A text some dictionary holds is a
// text, whatever it looks like.
std::optional<std::string> FaultOf(const Shown& shown) {
  const std::string& text = shown.text;
  static const std::regex placeholder(R"(\{\d+\})");
  static const std::regex link(R"(/l:.*\)<)");
  if (shown.kind != "rich_label" && std::regex_search(text, link)) return "shows link markup";
  static const std::regex key(R"(^([a-z]{2,}[a-z0-9]*([_.][a-z0-9]+)*|E[A-Z][A-Za-z0-9]*[._][A-Za-z0-9_]+)$)");
  if (std::regex_search(text, placeholder)) return "holds a placeholder";
  if (Samples().texts.count(text)) return std::nullopt;
  if (Samples().keys.count(text)) return "is a key of the dictionaries";
  if (std::regex_match(text, key)) return "is a key without a dictionary row";
  return std::nullopt;
}

using test_support::Unquoted;

std::vector<Shown> ShownIn(const std::string& line) {
  static const std::regex control(R"re(^\s*(\S+) (\w+) "((?:[^"\\]|\\.)*)"(?: at -?\d+,-?\d+)?(?: \([a-z, ]+\))?$)re");
  static const std::regex dialog(R"re(^dialog "((?:[^"\\]|\\.)*)" "((?:[^"\\]|\\.)*)"$)re");
  std::smatch m;
  if (std::regex_match(line, m, dialog)) return {{"dialog", "title", Unquoted(m[1].str())}, {"dialog", "text", Unquoted(m[2].str())}};
  if (!std::regex_match(line, m, control)) return {};
  // A button without a text of its own shows the labels on it, joined by " / ": each is a text.
  const std::string kind = m[2], text = Unquoted(m[3].str());
  if (kind != "button" && kind != "ex_button") return {{m[1], kind, text}};
  std::vector<Shown> out;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(" / ", at);
    out.push_back({m[1], kind, text.substr(at, end - at)});
    if (end == std::string::npos) return out;
    at = end + 3;
  }
}

// One listing: its scenes in order, the controls each shows that take a tap (enabled buttons
// and links) or a text (edits), the side tab each has selected, and the points of the scene
// objects on the screen.
struct Listing {
  struct Control {
    std::string scene;
    std::string path;  // a link's is "link LABEL N"
    std::string text;  // what a button shows
  };
  std::vector<std::string> scenes;
  std::vector<Control> buttons;
  std::vector<Control> edits;
  std::map<std::string, std::string> tab;  // scene, its selected side tab
  std::vector<std::pair<std::string, std::pair<int, int>>> objects;  // handle, screen point
};

bool IsTab(const std::string& path) {
  static const std::regex tab(R"(/common_side_tab_item_\d+/btn_type$)");
  return std::regex_search(path, tab);
}

Listing Parse(const std::vector<std::string>& lines) {
  static const std::regex button(R"re(^\s*(\S+) (button|ex_button)(?: "((?:[^"\\]|\\.)*)")?)re");
  static const std::regex edit(R"(^\s*(\S+) (edit|rich_edit) )");
  static const std::regex states(R"( \(([a-z, ]+)\)$)");
  // A scene object, a world-map object or a city object on the screen, at the point a touch reaches it.
  static const std::regex object(R"(^  ((?:map |city )?object \S+) .*? at (-?\d+),(-?\d+)(?: grid .*| \(inactive\)| \(takes no tap\))?$)");
  static const std::regex rich(R"(^\s*(\S+) (rich_label|rich_edit) )");
  static const std::regex link(R"(^\s*link (\d+) ")");
  Listing l;
  std::string scene, label;
  std::smatch m, state;
  for (const std::string& line : lines) {
    if (std::regex_search(line, m, rich)) label = m[1];
    if (std::regex_search(line, m, link) && !label.empty()) {
      l.buttons.push_back({scene, "link " + label + " " + m[1].str(), ""});
      continue;
    }
    const std::string shown_states = std::regex_search(line, state, states) ? state[1].str() : "";
    // A disabled control or one outside its list's clip takes no tap.
    const bool refuses = shown_states.find("disabled") != std::string::npos || shown_states.find("clipped") != std::string::npos;
    if (line.rfind("screen ", 0) == 0) {
      scene = line.substr(7);
      l.scenes.push_back(scene);
    } else if (line.rfind("dialog ", 0) == 0) {
      scene = "dialog";
      l.scenes.push_back(scene);
    } else if (std::regex_search(line, m, button)) {
      if (IsTab(m[1]) && shown_states.find("selected") != std::string::npos) l.tab[scene] = m[1];
      if (!refuses) l.buttons.push_back({scene, m[1], Unquoted(m[3].str())});
    } else if (std::regex_search(line, m, edit)) {
      if (!refuses) l.edits.push_back({scene, m[1], ""});
    } else if (std::regex_match(line, m, object) && !line.ends_with("(inactive)") && !line.ends_with("(takes no tap)")) {
      const int x = std::stoi(m[2]), y = std::stoi(m[3]);
      if (x >= 0 && x < 1280 && y >= 0 && y < 720) l.objects.push_back({m[1], {x, y}});
    }
  }
  return l;
}

// A button that leaves its screen: the window frame's, a full-screen back button, a screen's own
// close, cancel or back button, and a button that says so. The walk taps it once its screen has
// nothing else left, so that what the screen offers is tapped first.
bool Closes(const Listing::Control& button) {
  static const std::regex closer(R"((CVanoCommonBgPrefab/(btn_close_bg|btn_back|btn_close)|CPimBackBtnPrefab/btn_bg|/btn_(close|cancel|back))$)");
  return std::regex_search(button.path, closer) || button.text == "Cancel" || button.text == "Close" || button.text == "Back";
}

// The README's raise lines that name the account: what opens the screens no tap of the main
// screen reaches.
std::vector<std::string> OpenersOf(const std::string& account) {
  std::vector<std::string> out;
  for (const test_support::ReadmeExample& e : test_support::Readme().examples)
    if (e.command.rfind("raise ", 0) == 0 && std::count(e.accounts.begin(), e.accounts.end(), account + ".json") &&
        std::find(out.begin(), out.end(), e.command) == out.end())
      out.push_back(e.command);
  return out;
}

// Into the game from the login screen, and on into the city.
constexpr const char* kEnter = "tap CLoginMainUI/CLoginMainPrefab/btn_enter\n";
constexpr const char* kInGame = "wait state Main 30\nwait line \"loading complete\" 30\nwait 1";
constexpr const char* kCity = "state MainBase\nwait state MainBase 30\nwait 1";
// How often the walk enters the game again after losing its connection.
constexpr int kEntries = 5;

// What the walk types into every edit it meets: a sample player's name, which the recipient
// field, a search and a name check all take.
constexpr const char* kTyped = "Archer";

class AccountWalk : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::vector<std::string> env = {"CLIENT_DEVSERVER_ACCOUNT=" + std::string(DEVSERVER_ACCOUNTS_DIR) + "/" + GetParam() + ".json",
                                    "CLIENT_DATA_DIR=" + data_.path().string()};
    // The tutorial accounts are walked with the tutorial off, which would hold every other tap.
    if (GetParam() == "new_role" || GetParam() == "tutorial_resume") env.push_back("CLIENT_GUIDE_ENABLE=0");
    std::string error;
    child_ = app::ChildProcess::Start(CLIENT_PROGRAM, {"--filter", "devserver:", "--filter", "script error", "--filter", "preparepay failed", "--filter", "has no frame timer", "--filter", "Recv out-of-range record"}, env, &error);
    ASSERT_TRUE(child_) << error;
  }

  // What a step printed: every line, those outside its listings (what changed, and the console),
  // its last listing and what that offers.
  struct Outcome {
    std::vector<std::string> lines;
    std::vector<std::string> changes;
    std::vector<std::string> listing;
    Listing offered;
  };

  // Sends the commands, then a listing and a mark; gives the lines up to the mark. Every line is
  // checked as it comes.
  Outcome Send(const std::string& commands, double wait = kStepWait) {
    const std::string mark = "walk-mark-" + std::to_string(++marks_);
    child_->Write(commands + (commands.empty() ? "" : "\n") + "wait " + std::to_string(wait) + "\nscreens\n" + mark + "\n");
    bool found = false;
    Outcome out;
    out.lines = child_->ReadUntil("\"" + mark + "\"", kTimeout, &found);
    if (const char* dump = std::getenv("WALK_DUMP")) {
      std::ofstream file(std::string(dump) + "/" + GetParam() + ".txt", std::ios::app);
      file << "===== STEP " << steps_ << ": " << commands << "\n";
      for (const std::string& line : out.lines) file << line << "\n";
    }
    if (!found) {
      ADD_FAILURE() << "the client did not answer " << commands << "; last: " << (out.lines.empty() ? "" : out.lines.back());
      lost_ = true;
    }
    bool listed = false;
    for (const std::string& line : out.lines) {
      Check(line);
      if (line == "--- screens") {
        listed = true;
        out.listing.clear();
      } else if (listed && line == "---") {
        listed = false;
      } else {
        (listed ? out.listing : out.changes).push_back(line);
      }
    }
    out.offered = Parse(out.listing);
    return out;
  }

  // Runs the commands as one step of the walk and lists again, a moment apart, until what the step
  // brought has come: no answer is awaited, the reward tip shows its cells and two listings offer
  // the same, so that the next step does not depend on how fast each answer came. Then the story
  // reads the step; judged is a tap or touch whose opening or closing of a screen must leave every
  // figure that time does not grow as it was.
  Outcome Do(const std::string& commands, bool judged = false) {
    Outcome out = Send(commands);
    const auto then = [&](double wait) {
      Outcome more = Send("", wait);
      const bool moved = Offers(more.offered) != Offers(out.offered);
      out.lines.insert(out.lines.end(), more.lines.begin(), more.lines.end());
      out.changes.insert(out.changes.end(), more.changes.begin(), more.changes.end());
      out.listing = std::move(more.listing);
      out.offered = std::move(more.offered);
      return moved;
    };
    bool moved = Offers(out.offered) != Offers(offered_);
    // The map's arrow to the own base follows the view on a timer: a step that moved the view
    // waits a tick of it.
    if (!lost_ && MapView(out.listing) != view_) moved = then(kViewWait) || moved;
    for (int tries = 0; tries < kSettleTries && !lost_; ++tries) {
      const bool awaited = std::any_of(out.listing.begin(), out.listing.end(),
                                       [](const std::string& line) { return line.rfind("waiting for ", 0) == 0; });
      if (!awaited && !moved && !test_support::RewardTipOpening(out.listing)) break;
      moved = then(kSettleWait);
    }
    view_ = MapView(out.listing);
    const auto screens = [](const Listing& l) {
      std::set<std::string> out(l.scenes.begin(), l.scenes.end());
      out.erase("CTooltipUI");  // its lines come and go by themselves
      return out;
    };
    const bool noticed = std::any_of(out.changes.begin(), out.changes.end(), [](const std::string& line) {
      return line.find("CTooltipUI/") != std::string::npos || line == "screen CTipGetRewardUI" ||
             line == "screen CGetHeroCommonUI";
    });
    story_.Add({commands, out.changes, out.listing, Seconds(),
                judged && !noticed && screens(out.offered) != screens(offered_)});
    offered_ = out.offered;
    return out;
  }

  // What decides the walk's next step: the screens, the controls that take a tap or a text and
  // the objects on the screen.
  static std::string Offers(const Listing& l) {
    std::string out;
    for (const std::string& s : l.scenes) out += s + "\n";
    for (const auto* list : {&l.buttons, &l.edits})
      for (const Listing::Control& c : *list) out += c.path + "\n";
    for (const auto& object : l.objects) out += object.first + "\n";
    return out;
  }

  static std::string MapView(const std::vector<std::string>& listing) {
    const auto it = std::find_if(listing.begin(), listing.end(), [](const std::string& l) { return l.rfind("world map at ", 0) == 0; });
    return it == listing.end() ? "" : *it;
  }

  double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count(); }

  void Check(const std::string& line) {
    // Script errors, and developer lines that normal play never prints.
    for (const char* fault : {"script error", "preparepay failed", "has no frame timer", "Recv out-of-range record"})
      if (line.find(fault) != std::string::npos) faults_.insert(line);
    if (line.rfind("devserver: ", 0) == 0 &&
        (line.find(", but no rule answers it") != std::string::npos || line.find("has no summary in") != std::string::npos))
      faults_.insert(line.substr(11));
    for (const Shown& s : ShownIn(line))
      if (auto fault = FaultOf(s)) faults_.insert(s.path + " " + s.kind + " \"" + s.text + "\" " + *fault);
    if (const auto button = test_support::WordlessButton(line)) faults_.insert(*button + " lists no word: " + line);
    // Two touchable controls of one screen lying over one another, as the listing names them.
    if (line.find(" overlap: a touch where both lie reaches ") != std::string::npos)
      faults_.insert(line.substr(line.find_first_not_of(' ')));
  }

  // The key under which a control counts as done: a list row beyond the first few of a screen
  // the walk opened stands for all of them; the tabs and the main overlay keep their rows. What a
  // screen with side tabs shows counts under its selected tab, so each tab's rows are tapped.
  std::string TapKey(const Listing& l, const Listing::Control& c) const {
    const std::string& path = c.path;
    const std::size_t from = path.rfind("link ", 0) == 0 ? 5 : 0;  // a link's label path follows the word
    const std::string scene = path.substr(from, path.find('/') - from);
    const auto tab = l.tab.find(c.scene);
    const std::string under = tab == l.tab.end() || IsTab(path) ? "" : tab->second + " | ";
    if (overlay_.count(scene) || IsTab(path)) return under + path;
    static const std::regex row(R"(\[(\d+)\])");
    std::string out = under;
    auto it = std::sregex_iterator(path.begin(), path.end(), row);
    std::size_t at = 0;
    for (; it != std::sregex_iterator(); ++it) {
      out += path.substr(at, it->position() - at);
      out += std::stoi((*it)[1]) < kRowsTapped ? it->str() : std::string("[*]");
      at = it->position() + it->length();
    }
    return out + path.substr(at);
  }

  // A command of the walk, and the control it acts on (none for a dialog's answer or a touch).
  struct Step {
    std::string command;
    std::optional<Listing::Control> control;
    bool closes = false;
    std::string key;  // what it marks as done
  };

  // The next step on a listing: a dialog is answered first; then, screens that opened together
  // counting as one and the newest first, the first edit not yet typed, button not yet tapped,
  // tab not yet chosen and link not yet followed, and last a closer of what the walk opened; then
  // each object not yet touched.
  Step Next(const Listing& l) {
    if (std::find(l.scenes.begin(), l.scenes.end(), "dialog") != l.scenes.end()) {
      const bool cancel = std::any_of(l.buttons.begin(), l.buttons.end(), [](const auto& b) { return b.path == "dialog/cancel"; });
      return {cancel ? "tap dialog/cancel" : "tap dialog/ok", {}, false, ""};
    }
    std::vector<std::string> newest = l.scenes;
    std::stable_sort(newest.begin(), newest.end(), [&](const auto& a, const auto& b) { return first_seen_[a] > first_seen_[b]; });
    const auto tap = [&](const Listing::Control& c, bool closes) {
      return Step{c.path.rfind("link ", 0) == 0 ? c.path : "tap " + c.path, c, closes, TapKey(l, c)};
    };
    for (std::size_t from = 0; from < newest.size();) {
      std::size_t to = from;
      while (to < newest.size() && first_seen_[newest[to]] == first_seen_[newest[from]]) ++to;
      const std::set<std::string> group(newest.begin() + from, newest.begin() + to);
      from = to;
      const auto in = [&](const Listing::Control& c) { return group.count(c.scene) > 0; };
      // What the latest step brought up comes first (a selected report's buttons before the next
      // row), then what earlier steps did, then the rest, each in listing order.
      const auto fresh_first = [&](const std::vector<Listing::Control>& controls) {
        std::vector<const Listing::Control*> out;
        for (const Listing::Control& c : controls)
          if (in(c)) out.push_back(&c);
        const auto came = [&](const Listing::Control* c) {
          const auto it = fresh_.find(c->path);
          return it == fresh_.end() ? -1 : it->second;
        };
        std::stable_sort(out.begin(), out.end(), [&](const auto* a, const auto* b) { return came(a) > came(b); });
        return out;
      };
      for (const Listing::Control* e : fresh_first(l.edits))
        if (!tapped_.count("type " + TapKey(l, *e))) return {"type " + e->path + " " + kTyped, *e, false, "type " + TapKey(l, *e)};
      // A delete button goes after the others, which act on what it removes; then the tabs, and
      // the links, which mostly lead away, last.
      const auto kind = [](const Listing::Control& c) {
        static const std::regex deletes(R"(/btn_del(ete)?$)");
        return c.path.rfind("link ", 0) == 0 ? 3 : IsTab(c.path) ? 2 : std::regex_search(c.path, deletes) ? 1 : 0;
      };
      const std::vector<const Listing::Control*> buttons = fresh_first(l.buttons);
      for (const int pass : {0, 1, 2, 3})
        for (const Listing::Control* b : buttons)
          if (kind(*b) == pass && !Closes(*b) && !tapped_.count(TapKey(l, *b))) return tap(*b, false);
      if (std::any_of(group.begin(), group.end(), [&](const std::string& s) { return overlay_.count(s) > 0; })) continue;
      // A back button returns to the screen below, where a frame's close closes the whole stack.
      for (const bool back : {true, false})
        for (const Listing::Control& b : l.buttons)
          if (in(b) && Closes(b) && b.path.ends_with("/btn_back") == back && !closers_tried_[b.scene].count(b.path))
            return tap(b, true);
    }
    for (const auto& [handle, point] : l.objects)
      if (!touched_.count(handle)) return {"touch " + std::to_string(point.first) + " " + std::to_string(point.second), {}, false, handle};
    return {};
  }

  // The bonus tip's production per hour, which the story takes off a resource's growth.
  void ReadProduction() {
    Do("raise BUILDING_ADDITION_TIP_OPEN");
    Do("tap CBuildingAdditionTipUI/CVanoCommonBgPrefab/btn_close_bg");
  }

  // Starts the walk of the current game state: what shows now is its main overlay.
  void Begin() {
    tapped_.clear();
    touched_.clear();
    refused_.clear();
    first_seen_.clear();
    closers_tried_.clear();
    fresh_.clear();
    overlay_.clear();
    const Listing l = Do("").offered;
    overlay_.insert(l.scenes.begin(), l.scenes.end());
    shown_before_.clear();
    for (const auto* list : {&l.buttons, &l.edits})
      for (const Listing::Control& c : *list) shown_before_.insert(c.path);
  }

  // Runs the command, then walks what shows until every control is done and every object
  // touched, or the steps run out.
  void Walk(const std::string& first = "") {
    const int until = steps_ + kMaxSteps;
    Listing l = Do(first).offered;
    while (steps_ < until && !lost_) {
      // A request the server never answers ends in a lost connection and the login screen: the
      // walk enters again and goes on where it was, so that one fault hides no other.
      if (std::count(l.scenes.begin(), l.scenes.end(), "CLoginMainUI") && entries_++ < kEntries) {
        l = Do(std::string(kEnter) + kInGame + (city_ ? "\n" + std::string(kCity) : "")).offered;
        continue;
      }
      // A screen that closed and opens again is new.
      const auto gone = [&](const auto& entry) { return !std::count(l.scenes.begin(), l.scenes.end(), entry.first); };
      std::erase_if(first_seen_, gone);
      std::erase_if(closers_tried_, gone);
      for (const std::string& s : l.scenes) first_seen_.try_emplace(s, steps_);
      // The controls that came up since the last listing are fresh from this step; those gone leave.
      std::set<std::string> shown;
      for (const auto* list : {&l.buttons, &l.edits})
        for (const Listing::Control& c : *list) {
          shown.insert(c.path);
          if (!shown_before_.count(c.path)) fresh_.try_emplace(c.path, steps_);
        }
      std::erase_if(fresh_, [&](const auto& entry) { return !shown.count(entry.first); });
      shown_before_ = std::move(shown);
      const Step step = Next(l);
      if (step.command.empty()) break;
      ++steps_;
      // A closer counts as tried while its screen shows; anything else as done for the walk.
      if (step.closes) closers_tried_[step.control->scene].insert(step.control->path);
      else if (!step.control) touched_.insert(step.key);
      else tapped_.insert(step.key);
      Outcome done = Do(step.command, step.control.has_value() || step.command.rfind("touch ", 0) == 0);
      Listing next = std::move(done.offered);
      const bool masked = std::any_of(done.lines.begin(), done.lines.end(), [](const std::string& line) {
        return line.find("takes no touch now") != std::string::npos;
      });
      if (masked && step.control && ++refused_[step.control->path] < kMaskedTries) {
        tapped_.erase(step.key);
        if (step.closes) closers_tried_[step.control->scene].erase(step.control->path);
        next = Do("wait 1").offered;
      }
      l = std::move(next);
    }
    walked_.push_back(steps_ - (until - kMaxSteps));
  }

  test_support::TempDir data_;
  std::unique_ptr<app::ChildProcess> child_;
  bool city_ = false;  // the walk is in the city
  int entries_ = 0;    // the game entered again after a lost connection
  std::set<std::string> faults_;
  std::set<std::string> overlay_;  // the scenes that showed when the walk of a state began
  std::set<std::string> tapped_, touched_;
  std::map<std::string, int> refused_;
  std::map<std::string, int> first_seen_;  // the step at which each scene first showed
  std::map<std::string, std::set<std::string>> closers_tried_;  // while each scene shows
  std::set<std::string> shown_before_;  // the controls of the last listing
  std::map<std::string, int> fresh_;    // controls that came up after the walk began: the step they came at
  Listing offered_;   // what the last step's listing offered
  std::string view_;  // where its world map looked
  test_support::Story story_;
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  int marks_ = 0;
  int steps_ = 0;
  std::vector<int> walked_;  // the steps of each walk
  bool lost_ = false;
};

TEST_P(AccountWalk, ShowsNoKeyOrPlaceholderAndAnswersEveryRequestItsScreensSend) {
  bool found = false;
  child_->ReadUntil("CLoginMainUI/CLoginMainPrefab/btn_enter", kTimeout, &found);
  ASSERT_TRUE(found) << "no login screen";
  std::string enter = kEnter;
  if (GetParam() == "new_role")
    enter += "wait screen CRegisterUI 30\ntype CRegisterUI/CRegisterPrefab/redt_name Ann\nwait 0.5\n"
             "type CRegisterUI/CRegisterPrefab/redt_name Ann\nwait 0.5\ntap CRegisterUI/CRegisterPrefab/btn_confirm\n"
             "wait 0.5\ntap CRegisterUI/CRegisterPrefab/btn_confirm\n";
  const bool entered = !Do(enter + kInGame).offered.scenes.empty();
  ASSERT_FALSE(lost_);
  ASSERT_TRUE(entered) << "no screen shows in the Main state";
  ReadProduction();
  Begin();
  Walk();
  for (const std::string& opener : OpenersOf(GetParam())) Walk(opener);
  city_ = true;
  Do(kCity);
  ReadProduction();
  Begin();
  Walk();
  child_->Write("quit\n");
  std::vector<std::string> rest;
  while (auto line = child_->ReadLine(kTimeout)) rest.push_back(*line);
  for (const std::string& line : rest) Check(line);
  EXPECT_EQ(child_->Wait(kTimeout), 0);
  EXPECT_GT(steps_, 100) << "the walk reached too little to tell";
  story_.Finish();
  EXPECT_THAT(story_.Faults(), ::testing::IsEmpty())
      << GetParam() << ": figures that did not move as the notices said (" << story_.Checked() << " moves matched)";
  EXPECT_THAT(faults_, ::testing::IsEmpty())
      << GetParam() << " after " << walked_.front() << " steps on the map, " << steps_ - walked_.front() - walked_.back()
      << " from the README's openers and " << walked_.back() << " in the city";
}

INSTANTIATE_TEST_SUITE_P(SampleAccounts, AccountWalk, ::testing::ValuesIn(SampleAccounts()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// What the walk leaves for last because it leaves the screen: a refusal is no closer.
TEST(AccountWalkCheck, AClosesButtonIsAFramesABackButtonOrOneThatSaysSo) {
  struct Case {
    const char* path;
    const char* text;
    bool closes;
  } cases[] = {
      {"CShopMainUI/CVanoCommonBgPrefab/btn_close_bg", "", true},
      {"CAlliancePrivilegeUI/CVanoCommonBgPrefab/btn_back", "", true},
      {"CGetHeroCommonUI/CGetHeroCommonPrefab_CPimBackBtnPrefab/btn_bg", "", true},
      {"CMailEditUI/CMailEditMainPrefab/btn_close", "", true},
      {"CShopPurchaseUI/CShopPurchasePrefab/btn_no", "Cancel", true},
      {"CMailMainUI/CMailSystemPrefab/btn_no", "No", false},
      {"CShopPurchaseUI/CShopPurchasePrefab/btn_yes", "Confirm", false},
      {"CPvpFormationUI/CPvpFormationExitPrafab/btn_close_formation", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Closes({"", c.path, c.text}), c.closes) << c.path;
}

TEST(AccountWalkCheck, NamesKeysAndPlaceholdersAndPassesTexts) {
  struct Case {
    const char* line;
    bool fault;
  } cases[] = {
      {R"(    CMailMainUI/CMailBasicMainPrefab/4[0]/1 label "Report from {1}")", true},
      {R"(    CSettingMainUI/CSettingMainPrefab/6 button "lang_name_en")", true},
      {R"(    CMailMainUI/CMailBattleReportNormalPrefab/1[1]/1 rich_label "mail_0")", true},
      {R"(    CBattleResultPvpUI/CBattleResultPvpPrefab/0 button "replay")", true},
      {R"(    CTooltipUI/CTooltipPrefab/1 label "EMailErr.NoSuchCode")", true},
      {R"(dialog "Change language" "Switch the game to {1}?")", true},
      {R"(    CMainBaseInfoUI/CMainBaseInfoPrefab/101 label "Knight")", false},
      {R"(    CPointsActivityUI/CPointsActivityPrefab/1[0]/7[0]/1[0]/2 label "x20")", false},
      {R"(    SGSceneObjects/42:ui_level/2 label "Lv.5")", false},
      {R"(    CSettingLanguageUI/CSettingLanguagePrefab/1[1]/1 button "Português")", false},
      {R"(    CMailMainUI/CMailBasicMainPrefab/4[0]/1 label "Report from Baron")", false},
      {R"(    CTipDialogUI/CTipDialogPrefab/3 button "common_ok")", true},  // a key whose row was not loaded
      {R"(    CMailMainUI/CMailBasicMainPrefab/4[7]/1 label "Report from /l:Baron/dg_other_role_info('2002', 'QmFyb24=')<")", true},
      {R"(    CMailMainUI/CMailSystemPrefab/1[1]/1 rich_label "Meet /l:Baron/dg_other_role_info('2002', 'QmFyb24=')<")", false},
      // A button showing the labels on it: each is a text of its own; its state follows.
      {R"(    CMailMainUI/CMailBasicMainPrefab/scl_mail_title[0]/btn_select button "Archer / mail_0" (selected))", true},
      {R"(    CMailMainUI/CMailBasicMainPrefab/scl_mail_title[0]/btn_select button "Archer / 10min ago" (disabled, grey))", false},
      {R"(    CMailMainUI/CMailSystemPrefab/btn_yes button "Report from {1}" (grey))", true},
      {R"(    CMailMainUI/CMailSystemPrefab/btn_yes button "Report from {1}" at 1010,630 (grey))", true},
      {R"(    CTipDialogUI/CTipDialogPrefab/3 button "common_ok" (covered))", true},
      {R"(    CMailMainUI/CMailSystemPrefab/btn_yes button "Yes" at 1010,630)", false},
  };
  for (const Case& c : cases) {
    bool any = false;
    for (const Shown& s : ShownIn(c.line)) any = any || FaultOf(s).has_value();
    EXPECT_EQ(any, c.fault) << c.line;
  }
}


namespace story_check {

using test_support::Amounts;
using test_support::AmountsShown;
using test_support::Story;

TEST(AccountWalkStory, AShownFigureStandsForTheAmountsItsFormKeeps) {
  struct Case {
    const char* shown;
    std::optional<Amounts> amounts;
  } cases[] = {
      {"2,950", Amounts{2950, 2950}},
      {"60/120", Amounts{60, 60}},
      {"×20", Amounts{20, 20}},
      {"4.2K", Amounts{4200, 4209}},
      {"4.05K", Amounts{4050, 4059}},
      {"4K", Amounts{4000, 4009}},
      {"123K", Amounts{123000, 123999}},
      {"1.2M", Amounts{1200000, 1209999}},
      {"9B", Amounts{9000000000, 9009999999}},
      // Forms the client never writes, and no figure at all.
      {"4.20K", std::nullopt},
      {"123.4K", std::nullopt},
      {"Claim", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(AmountsShown(c.shown), c.amounts) << c.shown;
}

TEST(AccountWalkStory, ReadsEachFigureWhereItsScreenShowsIt) {
  const test_support::Reading r = test_support::ReadFigures({
      R"x(    CMainBaseInfoUI/CMainBaseInfoPrefab/lb_diamond label "1,220")x",
      R"x(    CMainRightUpFunUI/CMainResourcePrefab/btn_crystal button "4.2K")x",
      R"x(      CBuildingAdditionTipUI/CBuildingAdditionTipPrefab/scl_list[1]/lb_name label "Crystal production")x",
      R"x(      CBuildingAdditionTipUI/CBuildingAdditionTipPrefab/scl_list[1]/lb_value label "3,600")x",
      R"x(        CBackPackOtherMainUI/CBackPackMainPrefab/scl_item[2]/scl_cell[0]/btn_item button "3K / Metal pack / Owned: 4" (selected))x",
      R"x(        CBackPackOtherMainUI/CBackPackMainPrefab/scl_item[2]/scl_cell[0]/img_icon image "/image/icon/items_102.png")x",
      R"x(    CBackPackOtherMainUI/CBackPackMainPrefab/lb_name label "Crystal pack")x",
      R"x(    CBackPackOtherMainUI/CBackPackMainPrefab/lb_num label "Owned: 8")x",
      R"x(    CBackPackOtherMainUI/CBackPackMainPrefab/lb_desc label "Gives 1,000 crystal.")x",
      R"x(      CBuildingResourceItemUI/CBuildingUseResourceItemMainPrefab/scl_item[0]/lb_name label "Small reserve pack  (owned 3)")x",
  });
  const std::map<std::string, Amounts> figures = {
      {"diamonds", {1220, 1220}},
      {"crystal", {4200, 4209}},
      {"item Metal pack", {4, 4}},
      {"item /image/icon/items_102.png", {4, 4}},
      {"item Crystal pack", {8, 8}},
      {"item Small reserve pack", {3, 3}},
  };
  EXPECT_EQ(r.figures, figures);
  EXPECT_EQ(r.production, (std::map<std::string, int64_t>{{"crystal", 3600}}));
  ASSERT_EQ(r.gives.count("item Crystal pack"), 1u);
  EXPECT_EQ(r.gives.at("item Crystal pack"), (std::pair<std::string, Amounts>{"crystal", {1000, 1000}}));
}

// Listing lines of the figures a step ends on.
std::vector<std::string> Shows(int64_t diamonds, const std::string& crystal, int metal_packs, int crystal_packs) {
  return {
      "    CMainBaseInfoUI/CMainBaseInfoPrefab/lb_diamond label \"" + std::to_string(diamonds) + "\"",
      "    CMainRightUpFunUI/CMainResourcePrefab/btn_crystal button \"" + crystal + "\"",
      "        CBackPackOtherMainUI/CBackPackMainPrefab/scl_item[2]/scl_cell[0]/btn_item button \"3K / Metal pack / Owned: " +
          std::to_string(metal_packs) + "\"",
      "        CBackPackOtherMainUI/CBackPackMainPrefab/scl_item[0]/scl_cell[0]/btn_item button \"1K / Crystal pack / Owned: " +
          std::to_string(crystal_packs) + "\"",
      "    CBackPackOtherMainUI/CBackPackMainPrefab/lb_name label \"Crystal pack\"",
      "    CBackPackOtherMainUI/CBackPackMainPrefab/lb_num label \"Owned: " + std::to_string(crystal_packs) + "\"",
      "    CBackPackOtherMainUI/CBackPackMainPrefab/lb_desc label \"Gives 1,000 crystal.\"",
      "      CBuildingAdditionTipUI/CBuildingAdditionTipPrefab/scl_list[1]/lb_name label \"Crystal production\"",
      "      CBuildingAdditionTipUI/CBuildingAdditionTipPrefab/scl_list[1]/lb_value label \"3,600\"",
  };
}

std::string Notice(const std::string& text) { return "    CTooltipUI/CTooltipTextPrefab1/rlb_text rich_label \"" + text + "\""; }

std::vector<std::string> RewardTip(const std::string& icon, const std::string& count) {
  return {"screen CTipGetRewardUI",
          "        CTipGetRewardUI/CTipGetRewardPrefab_Small/scl_lines[0]/scl_cells[0]/img_icon image \"" + icon + "\"",
          "        CTipGetRewardUI/CTipGetRewardPrefab_Small/scl_lines[0]/scl_cells[0]/lb_count label \"" + count + "\""};
}

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A walk of a few steps, a second apart, each ending on the figures given, and the fault the story
// tells ("" for none).
TEST(AccountWalkStory, EveryNoticedMoveReachesItsFigureAndNothingElseMovesAFigureBehindAScreen) {
  struct Case {
    const char* name;
    std::vector<Story::Step> steps;
    const char* fault;  // a part of the one fault told, or "" for none
    int matched;        // moves found as their notices said
  } cases[] = {
      {"a purchase's diamonds arrive",
       {{"", {}, Shows(100, "4.2K", 4, 8), 0, false},
        {"tap buy", {Notice("Purchase complete: 120 diamonds added.")}, Shows(220, "4.2K", 4, 8), 1, false}},
       "", 1},
      {"the diamonds come before the purchase's notice",
       {{"", {}, Shows(100, "4.2K", 4, 8), 0, false},
        {"tap buy", {}, Shows(220, "4.2K", 4, 8), 1, false},
        {"", {Notice("Purchase complete: 120 diamonds added.")}, Shows(220, "4.2K", 4, 8), 2, false}},
       "", 1},
      {"a second purchase's diamonds stay away",
       {{"", {}, Shows(100, "4.2K", 4, 8), 0, false},
        {"tap buy", {Notice("Purchase complete: 120 diamonds added.")}, Shows(220, "4.2K", 4, 8), 1, false},
        {"tap buy", {Notice("Purchase complete: 120 diamonds added.")}, Shows(220, "4.2K", 4, 8), 2, false},
        {"", {}, Shows(220, "4.2K", 4, 8), 6, false}},
       "diamonds read 220, then \"Purchase complete: 120 diamonds added.\" after tap buy, then 220 where 340 was due", 1},
      {"bought packs are counted",
       {{"", {}, Shows(100, "4.2K", 4, 8), 0, false},
        {"tap yes", {Notice("Bought Metal pack x2.")}, Shows(100, "4.2K", 6, 8), 1, false}},
       "", 1},
      {"bought packs counted one short",
       {{"", {}, Shows(100, "4.2K", 4, 8), 0, false},
        {"tap yes", {Notice("Bought Metal pack x2.")}, Shows(100, "4.2K", 5, 8), 1, false}},
       "item Metal pack read 4, then \"Bought Metal pack x2.\" after tap yes, then 5 where 6 was due", 0},
      {"a used pack gives its crystal, with production beside",
       {{"", {}, Shows(100, "4.2K", 4, 8), 0, false},
        {"tap use", {Notice("Used Crystal pack x2")}, Shows(100, "6.2K", 4, 6), 2, false}},
       "", 2},
      {"a used pack's crystal stays away",
       {{"", {}, Shows(100, "4.2K", 4, 8), 0, false},
        {"tap use", {Notice("Used Crystal pack x1")}, Shows(100, "4.21K", 4, 7), 2, false},
        {"", {}, Shows(100, "4.21K", 4, 7), 6, false}},
       "crystal read 4200 to 4209, then \"Used Crystal pack x1\" after tap use, then 4210 to 4219 where 5200 to 5209 was due", 1},
      {"a reward tip's diamonds arrive",
       {{"", {}, Shows(100, "4.2K", 4, 8), 0, false},
        {"tap claim", {}, With(Shows(120, "4.2K", 4, 8), RewardTip("/image/icon/item/zuanshi.png", "×20")), 1, false}},
       "", 1},
      {"a reward tip left open over steps counts once",
       {{"", {}, Shows(100, "4.2K", 4, 8), 0, false},
        {"tap claim", {}, With(Shows(120, "4.2K", 4, 8), RewardTip("/image/icon/item/zuanshi.png", "×20")), 1, false},
        {"tap details", {}, With(Shows(120, "4.2K", 4, 8), RewardTip("/image/icon/item/zuanshi.png", "×20")), 2, false},
        {"tap ok", {}, Shows(120, "4.2K", 4, 8), 6, false}},
       "", 1},
      {"a reward tip's diamonds stay away",
       {{"", {}, Shows(100, "4.2K", 4, 8), 0, false},
        {"tap claim", {}, With(Shows(100, "4.2K", 4, 8), RewardTip("/image/icon/item/zuanshi.png", "×20")), 1, false},
        {"", {}, Shows(100, "4.2K", 4, 8), 5, false}},
       "diamonds read 100, then \"the reward tip's /image/icon/item/zuanshi.png ×20\" after tap claim, then 100 where 120 was due", 0},
      {"a reward tip's packs, known by their picture",
       {{"", {}, With(Shows(100, "4.2K", 4, 8), {"        CBackPackOtherMainUI/CBackPackMainPrefab/scl_item[2]/scl_cell[0]/img_icon image \"/image/icon/items_102.png\""}), 0, false},
        {"tap claim", {}, With(Shows(100, "4.2K", 4, 8), RewardTip("/image/icon/items_102.png", "×2")), 1, false},
        {"tap close", {}, With(Shows(100, "4.2K", 4, 8), {"        CBackPackOtherMainUI/CBackPackMainPrefab/scl_item[2]/scl_cell[0]/img_icon image \"/image/icon/items_102.png\""}), 5, false}},
       "item /image/icon/items_102.png read 4, then \"the reward tip's /image/icon/items_102.png ×2\" after tap claim, then 4 where 6 was due", 0},
      {"diamonds spent behind a screen only opened",
       {{"", {}, Shows(100, "4.2K", 4, 8), 0, false},
        {"tap shop", {}, Shows(50, "4.2K", 4, 8), 1, true},
        {"", {}, Shows(50, "4.2K", 4, 8), 5, false}},
       "diamonds read 100, then 50 after tap shop, which only opened or closed a screen", 0},
      {"crystal grown while a screen opened",
       {{"", {}, Shows(100, "4.2K", 4, 8), 0, false},
        {"tap shop", {}, Shows(100, "4.21K", 4, 8), 5, true},
        {"", {}, Shows(100, "4.21K", 4, 8), 10, false}},
       "", 0},
      {"diamonds spent by a step that did more than open a screen",
       {{"", {}, Shows(100, "4.2K", 4, 8), 0, false},
        {"tap buy", {}, Shows(50, "4.2K", 4, 8), 1, false},
        {"", {}, Shows(50, "4.2K", 4, 8), 5, false}},
       "", 0},
  };
  for (const Case& c : cases) {
    Story story;
    for (const Story::Step& step : c.steps) story.Add(step);
    story.Finish();
    if (std::string(c.fault).empty()) {
      EXPECT_THAT(story.Faults(), ::testing::IsEmpty()) << c.name;
    } else {
      EXPECT_THAT(story.Faults(), ::testing::ElementsAre(::testing::HasSubstr(c.fault))) << c.name;
    }
    EXPECT_EQ(story.Checked(), c.matched) << c.name;
  }
}

}  // namespace story_check

}  // namespace
