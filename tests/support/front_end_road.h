// The end-to-end road with the terminal front end over the client's engine: what the front end
// prints gathers in out_, as a person at the terminal reads it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "support/loopback_road.h"

namespace test_support {

class FrontEndRoad : public LoopbackRoad {
 protected:
  using LoopbackRoad::LoopbackRoad;

  // A quiet front end over the engine, in place of the last.
  void StartFrontEnd() {
    front_.emplace(eng_, app::Options{.quiet = true}, [&](const std::string& line) { out_.push_back(line); });
  }
  // The road to the Main state on a sample account description, then the front end.
  void EnterWithFrontEnd(const char* file) {
    EnterOn(file);
    StartFrontEnd();
  }
  // One command line as typed at the terminal; whether the front end took it.
  bool Run(const std::string& command) { return front_->Run(command); }

  std::optional<app::FrontEnd> front_;
  std::vector<std::string> out_;
};

}  // namespace test_support
