#include "support/walk_story.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <regex>

namespace test_support {

namespace {

// How time raises a figure.
enum class Growth {
  None,        // it moves only when something moves it
  Production,  // by its production per hour, up to its storage
  Recovery,    // a point now and then
};

// A notice that names a move: the whole text as a regular expression, whether it adds or takes,
// and its groups that hold the item's name or picture and the amount (0: none, an amount of one).
struct NoticeForm {
  const char* text;
  int sign;
  int name_group;
  int amount_group;
};

// Every kind of figure the story follows, with where it shows, how time grows it, the bonus
// row of its production, the reward cell's picture and the word of an item's description that
// name it, and the notices that say it moved (the first form that fits a notice counts).
struct KindRow {
  const char* kind;        // "item" stands for the item a notice, a row or a cell names
  const char* shown;       // the end of the path it shows at; items show "(owned N)" beside their name
  Growth growth;
  const char* production;  // the bonus row's name
  const char* reward_icon; // a regular expression for items, whose picture names the item
  const char* given_as;    // "Gives 1,000 crystal."
  std::vector<NoticeForm> notices;
};

constexpr const char* kAmount = R"(([\d,]+(?:\.\d+)?[KMB]?))";

const std::vector<KindRow>& Kinds() {
  static const std::string amount = kAmount;
  static const std::vector<std::string> forms = {
      "Purchase complete: " + amount + " diamonds added\\.",
      "Sold .+ x[\\d,]+ for " + amount + " gold",
      "Bought (.+) x" + amount + "\\.",
      "Used (.+) x" + amount,
      "Used (.+)",
      "Sold (.+) x" + amount + " for [\\d,.KMB]+ gold",
  };
  static const std::vector<KindRow> rows = {
      {"diamonds", "CMainBaseInfoPrefab/lb_diamond", Growth::None, nullptr, "/image/icon/item/zuanshi.png", "diamonds",
       {{forms[0].c_str(), +1, 0, 1}}},
      {"gold", "CMainBaseInfoPrefab/lb_coin", Growth::None, nullptr, "/image/icon/item/jinbi.png", "gold",
       {{forms[1].c_str(), +1, 0, 1}}},
      {"VIP level", "CMainBaseInfoPrefab/lbe_vip_level", Growth::None, nullptr, nullptr, nullptr, {}},
      {"stamina", "CMainBaseInfoPrefab/btn_tili", Growth::Recovery, nullptr, "/image/icon/item/add_electricity.png",
       "stamina", {}},
      {"crystal", "CMainResourcePrefab/btn_crystal", Growth::Production, "Crystal production",
       "/image/icon/item/add_1000.png", "crystal", {}},
      {"gas", "CMainResourcePrefab/btn_gas", Growth::Production, "Gas production", "/image/icon/item/add_1010.png",
       "gas", {}},
      {"metal", "CMainResourcePrefab/btn_metal", Growth::Production, "Metal production",
       "/image/icon/item/add_1030.png", "metal", {}},
      {"item", nullptr, Growth::None, nullptr, R"(/image/icon/items_\d+\.png)", nullptr,
       {{forms[2].c_str(), +1, 1, 2}, {forms[3].c_str(), -1, 1, 2}, {forms[4].c_str(), -1, 1, 0},
        {forms[5].c_str(), -1, 1, 2}}},
  };
  return rows;
}

// The forms above compiled once: a walk reads thousands of listings.
const std::regex& Compiled(const char* pattern) {
  static std::map<const char*, std::regex> compiled;
  auto it = compiled.find(pattern);
  if (it == compiled.end()) it = compiled.emplace(pattern, std::regex(pattern)).first;
  return it->second;
}

const KindRow* RowOf(const std::string& kind) {
  for (const KindRow& row : Kinds())
    if (kind == row.kind || (std::string_view(row.kind) == "item" && kind.rfind("item ", 0) == 0)) return &row;
  return nullptr;
}

// A control's line of a listing, or a line the client prints when one changes.
struct ControlLine {
  std::string path;
  std::string kind;
  std::string text;
};

// "  PATH KIND "TEXT"", a state in brackets after it ("(selected)"); read by hand, as a walk reads
// hundreds of thousands.
std::optional<ControlLine> ParseControlLine(const std::string& line) {
  const std::size_t path = line.find_first_not_of(' ');
  if (path == std::string::npos) return std::nullopt;
  const std::size_t kind = line.find(' ', path);
  if (kind == std::string::npos || kind == path) return std::nullopt;
  const std::size_t quote = line.find(' ', kind + 1);
  if (quote == std::string::npos || quote == kind + 1 || quote + 1 >= line.size() || line[quote + 1] != '"') return std::nullopt;
  for (std::size_t i = kind + 1; i < quote; ++i)
    if (!std::isalnum(static_cast<unsigned char>(line[i])) && line[i] != '_') return std::nullopt;
  std::size_t end = quote + 2;
  while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
  if (end >= line.size()) return std::nullopt;
  const std::string_view rest = std::string_view(line).substr(end + 1);
  if (!rest.empty() && !(rest.starts_with(" (") && rest.ends_with(")"))) return std::nullopt;
  return ControlLine{line.substr(path, kind - path), line.substr(kind + 1, quote - kind - 1),
                     Unquoted(std::string_view(line).substr(quote + 2, end - quote - 2))};
}

// The path of the control beside path that its screen declares as name, in the same row or at
// the same index of an array ("lb_name[0]" beside "img_icon[0]").
std::string Beside(const std::string& path, const std::string& name) {
  const std::size_t slash = path.rfind('/');
  const std::size_t index = path.find('[', slash == std::string::npos ? 0 : slash);
  const std::string parent = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  return parent + name + (index == std::string::npos ? "" : path.substr(index));
}

int64_t Whole(const std::string& digits) {
  std::string plain;
  for (char c : digits)
    if (c != ',') plain += c;
  return plain.empty() || plain.size() > 18 ? 0 : std::stoll(plain);
}

Amounts Times(const Amounts& a, int64_t n) {
  return n >= 0 ? Amounts{a.low * n, a.high * n} : Amounts{a.high * n, a.low * n};
}

Amounts Plus(const Amounts& a, const Amounts& b) { return {a.low + b.low, a.high + b.high}; }

bool Meets(const Amounts& a, const Amounts& b) { return a.low <= b.high && b.low <= a.high; }

std::string Joined(const std::vector<std::string>& parts, const char* between) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : between) + p;
  return out;
}

}  // namespace

