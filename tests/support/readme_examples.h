// The playing examples of the README's "Playing in the terminal": its launch lines by account and
// its command lines with the sample accounts each names, read from README.md as the README test
// and the account walk play them.
#pragma once
#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/shell_words.h"

namespace test_support {

struct Launch {
  std::vector<std::string> env;   // "NAME=value"
  std::vector<std::string> args;  // after the program
};

struct ReadmeExample {
  std::string command;                // as it stands at the start of its line
  std::vector<std::string> accounts;  // the NAME.json its description names, in order
  int line = 0;                       // where it stands in README.md
};

struct ReadmeExamples {
  std::map<std::string, Launch> launches;  // by account file name
  std::vector<ReadmeExample> examples;
  std::vector<std::string> errors;  // what the section holds that is no example
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

inline bool IsCommandWord(const std::string& word) {
  static const std::set<std::string> kCommands = {"tap",   "type",  "link", "touch", "drag",   "hold",    "pinch",
                                                  "goto",  "state", "raise", "wait", "replay", "screens", "quit"};
  return kCommands.count(word) > 0;
}

// The indented blocks of "Playing in the terminal": launch lines ("... build/app/client ..."),
// command lines (a command at the fourth column, its description after two blanks or more, going
// on in the lines indented deeper) and the listing sample, which is no example.
inline ReadmeExamples ReadReadme() {
  ReadmeExamples out;
  std::istringstream in(ReadFile(std::string(CLIENT_SOURCE_DIR) + "/README.md"));
  std::string text;
  int number = 0;
  bool in_section = false, in_commands = false;
  std::string description;
  const auto finish = [&] {
    if (out.examples.empty() || description.empty()) return;
    static const std::regex account(R"(\b([a-z_]+\.json)\b)");
    ReadmeExample& e = out.examples.back();
    for (std::sregex_iterator m(description.begin(), description.end(), account), end; m != end; ++m)
      if (std::find(e.accounts.begin(), e.accounts.end(), (*m)[1].str()) == e.accounts.end())
        e.accounts.push_back((*m)[1].str());
    description.clear();
  };
  while (std::getline(in, text)) {
    ++number;
    if (text.rfind("## ", 0) == 0) {
      in_section = text == "## Playing in the terminal";
      continue;
    }
    if (!in_section) continue;
    if (text.rfind("    ", 0) != 0) {
      finish();
      in_commands = false;
      continue;
    }
    const std::size_t launch = text.find("build/app/client");
    if (launch != std::string::npos) {
      Launch l;
      std::vector<std::string> words = test_support::ShellWords(text.substr(0, launch));
      // The README's paths are from the source folder.
      for (const std::string& w : words) {
        const std::size_t eq = w.find('=');
        const bool path = eq != std::string::npos && w.compare(eq + 1, 6, "tools/") == 0;
        l.env.push_back(path ? w.substr(0, eq + 1) + CLIENT_SOURCE_DIR + "/" + w.substr(eq + 1) : w);
      }
      l.args = test_support::ShellWords(text.substr(launch + std::string("build/app/client").size()));
      std::string name = "existing_role.json";
      for (const std::string& e : l.env)
        if (e.rfind("CLIENT_DEVSERVER_ACCOUNT=", 0) == 0) name = e.substr(e.rfind('/') + 1);
      out.launches[name] = l;
      continue;
    }
    const std::size_t start = text.find_first_not_of(' ');
    if (start == 4) {
      const std::string body = text.substr(4);
      const std::size_t gap = body.find("  ");
      const std::string command = body.substr(0, gap);
      if (!IsCommandWord(command.substr(0, command.find(' ')))) {
        if (in_commands) out.errors.push_back("README.md:" + std::to_string(number) + ": not a command: " + text);
        continue;  // the listing sample
      }
      finish();
      in_commands = true;
      out.examples.push_back({command, {}, number});
      description = gap == std::string::npos ? " " : body.substr(gap);
      continue;
    }
    if (in_commands && start > 4 && start != std::string::npos) description += " " + text.substr(start);
  }
  finish();
  return out;
}

inline const ReadmeExamples& Readme() {
  static const ReadmeExamples examples = ReadReadme();
  return examples;
}

}  // namespace test_support
