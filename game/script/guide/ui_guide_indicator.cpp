/*
 * Shows the tutorial's highlight and keeps taps outside it from reaching the game. The open event
 * shows the screen, whose first layout takes one mask record from the tutorial manager; a frame
 * timer then refreshes that record's rectangle and lays the prefab out again until a close or
 * finish event hides it. Two catchers registered with the engine, one for controls and one for the
 * scene beneath, ask the prefab whether a point lies inside the same record. They outlive single
 * shows, so they test that the prefab is alive and shown before anything else, and the screen's
 * destructor takes them out.
 */
#include "game/script/guide/ui_guide_indicator.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_event.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/utils/gui_layout.h"

namespace game {

namespace {

constexpr double kFrame = 1.0 / 60;
// In the order left top, right top, left bottom, right bottom; the constructor pairs them by index
// with its corner controls.
constexpr const char* kCornerCurves[] = {
    "/curve_anim/yindao_jiaobiao_zuoshang.ca", "/curve_anim/yindao_jiaobiao_youshang.ca",
    "/curve_anim/yindao_jiaobiao_zuoxia.ca", "/curve_anim/yindao_jiaobiao_youxia.ca"};

// The screen centre of a control, in a row or not.
std::pair<double, double> ScreenCentre(const engine::Control& control) {
  const GuiScreenRect r = g_fnGetControlScreenRect(control);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

CGuideIndicatorPrefab::CGuideIndicatorPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  if (gui) gui->SetTouchThrough(true);
  engine::Control* corners[] = {img_corner_lt, img_corner_rt, img_corner_lb, img_corner_rb};
  for (int k = 0; k < 4; ++k) corners[k]->AddCurve(kCornerCurves[k], engine::CurveKind::Plain);
  for (engine::Control* mask : {img_mask_left, img_mask_right, img_mask_top, img_mask_bottom})
    mask->on_mouse = [this](engine::Control&, const engine::ControlInput& input) {
      // A press on a mask is a tap beside the highlight, and it answers by playing the burst
      // again.
      if (input.action == engine::MouseAction::Down) PlayBurst();
    };
}

bool CGuideIndicatorPrefab::Inside(double px, double py) const {
  if (!mask_info) return true;
  const CGuideMaskInfo& m = *mask_info;
  // A target never found leaves an empty rectangle, one gone leaves its last: a highlight of
  // nothing keeps nothing out.
  if (m.w <= 0 || m.h <= 0 || !m.Present()) return true;
  // The edges count as inside: with x 100 and w 300, both 100 and 400 pass and 401 does not.
  return px >= m.x && px <= m.x + m.w && py >= m.y && py <= m.y + m.h;
}

// Restarts the four particles and takes the corner marks away; Layout brings the marks back on a
// later frame, once the left top particle is no longer fired.
void CGuideIndicatorPrefab::PlayBurst() {
  for (engine::Control* p : {par_lt, par_rt, par_lb, par_rb}) {
    // Stopped first, so that a burst still running starts over.
    Eng().gui().StopParticle(*p);
    Eng().gui().FireParticle(*p);
  }
  for (engine::Control* c : {img_corner_lt, img_corner_rt, img_corner_lb, img_corner_rb}) {
    c->StopCurve();
    c->visible = false;
  }
}

// Runs on each Show and so on every tick; the steps meant for the first pass only are held back by
// the showing flag.
void CGuideIndicatorPrefab::Layout() {
  for (engine::Control* mask : {img_mask_left, img_mask_right, img_mask_top, img_mask_bottom})
    mask->foreground = engine::Color{0, 0, 0, 0};
  for (engine::Control* p : {par_lt, par_rt, par_lb, par_rb}) p->visible = true;
  // A record is taken from the queue only on the first layout after a hide. Taking one on each
  // frame would use up the records of later steps.
  if (!showing) {
    CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide);
    mask_info = guide ? guide->PopupGuideMaskInfo() : std::nullopt;
  }
  // Positions are written only while the left top corner's curve is idle; PlayBurst stops that
  // curve, which opens the way for the next placement.
  if (mask_info && !img_corner_lt->playing_curve()) {
    const double x = mask_info->x, y = mask_info->y, w = mask_info->w, h = mask_info->h;
    auto place = [](engine::Control* c, double cx, double cy, double cw, double ch) {
      c->x = cx, c->y = cy, c->width = cw, c->height = ch;
    };
    // The four masks leave just the highlight free and do not overlap. For x 100, y 200, w 300, h
    // 50, the left one ends at 100, the right one starts at 400, and between them the top one ends
    // at 200 and the bottom one starts at 250. The 5000 only has to reach past the screen's edge.
    place(img_mask_left, 0, 0, x, 5000);
    place(img_mask_right, x + w, 0, 5000, 5000);
    place(img_mask_top, x, 0, w, y);
    place(img_mask_bottom, x, y + h, w, 5000);
    // The marks' own top left points: in the example above (85, 185), (373, 185), (85, 225) and
    // (373, 225). Each particle sits another 30 to the left and above.
    const std::pair<double, double> corners[] = {{x - 15, y - 15}, {x + w - 27, y - 15}, {x - 15, y + h - 25},
                                                 {x + w - 27, y + h - 25}};
    engine::Control* corner_controls[] = {img_corner_lt, img_corner_rt, img_corner_lb, img_corner_rb};
    engine::Control* particles[] = {par_lt, par_rt, par_lb, par_rb};
    for (int k = 0; k < 4; ++k) {
      corner_controls[k]->x = corners[k].first;
      corner_controls[k]->y = corners[k].second;
      particles[k]->x = corners[k].first - 30;
      particles[k]->y = corners[k].second - 30;
    }
  }
  // Comes after the placement, so the first burst plays at the new rectangle.
  if (!showing) PlayBurst();
  if (!par_lt->fired)
    for (engine::Control* c : {img_corner_lt, img_corner_rt, img_corner_lb, img_corner_rb}) {
      c->visible = true;
      // Layout runs every frame, so a curve already playing is left alone instead of being started
      // again.
      if (!c->playing_curve()) c->PlayCurve(0, true, false);
    }
  showing = true;
}

void CGuideIndicatorPrefab::Show(bool front) {
  Visible(true, front);
  Layout();
}

// Clearing the flag makes the next Show take a new record; the old one stays in mask_info until
// then, which is why the catchers also test IsShown.
void CGuideIndicatorPrefab::HideIndicator() {
  Visible(false);
  showing = false;
}

void CGuideIndicatorPrefab::Tick(double) {
  if (mask_info) mask_info->Update();
  // Asks for the front only when the prefab was hidden, so a visible one is not raised on every
  // frame.
  Show(!GetVisible());
}

namespace {
void SayCaught(double x, double y, const CGuideMaskInfo& m) {
  Eng().console().Line(
      fmt::format("the tutorial's highlight catches the touch at ({}, {}) outside ({}, {}, {}, {})", x, y, m.x, m.y, m.w, m.h));
}
}  // namespace

CGuideIndicatorUI::CGuideIndicatorUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  g_guideFuncAddExcludeHideUI(kTypeName);
  ui_main = CreatePrefab<CGuideIndicatorPrefab>(gui_scene);
  ui_main->Visible(false);
  // An open event that comes while the screen shows is ignored and takes no record.
  SetEventCallback(EVTID::GUIDE_INDICATOR_OPEN, [this](const engine::EventArgs&) {
    if (!IsShowing()) Init();
  });
  for (int id : {static_cast<int>(EVTID::GUIDE_INDICATOR_CLOSE), static_cast<int>(EVTID::GE_GUIDE_ACTION_FINISH),
                 static_cast<int>(EVTID::GE_GUIDE_FINISH), static_cast<int>(EVTID::GE_GUIDE_CANCEL)})
    SetEventCallback(id, [this](const engine::EventArgs&) { Close(); }, false);
  // A tap by control outside the highlight lands on the masks.
  std::weak_ptr<const int> alive = ui_main->Alive();
  CGuideIndicatorPrefab* main = ui_main;
  Eng().gui().SetTouchCatcher([alive, main](engine::Control& target) -> engine::Control* {
    // The alive test must come first: main is a plain pointer, and the catcher may be called after
    // the prefab is gone.
    if (alive.expired() || !main->gui || !main->gui->IsShown() || !main->mask_info) return nullptr;
    if (&target.owner() == main->gui) return nullptr;
    if (const auto* layout = dynamic_cast<const engine::Layout*>(&target.owner());
        layout && layout->scene().name() == "CGuideTalkUI")
      return nullptr;  // the dialogue takes its own touches
    // The control's centre decides, not the touched point, so a control partly outside the
    // highlight still passes when its centre is inside.
    const auto [x, y] = ScreenCentre(target);
    if (main->Inside(x, y)) return nullptr;
    SayCaught(x, y, *main->mask_info);
    // Any mask would do as the receiver; its mouse handler plays the burst.
    return main->img_mask_left;
  });
  // So does a touch of the scene beneath outside it.
  Eng().states().SetInputCatcher([alive, main](int, int action, int, double x, double y) {
    if (alive.expired() || !main->gui || !main->gui->IsShown() || !main->mask_info || main->Inside(x, y)) return false;
    // Other actions outside the highlight are caught too, but only the press is logged.
    if (action == static_cast<int>(EInputType::Down))
      SayCaught(x, y, *main->mask_info);
    return true;
  });
}

CGuideIndicatorUI::~CGuideIndicatorUI() {
  // At shutdown the engine may already be gone, and there is then nothing to unregister from.
  if (!engine::Engine::Exists()) return;
  Eng().gui().SetTouchCatcher({});
  Eng().states().SetInputCatcher({});
}

void CGuideIndicatorUI::VirtualShow() {
  ui_main->Show(true);
  // The -1 marks that no timer runs, so a repeated show does not create a second one.
  if (frame_timer == -1) frame_timer = CreateTimer(kFrame);
}

void CGuideIndicatorUI::VirtualHide() {
  ui_main->HideIndicator();
  if (frame_timer != -1) DestroyTimer(frame_timer);
  frame_timer = -1;
}

void CGuideIndicatorUI::VirtualTimer(engine::TimerId timer_id, double, double elapsed, double, double) {
  if (timer_id == frame_timer) ui_main->Tick(elapsed);
}

SCREEN_MODULE_SETUP(ui_guide_indicator, CGuideIndicatorUI)

}  // namespace game
