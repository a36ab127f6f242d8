/*
 * Shows the world as a picture in perspective and turns grid cells into picture points and taps
 * back into cells. The map page places marks for the player's base, up to seven forts and one
 * chosen location, and a tap on the picture or on a base or fort mark closes the map and moves the
 * world camera. The three screens talk through events: the coordinate input raises a location, the
 * map marks it and opens the tip beside it, and the tip's button closes the map and moves the
 * camera. Closing the tip also hides the location mark.
 */
#include "game/script/sandtable/ui_sandtable_map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_popup.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"

namespace game {

namespace sandtable_map {

namespace {
// The map area is a trapezoid whose top edge at y 51 runs from x 203 to 683 and whose bottom edge
// at y 437 runs from x 28 to 858. The widths and height below follow from these edges (683 - 203 =
// 480, 858 - 28 = 830, 437 - 51 = 386), so they must be changed together.
constexpr double kFarLeft = 203, kFarRight = 683, kNearLeft = 28, kFar = 51, kNear = 437;
constexpr double kTopWidth = 480, kBottomWidth = 830, kHeight = 386;
// Rows get lower with distance: the first is kFirstH high before scaling, and the height falls by
// kShrink per row.
constexpr double kFirstH = 1.9359375, kShrink = 441.0 / 102400, kRowScale = 0.95;
}  // namespace

// Rows are counted from the near edge, so y = max_y - 1 gives r = 0 and py = 437. The row heights
// form an arithmetic series, summed here in closed form: r = 100 lies about 163.5 above the near
// edge, at py of about 273.5. Then v runs from 0 at the top edge to 1 at the bottom and blends the
// left edge and the width.
std::pair<double, double> GridToPicture(const SGridRange& range, int x, int y) {
  const double r = range.max_y - y - 1;
  const double py = kNear - (2 * kFirstH - r * kShrink) * r * kRowScale / 2;
  const double v = (py - kFar) / kHeight;
  // Being a double, it keeps the division below from dropping fractions. With x from 0 to 99 the
  // span is 100, so x = 50 on the nearest row gives 28 + 0.5 * 830 = 443.
  const double span = range.max_x - range.min_x + 1;
  const double px = kFarLeft - (kFarLeft - kNearLeft) * v +
                    (span > 0 ? (x - range.min_x) / span : 0) * (kTopWidth + (kBottomWidth - kTopWidth) * v);
  return {px, py};
}

// Goes from a point to a cell by solving the row formula for r. Points outside the trapezoid give
// no cell, which includes the corners of the picture beside the slanted edges.
std::optional<std::pair<int, int>> PictureToGrid(const SGridRange& range, double lx, double ly) {
  if (ly < kFar || ly > kNear) return std::nullopt;
  const double v = (ly - kFar) / kHeight;
  const double left = kFarLeft - (kFarLeft - kNearLeft) * v, right = kFarRight + (kFarLeft - kNearLeft) * v;
  if (lx < left || lx > right) return std::nullopt;
  // The left edge gives min_x and the right edge max_x; with a range of 0 to 99, a point halfway
  // across gives floor(49.5) = 49.
  const int gx = static_cast<int>(std::floor((lx - left) / (right - left) * (range.max_x - range.min_x) + range.min_x));
  // -k r^2 + 2 first_h r + (ly - near) 2 / 0.95 = 0
  const double a = -kShrink, b = 2 * kFirstH, c = (ly - kNear) * 2 / kRowScale;
  const double disc = b * b - 4 * a * c;
  // Between the two edges the value stays positive, about 0.99 at the top one, so a root exists
  // there. Testing for not >= 0 rejects NaN as well as negative values.
  if (!(disc >= 0)) return std::nullopt;
  const double r1 = (-b + std::sqrt(disc)) / (2 * a), r2 = (-b - std::sqrt(disc)) / (2 * a);
  // The summed height rises until about row 450 and then falls, so one height fits two rows, and
  // the smaller root is the one on the rising side. At ly = 437 the roots are 0 and about 899, and
  // 0 is taken.
  const double r = r1 >= 0 && r2 >= 0 ? std::min(r1, r2) : std::max(r1, r2);
  // Undoes r = max_y - y - 1, so r = 0 gives max_y - 1 again.
  const int gy = range.max_y - (static_cast<int>(std::floor(r)) + 1);
  return std::pair{gx, gy};
}

}  // namespace sandtable_map

namespace {

// Places count from 1 and arrays from 0: place 1 is the base, 2 to 8 are forts and 9 is the chosen
// location, each stored at place - 1.
constexpr int kPlaces = 9;
constexpr double kTapTolerance = 11;

// The map closes even when there is no main state; in that case the camera just stays where it is.
void MoveWorldCamera(int x, int y) {
  Raise(EVTID::SANDTABLE_MAP_CLOSE);
  if (CGameStateMain* main = g_fnGetMainState()) main->MoveMainCamera(x, y);
}

// Init and Location both number the forts by this order, so sorting by uid keeps a marker and the
// fort its tap leads to the same. The list is empty without a main state.
std::vector<CGameStateMain::ObjectPtr> SortedForts() {
  const CGameStateMain* main = g_fnGetMainState();
  std::vector<CGameStateMain::ObjectPtr> forts = main ? main->GetSpectacleSpot() : std::vector<CGameStateMain::ObjectPtr>{};
  std::sort(forts.begin(), forts.end(), [](const auto& a, const auto& b) { return a->GetUid() < b->GetUid(); });
  return forts;
}

}  // namespace

// ---- The overview ----

CSandtableMapPrefab::CSandtableMapPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // Where the layout puts the picture, kept so that points within the picture can be turned into
  // page positions.
  offset_x = img_map->x;
  offset_y = img_map->y;
  for (int i = 0; i < kPlaces; ++i) {
    const std::size_t n = static_cast<std::size_t>(i);
    layout_marker_[n] = {img_marker[n]->x, img_marker[n]->y};
    layout_companion_[n] = {img_companion[n]->x, img_companion[n]->y};
    // The ninth place, the location mark, has a marker and a companion but no plate or label, so
    // those arrays stop at eight.
    if (i < 8) {
      layout_plate_[n] = {img_plate[n]->x, img_plate[n]->y};
      layout_label_[n] = {lb_place[n]->x, lb_place[n]->y};
    }
    // Acts on release. The index is captured by value, so each control keeps its own place; a tap
    // on the location mark passes 9, for which Location does nothing.
    auto tap = [this, i](engine::Control&, const engine::ControlInput& input) {
      if (input.action == engine::MouseAction::Up) Location(i + 1);
    };
    Mouse(img_marker[n], tap);
    Mouse(img_companion[n], tap);
    if (i < 8) Mouse(img_plate[n], tap);
  }
  // Fort markers start hidden, as does the location mark.
  for (std::size_t n = 1; n < 8; ++n)
    for (engine::Control* c : {img_marker[n], img_companion[n], img_plate[n], lb_place[n]}) c->visible = false;
  img_marker[8]->visible = img_companion[8]->visible = false;
  Mouse(img_map, [this](engine::Control&, const engine::ControlInput& input) { OnMapMouse(input); });
  SetButton(btn_res_distribution, [this](const engine::ControlInput&) {
    is_res = !is_res;
    img_map->image = is_res ? "/image/gui_2/shapan_di04.png" : "/image/gui_2/shapan_di01.png";
  }, EBtnSoundType::Normal);
  SetButton(btn_position, [](const engine::ControlInput&) { Raise(EVTID::SANDTABLE_MAP_LOCATION_OPEN); },
            EBtnSoundType::Normal);
  SetButton(btn_position_favored,
            [](const engine::ControlInput&) { Raise(EVTID::SANDTABLE_POSITION_FAVORED_OPEN, engine::Args(0, "1")); },
            EBtnSoundType::Normal);
}

