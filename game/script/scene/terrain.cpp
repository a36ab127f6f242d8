/*
 * Reads and parses a terrain once, at construction. If either step fails, terrain_ stays empty and
 * the object lives on, with GetDesc answering an empty string.
 */
#include "game/script/scene/terrain.h"

#include "game/launch_res/common/engine_access.h"

namespace game {

namespace {

// 20 shifted left by 20 is 20971520 bytes, the limit handed to the file read.
constexpr size_t kMaxTerrainBytes = size_t{20} << 20;

}  // namespace

CTerrain::CTerrain(engine::SceneObject& object, std::string_view path) : CGameObject(object) {
  engine::Engine& eng = Eng();
  const engine::FileRead read = eng.ReadResourceFile(path, kMaxTerrainBytes);
  if (!read.ok()) {
    eng.console().Line("CTerrain: " + std::string(path) + " " + engine::NotReadText(read));
    return;
  }
  std::string why;
  terrain_ = engine::Terrain::Parse(read.bytes, &why);
  if (!terrain_) eng.console().Line("CTerrain: " + std::string(path) + " refused: " + why);
}

std::string CTerrain::GetDesc(double x, double y) const {
  return terrain_ ? std::string(terrain_->TopTextureAt(x, y)) : std::string();
}

}  // namespace game
