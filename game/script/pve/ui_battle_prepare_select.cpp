/*
 * Builds the hero picker's rows and cards and writes the player's choice into CPveBattleMgr, which
 * alone holds what each slot contains. BATTLE_PREPARE_SELECT_OPEN carries the slot to edit; the
 * panel then rebuilds its rows from the owned heroes, and a row adds up to four cards. The cards
 * of all rows share the panel's radio group, so selecting one unselects the card chosen before,
 * even in another row. A press that changes a slot ends by raising BATTLE_PREPARE_SELECT_CLOSE, on
 * which the screen closes itself.
 */
#include "game/script/pve/ui_battle_prepare_select.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/pve/pve_battle_mgr.h"

namespace game {

namespace {

// Null when the hero manager is not there, so callers test the result before using it.
const CHeroInfo* Hero(int64_t id) {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  return heroes ? heroes->GetHeroInfoHaveGotById(id) : nullptr;
}

// Takes channels from 0 to 255 and gives 0 to 1, fully opaque. The divisor must stay a floating
// one: 83 / 255.0 is about 0.325, while integer division would turn every channel below 255 into
// 0.
engine::Color Rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1}; }

}  // namespace

CBattlePrepareSelectHeroItemPrefab::CBattlePrepareSelectHeroItemPrefab(CGameRadioBoxManager* group, int64_t hero,
                                                                       int slot, int index)
    : CGameRadioBox(kTypeName, group), hero_id(hero), slot(slot) {
  // The index is the card's position in the whole hero list, not in its row, so names stay
  // distinct across rows: the first card of the second row ends in _5.
  SetName(std::string(kTypeName) + "_" + std::to_string(index));
}

void CBattlePrepareSelectHeroItemPrefab::VirtualScrollListInitFinish() {
  if (const CHeroInfo* hero = Hero(hero_id)) {
    lb_name->text = hero->GetName();
    img_bust->image = hero->GetBustImg();
    img_soldier->image = hero->GetActorImg();
    img_skill->image = hero->GetFieldSkillImg();
    img_frame->image = hero->GetBoardIcon()[0];
    // A quality without a colour leaves the label's background as it is.
    if (const auto colour = EHeroQualityColor(static_cast<int>(hero->GetQuality())))
      lb_name->background = Rgb(colour->background[0], colour->background[1], colour->background[2]);
  }
  SetButton(btn_click, [this](const engine::ControlInput&) { OnPress(); }, EBtnSoundType::Normal);
  const CPveBattleMgr* battles = game_client::Find(&CGameClient::pve_battle_mgr);
  // The card of the hero already in the slot joins the group as selected, so that pressing another
  // card finds it and unselects it. The slot is written again with the same hero, which changes
  // nothing.
  if (battles && battles->GetSelectedHeroId(slot) == hero_id) OnSelected();
  Refresh();
}

void CBattlePrepareSelectHeroItemPrefab::VirtualOnSelected() {
  if (CPveBattleMgr* battles = game_client::Find(&CGameClient::pve_battle_mgr))
    battles->SetSelectedHeroId(slot, hero_id);
  Refresh();
}

void CBattlePrepareSelectHeroItemPrefab::VirtualOnUnSelected() {
  CPveBattleMgr* battles = game_client::Find(&CGameClient::pve_battle_mgr);
  // The slot is emptied only while it still holds this card's hero. Without the test, unselecting
  // the old card could wipe out a hero that was put into the slot in the meantime.
  if (battles && battles->GetSelectedHeroId(slot) == hero_id) battles->SetSelectedHeroId(slot, std::nullopt);
  Refresh();
}

void CBattlePrepareSelectHeroItemPrefab::Refresh() {
  const CPveBattleMgr* battles = game_client::Find(&CGameClient::pve_battle_mgr);
  // Looks through both slots, not just the edited one; a hero in neither gives an empty value,
  // which hides the mask and the label and matches neither case below. The text and colours follow
  // the slot's number, whichever slot is being edited.
  const std::optional<int> in = battles ? battles->GetSlotByHeroId(hero_id) : std::nullopt;
  img_mask->visible = lb_state->visible = in.has_value();
  if (in == 1) {
    lb_state->text = g_fnStringFormat("hero_select_current");
    lb_state->foreground = Rgb(0, 255, 252);
    lb_state->background = Rgb(0, 83, 196);
  } else if (in == 2) {
    lb_state->text = g_fnStringFormat("hero_select_other");
    lb_state->foreground = Rgb(0, 255, 66);
    lb_state->background = Rgb(0, 100, 40);
  }
}

