/*
 * Shows newly got heroes one after another on a single screen. Each add event queues a hero and
 * starts a timer if none runs; the first tick marks the queue as playing and raises the open
 * event. Opening takes the front hero, fills the prefab and starts its animation, and closing
 * moves on to the next. Once the queue is empty the timer is destroyed, and a later add starts the
 * cycle again. Heroes added during playback simply join the end.
 */
#include "game/script/ui_get_hero_common.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/ui_timer.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

namespace {

constexpr double kTick = 1.0 / 30;

}  // namespace

// Raises one add event per id, in order, so the heroes appear in the order of the list.
void g_fnOpenGetHeroArrays(const std::vector<int64_t>& hero_ids) {
  for (int64_t id : hero_ids) Raise(EVTID::GET_HERO_COMMON_ADD, engine::Args(static_cast<int>(id)));
}

CDiscoveryResultLeaderBigIconPrefab::CDiscoveryResultLeaderBigIconPrefab(engine::Scene* scene, std::string name)
    : CPrefabGui(kTypeName) {
  Load(scene, kLayout, name);
  back_btn = std::make_unique<CPimBackBtnPrefab>(scene, name + "_" + CPimBackBtnPrefab::kTypeName);
  back_btn->SetBackGroundColor(0, 0, 0, 1);
  back_btn->Back_Clicked.AddFunction(this, this, std::function<void()>([] {
    Raise(EVTID::DISCOVERY_RESULT_HIDE_LEADER_BIG_ICON);
    Raise(EVTID::GUIDE_ON_DISCOVERY_RESULT_END);
  }));
  back_btn->DisableThis();
}

// The controls the animation reveals. StartDisplay hides them before playing and VirtualHided
// resets them, so a control added to the animation belongs here too. The title is left out because
// the VirtualShowed methods set it.
std::vector<engine::Control*> CDiscoveryResultLeaderBigIconPrefab::Content() const {
  return {img_hero,   lb_name,         img_name_bg,    img_arrow_right, img_arrow_left,
          par_hero_1, par_arrow_right, par_arrow_left, par_hero_2,      par_hero_3};
}

void CDiscoveryResultLeaderBigIconPrefab::ShowContent(const std::string& image, const std::string& name, int64_t id) {
  hero_id = id;
  // An empty image or name keeps the one shown before. The name goes through g_fnStringFormat, so
  // it is passed as a text key.
  if (!image.empty()) img_hero->image = image;
  if (!name.empty()) lb_name->text = g_fnStringFormat(name);
}

void CDiscoveryResultLeaderBigIconPrefab::StartDisplay() {
  // Everything starts hidden, since the nodes below switch each control on at its turn.
  for (engine::Control* c : Content()) c->visible = false;
  const uint64_t h = GetHandle();
  auto node = [h](int control, double wait, const char* event, std::string param = "") {
    return engine::DramaNode{h, control, wait, event, std::move(param)};
  };
  const std::vector<engine::DramaNode> nodes = {
      node(par_arrow_right->id, 0, "visible", "1"),
      node(par_arrow_right->id, 0, "par_fire"),
      node(par_arrow_right->id, 0, "curve_anim", "/curve_anim/hero_result_moveright.ca;1"),
      node(par_arrow_left->id, 0, "visible", "1"),
      node(par_arrow_left->id, 0, "par_fire"),
      node(par_arrow_left->id, 0, "curve_anim", "/curve_anim/hero_result_moveleft.ca;1"),
      node(img_name_bg->id, 0, "visible", "1"),
      node(img_name_bg->id, 0, "curve_anim", "/curve_anim/hero_result_ditu.ca"),
      node(img_arrow_right->id, 0, "visible", "1"),
      node(img_arrow_right->id, 0, "curve_anim", "/curve_anim/hero_result_moveright.ca;1"),
      node(img_arrow_left->id, 0, "visible", "1"),
      node(img_arrow_left->id, 0, "curve_anim", "/curve_anim/hero_result_moveleft.ca;1"),
      node(-1, 0.06, "empty"),
      node(par_hero_1->id, 0, "par_fire"),
      node(par_hero_1->id, 0, "visible", "1"),
      node(par_hero_2->id, 0, "par_fire"),
      node(par_hero_2->id, 0, "visible", "1"),
      node(img_hero->id, 0, "visible", "1"),
      node(img_hero->id, 0, "curve_anim", "/curve_anim/hero_result_hero_scale.ca"),
      node(-1, 0.4, "empty"),
      node(par_hero_3->id, 0, "visible", "1"),
      node(par_hero_3->id, 0, "par_fire"),
      node(-1, 0.8, "empty"),
      node(lb_name->id, 0, "visible", "1"),
      node(lb_name->id, 0, "curve_anim", "/curve_anim/hero_result_zitimingzi_scale.ca"),
      node(-1, 0.5, "empty"),
  };
  PlayUIDrama(nodes);
  // Drops the sounds still pending from an earlier display, which would otherwise play into this
  // one.
  for (int call : sound_calls_) CTimerData::Singleton().RemoveFun(call);
  sound_calls_ = {
      CTimerData::Singleton().AddFun(0.06, [](const std::vector<Value>&) { g_audio.fnPlaySfx(kSoundStart); }),
      CTimerData::Singleton().AddFun(0.2, [](const std::vector<Value>&) { g_audio.fnPlaySfx(kSoundName); }),
  };
}

