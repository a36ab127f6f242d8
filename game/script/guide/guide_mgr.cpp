/*
 * Drives the tutorial on top of the engine's guide runner: it loads the player's progress, reports
 * starts and finishes to the server, and queues talk and mask records for whoever pops them.
 * Runner events arrive in OnEvent and timers in OnTimer, through callbacks set by the constructor
 * and cleared by the destructor. Beside the scripted guides it keeps a table of recommended tasks,
 * each tied to one guide: the first start of a task raises its opening event, and a later game
 * event that passes the task's check finishes the guide.
 */
#include "game/script/guide/guide_mgr.h"

#include <algorithm>
#include <charconv>

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_event.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/record_text.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_list_mgr.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/common/timer_data.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/guide/guide_actions.h"
#include "game/script/guide/guide_gates.h"
#include "game/script/guide/guide_ship.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/mail/mail_mgr.h"
#include "game/script/mail/mail_msg.h"
#include "game/script/main_base/game_state_main_base.h"
#include "game/script/main_overlay.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_march_info.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/scene/hexagon_map.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"
#include "game/script/scene/hexagon_map_content/hexa_object.h"
#include "game/script/utils/gui_layout.h"

namespace game {

namespace {

constexpr const char* kGuideFile = "/guide.xml";
constexpr int kMaskDelayParameter = 5000;  // VANO_PARM_ID_GUIDE_MASK_DELAY_ON_OPEN_UI, tenths of a second
constexpr double kAlliancePenalty = 100000000;

// The match is exact, so text such as "True" or "yes" keeps the fallback.
bool ReadBool(const std::string& text, bool fallback) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return fallback;
}

// The whole text must be one finite number. "1.5" is read, while "1.5x", " 1.5" and empty text
// give the fallback; from_chars also accepts "inf" and "nan", which isfinite turns down.
double ReadNumber(const std::string& text, double fallback) {
  double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && p == text.data() + text.size() && std::isfinite(v) ? v : fallback;
}

// The settings key that remembers a task's first opening, such as recommend_task_1000004. Changing
// its form makes players' stored marks unfindable, so their tasks would count as unopened again.
std::string SettingKey(int64_t task_id) { return "recommend_task_" + std::to_string(task_id); }

// The event carries only the mail's id in text 1, so the function id is looked up in the mail
// manager. The mail must already be stored there when the event arrives, otherwise the answer is
// no.
bool ReportMailHas(const engine::EventArgs& args, int function_id) {
  if (args.i != static_cast<int>(EMailType::Report) || !args.HasText(1)) return false;
  const CMailMsgMgr* mails = game_client::Find(&CGameClient::mgr_mail);
  if (!mails) return false;
  const CMailMsg* mail = mails->GetOneMailDataByMailId(args.Text(1));
  return mail && mail->function_id == function_id;
}

// The record text of BATTLE_END's first string: mission 2 won.
bool SecondMissionWon(const engine::EventArgs& args) {
  if (args.i != static_cast<int>(EBattleType::Pve) || !args.HasText(1)) return false;
  std::optional<Value> value = record_text::Parse(args.Text(1));
  const ValueTable* table = value ? value->AsTable() : nullptr;
  if (!table) return false;
  const Value* mission = table->Find(ValueKey(std::string("mission")));
  const Value* result = table->Find(ValueKey(std::string("result")));
  return mission && result && mission->AsInt() == 2 && result->AsInt() == static_cast<int>(EBattleResult::Win);
}

// Counts filled hero slots over all armies together, so two armies with one hero each give 2.
int HeroSlotsHeld() {
  const CArmyInfoMgr* armies = game_client::Find(&CGameClient::mgr_army_info);
  if (!armies) return 0;
  int held = 0;
  for (const auto& entry : armies->GetArmyInfo())
    for (const auto& slot : entry.second.army_hero) held += slot.second.HaveHero() ? 1 : 0;
  return held;
}

void CloseStack() {
  if (CUIManage::Exists()) CUIManage::Singleton().CloseStack();
}

}  // namespace

