// The one exception type of the system: a script error, raised by asserts and caught at every
// engine-to-game callback boundary.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One frame of the native call stack: function name and place (module), never values.
struct StackFrame {
  int line = 0;
  std::string function;
  std::string source;
};

// The frames of the caller of CaptureStack, outward, at most max_frames.
std::vector<StackFrame> CaptureStack(int skip, int max_frames);

}  // namespace engine
