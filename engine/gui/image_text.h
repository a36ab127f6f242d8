// What an image shows a player beyond its picture, for a device that draws none: the words
// painted on it (a tab's picture reads "Materials") as a dictionary key, and whether it is a
// tick or an empty box. Read from the table /gui/image_text.wov (docs/formats.md) when first
// asked.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Engine;

class ImageTexts {
 public:
  static constexpr std::string_view kTable = "/gui/image_text.wov";

  explicit ImageTexts(Engine& engine) : engine_(engine) {}

  // The words on the image in the dictionary's language; "" for an image that shows none.
  std::string Text(std::string_view image);
  // True for a tick or a ticked box, false for an empty box, none for any other image.
  std::optional<bool> Ticked(std::string_view image);

 private:
  struct Reading {
    std::string text_key;
    std::optional<bool> ticked;
  };
  const Reading* Find(std::string_view image);
  void Load();

  Engine& engine_;
  std::optional<std::map<std::string, Reading, std::less<>>> readings_;  // none until first asked
};

}  // namespace engine
