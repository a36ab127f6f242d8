// The engine's terrain, headless: a grid of square cells naming the texture on top of each, read
// from our ".btr" text (docs/formats.md).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Terrain {
 public:
  static constexpr int kMaxSide = 4096;

  // None, with why set, for text that is not a whole terrain.
  static std::optional<Terrain> Parse(std::string_view text, std::string* why);

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  // The name of the top-layer texture under the world point; "" off the terrain or on a bare cell.
  std::string_view TopTextureAt(double x, double y) const;

 private:
  int cols_ = 0;
  int rows_ = 0;
  double cell_ = 1;
  double origin_x_ = 0;
  double origin_y_ = 0;
  std::vector<std::string> names_;  // by texture index; index 0 is the bare cell ""
  std::vector<unsigned char> cells_;  // row-major from the lowest row
};

}  // namespace engine
