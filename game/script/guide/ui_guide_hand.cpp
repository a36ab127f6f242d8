/*
 * Shows a pointing hand with an optional text box and a dot, either at a fixed screen point, at a
 * world point, or moving along a path of world points with a trail. CGuideHandUI stores what the
 * open event asks for, shows the prefab and feeds it time from a timer. CGuideHandPrefab::Init
 * clears the previous action, parses the argument and runs one starter, which fills
 * table_action_context. Tick then reads that context to follow the camera or advance the path, and
 * Clear drops it together with the trail object.
 */
#include "game/script/guide/ui_guide_hand.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/scene/main_camera.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"

namespace game {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kGap = 50;

// Comma-separated numbers; none when a piece is not a number.
std::optional<std::vector<double>> Numbers(const std::string& text) {
  std::vector<double> out;
  std::size_t from = 0;
  // The bound is inclusive, so an empty text or a trailing comma still yields an empty last piece,
  // which rejects the whole list. "12, 40" gives 12 and 40, while "12,,40" and "12,4x" give none.
  while (from <= text.size()) {
    std::size_t to = text.find(',', from);
    if (to == std::string::npos) to = text.size();
    std::size_t a = from, b = to;
    while (a < b && text[a] == ' ') ++a;
    while (b > a && text[b - 1] == ' ') --b;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data() + a, text.data() + b, v);
    if (a == b || ec != std::errc() || end != text.data() + b || !std::isfinite(v)) return std::nullopt;
    out.push_back(v);
    from = to + 1;
  }
  return out;
}

std::pair<double, double> ToScreen(double x, double y) { return Eng().camera().WorldToScreen(x, y); }

}  // namespace

CGuideHandPrefab::CGuideHandPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  hand_width = img_hand->width;
  hand_height = img_hand->height;
  // ShowTip narrows the text control to fit its text, so the layout's width is kept here as the
  // wrapping limit for later tips.
  tip_max_width = rlb_tip->width;
  hand_curve_ = img_hand->AddCurve(kHandCurve, engine::CurveKind::Plain);
  for (std::size_t k = 0; k < GetControlSize(); ++k) GetControlByIndex(k)->visible = false;
}

CGuideHandPrefab::~CGuideHandPrefab() {
  // The scene owns the trail object, and at shutdown the engine may be gone before this prefab,
  // hence the Exists check.
  if (table_action_context && table_action_context->trail_object && engine::Engine::Exists())
    Eng().scene().Destroy(table_action_context->trail_object);
}

void CGuideHandPrefab::Init(EGuideHandAction action, const std::string& tip, const std::string& argument) {
  Clear();
  const bool known = action >= EGuideHandAction::ClickScreen && action <= EGuideHandAction::PressScene;
  g_fnDebugAssert(known, fmt::format("CGuideHandPrefab_Init: no starter for the hand action {}", static_cast<int>(action)));
  if (!known) return;
  // Both the action and the context are set before a starter runs: starters write into the
  // context, and Clear returns at once while the action is None, so a failed start could not be
  // undone otherwise.
  current_action = action;
  tip_text = tip;
  table_action_context.emplace();
  bool started = false;
  switch (action) {
    case EGuideHandAction::ClickScreen: started = StartScreen(argument, true, TipMode::Suitable); break;
    case EGuideHandAction::PressScreen: started = StartScreen(argument, false, TipMode::Above); break;
    case EGuideHandAction::ClickScene: started = StartScene(argument, true); break;
    case EGuideHandAction::PressScene: started = StartScene(argument, false); break;
    case EGuideHandAction::Format: started = StartFormat(argument); break;
    case EGuideHandAction::None: break;
  }
  if (!started) {
    Eng().console().Line(fmt::format("the tutorial's hand: the points \"{}\" of action {} are not a list of numbers",
                                     argument, static_cast<int>(action)));
    Clear();
  }
}