// Bounds that are not known yet fall back to 0 and 1, which keeps the range non-empty for the
// conversions.
sandtable_map::SGridRange CSandtableMapPrefab::Range() const {
  const CGameStateMain* main = g_fnGetMainState();
  if (!main) return {};
  return {main->map_min_x.value_or(0), main->map_max_x.value_or(1), main->map_min_y.value_or(0),
          main->map_max_y.value_or(1)};
}

// Runs at each opening: it returns to the plain picture and places the forts, the base and the
// camera mark from current data.
void CSandtableMapPrefab::Init() {
  is_res = false;
  img_map->image = "/image/gui_2/shapan_di01.png";
  fort_grids.clear();
  const std::vector<CGameStateMain::ObjectPtr> forts = SortedForts();
  // Seven is the number of fort marks, so further forts get none. Fort 0 becomes place 2 and uses
  // label index 1, because index 0 belongs to the base.
  for (std::size_t i = 0; i < forts.size() && i < 7; ++i) {
    const auto [x, y] = forts[i]->GetGrid();
    fort_grids.emplace_back(x, y);
    const WovRecordPtr row = wov_hexa_building ? wov_hexa_building->GetDataSafe(forts[i]->GetTid()) : nullptr;
    lb_place[i + 1]->text = g_fnStringFormat(row ? std::string(row->GetString("Name").value_or("")) : std::string());
    ImportantPlaceInit(static_cast<int>(i) + 2, x, y);
  }
  const auto [bx, by] = game_client::Player().GetBaseGrid();
  ImportantPlaceInit(static_cast<int>(EImportantPlace::PlyerBase), bx.value_or(0), by.value_or(0));
  btn_res_distribution->text = g_fnStringFormat("santable_res_distribution");
  btn_position_favored->text = g_fnStringFormat("santable_coordinate_favored");
  btn_position->text = g_fnStringFormat("santable_location");
  lb_place[0]->text = g_fnStringFormat("santable_player_base");
  const CGameStateMain* main = g_fnGetMainState();
  // The mark needs both the camera and the hex map; if either is missing it keeps its earlier
  // position.
  if (main && main->main_camera && main->hexa_map) {
    const auto [cx, cy] = main->main_camera->GetPosition();
    const auto [gx, gy] = main->hexa_map->WorldToOffset(cx, cy);
    const auto [px, py] = sandtable_map::GridToPicture(Range(), gx, gy);
    img_cur_position_location->x = offset_x + px - img_cur_position_location->width / 2 - 1;
    img_cur_position_location->y = offset_y + py - img_cur_position_location->height / 2 + 5;
  }
}

