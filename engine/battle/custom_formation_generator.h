// The custom formation generator: a line drawn over the field (world points in drawing order)
// becomes a custom formation, one place per grid cell the line passes, about an anchor.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/battle/logic_types.h"

namespace engine::battle {

class CustomFormationGenerator {
 public:
  struct EndResult {
    bool success = false;
    double x = 0, y = 0;  // the anchor: the centre of the cell in the middle of the line's cells
  };

  // A new line, empty; a line being drawn is dropped.
  void Start();
  // Adds a point while drawing; false (and nothing kept) when idle or the point is not finite.
  bool AppendPoint(double x, double y);
  // Ends the drawing. The line's cells, in drawing order without repeats, are joined cell by cell
  // (a segment between points passes every cell on its way); fewer than two cells, or more than
  // kMaxCustomCells, make no formation. Each place is its cell's offset from the anchor's cell.
  EndResult End();
  // Drops a drawing in progress; harmless when idle.
  void Cancel();
  bool Drawing() const { return drawing_; }

  // The formation of the last successful End, or none.
  const std::optional<FormationParam>& GetData() const { return data_; }
  // The same formation in its byte form (WriteCustomFormation), or "" without one.
  std::string GetSerializedData() const;

 private:
  bool drawing_ = false;
  std::vector<Point> points_;
  std::optional<FormationParam> data_;
};

// Storable text of a custom formation's bytes: two lowercase hex digits per byte, so it holds
// no double quote and no line break. The same bytes always give the same text and back.
std::string CustomFormationToText(const std::string& bytes);
// Nothing for text that is not an even run of hex digits.
std::optional<std::string> CustomFormationFromText(const std::string& text);

}  // namespace engine::battle