bool CGuideHandPrefab::StartScreen(const std::string& argument, bool curve, TipMode mode) {
  const auto n = Numbers(argument);
  if (!n || n->size() < 2) return false;
  img_hand->visible = true;
  par_point->visible = true;
  PlaceHand((*n)[0], (*n)[1], curve);
  PlaceTipByHand(mode);
  PlaceDot((*n)[0], (*n)[1]);
  ActionContext& c = *table_action_context;
  // For the screen actions these fields hold screen coordinates, not world ones; TargetPoints
  // returns them without projecting.
  c.world_x = (*n)[0], c.world_y = (*n)[1];
  return true;
}

bool CGuideHandPrefab::StartScene(const std::string& argument, bool curve) {
  const auto n = Numbers(argument);
  if (!n || n->size() < 2) return false;
  const auto [sx, sy] = ToScreen((*n)[0], (*n)[1]);
  img_hand->visible = true;
  PlaceHand(sx, sy, curve);
  PlaceTipByHand(TipMode::Suitable);
  par_point->visible = true;
  PlaceDot(sx, sy);
  ActionContext& c = *table_action_context;
  c.world_x = (*n)[0], c.world_y = (*n)[1];
  // The offsets from the projected point are stored once, including any flip of the hand and the
  // chosen side of the tip, so FollowPoint can move everything together without laying it out
  // again.
  c.hand_dx = img_hand->x - sx, c.hand_dy = img_hand->y - sy;
  c.tip_dx = img_tip_bg->x - sx, c.tip_dy = img_tip_bg->y - sy;
  return true;
}

bool CGuideHandPrefab::StartFormat(const std::string& argument) {
  const auto n = Numbers(argument);
  if (!n || n->size() < 2) return false;
  img_hand->visible = true;
  ActionContext& c = *table_action_context;
  // Numbers are taken in pairs, and an odd one at the end is dropped: "1,2,3,4,5" gives the points
  // (1, 2) and (3, 4).
  for (std::size_t k = 0; k + 1 < n->size(); k += 2) c.points.push_back({(*n)[k], (*n)[k + 1], 0});
  c.duration = 1;
  // Dividing by the number of points rather than of gaps leaves one share for resting at the end.
  // Four points give 0.25 each: the hand moves for 0.75 and stays on the last point for the final
  // 0.25.
  c.segment_time = 1.0 / static_cast<double>(c.points.size());
  c.elapsed = 1;  // the first trace starts over
  engine::SceneObject& object = Eng().scene().Create(engine::ObjectKind::Plain);
  object.depth = engine::kAirDepth;
  object.AddRouteTrail(kTrailTexture, 0);
  c.trail_object = object.handle();
  if (ShowTip()) {
    const auto [px, py] = ToScreen(c.points.front().x, c.points.front().y);
    PlaceTipAt(px, py - img_tip_bg->height - 40);
  }
  Trace(0);
  return true;
}

engine::RouteTrail* CGuideHandPrefab::Trail() const {
  if (!table_action_context || !table_action_context->trail_object) return nullptr;
  engine::SceneObject* object = Eng().scene().Find(table_action_context->trail_object);
  return object && !object->route_trails().empty() ? object->route_trails().front().get() : nullptr;
}

// Advances the path by e and places the hand there. With four points and t = 0.35, steps is 1.4,
// so the hand is 40% of the way from the second point to the third. From t = 0.75 on there is no
// next point, and it stays on the last. Reaching the duration sets t back to 0 and restarts the
// trail at the first point.
void CGuideHandPrefab::Trace(double e) {
  ActionContext& c = *table_action_context;
  engine::RouteTrail* trail = Trail();
  double t = c.elapsed + e;
  if (t >= c.duration) {
    t = 0;
    if (trail) trail->Restart(c.points.front());
  }
  const double steps = t / c.segment_time;
  const double whole = std::floor(steps);
  const double f = steps - whole;
  const std::size_t i = static_cast<std::size_t>(whole);
  engine::Vec3 at = c.points.back();
  if (i + 1 < c.points.size()) {
    const engine::Vec3& a = c.points[i];
    const engine::Vec3& b = c.points[i + 1];
    at = {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, 0};
  }
  // The call from StartFormat passes 0 and only places the hand; the trail grows when time has
  // moved on.
  if (e > 0 && trail) trail->Append(at);
  const auto [sx, sy] = ToScreen(at.x, at.y);
  PlaceHand(sx, sy, false);
  c.elapsed = t;
}