// The marker goes to an absolute position, and its companion shifts by the same distance. That
// distance is taken before the marker moves, so repeated calls keep the two together and do not
// add up.
void CSandtableMapPrefab::ImportantPlaceInit(int place, int x, int y) {
  const std::size_t n = static_cast<std::size_t>(place - 1);
  if (place >= 2 && place <= 8)
    for (engine::Control* c : {img_marker[n], img_companion[n], img_plate[n], lb_place[n]}) c->visible = true;
  const auto [px, py] = sandtable_map::GridToPicture(Range(), x, y);
  engine::Control* marker = img_marker[n];
  const double mdx = px - 32 - marker->x, mdy = py - 15 - marker->y;
  marker->x = px - 32;
  marker->y = py - 15;
  marker->tag = place;
  img_companion[n]->x += mdx;
  img_companion[n]->y += mdy;
  img_companion[n]->tag = place;
  // The location mark has no plate or label, so going on would index past the eight entries.
  if (place == static_cast<int>(EImportantPlace::Location)) return;
  engine::Control* plate = img_plate[n];
  const double moved_x = plate->x + mdx, moved_y = plate->y + mdy;
  const double old_x = plate->x, old_y = plate->y;
  // The plate normally sits 36 left of the marker, but a shifted position outside 23 to 871 is
  // held at the limit, so 900 becomes 871.
  plate->x = moved_x > 23 && moved_x < 871 ? marker->x - 36 : std::clamp(moved_x, 23.0, 871.0);
  // Placed 55 above the marker unless that would come closer than 5 to the top, in which case it
  // goes 47 below: a marker at y 40 puts the plate at 87.
  plate->y = moved_y < 5 || marker->y - 55 < 5 ? marker->y + 47 : marker->y - 55;
  // A fixed nudge for the first fort, applied after the limits above.
  if (place == 2) {
    plate->x -= 10;
    plate->y -= 5;
  }
  plate->tag = place;
  // The label follows the distance the plate really moved, limits and nudge included, which can
  // differ from the marker's.
  lb_place[n]->x += plate->x - old_x;
  lb_place[n]->y += plate->y - old_y;
}

void CSandtableMapPrefab::OnMapMouse(const engine::ControlInput& input) {
  if (input.action == engine::MouseAction::Down) {
    click_x = input.x;
    click_y = input.y;
    return;
  }
  if (input.action != engine::MouseAction::Up) return;
  // Telling a tap from a drag needs the press position: a move of 10 on both axes still counts as
  // a tap, while 11 on either does not.
  if (std::abs(input.x - click_x) >= kTapTolerance || std::abs(input.y - click_y) >= kTapTolerance) return;
  if (input.x < img_map->x || input.x > img_map->x + img_map->width || input.y < img_map->y ||
      input.y > img_map->y + img_map->height)
    return;
  const std::optional<std::pair<int, int>> grid = sandtable_map::PictureToGrid(Range(), input.x, input.y - offset_y);
  if (!grid) return;
  // The cell is held within the allowed coordinates before it reaches the camera.
  MoveWorldCamera(std::clamp(grid->first, sandtable_map::kClampMin, sandtable_map::kClampMax),
                  std::clamp(grid->second, sandtable_map::kClampMin, sandtable_map::kClampMax));
}