// ---------------------------------------------------------------- talk and mask records

CGuideTalkInfo CGuideTalkInfo::FromFields(const std::vector<std::pair<std::string, std::string>>& fields) {
  // Starts from the record's defaults: an unknown name is ignored, a bad value leaves the field as
  // it was, and a repeated name takes the last readable value.
  CGuideTalkInfo t;
  for (const auto& [k, v] : fields) {
    if (k == "is_lefttalk") t.is_lefttalk = ReadBool(v, t.is_lefttalk);
    else if (k == "start_time") t.start_time = ReadNumber(v, t.start_time);
    else if (k == "charname") t.charname = v;
    else if (k == "talk_content") t.talk_content = v;
    else if (k == "left_show") t.left_show = ReadBool(v, t.left_show);
    else if (k == "play_left_in_ani") t.play_left_in_ani = ReadBool(v, t.play_left_in_ani);
    else if (k == "play_left_out_ani") t.play_left_out_ani = ReadBool(v, t.play_left_out_ani);
    else if (k == "image_left") t.image_left = v;
    else if (k == "left_scale_x") t.left_scale_x = ReadNumber(v, t.left_scale_x);
    else if (k == "right_show") t.right_show = ReadBool(v, t.right_show);
    else if (k == "play_right_in_ani") t.play_right_in_ani = ReadBool(v, t.play_right_in_ani);
    else if (k == "play_right_out_ani") t.play_right_out_ani = ReadBool(v, t.play_right_out_ani);
    else if (k == "image_right") t.image_right = v;
    else if (k == "right_scale_x") t.right_scale_x = ReadNumber(v, t.right_scale_x);
  }
  return t;
}

// Like the other Create functions it measures at once, so the mask has a rectangle as soon as its
// target can be found. Later movement is picked up only by calling Update again.
CGuideMaskInfo CGuideMaskInfo::CreateByPath(std::string path) {
  CGuideMaskInfo m;
  m.source = Source::UIPath;
  m.path = std::move(path);
  m.Update();
  return m;
}

// The result has the source Building, not ResBuilding; Present and Update treat the two alike.
CGuideMaskInfo CGuideMaskInfo::CreateByResBuilding(int slot) {
  return CreateByBuilding(static_cast<int>(EMainBaseObjectType::Resource), slot);
}

CGuideMaskInfo CGuideMaskInfo::CreateByBuilding(int kind, int slot) {
  CGuideMaskInfo m;
  m.source = Source::Building;
  m.kind = kind;
  m.slot = slot;
  m.Update();
  return m;
}

// The mask holds the map object weakly and so does not keep it alive. Once it is gone, Present
// turns false and Update leaves the last rectangle standing.
CGuideMaskInfo CGuideMaskInfo::CreateByHexaObject(std::weak_ptr<CHexaObject> object) {
  CGuideMaskInfo m;
  m.source = Source::HexaObject;
  m.object = std::move(object);
  m.Update();
  return m;
}

// The point is the centre of the area, in battle world units; Update takes half the width and
// height to each side of it.
CGuideMaskInfo CGuideMaskInfo::CreateByBattleArea(double x, double y, double w, double h) {
  CGuideMaskInfo m;
  m.source = Source::BattleArea;
  m.ax = x, m.ay = y, m.aw = w, m.ah = h;
  m.Update();
  return m;
}

