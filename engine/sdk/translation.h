// Machine translation as a stand-in: every request is logged and answered on the next frame from
// the answers set for its texts. A request with a text that has no set answer fails (no value).
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class MachineTranslation {
 public:
  using Answer = std::optional<std::vector<std::string>>;
  using Callback = std::function<void(Answer)>;
  struct Request {
    std::vector<std::string> texts;
    std::optional<std::string> target;  // the target language name; none when unknown
  };

  explicit MachineTranslation(Engine& engine) : engine_(engine) {}

  // Returns at once; the callback runs on a later frame.
  void Translate(std::vector<std::string> texts, std::optional<std::string> target, Callback callback);
  void Translate(std::string text, std::optional<std::string> target, std::function<void(std::optional<std::string>)> callback);

  // The translation of one source text.
  void SetAnswer(std::string source, std::string translated) { answers_[std::move(source)] = std::move(translated); }
  void ClearAnswers() { answers_.clear(); }

  // Every request so far, oldest first.
  const std::vector<Request>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  std::size_t Pending() const { return pending_.size(); }

  // Answers the waiting requests, each as one engine call.
  void Poll();

 private:
  Engine& engine_;
  std::map<std::string, std::string, std::less<>> answers_;
  std::vector<Request> log_;
  std::vector<std::pair<std::vector<std::string>, Callback>> pending_;
};

}  // namespace engine
