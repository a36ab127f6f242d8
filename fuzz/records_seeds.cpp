// Writes, or checks, the records harness's seeds: for each record group, <group>.bin holds the
// bytes of the group's class whose encoding with every field set is the longest, after the
// class's place in MSGPROTO_ALL_RECORDS (two bytes, little-endian), which the harness reads it by.
//   records_seeds write DIR    writes the seeds into DIR
//   records_seeds check DIR    fails, naming the file, when one in DIR is missing or differs
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz/record_readers.h"

namespace {

std::string SeedName(std::string_view group) {
  std::string name;
  for (char c : group) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + ".bin";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (mode != "write" && mode != "check") {
    std::fprintf(stderr, "usage: records_seeds write|check DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[2];
  int stale = 0;
  std::size_t first = 0;  // the group's first class's place
  for (const fuzz_records::Group& g : fuzz_records::Groups()) {
    std::size_t index = first;
    std::string filled;
    for (std::size_t i = 0; i < g.readers.size(); ++i) {
      std::string bytes = g.readers[i].filled();
      if (bytes.size() > filled.size()) index = first + i, filled = std::move(bytes);
    }
    fuzz_records::Check(index < 0x10000 && fuzz_records::Readers()[index].read(filled) == filled);
    const std::string seed = std::string{static_cast<char>(index & 0xff), static_cast<char>(index >> 8)} + filled;
    const std::filesystem::path path = dir / SeedName(g.name);
    if (mode == "write") {
      std::ofstream(path, std::ios::binary) << seed;
    } else {
      std::ifstream in(path, std::ios::binary);
      const std::string have{std::istreambuf_iterator<char>(in), {}};
      if (!in.is_open() || have != seed) {
        std::fprintf(stderr, "%s is missing or stale: run records_seeds write %s\n", path.c_str(), dir.c_str());
        ++stale;
      }
    }
    first += g.readers.size();
  }
  return stale == 0 ? 0 : 1;
}