void CSandtableMapPrefab::Location(int place) {
  if (place == static_cast<int>(EImportantPlace::PlyerBase)) {
    const auto [x, y] = game_client::Player().GetBaseGrid();
    if (x && y) MoveWorldCamera(*x, *y);
  } else if (place >= 2 && place <= 8) {
    const std::vector<CGameStateMain::ObjectPtr> forts = SortedForts();
    // The forts are fetched again, and there may be fewer than when the map opened. Place 3 needs
    // at least two forts and uses forts[1].
    if (static_cast<std::size_t>(place - 1) <= forts.size()) {
      const auto [x, y] = forts[static_cast<std::size_t>(place - 2)]->GetGrid();
      MoveWorldCamera(x, y);
    }
  }
}

void CSandtableMapPrefab::ShowLocation(int x, int y) {
  is_show_location = true;
  ImportantPlaceInit(static_cast<int>(EImportantPlace::Location), x, y);
  // ImportantPlaceInit turns on marks for places 2 to 8, so the location mark has to be shown
  // here.
  img_marker[8]->visible = img_companion[8]->visible = true;
  const auto [px, py] = sandtable_map::GridToPicture(Range(), x, y);
  Raise(EVTID::SANDTABLE_MAP_LOCATION_TIP_OPEN,
        engine::Args(0, std::to_string(x), std::to_string(y), std::to_string(offset_x + px), std::to_string(offset_y + py)));
}

void CSandtableMapPrefab::HideLocation() {
  is_show_location = false;
  img_marker[8]->visible = img_companion[8]->visible = false;
}

CSandtableMapUI::CSandtableMapUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = Raising(EVTID::SANDTABLE_MAP_CLOSE), .hidden = true});
  ui_map_bg = CreateFramed<CSandtableMapBgPrefab>(gui_scene);
  ui_sandtable_map_main = CreateFramed<CSandtableMapPrefab>(gui_scene);
  SetEventCallback(EVTID::SANDTABLE_MAP_OPEN, [this](const engine::EventArgs&) {
    ui_bg->SetTitle(g_fnStringFormat("santable_map_title"));
    // The page is filled before the screen's own Init, so it does not appear with the marks of the
    // last opening.
    ui_sandtable_map_main->Init();
    Init();
  });
  SetEventCallback(EVTID::SANDTABLE_MAP_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::SANDTABLE_MAP_LOCATION, [this](const engine::EventArgs& args) {
    ui_sandtable_map_main->ShowLocation(static_cast<int>(WholeNumber(args.Text(1)).value_or(0)),
                                        static_cast<int>(WholeNumber(args.Text(2)).value_or(0)));
  }, false);
  // Runs however the tip is closed, by its back button or by its locate button, so the mark goes
  // with the tip.
  SetEventCallback(EVTID::SANDTABLE_MAP_LOCATION_TIP_CLOSE,
                   [this](const engine::EventArgs&) { ui_sandtable_map_main->HideLocation(); }, false);
}

// ---- The coordinate input ----

CSandtableMapLocationPrefab::CSandtableMapLocationPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, "/gui/sandtable_dingwei_tip.gui");
  // The tag tells the two value buttons apart. It goes out with the keyboard request and comes
  // back in COORDINATE_INPUT, where UpdatePos uses it to choose x or y.
  btn_x->tag = 1;
  btn_y->tag = 2;
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::SANDTABLE_MAP_LOCATION_CLOSE); },
            EBtnSoundType::Close);
  SetButton(btn_locate, [this](const engine::ControlInput&) { OnClickLocation(); }, EBtnSoundType::Normal);
  for (engine::Control* value : {btn_x, btn_y})
    SetButton(value, [value](const engine::ControlInput&) {
      Raise(EVTID::NUMERIC_KEYBOARD_OPEN, engine::Args(EVTID::COORDINATE_INPUT, "", std::to_string(value->tag)));
    }, EBtnSoundType::Normal);
}

