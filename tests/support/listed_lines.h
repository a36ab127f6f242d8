// What the front end lists on demand, as the groups of each line that matches a pattern.
#pragma once
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/front_end.h"

namespace test_support {

// Runs `screens` on the front end whose lines go to out; each matching line gives its whole text
// and its groups, in order.
inline std::vector<std::vector<std::string>> ListedMatches(app::FrontEnd& front, std::vector<std::string>& out,
                                                           const std::regex& pattern) {
  out.clear();
  EXPECT_TRUE(front.Run("screens"));
  std::vector<std::vector<std::string>> matches;
  for (const std::string& line : out)
    if (std::smatch m; std::regex_match(line, m, pattern)) {
      std::vector<std::string> groups;
      for (const auto& group : m) groups.push_back(group.matched ? group.str() : std::string());
      matches.push_back(std::move(groups));
    }
  return matches;
}

}  // namespace test_support