// Projects the world point anew on each tick, because the camera may have moved since the last
// one.
void CGuideHandPrefab::FollowPoint() {
  const ActionContext& c = *table_action_context;
  const auto [sx, sy] = ToScreen(c.world_x, c.world_y);
  img_hand->x = sx + c.hand_dx, img_hand->y = sy + c.hand_dy;
  PlaceDot(sx, sy);
  PlaceTipAt(sx + c.tip_dx, sy + c.tip_dy);
}

void CGuideHandPrefab::Tick(double elapsed) {
  if (!table_action_context) return;
  switch (current_action) {
    case EGuideHandAction::ClickScene:
    case EGuideHandAction::PressScene: FollowPoint(); break;
    case EGuideHandAction::Format: Trace(elapsed); break;
    default: break;
  }
}

void CGuideHandPrefab::PlaceHand(double x, double y, bool curve) {
  engine::Gui& gui = Eng().gui();
  // The flags are raised here and lowered only in Clear, so a hand flipped once during an action
  // stays flipped. With a design width of 1280, a hand 100 wide and x = 1200, the sum 1300 passes
  // the edge: the scale becomes -1 and the hand's x becomes 1100.
  if (x + hand_width >= gui.DesignWidth()) hand_hori_inverse = 1;
  if (y + hand_height >= gui.DesignHeight()) hand_vert_inverse = 1;
  img_hand->scale_x = 1 - 2 * hand_hori_inverse;
  img_hand->scale_y = 1 - 2 * hand_vert_inverse;
  img_hand->x = x - hand_hori_inverse * hand_width;
  img_hand->y = y - hand_vert_inverse * hand_height;
  if (curve && hand_curve_ >= 0) img_hand->PlayCurve(hand_curve_, true, false);
}

// Returns false for an empty tip and leaves the box hidden. Otherwise it sizes the box in a fixed
// order: wrap at the full width, shrink to the widest line, then measure the height at that final
// width.
bool CGuideHandPrefab::ShowTip() {
  if (tip_text.empty()) return false;
  rlb_tip->visible = img_tip_bg->visible = true;
  rlb_tip->width = tip_max_width;
  rlb_tip->height = 100;
  rlb_tip->text = tip_text;
  const engine::TextMetrics& metrics = Eng().gui().metrics();
  double widest = 0;
  for (const std::string& line : metrics.Lines(*rlb_tip)) widest = std::max(widest, metrics.TextWidth(line));
  rlb_tip->width = std::min(tip_max_width, widest);
  rlb_tip->height = metrics.TextHeight(*rlb_tip);
  img_tip_bg->width = rlb_tip->width + 2 * tip_border;
  img_tip_bg->height = rlb_tip->height + 2 * tip_border;
  return true;
}

void CGuideHandPrefab::PlaceTipAt(double px, double py) {
  img_tip_bg->x = px, img_tip_bg->y = py;
  rlb_tip->x = px + tip_border, rlb_tip->y = py + tip_border;
}

// Above puts the tip over the hand; Suitable tries below first and moves up when fewer than 100
// units would remain. With a screen height of 720, a hand at y = 500 and 80 high, and a tip 60
// high, below would be 630; 630 + 60 + 100 exceeds 720, so the tip goes to 500 - 60 - 50 = 390.
void CGuideHandPrefab::PlaceTipByHand(TipMode mode) {
  if (!ShowTip()) return;
  const engine::Gui& gui = Eng().gui();
  const double w = gui.DesignWidth(), h = gui.DesignHeight();
  const double tw = img_tip_bg->width, th = img_tip_bg->height;
  const double hx = img_hand->x, hy = img_hand->y;
  double py = hy - th - kGap;
  if (mode == TipMode::Suitable) {
    py = hy + hand_height + kGap;
    if (h < py + th + 100) py = hy - th - kGap;
  }
  // The tip is centred on the hand and kept 20 units from both sides; the right edge is checked
  // last, so it wins for a very wide tip.
  double px = std::max(20.0, hx + hand_width / 2 - tw / 2);
  if (px + tw + 20 >= w) px = w - 20 - tw;
  PlaceTipAt(px, py);
}

