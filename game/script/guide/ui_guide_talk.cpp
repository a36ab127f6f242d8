/*
 * Plays the tutorial's dialogue line by line and its one-shot particle effect. The open event and
 * each press on a box's touch button lead to NextTalkShow, which takes one record from the
 * tutorial manager and hands it to both speaker boxes, or raises the close event when none is
 * left. A box shows its record at once or, when the record has a start time, holds it until the
 * frame timer has counted that far. The particle screen works alone: its event sets the image and
 * fires it, and its own timer closes the screen once the effect is over.
 */
#include "game/script/guide/ui_guide_talk.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_event.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

namespace {

constexpr double kFade = 0.15;
constexpr double kFrame = 1.0 / 60;

void FadeOutBox(CPrefabGui& box) { box.Visible(false, std::nullopt, true, -1, kFade); }

}  // namespace

// Keeps the layout's sizes and positions before any line is shown. TalkShow computes from these
// values, so the growth for one long line does not carry over to the next.
CGuideTalkBasePrefab::CGuideTalkBasePrefab(std::string_view type_name, engine::Scene* scene, const char* layout,
                                           const char* side_curve, bool is_left)
    : CPrefabGui(type_name), left(is_left) {
  Load(scene, layout);
  if (gui) gui->SetModal(true);
  layout_content_height = rlb_content->height;
  layout_bg_height = img_bg->height;
  layout_arrow_y = img_arrow->y;
  layout_y = gui ? gui->y() : 0;
  // The box does not advance itself: it raises an event, and the screen moves both boxes on
  // together.
  SetButton(btn_touch, [](const engine::ControlInput&) { Raise(EVTID::GUIDE_NEXT_TALK); }, EBtnSoundType::Normal);
  for (engine::Control* c : {lb_name, img_frame, img_nameplate}) c->AddCurve("/curve_anim/yindao_kuang.ca", engine::CurveKind::Plain);
  img_portrait->AddCurve("/curve_anim/yindao_ren_zuo.ca", engine::CurveKind::Plain);
  img_arrow->AddCurve("/curve_anim/yindao_jiantou.ca", engine::CurveKind::Plain);
  rlb_content->AddCurve(side_curve, engine::CurveKind::Plain);
  img_bg->AddCurve(side_curve, engine::CurveKind::Plain);
  // The background's curve brings back the text and the arrow that PlayMoveInAni hid, so they
  // appear with the box in place and not while it moves.
  SetCurveAnimCallback(img_bg, 0, [this](int) {
    TalkContentSetVisible(true);
    img_arrow->PlayCurve(0, true, false);
  });
}

void CGuideTalkBasePrefab::TalkContentSetVisible(bool visible) {
  rlb_content->visible = visible;
  img_arrow->visible = visible;
}

void CGuideTalkBasePrefab::SetBackGroundAlpha(double alpha) {
  // A button without a foreground colour starts from the default colour; only the alpha is
  // replaced, and both layers get the result.
  engine::Color c = btn_touch->foreground.value_or(engine::Color{});
  c.a = alpha;
  btn_touch->foreground = c;
  btn_touch->background = c;
}

void CGuideTalkBasePrefab::PlayMoveInAni() {
  for (engine::Control* c : {img_portrait, img_bg, img_frame, img_nameplate}) c->PlayCurve(0, false, false);
  TalkContentSetVisible(false);
}

void CGuideTalkBasePrefab::PlayMoveOutAni() {
  FadeOutBox(*this);
  TalkContentSetVisible(false);
}

// A record with a start time above 0 is only stored and the box hidden; UpdateCurrInfoImage shows
// it later. With 0 it is shown here.
void CGuideTalkBasePrefab::TalkShow(const CGuideTalkInfo& info) {
  talk_info = info;
  start_time = info.start_time;
  run_time = 0;
  if (start_time > 0) {
    Visible(false);
    return;
  }
  Visible(true, true);
  lb_name->text = info.charname;
  rlb_content->text = info.talk_content;
  // The box grows for a long text but never gets smaller than its layout. With a layout height of
  // 100 and a text of 140, d is 40: text area and background grow by 40, the arrow moves down by
  // 40 and the whole box moves up by 40, so its lower edge stays where it was. A text of 60 gives
  // d 0.
  const double h = std::max(Eng().gui().metrics().TextHeight(*rlb_content), layout_content_height);
  const double d = h - layout_content_height;
  rlb_content->height = h;
  img_bg->height = layout_bg_height + d;
  // The arrow's curve is halted while its y is changed, then resumed with the same index if one
  // was running.
  const std::optional<int> running = img_arrow->playing_curve();
  img_arrow->StopCurve();
  img_arrow->y = layout_arrow_y + d;
  if (running) img_arrow->PlayCurve(*running, true, false);
  if (gui) gui->SetPosition(gui->x(), layout_y - d);
  VirtualTalkShow();
}

// Fills in the side's own portrait and animations from the shared record. It reads talk_info
// without a test, so a caller must have set it; TalkShow stores it first and UpdateCurrInfoImage
// returns early without it.
void CGuideTalkBasePrefab::VirtualTalkShow() {
  const CGuideTalkInfo& t = *talk_info;
  if (left ? t.play_left_in_ani : t.play_right_in_ani) PlayMoveInAni();
  // Comes second, so when a record asks for both animations the box ends up fading out.
  if (left ? t.play_left_out_ani : t.play_right_out_ani) PlayMoveOutAni();
  img_portrait->image = left ? t.image_left : t.image_right;
  img_portrait->scale_x = left ? t.left_scale_x : t.right_scale_x;
  img_portrait->scale_y = 1;
}

