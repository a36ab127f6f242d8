// The story a walk of the client's screens tells, read as a player reads it: the figures the
// screens show (the info panel's diamonds and gold, the resource bar, an item's "(owned N)"), the
// notices that name an amount ("Purchase complete: 120 diamonds added.", "Bought Metal pack x2.",
// a reward tip's cells), and whether every figure a notice names moved by what it said.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// The amounts a shown figure stands for: "2,950" is 2950 alone, "4.2K" any of 4200 to 4209 (the
// short form drops the rest), "60/120" its first number.
struct Amounts {
  int64_t low = 0;
  int64_t high = 0;
  friend bool operator==(const Amounts&, const Amounts&) = default;
};
std::optional<Amounts> AmountsShown(std::string_view text);
// A text as a listing line quotes it, its escapes undone.
std::string Unquoted(std::string_view quoted);
std::string ToText(const Amounts& amounts);

// What one listing of the screens shows: each figure by its kind ("diamonds", "crystal",
// "item Crystal pack"; an item beside its picture also as "item /image/icon/items_2001.png"),
// the production per hour of the resources whose bonus rows show, and what each item listed
// with a description says it gives ("Gives 1,000 crystal.").
struct Reading {
  std::map<std::string, Amounts> figures;
  std::map<std::string, int64_t> production;
  std::map<std::string, std::pair<std::string, Amounts>> gives;  // item kind: figure kind, amount
};
Reading ReadFigures(const std::vector<std::string>& listing);

// A figure's move that a notice names.
struct Move {
  std::string kind;
  Amounts by;
  std::string notice;
};
// The moves named by the tooltip lines among lines printed outside a listing.
std::vector<Move> NoticedMoves(const std::vector<std::string>& lines);
// The moves named by the cells of the reward tip a listing shows (none while its cells are not
// out yet).
std::vector<Move> RewardMoves(const std::vector<std::string>& listing);
// The listing shows the reward tip before its cells have come out.
bool RewardTipOpening(const std::vector<std::string>& listing);

// Follows a walk step by step. A notice's move is due at its figure, which must show it, as last
// read before the notice plus every move named since, within a few seconds (an answer's pushes
// may come a moment after its notice, or before it): a resource's production and stamina's
// recovery over the time between the two readings taken off. A figure that does not grow with
// time and moves when a step only opened or closed a screen must have a notice naming the move
// within those seconds.
class Story {
 public:
  // How long a move and its notice may lie apart.
  static constexpr double kGrace = 3;

  struct Step {
    std::string command;
    std::vector<std::string> changes;  // what the client printed outside listings
    std::vector<std::string> listing;  // the listing that ends the step
    double at = 0;                     // seconds since the walk began, when the listing came
    bool only_opens_or_closes = false;
  };
  void Add(const Step& step);
  // Ends the story: a move still waiting for its notice is told.
  void Finish();

  const std::vector<std::string>& Faults() const { return faults_; }
  // How many notice moves were matched with a move of their figure.
  int Checked() const { return checked_; }

 private:
  struct Seen {
    Amounts amounts;
    double at = 0;
    int step = 0;  // the number of steps when it was read
  };
  // Moves named that the figure does not show yet.
  struct Due {
    Amounts by;
    std::vector<std::string> notices;
    double since = 0;
  };
  // A move the figure showed that no notice named yet.
  struct Unnamed {
    Amounts by;
    Amounts from, to;
    double at = 0;
    std::string command;
    bool judged = false;
  };
  struct Figure {
    std::optional<Seen> seen;
    std::optional<Due> due;
    std::optional<Unnamed> unnamed;
  };

  void Name(const std::string& kind, const Amounts& by, const std::string& notice, const Step& step);
  void Read(const std::string& kind, const Amounts& shown, const Step& step);
  void Expire(double now);
  // The commands since the step numbered since.
  std::string Route(int since) const;

  std::map<std::string, Figure> figures_;
  std::map<std::string, int64_t> production_;
  std::map<std::string, std::pair<std::string, Amounts>> gives_;
  std::vector<std::string> commands_;  // of every step, in order
  std::vector<std::string> faults_;
  bool reward_tip_read_ = false;
  int steps_ = 0;
  int checked_ = 0;
};

}  // namespace test_support
