/*
 * Loads a battle's skill table and scene grid from resource files into the running battle field's
 * logic, and writes battle text files to disk. Both loaders read the bytes, parse them and only
 * then touch the field, so a failed read or refused parse prints a console line, returns false and
 * leaves the field as it was. The glue's two methods build on the grid loader: one loads a field's
 * grid and keeps it, the other puts the kept grid back after a reset.
 */
#include "game/script/battle/battle_files.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/battle/battle_files.h"
#include "game/launch_res/common/engine_access.h"
#include "engine/core/file_read.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_scene.h"

namespace game {

namespace {

constexpr std::size_t kMaxBattleFileBytes = 16 * 1024 * 1024;

// A battle field must be set before either loader gets this far, since the pointer is dereferenced
// right after the assert.
CBattleLogicScene& Field() {
  CBattleLogicScene* field = g_fnGetBattleField();
  g_fnDebugAssert(field != nullptr, "no battle field is running");
  return *field;
}

// The file's bytes, or a console line and nothing.
std::optional<std::string> Read(std::string_view what, std::string_view path) {
  engine::FileRead read = Eng().ReadResourceFile(path, kMaxBattleFileBytes);
  if (read.ok()) return std::move(read.bytes);
  Eng().console().Line(std::string(what) + " \"" + std::string(path) + "\": " + engine::NotReadText(read));
  return std::nullopt;
}

}  // namespace

bool g_fnLoadBattleSkillTable(std::string_view path) {
  const auto bytes = Read("battle skill table", path);
  if (!bytes) return false;
  engine::battle::SkillTableRead read = engine::battle::ReadSkillTable(*bytes);
  if (!read.table) {
    Eng().console().Line("battle skill table \"" + std::string(path) + "\" refused: " + read.error);
    return false;
  }
  Field().logic().SetSkillTable(std::move(*read.table));
  return true;
}

bool g_fnLoadBattleSceneGrid(std::string_view path) {
  const auto bytes = Read("scene grid", path);
  if (!bytes) return false;
  engine::battle::GridRead read = engine::battle::ReadSceneGrid(*bytes);
  if (!read.grid) {
    Eng().console().Line("scene grid \"" + std::string(path) + "\" refused: " + read.error);
    return false;
  }
  Field().logic().LoadGrid(*read.grid);
  return true;
}

}  // namespace game

namespace game {

bool g_fnWriteBattleFile(std::string_view folder_name, std::string_view name, std::string_view text,
                         std::string_view who) {
  namespace fs = std::filesystem;
  // The temporary file sits in the same folder as the target, so the final step is a plain rename:
  // "a.data" is first written as "a.data.tmp".
  const fs::path folder(folder_name), target = folder / std::string(name), temp = folder / (std::string(name) + ".tmp");
  const auto refuse = [&](const std::string& why) {
    Eng().console().Line(std::string(who) + ": " + why);
    return false;
  };
  std::error_code ec;
  if (fs::is_symlink(folder, ec)) return refuse(folder.string() + " is a link; nothing written");
  fs::create_directories(folder, ec);
  if (fs::is_symlink(target, ec) || fs::is_symlink(temp, ec)) return refuse(target.string() + " is a link; nothing written");
  {
    // The stream lives in its own block so that it is flushed and closed before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return refuse("cannot write " + temp.string());
  }
  fs::rename(temp, target, ec);
  if (ec) {
    // This reuses ec, which is fine because the failure has already been decided.
    fs::remove(temp, ec);
    return refuse("cannot rename to " + target.string());
  }
  return true;
}

bool CBattleGlue::LoadSceneGrid(CBattleFieldInstance& field, const std::string& scene_path) {
  std::string grid = scene_path;
  // "map/a.xml" becomes "map/a.grid"; a path without that ending, or just ".xml", is used
  // unchanged.
  if (grid.size() > 4 && grid.compare(grid.size() - 4, 4, ".xml") == 0) grid.replace(grid.size() - 4, 4, ".grid");
  CBattleLogicScene* running = g_fnGetBattleField();
  // The loader writes to whichever field is running, so this field stands in for the call and the
  // previous one, possibly null, is put back.
  g_fnSetBattleField(&field);
  const bool ok = g_fnLoadBattleSceneGrid(grid);
  g_fnSetBattleField(running);
  if (ok)
    grid_ = field.logic().Grid();
  else
    grid_.reset();
  return ok;
}

void CBattleGlue::ResetSceneGrid(CBattleFieldInstance& field) {
  const auto& g = field.logic().Grid();
  field.logic().Reset(g.Width(), g.Height());
  if (grid_) field.logic().LoadGrid(*grid_);
}

}  // namespace game
