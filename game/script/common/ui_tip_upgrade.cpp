/*
 * Plays upgrade tips one after another. The queue raises its head entry as an open event, the
 * screen builds the piece for that kind, and the piece runs a drama whose end step takes the head
 * off and plays the next entry; an empty queue raises the close event instead. The head stays
 * queued while its tip plays, so a queue that was not empty before an addition needs no new start.
 * A hero tip also listens, through the screen, to the passes of its experience bar and raises the
 * shown level with them. Entering one of the two main states starts the queue again after a short
 * delay.
 */
#include "game/script/common/ui_tip_upgrade.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/loading/ui_loading.h"
#include "game/script/common/ui_timer.h"
#include "game/script/effect/effect_drama_config.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero_book.h"
#include "game/script/hero/hero_info.h"

namespace game {

namespace {

constexpr double kEnterDelay = 0.5;
constexpr double kBarTime = 1.1;
constexpr const char* kFadeOut = "/curve_anim/fadeout_15.ca";
constexpr const char* kFadeIn = "/curve_anim/fadein_15.ca";

// A whole number from the event's text; 0, with a console line, for text that is none.
int64_t WholeOf(const std::string& text, const char* what) {
  const std::optional<ParsedNumber> n = ParseNumber(text);
  if (n && n->is_int) return n->i;
  // A fraction goes down to the next whole number: "2.7" gives 2 and "-2.5" gives -3.
  if (n && std::isfinite(n->d)) return static_cast<int64_t>(std::floor(n->d));
  Eng().console().Line(std::string("CTipUpgradeUI: ") + what + " \"" + text + "\" is not a number");
  return 0;
}

// The result stays within 0 and 1, so "1.4" gives 1; text that is no finite number gives 0 and a
// console line.
double ShareOf(const std::string& text) {
  const std::optional<ParsedNumber> n = ParseNumber(text);
  if (n && std::isfinite(n->AsDouble())) return std::clamp(n->AsDouble(), 0.0, 1.0);
  Eng().console().Line("CTipUpgradeUI: bar share \"" + text + "\" is not a number");
  return 0;
}

std::string LevelText(const std::string& name, int64_t level) {
  return name + " " + g_fnStringFormat("lang_common_level_short") + std::to_string(level);
}

bool InPlayState() {
  const int state = Eng().states().Current();
  return state == static_cast<int>(EGameState::Main) || state == static_cast<int>(EGameState::MainBase);
}

// A loading screen that does not exist counts as not showing.
bool LoadingShows() {
  const CLoadingUI* loading = CLoadingUI_Get();
  return loading && loading->IsShowing();
}

// Both readers stay null until they are handed down, so the pieces test them before each call.
tip_upgrade::BuildingReader g_building_reader = nullptr;
tip_upgrade::TechReader g_tech_reader = nullptr;

}  // namespace

namespace tip_upgrade {
void HandDownBuildings(BuildingReader read) { g_building_reader = read; }
void HandDownTechs(TechReader read) { g_tech_reader = read; }
}  // namespace tip_upgrade

// The kind travels as the event's integer and v[0] to v[4] as texts 1 to 5. What they mean depends
// on the kind: for a hero they are id, old level, old HP, old attack and old bar share, as Open
// reads them.
void g_fnOpenUpgradeDetailUI(int kind, const std::array<std::string, 5>& v) {
  Raise(EVTID::UPGRADE_SUC_DETAIL_OPEN, engine::Args(kind, v[0], v[1], v[2], v[3], v[4]));
}

void CUpgradeEffectMgr::AddEffect(int upgrade_type, Values values) {
  arr_upgrade_effect.push_back({upgrade_type, std::move(values)});
  // Only an entry that finds the queue empty starts it; a later one is reached through the end
  // step of the tip before it. Outside the main states, or under the loading screen, the entry
  // just waits, and entering a main state plays it.
  if (arr_upgrade_effect.size() == 1 && InPlayState() && !LoadingShows()) PlayerEffect();
}

void CUpgradeEffectMgr::PlayerEffect() {
  if (arr_upgrade_effect.empty()) {
    Raise(EVTID::UPGRADE_SUC_DETAIL_CLOSE);
    return;
  }
  // A copy, not a reference: handling the event can take the head out of the queue, as Open does
  // for an unknown kind, while the values are still in use.
  const CUpgradeEffectInfo head = arr_upgrade_effect.front();
  g_fnOpenUpgradeDetailUI(head.upgrade_type, head.values);
}

void CUpgradeEffectMgr::RemoveEffect(int position) {
  // Positions count from 1. One out of range is ignored, so removing the head of an empty queue
  // does nothing.
  if (position < 1 || position > static_cast<int>(arr_upgrade_effect.size())) return;
  arr_upgrade_effect.erase(arr_upgrade_effect.begin() + (position - 1));
}

// ---------------------------------------------------------------- pieces

CTipUpgradePrefabBase::CTipUpgradePrefabBase(std::string_view type_name, engine::Scene* scene, std::string_view layout,
                                             std::string name)
    : CPrefabGui(type_name) {
  Load(scene, layout, std::move(name));
  SetButton(btn_close, [this](const engine::ControlInput&) { OnClose(); }, EBtnSoundType::Normal);
}

engine::DramaNode CTipUpgradePrefabBase::Node(const engine::Control* control, const char* event,
                                              std::string param) const {
  // Without a control the node carries the id -1.
  return g_fnMakeDramaTableEx(0, GetHandle(), control ? control->id : -1, event, std::move(param));
}

// A node that does nothing but wait; it sets the groups of steps in a drama apart.
engine::DramaNode CTipUpgradePrefabBase::Pause(double wait) const {
  engine::DramaNode node = g_fnMakeDramaTable();
  node.wait = wait;
  return node;
}

// Appends to drama_table, so it has to come after the table is assigned. The pauses added after it
// hold back the end step until the fade has had time to run.
void CTipUpgradePrefabBase::FadeOut(std::initializer_list<const engine::Control*> controls) {
  for (const engine::Control* control : controls) drama_table.push_back(Node(control, "curve_anim", kFadeOut));
}

void CTipUpgradePrefabBase::PlayDrama() {
  // A drama from an earlier showing is finished before its id is overwritten. ended is cleared
  // before the new drama starts, or its end step would return without moving the queue on.
  if (drama_id) FastRunFinishDrama(*drama_id);
  ended = false;
  drama_id = PlayUIDrama(drama_table, [this] { EndStep(); });
}

// Finishing the drama may already run EndStep through the drama's callback; the direct call then
// finds ended set and does nothing. Without a running drama, the direct call is what ends the tip.
void CTipUpgradePrefabBase::OnClose() {
  if (drama_id) FastRunFinishDrama(*drama_id);
  EndStep();
}

void CTipUpgradePrefabBase::EndStep() {
  // The drama's end and the close button both lead here, but one tip may take only one entry off
  // the queue. ended and drama_id are settled before the queue moves on, because Open looks at
  // this piece again when it replaces it and must find no drama left to finish.
  if (ended) return;
  ended = true;
  drama_id.reset();
  // The next tip may replace this piece: nothing of it is touched after.
  if (CUpgradeEffectMgr* queue = game_client::Find(&CGameClient::mgr_upgrade_effect)) {
    // The head is this tip's own entry, so it has to go before PlayerEffect, which would otherwise
    // open the same tip again.
    queue->RemoveEffect(1);
    queue->PlayerEffect();
  }
}

CTipUpgradeBuildingPrefab::CTipUpgradeBuildingPrefab(engine::Scene* scene, std::string name, int64_t type_id,
                                                     int64_t position, int64_t level)
    : CTipUpgradePrefabBase(kTypeName, scene, kLayout, std::move(name)) {
  // With no reader handed down the building is a default one, and the tip still plays and leaves
  // the queue.
  const tip_upgrade::SBuildingShown building =
      g_building_reader ? g_building_reader(type_id, position) : tip_upgrade::SBuildingShown{};
  lb_level->text = LevelText(building.name, level);
  // A building without an image leaves the one the layout has.
  if (building.image) img_building->image = *building.image;
  lb_finish->text = g_fnStringFormat("build_finish");
  // These start hidden and unfired, as the drama brings them in one by one.
  for (engine::Control* c : {img_building, lb_level, lb_finish}) c->visible = false;
  for (engine::Control* c : {par_left, par_right, par_stars, par_ring}) c->fired = false;
  // Built once here; VirtualShowed only plays it. The waits add up to 2.0 before the fade-out (0.3
  // + 0.1 + 0.4 + 0.1 + 0.1 + 1.0) and to 0.6 after it.
  drama_table = {
      Node(img_bg, "curve_anim", "/curve_anim/upgrade01.ca"), Node(img_bg, "visible", "1"), Pause(0.3),
      Node(img_building, "curve_anim", "/curve_anim/upgrade02.ca"), Node(img_building, "visible", "1"),
      Node(lb_finish, "curve_anim", "/curve_anim/upgrade_wenzi01.ca"), Node(lb_finish, "visible", "1"), Pause(0.1),
      Node(par_ring, "par_fire"), Pause(0.4),
      Node(par_left, "par_fire"), Node(par_right, "par_fire"), Pause(0.1),
      Node(lb_level, "curve_anim", "/curve_anim/upgrade_wenzi02.ca"), Node(lb_level, "visible", "1"), Pause(0.1),
      Node(par_stars, "par_fire"), Pause(1.0)};
  FadeOut({kWholeLayout, img_bg, lb_level, btn_close, lb_finish, img_building, par_left, par_right, par_stars,
           par_ring});
  drama_table.push_back(Pause(0.5));
  drama_table.push_back(Pause(0.1));
}

void CTipUpgradeBuildingPrefab::VirtualShowed() {
  PlayDrama();
  g_audio.fnPlaySfx("/sound/heroskill_discharge.wav");
}

CTipUpgradeTechPrefab::CTipUpgradeTechPrefab(engine::Scene* scene, std::string name, int64_t id)
    : CTipUpgradePrefabBase(kTypeName, scene, kLayout, std::move(name)), tech_id(id) {
  Fill();
}

void CTipUpgradeTechPrefab::Fill() {
  lb_finish->text = g_fnStringFormat("tech_finish");
  // No reader and an unknown id end the same way: a console line, with the level text and image
  // left as they are. The drama still plays, so the queue does not get stuck on such an entry.
  const std::optional<tip_upgrade::STechShown> tech = g_tech_reader ? g_tech_reader(tech_id) : std::nullopt;
  if (!tech) {
    Eng().console().Line("CTipUpgradeTechPrefab: no technology " + std::to_string(tech_id));
    return;
  }
  lb_level->text = tech->hide_level ? tech->name : LevelText(tech->name, tech->level);
  img_tech->image = tech->image;
}

void CTipUpgradeTechPrefab::VirtualShowed() {
  // Read again at the showing, as the technology may have changed since the piece was built.
  Fill();
  // Everything goes back to its starting state, so that each showing plays from the beginning.
  for (engine::Control* c : {lb_level, img_tech, lb_finish, img_wing_left, img_wing_right, img_wing_up, img_wing_down,
                             img_centre})
    c->visible = false;
  for (engine::Control* c : {par_glow, par_wings, par_burst}) c->fired = false;
  // A curve still running from an earlier showing would disturb the new one on the same control.
  for (engine::Control* c : {img_wing_left, img_wing_right, img_wing_up, img_wing_down, img_centre, lb_level, img_tech})
    c->StopCurve();
  // Assigning the table drops the steps of an earlier showing. The waits before the fade-out add
  // up to 2.03 (0.23 + 0.2 + 0.1 + 1.5).
  drama_table = {
      Node(img_wing_up, "curve_anim", "/curve_anim/tech_move_up.ca"), Node(img_wing_up, "visible", "1"),
      Node(img_wing_down, "curve_anim", "/curve_anim/tech_move_down.ca"), Node(img_wing_down, "visible", "1"),
      Node(lb_finish, "curve_anim", "/curve_anim/tech_text_move_down.ca"), Node(lb_finish, "visible", "1"), Pause(0.23),
      Node(img_tech, "curve_anim", "/curve_anim/tech_scale_up.ca"), Node(img_tech, "visible", "1"),
      Node(img_centre, "curve_anim", "/curve_anim/tech_scale_up.ca"), Node(img_centre, "visible", "1"), Pause(0.2),
      Node(img_wing_left, "visible", "1"), Node(img_wing_left, "curve_anim", "/curve_anim/tech_left_wing.ca"),
      Node(img_wing_right, "visible", "1"), Node(img_wing_right, "curve_anim", "/curve_anim/tech_right_wing.ca"),
      Pause(0.1),
      Node(par_burst, "par_fire"), Node(lb_level, "curve_anim", kFadeIn), Node(lb_level, "visible", "1"), Pause(1.5)};
  // The fade-out names the wings' particle twice, as the drama always did.
  FadeOut({lb_level, btn_close, lb_finish, img_tech, par_wings, img_wing_left, img_wing_right, img_wing_up,
           img_wing_down, img_centre, par_glow, par_wings, par_burst});
  drama_table.push_back(Pause(0.5));
  drama_table.push_back(Pause(0));
  PlayDrama();
  g_audio.fnPlaySfx("/sound/gethero_bgl.wav");
}

namespace {
// Null both when there is no hero book and when the hero is not owned, so callers need only one
// test.
CHeroInfo* OwnedHero(int64_t id) {
  const CHeroBook* heroes = hero_book::Find();
  return heroes ? heroes->GetHeroInfoHaveGotById(id) : nullptr;
}
}  // namespace

CTipUpgradeHeroPrefab::CTipUpgradeHeroPrefab(engine::Scene* scene, std::string name, int64_t id, int64_t level,
                                             int64_t hp, int64_t attack, double share)
    : CTipUpgradePrefabBase(kTypeName, scene, kLayout, std::move(name)),
      hero_id(id), last_lv(level), last_hp(hp), last_dp(attack), last_exp(share) {
  // The piece opens with the values from before the upgrade, as the event gave them; LevelStep
  // then moves them up to those of the hero.
  img_bust->image = "/image/icon/hero_bust/bust_" + std::to_string(id) + ".png";
  lb_level->text = "Lv." + g_fnNumberToSeparatorString(level);
  lb_hp->text = g_fnNumberToSeparatorString(hp);
  lb_atk->text = g_fnNumberToSeparatorString(attack);
  par_back->fired = true;
  par_front->fired = true;
  par_level->fired = false;
  for (engine::Control* label : lb_gain) label->visible = false;
  const CHeroInfo* hero = OwnedHero(id);
  if (!hero) Eng().console().Line("CTipUpgradeHeroPrefab: no owned hero " + std::to_string(id));
  const int64_t gained = hero ? std::max<int64_t>(hero->GetLevel() - level, 0) : 0;
  // Levels gained per pass of the bar. Up to threshold_value levels take one pass each; above that
  // a pass covers several. If the threshold were 5, a gain of 13 would give 13 / 5 = 2 levels a
  // pass, and the last pass would take what is left over.
  pre_lv = gained > threshold_value ? gained / threshold_value : 1;
}

void CTipUpgradeHeroPrefab::VirtualShowed() {
  const CHeroInfo* hero = OwnedHero(hero_id);
  double share = 0;
  int64_t gained = 0;
  if (hero) {
    gained = std::max<int64_t>(hero->GetLevel() - last_lv, 0);
    const int64_t full = hero->GetUpLevelExp();
    // At the top level the bar ends nearly full whatever the experience. Below it, a level without
    // a positive experience need keeps the share at 0 and avoids dividing by it.
    if (hero->GetLevel() >= kHeroMaxLevel) share = 0.99;
    else if (full > 0) share = static_cast<double>(hero->GetEXP()) / static_cast<double>(full);
  }
  // Shares near either end are drawn at a fixed place: 0.97 becomes 0.98, as does the 0.99 of the
  // top level, and 0.03 becomes 0.02, as does the 0 of a missing hero.
  if (share > 0.95) share = 0.98;
  if (share < 0.05) share = 0.02;
  if (gained > threshold_value) {
    around = threshold_value;
    // What the last pass adds, so that the steps sum to the exact gain. With a threshold of 5 and
    // a gain of 13, four passes of 2 levels make 8 and the fifth adds 5. In the other branch 0
    // means that the last pass is like the rest.
    fianl_up_lv = gained - (threshold_value - 1) * pre_lv;
  } else {
    around = static_cast<int>(gained);
    fianl_up_lv = 0;
  }
  CProgressBarNumDrama bar;
  // The bar runs from the old share to the new one with around full passes between. The event
  // named here comes back through the screen's handler, which calls LevelStep.
  bar.AddProgressValue(GetHandle(), pgb_exp->id, last_exp, share, around, kBarTime, "PROGRESSBAR_ROLL_AROUND");
  drama_table = std::move(bar.drama_table);
  // These waits keep the tip up after the bar has stopped; this drama has no fade-out.
  drama_table.push_back(Pause(4));
  drama_table.push_back(Pause(2));
  g_audio.fnPlaySfx("/sound/gethero_bgl.wav");
  PlayDrama();
}

void CTipUpgradeHeroPrefab::LevelStep() {
  // Counted before any return, so the tally follows the events and not the level steps made.
  ++passes_seen;
  // A pass from another bar, or one after the last step, changes nothing.
  if (index > around || ended) return;
  const CHeroInfo* hero = OwnedHero(hero_id);
  if (!hero) return;
  // The last pass takes the remainder, if there is one; the others take pre_lv.
  const int64_t step = (index == around && fianl_up_lv != 0) ? fianl_up_lv : pre_lv;
  last_lv += step;
  // The gain is the difference of the hero's own figures at the two levels, not one against the HP
  // and attack from the event. For a step from level 10 to 12 it compares level 12 with level 10.
  const auto [hp0, atk0] = hero->GetHpAndAtk(last_lv - step);
  const auto [hp1, atk1] = hero->GetHpAndAtk(last_lv);
  const std::string gain =
      g_fnStringFormat("hero_equip_hp_up", hp1 - hp0) + "\n" + g_fnStringFormat("hero_equip_atk_up", atk1 - atk0);
  lb_level->text = "Lv." + g_fnNumberToSeparatorString(last_lv);
  lb_hp->text = g_fnNumberToSeparatorString(hp1);
  lb_atk->text = g_fnNumberToSeparatorString(atk1);
  last_hp = hp1;
  last_dp = atk1;
  // The three gain labels take turns: steps 1, 2, 3 and 4 use labels 1, 2, 0 and 1. A gain can
  // thus still be on its way while the next one appears.
  const int k = index % 3;
  // The label may still be in the drama of three steps ago. That one is finished first, or its
  // closing "visible 0" would hide the new text too early.
  if (label_drama[k]) FastRunFinishDrama(*label_drama[k]);
  label_drama[k].reset();
  engine::Control* label = lb_gain[static_cast<std::size_t>(k)];
  label->visible = false;
  label->text = gain;
  if (index < threshold_value) {
    label_drama[k] = PlayUIDrama({Node(label, "visible", "1"), Node(label, "curve_anim", "/curve_anim/upg_hero_num.ca"),
                                  Pause(0.67), Node(label, "visible", "0")});
    ++index;
  } else {
    // The last step: further passes find it done.
    index = threshold_value + 1;
  }
}

CTipUpgradeVIPPrefab::CTipUpgradeVIPPrefab(engine::Scene* scene, std::string name, const std::string& before,
                                           const std::string& after)
    : CTipUpgradePrefabBase(kTypeName, scene, kLayout, std::move(name)) {
  // Both texts are shown just as the event gave them, with no number read from them.
  lb_before->text = before;
  lb_after->text = after;
}

void CTipUpgradeVIPPrefab::VirtualShowed() {
  // Each showing starts with everything hidden and the stars unfired, since the drama turns them
  // on itself.
  for (engine::Control* c : {lb_before, lb_after, img_left, img_right, img_vip_before, img_vip_after, img_bg})
    c->visible = false;
  for (engine::Control* c : par_stars) c->fired = false;
  drama_table = {Pause(0),
                 Node(img_left, "curve_anim", "/curve_anim/upg_vip_left.ca"), Node(img_left, "visible", "1"),
                 Node(img_right, "curve_anim", "/curve_anim/upg_vip_right.ca"), Node(img_right, "visible", "1"),
                 Pause(0.5)};
  // The curve comes before the visible step for each control, so that none is seen for a moment in
  // its resting state.
  for (const engine::Control* c : {img_vip_after, img_vip_before, lb_before, lb_after}) {
    drama_table.push_back(Node(c, "curve_anim", kFadeIn));
    drama_table.push_back(Node(c, "visible", "1"));
  }
  drama_table.push_back(Node(img_bg, "curve_anim", "/curve_anim/upg_background.ca"));
  drama_table.push_back(Node(img_bg, "visible", "1"));
  for (const engine::Control* c : par_stars) drama_table.push_back(Node(c, "par_fire"));
  drama_table.push_back(Pause(2));
  // The waits so far come to 2.5 (0 + 0.5 + 2), and the two pauses below give the fade 1.5 before
  // the end step.
  FadeOut({img_left, img_right, img_vip_before, lb_before, img_vip_after, lb_after, img_bg, par_stars[0], par_stars[1],
           par_stars[2]});
  drama_table.push_back(Pause(0.5));
  drama_table.push_back(Pause(1));
  g_audio.fnPlaySfx("/sound/tech_lightup.wav");
  PlayDrama();
}

// ---------------------------------------------------------------- the screen

CTipUpgradeUI::CTipUpgradeUI(std::string name) : CFramedScreen(std::move(name)) {
  unique_no_manage = true;
  // The frame's own close does nothing: a tip ends through its button or its drama, and both of
  // these also move the queue on.
  MakeFrame({.kind = EBgPrefabType::None, .close = [] {}, .hidden = true});
  SetEventCallback(EVTID::UPGRADE_SUC_DETAIL_OPEN, [this](const engine::EventArgs& args) { Open(args); });
  SetEventCallback(EVTID::UPGRADE_SUC_DETAIL_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::GE_GAME_STATE_ENTER, [this](const engine::EventArgs& args) {
    if (args.i != static_cast<int>(EGameState::Main) && args.i != static_cast<int>(EGameState::MainBase)) return;
    // A call still waiting is replaced, so entering both main states in quick succession plays the
    // queue once and not twice.
    CTimerData::Singleton().RemoveFun(enter_call_);
    enter_call_ = CTimerData::Singleton().AddFun(kEnterDelay, [this](const std::vector<Value>&) {
      // Forgotten as the call runs, so that neither a later state change nor the destructor tries
      // to remove it. If a tip is still up, PlayerEffect opens the same head again and Open
      // replaces the piece.
      enter_call_.reset();
      if (CUpgradeEffectMgr* queue = game_client::Find(&CGameClient::mgr_upgrade_effect)) queue->PlayerEffect();
    });
  });
  SetEventCallback(EVTID::PROGRESSBAR_ROLL_AROUND, [this](const engine::EventArgs&) {
    // The event does not say which bar it came from. If a replaced hero tip had 3 passes left, the
    // next 3 events are taken as its own and do not raise the level of the new tip.
    if (passes_to_skip_ > 0) {
      --passes_to_skip_;
      return;
    }
    // The type name is what makes the cast valid, as detail may hold any of the four kinds.
    if (detail && detail->TypeName() == CTipUpgradeHeroPrefab::kTypeName)
      static_cast<CTipUpgradeHeroPrefab*>(detail.get())->LevelStep();
  }, false);
}

CTipUpgradeUI::~CTipUpgradeUI() {
  // The timer list may be gone before the screens are.
  if (enter_call_ && CTimerData::Exists()) CTimerData::Singleton().RemoveFun(enter_call_);
  // Two calls are needed: the first unloads the piece retired earlier and retires the current one,
  // the second unloads that one too.
  Drop(std::move(detail));
  Drop(nullptr);
}

// Hides a piece and keeps it until the next call, which unloads its layout and destroys it. The
// delay is needed because Open can run inside the old piece's own EndStep or OnClose, and these
// must be able to return into a living object.
void CTipUpgradeUI::Drop(std::unique_ptr<CTipUpgradePrefabBase> piece) {
  // A drama left running finds no layout and, its piece gone, runs no end.
  if (retired_ && gui_scene) gui_scene->UnloadLayout(retired_->GetName());
  retired_ = std::move(piece);
  if (retired_) retired_->Visible(false);
}

void CTipUpgradeUI::Open(const engine::EventArgs& args) {
  if (detail) {
    // The old piece's drama ends here without its end step; its bar's passes left are skipped.
    detail->ended = true;
    // The passes left are added before the drama is finished, so that any it sends out at once
    // already meet the raised count.
    if (detail->TypeName() == CTipUpgradeHeroPrefab::kTypeName)
      passes_to_skip_ += static_cast<CTipUpgradeHeroPrefab*>(detail.get())->PassesLeft();
    // As ended is already set, an EndStep run from here returns at once and does not take the new
    // tip's entry off the queue.
    if (detail->drama_id) detail->FastRunFinishDrama(*detail->drama_id);
    Drop(std::move(detail));
  }
  // The retired piece's layout is still loaded under its own name. A fresh name for each opening
  // keeps the two apart, so that unloading by name cannot hit the new one.
  const std::string name = "TipUpgrade_" + std::to_string(++serial_);
  switch (static_cast<ETipUpgradeType>(args.i)) {
    case ETipUpgradeType::Building:
      detail = std::make_unique<CTipUpgradeBuildingPrefab>(gui_scene, name, WholeOf(args.Text(1), "building type"),
                                                           WholeOf(args.Text(2), "position"),
                                                           WholeOf(args.Text(3), "level"));
      break;
    case ETipUpgradeType::Tech:
      detail = std::make_unique<CTipUpgradeTechPrefab>(gui_scene, name, WholeOf(args.Text(1), "technology"));
      break;
    case ETipUpgradeType::Hero:
      detail = std::make_unique<CTipUpgradeHeroPrefab>(gui_scene, name, WholeOf(args.Text(1), "hero"),
                                                       WholeOf(args.Text(2), "level"), WholeOf(args.Text(3), "HP"),
                                                       WholeOf(args.Text(4), "attack"), ShareOf(args.Text(5)));
      break;
    case ETipUpgradeType::Vip:
      detail = std::make_unique<CTipUpgradeVIPPrefab>(gui_scene, name, args.Text(1), args.Text(2));
      break;
    default:
      // An unknown kind can never show: it leaves the queue so that the next one can.
      Eng().console().Line("CTipUpgradeUI: no tip of kind " + std::to_string(args.i));
      // detail is empty by now. PlayerEffect can enter Open again for the next entry and set it
      // there, so nothing may follow but the return.
      if (CUpgradeEffectMgr* queue = game_client::Find(&CGameClient::mgr_upgrade_effect)) {
        queue->RemoveEffect(1);
        queue->PlayerEffect();
      }
      return;
  }
  // Hidden until VirtualShow brings it up, which is where the showing and its drama begin.
  detail->Visible(false);
  Init();
}

void CTipUpgradeUI::VirtualShow() {
  ShowFrame();
  if (detail) detail->Visible(true, true);
}

void CTipUpgradeUI::VirtualHide() {
  HideFrame();
  // Only hidden, not dropped: the close event can come out of this piece's own EndStep. It stays
  // in detail until the next Open or the destructor retires it.
  if (detail) detail->Visible(false);
}

SCREEN_MODULE_SETUP(ui_tip_upgrade, CTipUpgradeUI)

}  // namespace game
