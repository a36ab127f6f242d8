// The server stop notice: when the server closes and when it opens again, as the server last
// announced them, and the notice text greeting the player.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct CProtoS2CShutdownMsg;

class CShutDown {
 public:
  // Registers the push of the stop notice.
  CShutDown();

  // Both times := the record's, each "0" when absent; no event.
  void handlemsg(const CProtoS2CShutdownMsg* record, int id = 0);
  const std::string& GetStopServerTime() const { return CloseTime; }
  const std::string& GetOpenServerTime() const { return OpenTime; }
  // The close time as a number; 0 for none or a text that is no whole number.
  int64_t GetStopServerSeconds() const;

  // The notice text at now for the player's display name: "update_notice" with the name (as
  // plain text), the distance to the stop and the time to the reopening. None from the open
  // time on, when the text keeps what it last showed.
  std::optional<std::string> NoticeText(std::string_view role_name, int64_t now) const;

  std::string CloseTime = "0";
  std::string OpenTime = "0";
};

namespace shut_down {
// The module load: attaches the stop notice to the game client.
void Init();
}  // namespace shut_down

}  // namespace game
