/*
 * Shows the list of items for one of three resources, chosen by the number in the open event. The
 * list piece is given the resource and filled before the screen opens, and filled again on each
 * show. Changes of the resources or of held item counts then refresh it through its lighter use
 * update.
 */
#include "game/script/backpack/ui_resource_item.h"

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"

namespace game {

namespace {

// Guards the open event: a kind other than these three is logged and leaves the screen as it was.
bool IsMainResource(int kind) {
  return kind == static_cast<int>(EResourceInBackpackType::Res1) || kind == static_cast<int>(EResourceInBackpackType::Res2) ||
         kind == static_cast<int>(EResourceInBackpackType::Res3);
}

}  // namespace

CResoutceItemUI::CResoutceItemUI(std::string name) : CFramedScreen(std::move(name)) {
  com_bg = MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = CloseStack(), .title = "resource_item_use"});
  resource_item_use = CreateFramed<CBuildingUseResourceItemMainPrefab>(
      gui_scene, CBuildingUseResourceItemMainPrefab::Form::ListOnly);
  resource_item_use->Visible(false);
  SetEventCallback(EVTID::RESOURCE_ITEM_OPEN_OPEN, [this](const engine::EventArgs& args) {
    if (!IsMainResource(args.i)) {
      Eng().console().Line("RESOURCE_ITEM_OPEN_OPEN: " + std::to_string(args.i) +
                           " is none of the three resources; nothing opens");
      return;
    }
    resource_item_use->CBuildingUseResourceItemMainPrefab_Init(args.i, 0, false);
    resource_item_use->CBuildingUseResourceItemMainPrefab_Update();
    Init();
  });
  SetEventCallback(EVTID::RESOURCE_ITEM_OPEN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::RES_INFO_UPDATE, [this](const engine::EventArgs&) {
    resource_item_use->CBuildingUseResourceItemMainPrefab_ItemUseUpdate();
  }, false);
  // Whichever item's count changed, the list is refreshed, so the id is not looked at.
  g_fnFollowHeldCounts(*this, [this](int32_t) { resource_item_use->CBuildingUseResourceItemMainPrefab_ItemUseUpdate(); });
}

void CResoutceItemUI::VirtualShow() {
  resource_item_use->CBuildingUseResourceItemMainPrefab_Update();
  ShowFrame();
}

SCREEN_MODULE_SETUP(ui_resource_item, CResoutceItemUI)

}  // namespace game
