// The step file ("/guide.xml", docs/formats.md): guides of actions that name entries of the
// guide registry. Reading checks every name and argument against the registry and refuses the
// whole file on the first fault, with a line naming the guide.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/guide/guide_registry.h"

namespace engine {

class Events;

struct GuideCall {
  const GuideFunction* fn = nullptr;
  std::string name;
  GuideArgs args;
  const GuideRegistry* values = nullptr;  // set when a text argument carries a value mark
};

// Calls the function, with its value marks filled in first; a condition's answer.
bool Invoke(const GuideCall& call);

struct GuideAction {
  std::optional<GuideCall> call;       // none: the action only waits
  std::optional<int> until_event;      // the event that ends it
  std::vector<GuideCall> until;        // conditions that must all hold for it to end
  std::vector<GuideCall> done_if;      // all holding, it is done, whatever its until
  std::optional<int> back_event;       // while it waits, this event sends the guide back
  int back_to = 0;                     // to this earlier action (counted from 0)
};

struct GuideInfo {
  int id = 0;
  std::optional<int> start_event;      // none: starts whenever its conditions hold
  std::optional<int> after;            // a guide that must be finished first
  std::optional<int> end_event;        // while the guide runs, this event ends it as finished
  std::vector<GuideCall> conditions;   // all must hold for it to start
  std::vector<GuideAction> actions;
};

struct GuideFile {
  std::vector<GuideInfo> guides;  // in file order
};

// Guide ids run from 1 to kMaxGuideId; a file holds at most kMaxGuides guides.
constexpr int kMaxGuideId = 65535;
constexpr std::size_t kMaxGuides = 4096;
constexpr std::size_t kMaxGuideFileBytes = 4u << 20;

// Parses the text; events resolve event names. On a fault, error gets the line and none returns.
std::optional<GuideFile> ParseGuideFile(std::string_view xml, const GuideRegistry& registry, const Events& events,
                                        std::string* error);

}  // namespace engine
