/*
 * Offers to cover missing gold with diamonds and hands the price to the caller's action.
 * g_fnOpenGoldTip stores that action and raises the open event with the amount, which Fill keeps
 * for the confirm. The confirm then either leads to the diamond tip or closes this one and runs
 * the action.
 */
#include "game/script/common/ui_tip_get_gold.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

GoldTipFn& Slot() {
  static GoldTipFn slot;
  return slot;
}

}  // namespace

void g_fnOpenGoldTip(int64_t missing_gold, GoldTipFn action) {
  if (!action) {
    Eng().console().Line("XXXXXXXXXXX g_fnOpenGoldTip error : callback is not function");
    return;
  }
  // Replaces the action of an earlier caller, even if that one was never run.
  Slot() = std::move(action);
  Raise(EVTID::GET_GOLD_TIP_OPEN, static_cast<int>(missing_gold));
}

std::optional<int64_t> g_fnGoldTipPrice(int64_t missing_gold) {
  const int64_t rate = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_DIAMOND_TO_GOLD, 0).AsInt();
  if (rate <= 0) {
    Eng().console().Line("g_fnGoldTipPrice: VANO_PARM_ID_DIAMOND_TO_GOLD is " + std::to_string(rate) +
                         "; gold has no diamond price");
    return std::nullopt;
  }
  const int64_t gold = std::max<int64_t>(0, missing_gold);
  // Rounds up without adding to gold first, which could overflow for very large amounts. At a rate
  // of 100, 250 gold costs 2 + 1 = 3 diamonds and 200 costs 2.
  return gold / rate + (gold % rate != 0 ? 1 : 0);
}

CGetGoldTipPrefab::CGetGoldTipPrefab(engine::Scene* scene)
    : CCommonTipPrefab(kTypeName, scene, kLayout, kCloseEvent) {
  img_gold->image = "/image/gui_2/icon_0_jinbi.png";
  SetConfirmButton(btn_ok);
}

bool CGetGoldTipPrefab::VirtualOpen(const engine::EventArgs& args) {
  if (args.i <= 0) return false;
  Fill(args.i);
  return true;
}

void CGetGoldTipPrefab::Fill(int64_t missing_gold) {
  gold_num = missing_gold;
  lb_title->text = g_fnStringFormat("common_gold_supple_title");
  lb_desc->text = g_fnStringFormat("common_gold_supple_desc");
  lb_gold->text = g_fnConvertUnitByDigit(missing_gold, 6);
  const std::optional<int64_t> price = g_fnGoldTipPrice(missing_gold);
  // Without a rate the price stays empty, and a confirm does nothing.
  rlb_price->text = price ? g_fnConvertUnitByDigit(*price, 6) : std::string();
}

void CGetGoldTipPrefab::VirtualConfirm() {
  // Worked out again at the press, from the parameter's value now.
  const std::optional<int64_t> price = g_fnGoldTipPrice(gold_num);
  if (!price) return;
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  // Without player data the diamonds count as 0, so a price above 0 leads to the diamond tip.
  const int64_t diamonds = player ? player->GetDiamond() : 0;
  if (*price > diamonds) {
    Raise(EVTID::GET_DIAMOND_TIP_OPEN);
    Raise(kCloseEvent);
    return;
  }
  if (!Slot()) return;
  Raise(kCloseEvent);
  // Runs from a copy, so the action may call g_fnOpenGoldTip and refill the slot while it runs.
  // The close is raised beforehand, so it comes ahead of anything the action opens.
  GoldTipFn action = Slot();
  action(*price);
}

namespace ui_tip_get_gold {
void Init() { g_fnCheckCallUI<CGetGoldTipUI>(); }
void Reset() { Slot() = nullptr; }
}  // namespace ui_tip_get_gold

}  // namespace game
