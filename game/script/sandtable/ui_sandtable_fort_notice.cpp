/*
 * Shows the fort notice as plain text or in an edit box, and sends changed text to
 * CAllianceFortMgr. The open event compares the player with the fort's chairman to pick the page,
 * and both pages read the text from the manager when shown. The edit page keeps the last loaded
 * text as a baseline and sends only a difference from it. A refresh event reloads the page in use.
 */
#include "game/script/sandtable/ui_sandtable_fort_notice.h"

#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/parameter_def.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

int64_t Limit() { return g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_FORTRESS_NOTICE_LIMIT_NUM, 0).AsInt(); }
// A missing manager and a blank notice both come back as an empty string, so the pages show the
// same placeholder for either.
std::string Notice() {
  const CAllianceFortMgr* forts = game_client::Find(&CGameClient::mgr_alliance_fort);
  return forts ? forts->GetNotice() : "";
}
void CloseNotice(const engine::ControlInput&) { Raise(EVTID::SANDTABLE_FORT_NOTICE_CLOSE); }

}  // namespace

CSandtableFortNoticePrefab::CSandtableFortNoticePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_close, &CloseNotice, EBtnSoundType::Close);
}

void CSandtableFortNoticePrefab::VirtualShowed() {
  lb_title->text = g_fnStringFormat("fort_notice_title");
  Update();
}

void CSandtableFortNoticePrefab::Update() {
  const std::string notice = Notice();
  empty = notice.empty();
  lb_notice->text = empty ? g_fnStringFormat("fort_notice_nothing") : notice;
}

CSandtableFortNoticeEditPrefab::CSandtableFortNoticeEditPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_close, [this](const engine::ControlInput& in) {
    // What was typed is dropped.
    ed_notice->text = content;
    CloseNotice(in);
  }, EBtnSoundType::Close);
  SetButton(btn_confirm, [this](const engine::ControlInput&) { Confirm(); }, EBtnSoundType::Normal);
}

void CSandtableFortNoticeEditPrefab::VirtualShowed() {
  lb_title->text = g_fnStringFormat("fort_notice_title");
  const int64_t limit = Limit();
  // Range check before narrowing to int: a limit of 200 gives 200, while 0, a negative value or
  // anything from INT32_MAX up gives 0.
  ed_notice->max_chars = limit > 0 && limit < INT32_MAX ? static_cast<int>(limit) : 0;
  SetEditingCallBack(ed_notice, [this](const engine::ControlInput& in) {
    if (in.event == engine::GuiEvent::EditBegin) {
      // The placeholder is real text in the box, so it has to go before typing starts; an existing
      // notice stays for editing.
      if (empty) ed_notice->text.clear();
      return;
    }
    if (in.event != engine::GuiEvent::EditEnd) return;
    if (ed_notice->text.empty()) {
      ed_notice->text = g_fnStringFormat("fort_notice_nothing");
      empty = true;
      ShowCount(0);
    } else {
      // With the flag cleared, Confirm takes the box's text as a notice and not as the
      // placeholder.
      empty = false;
      ShowCount(g_fnGetStrlengthInTextbox(ed_notice->text));
    }
  });
  Update();
}

void CSandtableFortNoticeEditPrefab::ShowCount(int64_t width) {
  lb_count->text = std::to_string(width) + g_fnStringFormat("lang_common_slash") + std::to_string(Limit());
}

void CSandtableFortNoticeEditPrefab::Update() {
  const std::string notice = Notice();
  empty = notice.empty();
  ed_notice->text = empty ? g_fnStringFormat("fort_notice_nothing") : notice;
  // Baseline for Confirm and the close button; the placeholder is kept out of it.
  content = empty ? "" : ed_notice->text;
  ShowCount(g_fnGetStrlengthInTextbox(content));
}

// While the placeholder shows, the text counts as empty: blank against blank sends nothing, but
// clearing an existing notice sends an empty string. The baseline is not moved here; Update does
// that.
void CSandtableFortNoticeEditPrefab::Confirm() {
  const std::string text = empty ? "" : ed_notice->text;
  if (text == content) return;
  if (CAllianceFortMgr* forts = game_client::Find(&CGameClient::mgr_alliance_fort)) forts->EditNotice(text);
}

CSandtableFortNoticeUI::CSandtableFortNoticeUI(std::string name)
    : CSandtableFortFramedUI(std::move(name), EVTID::SANDTABLE_FORT_NOTICE_CLOSE, true, EBgPrefabType::None) {
  unique_no_manage = true;
  ui_read = CreatePrefab<CSandtableFortNoticePrefab>(gui_scene);
  ui_edit = CreatePrefab<CSandtableFortNoticeEditPrefab>(gui_scene);
  ui_read->Visible(false);
  ui_edit->Visible(false);
  SetEventCallback(EVTID::SANDTABLE_FORT_NOTICE_OPEN, [this](const engine::EventArgs& args) {
    const CAllianceFortMgr* forts = game_client::Find(&CGameClient::mgr_alliance_fort);
    const CAllianceFortInfo* info = forts ? forts->GetFortInfo(args.i) : nullptr;
    const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
    // Only which page is offered; the server decides whether an edit is allowed.
    const bool chairman = info && player && info->GetChairmanId() == player->GetRoleIdString();
    // Page() depends on tab, so the old page must be hidden before tab changes; in the other order
    // it would stay on screen.
    if (IsShowing()) Page()->Visible(false);
    // Without fort data or a player, the read page is chosen.
    tab = chairman ? 2 : 1;
    if (IsShowing()) Page()->Visible(true, true);
    Init();
  });
  SetEventCallback(EVTID::SANDTABLE_FORT_NOTICE_REFRESH, [this](const engine::EventArgs&) {
    // Only the page in use is reloaded; the other reads the notice again in its VirtualShowed.
    if (tab == 2) ui_edit->Update();
    else ui_read->Update();
  }, false);
}

SCREEN_MODULE_SETUP(ui_sandtable_fort_notice, CSandtableFortNoticeUI)

}  // namespace game
