#include "game/script/common/ui_tip_get_diamond.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"

namespace game {

namespace {

// The store's product page.
constexpr int kPurchasePageProducts = 0;

}  // namespace

CGetDiamondTipItemPrefab::CGetDiamondTipItemPrefab(std::string row_text) : CPrefabGui(kTypeName), text(std::move(row_text)) {}

void CGetDiamondTipItemPrefab::VirtualScrollListInitFinish() {
  lb_text->text = text;
  img_icon->image = "/image/gui_2/icon_3_buy_zuanshi.png";
}

CGetDiamondTipPrefab::CGetDiamondTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  for (engine::Control* label : lb_unused) label->visible = false;
  scl_content->list()->SetTemplate(0, kRowLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::GET_DIAMOND_TIP_CLOSE); }, EBtnSoundType::Close);
  SetButton(
      btn_ok,
      [](const engine::ControlInput&) {
        Raise(EVTID::PURCHASE_OPEN, kPurchasePageProducts);
        Raise(EVTID::GET_DIAMOND_TIP_CLOSE);
      },
      EBtnSoundType::Normal);
  back_btn = CPimBackBtnPrefab::Closing(scene, kTypeName, EVTID::GET_DIAMOND_TIP_CLOSE);
}

void CGetDiamondTipPrefab::VirtualShowed() { back_btn->EnableThis(); }

void CGetDiamondTipPrefab::VirtualHided() { back_btn->DisableThis(); }

void CGetDiamondTipPrefab::Fill() {
  lb_title->text = g_fnStringFormat("get_more_diamond_title");
  btn_ok->text = g_fnStringFormat("get_more_diamond_ok");
  ClearScrollList(scl_content);
  AddScrollListNode<CGetDiamondTipItemPrefab>(scl_content, 0, g_fnStringFormat("get_more_diamond_text"));
}

CGetDiamondTipUI::CGetDiamondTipUI(std::string name) : CCommonPopupUI(std::move(name), EVTID::GET_DIAMOND_TIP_CLOSE) {
  get_diamond_tip = CreatePrefab<CGetDiamondTipPrefab>(gui_scene);
  popup_piece = get_diamond_tip;
  SetEventCallback(EVTID::GET_DIAMOND_TIP_OPEN, [this](const engine::EventArgs&) { Init(); });
}

void CGetDiamondTipUI::VirtualShow() {
  CCommonPopupUI::VirtualShow();
  get_diamond_tip->Fill();
}

namespace ui_tip_get_diamond {
void Init() { g_fnCheckCallUI<CGetDiamondTipUI>(); }
}  // namespace ui_tip_get_diamond

}  // namespace game