void CGuideTalkBasePrefab::UpdateCurrInfoImage(double elapsed) {
  // A start_time of 0 means that no line is waiting, which is the usual case on a tick.
  if (start_time == 0 || !talk_info) return;
  run_time += elapsed;
  if (run_time < start_time) return;
  Visible(true, false);
  lb_name->text = talk_info->charname;
  rlb_content->text = talk_info->talk_content;
  VirtualTalkShow();
  run_time = 0;
  // Ends the wait; without this the line would be shown again on later ticks. The copy in
  // talk_info keeps its own start time.
  start_time = 0;
}

CGuideTalkLeftPrefab::CGuideTalkLeftPrefab(engine::Scene* scene)
    : CGuideTalkBasePrefab(kTypeName, scene, kLayout, "/curve_anim/yindao_ping_zuo.ca", true) {}

CGuideTalkRightPrefab::CGuideTalkRightPrefab(engine::Scene* scene)
    : CGuideTalkBasePrefab(kTypeName, scene, kLayout, "/curve_anim/yindao_ping_you.ca", false) {}

CGuideTalkUI::CGuideTalkUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  gui_guide_talk_left = CreatePrefab<CGuideTalkLeftPrefab>(gui_scene);
  gui_guide_talk_right = CreatePrefab<CGuideTalkRightPrefab>(gui_scene);
  gui_guide_talk_left->Visible(false);
  gui_guide_talk_right->Visible(false);
  SetEventCallback(EVTID::GUIDE_TALK_OPEN, [this](const engine::EventArgs& args) {
    bg_alpha = args.i;
    // If the dialogue is already open, the event moves it on to the next line instead of opening
    // it again.
    if (IsShowing())
      NextTalkShow();
    else
      Init();
  });
  SetEventCallback(EVTID::GUIDE_NEXT_TALK, [this](const engine::EventArgs&) { NextTalkShow(); }, false);
  for (int id : {static_cast<int>(EVTID::GUIDE_TALK_CLOSE), static_cast<int>(EVTID::GE_GUIDE_ACTION_FINISH),
                 static_cast<int>(EVTID::GE_GUIDE_FINISH), static_cast<int>(EVTID::GE_GUIDE_CANCEL)})
    SetEventCallback(id, [this](const engine::EventArgs&) { Close(); }, false);
}

void CGuideTalkUI::NextTalkShow() {
  CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide);
  // A missing tutorial manager counts as an empty queue and closes the dialogue.
  std::optional<CGuideTalkInfo> info = guide ? guide->PopupGuideTalkInfo() : std::nullopt;
  if (!info) {
    Raise(EVTID::GUIDE_TALK_CLOSE);
    return;
  }
  // The casts give the two pointers one common type, which the braced list needs.
  for (CGuideTalkBasePrefab* box : {static_cast<CGuideTalkBasePrefab*>(gui_guide_talk_left),
                                    static_cast<CGuideTalkBasePrefab*>(gui_guide_talk_right)}) {
    const bool shown = box->left ? info->left_show : info->right_show;
    if (!shown) {
      FadeOutBox(*box);
      continue;
    }
    box->SetBackGroundAlpha(0);
    box->TalkShow(*info);
    // Both boxes receive the same text, so the one that is not speaking has its text and arrow
    // hidden.
    if (box->left != info->is_lefttalk) box->TalkContentSetVisible(false);
  }
}

void CGuideTalkUI::VirtualShow() {
  // Created before the first line is taken: with an empty queue NextTalkShow raises the close
  // event, and VirtualHide can then find the timer and destroy it.
  if (frame_timer == -1) frame_timer = CreateTimer(kFrame);
  NextTalkShow();
}

void CGuideTalkUI::VirtualHide() {
  FadeOutBox(*gui_guide_talk_left);
  FadeOutBox(*gui_guide_talk_right);
  bg_alpha = 1;
  if (frame_timer != -1) DestroyTimer(frame_timer);
  frame_timer = -1;
}

void CGuideTalkUI::VirtualTimer(engine::TimerId timer_id, double, double elapsed, double, double) {
  if (timer_id != frame_timer) return;
  gui_guide_talk_left->UpdateCurrInfoImage(elapsed);
  gui_guide_talk_right->UpdateCurrInfoImage(elapsed);
}

CGuideParticlePrefab::CGuideParticlePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  if (gui) gui->SetTouchThrough(true);
}

CGuideParticleUI::CGuideParticleUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  g_guideFuncAddExcludeHideUI(kTypeName);
  ui_main = CreatePrefab<CGuideParticlePrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::GUIDE_PARTICLE_PLAY, [this](const engine::EventArgs& args) {
    // A second play event while the screen shows reuses it and its timer, and just changes the
    // image and fires again.
    if (!IsShowing()) Init();
    ui_main->Visible(true, true);
    ui_main->par_effect->image = args.Text(1);
    Eng().gui().FireParticle(*ui_main->par_effect);
  });
  SetEventCallback(EVTID::GUIDE_PARTICLE_CLOSE, [this](const engine::EventArgs&) { Close(); });
}

void CGuideParticleUI::VirtualShow() {
  if (frame_timer == -1) frame_timer = CreateTimer(kFrame);
}

void CGuideParticleUI::VirtualHide() {
  ui_main->Visible(false);
  if (frame_timer != -1) DestroyTimer(frame_timer);
  frame_timer = -1;
}

void CGuideParticleUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  // The effect's end is found by polling: the first tick on which the particle is no longer fired
  // closes the screen.
  if (timer_id == frame_timer && !ui_main->par_effect->fired) Close();
}

SCREEN_MODULE_SETUP(ui_guide_talk, CGuideTalkUI, CGuideParticleUI)

}  // namespace game
