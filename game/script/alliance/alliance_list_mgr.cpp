/*
 * Asks the server for recommended alliances and for a join, and turns the answers into stored
 * records, tooltips and window events. A join can be settled in two ways: HandleJoin takes the
 * server's answer, while the callback given with the request covers a wait that ends first. The
 * two share join_ran_out_, and both test the player's own alliance id through IsMember, so the
 * membership must have reached the player before a join is told as done.
 */
#include "game/script/alliance/alliance_list_mgr.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/alliance_value.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_battle_log.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hyperlink_processer.h"
#include "game/script/player/player_attribute.h"

namespace game {

using game_client::Player;

CAllianceListMgr::CAllianceListMgr() {
  if (!g_game_client) return;
  g_game_client->RegNetMessage<&CAllianceListMgr::HandleRecommendList>(
      MSGID::S2C_GET_RECOMMEND_ALLIANCE_LIST_RESP, this, Refuse::Incomplete, false);
  g_game_client->RegNetMessage<&CAllianceListMgr::HandleJoin>(MSGID::S2C_JOIN_ALLIANCE_RESP, this,
                                                          Refuse::Incomplete, false);
}

void CAllianceListMgr::SendGetRecommendList() {
  const int32_t lang = static_cast<int32_t>(CLanguageMgr::Get().GetCurrLangID().value_or(0));
  game_client::SendOneField(MSGID::C2S_GET_RECOMMEND_ALLIANCE_LIST, &CProtoC2SGetRecommendAllianceList::LanguageId,
                            lang);
}

namespace {
// Compares the ids as numbers. An own id that reads as 0 counts as no alliance, so the "0" that
// HandleJoin puts in for a missing id does not match.
bool IsMember(const std::string& alliance_uid) {
  const auto& mine = Player().GetAllianceUid();
  return mine && alliance_value::IdNumber(*mine) != 0 && alliance_value::IdNumber(*mine) == alliance_value::IdNumber(alliance_uid);
}
}  // namespace

void CAllianceListMgr::SendJoinAlliance(const std::string& alliance_uid) {
  CProtoC2SJoinAlliance request;
  request.AllianceUid = alliance_uid;
  // The membership push comes before the answer: a join whose answer has not come when the player
  // is in has been answered by it, and its wait ends with the join told, without a word of the
  // server's silence; as a late answer, it opens nothing.
  const bool sent = game_client::Client().SendNetMessage(MSGID::C2S_JOIN_ALLIANCE, request, [this, alliance_uid] {
    if (!IsMember(alliance_uid)) {
      // Set only while the player is not in yet, so that HandleJoin still tells a late success but
      // leaves the windows alone.
      join_ran_out_ = true;
      return g_fnTipNoAnswer();
    }
    Eng().console().Line("CAllianceListMgr: joined " + alliance_uid + " by the membership, whose answer is no longer awaited");
    g_fnNetCancelWaitMsg(MSGID::S2C_JOIN_ALLIANCE_RESP);
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("alliance_join_success", Player().GetAllianceName()));
  });
  // A request that was not sent leaves the flag of the earlier join standing.
  if (sent) join_ran_out_ = false;
}

void CAllianceListMgr::HandleRecommendList(const CProtoS2CGetRecommendAllianceListResp* reply, int) {
  if (!reply || !reply->Result.has_value()) {
    Eng().console().Line("CAllianceListMgr_HandleGetRecommendList: the reply has no result; it is ignored");
    return;
  }
  if (!g_fnCheckAllianceMsgResultSucessed(reply->Result.value())) return;
  // Cleared only after the result has passed, so a refused answer keeps the earlier list. The
  // event comes last, so its listeners find the new records complete.
  ClearList();
  for (const CProtoAllianceBaseData& record : reply->AllianceBaseData)
    list_alliance_base.push_back(std::make_unique<CAllianceBaseData>(&record));
  Raise(EVTID::ALLIANCE_LIST_OPEN);
}

void CAllianceListMgr::HandleJoin(const CProtoS2CJoinAllianceResp* reply, int) {
  if (!reply || !reply->Result.has_value()) {
    Eng().console().Line("CAllianceListMgr_HandleJoinAlliance: the reply has no result; it is ignored");
    return;
  }
  if (!g_fnCheckAllianceMsgResultSucessed(reply->Result.value())) return;
  const int32_t join_type = reply->JoinType.value_or(0);
  if (join_type == static_cast<int32_t>(EAllianceJoinType::Apply)) {
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("alliance_apply_success"));
    return;
  }
  if (join_type != static_cast<int32_t>(EAllianceJoinType::Anyone)) return;
  // An answer without an id, or for an alliance the player is not in at this moment, ends here
  // without a tooltip.
  if (!IsMember(reply->AllianceUid.value_or("0"))) return;
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("alliance_join_success", std::string(reply->AllianceName.value_or(""))));
  // An answer that comes after its wait ran out finds the player gone on elsewhere: it tells the
  // join, and opens nothing.
  if (join_ran_out_) return;
  Raise(EVTID::ALLIANCE_INFO_CLOSE);
  Raise(EVTID::ALLIANCE_LIST_CLOSE);
  g_fnOpenSelfAllianceMainUI();
}

void g_fnOpenSelfAllianceMainUI() {
  if (!Player().HasInAlliance()) {
    // The list window does not open here: HandleRecommendList raises its open event once the
    // records have arrived, so a refused request opens nothing.
    if (CAllianceListMgr* list = game_client::Find(&CGameClient::mgr_alliance_list)) list->SendGetRecommendList();
    return;
  }
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(static_cast<int>(EAllianceMainTabType::Info)));
}

bool g_fnCheckHasAllianceUI(std::function<void()> on_ok) {
  if (Player().HasInAlliance()) return true;
  // The caller gets false at once, while on_ok waits for the dialog's OK; it is moved into the
  // callback because the parameter is gone by then. An empty on_ok is skipped, since calling an
  // empty std::function throws.
  g_fnAllianceErrTip([on_ok = std::move(on_ok)] {
    if (on_ok) on_ok();
    CUIManage::Singleton().CloseStack();
  });
  return false;
}

namespace alliance_list_mgr {
void Init() {
  g_fnHandDownLinkAlliances({&g_fnOpenSelfAllianceMainUI, &CBattleLog_RequestLogById});
  if (g_game_client) g_game_client->mgr_alliance_list.reset(std::make_unique<CAllianceListMgr>());
}
}  // namespace alliance_list_mgr

}  // namespace game
