/*
 * Shows the stop notice while the announced stop is still ahead and renews its text from the
 * shutdown manager once a second. The controller owns the timer and decides on visibility, while
 * the panel fetches its text and fits its height to it. Opening and closing both come through
 * events, and the back button is tied to the closing one.
 */
#include "game/script/ui_stop_server_main.h"

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/shut_down.h"
#include "game/script/hyperlink_processer.h"

namespace game {

namespace {

// Without the shutdown manager the result is 0, which VirtualShow takes as a stop already past, so
// the panel stays hidden.
int64_t CloseTime() {
  const CShutDown* shut_down = game_client::Find(&CGameClient::mgr_shutdown);
  return shut_down ? shut_down->GetStopServerSeconds() : 0;
}

}  // namespace

CStopServerMainPrefab::CStopServerMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  back_btn = CPimBackBtnPrefab::Closing(scene, TypeName(), EVTID::STOP_SERVER_MAIN_CLOSE);
  // The notice's text is a dictionary template: its links may do what trusted text may.
  HyperLink(rlb_text, [](const engine::LinkInput& in) {
    // Acting on the release alone makes one click follow the link once.
    if (in.action != engine::MouseAction::Up) return;
    if (CHyperLinkProcesser* links = game_client::Find(&CGameClient::hyper_link_processer)) {
      // The click position is handed over before the link is processed, so that it is already set
      // when Process runs.
      links->SetScreenParam(in.x, in.y);
      links->Process(in.link, ELinkOrigin::Trusted);
    }
  });
}

// When the manager, the player's attributes or a new text is missing, the label keeps what it last
// showed.
void CStopServerMainPrefab::Refresh() {
  const CShutDown* shut_down = game_client::Find(&CGameClient::mgr_shutdown);
  if (!shut_down || !g_game_client->player_attribute) return;
  const std::string name = g_game_client->player_attribute->GetRoleName();
  if (auto text = shut_down->NoticeText(name, Eng().server_clock().Now())) rlb_text->text = std::move(*text);
}

// The text must be filled before it is measured, as all heights derive from it: a text 100 high
// gives a text background of 110 and a panel of 128. The timer's refreshes change the text without
// sizing the panel again.
void CStopServerMainPrefab::VirtualShowed() {
  back_btn->EnableThis();
  Refresh();
  const engine::TextMetrics& metrics = Eng().gui().metrics();
  metrics.AdjustSize(*rlb_text);
  const double text_height = rlb_text->height;
  img_text_bg->height = text_height + 10;
  img_bg->height = text_height + 28;
  SetSize(img_bg->width, text_height + 28);
}

void CStopServerMainPrefab::VirtualHided() { back_btn->DisableThis(); }

CStopServerMainUI::CStopServerMainUI(std::string name) : CUIBaseController(std::move(name)) {
  stop_server_main = CreatePrefab<CStopServerMainPrefab>(gui_scene);
  stop_server_main->Visible(false);
  SetEventCallback(EVTID::STOP_SERVER_MAIN_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::STOP_SERVER_MAIN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

void CStopServerMainUI::VirtualShow() {
  if (CloseTime() > Eng().server_clock().Now()) stop_server_main->Visible(true, true);
  // The timer starts even when the panel stays hidden; the -1 test keeps a repeated show from
  // creating a second one.
  if (timer == -1) timer = CreateTimer(1.0);
}

void CStopServerMainUI::VirtualHide() {
  stop_server_main->Visible(false);
  if (timer != -1) DestroyTimer(timer);
  // Back to -1, so that the next show creates a timer again.
  timer = -1;
}

void CStopServerMainUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id == timer) stop_server_main->Refresh();
}

SCREEN_MODULE_SETUP(ui_stop_server_main, CStopServerMainUI)

}  // namespace game
