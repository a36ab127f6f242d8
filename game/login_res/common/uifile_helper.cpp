/*
 * Remembers which layout files were loaded into each scene and prints them for a screen on
 * request. A screen name leads to its scene name, and that to a set of paths, so repeated loads of
 * one file count once.
 */
#include "game/login_res/common/uifile_helper.h"

#include "game/launch_res/common/engine_access.h"

namespace game {

void CUIFileHelper::BindSceneAndCtrl(std::string_view scene, std::string_view screen) {
  ctrl_2_scene[std::string(screen)] = std::string(scene);
  // A scene without an entry needs none here; AddUiFileToScene creates it at the first load.
  if (auto it = scene_2_uifile.find(scene); it != scene_2_uifile.end()) it->second.clear();
}

void CUIFileHelper::AddUiFileToScene(std::string_view scene, std::string_view path) {
  if (path == "/gui/backbtn.gui" || path == "/gui/black_background.gui") return;
  scene_2_uifile[std::string(scene)].insert(std::string(path));
}

std::set<std::string> CUIFileHelper::GetUiFileByCtrl(std::string_view screen) const {
  auto scene = ctrl_2_scene.find(screen);
  // An unknown screen gives an empty set, so the trace prints nothing for it.
  if (scene == ctrl_2_scene.end()) return {};
  auto files = scene_2_uifile.find(scene->second);
  return files == scene_2_uifile.end() ? std::set<std::string>{} : files->second;
}

void CUIFileHelper::ShowUiFileByCtrl(std::string_view screen) const {
  if (!can_see) return;
  auto& console = Eng().console();
  bool first = true;
  for (const std::string& path : GetUiFileByCtrl(screen)) {
    console.Line(std::string(first ? "Ctrl is " : "        ") + "\t" + std::string(screen) + "\t" + path);
    first = false;
  }
}

}  // namespace game
