// Our layout files (.gui) and curve-animation files (.ca) as parsed: what a layout holds before
// it is loaded into a scene. The formats are written down in docs/formats.md.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ControlKind {
  Label,
  ExLabel,
  Edit,
  RichLabel,
  RichEdit,
  Button,
  ExButton,
  Image,
  Progress,
  ProgressCircle,
  ScrollList,
  Particle,
  Unknown,
};

std::optional<ControlKind> ControlKindFromName(std::string_view name);
std::string_view ControlKindName(ControlKind kind);

// Horizontal text alignment of labels and dialogs.
enum class TextAlign : int { Left = 0, Center = 1, Right = 2 };

// How a scroll list stands its rows: from the top down, side by side while they fit its width
// (vertical), or from the left in one line (horizontal).
enum class ListDirection : int { Vertical = 0, Horizontal = 1 };

struct ListTemplate;

// One control of a layout file.
struct ControlDef {
  int id = 0;
  ControlKind kind = ControlKind::Unknown;
  std::string name;
  std::string text;   // labels, edits, rich labels, buttons
  std::string image;  // images and buttons; a particle's file
  bool visible = true;
  bool enabled = true;
  double x = 0, y = 0, width = 0, height = 0;
  TextAlign align = TextAlign::Left;
  double line_spacing = 0;  // labels: extra space between wrapped lines
  int tag = 0;
  ListDirection direction = ListDirection::Vertical;  // scroll lists
  std::vector<ListTemplate> templates;  // scroll lists: the row templates by number
};

// One layout file: its place on the design screen, its design size and its controls in file
// order. A row template's place is its list's to give.
struct LayoutFile {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  std::vector<ControlDef> controls;
};

// A scroll list's row template: an inner layout under a number.
struct ListTemplate {
  int number = 0;
  LayoutFile layout;
};

// Parses our layout format; on failure gives none and sets error.
std::optional<LayoutFile> ParseLayout(std::string_view bytes, std::string* error);

// A curve animation as parsed: only its length matters to the headless engine.
struct CurveFile {
  double duration = 0;
};
std::optional<CurveFile> ParseCurve(std::string_view bytes, std::string* error);

}  // namespace engine
