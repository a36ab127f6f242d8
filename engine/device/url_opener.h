// Opening a web address outside the game, as a recorder: the addresses asked for, oldest first.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  void Open(std::string_view url) { opened_.emplace_back(url); }
  const std::vector<std::string>& Opened() const { return opened_; }
  void Clear() { opened_.clear(); }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
