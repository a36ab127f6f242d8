// Puts one guide of the step runner at an action, with the tutorial switched on, so that the
// gates it guards are closed for a test of the screens that ask them. GuideAt's end switches the
// tutorial back and forgets the guide.
#pragma once
#include <initializer_list>
#include <string>

#include "engine/core/engine.h"
#include "game/login_res/common/script_config.h"

namespace test_support {

class GuideAt {
 public:
  // Guide `guide` of `actions` actions, each waiting for kNext, is current at action index `at`;
  // the guides of `pending` wait unstarted behind it, so that whatever they guard stays closed.
  GuideAt(engine::Engine& eng, int guide, int at, int actions = 20, std::initializer_list<int> pending = {})
      : eng_(eng), enabled_(game::g_guide_enable) {
    static const engine::GuideRegistry kNoFunctions;
    game::g_guide_enable = true;
    engine::GuideRunner& r = eng_.guide();
    if (!r.registry()) r.SetRegistry(&kNoFunctions);
    std::string xml = "<guides><guide id=\"" + std::to_string(guide) + "\">";
    for (int k = 0; k < actions; ++k) xml += "<action until=\"" + std::to_string(kNext) + "\"/>";
    xml += "</guide>";
    for (int id : pending) xml += "<guide id=\"" + std::to_string(id) + "\"><action until=\"" + std::to_string(kNext) + "\"/></guide>";
    xml += "</guides>";
    r.CleanUp();
    r.SetEnabled(true);
    r.LoadText(xml, "test guide");
    r.LoadState("0");
    r.Prepare();
    for (int k = 0; k < at; ++k) eng_.events().Raise(kNext);
  }
  ~GuideAt() {
    eng_.guide().CleanUp();
    eng_.guide().SetEnabled(false);
    game::g_guide_enable = enabled_;
  }
  GuideAt(const GuideAt&) = delete;
  GuideAt& operator=(const GuideAt&) = delete;

  static constexpr int kNext = 999001;

 private:
  engine::Engine& eng_;
  bool enabled_;
};

}  // namespace test_support
