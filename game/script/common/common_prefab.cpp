#include "game/script/common/common_prefab.h"

#include "engine/core/engine.h"
#include "game/launch_res/debug/launch_debug.h"

namespace game {

// ---------------------------------------------------------------- frame

const char* CVanoCommonBgPrefab::LayoutOf(EBgPrefabType kind) {
  switch (kind) {
    case EBgPrefabType::Big:
      return "/gui/t_tongyongdiban_2_2.gui";
    case EBgPrefabType::Big_NoTab:
      return "/gui/t_tongyongdiban_2.gui";
    case EBgPrefabType::None:
      break;
  }
  return "/gui/t_tongyongdiban_none.gui";
}

CVanoCommonBgPrefab::CVanoCommonBgPrefab(engine::Scene* scene, EBgPrefabType kind, std::optional<std::string> name,
                                         TabSelectedFn on_tab_selected, ActionFn close, ActionFn back,
                                         bool hide_bg)
    : CPrefabGui(kTypeName), fn_close(std::move(close)), fn_back(std::move(back)) {
  Load(scene, LayoutOf(kind), std::move(name));
  gui->SetTouchThrough(true);
  scl_tab = HasControl(kSclTab) ? GetScrollList(kSclTab) : nullptr;
  img_back_bg = GetControlSafe(kImgBackBg);
  btn_back = TakeButton(kBtnBack, [this] { OnBackClick(); });
  if (img_back_bg) img_back_bg->visible = static_cast<bool>(fn_back);
  if (btn_back) btn_back->visible = static_cast<bool>(fn_back);
  btn_close = TakeButton(kBtnClose, [this] { OnCloseClick(); });
  if (btn_close) btn_close->visible = static_cast<bool>(fn_close);
  lb_title = HasControl(kLbTitle) ? GetLabel(kLbTitle) : nullptr;
  btn_close_bg = TakeButton(kBtnCloseBg, [this] { OnCloseClick(); });
  if (btn_close_bg) btn_close_bg->visible = fn_close && !hide_bg;
  if (on_tab_selected && scl_tab)
    tab_mgr = std::make_unique<CCommonSideTabMgr>(
        this, scl_tab, [fn = std::move(on_tab_selected)](const ValueKey& key) { fn(key); });
}

CVanoCommonBgPrefab::~CVanoCommonBgPrefab() = default;

engine::Control* CVanoCommonBgPrefab::TakeButton(int id, std::function<void()> fn) {
  if (!HasControl(id)) return nullptr;
  engine::Control* button = GetValidButton(id);
  if (button) SetButton(button, [fn = std::move(fn)](const engine::ControlInput&) { fn(); }, EBtnSoundType::Close);
  return button;
}

void CVanoCommonBgPrefab::SetTitle(const std::string& text) {
  if (lb_title) lb_title->text = text;
}

void CVanoCommonBgPrefab::ShowBackClick(bool show) { SetBackBtnVisible(show); }

void CVanoCommonBgPrefab::SetBackBtnVisible(bool show) {
  g_fnDebugAssert(img_back_bg && btn_back, prefab_name + ": the frame has no back button");
  img_back_bg->visible = show;
  btn_back->visible = show;
}

void CVanoCommonBgPrefab::SetBackClickByEVTID(ActionFn handler) {
  g_fnDebugAssert(btn_back != nullptr, prefab_name + ": the frame has no back button");
  SetButton(btn_back, [handler = std::move(handler)](const engine::ControlInput&) { handler(); }, EBtnSoundType::Close);
}

void CVanoCommonBgPrefab::OnBackClick() {
  // The function may delete the frame with its screen.
  if (ActionFn fn = fn_back) fn();
}

void CVanoCommonBgPrefab::OnCloseClick() {
  if (ActionFn fn = fn_close) fn();
}

void CVanoCommonBgPrefab::ClearTab() {
  if (tab_mgr) tab_mgr->ClearTab();
}

int CVanoCommonBgPrefab::AddOneTab(const ValueKey& key, const std::string& selected_img,
                                   const std::string& unselected_img, EBgPrefabTabType tmpl) {
  return tab_mgr ? tab_mgr->AddOneTab(key, selected_img, unselected_img, tmpl) : -1;
}

void CVanoCommonBgPrefab::SelOneTab(const ValueKey& key) {
  if (tab_mgr) tab_mgr->SelOneTab(key);
}

void CVanoCommonBgPrefab::SetTabCorner(const ValueKey& key, bool show, std::optional<bool> red_dot,
                                       std::optional<bool> is_new) {
  if (tab_mgr) tab_mgr->SetTabCorner(key, show, red_dot, is_new);
}

void CVanoCommonBgPrefab::SetTabIcon(const ValueKey& key, const std::string& image) {
  if (tab_mgr) tab_mgr->SetTabIcon(key, image);
}

void CVanoCommonBgPrefab::SetTabText(const ValueKey& key, const std::string& text) {
  if (tab_mgr) tab_mgr->SetTabText(key, text);
}

void CVanoCommonBgPrefab::SetCtrlVisible(const ValueKey& key, int control_id, bool visible) {
  if (tab_mgr) tab_mgr->SetCtrlVisible(key, control_id, visible);
}

// ---------------------------------------------------------------- back-button layer

CPimBackBtnPrefab::CPimBackBtnPrefab(engine::Scene* scene, std::string name) : CPrefabGui(kTypeName) {
  Load(scene, kLayout, std::move(name));
  btn_bg = GetButton(0);
  SetButton(btn_bg, [this](const engine::ControlInput&) { Back_Clicked.Run(); }, EBtnSoundType::Close);
}

void CPimBackBtnPrefab::EnableThis() { Visible(true, true); }

void CPimBackBtnPrefab::DisableThis() { Visible(false); }

void CPimBackBtnPrefab::VirtualShowed() { gui->scene().MoveOneBack(gui); }

void CPimBackBtnPrefab::SetHandleMsg(bool enabled) { btn_bg->enabled = enabled; }

void CPimBackBtnPrefab::SetModel(bool modal) { gui->SetModal(modal); }

void CPimBackBtnPrefab::SetBackGroundAlpha(double alpha) {
  engine::Color colour = btn_bg->foreground.value_or(engine::Color{});
  colour.a = alpha;
  btn_bg->foreground = colour;
  btn_bg->background = colour;
}

void CPimBackBtnPrefab::SetBackGroundColor(double r, double g, double b, double a) {
  btn_bg->background = engine::Color{r, g, b, a};
}

void CPimBackBtnPrefab::SetButtonSound(std::optional<EBtnSoundType> sound) {
  if (sound) CPrefabGui::SetButtonSound(btn_bg, *sound);
}

// ---------------------------------------------------------------- popup

CCommonPopupUI::CCommonPopupUI(std::string name, int close_event) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  ui_bg = CreatePrefab<CVanoCommonBgPrefab>(gui_scene, EBgPrefabType::None, std::nullopt,
                                            CVanoCommonBgPrefab::TabSelectedFn{},
                                            [close_event] { engine::Engine::Get().events().Raise(close_event); });
  SetEventCallback(close_event, [this](const engine::EventArgs&) { Close(); }, false);
}

void CCommonPopupUI::VirtualShow() {
  ui_bg->Visible(true, true);
  popup_piece->Visible(true, true);
}

void CCommonPopupUI::VirtualHide() {
  popup_piece->Visible(false);
  ui_bg->Visible(false);
}

}  // namespace game
