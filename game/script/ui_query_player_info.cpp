#include "game/script/ui_query_player_info.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_alliance_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/query_info_mgr.h"
#include "game/script/read_through_cache.h"

namespace game {

CQueryPlayerInfoPrefab::CQueryPlayerInfoPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::QUERY_PLAYER_INFO_CLOSE); }, EBtnSoundType::Close);
  SetButton(btn_statistic, [](const engine::ControlInput&) {
    const COtherPlayerInfo& info = game_client::Need(game_client::Client().other_info, "other_info");
    Raise(EVTID::PLAYER_STATISTIC_TIP_OPEN, engine::Args(0, info.GetRoleID()));
  });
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
  lb_id->text = g_fnCheckIsIosTiShen() ? std::string()
                                        : g_fnStringFormat("invitation_code_short") + ": " +
                                              Eng().net_login().CodeFromRoleId(info.GetRoleID());
  btn_statistic->text = g_fnStringFormat("player_detail_show_detail");
  lb_develop->text = g_fnConvertUnitByDigit(info.GetDevelopmentVal(), 10);
  lb_power->text = g_fnConvertUnitByDigit(info.GetPowerVal(), 10);
  lb_kill->text = g_fnConvertUnitByDigit(info.GetKillEnemyCount(), 10);
  lb_vip->text = std::to_string(info.GetVipLevel());
  img_face->image = CPlayerAttribute::GetFaceIcon(int64_t{info.GetFaceID()});
  RefreshAlliance(info);
  RefreshIntro(info);
}

void CQueryPlayerInfoPrefab::RefreshAlliance(const COtherPlayerInfo& info) {
  lb_alliance_rank->visible = false;
  const bool has = g_fnIsU64Id(info.GetAllianceID()) && g_game_client && g_game_client->mgr_other_alliance_info;
  lb_no_alliance->visible = !has;
  img_flag->visible = has;
  lb_alliance_name->visible = has;
  if (!has) {
    lb_no_alliance->text = g_fnStringFormat("player_detail_no_alliance");
    lb_alliance_name->text.clear();
    return;
  }
  const auto alliance = g_game_client->mgr_other_alliance_info->GetInfo(info.GetAllianceID());
  lb_alliance_name->text = alliance ? alliance->GetAllianceName() : std::string();
  img_flag->tag = alliance ? alliance->GetAllianceFlagId() : 0;
}

void CQueryPlayerInfoPrefab::RefreshIntro(const COtherPlayerInfo& info) {
  if (info.GetOriginalIntro().empty()) {
    rlb_intro->text = g_fnStringFormat("player_detail_info_tip");
    btn_translate->visible = false;
    return;
  }
  rlb_intro->text = g_fnRichTextPlain(info.GetIntro());
  btn_translate->visible = true;
  const char* image = info.IsTranslate() ? kTranslateShown : kTranslateHidden;
  btn_translate->image = image;
  btn_translate->pressed_image = image;
}

CQueryPlayerInfoUI::CQueryPlayerInfoUI(std::string name)
    : CCommonPopupUI(std::move(name), EVTID::QUERY_PLAYER_INFO_CLOSE) {
  ui_main = CreatePrefab<CQueryPlayerInfoPrefab>(gui_scene);
  popup_piece = ui_main;
  SetEventCallback(EVTID::QUERY_PLAYER_INFO_OPEN, [this](const engine::EventArgs& args) {
    const std::string role_id = args.Text(1);
    const COtherPlayerInfo& shown = game_client::Need(game_client::Client().other_info, "other_info");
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

namespace ui_query_player_info {
void Init() { g_fnCheckCallUI<CQueryPlayerInfoUI>(); }
}  // namespace ui_query_player_info

}  // namespace game
