/*
 * Reads the result text of a finished campaign battle and shows it as a victory or defeat panel
 * with the rewards. BATTLE_END hands the text to g_fnReadPveBattleResult; the record goes into the
 * panel first, then the screen opens. The screen shows its backing piece at once and the panel
 * only when a one-shot delay has run out, and the panel fills its controls from the stored record
 * as it appears. Back leaves the battle for the previous game state, after a lost newest mission
 * with a follow-up event.
 */
#include "game/script/pve/ui_battle_result_pve.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/record_text.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/common/value.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/common/abstract_item.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/pve/pve_mgr.h"

namespace game {

namespace {

// A missing key or a value that is no integer reads as 0.
int64_t IntAt(const ValueTable& t, const char* key) { return t.Get(key).AsInt().value_or(0); }

}  // namespace

// Only text that does not deserialize to a table gives no result. Missing fields fall back
// instead: mission to 0, result to 1 and the rewards to an empty list.
std::optional<SPveBattleResult> g_fnReadPveBattleResult(const std::string& text) {
  const std::optional<Value> value = deserialize_table(text);
  // The pointer leads into value, so value has to live as long as t is used.
  const ValueTable* t = value ? value->AsTable() : nullptr;
  if (!t) return std::nullopt;
  SPveBattleResult r;
  r.mission = IntAt(*t, "mission");
  r.result = t->Get("result").AsInt().value_or(1);
  if (const ValueTable* items = t->Get("bonus_items").AsTable())
    for (const Value& v : items->list())
      if (const ValueTable* item = v.AsTable()) r.bonus_items.push_back({IntAt(*item, "type"), IntAt(*item, "id"), IntAt(*item, "num")});
  return r;
}

// The id decides only for resources, where it names the sub type. For items and heroes it is the
// id of the thing itself, so it must not go through the switch. Unknown types and sub types give
// none.
std::optional<int> g_fnPveBonusKind(int64_t type, int64_t id) {
  using K = EbstractItemType;
  if (type == static_cast<int64_t>(EBonusType::Item)) return static_cast<int>(K::ITEM);
  if (type == static_cast<int64_t>(EBonusType::Hero)) return static_cast<int>(K::HERO);
  if (type != static_cast<int64_t>(EBonusType::Resource)) return std::nullopt;
  switch (id) {
    case static_cast<int64_t>(EBonusSubType::Res1): return static_cast<int>(K::RES1);
    case static_cast<int64_t>(EBonusSubType::Res2): return static_cast<int>(K::RES2);
    case static_cast<int64_t>(EBonusSubType::Res3): return static_cast<int>(K::RES3);
    case static_cast<int64_t>(EBonusSubType::Gold): return static_cast<int>(K::GOLD);
    case static_cast<int64_t>(EBonusSubType::Diamond): return static_cast<int>(K::DIAMOND);
    default: return std::nullopt;
  }
}

void CBattleResultPveItemPrefab::VirtualScrollListInitFinish() {
  const std::optional<int> kind = g_fnPveBonusKind(item.type, item.id);
  // Only an ITEM reward gets a mark below, so the text is emptied for all the others.
  lb_use_value->text.clear();
  // A reward of unknown kind gets no icon and no tip, but its number is still shown.
  if (kind) {
    pg_icon->tag = *kind;
    pg_icon->image = g_fnGetCAbstractItem(*kind, item.id, item.num).GetIcon();
    if (*kind == static_cast<int>(EbstractItemType::ITEM)) {
      const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
      const ItemPtr one = pack ? pack->FindItemById(item.id) : nullptr;
      // Without a backpack, or when it does not hold the item, the mark stays empty.
      lb_use_value->text = one ? one->GetItemConnerMark() : std::string();
    }
    // The kind and id are captured by value, so the handler does not reach back into this prefab.
    SetButton(pg_icon, [kind, id = item.id](const engine::ControlInput& in) { g_fnOptenItemTip(*kind, id, in.x, in.y); },
              EBtnSoundType::Normal);
  }
  pg_icon->progress = 1;
  lb_num->text = std::to_string(item.num);
}

CBattleResultPvePrefab::CBattleResultPvePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_bonus->list()->SetTemplate(0, kBonusLayout);
  scl_bonus->touch_through = true;
  SetButton(btn_back, [this](const engine::ControlInput&) { Back(); }, EBtnSoundType::Normal);
  SetButton(btn_bg, [this](const engine::ControlInput&) { Back(); }, EBtnSoundType::Normal);
  Visible(false);
}

