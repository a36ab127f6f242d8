#include "game/script/ui_query_player_info.h"

#include "engine/core/engine.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_alliance_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/query_info_mgr.h"
#include "game/script/read_through_cache.h"

namespace game {

namespace {

void Raise(int id, engine::EventArgs args = {}) { engine::Engine::Get().events().Raise(id, std::move(args)); }

COtherPlayerInfo& Shared() { return game_client::Need(game_client::Client().other_info, "other_info"); }

}  // namespace

CQueryPlayerInfoPrefab::CQueryPlayerInfoPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  lb_title = GetLabel(1);
  btn_close = GetButton(2);
  lb_name = GetLabel(3);
  lb_id = GetLabel(4);
  btn_statistic = GetButton(5);
  lb_develop = GetLabel(6);
  lb_power = GetLabel(7);
  lb_kill = GetLabel(8);
  lb_vip = GetLabel(9);
  img_face = GetImage(10);
  lb_alliance_name = GetLabel(11);
  img_flag = GetImage(12);
  lb_no_alliance = GetLabel(13);
  lb_alliance_rank = GetLabel(14);
  rlb_intro = GetRichLabel(15);
  btn_translate = GetButton(16);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::QUERY_PLAYER_INFO_CLOSE); }, EBtnSoundType::Close);
  SetButton(btn_statistic, [](const engine::ControlInput&) {
    Raise(EVTID::PLAYER_STATISTIC_TIP_OPEN, engine::Args(0, Shared().GetRoleID()));
  });
  SetButton(btn_translate, [](const engine::ControlInput&) {
    COtherPlayerInfo& info = Shared();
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
                                              engine::Engine::Get().net_login().CodeFromRoleId(info.GetRoleID());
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
    if (!role_id.empty() && role_id != Shared().GetRoleID() && g_game_client && g_game_client->query_mgr)
      g_game_client->query_mgr->SendMsg(role_id);
    Init();
  });
  SetEventCallback(EVTID::QUERY_PLAYER_SUCCESS, [this](const engine::EventArgs&) { ui_main->Refresh(Shared()); }, false);
  SetEventCallback(
      EVTID::ALLIANCE_BASE_INFO_UPDATE, [this](const engine::EventArgs&) { ui_main->RefreshAlliance(Shared()); }, false);
  SetEventCallback(
      EVTID::CHAT_CONTENT_TRANSLATE, [this](const engine::EventArgs&) { ui_main->RefreshIntro(Shared()); }, false);
}

void CQueryPlayerInfoUI::VirtualShow() {
  CCommonPopupUI::VirtualShow();
  ui_main->Refresh(Shared());
}

namespace ui_query_player_info {
void Init() { g_fnCheckCallUI<CQueryPlayerInfoUI>(); }
}  // namespace ui_query_player_info

}  // namespace game
