/*
 * Turns TIMER_MSG_ADD events into one-shot timers and passes their firings on to CTimerData. OnAdd
 * reports each new timer's id with the call's number, and map_timer_data holds the ids that have
 * not fired yet.
 */
#include "game/script/common/ui_timer.h"

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"

namespace game {

CTimerUI::CTimerUI(std::string name) : CUIHiddenController(std::move(name)) {
  SetEventCallback(EVTID::TIMER_MSG_ADD, [this](const engine::EventArgs& a) { OnAdd(a); });
}

void CTimerUI::OnAdd(const engine::EventArgs& args) {
  const std::optional<ParsedNumber> delay = ParseNumber(args.Text(1));
  const std::optional<ParsedNumber> number = ParseNumber(args.Text(2));
  if (!delay || !number || !number->is_int) {
    Eng().console().Line("CTimerUI: TIMER_MSG_ADD without a delay and a call number");
    return;
  }
  // AddFunRate sends 1 for a call that ignores the game's time rate, so the comparison turns that
  // back into its rate flag.
  const engine::TimerId id = CreateTimer(delay->AsDouble(), 1, args.i != 1);
  map_timer_data.insert(id);
  CTimerData::Singleton().SetTimerId(id, static_cast<int>(number->i));
}

void CTimerUI::VirtualTimer(engine::TimerId id, double, double, double, double) {
  // An id that is not in the set erases nothing and is not passed on.
  if (!map_timer_data.erase(id)) return;
  CTimerData::Singleton().Timer(id);
}

SCREEN_MODULE_SETUP(ui_timer, CTimerUI)

}  // namespace game
