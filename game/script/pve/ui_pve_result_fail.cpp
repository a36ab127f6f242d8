/*
 * Fills the advice panel shown after a lost mission and fits it to one of two forms. The
 * constructor records where the controls stand in the loaded layout; Init then chooses the full or
 * the compact form for a mission and places the controls from those records. The popup screen
 * hands the mission id of its open event to the panel's Init first and runs its own Init
 * afterwards.
 */
#include "game/script/pve/ui_pve_result_fail.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/pve/pve_mgr.h"

namespace game {

namespace {

std::pair<double, double> At(const engine::Control* c) { return {c->x, c->y}; }
std::pair<double, double> Size(const engine::Control* c) { return {c->width, c->height}; }
void Resize(engine::Control* c, std::pair<double, double> size, double shorter = 0) {
  c->width = size.first;
  c->height = size.second - shorter;
}

}  // namespace

CPveResultFailPrefab::CPveResultFailPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // Recorded once, before Init moves anything. Both branches of Init compute from these values and
  // not from the current ones, so repeated openings do not add up.
  row_ = At(img_main);
  hero_ = At(btn_hero);
  red_ = At(img_red);
  bg_1_ = Size(img_bg_1);
  bg_2_ = Size(img_bg_2);
  bar_ = Size(img_bar);
  size_ = GetSize();
  position_ = GetPosition();
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::PVE_RESULT_FAIL_CLOSE); }, EBtnSoundType::Close);
  SetButton(btn_hero, [](const engine::ControlInput&) { Raise(EVTID::HERO_MAIN_OPEN); }, EBtnSoundType::Normal);
  Visible(false);
}

void CPveResultFailPrefab::ShowRecommendSoldier(bool visible) {
  for (engine::Control* c : img_frames) c->visible = visible;
  for (engine::Control* c : {img_main, img_sub, lb_advice, lb_main, lb_sub}) c->visible = visible;
}

void CPveResultFailPrefab::Init(int mission_id) {
  lb_title->text = g_fnStringFormat("pve_fail_title");
  lb_heading->text = g_fnStringFormat("pve_recommend_soldier");
  lb_advice->text = g_fnStringFormat("pve_promote_hero");
  lb_main->text = g_fnStringFormat("pve_fail_main_force");
  lb_sub->text = g_fnStringFormat("pve_fail_reinforcements");
  const CPveBattleMgr* battles = game_client::Find(&CGameClient::pve_battle_mgr);
  // The recommendation lookups take the last three digits: mission 2015 is asked for as 15.
  const int id = mission_id % 1000;
  const std::vector<SRecommendSoldier> recommended = battles ? battles->GetRecommendSoldierInfo(id) : std::vector<SRecommendSoldier>{};
  // Both images need an entry; with fewer than two, each keeps the image it already had.
  if (recommended.size() >= 2) {
    img_main->image = recommended[0].image;
    img_sub->image = recommended[1].image;
  }
  const CCornerMgr* corners = game_client::Find(&CGameClient::mgr_corner);
  img_red->visible = corners && corners->ShowCorner(ECornerType::Hero) == ECorner::RedPoint;
  // Without a battle manager there is nothing to recommend, so the compact form is used.
  compact_ = !battles || battles->IsRecommendSoldierSameWithSelected(id);
  if (compact_) {
    ShowRecommendSoldier(false);
    // The height of the hidden hero row. With img_main at y 100 and btn_hero at y 220, d is 120:
    // the button takes y 100, and the red mark's y, both background heights and the panel height
    // each drop by 120.
    const double d = hero_.second - row_.second;
    btn_hero->x = hero_.first, btn_hero->y = row_.second;
    img_red->x = red_.first, img_red->y = red_.second - d;
    lb_heading->text = g_fnStringFormat("pve_promote_hero");
    Resize(img_bg_1, bg_1_, d);
    Resize(img_bg_2, bg_2_, d);
    Resize(img_bar, bar_, 30);
    SetSize(size_.first, size_.second - d);
    SetPosition(position_.first, position_.second + 70);
  } else {
    // The same prefab serves each opening, so whatever the compact branch changes must be set back
    // here; a new change there needs its counterpart in this branch.
    ShowRecommendSoldier(true);
    btn_hero->x = hero_.first, btn_hero->y = hero_.second;
    img_red->x = red_.first, img_red->y = red_.second;
    Resize(img_bg_1, bg_1_);
    Resize(img_bg_2, bg_2_);
    Resize(img_bar, bar_);
    SetSize(size_.first, size_.second);
    SetPosition(position_.first, position_.second);
  }
}

CPveResultFailUI::CPveResultFailUI(std::string name) : CCommonPopupUI(std::move(name), EVTID::PVE_RESULT_FAIL_CLOSE) {
  ui_main = CreatePopupPiece<CPveResultFailPrefab>();
  SetEventCallback(EVTID::PVE_RESULT_FAIL_OPEN, [this](const engine::EventArgs& args) {
    ui_main->Init(args.i);
    Init();
  });
}

SCREEN_MODULE_SETUP(ui_pve_result_fail, CPveResultFailUI)

}  // namespace game
