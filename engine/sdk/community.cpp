/*
 * Records logins and holds their results until Poll hands them to the listener.
 */
#include "engine/sdk/community.h"

#include "engine/core/engine.h"

namespace engine {

void CommunitySdk::ClearListeners() {
  for (StateFn& fn : listeners_) fn = nullptr;
}

bool CommunitySdk::Login(const std::string& player_id) {
  calls_.push_back("login " + player_id);
  if (!login_starts) return false;
  ++results_due_;
  return true;
}

void CommunitySdk::Report(int listener, bool on) {
  // The copy keeps the callable alive if the listener replaces or clears itself during the call.
  StateFn fn = listeners_[listener];
  if (fn) engine_.Call("community", [&] { fn(on); });
}

void CommunitySdk::Poll() {
  for (; results_due_ > 0; --results_due_) {
    const bool ok = login_result;
    // Set before the report, so the listener already sees IsLoggedIn.
    if (ok) logged_in_ = true;
    Report(4, ok);
  }
}

}  // namespace engine
