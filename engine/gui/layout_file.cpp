/*
 * Turns the XML of layout and curve files into plain structs, giving up on the whole file at the
 * first error it reports. ParseLayout reads the root's place and size, then ParseControls and
 * ParseTemplates call each other down through the nested row templates. The error text is written
 * where the problem is found, and a false return carries it up unchanged. Ids, kinds and template
 * numbers must be valid, while places and sizes that are not numbers are read as 0.
 */
#include "engine/gui/layout_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>

namespace engine {

namespace {

// Both name lookups search this list. ControlKind::Unknown has no entry, so no file can ask for
// it.
constexpr std::array<std::pair<std::string_view, ControlKind>, 12> kKinds{{
    {"label", ControlKind::Label},
    {"ex_label", ControlKind::ExLabel},
    {"edit", ControlKind::Edit},
    {"rich_label", ControlKind::RichLabel},
    {"rich_edit", ControlKind::RichEdit},
    {"button", ControlKind::Button},
    {"ex_button", ControlKind::ExButton},
    {"image", ControlKind::Image},
    {"progress", ControlKind::Progress},
    {"progress_circle", ControlKind::ProgressCircle},
    {"scroll_list", ControlKind::ScrollList},
    {"particle", ControlKind::Particle},
}};

// Nested row templates deeper than this are refused, so a hostile file cannot exhaust the stack.
constexpr int kMaxTemplateDepth = 8;

// The whole text must be one decimal int: "12" and "-1" are read, while "", "12px", "+5", " 5" and
// a number too large for an int give none.
std::optional<int> ReadInt(std::string_view text) {
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

// A finite number, or 0 when the attribute is missing or is not one.
double ReadNumber(const pugi::xml_node& node, const char* name) {
  // pugixml reads a leading number and ignores what follows, so "12px" gives 12. The finite check
  // catches text such as "1e999", which would otherwise put an infinity into the layout's
  // geometry.
  double v = node.attribute(name).as_double(0);
  return std::isfinite(v) ? v : 0;
}

// Declared ahead because it and ParseTemplates call each other.
bool ParseControls(const pugi::xml_node& parent, int depth, LayoutFile& out, std::string& error);

bool ParseTemplates(const pugi::xml_node& control, int depth, ControlDef& def, std::string& error) {
  for (pugi::xml_node t : control.children("template")) {
    // The layout's own controls are at depth 0 and each template adds one, so templates may nest 8
    // deep. A template inside a control at depth 8 is refused before any of it is parsed.
    if (depth >= kMaxTemplateDepth) {
      error = "row templates nested too deep";
      return false;
    }
    ListTemplate tmpl;
    // A missing number counts as 0, so a list with one template may omit it. Two templates without
    // a number would both be 0 and fail the check for repeats below.
    std::optional<int> number = ReadInt(t.attribute("number").as_string("0"));
    if (!number) {
      error = "control " + std::to_string(def.id) + " has a template without a numeric number";
      return false;
    }
    for (const auto& other : def.templates)
      if (other.number == *number) {
        error = "control " + std::to_string(def.id) + " repeats template " + std::to_string(*number);
        return false;
      }
    tmpl.number = *number;
    tmpl.layout.width = ReadNumber(t, "width");
    tmpl.layout.height = ReadNumber(t, "height");
    // The inner controls go into this template's own layout, and the template joins the list only
    // once they have all parsed.
    if (!ParseControls(t, depth + 1, tmpl.layout, error)) return false;
    def.templates.push_back(std::move(tmpl));
  }
  return true;
}

bool ParseControls(const pugi::xml_node& parent, int depth, LayoutFile& out, std::string& error) {
  for (pugi::xml_node c : parent.children("control")) {
    ControlDef def;
    // A missing id reads as empty text, which ReadInt refuses, so it fails like a malformed one.
    std::string_view id_text = c.attribute("id").as_string("");
    std::optional<int> id = ReadInt(id_text);
    if (!id) {
      error = "control without a numeric id";
      return false;
    }
    def.id = *id;
    auto kind = ControlKindFromName(c.attribute("kind").as_string(""));
    if (!kind) {
      error = "control " + std::string(id_text) + " has an unknown kind";
      return false;
    }
    def.kind = *kind;
    def.name = c.attribute("name").as_string("");
    def.text = c.attribute("text").as_string("");
    def.image = c.attribute("image").as_string("");
    def.visible = c.attribute("visible").as_bool(true);
    def.enabled = c.attribute("enabled").as_bool(true);
    def.x = ReadNumber(c, "x");
    def.y = ReadNumber(c, "y");
    def.width = ReadNumber(c, "width");
    def.height = ReadNumber(c, "height");
    def.line_spacing = ReadNumber(c, "line_spacing");
    // Unlike the id, a tag that is no whole number does not fail the file; it becomes 0.
    def.tag = ReadInt(c.attribute("tag").as_string("0")).value_or(0);
    std::string_view align = c.attribute("align").as_string("left");
    if (align == "left") {
      def.align = TextAlign::Left;
    } else if (align == "center") {
      def.align = TextAlign::Center;
    } else if (align == "right") {
      def.align = TextAlign::Right;
    } else {
      error = "control " + std::string(id_text) + " has an unknown alignment";
      return false;
    }
    // The presence of the attribute is tested first, so giving it to any other kind of control is
    // an error whatever its value. Without it a list keeps the default, vertical.
    if (const pugi::xml_attribute direction = c.attribute("direction")) {
      const std::string_view value = direction.as_string();
      if (def.kind != ControlKind::ScrollList) {
        error = "control " + std::string(id_text) + " has a direction but is no scroll list";
        return false;
      }
      if (value == "horizontal") {
        def.direction = ListDirection::Horizontal;
      } else if (value != "vertical") {
        error = "control " + std::string(id_text) + " has an unknown direction";
        return false;
      }
    }
    if (!c.child("template").empty() && def.kind != ControlKind::ScrollList) {
      error = "control " + std::string(id_text) + " has templates but is no scroll list";
      return false;
    }
    if (!ParseTemplates(c, depth, def, error)) return false;
    // Only the controls of the same layout or template are compared, so a row may reuse an id of
    // the layout around it. The numbers are compared, not their text: "7" and "07" clash.
    for (const auto& other : out.controls)
      if (other.id == def.id) {
        error = "control id " + std::string(id_text) + " repeated";
        return false;
      }
    out.controls.push_back(std::move(def));
  }
  return true;
}

}  // namespace

std::optional<ControlKind> ControlKindFromName(std::string_view name) {
  for (const auto& [n, k] : kKinds)
    if (n == name) return k;
  return std::nullopt;
}

std::string_view ControlKindName(ControlKind kind) {
  for (const auto& [n, k] : kKinds)
    if (k == kind) return n;
  return "unknown";
}

namespace {

// The document's root element of that name; an empty node, with error set, when the bytes are
// not well-formed XML or hold no such root.
pugi::xml_node LoadRoot(pugi::xml_document& doc, std::string_view bytes, const char* root_name,
                        std::string& error) {
  // The document copies the bytes. The node returned below only points into the document, so the
  // caller owns doc and must keep it alive while reading the node.
  auto res = doc.load_buffer(bytes.data(), bytes.size());
  if (!res) {
    error = std::string("not well-formed XML: ") + res.description();
    return {};
  }
  pugi::xml_node root = doc.child(root_name);
  if (!root) error = std::string("no <") + root_name + "> element";
  return root;
}

// Lets the parsers report and return in one statement; a caller that wants no reason passes a null
// error. T appears only in the return type, so each call has to name it.
template <class T>
std::optional<T> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

}  // namespace

// On success the caller's error is left as it was, so test the result and not the text.
std::optional<LayoutFile> ParseLayout(std::string_view bytes, std::string* error) {
  pugi::xml_document doc;
  std::string why;
  pugi::xml_node root = LoadRoot(doc, bytes, "layout", why);
  if (!root) return Fail<LayoutFile>(error, std::move(why));
  LayoutFile file;
  file.x = ReadNumber(root, "x");
  file.y = ReadNumber(root, "y");
  file.width = ReadNumber(root, "width");
  file.height = ReadNumber(root, "height");
  if (!ParseControls(root, 0, file, why)) return Fail<LayoutFile>(error, std::move(why));
  return file;
}

std::optional<CurveFile> ParseCurve(std::string_view bytes, std::string* error) {
  pugi::xml_document doc;
  std::string why;
  pugi::xml_node root = LoadRoot(doc, bytes, "curve", why);
  if (!root) return Fail<CurveFile>(error, std::move(why));
  // The default of -1 makes a missing attribute fail the same check as a negative one. A length of
  // 0 is accepted.
  double duration = root.attribute("duration").as_double(-1);
  if (!std::isfinite(duration) || duration < 0) return Fail<CurveFile>(error, "no duration of 0 or more seconds");
  return CurveFile{duration};
}

}  // namespace engine