void CDiscoveryResultLeaderBigIconPrefab::VirtualShowed() {
  lb_title->visible = false;
  back_btn->EnableThis();
}

void CDiscoveryResultLeaderBigIconPrefab::VirtualHided() {
  back_btn->DisableThis();
  // Closing early must also cancel sounds not yet played, or they would be heard after the screen
  // is gone.
  for (int call : sound_calls_) CTimerData::Singleton().RemoveFun(call);
  sound_calls_.clear();
  for (engine::Control* c : Content()) {
    // Curves and particles are stopped as well as hidden, so the next hero doesn't start with
    // remains of this one's animation.
    c->StopCurve();
    c->fired = false;
    c->visible = false;
  }
}

CGetHeroCommonPrefab::CGetHeroCommonPrefab(engine::Scene* scene)
    : CDiscoveryResultLeaderBigIconPrefab(scene, "CGetHeroCommonPrefab") {
  back_btn->Back_Clicked.AddFunction(this, &hero_id, std::function<void()>([] { Raise(EVTID::GET_HERO_COMMON_CLOSE); }));
}

void CGetHeroCommonPrefab::VirtualShowed() {
  // The base call comes first because it hides the title; in the other order the title would stay
  // hidden.
  CDiscoveryResultLeaderBigIconPrefab::VirtualShowed();
  lb_title->visible = true;
  lb_title->text.clear();
}

CGetHeroCommonUI::CGetHeroCommonUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  hero_prefab = CreatePrefab<CGetHeroCommonPrefab>(gui_scene);
  hero_prefab->Visible(false);
  SetEventCallback(EVTID::GET_HERO_COMMON_ADD, [this](const engine::EventArgs& args) {
    const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
    CHeroInfo* hero = heroes ? heroes->GetHeroInfoHaveGotById(args.i) : nullptr;
    // An id the manager doesn't find among the heroes already got is dropped without a notice, and
    // so is any id while there is no manager.
    if (!hero) return;
    arr_hero.push_back(heroes->arr_hero_have_got.at(args.i));
    // One timer serves the whole queue: adding three heroes creates it for the first and leaves it
    // alone for the other two.
    if (play_timer == -1) play_timer = CreateTimer(kTick, -1);
  });
  SetEventCallback(EVTID::GET_HERO_COMMON_OPEN, [this](const engine::EventArgs&) {
    if (arr_hero.empty()) return;
    // Copied before pop_front, which destroys the queue's own element.
    const HeroPtr hero = arr_hero.front();
    arr_hero.pop_front();
    // The content is filled in before Init, as VirtualShow starts the animation on it.
    hero_prefab->ShowContent(hero->GetBustImg(), hero->GetName(), hero->GetId());
    Init();
  });
  SetEventCallback(EVTID::GET_HERO_COMMON_CLOSE, [this](const engine::EventArgs&) {
    // The current hero is closed before Next raises the open event for the following one.
    Close();
    Next();
  }, false);
}

void CGetHeroCommonUI::VirtualTimer(engine::TimerId, double, double, double, double) {
  // Starts the playback on the first tick; later ticks do nothing, because from then on closing a
  // hero is what brings up the next.
  if (playing) return;
  playing = true;
  Next();
}

void CGetHeroCommonUI::Next() {
  // A close event outside a playback ends here and opens nothing.
  if (!playing) return;
  if (!arr_hero.empty()) {
    Raise(EVTID::GET_HERO_COMMON_OPEN);
    return;
  }
  // Both playing and play_timer are reset, since the add handler creates a timer only at -1 and
  // the tick starts a playback only when none is running.
  playing = false;
  if (play_timer != -1) DestroyTimer(play_timer);
  play_timer = -1;
}

void CGetHeroCommonUI::VirtualShow() {
  hero_prefab->Visible(true);
  hero_prefab->StartDisplay();
}

void CGetHeroCommonUI::VirtualHide() { hero_prefab->Visible(false); }

SCREEN_MODULE_SETUP(ui_get_hero_common, CGetHeroCommonUI)

}  // namespace game
