// Bytes as lower-case hexadecimal text, for comparing wire bytes in failure messages.
#pragma once
#include <string>
#include <string_view>

namespace test_support {

inline std::string Hex(std::string_view bytes) {
  static const char* d = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

}  // namespace test_support