// Projects the two opposite corners of a box around the world point. The minimum corner is taken
// as the screen's left top, and a second corner that lands left of it or above it yields the least
// size of 100.
void CGuideMaskInfo::Project(double px, double py, double minx, double miny, double maxx, double maxy,
                             const std::function<std::pair<double, double>(double, double)>& to_screen) {
  const auto [sx1, sy1] = to_screen(px + minx, py + miny);
  const auto [sx2, sy2] = to_screen(px + maxx, py + maxy);
  // The left top is clamped before the size is taken, so the right edge stays in place: corners at
  // -30 and 200 give x 0 and width 200, not 230.
  x = std::max(0.0, sx1);
  y = std::max(0.0, sy1);
  w = std::max(100.0, sx2 - x);
  h = std::max(100.0, sy2 - y);
  // A box without extent has been given the least size of 100, and half of that centres it on its
  // point: a point at screen x 300 gives x 250 and width 100.
  if (minx == maxx) x -= 50;
  if (miny == maxy) y -= 50;
}

namespace {

// The control of a path while its layout shows, or null.
const engine::Control* ShownControl(const std::string& path) {
  if (!CUIManage::Exists()) return nullptr;
  // A control counts only while its layout shows. The control's own visibility is not tested here,
  // and Present adds that test.
  const CUIManage::SpriteGuiPath found = CUIManage::Singleton().GetSpriteGUICtrlBySplashEx(path);
  return found.control && found.layout && found.layout->IsShown() ? found.control : nullptr;
}

// The city's building of that kind and slot, with the city state that shows it, or nulls.
std::pair<CGameStateMainBase*, std::shared_ptr<CMainBaseObject>> CityBuilding(int kind, int slot) {
  // Both results are null together: the city is dropped when it has no such building, so a caller
  // needs to test the object only.
  CGameStateMainBase* city = g_fnGetMainBaseState();
  if (!city || !city->camera) return {nullptr, nullptr};
  auto object = city->GetObject(static_cast<EMainBaseObjectType>(kind), slot);
  return {object ? city : nullptr, object};
}

}  // namespace

bool CGuideMaskInfo::Present() const {
  switch (source) {
    case Source::UIPath: {
      const engine::Control* control = ShownControl(path);
      return control && control->IsShown();
    }
    case Source::ResBuilding:
    case Source::Building: return CityBuilding(kind, slot).second != nullptr;
    case Source::HexaObject: return !object.expired() && g_fnGetMainState() != nullptr;
    case Source::BattleArea: return g_fnGetBattleCamera() != nullptr;
  }
  // Reached only by a source value outside the enumerators.
  return false;
}

void CGuideMaskInfo::Update() {
  switch (source) {
    case Source::UIPath: {
      const engine::Control* control = ShownControl(path);
      // While the control plays a curve its rectangle is moving, so the last one measured is kept
      // until the curve has ended.
      if (control && !control->playing_curve()) {
        const GuiScreenRect r = g_fnGetControlScreenRect(*control);
        x = r.x, y = r.y, w = r.width, h = r.height;
      }
      x = std::max(0.0, x);
      y = std::max(0.0, y);
      return;
    }
    case Source::ResBuilding:
    case Source::Building: {
      auto [city, object] = CityBuilding(kind, slot);
      // A building or box that cannot be found leaves the previous rectangle untouched; Present is
      // what tells whether the target is there.
      if (!object) return;
      auto box = object->GetBoundingbox();
      if (!box) return;
      const engine::Vec3 p = object->GetPosition();
      CMainCamera* camera = city->camera.get();
      Project(p.x, p.y, (*box)[0], (*box)[1], (*box)[2], (*box)[3],
              [camera](double wx, double wy) { return camera->WorldToScreenPos(wx, wy); });
      return;
    }
    case Source::HexaObject: {
      auto target = object.lock();
      CGameStateMain* main = g_fnGetMainState();
      if (!target || !main || !main->main_camera) return;
      // A map object is picked by its cell, not by an art box: without one it is its point.
      const auto box = target->GetBoundingbox().value_or(std::array<double, 4>{});
      const engine::Vec3 p = target->GetPosition();
      CMainCamera* camera = main->main_camera.get();
      Project(p.x, p.y, box[0], box[1], box[2], box[3],
              [camera](double wx, double wy) { return camera->WorldToScreenPos(wx, wy); });
      return;
    }
    case Source::BattleArea: {
      CMainCamera* camera = g_fnGetBattleCamera();
      if (!camera) return;
      // An area at (10, 20) sized 6 by 4 spans 7 to 13 and 18 to 22 in the world before
      // projection.
      Project(ax, ay, -aw / 2, -ah / 2, aw / 2, ah / 2,
              [camera](double wx, double wy) { return camera->WorldToScreenPos(wx, wy); });
      return;
    }
  }
}

