/*
 * Fills the card from the `other_info` record of the game client, which the prefab receives by
 * reference and does not keep. The screen connects events to redraws: the open event may send a
 * query, and the success event redraws the whole card. Alliance and translation events redraw just
 * their own section. Every handler fetches the record again through `Need`, so it draws what the
 * record holds at that moment.
 */
#include "game/script/ui_query_player_info.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_alliance_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/profile_card.h"
#include "game/script/query_info_mgr.h"
#include "game/script/read_through_cache.h"

namespace game {

CQueryPlayerInfoPrefab::CQueryPlayerInfoPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  profile_card::BindButtons(*this, EVTID::QUERY_PLAYER_INFO_CLOSE, [] {
    return game_client::Need(game_client::Client().other_info, "other_info").GetRoleID();
  });
  // The button is a toggle. Going back to the original text is done on the spot, so the redraw
  // event is raised here; starting a translation raises nothing here.
  SetButton(btn_translate, [](const engine::ControlInput&) {
    COtherPlayerInfo& info = game_client::Need(game_client::Client().other_info, "other_info");
    if (info.IsTranslate()) {
      info.CancelTranslate();
      Raise(EVTID::CHAT_CONTENT_TRANSLATE);
    } else {
      info.TranslateDesc();
    }
  });
}

void CQueryPlayerInfoPrefab::Refresh(const COtherPlayerInfo& info) {
  lb_title->text = g_fnStringFormat("other_player_detail_title");
  lb_name->text = info.GetRoleName();
  profile_card::ShowFigures(*this, Eng().net_login().CodeFromRoleId(info.GetRoleID()), info.GetDevelopmentVal(),
                            info.GetPowerVal(), info.GetKillEnemyCount());
  lb_vip->text = std::to_string(info.GetVipLevel());
  img_face->image = CPlayerAttribute::GetFaceIcon(int64_t{info.GetFaceID()});
  RefreshAlliance(info);
  RefreshIntro(info);
}

void CQueryPlayerInfoPrefab::RefreshAlliance(const COtherPlayerInfo& info) {
  COtherAllianceBaseMgr* alliances = game_client::Find(&CGameClient::mgr_other_alliance_info);
  // An alliance id that fails the u64 test and a missing alliance manager end the same way: the
  // no-alliance look and an empty name, so no name stays from the player shown before.
  if (!g_fnIsU64Id(info.GetAllianceID()) || !alliances) {
    profile_card::ShowAlliance(*this, std::nullopt);
    lb_alliance_name->text.clear();
    return;
  }
  // The player can have an alliance whose base data is not at hand. The card then gets an empty
  // name and flag 0, and ALLIANCE_BASE_INFO_UPDATE runs this method again.
  const auto alliance = alliances->GetInfo(info.GetAllianceID());
  // Another player's card shows no rank.
  profile_card::ShowAlliance(*this, profile_card::Alliance{alliance ? alliance->GetAllianceName() : std::string(),
                                                           alliance ? alliance->GetAllianceFlagId() : 0, std::nullopt});
}

void CQueryPlayerInfoPrefab::RefreshIntro(const COtherPlayerInfo& info) {
  rlb_intro->text = profile_card::IntroText(info.GetOriginalIntro(), info.GetIntro());
  // With no introduction there is nothing to translate, so the button is hidden and its images
  // stay as they are.
  if (info.GetOriginalIntro().empty()) {
    btn_translate->visible = false;
    return;
  }
  btn_translate->visible = true;
  const char* image = info.IsTranslate() ? kTranslateShown : kTranslateHidden;
  // Both states get the same picture, so a press does not flash the icon of the other state.
  btn_translate->image = image;
  btn_translate->pressed_image = image;
}

CQueryPlayerInfoUI::CQueryPlayerInfoUI(std::string name)
    : CPiecePopupUI(std::move(name), EVTID::QUERY_PLAYER_INFO_CLOSE) {
  SetEventCallback(EVTID::QUERY_PLAYER_INFO_OPEN, [this](const engine::EventArgs& args) {
    const std::string role_id = args.Text(1);
    const COtherPlayerInfo& shown = game_client::Need(game_client::Client().other_info, "other_info");
    // Asks only for a non-empty id that differs from the one in the record; opening the same
    // player again reuses the record. `Init` below does not wait for the reply.
    if (!role_id.empty() && role_id != shown.GetRoleID() && g_game_client && g_game_client->query_mgr)
      g_game_client->query_mgr->SendMsg(role_id);
    Init();
  });
  SetEventCallback(EVTID::QUERY_PLAYER_SUCCESS, [this](const engine::EventArgs&) {
    ui_main->Refresh(game_client::Need(game_client::Client().other_info, "other_info"));
  }, false);
  SetEventCallback(EVTID::ALLIANCE_BASE_INFO_UPDATE, [this](const engine::EventArgs&) {
    ui_main->RefreshAlliance(game_client::Need(game_client::Client().other_info, "other_info"));
  }, false);
  SetEventCallback(EVTID::CHAT_CONTENT_TRANSLATE, [this](const engine::EventArgs&) {
    ui_main->RefreshIntro(game_client::Need(game_client::Client().other_info, "other_info"));
  }, false);
}

void CQueryPlayerInfoUI::VirtualShow() {
  CCommonPopupUI::VirtualShow();
  ui_main->Refresh(game_client::Need(game_client::Client().other_info, "other_info"));
}

SCREEN_MODULE_SETUP(ui_query_player_info, CQueryPlayerInfoUI)

}  // namespace game
