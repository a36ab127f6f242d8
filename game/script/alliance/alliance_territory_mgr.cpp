/*
 * Turns the territory check reply into two collections, the held territories by id and the
 * recommended ones in the server's order, and sends the requests to check and to abandon. An entry
 * is built in two steps: the constructor reads the table row for name, level, yield and icon, then
 * UpdateFromMsg adds the position, the holder and what else the record says. Both collections are
 * rebuilt with each check reply, so a pointer from GetTerritoryById is good only until the next
 * one. Abandoning changes nothing locally; on success the whole list is asked for again.
 */
#include "game/script/alliance/alliance_territory_mgr.h"

#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_reply_log.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/alliance_value.h"
#include "game/login_res/common/msgprotoclass/alliance_war_value.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_map_mgr.h"

namespace game {

using game_client::Find;

namespace {

std::string OwnAllianceId() {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  return player ? player->GetAllianceUid().value_or("0") : "0";
}

std::string Icon(int64_t tid, ERenderIconSize size) {
  const CSandtableMapMgr* map = Find(&CGameClient::mgr_sandtable_map);
  return map ? map->GetAllianceResourceIcon(tid, size) : std::string();
}

}  // namespace

// The resource type is worked out from the row id itself, so it is set even when the table has no
// such row; the other row fields then keep their defaults, empty texts and zeros.
CAllianceTerritoryInfo::CAllianceTerritoryInfo(int64_t row_id) : tid(row_id) {
  territory_info.res_type = alliance_war_value::TerritoryResource(static_cast<int32_t>(row_id));
  const WovRecordPtr row = wov_hexa_league_resource ? wov_hexa_league_resource->GetDataSafe(row_id) : nullptr;
  if (!row) return;
  territory_info.name = std::string(row->GetString("Name").value_or(""));
  territory_info.level = row->GetInt("Level").value_or(0);
  territory_info.res_inc = row->GetInt("Resource_buff").value_or(0);
  territory_info.territory_icon = std::string(row->GetString("Art").value_or(""));
}

void CAllianceTerritoryInfo::UpdateFromMsg(const CProtoTerritoryInfo& r) {
  territory_id = r.TerritoryId.value_or("0");
  spot_x = r.SpotX.value_or(0);
  spot_y = r.SpotY.value_or(0);
  power = r.Power.value_or(0);
  corner = r.Corner.value_or(0);
  alliance_id = OwnAllianceId();
}

// The recommended record gives no territory id, power or corner, so these are reset. A record that
// names no holder is taken as the own alliance's, which makes IsRecommend true as long as the
// player has an alliance.
void CAllianceTerritoryInfo::UpdateFromMsg(const CProtoRecommendTerritoryInfo& r) {
  territory_id = "0";
  spot_x = r.SpotX.value_or(0);
  spot_y = r.SpotY.value_or(0);
  power = 0;
  corner = 0;
  alliance_id = r.AllianceId.has_value() ? r.AllianceId.value() : OwnAllianceId();
}

std::string CAllianceTerritoryInfo::GetName() const {
  return g_fnStringFormat(territory_info.name, territory_info.level);
}
std::string CAllianceTerritoryInfo::GetIcon() const { return Icon(tid, ERenderIconSize::Small); }
std::string CAllianceTerritoryInfo::GetLargeIcon() const { return Icon(tid, ERenderIconSize::Large); }
std::string CAllianceTerritoryInfo::GetPosString() const {
  return "X:" + std::to_string(spot_x) + " Y:" + std::to_string(spot_y);
}
std::string CAllianceTerritoryInfo::GetResIcon() const {
  return std::string(CPlayerAttribute::GetResourceIcon(territory_info.res_type).value_or(""));
}
std::string CAllianceTerritoryInfo::GetResIncString() const {
  return g_fnStringFormat("lang_common_brace_hourly", g_fnConvertUnitByDigit(territory_info.res_inc, 6));
}

void CAllianceTerritoryInfo::MoveToPos() const {
  // The position is copied because the move may run after this object is gone: HandleTerritoryInfo
  // can clear the lists before the map state is entered.
  const int x = spot_x, y = spot_y;
  CGameStateMain* main = g_fnGetMainState();
  if (!main) return;
  if (g_fnCurrentGameState() == EGameState::Main) {
    main->MoveMainCamera(x, y, 0);
    return;
  }
  // The delegate is added before the state change is asked for, so it is in place however soon the
  // map state is entered. It looks the main state up again instead of holding the pointer.
  main->AddPostEnterDelegate(nullptr, [x, y](const void*) {
    if (CGameStateMain* m = g_fnGetMainState()) m->MoveMainCamera(x, y, 0);
  });
  if (g_game_client) g_game_client->EnterGameState(EGameState::Main);
}

// Ids compare as numbers. HasId is asked too, since for a player without an alliance both ids may
// be "0" and would match.
bool CAllianceTerritoryInfo::IsRecommend() const {
  return alliance_value::IdNumber(alliance_id) == alliance_value::IdNumber(OwnAllianceId()) &&
         alliance_value::HasId(alliance_id);
}

CAllianceTerritoryMgr::CAllianceTerritoryMgr()
    : abandon_check_(g_fnCreateErrCheckFunc("EAllianceTerritoryErr", EAllianceTerritoryErr_members)) {
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  c.RegNetMessage<&CAllianceTerritoryMgr::HandleTerritoryInfo>(MSGID::S2C_ALLIANCE_TERRITORY_CHECK_RESP, this,
                                                       Refuse::Incomplete, false);
  c.RegNetMessage<&CAllianceTerritoryMgr::HandleTerritoryAbandon>(MSGID::S2C_ALLIANCE_TERRITORY_ABANDON_RESP, this,
                                                         Refuse::Incomplete, false);
}

void CAllianceTerritoryMgr::SendCheckTerritory() {
  game_client::Client().SendNetMessage(MSGID::C2S_ALLIANCE_TERRITORY_CHECK, CProtoC2SAllianceTerritoryCheck{});
}

void CAllianceTerritoryMgr::SendAbandonTerritory(const std::string& territory_id) {
  game_client::SendOneField(MSGID::C2S_ALLIANCE_TERRITORY_ABANDON, &CProtoC2SAllianceTerritoryAbandon::TerritoryId,
                            territory_id);
}

const CAllianceTerritoryInfo* CAllianceTerritoryMgr::GetTerritoryById(const std::string& id) const {
  auto it = territory_info.find(id);
  return it == territory_info.end() ? nullptr : &it->second;
}

void CAllianceTerritoryMgr::HandleTerritoryInfo(const CProtoS2CAllianceTerritoryCheckResp* reply, int) {
  if (!reply) return;
  territory_info.clear();
  recommend_info.clear();
  for (const CProtoTerritoryInfo& r : reply->TerritoryInfo) {
    CAllianceTerritoryInfo info(r.Tid.value_or(0));
    info.UpdateFromMsg(r);
    // The key is copied out first, because moving info may empty the string it would otherwise
    // refer to. Of two records with one id the later one stays.
    const std::string key = info.territory_id;
    territory_info.insert_or_assign(key, std::move(info));
  }
  for (const CProtoRecommendTerritoryInfo& r : reply->RecommendTerritoryInfo) {
    CAllianceTerritoryInfo info(r.Tid.value_or(0));
    info.UpdateFromMsg(r);
    recommend_info.push_back(std::move(info));
  }
  Raise(EVTID::ALLIANCE_TERRITORY_UPDATE);
}

void CAllianceTerritoryMgr::HandleTerritoryAbandon(const CProtoS2CAllianceTerritoryAbandonResp* reply, int) {
  // The log call answers false for a reply without a result, so the value() below has something to
  // read.
  if (!reply || !g_fnAllianceLogResult("CAllianceTerritoryMgr_HandleTerritoryAbandon", reply->Result.has_value(), reply->Result.value_or(0))) return;
  const int32_t code = reply->Result.value();
  if (code == static_cast<int32_t>(EAllianceTerritoryErr::NoErr)) {
    SendCheckTerritory();
    return;
  }
  // This code gets a confirm box of its own in place of the usual error check, and closing the
  // territory window and the UI stack is left to the box's callback.
  if (code == static_cast<int32_t>(EAllianceTerritoryErr::NoSelfAlliance)) {
    g_fnToolTipTitleConfirm(0, g_fnStringFormat("alliance_err_tip_content"), std::string("alliance_err_tip_title"), [] {
      Raise(EVTID::ALLIANCE_TERRITORY_CLOSE);
      CUIManage::Singleton().CloseStack();
    });
    return;
  }
  abandon_check_(code);
}

namespace alliance_territory_mgr {
// The constructor registers its handlers on the client, so without a client no manager is made.
void Init() {
  if (g_game_client) g_game_client->mgr_alliance_territory.reset(std::make_unique<CAllianceTerritoryMgr>());
}
}  // namespace alliance_territory_mgr

}  // namespace game