// ---------------------------------------------------------------- the manager

CGuideMgr::CGuideMgr() {
  // One row of the table. The functions are stored, not run; first_open starts as true and is
  // corrected from the settings by RefreshFirstOpen. The check decides whether a trigger event
  // really completes the task, since the triggers are general events that also come for other
  // reasons.
  auto add = [this](int64_t task, int guide, int first_open, std::function<void()> second, std::vector<int> triggers,
                    std::function<bool(int, const engine::EventArgs&)> check) {
    recommend_task_map[task] =
        RecommendTask{task, guide, true, first_open, std::move(second), std::move(triggers), std::move(check)};
  };
  add(1000004, 404, EVTID::FIRST_OPEN_RECOMMEND_TASK_1000004, [] { Raise(EVTID::HERO_MAIN_OPEN); },
      {EVTID::HERO_INFO_UPDATE}, [](int, const engine::EventArgs& a) {
        return a.i == static_cast<int>(EHeroEffect::EXpChange) && a.HasText(1);
      });
  // The raise is passed on as a callback, which leaves the moment of opening to the overlay
  // function. The battle only counts when its record says mission 2 was won.
  add(1000005, 405, EVTID::FIRST_OPEN_RECOMMEND_TASK_1000005,
      [] { g_fnMainOverlayInCity([] { Raise(EVTID::PVE_MAIN_OPEN); }); }, {EVTID::BATTLE_END},
      [](int, const engine::EventArgs& a) { return SecondMissionWon(a); });
  // Closing the army screen completes the task once at least two hero slots are filled; one hero
  // is not enough, and without the army manager the count is 0.
  add(1000006, 406, EVTID::FIRST_OPEN_RECOMMEND_TASK_1000006,
      [] { g_fnMainOverlayInCity([] { Raise(EVTID::BUILDING_ARMY_OPEN, 1); }); }, {EVTID::BUILDING_ARMY_MANAGE_CLOSE},
      [](int, const engine::EventArgs&) { return HeroSlotsHeld() > 1; });
  add(1000007, 407, EVTID::FIRST_OPEN_RECOMMEND_TASK_1000007,
      [] { g_fnMainOverlayInCity([] { Raise(EVTID::TECH_OPEN); }); }, {EVTID::TECH_ITEM_UPDATE},
      [](int, const engine::EventArgs& a) { return a.HasText(1); });
  // Text 2 is compared as text, so only exactly "1" passes, and only for building 11.
  add(1000008, 408, EVTID::FIRST_OPEN_RECOMMEND_TASK_1000008,
      [] { g_fnMainOverlayInCity([] { Raise(EVTID::BUILDING_HEADQUARTER_OPEN); }); }, {EVTID::BUILDING_INFO_UPDATE},
      [](int, const engine::EventArgs& a) { return a.i == 11 && a.Text(2) == "1"; });
  // The check ignores the event's arguments and reads the player's present state, so an alliance
  // update that leaves the player outside an alliance completes nothing.
  add(1000009, 409, EVTID::FIRST_OPEN_RECOMMEND_TASK_1000009, [] { g_fnOpenSelfAllianceMainUI(); },
      {EVTID::PLAYER_ALLIANCE_UPDATE}, [](int, const engine::EventArgs&) {
        return g_game_client && g_game_client->player_attribute && g_game_client->player_attribute->HasInAlliance();
      });
  add(1000010, 410, EVTID::FIRST_OPEN_RECOMMEND_TASK_1000010,
      [] {
        CloseStack();
        const CSandtablePlayerMgr* player = game_client::Find(&CGameClient::mgr_sandtable_player);
        CGameStateMain* main = g_fnGetMainState();
        if (player && player->GetNestInfo() && main) {
          const auto [x, y] = player->GetNestInfo()->GetGrid();
          main->MoveMainCamera(x, y, 1.0);
        }
        // The selection is raised one second after the camera move is requested, not in the same
        // call.
        CTimerData::Singleton().AddFun(1.0, [](const std::vector<Value>&) {
          Raise(EVTID::HEXA_OBJECT_SELECTED, static_cast<int>(EHexaObjectType::Nest));
        });
      },
      {EVTID::MAIL_LIST_CONTENT_UPDATE},
      [](int, const engine::EventArgs& a) {
        return ReportMailHas(a, static_cast<int>(EMailFunctionId::Report_BattleResultAA));
      });
  // Shares its trigger event with task 1000010; the function id of the reported mail tells the two
  // apart.
  add(1000011, 411, EVTID::FIRST_OPEN_RECOMMEND_TASK_1000011,
      [] {
        CloseStack();
        if (g_game_client) g_game_client->EnterGameState(EGameState::Main);
      },
      {EVTID::MAIL_LIST_CONTENT_UPDATE},
      [](int, const engine::EventArgs& a) {
        return ReportMailHas(a, static_cast<int>(EMailFunctionId::Reprt_Collection));
      });

  engine::GuideRunner& runner = Eng().guide();
  // Both callbacks capture this manager, so they must not outlive it.
  runner.SetEventCallback([this](int id, const engine::EventArgs& args) { OnEvent(id, args); });
  runner.SetTimerCallback([this](engine::TimerId timer) { OnTimer(timer); });
  for (int id : {static_cast<int>(EVTID::GE_GUIDE_START), static_cast<int>(EVTID::GE_GUIDE_FINISH),
                 static_cast<int>(EVTID::GUIDE_FORCE_STOP_ALL_GUIDE), static_cast<int>(EVTID::GE_APP_ENTER_FORGEGROUND),
                 static_cast<int>(EVTID::MAIN_SCENE_FIRST_SYN), static_cast<int>(EVTID::GUIDE_MISSION_START),
                 static_cast<int>(EVTID::GE_GUIDE_ACTION_START)})
    runner.RegisterEvent(id);
  // These ids reach CheckComplete through the last branch of OnEvent. A new trigger must therefore
  // not be one of the ids that OnEvent handles by name, or its check would not run.
  for (const auto& entry : recommend_task_map)
    for (int id : entry.second.complete_triggers) runner.RegisterEvent(id, 999999);
}

