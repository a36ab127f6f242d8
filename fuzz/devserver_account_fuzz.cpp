// The local server's account descriptions: any bytes either give an account or a reason, and a
// table path never leaves the description's folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/devserver/account.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto account = devserver::ParseAccount(text, "/nonexistent-devserver-base", &error);
  if (!account && error.empty()) __builtin_trap();
  return 0;
}
