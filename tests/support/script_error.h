// Runs a call that may raise a script error and gives the error's message.
#pragma once
#include <string>

#include "engine/core/script_error.h"

namespace test_support {

// The message of the script error fn raises, or "" when it raises none.
template <class Fn>
std::string ScriptErrorOf(Fn fn) {
  try {
    fn();
  } catch (const engine::ScriptError& e) {
    return e.what();
  }
  return "";
}

}  // namespace test_support