void CGuideHandPrefab::PlaceDot(double x, double y) {
  par_point->x = x, par_point->y = y;
  Eng().gui().FireParticle(*par_point);
}

void CGuideHandPrefab::Clear() {
  // Makes repeated calls harmless, such as the Clear at the start of Init after HideHand has
  // already run.
  if (current_action == EGuideHandAction::None) return;
  // The handle lives in the context, so the trail object must be destroyed before the context is
  // reset.
  if (current_action == EGuideHandAction::Format && table_action_context && table_action_context->trail_object)
    Eng().scene().Destroy(table_action_context->trail_object);
  table_action_context.reset();
  for (std::size_t k = 0; k < GetControlSize(); ++k) {
    engine::Control* c = GetControlByIndex(k);
    c->visible = false;
    if (c->kind == engine::ControlKind::Particle) Eng().gui().StopParticle(*c);
    c->StopCurve();
  }
  hand_hori_inverse = hand_vert_inverse = 0;
  current_action = EGuideHandAction::None;
}

void CGuideHandPrefab::HideHand() {
  Visible(false);
  Clear();
}

// Gives the points in screen coordinates as the camera stands now, and an empty list when no
// action is running. For a path it lists every point, not the hand's current place.
std::vector<std::pair<double, double>> CGuideHandPrefab::TargetPoints() const {
  std::vector<std::pair<double, double>> out;
  if (!table_action_context) return out;
  const ActionContext& c = *table_action_context;
  switch (current_action) {
    case EGuideHandAction::ClickScreen:
    case EGuideHandAction::PressScreen: out.emplace_back(c.world_x, c.world_y); break;
    case EGuideHandAction::ClickScene:
    case EGuideHandAction::PressScene: out.push_back(ToScreen(c.world_x, c.world_y)); break;
    case EGuideHandAction::Format:
      for (const engine::Vec3& p : c.points) out.push_back(ToScreen(p.x, p.y));
      break;
    case EGuideHandAction::None: break;
  }
  return out;
}

CGuideHandUI::CGuideHandUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  g_guideFuncAddExcludeHideUI(kTypeName);
  ui_main = CreatePrefab<CGuideHandPrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::GUIDE_HAND_OPEN, [this](const engine::EventArgs& args) {
    // The request is stored before the showing check because VirtualShow reads it from these
    // members; a hand already on screen is simply restarted with the new values.
    open_action = static_cast<EGuideHandAction>(args.i);
    open_tip = args.Text(1);
    open_argument = args.Text(2);
    if (IsShowing())
      ui_main->Init(open_action, open_tip, open_argument);
    else
      Init();
  });
  for (int id : {static_cast<int>(EVTID::GUIDE_HAND_CLOSE), static_cast<int>(EVTID::GE_GUIDE_ACTION_FINISH),
                 static_cast<int>(EVTID::GE_GUIDE_FINISH), static_cast<int>(EVTID::GE_GUIDE_CANCEL)})
    SetEventCallback(id, [this](const engine::EventArgs&) { Close(); }, false);
}

void CGuideHandUI::VirtualShow() {
  // -1 means no timer, so showing again while one runs does not create a second, which would
  // advance the path twice as fast.
  if (tick_timer == -1) tick_timer = CreateTimer(kFrame);
  ui_main->Init(open_action, open_tip, open_argument);
  ui_main->Visible(true, true);
}

void CGuideHandUI::VirtualHide() {
  if (tick_timer != -1) DestroyTimer(tick_timer);
  tick_timer = -1;
  ui_main->HideHand();
}

void CGuideHandUI::VirtualTimer(engine::TimerId timer_id, double since_last, double, double, double) {
  // Passes the time really elapsed rather than kFrame, so the path keeps its pace when frames are
  // late.
  if (timer_id == tick_timer) ui_main->Tick(since_last);
}

SCREEN_MODULE_SETUP(ui_guide_hand, CGuideHandUI)

}  // namespace game
