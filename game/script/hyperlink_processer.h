// The link processor: runs the payload of a rich-text link, a call of one function of a fixed
// table with its arguments in single quotes. A payload that is no such call, or names a function
// outside the table, does nothing.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Where a text came from: only the dictionary and server templates may open a web address.
enum class ELinkOrigin : int { Player = 0, Trusted = 1 };

class CHyperLinkProcesser {
 public:
  struct Call {
    std::string name;
    std::vector<std::string> args;
  };
  // The payload read as a call, or none.
  static std::optional<Call> Parse(std::string_view payload);

  void Process(std::string_view payload, ELinkOrigin origin = ELinkOrigin::Player);
  // The click position of the last link tap as a caller gave it.
  void SetScreenParam(double x, double y);
  double screen_x = 0, screen_y = 0;
};

// What the links and the chat open of the alliances, which stand above them and hand this down at
// the alliance list's module load: the player's own alliance, and an alliance battle report with
// its share flag. Nothing opens before.
struct SLinkAlliances {
  void (*open_own)() = nullptr;
  void (*request_battle_log)(const std::string& report_id, bool share) = nullptr;
};
void g_fnHandDownLinkAlliances(SLinkAlliances alliances);
void g_fnOpenOwnAlliance();

namespace hyperlink_processer {
// The module load: puts the link processor on the game client.
void Init();
}  // namespace hyperlink_processer

}  // namespace game
