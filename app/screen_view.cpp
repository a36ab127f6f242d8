#include "app/screen_view.h"

#include "app/touch_targets.h"
#include "engine/gui/rich_markup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include <fmt/format.h>

#include "game/launch_res/preload/launch_preload.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/loading/ui_loading.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_unit_data.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_team.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_state_main.h"
#include "game/script/guide/ui_guide_hand.h"
#include "game/script/guide/ui_guide_indicator.h"
#include "game/script/main_base/main_base_object.h"
#include "game/script/object_base/object_attached_ui.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"

namespace app {

namespace {

bool DrawnAsBar(std::string_view scene) {
  return scene == game::launch_preload::kSceneName || scene == game::CLoadingUI::kTypeName;
}

bool IsButton(engine::ControlKind kind) {
  return kind == engine::ControlKind::Button || kind == engine::ControlKind::ExButton;
}

// What a player reads of a label, an edit or a rich text.
std::string TextOf(const engine::Control& c) {
  switch (c.kind) {
    case engine::ControlKind::RichLabel:
    case engine::ControlKind::RichEdit:
      return RichPlain(c.text);
    case engine::ControlKind::Edit:
      return c.text;
    default:
      return engine::TextMetrics::PlainText(c.text);
  }
}

bool IsText(engine::ControlKind kind) {
  return kind == engine::ControlKind::Label || kind == engine::ControlKind::ExLabel ||
         kind == engine::ControlKind::RichLabel;
}

bool Holds(const engine::Control& c, double x, double y) {
  return x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height;
}

// The texts that lie on the buttons of a container without a text of their own: a shown label
// with a size belongs to the smallest shown button that holds its centre, and is listed as the
// button's text (an empty one not at all). A button that covers its whole layout while other
// buttons lie on it is a backdrop and takes none; one that covers its row is the row's button,
// and so is one that covers its layout alone (a piece that is one button).
struct Captions {
  std::map<const engine::Control*, std::string> text;    // by button
  std::set<const engine::Control*> labels;               // the labels a button shows
  std::set<const engine::Control*> backdrops;
  std::map<const engine::Control*, const engine::Control*> under;  // the largest image under a button
  std::map<const engine::Control*, std::string> named;   // by button: the labels that name it from beside it
};

bool Sized(const engine::Control& c) { return c.visible && c.width > 0 && c.height > 0; }

bool HoldsCentre(const engine::Control& button, const engine::Control& c) {
  return Holds(button, c.x + c.width / 2, c.y + c.height / 2);
}

Captions CaptionsOf(engine::Engine& eng, const engine::ControlContainer& container) {
  Captions captions;
  std::vector<const engine::Control*> buttons, covers;
  const bool layout = dynamic_cast<const engine::Layout*>(&container) != nullptr;
  for (const engine::Control& c : container.all()) {
    if (!IsButton(c.kind) || !Sized(c)) continue;
    const bool covers_all = layout && c.width >= container.width() && c.height >= container.height();
    (covers_all ? covers : buttons).push_back(&c);
  }
  if (buttons.empty())
    buttons = covers;
  else
    captions.backdrops.insert(covers.begin(), covers.end());
  if (buttons.empty()) return captions;
  for (const engine::Control& ctl : container.all()) {
    const engine::Control* c = &ctl;
    if (c->kind == engine::ControlKind::Image && Sized(*c) && !c->image.empty()) {
      for (const engine::Control* b : buttons)
        if (const engine::Control*& under = captions.under[b];
            HoldsCentre(*b, *c) && (!under || c->width * c->height > under->width * under->height))
          under = c;
      continue;
    }
    if (!IsText(c->kind) || !Sized(*c)) continue;
    const engine::Control* on = nullptr;
    for (const engine::Control* b : buttons)
      if (HoldsCentre(*b, *c) && (!on || b->width * b->height < on->width * on->height)) on = b;
    if (!on) {
      // A label beneath a button, starting within half the button's height of its foot and
      // centred on it, is the name under an icon (a bar's button, a campaign node); one starting
      // within a tick's or a box's width right of it, level with it, is the check's.
      const std::string text = TextOf(*c);
      const double mid_x = c->x + c->width / 2, mid_y = c->y + c->height / 2;
      for (const engine::Control* b : buttons) {
        const bool under = mid_x >= b->x && mid_x < b->x + b->width && c->y >= b->y + b->height - 1 &&
                           c->y <= b->y + b->height * 1.5;
        const bool beside = !b->image.empty() && eng.gui().image_texts().Ticked(b->image).has_value() &&
                            mid_y >= b->y && mid_y < b->y + b->height && c->x >= b->x + b->width - 1 &&
                            c->x <= b->x + b->width * 2;
        if (text.empty() || !(under || beside)) continue;
        std::string& name = captions.named[b];
        name += (name.empty() ? "" : " / ") + text;
      }
      continue;
    }
    if (!engine::TextMetrics::PlainText(on->text).empty()) continue;
    // An empty label on a button shows nothing of its own.
    captions.labels.insert(c);
    const std::string text = TextOf(*c);
    if (text.empty()) continue;
    std::string& caption = captions.text[on];
    caption += (caption.empty() ? "" : " / ") + text;
  }
  return captions;
}

// What a button shows that has nothing to show.
constexpr std::string_view kShowsNothing = " \"\"";

// The words a button's field name says of what it does: "btn_close_bg" says "close backdrop";
// the kind's prefix, an array's index and a layout name's number say nothing.
std::string NameWords(std::string_view name) {
  name = name.substr(0, name.find('['));
  // Short forms and the sample's romanised words, in full.
  static const std::map<std::string_view, std::string_view> kSpelt = {
      {"bg", "backdrop"}, {"del", "delete"},        {"prev", "previous"},      {"dev", "development"},
      {"req", "requirement"}, {"tili", "stamina"}, {"huodong", "activities"}, {"chongzhi", "recharge"},
      {"potrait", "portrait"}};
  std::string words;
  for (std::size_t at = 0; at <= name.size();) {
    const std::size_t end = std::min(name.find('_', at), name.size());
    std::string_view word = name.substr(at, end - at);
    at = end + 1;
    if (word.empty() || word == "btn" || std::all_of(word.begin(), word.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
      continue;
    if (const auto it = kSpelt.find(word); it != kSpelt.end()) word = it->second;
    words += (words.empty() ? "" : " ") + std::string(word);
  }
  return words;
}

// What a control shows: its text, its image, its progress or its rows; a button without a text
// of its own the labels on it, else its picture's words, else the words of the picture under it
// (a backdrop none), else the label beneath it (or beside a check); else its picture (or the one under it) and, in
// brackets, what its field name says it does.
std::string Shows(engine::Engine& eng, const engine::Control& c, const Captions& captions, std::string_view field) {
  switch (c.kind) {
    case engine::ControlKind::Image:
      return c.image.empty() ? "" : " " + Quoted(c.image);
    case engine::ControlKind::Progress:
    case engine::ControlKind::ProgressCircle:
      return " " + std::to_string(static_cast<int>(std::floor(std::clamp(c.progress, 0.0, 1.0) * 100))) + "%";
    case engine::ControlKind::ScrollList: {
      const int n = c.list()->Count();
      return " (" + std::to_string(n) + (n == 1 ? " row)" : " rows)");
    }
    case engine::ControlKind::Button:
    case engine::ControlKind::ExButton: {
      std::string text = engine::TextMetrics::PlainText(c.text);
      if (text.empty())
        if (const auto it = captions.text.find(&c); it != captions.text.end()) text = it->second;
      if (!text.empty()) return " " + Quoted(text);
      std::string picture;
      if (!c.image.empty())
        picture = c.image;
      else if (const auto it = captions.under.find(&c);
               it != captions.under.end() && it->second && !captions.backdrops.count(&c))
        picture = it->second->image;
      if (!picture.empty())
        if (const std::string words = eng.gui().image_texts().Text(picture); !words.empty()) return " " + Quoted(words);
      if (const auto it = captions.named.find(&c); it != captions.named.end()) return " " + Quoted(it->second);
      const std::string words = NameWords(field);
      if (words.empty()) return picture.empty() ? std::string(kShowsNothing) : " [image " + ImageName(picture) + "]";
      return (picture.empty() ? "" : " [image " + ImageName(picture) + "]") + " [" + words + "]";
    }
    default:
      return " " + Quoted(TextOf(c));
  }
}

void DescribeDialog(const engine::DialogRequest& d, std::vector<std::string>& out, const std::string& edit) {
  out.push_back("dialog " + Quoted(d.title) + " " + Quoted(d.text));
  out.push_back("  dialog/ok button " + Quoted(d.ok_text));
  if (d.kind != engine::DialogKind::Confirm) out.push_back("  dialog/cancel button " + Quoted(d.cancel_text));
  if (d.kind == engine::DialogKind::EditOkCancel) out.push_back("  dialog/edit edit " + Quoted(edit));
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

namespace {
// The first member's name of the value, else the value.
template <std::size_t N>
std::string MemberName(const game::EnumMember (&members)[N], int value) {
  for (const game::EnumMember& m : members)
    if (m.value == value) return std::string(m.name);
  return std::to_string(value);
}

bool OnScreen(engine::Engine& eng, double x, double y) {
  return x >= 0 && y >= 0 && x < eng.gui().DesignWidth() && y < eng.gui().DesignHeight();
}

std::string Point(double x, double y) {
  return std::to_string(static_cast<long long>(std::lround(x))) + "," +
         std::to_string(static_cast<long long>(std::lround(y)));
}

// What the layouts attached to a scene object show over it (a base's owner, a level), quoted.
std::string Plates(const engine::SceneObject* o) {
  std::string out;
  if (!o) return out;
  for (const auto& [key, attached] : o->attached()) {
    if (!attached.sprite || !attached.sprite->visible()) continue;
    for (const engine::Control& c : attached.sprite->all()) {
      if (!c.visible || !IsText(c.kind)) continue;
      const std::string text = TextOf(c);
      if (!text.empty()) out += (out.empty() ? "" : ", ") + Quoted(text);
    }
  }
  return out;
}

// The world map while the Main state shows it: the camera's grid; each map object on the screen
// with its uid, kind, name (as the game names it in a shared link), the screen point a touch
// opens it at, its grid, its relation to the player and what its plates show; each route shown
// (uid, kind, ends, where its troop is) and the selections. listed takes the scene objects named.
void DescribeMap(engine::Engine& eng, std::vector<std::string>& out, std::set<engine::ObjectHandle>& listed) {
  if (eng.states().Current() != static_cast<int>(game::EGameState::Main)) return;
  game::CGameStateMain* state = game::g_fnGetMainState();
  if (!state || !state->loaded || !state->main_camera || !state->hexa_map) return;
  const game::CHexagonMap& map = *state->hexa_map;
  const engine::MainCamera& camera = eng.camera();
  const auto [wx, wy] = state->main_camera->GetPosition();
  const auto [cx, cy] = map.WorldToOffset(wx, wy);
  auto grid = [](std::pair<int, int> g) { return std::to_string(g.first) + "," + std::to_string(g.second); };
  out.push_back("world map at grid " + grid({cx, cy}));
  // The grids under the screen's corners bound what it shows.
  int x1 = cx, y1 = cy, x2 = cx, y2 = cy;
  for (const auto& [sx, sy] : {std::pair{0.0, 0.0}, {eng.gui().DesignWidth(), 0.0}, {0.0, eng.gui().DesignHeight()},
                               {eng.gui().DesignWidth(), eng.gui().DesignHeight()}}) {
    const auto [px, py] = camera.ScreenToWorld(sx, sy);
    const auto [gx, gy] = map.WorldToOffset(px, py);
    x1 = std::min(x1, gx), y1 = std::min(y1, gy), x2 = std::max(x2, gx), y2 = std::max(y2, gy);
  }
  const game::CChatTypeMgr* names = game::g_game_client ? game::g_game_client->mgr_chat_type.get() : nullptr;
  for (game::CHexaObject* object : state->GetObjectsInGridRange(x1 - 1, y1 - 1, x2 + 1, y2 + 1)) {
    if (!object->IsValid()) continue;
    // A touch picks among the objects of its grid those drawn highest: the object's first grid on
    // the screen where none stands above it and no button of the interface takes the touch first.
    std::optional<std::pair<double, double>> at;
    bool seen = false, under_interface = false;
    for (const auto& [gx, gy] : object->GetOccupiedGridArray()) {
      const auto [ox, oy] = map.OffsetToWorld(gx, gy);
      const auto [sx, sy] = camera.WorldToScreen(ox, oy);
      if (!OnScreen(eng, sx, sy)) continue;
      seen = true;
      const std::vector<game::CHexaObject*>* here = state->GetObjectsInGrid(gx, gy);
      const bool covered = here && std::any_of(here->begin(), here->end(), [&](const game::CHexaObject* other) {
                             return other->IsValid() && other->GetDepth() > object->GetDepth();
                           });
      const bool button = !covered && TouchTargetAt(eng.gui(), sx, sy);
      under_interface = under_interface || button;
      if (!covered && !button) {
        at = {sx, sy};
        break;
      }
    }
    if (!seen) continue;
    listed.insert(object->GetHandle());
    // A nest's and a territory's own name, else the text of the link a share of it makes (a link
    // the game cannot make stays its markup, and names nothing).
    std::string name;
    if (const auto* nest = dynamic_cast<const game::CHexaNestObject*>(object))
      name = nest->GetNestName();
    else if (const auto* territory = dynamic_cast<const game::CHexaTerritoryObject*>(object))
      name = territory->GetName();
    else if (names)
      name = names->MakeChatFunctionEx(object->GetShareLinkName(), false);
    if (name.rfind(">/", 0) == 0) name.clear();
    std::string line = "  map object " + object->GetUid() + " " +
                       MemberName(game::EHexaObjectType_members, int(object->GetType())) +
                       (name.empty() ? "" : " " + Quoted(name)) +
                       (at                ? " at " + Point(at->first, at->second)
                        : under_interface ? std::string(" under the interface")
                                          : std::string(" under another")) +
                       " grid " +
                       grid(object->GetGrid()) + " " +
                       MemberName(game::ERoleRelation_members, int(object->VirtualGetRelation()));
    if (const std::string plates = Plates(eng.scene().Find(object->GetHandle())); !plates.empty())
      line += ", shows " + plates;
    out.push_back(std::move(line));
  }
  for (const auto& [uid, entry] : state->table_march_info) {
    const game::CHexaMarchRouteBase& route = *entry.march_route;
    if (!route.IsActived()) continue;
    const auto [fx, fy, tx, ty] = route.GetEndPoints();
    const auto [px, py] = route.GetMarchPosition();
    const auto [sx, sy] = camera.WorldToScreen(px, py);
    std::string line = "  march route " + uid + " " + MemberName(game::EMapMarchType_members, int(route.march_type)) +
                       " from " + grid({fx, fy}) + " to " + grid({tx, ty}) + ", troop at grid " +
                       grid(map.WorldToOffset(px, py));
    if (OnScreen(eng, sx, sy)) line += " and " + Point(sx, sy);
    if (route.actor) listed.insert(route.actor->GetHandle());
    out.push_back(std::move(line));
  }
  const std::shared_ptr<game::CHexaObject> selected = state->selected_hexa_object.lock();
  out.push_back("  selected " + (selected ? selected->GetUid() : std::string("none")));
  if (const auto route = state->selected_march_route.lock()) out.push_back("  selected route " + route->GetUid());
}

// The city while the MainBase state shows it: each of its objects on the screen with its handle,
// kind, slot, the building's name and level, and the screen point a touch selects it at (the
// middle of its pick rectangle), or that it takes no tap.
void DescribeCity(engine::Engine& eng, std::vector<std::string>& out, std::set<engine::ObjectHandle>& listed) {
  if (eng.states().Current() != static_cast<int>(game::EGameState::MainBase)) return;
  engine::SceneObjects& scene = eng.scene();
  bool first = true;
  for (const engine::ObjectHandle handle : scene.Handles()) {
    const auto city = std::dynamic_pointer_cast<game::CMainBaseObject>(game::CGameObject::FindByHandle(handle));
    const engine::SceneObject* o = scene.Find(handle);
    if (!city || !o || !o->active()) continue;
    double x = o->position.x, y = o->position.y;
    if (const std::optional<engine::PickRect> box = o->PickBox())
      x += (box->min_x + box->max_x) / 2, y += (box->min_y + box->max_y) / 2;
    const auto [sx, sy] = eng.camera().WorldToScreen(x, y);
    listed.insert(handle);
    if (!OnScreen(eng, sx, sy)) continue;
    if (first) out.push_back("city");
    first = false;
    std::string line = "  city object " + std::to_string(handle) + " " +
                       MemberName(game::EMainBaseObjectType_members, int(city->GetType())) + " slot " +
                       std::to_string(city->GetSlot());
    if (const game::BuildingPtr building = game::g_fnGetMainBaseBuildingInfo(city->GetType(), city->GetSlot()))
      line += " " + Quoted(building->GetName()) + " level " + std::to_string(building->GetLevel());
    else if (city->GetType() == game::EMainBaseObjectType::Resource)
      line += " empty";
    line += " at " + Point(sx, sy);
    // Only buildings are picked by a tap, and only where no button of the interface takes it first.
    if (!std::dynamic_pointer_cast<game::CMainBaseBuilding>(city) || !o->pickable)
      line += " (takes no tap)";
    else if (TouchTargetAt(eng.gui(), sx, sy))
      line += " (under the interface)";
    out.push_back(std::move(line));
  }
}

// A team of more actors is listed by its line alone.
constexpr std::size_t kMostActorsListed = 10;

// The running battle: its clock and camera, then per side (the roles in the order the battle met
// them, then the level's own objects) every live team with its actors and every live facility,
// each with its hit points and the screen point where a touch reaches it, and the effects its
// display plays; of a team only the actors on the screen, and of a large one none.
void DescribeBattle(engine::Engine& eng, std::vector<std::string>& out) {
  if (eng.states().Current() != static_cast<int>(game::EGameState::Battle)) return;
  game::CBattleFieldInstance* field = game::g_fnGetBattleFieldInstance();
  if (!field) return;
  engine::battle::LogicScene& logic = field->logic();
  const auto point = [&eng](double x, double y) {
    const auto [sx, sy] = eng.camera().WorldToScreen(x, y);
    return Point(sx, sy);
  };
  const engine::Vec3 camera = eng.camera().Position();
  out.push_back(fmt::format("battle {} at {:.1f} s{}, camera at {},{} zoom {:.2f}",
                            field->init_battle_data().battle_syn_id.value_or(0), logic.RunningTime(),
                            field->GetBattleResult() ? (*field->GetBattleResult() ? ", won" : ", lost") : "",
                            std::lround(camera.x), std::lround(camera.y), eng.camera().Zoom()));
  const auto hit_points = [](const game::CLogicActor& a) {
    return std::to_string(a.GetHP()) + "/" + std::to_string(a.GetMaxHP());
  };
  const auto at = [&point](const game::CLogicActor& a) {
    const auto [x, y, z] = a.GetPosition();
    (void)z;
    return point(x, y);
  };
  // The effects the actor's display object plays, as a player sees them on it.
  const auto effects = [](const game::CLogicActor& a) {
    std::string text;
    const std::shared_ptr<game::CGameObject> display = game::g_fnGetDisplayObject(&a);
    if (const engine::SceneObject* object = display ? display->GetObject() : nullptr)
      for (const auto& [id, particle] : object->particles()) text += ", effect " + Quoted(particle.file);
    return text;
  };
  const auto live = [](const game::CLogicActor* a) { return a && !a->IsDead(); };

  // Each side's lines, keyed by its role ("" for the level's own objects).
  std::vector<std::string> order = field->GetRoles();
  std::map<std::string, std::vector<std::string>> lines;
  std::map<std::string, int> camps;
  for (const engine::battle::Handle handle : logic.Containers()) {
    game::CLogicObject* object = game::CLogicObject::GetScriptObject(handle);
    std::string role;
    int camp = 0;
    std::vector<std::string> block;
    if (const auto* team = dynamic_cast<const game::CLogicTeam*>(object)) {
      const engine::battle::Team* native = logic.FindTeam(handle);
      if (!native) continue;
      role = native->player_id, camp = native->camp;
      std::vector<const game::CLogicActor*> actors;
      int64_t hp = 0;
      for (const game::CLogicActor* a : team->GetActorArray())
        if (live(a)) actors.push_back(a), hp += a->GetHP();
      if (actors.empty()) continue;
      std::string head = "    team " + std::to_string(team->GetTeamId());
      if (const game::CBattleUnitData* unit = field->GetUnitDataByContainerId(team->GetTeamId()))
        head += " unit " + std::to_string(unit->GetUnitId());
      if (team->index() != 0) head += " index " + std::to_string(team->index());
      // Only what a touch reaches is listed: the actors on the screen, and of a troop too large to
      // list one by one (the formation editor's hundreds of soldiers) the span they cover.
      std::vector<const game::CLogicActor*> shown;
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      for (const game::CLogicActor* a : actors) {
        const auto [wx, wy, wz] = a->GetPosition();
        (void)wz;
        const auto [sx, sy] = eng.camera().WorldToScreen(wx, wy);
        if (!OnScreen(eng, sx, sy)) continue;
        if (shown.empty()) x1 = x2 = sx, y1 = y2 = sy;
        x1 = std::min(x1, sx), y1 = std::min(y1, sy), x2 = std::max(x2, sx), y2 = std::max(y2, sy);
        shown.push_back(a);
      }
      head += ": " + std::to_string(actors.size()) + " actors, " + std::to_string(hp) + " hit points, at " +
              at(shown.empty() ? *actors.front() : *shown.front());
      if (shown.size() < actors.size()) head += ", " + std::to_string(actors.size() - shown.size()) + " off the screen";
      const bool one_by_one = actors.size() <= kMostActorsListed;
      if (!one_by_one && !shown.empty()) head += ", spread from " + Point(x1, y1) + " to " + Point(x2, y2);
      block.push_back(head);
      if (one_by_one)
        for (const game::CLogicActor* a : shown)
          block.push_back("      actor " + std::to_string(a->GetHandle().value_or(0)) + " " + hit_points(*a) + " at " +
                          at(*a) + effects(*a));
    } else if (const auto* facility = dynamic_cast<const game::CLogicFacility*>(object)) {
      const engine::battle::Facility* native = logic.FindFacility(handle);
      const game::CLogicActor* a = facility->GetActor();
      if (!native || !live(a)) continue;
      role = native->player_id, camp = native->camp;
      const engine::battle::Actor* body = logic.FindActor(*a->GetHandle());
      const uint32_t kind = body ? body->kind : 0;
      const char* name = kind & engine::battle::kActorTower        ? "tower"
                         : kind & engine::battle::kActorDoor       ? "door"
                         : kind & engine::battle::kActorPowerPlant ? "power plant"
                         : kind & engine::battle::kActorBarracks   ? "barracks"
                                                                   : "facility";
      block.push_back(std::string("    ") + name + " " +
                      std::to_string(facility->index() != 0 ? facility->index() : facility->GetId()) + " " +
                      hit_points(*a) + " at " + at(*a) + effects(*a));
    } else {
      continue;
    }
    if (role == "0") role.clear();
    if (std::find(order.begin(), order.end(), role) == order.end()) order.push_back(role);
    camps.emplace(role, camp);
    auto& side = lines[role];
    side.insert(side.end(), block.begin(), block.end());
  }
  for (const std::string& role : order) {
    const auto it = lines.find(role);
    if (it == lines.end()) continue;
    out.push_back("  side " + (role.empty() ? std::string("of the level") : role) + " camp " +
                  std::to_string(camps[role]));
    out.insert(out.end(), it->second.begin(), it->second.end());
  }
}

// The tutorial's highlight while the indicator shows one: its screen rectangle and its centre,
// where a touch passes, and whether its target is gone, when it catches nothing.
void DescribeGuide(std::vector<std::string>& out) {
  if (!game::CUIManage::Exists()) return;
  auto n = [](double v) { return std::to_string(static_cast<long long>(std::lround(v))); };
  const auto* ui = dynamic_cast<const game::CGuideIndicatorUI*>(
      game::CUIManage::Singleton().GetUIController(game::CGuideIndicatorUI::kTypeName));
  if (ui && ui->IsShowing() && ui->ui_main && ui->ui_main->mask_info) {
    const game::CGuideMaskInfo& m = *ui->ui_main->mask_info;
    out.push_back("guide highlight at " + n(m.x) + "," + n(m.y) + " size " + n(m.w) + "x" + n(m.h) + ", centre " +
                  n(m.x + m.w / 2) + "," + n(m.y + m.h / 2) + (m.Present() ? "" : ", its target gone: it catches no touch"));
  }
  // The guiding hand: its action, its tip and the screen points it shows, where to touch (or,
  // for a path, drag along).
  const auto* hand = dynamic_cast<const game::CGuideHandUI*>(
      game::CUIManage::Singleton().GetUIController(game::CGuideHandUI::kTypeName));
  if (!hand || !hand->IsShowing() || !hand->ui_main) return;
  const game::CGuideHandPrefab& h = *hand->ui_main;
  if (h.current_action == game::EGuideHandAction::None) return;
  std::string line = "guide hand " + MemberName(game::EGuideHandAction_members, int(h.current_action)) + ", tip \"" +
                     engine::TextMetrics::PlainText(h.tip_text) + "\", at";
  for (const auto& [x, y] : h.TargetPoints()) line += " " + n(x) + "," + n(y);
  out.push_back(std::move(line));
}

// The scene's objects in handle order that the lines before did not name: kind, art, a city
// object's kind and slot, and where the screen shows them; on the map and in the city only those
// on the screen.
void DescribeObjects(engine::Engine& eng, std::vector<std::string>& out, const std::set<engine::ObjectHandle>& listed) {
  engine::SceneObjects& scene = eng.scene();
  if (scene.Count() == 0) return;
  const int state = eng.states().Current();
  const bool on_screen_only = state == static_cast<int>(game::EGameState::Main) ||
                              state == static_cast<int>(game::EGameState::MainBase);
  out.push_back(fmt::format("scene objects, camera zoom {:.2f}", eng.camera().Zoom()));
  for (const engine::ObjectHandle handle : scene.Handles()) {
    if (listed.count(handle)) continue;
    const engine::SceneObject& o = *scene.Find(handle);
    const auto [x, y] = eng.camera().WorldToScreen(o.position.x, o.position.y);
    if (on_screen_only && !OnScreen(eng, x, y)) continue;
    std::string line = "  object " + std::to_string(handle) + " " + engine::ObjectKindName(o.kind());
    if (o.kind() == engine::ObjectKind::Animated) line += " art " + std::to_string(o.art_id());
    line += " at " + Point(x, y);
    if (!o.active()) line += " (inactive)";
    out.push_back(std::move(line));
  }
}
}  // namespace

namespace {

// Where a touch lands on each button that takes one: a point of it, or none where others
// cover it whole.
using TouchPoints = std::map<const engine::Control*, std::optional<std::pair<int, int>>>;

TouchPoints PointsOf(const std::vector<TouchTarget>& targets) {
  TouchPoints out;
  for (std::size_t i = 0; i < targets.size(); ++i) out.emplace(targets[i].control, TouchPoint(targets, i));
  return out;
}

// The controls of one screen's layouts, row by row.
class ScreenWalk {
 public:
  ScreenWalk(engine::Engine& eng, std::vector<ShownEntry>& out, std::string screen, const TouchPoints& points)
      : eng_(eng), out_(out), screen_(std::move(screen)), points_(points) {}

  // The listed path of each control walked.
  std::map<const engine::Control*, std::string> paths;

  void Piece(const engine::Layout& layout, bool controls) {
    piece_ = "piece " + screen_ + "/" + layout.name();
    out_.push_back({screen_, "", piece_, {}, {"  piece " + layout.name()}});
    if (controls) Container(layout, screen_ + "/" + layout.name(), nullptr, false);
  }

 private:
  // nearest: the piece nearest on the path above (a row without a piece goes by it).
  void Container(const engine::ControlContainer& container, const std::string& prefix, game::CPrefabGui* nearest,
                 bool clipped) {
    const std::size_t rows = rows_.size();
    game::CPrefabGui* own = game::ui_touch::PieceOf(container);
    if (own) nearest = own;
    const auto* box = dynamic_cast<const game::CGameRadioBox*>(own);
    const bool selected = box && box->IsSelected();
    const Captions captions = CaptionsOf(eng_, container);
    for (const engine::Control& c : container.all()) {
      if (!c.visible || c.kind == engine::ControlKind::Particle || captions.labels.count(&c)) continue;
      const std::string part = game::ui_touch::ControlPart(container, c);
      // A button that shows nothing and takes no touch (a blocker over an empty banner) is nothing
      // a player meets.
      if (IsButton(c.kind) && !c.enabled && Shows(eng_, c, captions, "") == kShowsNothing) continue;
      const std::string shows = Shows(eng_, c, captions, part.find_first_not_of("0123456789") == std::string::npos ? c.name : part);
      const bool out = clipped || container.ClipsOut(c);
      const std::string path = prefix + "/" + part;
      paths[&c] = path;
      std::vector<std::string_view> states;
      if (!c.enabled) states.push_back("disabled");
      if (c.grey) states.push_back("grey");
      // A tick shows a pick, an empty box none, also in a selected row.
      const std::optional<bool> ticked = c.image.empty() ? std::nullopt : eng_.gui().image_texts().Ticked(c.image);
      if (ticked.value_or(selected && IsButton(c.kind))) states.push_back("selected");
      if (out) states.push_back("clipped");
      std::string line(4 + 2 * rows, ' ');
      line += path + " " + std::string(engine::ControlKindName(c.kind)) + shows;
      if (const auto point = points_.find(&c); point != points_.end()) {
        if (point->second)
          line += " at " + Point(point->second->first, point->second->second);
        else
          states.push_back("covered");
      }
      for (std::size_t i = 0; i < states.size(); ++i) line += (i ? ", " : " (") + std::string(states[i]);
      if (!states.empty()) line += ")";
      ShownEntry entry{screen_, piece_, path, rows_, {std::move(line)}};
      if (c.kind == engine::ControlKind::RichLabel || c.kind == engine::ControlKind::RichEdit) {
        int n = 0;
        for (const engine::RichLink& link : engine::RichLinks(c.text))
          entry.lines.push_back(std::string(6 + 2 * rows, ' ') + "link " + std::to_string(++n) + " " +
                                Quoted(link.shown) + " " + Quoted(link.payload));
      }
      out_.push_back(std::move(entry));
      const engine::ScrollList* list = c.list();
      if (!list) continue;
      for (int i = 0; i < list->Count(); ++i) {
        const engine::ListItem* row = list->Get(i);
        if (!row->visible()) continue;
        const std::string at = prefix + "/" + game::ui_touch::RowPart(nearest, c, i);
        rows_.push_back(at);
        Container(*row, at, nearest, out || list->ClipsOut(*row));
        rows_.pop_back();
      }
    }
  }

  engine::Engine& eng_;
  std::vector<ShownEntry>& out_;
  std::string screen_;
  std::string piece_;
  std::vector<std::string> rows_;  // the rows that hold what is walked now
  const TouchPoints& points_;
};

void Add(std::vector<ShownEntry>& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) out.push_back({"", "", line, {}, {line}});
}

}  // namespace

std::string RichPlain(std::string_view markup) {
  std::string out;
  for (const engine::RichSection& section : engine::RichSections(markup))
    out += section.type == engine::RichSectionType::Image ? "[image " + ImageName(section.image) + "]" : section.shown;
  return out;
}

std::string ImageName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  return std::string(dot == 0 || dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::vector<ShownEntry> DescribeShown(engine::Engine& eng, bool brief) {
  std::vector<ShownEntry> out;
  engine::Gui& gui = eng.gui();
  const std::vector<TouchTarget> targets = TouchTargets(gui);
  const std::vector<TouchOverlap> overlaps = TouchOverlaps(targets);
  const TouchPoints points = PointsOf(targets);
  for (const std::string& name : gui.SceneNames()) {
    if (name == engine::NativeDialogs::kScene) continue;
    const engine::Scene* scene = gui.FindScene(name);
    if (!scene || !scene->IsShown()) continue;
    out.push_back({name, "", "screen " + name, {}, {"screen " + name}});
    ScreenWalk walk(eng, out, name, points);
    for (const auto& layout : scene->layouts())
      if (layout->visible()) walk.Piece(*layout, !(brief && DrawnAsBar(name)));
    for (const TouchOverlap& o : overlaps) {
      if (o.a.scene != scene) continue;
      const auto a = walk.paths.find(o.a.control), b = walk.paths.find(o.b.control), taken = walk.paths.find(o.taken);
      if (a == walk.paths.end() || b == walk.paths.end() || taken == walk.paths.end()) continue;
      const std::string key = a->second + " and " + b->second + " overlap";
      out.push_back({name, "", key, {}, {"  " + key + ": a touch where both lie reaches " + taken->second}});
    }
  }
  if (const engine::DialogRequest* dialog = eng.dialogs().Shown()) {
    std::vector<std::string> lines;
    DescribeDialog(*dialog, lines, eng.dialogs().EditText());
    for (std::string& line : lines) {
      const std::size_t start = line.find_first_not_of(' ');
      std::string key = line.substr(start, line.find(' ', start) - start);
      out.push_back({"dialog", "", std::move(key), {}, {std::move(line)}});
    }
  }
  if (!brief) {
    std::vector<std::string> lines;
    for (const std::string& wait : InputWaits(eng)) lines.push_back("waiting for " + wait);
    DescribeGuide(lines);
    std::set<engine::ObjectHandle> listed;
    DescribeMap(eng, lines, listed);
    DescribeCity(eng, lines, listed);
    if (eng.states().Current() == static_cast<int>(game::EGameState::Battle))
      DescribeBattle(eng, lines);
    else
      DescribeObjects(eng, lines, listed);
    Add(out, lines);
  }
  return out;
}

std::vector<std::string> InputWaits(engine::Engine& eng) {
  std::vector<std::string> out;
  const double now = eng.clock().Now();
  for (const engine::Network::PendingWait& wait : eng.net().PendingWaits()) {
    if (!wait.masked) continue;
    std::string line = game::g_fnMsgID2Str(wait.reply_id);
    if (wait.timeout > 0)
      line += fmt::format(" ({:.1f} s of {} s)", std::max(0.0, wait.timeout - (wait.deadline - now)), wait.timeout);
    out.push_back(std::move(line));
  }
  if (out.empty() && eng.net().IsInputBlocked()) out.push_back("a waiting mask");
  return out;
}

std::vector<std::string> DescribeScreens(engine::Engine& eng, bool brief) {
  std::vector<std::string> out;
  for (ShownEntry& entry : DescribeShown(eng, brief))
    for (std::string& line : entry.lines) out.push_back(std::move(line));
  return out;
}

}  // namespace app
