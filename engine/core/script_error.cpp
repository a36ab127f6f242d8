/*
 * Captures the native call stack as readable frames: backtrace gives the addresses, dladdr maps
 * them to a symbol and a module, and the helpers shorten both names. The line field of a frame is
 * not filled here and stays 0.
 */
#include "engine/core/script_error.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace engine {

namespace {
std::string Demangle(const char* name) {
  if (!name) return {};
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                             std::free);
  // A name that is not mangled C++, such as main, fails to demangle and is kept as it is.
  std::string text = (status == 0 && out) ? std::string(out.get()) : std::string(name);
  // Keep the qualified name without its parameter list: the print is for places, not types.
  if (auto paren = text.find('('); paren != std::string::npos && paren > 0) text.resize(paren);
  return text;
}

std::string BaseName(const char* path) {
  if (!path) return {};
  std::string p(path);
  auto slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}
}  // namespace

std::vector<StackFrame> CaptureStack(int skip, int max_frames) {
  constexpr int kMax = 64;
  void* addrs[kMax];
  int n = backtrace(addrs, kMax);
  std::vector<StackFrame> frames;
  // Find this function's own frame: sanitizers put their backtrace interceptor before it.
  int self = 0;
  // Without a match self stays 0. With self 1 and skip 1 the frames start at index 3, the caller's
  // caller.
  for (int i = 0; i < n && i < 4; ++i) {
    Dl_info info{};
    if (dladdr(addrs[i], &info) != 0 && info.dli_saddr == reinterpret_cast<void*>(&CaptureStack)) {
      self = i;
      break;
    }
  }
  for (int i = self + 1 + skip; i < n && static_cast<int>(frames.size()) < max_frames; ++i) {
    Dl_info info{};
    StackFrame f;
    if (dladdr(addrs[i], &info) != 0) {
      f.function = Demangle(info.dli_sname);
      f.source = BaseName(info.dli_fname);
    }
    // An address dladdr cannot place still adds a blank frame, so the depth stays right.
    frames.push_back(std::move(f));
  }
  return frames;
}

}  // namespace engine
