// The platform clipboard as a stand-in: a text the test or the app puts there, read the way the
// platform reads it, asynchronously, with a status (0 = success) and the text.
#pragma once
#include <functional>
#include <string>

namespace engine {

class Engine;

class Clipboard {
 public:
  using ReadFn = std::function<void(int status, const std::string& text)>;

  explicit Clipboard(Engine& engine) : engine_(engine) {}

  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& text() const { return text_; }
  // Reads answer with this status (and no text) while it is not 0.
  void SetFailure(int status) { failure_ = status; }
  // Answers on the next frame, as one engine call.
  void Read(ReadFn fn);
  int reads() const { return reads_; }

 private:
  Engine& engine_;
  std::string text_;
  int failure_ = 0;
  int reads_ = 0;
};

}  // namespace engine