std::string Unquoted(std::string_view quoted) {
  std::string out;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    if (quoted[i] == '\\' && i + 1 < quoted.size()) {
      ++i;
      out += quoted[i] == 'n' ? '\n' : quoted[i];
    } else {
      out += quoted[i];
    }
  }
  return out;
}

// The client shows a figure whole with its thousands marked ("2,950") below a number of digits,
// and above in a short form of three figures at most: the whole thousands, millions or billions,
// and below 100 of them the first one or two digits of the rest, a trailing 0 dropped ("4.2K" is
// 4,200 to 4,209; "4K" 4,000 to 4,009; "123K" 123,000 to 123,999).
std::optional<Amounts> AmountsShown(std::string_view text) {
  static const std::regex whole(R"(^(?:×|x|\+)?(\d{1,3}(?:,\d{3})*|\d+)(?:/\d[\d,]*)?$)");
  static const std::regex shortened(R"(^(?:×|x|\+)?(\d{1,3})(?:\.(\d{1,2}))?([KMB])$)");
  const std::string s(text);
  std::smatch m;
  if (std::regex_match(s, m, whole)) {
    const int64_t n = Whole(m[1]);
    return Amounts{n, n};
  }
  if (!std::regex_match(s, m, shortened)) return std::nullopt;
  const int64_t units = m[1].str().size() > 0 ? std::stoll(m[1]) : 0;
  const std::string decimals = m[2];
  if (units == 0 || (units >= 100 && !decimals.empty()) || (!decimals.empty() && decimals.back() == '0'))
    return std::nullopt;  // the client writes none of these
  const int64_t scale = m[3] == "K" ? 1000 : m[3] == "M" ? 1000000 : 1000000000;
  // The rest below the units, in thousandths of a unit.
  int64_t rest_low = 0, rest_high = 999;
  if (units < 100) {
    rest_low = decimals.empty() ? 0 : decimals.size() == 1 ? (decimals[0] - '0') * 100 : std::stoll(decimals) * 10;
    rest_high = rest_low + 9;
  }
  // Below a thousandth of a unit everything is dropped.
  const int64_t thousandth = scale / 1000;
  return Amounts{(units * 1000 + rest_low) * thousandth, (units * 1000 + rest_high) * thousandth + thousandth - 1};
}

std::string ToText(const Amounts& a) {
  return a.low == a.high ? std::to_string(a.low) : std::to_string(a.low) + " to " + std::to_string(a.high);
}

