/*
 * Remembers one conversation partner for the whole process and turns a recipient request into an
 * event.
 */
#include "game/script/stand_ins/mail.h"

#include "game/launch_res/common/engine_access.h"
#include "game/script/game_event.h"

namespace game::stand_ins {

namespace {
// Callers of PersonMailViewRoleId hold a reference to this string, so the next ShowPersonMailView
// changes what they see.
std::string& LastPartner() {
  static std::string role_id;
  return role_id;
}
}  // namespace

void ShowPersonMailView(const std::string& role_id) { LastPartner() = role_id; }
const std::string& PersonMailViewRoleId() { return LastPartner(); }

void OpenRecipientPicker() { Raise(EVTID::MAIL_FRIEDN_OPEN); }

}  // namespace game::stand_ins
