// What the login screen's enter button asks before it connects: a selected server under
// maintenance is refused with the maintenance notice.
#pragma once
#include <string_view>

namespace game {

// False, with the maintenance notice, when the selected server is under maintenance (state 2).
bool g_fnCanEnterSelectServer();
// For code 0: the notice "update_notice_content" with the seconds as a time text; its OK
// resumes the timers and exits the game. The text is not used.
void g_fnSelectServerMaintain(int code, std::string_view text, double seconds);

}  // namespace game
