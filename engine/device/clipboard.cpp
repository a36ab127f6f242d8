/*
 * Answers clipboard reads through a zero-delay timer, with the status and text copied when Read is
 * called.
 */
#include "engine/device/clipboard.h"

#include "engine/core/engine.h"

namespace engine {

void Clipboard::Read(ReadFn fn) {
  ++reads_;
  const int status = failure_;
  const std::string text = status == 0 ? text_ : std::string();
  engine_.timers().Once(0, [fn = std::move(fn), status, text](TimerId, double) {
    if (fn) fn(status, text);
  });
}

}  // namespace engine
