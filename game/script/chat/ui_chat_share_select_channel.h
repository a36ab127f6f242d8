// The share picker: a share goes at once to its one possible channel, or a small menu of channel
// buttons opens at the touch, kept inside the screen; a channel in cooldown keeps the menu open.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/common/common_prefab.h"
#include "game/script/utils/gui_layout.h"
#include "layouts/chat_hu_dong.h"

namespace game {

class CVanoCommonBgPrefab;

#define PREFAB_CONTROLS_CShareSelectChannelItemPrefab(ONE, ARRAY) ONE(btn_item, Button, 0)
class CShareSelectChannelItemPrefab : public CPrefabGui {
  PREFAB_ROW(CShareSelectChannelItemPrefab, "/gui/chat_hu_dong_item.gui")
  CShareSelectChannelItemPrefab(int channel, const SShareChat* share);
  int channel;
  const SShareChat* share;
};

#define PREFAB_CONTROLS_CShareSelectChannelPrefab LAYOUT_chat_hu_dong
class CShareSelectChannelPrefab : public CPrefabGui {
  PREFAB_PIECE(CShareSelectChannelPrefab, "/gui/chat_hu_dong.gui")
  CShareSelectChannelPrefab(engine::Scene* scene, SShareChat share, std::vector<int> channels);
  ~CShareSelectChannelPrefab() override;

  SShareChat share;
  std::vector<int> channels;  // sorted ascending
  double original_x = 0, original_y = 0;
  CMenuPanelSizes base_sizes;

 protected:
  void VirtualShowed() override;
};

// Its piece is made anew for each share.
class CShareSelectChannelUI final : public CRemadePieceScreen<CShareSelectChannelPrefab> {
  PREFAB_SCREEN(CShareSelectChannelUI)
  ~CShareSelectChannelUI() override;

  // The one entry of every share: on the registered screen.
  static void SendShare(const SShareChat& share);
  void OnShare(const SShareChat& share);

 protected:
  bool VirtualInit(const UIContextPtr& context) override;
};

// Sends one share into a channel through the world map's manager, which stands above the chat and
// hands its share down at its module load; nothing is sent before.
void g_fnShareIntoChannel(int channel, const SShareChat& share);
using ShareIntoChannel = void (*)(int channel, const SShareChat& share);
void g_fnHandDownShare(ShareIntoChannel share);

SCREEN_MODULE(ui_chat_share_select_channel)

}  // namespace game