CGuideMgr::~CGuideMgr() {
  // If the engine is already gone, the runner went with it and there is nothing to detach.
  // Otherwise the callbacks and timers have to go, because they lead back into this object.
  if (!engine::Engine::Exists()) return;
  engine::GuideRunner& runner = Eng().guide();
  runner.UnregisterAll();
  runner.SetEventCallback({});
  runner.SetTimerCallback({});
  for (const auto& entry : guide_timer_func_map) runner.DestroyTimer(entry.first);
  if (guide_wait_timer) runner.DestroyTimer(*guide_wait_timer);
}

// Rebuilds the runner from the progress text the server sent. With guides disabled it only
// switches the runner off, and the steps after that are skipped. Old state is cleaned before the
// new state and the guide file are loaded, and Prepare comes last, when both are in place.
void CGuideMgr::InitGuideFromGameMessage(const std::string& progress) {
  engine::GuideRunner& runner = Eng().guide();
  runner.SetEnabled(g_fnIsGuideEnable());
  if (!g_fnIsGuideEnable()) return;
  runner.CleanUp();
  runner.LoadState("0" + progress);
  runner.SetLastGuide(kLastGuideInfoId);
  runner.Load(kGuideFile);
  runner.Prepare();
}

int CGuideMgr::GetCurrentGuideInfoId() const { return Eng().guide().CurrentId(); }

