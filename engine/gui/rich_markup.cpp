/*
 * Splits rich-text markup into sections in one pass from left to right: plain runs, links ("/l:"
 * up to "<") and images ("/i:" up to "<"). RichSections finds where each segment ends and hands
 * its body to the matching reader. The shown text and the list of links are both built from its
 * sections, so they agree on where segments lie.
 */
#include "engine/gui/rich_markup.h"

#include <cctype>

namespace engine {

namespace {

// The end of a "/c#AA#RR#GG#BB" colour option starting at pos, or npos.
std::size_t ColourEnd(std::string_view text, std::size_t pos) {
  if (text.compare(pos, 2, "/c") != 0) return std::string_view::npos;
  std::size_t i = pos + 2;
  // Each group takes three characters, so a full option is 2 + 4 * 3 = 14 long.
  for (int group = 0; group < 4; ++group, i += 3) {
    if (i + 3 > text.size() || text[i] != '#' || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
      return std::string_view::npos;
  }
  return i;
}

// A link or colour segment's body (between "/l:" and "<"): its shown text and payload.
void ReadLinkBody(std::string_view body, RichSection& section) {
  // A body without options is shown whole. "Shop/d12" shows "Shop" and gives the payload "12".
  std::size_t shown_end = body.size();
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body.compare(i, 2, "/d") == 0 || ColourEnd(body, i) != std::string_view::npos) {
      shown_end = i;
      break;
    }
  }
  section.shown = std::string(body.substr(0, shown_end));
  for (std::size_t i = shown_end; i < body.size();) {
    if (const std::size_t end = ColourEnd(body, i); end != std::string_view::npos) {
      i = end;
    } else if (body.compare(i, 2, "/d") == 0) {
      // The payload runs to the next colour option or the end of the body; a second "/d" before
      // that belongs to it, so "a/d1/d2" gives "1/d2".
      std::size_t stop = i + 2;
      while (stop < body.size() && ColourEnd(body, stop) == std::string_view::npos) ++stop;
      section.payload = std::string(body.substr(i + 2, stop - i - 2));
      i = stop;
    } else {
      ++i;
    }
  }
}

// An image segment's body (between "/i:" and "<"): the path ends at the first "/!".
void ReadImageBody(std::string_view body, RichSection& section) {
  section.image = std::string(body.substr(0, body.find("/!")));
}

}  // namespace

std::vector<RichSection> RichSections(std::string_view text) {
  std::vector<RichSection> sections;
  std::string plain;
  // Must run before a segment is added and once at the end, or plain text would land out of order
  // or be lost.
  auto flush = [&] {
    if (plain.empty()) return;
    RichSection section;
    section.markup = section.shown = std::move(plain);
    sections.push_back(std::move(section));
    plain.clear();
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    const bool link = text.compare(pos, 3, "/l:") == 0;
    const bool image = !link && text.compare(pos, 3, "/i:") == 0;
    const std::size_t close = link || image ? text.find('<', pos + 3) : std::string_view::npos;
    // An opener with no "<" after it is ordinary text, taken one character at a time.
    if (close == std::string_view::npos) {
      plain += text[pos++];
      continue;
    }
    flush();
    RichSection section;
    section.type = link ? RichSectionType::Link : RichSectionType::Image;
    section.markup = std::string(text.substr(pos, close + 1 - pos));
    const std::string_view body = text.substr(pos + 3, close - pos - 3);
    if (link)
      ReadLinkBody(body, section);
    else
      ReadImageBody(body, section);
    sections.push_back(std::move(section));
    pos = close + 1;
  }
  flush();
  return sections;
}

std::string RichShownText(std::string_view markup) {
  std::string out;
  for (const RichSection& s : RichSections(markup)) out += s.shown;
  return out;
}

std::vector<RichLink> RichLinks(std::string_view markup) {
  std::vector<RichLink> links;
  for (RichSection& s : RichSections(markup))
    if (s.payload) links.push_back({std::move(s.shown), std::move(*s.payload)});
  return links;
}

}  // namespace engine
