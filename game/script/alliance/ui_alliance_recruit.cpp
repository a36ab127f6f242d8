/*
 * Lets an officer write a recruitment text and share it in the world chat with a link to the
 * alliance. The edit box hands its text over when editing ends, the channel buttons set the marked
 * channel, and Send checks the InviteAd power before it builds the share from the stored text. The
 * screen itself only opens and closes the dialog on its two events.
 */
#include "game/script/alliance/ui_alliance_recruit.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/common/parameter_def.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

using game_client::Find;

namespace {
constexpr const char* kChosen = "/image/gui_2/xuanzhong_001.png";
constexpr const char* kNotChosen = "/image/gui_2/xuanzhong_002.png";
}  // namespace

CAllianceRecruitTipPrefab::CAllianceRecruitTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // The length limit comes from the game parameters and is read once, when the dialog is created.
  redt_content->max_chars =
      static_cast<int>(g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_ALLIANCE_RECRUIT_CONTENT_MAX_LEN, 0).AsInt());
  SetEditingCallBack(redt_content, [this](const engine::ControlInput& input) {
    // content changes only when an edit ends, not with each key, and it is what Send uses. Text
    // still being typed is not in it yet.
    if (input.event == engine::GuiEvent::EditEnd) content = redt_content->text;
  });
  SetButton(btn_channel_1, [this](const engine::ControlInput&) {
    cur_sel_channel = 1;
    DrawChannels();
  }, EBtnSoundType::Normal);
  SetButton(btn_channel_2, [this](const engine::ControlInput&) {
    cur_sel_channel = 2;
    DrawChannels();
  }, EBtnSoundType::Normal);
  SetButton(btn_send, [this](const engine::ControlInput& input) { Send(input); }, EBtnSoundType::Normal);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::ALLIANCE_RECRUIT_UI_CLOSE); }, EBtnSoundType::Close);
}

// Sets captions and marks only. The text in content and the marked channel are kept from the last
// time the dialog was open.
void CAllianceRecruitTipPrefab::VirtualShowed() {
  lb_desc->text = g_fnStringFormat("alliance_recruit_desc");
  lb_channel_1->text = g_fnStringFormat("alliance_recruit_channel_1");
  lb_channel_2->text = g_fnStringFormat("alliance_recruit_channel_2");
  lb_send->text = g_fnStringFormat("alliance_send");
  lb_title->text = g_fnStringFormat("alliance_recruit_title");
  DrawChannels();
}

// Both buttons are drawn on each change, so marking one always unmarks the other.
void CAllianceRecruitTipPrefab::DrawChannels() {
  btn_channel_1->image = btn_channel_1->pressed_image = cur_sel_channel == 1 ? kChosen : kNotChosen;
  btn_channel_2->image = btn_channel_2->pressed_image = cur_sel_channel == 2 ? kChosen : kNotChosen;
}

void CAllianceRecruitTipPrefab::Send(const engine::ControlInput& input) {
  // The power is checked on each press, not just on opening, since the player's position may
  // change while the dialog is up. The close event is handed to the check; when it fails nothing
  // is shared.
  if (!g_fnAllianceCheckCommon(static_cast<int>(EAlliancePowerID::InviteAd), EVTID::ALLIANCE_RECRUIT_UI_CLOSE)) return;
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  SShareChat share;
  const auto [x, y] = GetPosition();
  // The press point adds up from dialog, button and point inside the button: 100 + 40 + 12 gives x
  // 152.
  share.x = x + btn_send->x + input.x;
  share.y = y + btn_send->y + input.y;
  share.channels = {static_cast<int>(EChatChannelType::World)};
  share.content = content;
  // The link carries its kind, the alliance id and a text key, in that order. Without a player or
  // an alliance the id is "0".
  share.pieces.push_back(g_fnGetShareChatHyperFormat({std::to_string(static_cast<int>(EChatMakeType::AllianceAds)),
                                                      player ? player->GetAllianceUid().value_or("0") : "0",
                                                      "alliance_ads_desc"}));
  g_fnShareChat(share);
}

CAllianceRecruitTipUI::CAllianceRecruitTipUI(std::string name) : CFramedScreen(std::move(name)) {
  unique_no_manage = true;
  MakeFrame({.kind = EBgPrefabType::None, .close = Raising(EVTID::ALLIANCE_RECRUIT_UI_CLOSE), .hidden = true});
  ui_main = CreateFramed<CAllianceRecruitTipPrefab>(gui_scene);
  SetEventCallback(EVTID::ALLIANCE_RECRUIT_UI_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::ALLIANCE_RECRUIT_UI_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

SCREEN_MODULE_SETUP(ui_alliance_recruit, CAllianceRecruitTipUI)

}  // namespace game