// With guides disabled every guide counts as finished, which also stops the recommended task
// functions that ask here.
bool CGuideMgr::IsGuideInfoFinished(int guide_info_id) const {
  return !g_fnIsGuideEnable() || Eng().guide().IsFinished(guide_info_id);
}

// The parameter is a whole number of tenths, so 15 gives 1.5 seconds.
double CGuideMgr::GetMaskDelayOnOpenUI() const {
  return static_cast<double>(g_fnGetParameterValue(kMaskDelayParameter).AsInt()) * 0.1;
}

// The runner knows only the id; OnTimer finds the function by it in the map. The entry stays until
// DestroyTimer is called, even when the count has run out.
engine::TimerId CGuideMgr::CreateTimer(std::function<void(engine::TimerId)> fn, double interval, int count, bool flag) {
  const engine::TimerId id = Eng().guide().CreateTimer(interval, count, flag);
  guide_timer_func_map[id] = std::move(fn);
  return id;
}

void CGuideMgr::DestroyTimer(engine::TimerId timer) {
  Eng().guide().DestroyTimer(timer);
  guide_timer_func_map.erase(timer);
}

// There is one wait at a time. A new wait destroys the earlier timer, so only the latest one leads
// to GUIDE_TIMER_OUT.
void CGuideMgr::Wait(double seconds) {
  if (guide_wait_timer) Eng().guide().DestroyTimer(*guide_wait_timer);
  guide_wait_timer = Eng().guide().CreateTimer(seconds, 1, false);
}

// Talks leave in the order they were queued, and each is handed out once; an empty queue gives
// nullopt.
std::optional<CGuideTalkInfo> CGuideMgr::PopupGuideTalkInfo() {
  if (queue_guide_talk_info.empty()) return std::nullopt;
  CGuideTalkInfo first = std::move(queue_guide_talk_info.front());
  queue_guide_talk_info.pop_front();
  return first;
}

// The rectangle is measured when the mask is queued, not when it is popped, so it can be out of
// date by then and needs an Update.
void CGuideMgr::PushbackGuideMaskInfoByUIPath(std::string path) {
  queue_guide_mask_info.push_back(CGuideMaskInfo::CreateByPath(std::move(path)));
}
void CGuideMgr::PushbackGuideMaskInfoOfResBuilding(int slot) {
  queue_guide_mask_info.push_back(CGuideMaskInfo::CreateByResBuilding(slot));
}
void CGuideMgr::PushbackGuideMaskInfoOfBuilding(int kind, int slot) {
  queue_guide_mask_info.push_back(CGuideMaskInfo::CreateByBuilding(kind, slot));
}
void CGuideMgr::PushbackGuideMaskInfoOfHexaObject(std::weak_ptr<CHexaObject> object) {
  queue_guide_mask_info.push_back(CGuideMaskInfo::CreateByHexaObject(std::move(object)));
}
void CGuideMgr::PushbackGuideMaskInfoOfBattleArea(double x, double y, double w, double h) {
  queue_guide_mask_info.push_back(CGuideMaskInfo::CreateByBattleArea(x, y, w, h));
}

std::optional<CGuideMaskInfo> CGuideMgr::PopupGuideMaskInfo() {
  if (queue_guide_mask_info.empty()) return std::nullopt;
  CGuideMaskInfo first = std::move(queue_guide_mask_info.front());
  queue_guide_mask_info.pop_front();
  return first;
}

const CGuideMgr::RecommendTask* CGuideMgr::FindRecommendTask(int64_t task_id) const {
  auto it = recommend_task_map.find(task_id);
  return it == recommend_task_map.end() ? nullptr : &it->second;
}

// Reads the cached flag, which stays true until something has refreshed it; IsRecommendTaskInGuide
// rereads the settings instead.
bool CGuideMgr::CheckRecommendTask(int64_t task_id) const {
  const RecommendTask* task = FindRecommendTask(task_id);
  return task && task->first_open;
}

