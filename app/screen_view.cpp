#include "app/screen_view.h"

#include "engine/gui/rich_markup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "game/launch_res/preload/launch_preload.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/loading/ui_loading.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_unit_data.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_team.h"
#include "game/script/game_state_main.h"
#include "game/script/guide/ui_guide_hand.h"
#include "game/script/guide/ui_guide_indicator.h"
#include "game/script/main_base/main_base_object.h"

namespace app {

namespace {

bool DrawnAsBar(std::string_view scene) {
  return scene == game::launch_preload::kSceneName || scene == game::CLoadingUI::kTypeName;
}

// What a control shows: its text, its image, or its progress.
std::string Shows(const engine::Control& c) {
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
    default:
      return " " + Quoted(c.text);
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

// The world map while the Main state shows it: the camera's grid, each object in view (uid, kind,
// table id, grid, relation to the player), each route shown (uid, kind, ends, the troop's grid)
// and the selections.
void DescribeMap(engine::Engine& eng, std::vector<std::string>& out) {
  if (eng.states().Current() != static_cast<int>(game::EGameState::Main)) return;
  game::CGameStateMain* state = game::g_fnGetMainState();
  if (!state || !state->loaded || !state->main_camera || !state->hexa_map) return;
  const auto [wx, wy] = state->main_camera->GetPosition();
  const auto [cx, cy] = state->hexa_map->WorldToOffset(wx, wy);
  out.push_back("world map at grid " + std::to_string(cx) + "," + std::to_string(cy));
  for (const auto& [uid, object] : state->GetObjectInCamera()) {
    const auto [x, y] = object->GetGrid();
    out.push_back("  map object " + uid + " " + MemberName(game::EHexaObjectType_members, int(object->GetType())) +
                  " tid " + std::to_string(object->GetTid()) + " at " + std::to_string(x) + "," + std::to_string(y) +
                  " " + MemberName(game::ERoleRelation_members, int(object->VirtualGetRelation())));
  }
  auto grid = [](std::pair<int, int> g) { return std::to_string(g.first) + "," + std::to_string(g.second); };
  for (const auto& [uid, entry] : state->table_march_info) {
    const game::CHexaMarchRouteBase& route = *entry.march_route;
    if (!route.IsActived()) continue;
    const auto [fx, fy, tx, ty] = route.GetEndPoints();
    const auto [px, py] = route.GetMarchPosition();
    out.push_back("  march route " + uid + " " + MemberName(game::EMapMarchType_members, int(route.march_type)) +
                  " from " + grid({fx, fy}) + " to " + grid({tx, ty}) + " troop at " +
                  grid(state->hexa_map->WorldToOffset(px, py)));
  }
  const std::shared_ptr<game::CHexaObject> selected = state->selected_hexa_object.lock();
  out.push_back("  selected " + (selected ? selected->GetUid() : std::string("none")));
  if (const auto route = state->selected_march_route.lock()) out.push_back("  selected route " + route->GetUid());
}

// The running battle: its clock and camera, then per side (the roles in the order the battle met
// them, then the level's own objects) every live team with its actors and every live facility,
// each with its hit points and the screen point where a touch reaches it, and the effects its
// display plays.
void DescribeBattle(engine::Engine& eng, std::vector<std::string>& out) {
  if (eng.states().Current() != static_cast<int>(game::EGameState::Battle)) return;
  game::CBattleFieldInstance* field = game::g_fnGetBattleFieldInstance();
  if (!field) return;
  engine::battle::LogicScene& logic = field->logic();
  const auto point = [&eng](double x, double y) {
    const auto [sx, sy] = eng.camera().WorldToScreen(x, y);
    return std::to_string(std::lround(sx)) + "," + std::to_string(std::lround(sy));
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
      block.push_back(head + ": " + std::to_string(actors.size()) + " actors, " + std::to_string(hp) +
                      " hit points, at " + at(*actors.front()));
      for (const game::CLogicActor* a : actors)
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
// where a touch passes.
void DescribeGuide(std::vector<std::string>& out) {
  if (!game::CUIManage::Exists()) return;
  auto n = [](double v) { return std::to_string(static_cast<long long>(std::lround(v))); };
  const auto* ui = dynamic_cast<const game::CGuideIndicatorUI*>(
      game::CUIManage::Singleton().GetUIController(game::CGuideIndicatorUI::kTypeName));
  if (ui && ui->IsShowing() && ui->ui_main && ui->ui_main->mask_info) {
    const game::CGuideMaskInfo& m = *ui->ui_main->mask_info;
    out.push_back("guide highlight at " + n(m.x) + "," + n(m.y) + " size " + n(m.w) + "x" + n(m.h) + ", centre " +
                  n(m.x + m.w / 2) + "," + n(m.y + m.h / 2));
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

// The scene's objects in handle order: kind, art, a city object's kind and slot, and where the
// screen shows them.
void DescribeObjects(engine::Engine& eng, std::vector<std::string>& out) {
  engine::SceneObjects& scene = eng.scene();
  if (scene.Count() == 0) return;
  out.push_back(fmt::format("scene objects, camera zoom {:.2f}", eng.camera().Zoom()));
  for (const engine::ObjectHandle handle : scene.Handles()) {
    const engine::SceneObject& o = *scene.Find(handle);
    const auto [x, y] = eng.camera().WorldToScreen(o.position.x, o.position.y);
    std::string line = "  object " + std::to_string(handle) + " " + engine::ObjectKindName(o.kind());
    if (o.kind() == engine::ObjectKind::Animated) line += " art " + std::to_string(o.art_id());
    if (const auto city = std::dynamic_pointer_cast<game::CMainBaseObject>(game::CGameObject::FindByHandle(handle)))
      line += " " + MemberName(game::EMainBaseObjectType_members, int(city->GetType())) + " slot " + std::to_string(city->GetSlot());
    line += " at " + std::to_string(static_cast<long long>(std::lround(x))) + "," +
            std::to_string(static_cast<long long>(std::lround(y)));
    if (!o.active()) line += " (inactive)";
    out.push_back(std::move(line));
  }
}
}  // namespace

std::vector<std::string> DescribeScreens(engine::Engine& eng, bool brief) {
  std::vector<std::string> out;
  engine::Gui& gui = eng.gui();
  for (const std::string& name : gui.SceneNames()) {
    if (name == engine::NativeDialogs::kScene) continue;
    const engine::Scene* scene = gui.FindScene(name);
    if (!scene || !scene->IsShown()) continue;
    out.push_back("screen " + name);
    for (const auto& layout : scene->layouts()) {
      if (!layout->visible()) continue;
      out.push_back("  piece " + layout->name());
      if (brief && DrawnAsBar(name)) continue;
      engine::VisitVisible(*layout, name + "/" + layout->name(),
                           [&](const engine::Control& c, const std::string& path, int rows) {
                             if (c.kind == engine::ControlKind::Particle) return;
                             std::string line(4 + 2 * rows, ' ');
                             line += path + " " + std::string(engine::ControlKindName(c.kind)) + Shows(c);
                             if (!c.enabled) line += " (disabled)";
                             out.push_back(std::move(line));
                             if (c.kind == engine::ControlKind::RichLabel || c.kind == engine::ControlKind::RichEdit) {
                               int n = 0;
                               for (const engine::RichLink& link : engine::RichLinks(c.text))
                                 out.push_back(std::string(6 + 2 * rows, ' ') + "link " + std::to_string(++n) + " " +
                                               Quoted(link.shown) + " " + Quoted(link.payload));
                             }
                           });
    }
  }
  if (const engine::DialogRequest* dialog = eng.dialogs().Shown()) DescribeDialog(*dialog, out, eng.dialogs().EditText());
  if (!brief) {
    DescribeGuide(out);
    DescribeMap(eng, out);
    if (eng.states().Current() == static_cast<int>(game::EGameState::Battle))
      DescribeBattle(eng, out);
    else
      DescribeObjects(eng, out);
  }
  return out;
}

}  // namespace app
