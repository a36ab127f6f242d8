// The client executable: boots the game on the headless engine.
#include <cstdio>

#include "engine/core/engine.h"

int main() {
  engine::Engine eng({.manual_clock = false, .resource_root = CLIENT_ASSETS_DIR, .echo_console = true});
  eng.console().Line("client started");
  return 0;
}