// The stored mark is the authority and first_open only its copy. A task is unopened while its key
// holds no text, and OnMissionStart writes that text.
bool CGuideMgr::RefreshFirstOpen(RecommendTask& task) {
  task.first_open = Eng().settings().GetString(SettingKey(task.task_id), "").empty();
  return task.first_open;
}

bool CGuideMgr::IsRecommendTaskInGuide(int64_t task_id) {
  auto it = recommend_task_map.find(task_id);
  if (!g_fnIsGuideEnable() || it == recommend_task_map.end() || IsGuideInfoFinished(it->second.guide_info_id))
    return false;
  return RefreshFirstOpen(it->second);
}

// The console line is written even without a game client; only the message to the server is
// dropped then.
void CGuideMgr::SendGuide(int msg_id, const char* name, int guide_info_id) {
  Eng().console().Line(std::string("----") + name + ", guide info id = " + std::to_string(guide_info_id));
  if (!g_game_client) return;
  CProtoMessageN32 record;
  record.Value = guide_info_id;
  g_game_client->SendNetMessage(msg_id, record);
}

// Sorts the runner's events. The foreground event has an empty branch of its own, which keeps it
// from falling through to the completion check.
void CGuideMgr::OnEvent(int id, const engine::EventArgs& args) {
  if (id == EVTID::GE_GUIDE_START) {
    SendGuide(MSGID::C2S_SET_GUIDE_START, "C2S_SET_GUIDE_START", args.i);
  } else if (id == EVTID::GE_GUIDE_FINISH) {
    SendGuide(MSGID::C2S_SET_GUIDE_FINISH, "C2S_SET_GUIDE_FINISH", args.i);
  } else if (id == EVTID::GE_APP_ENTER_FORGEGROUND) {
  } else if (id == EVTID::MAIN_SCENE_FIRST_SYN) {
    CheckNearest();
  } else if (id == EVTID::GUIDE_MISSION_START) {
    OnMissionStart(args.i);
  } else if (id == EVTID::GE_GUIDE_ACTION_START) {
    OnActionStart(args.i);
  } else {
    CheckComplete(id, args);
  }
}

void CGuideMgr::OnTimer(engine::TimerId timer) {
  // The wait timer has no entry in the function map, so it is recognised by its id first.
  if (guide_wait_timer == timer) {
    Raise(EVTID::GUIDE_TIMER_OUT);
    return;
  }
  auto it = guide_timer_func_map.find(timer);
  if (it == guide_timer_func_map.end()) return;
  auto fn = it->second;  // the function may destroy its own timer
  if (fn) fn(timer);
}

// Finds the bases and collection points in the camera's view that the guide can point at. Old
// results are cleared first, so an early return leaves none behind, and it also raises no event.
// GUIDE_CHECK_SANDTABLE_END means that the search ran, not that it found something.
void CGuideMgr::CheckNearest() {
  nearest_other_base.reset();
  nearest_res_point.reset();
  CGameStateMain* main = g_fnGetMainState();
  if (!main || !g_game_client || !g_game_client->player_attribute) return;
  const auto [bx, by] = g_game_client->player_attribute->GetBaseGrid();
  if (!bx || !by) return;
  struct Found {
    double key;
    std::string uid;
  };
  std::vector<Found> bases, points;
  for (const auto& [uid, object] : main->GetObjectInCamera()) {
    if (!object || g_guideFuncCheckHideOtherBase(*object)) continue;
    const auto [ox, oy] = object->GetGrid();
    const double d = g_fnQuickCalcGridDistanceForCompare(*bx, *by, ox, oy);
    if (object->GetType() == EHexaObjectType::MainBase) {
      bases.push_back({d, uid});
    } else if (object->GetType() == EHexaObjectType::CollectionPoint) {
      const auto* held = dynamic_cast<const CHexaAllianceObject*>(object);
      const std::string a = held ? held->GetAllianceId() : std::string();
      // A point held by an alliance sorts behind the free ones: held at distance 5 it gets
      // 100000005 and loses to a free one at 400. Among held points the nearest still wins. An
      // empty id and "0" both mean free.
      points.push_back({d + (a.empty() || a == "0" ? 0 : kAlliancePenalty), uid});
    }
  }
  auto by_key = [](const Found& l, const Found& r) { return l.key < r.key; };
  std::stable_sort(bases.begin(), bases.end(), by_key);
  std::stable_sort(points.begin(), points.end(), by_key);
  // The player's own base, when it is among the bases found, has distance 0 and sorts first, so
  // the second entry is the nearest other one. A single base gives no result.
  if (bases.size() >= 2) nearest_other_base = main->GetSpot(bases[1].uid);
  if (!points.empty()) nearest_res_point = main->GetSpot(points[0].uid);
  Raise(EVTID::GUIDE_CHECK_SANDTABLE_END);
}

