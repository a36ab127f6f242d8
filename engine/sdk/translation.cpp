/*
 * Requests are logged and queued, and Poll looks up each text among the set answers and replies
 * through the engine.
 */
#include "engine/sdk/translation.h"

#include "engine/core/engine.h"

namespace engine {

void MachineTranslation::Translate(std::vector<std::string> texts, std::optional<std::string> target,
                                   Callback callback) {
  // The log takes a copy of the texts because the next line moves them into the queue.
  log_.push_back({texts, std::move(target)});
  pending_.emplace_back(std::move(texts), std::move(callback));
}

void MachineTranslation::Translate(std::string text, std::optional<std::string> target,
                                   std::function<void(std::optional<std::string>)> callback) {
  Translate(std::vector<std::string>{std::move(text)}, std::move(target),
            [callback = std::move(callback)](Answer answer) {
              if (!callback) return;
              // One text in means one translation out, so a failed request reaches the caller as
              // no value.
              if (answer && answer->size() == 1)
                callback(std::move(answer->front()));
              else
                callback(std::nullopt);
            });
}

void MachineTranslation::Poll() {
  auto due = std::move(pending_);
  pending_.clear();
  for (auto& request : due) {
    auto& callback = request.second;
    // Starts as an empty list, not as no value, so a request without texts succeeds. One unknown
    // text voids the whole request.
    Answer answer = std::vector<std::string>{};
    for (const std::string& text : request.first) {
      const auto it = answers_.find(text);
      if (it == answers_.end()) {
        answer.reset();
        break;
      }
      answer->push_back(it->second);
    }
    if (callback) engine_.Call("translation", [&] { callback(std::move(answer)); });
  }
}

}  // namespace engine