Reading ReadFigures(const std::vector<std::string>& listing) {
  std::map<std::string, ControlLine> controls;
  std::vector<std::string> order;
  for (const std::string& line : listing)
    if (auto c = ParseControlLine(line)) {
      if (controls.emplace(c->path, *c).second) order.push_back(c->path);
    }
  const auto text_at = [&](const std::string& path) -> std::string {
    const auto it = controls.find(path);
    return it == controls.end() ? std::string() : it->second.text;
  };
  Reading r;
  // An item's count: "Crystal pack  (owned 10)" in a list row, "Owned: 10" beside its name, a
  // bag cell's "1K / Crystal pack / Owned: 10".
  static const std::regex owned(R"(^(.*?)\s*\(+owned ([\d,.]+[KMB]?)\)+$)");
  static const std::regex owned_after(R"(^(?:(?:.* / )?(.+?) / )?Owned: ([\d,.]+[KMB]?)$)");
  static const std::regex gives(R"(^Gives ([\d,]+) (\w+)\.$)");
  for (const std::string& path : order) {
    const ControlLine& c = controls.at(path);
    for (const KindRow& row : Kinds()) {
      if (row.shown && path.ends_with(row.shown)) {
        if (auto a = AmountsShown(c.text)) r.figures.emplace(row.kind, *a);
      }
      if (row.production && c.text == row.production) {
        if (auto a = AmountsShown(text_at(Beside(path, "lb_value")))) r.production.emplace(row.kind, a->high);
      }
    }
    std::smatch m;
    if (c.text.find("wned") == std::string::npos) continue;
    if (!std::regex_match(c.text, m, owned) && !std::regex_match(c.text, m, owned_after)) continue;
    std::string name = m[1];
    if (name.empty()) name = text_at(Beside(path, "lb_name"));
    const std::optional<Amounts> count = AmountsShown(m[2].str());
    if (!count) continue;
    std::vector<std::string> kinds;
    if (!name.empty()) kinds.push_back("item " + name);
    if (const std::string icon = text_at(Beside(path, "img_icon")); !icon.empty()) kinds.push_back("item " + icon);
    const std::string desc = text_at(Beside(path, "lb_desc"));
    std::smatch g;
    for (const std::string& kind : kinds) {
      r.figures.emplace(kind, *count);
      if (std::regex_match(desc, g, gives))
        for (const KindRow& row : Kinds())
          if (row.given_as && g[2] == row.given_as) r.gives.emplace(kind, std::pair{std::string(row.kind), Amounts{Whole(g[1]), Whole(g[1])}});
    }
  }
  return r;
}

std::vector<Move> NoticedMoves(const std::vector<std::string>& lines) {
  std::vector<Move> out;
  for (const std::string& line : lines) {
    const auto c = ParseControlLine(line);
    if (!c || c->path.rfind("CTooltipUI/", 0) != 0) continue;
    for (const KindRow& row : Kinds())
      for (const NoticeForm& form : row.notices) {
        std::smatch m;
        if (!std::regex_match(c->text, m, Compiled(form.text))) continue;
        const std::optional<Amounts> by = form.amount_group ? AmountsShown(m[form.amount_group].str()) : Amounts{1, 1};
        if (!by) continue;
        const std::string kind = form.name_group ? std::string(row.kind) + " " + m[form.name_group].str() : row.kind;
        out.push_back({kind, Times(*by, form.sign), c->text});
        break;
      }
  }
  return out;
}

bool RewardTipOpening(const std::vector<std::string>& listing) {
  bool tip = false;
  for (const std::string& line : listing) {
    if (line == "screen CTipGetRewardUI") tip = true;
    if (line.find("CTipGetRewardUI/") != std::string::npos && line.find("/scl_cells[") != std::string::npos) return false;
  }
  return tip;
}

std::vector<Move> RewardMoves(const std::vector<std::string>& listing) {
  std::vector<Move> out;
  std::map<std::string, std::string> icons, counts;  // by cell
  std::vector<std::string> cells;
  for (const std::string& line : listing) {
    const auto c = ParseControlLine(line);
    if (!c || c->path.rfind("CTipGetRewardUI/", 0) != 0 || c->path.find("/scl_cells[") == std::string::npos) continue;
    const std::string cell = c->path.substr(0, c->path.rfind('/'));
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    if (c->path.ends_with("/img_icon")) icons[cell] = c->text;
    if (c->path.ends_with("/lb_count")) counts[cell] = c->text;
  }
  for (const std::string& cell : cells) {
    const std::string icon = icons[cell];
    const std::optional<Amounts> by = AmountsShown(counts[cell]);
    if (!by) continue;
    for (const KindRow& row : Kinds()) {
      if (!row.reward_icon || !std::regex_match(icon, Compiled(row.reward_icon))) continue;
      const std::string kind = std::string_view(row.kind) == "item" ? "item " + icon : row.kind;
      out.push_back({kind, *by, "the reward tip's " + icon + " " + counts[cell]});
      break;
    }
  }
  return out;
}

