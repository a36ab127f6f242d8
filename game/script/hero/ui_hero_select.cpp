/*
 * Lets the player pick an owned hero to receive an experience item. The open event carries the
 * item id, which the list body stores and passes through its rows to each card. A chosen card
 * checks the hero and the item again before it raises the event for using experience. Hero updates
 * rebuild the list with the stored item and scroll to the updated hero's row.
 */
#include "game/script/hero/ui_hero_select.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/building_info.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/hero/ui_hero_exp_item.h"
#include "game/script/hero/ui_hero_main.h"

namespace game {

CHeroSelectItemPrefab::CHeroSelectItemPrefab(const CHeroInfo* hero, int32_t item)
    : CPrefabGui(kTypeName), hero_id(hero->GetId()), item_id(item), hero_(hero) {
  SetName(std::string(kTypeName) + "_" + std::to_string(hero_id));
}

void CHeroSelectItemPrefab::VirtualScrollListInitFinish() {
  img_hero->image = hero_->GetBustImg();
  img_board->image = hero_->GetBoardIcon()[0];
  g_fnDrawHeroCardName(lb_name, *hero_);
  lb_level_desc->text = g_fnStringFormat("hero_level_describe");
  lb_level->text = g_fnHeroLevelText(hero_->GetLevel());
  const bool top = hero_->GetLevel() >= kHeroMaxLevel;
  const int64_t need = hero_->GetUpLevelExp();
  // A hero at the top level shows a full bar. Otherwise 150 of 600 gives 0.25, and a need of 0
  // gives an empty bar instead of a division by zero.
  pro_exp->progress = top ? 1.0 : need > 0 ? static_cast<double>(hero_->GetEXP()) / static_cast<double>(need) : 0.0;
  lb_exp->visible = !top;
  lb_exp->text = std::to_string(hero_->GetEXP()) + g_fnStringFormat("lang_common_slash") + std::to_string(need);
  SetButton(btn_select, [this](const engine::ControlInput&) { OnSelect(); }, EBtnSoundType::Normal);
}

// Looks the hero up again by id, as its state may have changed since the card was drawn. The
// checks run in order and the first that fails shows its tip and ends the choice; a hero no longer
// owned ends it silently.
void CHeroSelectItemPrefab::OnSelect() {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  const CHeroInfo* hero = heroes ? heroes->GetHeroInfoHaveGotById(hero_id) : nullptr;
  if (!hero) return;
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  if (hero->IsMarching()) return Tip(g_fnStringFormat("hero_is_maeching_can_develop"));
  if (hero->GetLevel() >= kHeroMaxLevel) return Tip(g_fnStringFormat("hero_lv_max"));
  if (!pack || pack->GetItemCountById(item_id) <= 0) return Tip(g_fnStringFormat("hero_exp_item_not_enough"));
  if (g_fnHeroRoomIsFull(*hero)) return g_fnHeroOpenCommandPostTip();
  // The event takes the hero id as its number and the item id as text: hero 7 with item 301 goes
  // out as 7 and "301".
  Raise(EVTID::HERO_USE_EXP_OPEN, engine::Args(static_cast<int>(hero_id), std::to_string(item_id)));
}

CHeroSelectPrefab::CHeroSelectPrefab(int row_number, std::vector<const CHeroInfo*> heroes, int32_t item)
    : CPrefabGui(kTypeName), row(row_number), heroes_(std::move(heroes)), item_id_(item) {
  SetName(std::string(kTypeName) + "_" + std::to_string(row));
}

void CHeroSelectPrefab::VirtualScrollListInitFinish() {
  scl_cards->list()->SetTemplate(0, kCardLayout);
  for (const CHeroInfo* hero : heroes_) AddScrollListNode<CHeroSelectItemPrefab>(scl_cards, 0, hero, item_id_);
}

CHeroSelectMainPrefab::CHeroSelectMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kRowLayout);
}

void CHeroSelectMainPrefab::UpdateAll(std::optional<int32_t> item, std::optional<int64_t> hero_id, bool start_at_top) {
  // Read before the clearing below, so that a refresh without a target row can return to it.
  const double position = scl_list->list()->offset;
  if (item) item_id = *item;
  ClearScrollList(scl_list);
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  const std::vector<CHeroInfo*> all = heroes ? heroes->GetMyAllHeroHaveGotInExpSelect() : std::vector<CHeroInfo*>{};
  std::optional<int> found;
  int row = 0;
  for (std::vector<const CHeroInfo*>& part : g_fnHeroRowsOfFour(all)) {
    // row is still the index from 0 here, as it is raised only when the row is added. The sixth
    // hero is in the second part, so found is 1 and the offset becomes one row height.
    if (hero_id && std::any_of(part.begin(), part.end(), [&](const CHeroInfo* h) { return h->GetId() == *hero_id; }))
      found = row;
    AddScrollListNode<CHeroSelectPrefab>(scl_list, 0, ++row, std::move(part), item_id);
  }
  if (found) {
    const engine::ListItem* first = scl_list->list()->Get(0);
    scl_list->list()->offset = first ? *found * first->height() : 0;
  } else {
    // Reached only without a matching hero; a found row wins over start_at_top.
    scl_list->list()->offset = start_at_top ? 0 : position;
  }
}

CHeroSelectUI::CHeroSelectUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big, .close = CloseStack(), .back = Raising(EVTID::HERO_SELECT_CLOSE),
             .back_shown = BackButton::WhileReturnable, .title = "hero_select", .hidden = true});
  select_main = CreateFramed<CHeroSelectMainPrefab>(gui_scene);
  SetEventCallback(EVTID::HERO_SELECT_OPEN, [this](const engine::EventArgs& args) {
    // The cards are filled with the new item before the screen is shown.
    select_main->UpdateAll(args.i, std::nullopt, true);
    Init();
    ui_bg->SetTitle(g_fnStringFormat("hero_select"));
  });
  SetEventCallback(EVTID::HERO_SELECT_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::HERO_INFO_UPDATE, [this](const engine::EventArgs& args) {
    // No item is given, so the one from the last open stays in use.
    select_main->UpdateAll(std::nullopt, WholeNumber(args.Text(1)));
  }, false);
}

SCREEN_MODULE_SETUP(ui_hero_select, CHeroSelectUI)

}  // namespace game