// Raises the task's opening event once, on its first start, and not at all when its guide is
// already finished.
void CGuideMgr::OnMissionStart(int64_t task_id) {
  auto it = recommend_task_map.find(task_id);
  if (!g_fnIsGuideEnable() || it == recommend_task_map.end() || IsGuideInfoFinished(it->second.guide_info_id)) return;
  if (!RefreshFirstOpen(it->second)) return;
  // The mark is stored after the raise, so a handler that runs inside it still gets true from
  // IsRecommendTaskInGuide. Storing it first would turn that answer to false.
  Raise(it->second.first_open_trigger);
  Eng().settings().SetString(SettingKey(task_id), "first_open");
}

// Takes a recommended task's guide off the runner as its last action starts: with 3 actions that
// is index 2. The guide is not marked finished here; CheckComplete does that when the player has
// done the task. Other guides are left alone.
void CGuideMgr::OnActionStart(int index) {
  engine::GuideRunner& runner = Eng().guide();
  for (const auto& entry : recommend_task_map)
    if (entry.second.guide_info_id == runner.CurrentId() && index == runner.CurrentActionCount() - 1) {
      runner.RemoveCurrent();
      return;
    }
}

// Finishes at most one task for each event and skips those whose guide is already finished, so a
// repeated event does not report it again.
void CGuideMgr::CheckComplete(int id, const engine::EventArgs& args) {
  if (!g_fnIsGuideEnable()) return;
  for (const auto& entry : recommend_task_map) {
    const RecommendTask& task = entry.second;
    if (IsGuideInfoFinished(task.guide_info_id)) continue;
    for (int trigger : task.complete_triggers) {
      if (trigger != id || !task.complete_check_func || !task.complete_check_func(id, args)) continue;
      // The runner is updated first, and the server is then told directly with the same guide id.
      Eng().guide().Finish(task.guide_info_id);
      SendGuide(MSGID::C2S_SET_GUIDE_FINISH, "C2S_SET_GUIDE_FINISH", task.guide_info_id);
      return;
    }
  }
}

namespace guide_mgr {
void Init() {
  guide_actions::Init();
  guide_ship::Init();
  // The manager's constructor sets its callbacks on the engine's runner, so the engine must exist
  // by this point.
  if (g_game_client) g_game_client->mgr_guide.reset(std::make_unique<CGuideMgr>());
}

// Takes the guide system back to an idle runner without touching the manager object. The first two
// calls need no engine, the rest is skipped without one. The runner then stays disabled until
// InitGuideFromGameMessage sets its flag again.
void Reset() {
  guide_actions::Init();
  guide_ship::Init();
  if (!engine::Engine::Exists()) return;
  engine::GuideRunner& runner = Eng().guide();
  runner.CleanUp();
  runner.SetEnabled(false);
  runner.SetRegistry(nullptr);
}
}  // namespace guide_mgr

}  // namespace game
