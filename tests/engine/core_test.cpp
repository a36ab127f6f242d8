/*
 * A newline within one Line call splits its text into separate entries.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

TEST(EngineCore, ConsoleSplitsLines) {
  engine::Engine eng({});
  eng.console().Line("a\nb");
  EXPECT_EQ(eng.console().Lines(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
