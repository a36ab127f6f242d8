// Writes each layout file's named controls as a control list, so that a piece whose controls are
// its layout's declares them from the layout itself:
//
//   layout_controls OUT_DIR assets/gui/reward_item.gui ...
//
// writes OUT_DIR/layouts/reward_item.h with
//
//   #define LAYOUT_reward_item(ONE, ARRAY) ONE(img_icon, Image, 1) ONE(lb_count, Label, 2) ...
//
// (one control a line, in id order), read by the engine's own layout parser. A layout that cannot
// be read, or whose names cannot be fields (not an identifier, or two controls of one name),
// gives a header that stops the build of whatever includes it, with the reason; the others are
// still written. A header is rewritten only when its text changes.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/layout_file.h"

namespace {

namespace fs = std::filesystem;

bool IsIdentifier(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The declaration kind of a control kind: "scroll_list" is ScrollList.
std::string KindName(engine::ControlKind kind) {
  std::string out;
  bool upper = true;
  for (char c : engine::ControlKindName(kind)) {
    if (c == '_') {
      upper = true;
    } else {
      out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    }
  }
  return out;
}

// The header's text for one layout file, or the reason it has none.
std::string HeaderText(const std::string& stem, const std::string& source, std::string_view bytes) {
  std::string head = "// Made by the build from " + source + ": its named controls in id order. Not to be edited.\n#pragma once\n";
  const auto stop = [&](const std::string& why) { return head + "#error \"" + source + ": " + why + "\"\n"; };
  if (!IsIdentifier(stem)) return stop("the file name is not an identifier");
  std::string error;
  auto layout = engine::ParseLayout(bytes, &error);
  if (!layout) return stop(error);
  std::vector<const engine::ControlDef*> named;
  for (const auto& c : layout->controls)
    if (!c.name.empty()) named.push_back(&c);
  std::stable_sort(named.begin(), named.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
  std::set<std::string_view> names;
  for (const auto* c : named) {
    if (!IsIdentifier(c->name)) return stop("the control name " + c->name + " is not an identifier");
    if (!names.insert(c->name).second) return stop("two controls are named " + c->name);
    if (c->kind == engine::ControlKind::Unknown) return stop("the control " + c->name + " has no known kind");
  }
  std::string text = head + "#define LAYOUT_" + stem + "(ONE, ARRAY)";
  for (const auto* c : named) text += " \\\n  ONE(" + c->name + ", " + KindName(c->kind) + ", " + std::to_string(c->id) + ")";
  return text + "\n";
}

bool WriteIfChanged(const fs::path& file, const std::string& text) {
  {
    std::ifstream in(file, std::ios::binary);
    if (in && std::string(std::istreambuf_iterator<char>(in), {}) == text) return true;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: layout_controls OUT_DIR LAYOUT.gui...\n");
    return 2;
  }
  const fs::path out_dir = fs::path(argv[1]) / "layouts";
  std::error_code ec;
  fs::create_directories(out_dir, ec);
  int failed = 0;
  for (int i = 2; i < argc; ++i) {
    const fs::path source(argv[i]);
    std::ifstream in(source, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "layout_controls: cannot read %s\n", argv[i]);
      ++failed;
      continue;
    }
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    const std::string stem = source.stem().string();
    const fs::path header = out_dir / (stem + ".h");
    if (!WriteIfChanged(header, HeaderText(stem, "assets/gui/" + source.filename().string(), bytes))) {
      std::fprintf(stderr, "layout_controls: cannot write %s\n", header.string().c_str());
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
