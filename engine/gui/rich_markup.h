// The one markup grammar of rich labels: "/l:" text options ("/d" payload, "/c#AA#RR#GG#BB")
// "<" is a link or coloured span, "/i:" path options ("/!s", "/!p", "/!o") "<" an image, and
// everything else plain text. A segment that never closes is plain.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RichSectionType : int { Plain = 1, Link = 2, Image = 3 };

struct RichSection {
  RichSectionType type = RichSectionType::Plain;
  // A plain section's text; a link's or image's full markup, so that a rebuild keeps it.
  std::string markup;
  // A link's shown text (an image shows none), a plain section's text.
  std::string shown;
  // A link's payload (after "/d"); none for a segment without "/d" and for images.
  std::optional<std::string> payload;
  // An image's path.
  std::string image;
};

// The sections in order; adjacent plain text forms one section.
std::vector<RichSection> RichSections(std::string_view markup);
// The text the label shows: plain text and link texts, without markup.
std::string RichShownText(std::string_view markup);

struct RichLink {
  std::string shown;
  std::string payload;
};
// The sections that carry a payload, in order: the links a tap can reach.
std::vector<RichLink> RichLinks(std::string_view markup);

}  // namespace engine
