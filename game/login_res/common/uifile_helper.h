// Which layout files each screen's scene loaded, printed when the screen shows while the trace
// is on (a debugging aid).
#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "game/login_res/common/singleton.h"

namespace game {

class CUIFileHelper : public CSingleton<CUIFileHelper> {
 public:
  bool can_see = false;
  std::map<std::string, std::set<std::string>, std::less<>> scene_2_uifile;  // scene name -> paths
  std::map<std::string, std::string, std::less<>> ctrl_2_scene;               // screen name -> scene name

  // A screen's scene is fresh when the screen is made: what an earlier scene of that name
  // loaded is forgotten.
  void BindSceneAndCtrl(std::string_view scene, std::string_view screen);
  // Every layout load except the back button and the black background.
  void AddUiFileToScene(std::string_view scene, std::string_view path);
  std::set<std::string> GetUiFileByCtrl(std::string_view screen) const;
  // With the trace on: "Ctrl is \t<screen>\t<path>", then eight spaces in place of "Ctrl is ".
  void ShowUiFileByCtrl(std::string_view screen) const;
  bool GetVisiable() const { return can_see; }
  void SetVisiable(bool on) { can_see = on; }
};

}  // namespace game