void CBattlePrepareSelectHeroItemPrefab::OnPress() {
  CPveBattleMgr* battles = game_client::Find(&CGameClient::pve_battle_mgr);
  if (!battles) return;
  if (battles->GetSelectedHeroId(slot) == hero_id) {
    // Pressing the hero that slot 1 already holds does nothing and leaves the picker open; in slot
    // 2 the same press takes the hero out and closes it.
    if (slot == 1) return;
    OnUnSelected();
    Raise(EVTID::BATTLE_PREPARE_SELECT_CLOSE);
    return;
  }
  const int other = slot == 1 ? 2 : 1;
  // A hero taken from the other slot is exchanged, so it never ends up in both. With A in slot 1
  // and B in slot 2, pressing B for slot 1 first puts A into slot 2; OnSelected below then puts B
  // into slot 1. This has to come first, while the edited slot still holds A.
  if (battles->GetSelectedHeroId(other) == hero_id) battles->SetSelectedHeroId(other, battles->GetSelectedHeroId(slot));
  // The group unselects the card selected before, which empties the slot it still holds.
  OnSelected();
  Raise(EVTID::BATTLE_PREPARE_SELECT_CLOSE);
}

CBattlePrepareSelectRowItemPrefab::CBattlePrepareSelectRowItemPrefab(CGameRadioBoxManager* group, int slot,
                                                                     std::vector<int64_t> heroes, int first)
    : CPrefabGui(kTypeName), group_(group), slot_(slot), heroes_(std::move(heroes)), first_(first) {
  SetName(std::string(kTypeName) + "_" + std::to_string(first));
}

void CBattlePrepareSelectRowItemPrefab::VirtualScrollListInitFinish() {
  scl_heros->list()->SetTemplate(0, kCardLayout);
  // Positions count from 1, hence the i - 1 below. With 6 heroes the row starting at 5 ends at
  // min(8, 6) = 6 and holds two cards.
  const int last = std::min<int>(first_ + 3, static_cast<int>(heroes_.size()));
  for (int i = first_; i <= last; ++i)
    AddScrollListNode<CBattlePrepareSelectHeroItemPrefab>(scl_heros, 0, group_, heroes_[i - 1], slot_, i);
}

CBattlePrepareSelectPrefab::CBattlePrepareSelectPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_row->list()->SetTemplate(0, kRowLayout);
  Visible(false);
}

void CBattlePrepareSelectPrefab::Init(int slot) {
  // The old rows go first, since the picker is filled anew at each opening and may be editing
  // another slot.
  ClearScrollList(scl_row);
  std::vector<int64_t> heroes;
  if (const CHeroInfoMgr* mgr = game_client::Find(&CGameClient::mgr_hero_info))
    for (const CHeroInfo* hero : mgr->GetMyAllHeroHaveGot()) heroes.push_back(hero->GetId());
  // The step of 4 has to match the first_ + 3 in the row: a smaller step would repeat heroes, a
  // larger one would skip some. Without heroes no row is added.
  for (int first = 1; first <= static_cast<int>(heroes.size()); first += 4)
    AddScrollListNode<CBattlePrepareSelectRowItemPrefab>(scl_row, 0, &radio_manager, slot, heroes, first);
}

CBattlePrepareSelectUI::CBattlePrepareSelectUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = Raising(EVTID::BATTLE_PREPARE_SELECT_CLOSE),
             .title = "battle_select_hero"});
  ui_main = CreateFramed<CBattlePrepareSelectPrefab>(gui_scene);
  SetEventCallback(EVTID::BATTLE_PREPARE_SELECT_OPEN, [this](const engine::EventArgs& args) {
    // The rows are built for the slot in args.i before the screen itself is opened.
    ui_main->Init(args.i);
    Init();
  });
  const auto close = [this](const engine::EventArgs&) { Close(); };
  SetEventCallback(EVTID::BATTLE_PREPARE_SELECT_CLOSE, close, false);
  // Starting the battle or leaving the battle state also closes the picker, so it can't stay over
  // a screen it no longer belongs to.
  SetEventCallback(EVTID::BATTLE_START, close, false);
  CloseOnStateLeave(static_cast<int>(EGameState::Battle));
}

SCREEN_MODULE_SETUP(ui_battle_prepare_select, CBattlePrepareSelectUI)

}  // namespace game
