// A popup screen of one piece: the piece is made with the screen and handed to the common popup
// frame, which shows it in front of the frame.
#pragma once
#include <string>
#include <utility>

#include "game/script/common/common_prefab.h"

namespace game {

template <class Piece>
class CPiecePopupUI : public CCommonPopupUI {
 public:
  Piece* ui_main = nullptr;

 protected:
  CPiecePopupUI(std::string name, int close_event) : CCommonPopupUI(std::move(name), close_event) {
    ui_main = CreatePrefab<Piece>(gui_scene);
    popup_piece = ui_main;
  }
};

}  // namespace game
