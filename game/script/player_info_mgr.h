// The player's own profile changes: the name, the portrait (a face id) and the introduction.
// Each is checked on the client, sent only when the check passes, and answered by the server
// with a result code shown as a tooltip. The new values reach the player's attributes through
// the server's attribute and introduction pushes; the manager keeps no copy of them.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

struct CProtoS2CPlayerChangeNameResp;
struct CProtoS2CPlayerChangeHeadResp;
struct CProtoS2CPlayerChangeIntroResp;

enum class EPlayerChangeNameErr : int32_t { NoErr = 0, PlayerErr, NameErr, DiamondErr, ValueErr, LengthErr };
enum class EPlayerChangeHeadErr : int32_t { NoErr = 0, PlayerErr, HeroErr };
enum class EPlayerChangeIntroErr : int32_t { NoErr = 0, PlayerErr, LengthErr, KeyWordErr };

// The dictionary key of a result code; nothing for a code outside the change's codes.
std::optional<std::string_view> g_fnPlayerChangeNameKey(int32_t code);
std::optional<std::string_view> g_fnPlayerChangeHeadKey(int32_t code);
std::optional<std::string_view> g_fnPlayerChangeIntroKey(int32_t code);

class CPlayerInfoMgr {
 public:
  // Registers the three replies, each reached only through its request's wait.
  CPlayerInfoMgr();
  CPlayerInfoMgr(const CPlayerInfoMgr&) = delete;
  CPlayerInfoMgr& operator=(const CPlayerInfoMgr&) = delete;

  // The first rule that fails: over 127 bytes or text that is not UTF-8; a blank at either end
  // (ValueErr); a display width outside 2..12 (LengthErr); a banned name word (ValueErr);
  // fewer diamonds than a change costs while the name is bound (DiamondErr).
  EPlayerChangeNameErr CheckName(std::string_view name) const;
  // NoErr for 0, -1 and any owned hero.
  EPlayerChangeHeadErr CheckHead(int64_t face_id) const;
  // True for 0, -1 and an owned hero of quality 2 or more.
  bool CheckFaceIcon(int64_t face_id) const;
  // A display width above the parameter's maximum (LengthErr); a banned chat word, or text that
  // is not UTF-8 (KeyWordErr). An empty text passes.
  EPlayerChangeIntroErr CheckIntro(std::string_view intro) const;

  // Sends the name as it stands when it passes; DiamondErr opens the diamond tip, any other
  // failure shows its tooltip.
  void SendName(std::string_view name);
  void SendFaceId(int64_t face_id);
  void SendIntro(std::string_view intro);
  // Shows the ValueErr tooltip for ValueErr, nothing for any other code.
  void GetNameToolTip(EPlayerChangeNameErr code) const;

  // Each shows its code's tooltip; on success closes the asking screen and announces the
  // attribute change. A code outside the tables, or a reply without one, gives a console line.
  void HandleName(const CProtoS2CPlayerChangeNameResp* reply, int id);
  void HandleHead(const CProtoS2CPlayerChangeHeadResp* reply, int id);
  void HandleIntro(const CProtoS2CPlayerChangeIntroResp* reply, int id);
};

namespace player_info_mgr {
// The module load: makes the profile manager into the game client's field.
void Init();
}  // namespace player_info_mgr

}  // namespace game