void Story::Add(const Step& step) {
  ++steps_;
  commands_.push_back(step.command);
  std::vector<Move> moves = NoticedMoves(step.changes);
  // An item used gives what its description said, for each one used.
  for (std::size_t i = 0, n = moves.size(); i < n; ++i) {
    const auto gift = gives_.find(moves[i].kind);
    if (gift != gives_.end() && moves[i].by.high < 0)
      moves.push_back({gift->second.first, Times(gift->second.second, -moves[i].by.high), moves[i].notice});
  }
  const bool tip = std::find(step.listing.begin(), step.listing.end(), "screen CTipGetRewardUI") != step.listing.end();
  if (!tip) reward_tip_read_ = false;
  if (tip && !reward_tip_read_ && !RewardTipOpening(step.listing)) {
    reward_tip_read_ = true;
    for (Move& m : RewardMoves(step.listing)) moves.push_back(std::move(m));
  }
  for (const Move& m : moves) Name(m.kind, m.by, m.notice, step);

  const Reading reading = ReadFigures(step.listing);
  for (const auto& [kind, rate] : reading.production) production_[kind] = rate;
  for (const auto& [kind, gift] : reading.gives) gives_[kind] = gift;
  for (const auto& [kind, shown] : reading.figures) Read(kind, shown, step);
  Expire(step.at);
}

void Story::Name(const std::string& kind, const Amounts& by, const std::string& notice, const Step& step) {
  Figure& f = figures_[kind];
  // The figure moved already: the notice names what it showed.
  if (f.unnamed && Meets(f.unnamed->by, by)) {
    f.unnamed.reset();
    ++checked_;
    return;
  }
  if (!f.due) f.due = Due{{0, 0}, {}, step.at};
  f.due->by = Plus(f.due->by, by);
  f.due->notices.push_back("\"" + notice + "\" after " + (step.command.empty() ? "a wait" : step.command));
}

void Story::Read(const std::string& kind, const Amounts& shown, const Step& step) {
  Figure& f = figures_[kind];
  if (!f.seen) {
    f.due.reset();  // a move with no reading before it tells nothing
    f.seen = Seen{shown, step.at, steps_};
    return;
  }
  const Seen& before = *f.seen;
  const KindRow* row = RowOf(kind);
  // What time added between the readings: production over their seconds and the one the client's
  // whole-second server clock may have begun, or a recovered point.
  int64_t grown = 0;
  if (row->growth == Growth::Production) {
    const auto rate = production_.find(kind);
    const double per_hour = rate == production_.end() ? 0 : static_cast<double>(rate->second);
    grown = static_cast<int64_t>(std::ceil(per_hour * (step.at - before.at + 1) / 3600));
  } else if (row->growth == Growth::Recovery) {
    grown = 1;
  }
  const Amounts moved{shown.low - before.amounts.high - grown, shown.high - before.amounts.low};
  const std::string route = Route(before.step);
  if (f.due) {
    if (Meets(moved, f.due->by)) {
      ++checked_;
      f.due.reset();
    } else if (Meets(moved, {0, 0}) && step.at - f.due->since < kGrace) {
      return;  // its pushes have not come yet: the reading before the notice stays the base
    } else {
      faults_.push_back(kind + " read " + ToText(before.amounts) + ", then " + Joined(f.due->notices, ", ") + ", then " +
                        ToText(shown) + " where " + ToText(Plus(before.amounts, f.due->by)) + " was due; read again after " + route);
      f.due.reset();
    }
  } else if (!Meets(moved, {0, 0})) {
    const Amounts by = row->growth == Growth::None ? Amounts{shown.low - before.amounts.high, shown.high - before.amounts.low} : moved;
    if (f.unnamed) {
      f.unnamed->by = Plus(f.unnamed->by, by);
      f.unnamed->to = shown;
    } else {
      f.unnamed = Unnamed{by, before.amounts, shown, step.at, route, false};
    }
    // Only a move between the readings either side of the step tells what the step did.
    f.unnamed->judged = f.unnamed->judged ||
                        (row->growth == Growth::None && step.only_opens_or_closes && before.step == steps_ - 1);
  }
  f.seen = Seen{shown, step.at, steps_};
}

void Story::Expire(double now) {
  for (auto& [kind, f] : figures_) {
    if (!f.unnamed || now - f.unnamed->at < kGrace) continue;
    if (f.unnamed->judged)
      faults_.push_back(kind + " read " + ToText(f.unnamed->from) + ", then " + ToText(f.unnamed->to) + " after " +
                        f.unnamed->command + ", which only opened or closed a screen, and no notice named the move");
    f.unnamed.reset();
  }
}

std::string Story::Route(int since) const {
  // The last few commands tell where it happened; a long gap is counted.
  constexpr int kShown = 4;
  const int from = std::max(since, static_cast<int>(commands_.size()) - kShown);
  std::string out = from > since ? std::to_string(from - since) + " steps, then " : "";
  return out + Joined(std::vector<std::string>(commands_.begin() + from, commands_.end()), " | ");
}

void Story::Finish() { Expire(std::numeric_limits<double>::infinity()); }

}  // namespace test_support