void CSandtableMapLocationPrefab::Init() {
  lb_title->text = g_fnStringFormat("map_location_title");
  lb_desc->text = g_fnStringFormat("map_location_desc");
  btn_locate->text = g_fnStringFormat("map_location");
  // Tag 0 matches neither coordinate, so this just writes the stored x and y to the buttons, and
  // the last input is still there on reopening.
  UpdatePos(0, 0);
}

void CSandtableMapLocationPrefab::UpdatePos(int64_t value, int tag) {
  if (tag == 1) x = value;
  if (tag == 2) y = value;
  btn_x->text = std::to_string(x);
  btn_y->text = std::to_string(y);
}

void CSandtableMapLocationPrefab::OnClickLocation() {
  // Reads the shown texts, and text that is not a whole number counts as 1. The input closes
  // before the location is raised, so it is gone when the tip opens.
  const int64_t lx = WholeNumber(btn_x->text).value_or(1), ly = WholeNumber(btn_y->text).value_or(1);
  Raise(EVTID::SANDTABLE_MAP_LOCATION_CLOSE);
  Raise(EVTID::SANDTABLE_MAP_LOCATION, engine::Args(0, std::to_string(lx), std::to_string(ly)));
}

CSandtableMapLocationUI::CSandtableMapLocationUI(std::string name)
    : CSandtableFramedUI(std::move(name), EVTID::SANDTABLE_MAP_LOCATION_CLOSE) {
  unique_no_manage = true;
  SetEventCallback(EVTID::SANDTABLE_MAP_LOCATION_OPEN, [this](const engine::EventArgs&) {
    ui_main->Init();
    Init();
  });
  SetEventCallback(EVTID::COORDINATE_INPUT, [this](const engine::EventArgs& args) {
    ui_main->UpdatePos(args.i, static_cast<int>(WholeNumber(args.Text(1)).value_or(0)));
  }, false);
}

// ---- The location tip ----

CSandtableMapLocationTipPrefab::CSandtableMapLocationTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, "/gui/sandtable_dingwei02.gui");
  back_btn = CPimBackBtnPrefab::Closing(scene, TypeName(), EVTID::SANDTABLE_MAP_LOCATION_TIP_CLOSE);
  SetButton(btn_locate, [this](const engine::ControlInput&) { OnClickLocation(); }, EBtnSoundType::Normal);
}

void CSandtableMapLocationTipPrefab::Init(int64_t tx, int64_t ty, double anchor_x, double anchor_y) {
  x = tx;
  y = ty;
  btn_locate->text = g_fnStringFormat("map_santable_location");
  lb_coor->text = g_fnPopupCoordinateText(static_cast<int>(x), static_cast<int>(y));
  lb_title->text.clear();
  const double design_width = Eng().gui().DesignWidth();
  // The tip goes 205 to the right of the anchor if it fits, otherwise it starts 140 to the left.
  // With a design width of 1000 and a tip 300 wide, an anchor at 495 just fits and gives 700,
  // while 496 gives 356.
  if (design_width < img_bg->width + anchor_x + 205) SetPosition(anchor_x - 140, anchor_y);
  else SetPosition(anchor_x + 205, anchor_y);
}

void CSandtableMapLocationTipPrefab::OnClickLocation() {
  // Closing the tip first hides the location mark while the map is still open.
  Raise(EVTID::SANDTABLE_MAP_LOCATION_TIP_CLOSE);
  Raise(EVTID::SANDTABLE_MAP_CLOSE);
  if (CGameStateMain* main = g_fnGetMainState()) main->MoveMainCamera(static_cast<int>(x), static_cast<int>(y));
}

CSandtableMapLocationTipUI::CSandtableMapLocationTipUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  ui_main = CreatePrefab<CSandtableMapLocationTipPrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::SANDTABLE_MAP_LOCATION_TIP_OPEN, [this](const engine::EventArgs& args) {
    // Arguments arrive as text: a cell that is not a whole number becomes 0, and strtod likewise
    // gives 0 for a position it cannot read.
    ui_main->Init(WholeNumber(args.Text(1)).value_or(0), WholeNumber(args.Text(2)).value_or(0),
                  std::strtod(args.Text(3).c_str(), nullptr), std::strtod(args.Text(4).c_str(), nullptr));
    Init();
  });
  SetEventCallback(EVTID::SANDTABLE_MAP_LOCATION_TIP_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

SCREEN_MODULE_SETUP(ui_sandtable_map, CSandtableMapUI, CSandtableMapLocationUI, CSandtableMapLocationTipUI)

}  // namespace game
