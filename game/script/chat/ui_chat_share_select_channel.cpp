/*
 * Lets the player share something into a chat channel. OnShare sends at once when a single channel
 * is possible and otherwise builds a list at the share's position, where a pick sends and closes.
 * Both ways end in g_fnShareIntoChannel, which passes the share to the function set through
 * g_fnHandDownShare and does nothing until one is set.
 */
#include "game/script/chat/ui_chat_share_select_channel.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {
ShareIntoChannel g_share = nullptr;
}  // namespace

void g_fnHandDownShare(ShareIntoChannel share) { g_share = share; }

void g_fnShareIntoChannel(int channel, const SShareChat& share) {
  if (g_share) g_share(channel, share);
}

// The item keeps a pointer to the panel's share and not a copy, so it must not outlive the panel;
// the panel's destructor clears the list for that reason.
CShareSelectChannelItemPrefab::CShareSelectChannelItemPrefab(int c, const SShareChat* s)
    : CPrefabGui(kTypeName), channel(c), share(s) {}

void CShareSelectChannelItemPrefab::VirtualScrollListInitFinish() {
  btn_item->text = g_fnStringFormat(g_fnChannelShortName(channel));
  SetButton(
      btn_item,
      [this](const engine::ControlInput&) {
        // Checked at the press, since the state may have changed after the list was shown. A
        // refusal leaves the list open for another pick.
        if (!g_game_client || !g_game_client->mgr_chat || !g_game_client->mgr_chat->CheckChatInfo(channel)) return;
        g_fnShareIntoChannel(channel, *share);
        Raise(EVTID::SHARE_SELECT_CHANNEL_CLOSE);
      },
      EBtnSoundType::Normal);
}

CShareSelectChannelPrefab::CShareSelectChannelPrefab(engine::Scene* scene, SShareChat s, std::vector<int> c)
    : CPrefabGui(kTypeName), share(std::move(s)), channels(std::move(c)), original_x(share.x.value_or(0)), original_y(share.y.value_or(0)) {
  if (channels.size() > 1) std::sort(channels.begin(), channels.end());
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, CShareSelectChannelItemPrefab::kLayout);
  // Read before anything is fitted, so that each showing fits from the layout's sizes and not from
  // the last result.
  base_sizes.Read(*this, scl_list, img_bg1, img_bg2);
}

CShareSelectChannelPrefab::~CShareSelectChannelPrefab() { ClearScrollList(scl_list); }

void CShareSelectChannelPrefab::VirtualShowed() {
  ClearScrollList(scl_list);
  for (int c : channels) AddScrollListNode<CShareSelectChannelItemPrefab>(scl_list, 0, c, &share);
  base_sizes.Fit(*this, scl_list, img_bg1, img_bg2, original_x, original_y);
}

CShareSelectChannelUI::CShareSelectChannelUI(std::string name) : CRemadePieceScreen(std::move(name)) {
  unique_no_manage = true;
  MakeFrame({.kind = EBgPrefabType::None, .close = Raising(EVTID::SHARE_SELECT_CHANNEL_CLOSE), .hidden = true});
  SetEventCallback(EVTID::SHARE_SELECT_CHANNEL_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

CShareSelectChannelUI::~CShareSelectChannelUI() = default;

void CShareSelectChannelUI::SendShare(const SShareChat& share) {
  auto* ui = dynamic_cast<CShareSelectChannelUI*>(CUIManage::Singleton().GetUIController(kTypeName));
  if (ui) ui->OnShare(share);
}

void CShareSelectChannelUI::OnShare(const SShareChat& share) {
  // A panel belongs to one share, so the former one is closed and dropped before the new share is
  // looked at, even if that needs no list.
  if (ui_main) {
    if (IsShowing()) Close();
    ui_main.reset();
  }
  std::vector<int> channels = share.channels;
  // A share that names no channels is offered to those the player has: World, plus Alliance and
  // Team when joined. A player with neither gets World alone and sends directly.
  if (channels.empty()) {
    channels.push_back(static_cast<int>(EChatChannelType::World));
    const CPlayerAttribute* player = g_game_client ? g_game_client->player_attribute.get() : nullptr;
    if (player && player->HasInAlliance()) channels.push_back(static_cast<int>(EChatChannelType::Alliance));
    if (player && player->HaveTeam()) channels.push_back(static_cast<int>(EChatChannelType::Team));
  }
  if (channels.size() == 1) {
    g_fnShareIntoChannel(channels.front(), share);
    return;
  }
  // Only the list needs a position; a single channel was served above without one.
  if (!share.x || !share.y) return;
  Remake(gui_scene, share, std::move(channels));
  Init();
}

// Without a panel made by OnShare there is nothing to show, so the screen declines to open.
bool CShareSelectChannelUI::VirtualInit(const UIContextPtr&) { return ui_main != nullptr; }

SCREEN_MODULE_SETUP(ui_chat_share_select_channel, CShareSelectChannelUI)

}  // namespace game