// Works from battle_result_data, so Init has to store the record before the panel is made visible.
void CBattleResultPvePrefab::VirtualShowed() {
  // Any result other than Win is shown as a defeat.
  const bool won = battle_result_data.result == static_cast<int64_t>(EBattleResult::Win);
  g_fnPlayBgm(won ? EBgm::BattleVictory : EBgm::BattleFailed);
  btn_back->text = g_fnStringFormat("return");
  lb_bonus->text = g_fnStringFormat("battle_bonus");
  lb_nothing->text = g_fnStringFormat("pve_resume_tili");
  // Depends on the rewards alone: a victory without rewards shows this label too.
  lb_nothing->visible = battle_result_data.bonus_items.empty();
  // Clears the rewards of an earlier battle, which would otherwise stay in front of the new ones.
  ClearScrollList(scl_bonus);
  for (const SPveBonusItem& item : battle_result_data.bonus_items)
    AddScrollListNode<CBattleResultPveItemPrefab>(scl_bonus, 0, item);
  img_panel->grey = !won;
  for (engine::Control* c : img_decos) c->grey = !won;
  lb_victory->visible = won;
  lb_failed->visible = !won;
  lb_bonus->visible = won;
  par_victory_shining->visible = won;
  par_victory_explode->visible = won;
  if (won) {
    lb_victory->text = g_fnStringFormat("battle_won");
    for (engine::Control* p : {par_victory_shining, par_victory_explode}) p->fired = true;
  } else {
    lb_failed->text = g_fnStringFormat("battle_lost");
  }
}

void CBattleResultPvePrefab::Back() {
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  const int64_t mission = battle_result_data.mission;
  // The follow-up is for a result of exactly Lose on the newest mission; losing an older mission
  // just returns.
  if (battle_result_data.result == static_cast<int64_t>(EBattleResult::Lose) && pve &&
      pve->GetNewestMissionId() == mission)
    if (CGameState* last = game_client::Client().GetLastGameState())
      last->AddPostEnterDelegate(this, [mission](const void*) { Raise(EVTID::PVE_RESULT_FAIL_OPEN, static_cast<int>(mission)); });
  game_client::Client().ReturnLastGameState();
}

CBattleResultPveUI::CBattleResultPveUI(std::string name) : CBattleOverlayUI(std::move(name)) {
  prefab_bk = std::make_unique<CPimBackBtnPrefab>(gui_scene, std::string(kTypeName) + "_CPimBackBtnPrefab");
  ui_main = CreatePrefab<CBattleResultPvePrefab>(gui_scene);
  SetEventCallback(EVTID::BATTLE_END, [this](const engine::EventArgs& args) {
    if (args.i != static_cast<int>(EBattleType::Pve)) return;
    std::optional<SPveBattleResult> result = g_fnReadPveBattleResult(args.Text(1));
    // Text that does not read is logged and the screen stays closed.
    if (!result) {
      Eng().console().Line("CBattleResultPveUI: the battle's result does not read");
      return;
    }
    ui_main->Init(std::move(*result));
    Init();
  });
}

// Defined here because the header only declares CPimBackBtnPrefab, and destroying the unique_ptr
// needs the complete type.
CBattleResultPveUI::~CBattleResultPveUI() = default;

void CBattleResultPveUI::VirtualShow() {
  // One appearance at a time: a second timer would overwrite the id of the first, which could then
  // no longer be destroyed.
  g_fnDebugAssert(!delay_timer_id, "CBattleResultPveUI: an appearance is pending already");
  delay_timer_id = CreateTimer(delay_time, 1);
  prefab_bk->Visible(true, true);
}

void CBattleResultPveUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  // Other timers of the screen, or one that fires after the id was cleared, must not open the
  // panel.
  if (!delay_timer_id || timer_id != *delay_timer_id) return;
  DestroyTimer(*delay_timer_id);
  delay_timer_id.reset();
  ui_main->Visible(true, true);
  // The campaign battle's bar closes on this event, so it stays on screen until the panel has
  // appeared.
  Raise(EVTID::PVE_BATTLE_RESULT_OPENED);
}

void CBattleResultPveUI::VirtualHide() {
  ui_main->Visible(false);
  prefab_bk->Visible(false);
  // Hiding during the delay cancels it; otherwise the panel would pop up on a closed screen, and
  // the next VirtualShow would find an id still pending.
  if (delay_timer_id) DestroyTimer(*delay_timer_id);
  delay_timer_id.reset();
}

SCREEN_MODULE_SETUP(ui_battle_result_pve, CBattleResultPveUI)

}  // namespace game
