/*
 * Runs the hero window, its hero list tab and the fly-in of the list's cards. The window holds no
 * list itself: choosing a tab raises the old tab's close event and then the new tab's open event,
 * and the sub-screens answer those. The list body refills its rows from the owned heroes, and each
 * row records its cards in the curve data that the body owns. The fly-in reads those records to
 * stagger the visible cards, so the rows have to be filled before it starts. Refills that arrive
 * while it plays wait until its end timer fires.
 */
#include "game/script/hero/ui_hero_main.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/ui_timer.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// Without an id the question is put for no single hero, which is what the tab's red point uses; a
// card passes its own id. A missing corner manager counts as no corner.
ECorner HeroCorner(std::optional<int64_t> hero_id = std::nullopt) {
  CCornerMgr* corners = game_client::Find(&CGameClient::mgr_corner);
  if (!corners) return ECorner::None;
  CCornerArgs args;
  args.hero_id = hero_id;
  return corners->ShowCorner(ECornerType::Hero, args);
}

// Keyed by EHeroTabType.
const CSideTabRow kTabs[] = {
    {static_cast<int>(EHeroTabType::HeroList), "/image/gui_2/button_2_liebiao2.png",
     "/image/gui_2/button_2_liebiao1.png", "hero_list", EVTID::HERO_LIST_OPEN, EVTID::HERO_LIST_CLOSE,
     [] { return HeroCorner() == ECorner::RedPoint ? ECorner::RedPoint : ECorner::None; }},
    {static_cast<int>(EHeroTabType::HeroGroup), "/image/gui_2/button_2_zuhe1.png", "/image/gui_2/button_2_zuhe2.png",
     "hero_group", EVTID::HERO_GROUP_OPEN, EVTID::HERO_GROUP_CLOSE},
};

// Relies on the order of kTabs: id 2 gives entry 1, while 1 or an unknown id such as 7 gives entry
// 0, so the index never leaves the table.
const CSideTabRow& Tab(int id) { return kTabs[id == static_cast<int>(EHeroTabType::HeroGroup) ? 1 : 0]; }

// Runs fn after delay seconds unless the piece is gone by then; 0 runs at once.
int Later(double delay, std::weak_ptr<const int> alive, std::function<void()> fn) {
  // The weak pointer is tested when the timer fires, not when it is set, so fn may hold raw
  // pointers into the piece that alive belongs to.
  return CTimerData::Singleton().AddFun(delay, [alive = std::move(alive), fn = std::move(fn)](const std::vector<Value>&) {
    if (!alive.expired()) fn();
  });
}

}  // namespace

void g_fnDrawHeroCardName(engine::Control* label, const CHeroInfo& hero) {
  label->text = hero.GetName();
  // A quality without a colour leaves the label's background as it was.
  if (const std::optional<SHeroQualityColor> colour = EHeroQualityColor(static_cast<int>(hero.GetQuality()))) {
    const auto& bg = colour->background;
    g_fnUtilsGuiSetBackgroundColor(label, EColorType::Rgb255(bg[0], bg[1], bg[2]));
  }
}

std::vector<std::vector<const CHeroInfo*>> g_fnHeroRowsOfFour(const std::vector<CHeroInfo*>& heroes) {
  std::vector<std::vector<const CHeroInfo*>> rows;
  // Ten heroes give rows starting at 0, 4 and 8 with 4, 4 and 2 heroes; no heroes give no rows.
  // The rows only borrow the hero pointers.
  for (size_t at = 0; at < heroes.size(); at += 4)
    rows.emplace_back(heroes.begin() + static_cast<std::ptrdiff_t>(at),
                      heroes.begin() + static_cast<std::ptrdiff_t>(std::min(heroes.size(), at + 4)));
  return rows;
}

void CHeroListCurveSet::Play() {
  if (!card) return;
  // Hidden at once, before the delay runs, or the card would stand in its final place and then
  // jump back to fly in.
  card->SetVisible(false);
  // The card's own pointers: the set itself may be gone by then (a later refresh), the card not.
  auto show = [card = card, ctrl = ctrl, index = curve_index] {
    card->SetVisible(true);
    if (ctrl && index >= 0) ctrl->PlayCurve(index, false, true);
  };
  // The first card of the first visible row has delay 0 and is shown here without a timer.
  if (delay <= 0) {
    show();
    return;
  }
  Later(delay, alive, show);
}

// ---------------------------------------------------------------- card and row

CHeroListItemPrefab::CHeroListItemPrefab(const CHeroInfo* hero) : CPrefabGui(kTypeName), hero_(hero) {
  hero_id = hero->GetId();
  SetName(std::string(kTypeName) + "_" + std::to_string(hero_id));
}

void CHeroListItemPrefab::VirtualScrollListInitFinish() {
  img_actor->image = hero_->GetActorImg();
  img_hero->image = hero_->GetBustImg();
  g_fnDrawHeroCardName(lb_name, *hero_);
  lb_level->text = g_fnHeroLevelText(hero_->GetLevel());
  img_rank->image = hero_->GetRankImg();
  img_board->image = hero_->GetBoardIcon()[0];
  img_red->visible = HeroCorner(hero_id) == ECorner::RedPoint;
  // The handler captures the id alone, so it does not depend on this card or its hero pointer
  // outliving a refill.
  SetButton(btn_details, [id = hero_id](const engine::ControlInput&) {
    Raise(EVTID::HERO_DETAILS_MAIN_OPEN, static_cast<int>(id));
    Raise(EVTID::HERO_MAIN_CLOSE);
  }, EBtnSoundType::Normal);
}

CHeroListPrefab::CHeroListPrefab(int row_number, std::vector<const CHeroInfo*> heroes, CHeroListCurveData* curve_data)
    : CPrefabGui(kTypeName), row(row_number), heroes_(std::move(heroes)), curve_data_(curve_data) {
  SetName(std::string(kTypeName) + "_" + std::to_string(row));
}

void CHeroListPrefab::VirtualScrollListInitFinish() {
  scl_cards->list()->SetTemplate(0, kCardLayout);
  curve_data_->col_count = std::max(curve_data_->col_count, static_cast<int>(heroes_.size()));
  // Rows count from 1 and their records from 0, so row 3 needs at least three entries and uses
  // entry 2.
  if (static_cast<int>(curve_data_->ani_item.size()) < row) curve_data_->ani_item.resize(static_cast<size_t>(row));
  if (static_cast<int>(curve_data_->row_scl_item.size()) < row)
    curve_data_->row_scl_item.resize(static_cast<size_t>(row), nullptr);
  auto& sets = curve_data_->ani_item[static_cast<size_t>(row - 1)];
  // Emptied first so that a row filled a second time does not record its cards twice.
  sets.clear();
  curve_data_->row_scl_item[static_cast<size_t>(row - 1)] = scl_cards;
  int col = 0;
  for (const CHeroInfo* hero : heroes_) {
    // Counted before the null check: a card that could not be made leaves a gap, and the cards
    // after it keep their column and thus their delay.
    ++col;
    CHeroListItemPrefab* card = AddScrollListNode<CHeroListItemPrefab>(scl_cards, 0, hero);
    if (!card) continue;
    CHeroListCurveSet set;
    set.row = row;
    set.col = col;
    // The whole card is hidden and shown, while the curve plays on its board image.
    set.card = card->ctrl_list;
    set.ctrl = card->img_board;
    set.curve_index = set.ctrl->AddCurve(curve_data_->ani_path, engine::CurveKind::Plain);
    set.duration = set.ctrl->CurveDuration(set.curve_index).value_or(0);
    set.alive = card->Alive();
    sets.push_back(set);
  }
}

// ---------------------------------------------------------------- list body

CHeroListMainPrefab::CHeroListMainPrefab(engine::Scene* scene, CCommonEffectMaskPrefab* mask)
    : CPrefabGui(kTypeName), mask_(mask) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kRowLayout);
  visible_height = scl_list->height;
}

CHeroListMainPrefab::~CHeroListMainPrefab() {
  // The timer singleton may already be gone at shutdown, and then there is nothing to remove.
  if (!CTimerData::Exists()) return;
  CTimerData::Singleton().RemoveFun(end_call_);
  CTimerData::Singleton().RemoveFun(mask_call_);
}

void CHeroListMainPrefab::UpdateList(bool keep_position, bool fly_in) {
  mask_->Visible(mask_->GetVisible(), true);
  // A refill now would destroy the cards that are flying in. Only the wish is kept, not its
  // arguments: the later refill keeps the position and does not fly in.
  if (curve_data.is_playing) {
    update_pending = true;
    return;
  }
  update_pending = false;
  // Read before the list is cleared, since the rows it refers to are about to go.
  const double position = keep_position ? scl_list->list()->offset : 0;
  ClearScrollList(scl_list);
  // The records hold raw pointers to the cards just removed, so they must go together with them.
  curve_data.ani_item.clear();
  curve_data.row_scl_item.clear();
  // A trial row is inserted only to measure the height of the row template, and is removed before
  // the real rows come.
  scl_list->list()->Insert(0, 0);
  if (const engine::ListItem* probe = scl_list->list()->Get(0)) row_height = probe->height();
  scl_list->list()->Remove(0);
  // Rounded up so that a partly visible row counts: 500 high with rows of 200 gives 3.
  curve_data.row_count = row_height > 0 ? static_cast<int>(std::ceil(visible_height / row_height)) : 0;

  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  const std::vector<CHeroInfo*> owned = heroes ? heroes->GetMyAllHeroHaveGot() : std::vector<CHeroInfo*>{};
  if (owned.empty()) return;
  int row = 0;
  for (std::vector<const CHeroInfo*>& part : g_fnHeroRowsOfFour(owned))
    AddScrollListNode<CHeroListPrefab>(scl_list, 0, ++row, std::move(part), &curve_data);
  if (keep_position) scl_list->list()->offset = position;
  // Without a measured height the divisions below have no meaning, so the filled list stays
  // without a fly-in.
  if (row_height <= 0) return;
  const double offset = scl_list->list()->offset;
  // Both row numbers count from 1. With rows of 200, an offset of 450 and 500 visible, the first
  // is floor(2.25) + 1 = 3 and the last floor(4.75) + 1 = 5. The last may lie past the end of the
  // list; CutIn stops at the recorded rows.
  const int first = static_cast<int>(std::floor(offset / row_height)) + 1;
  const int last = static_cast<int>(std::floor((offset + visible_height) / row_height)) + 1;
  if (fly_in) CutIn(first, last);
}

void CHeroListMainPrefab::CutIn(int first_row, int last_row) {
  mask_->Visible(true, true);
  auto& rows = curve_data.ani_item;
  const bool has_cards = first_row >= 1 && first_row <= static_cast<int>(rows.size()) &&
                         !rows[static_cast<size_t>(first_row - 1)].empty();
  if (!curve_data.is_playing && has_cards) {
    // The first visible card's curve length stands for all cards, in the delays as well as in the
    // total.
    const double d = rows[static_cast<size_t>(first_row - 1)].front().duration;
    curve_data.duration = d;
    double largest = 0;
    for (int r = first_row; r <= last_row && r <= static_cast<int>(rows.size()); ++r)
      for (CHeroListCurveSet& set : rows[static_cast<size_t>(r - 1)]) {
        // Each step right or down adds 4% of the duration, so cards on one diagonal start
        // together. With d = 0.5, the second card of the third visible row waits (2 + 1) * 0.04 *
        // 0.5 = 0.06 seconds.
        set.delay = ((r - first_row) + (set.col - 1)) * 0.04 * d;
        largest = std::max(largest, set.delay);
        set.Play();
      }
    // The card that starts last ends last, so the fly-in is over after the largest delay plus one
    // curve.
    curve_data.total_dura = largest + d;
    curve_data.is_playing = true;
    curve_data.clipping = false;  // the cards fly in from outside their rows
    Raise(EVTID::UI_CUT_IN, engine::Args(0, kCutInName));
    CTimerData::Singleton().RemoveFun(end_call_);
    end_call_ = Later(curve_data.total_dura, Alive(), [this] {
      end_call_.reset();
      curve_data.clipping = true;
      // Must be cleared before the pending refill below, which would otherwise put itself off
      // again.
      curve_data.is_playing = false;
      Raise(EVTID::UI_CUT_IN_FIN, engine::Args(0, kCutInName));
      // A hero update that came during the fly-in is applied now rather than lost.
      if (update_pending) UpdateList(true, false);
    });
  }
  // Outside the condition above, so the mask comes down after its fixed time even when no card
  // flew in.
  CTimerData::Singleton().RemoveFun(mask_call_);
  mask_call_ = Later(kMaskSeconds, Alive(), [this] {
    mask_call_.reset();
    mask_->Visible(false);
  });
}

CHeroAddExpPrefab::CHeroAddExpPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_add, [](const engine::ControlInput&) {
    const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
    if (!pack || !pack->HaveHeroExpItem()) {
      g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("without_hero_exp_item"));
      return;
    }
    Raise(EVTID::HERO_EXPEDITE_ITEM_OPEN);
  }, EBtnSoundType::Normal);
}

// ---------------------------------------------------------------- list screen

CHeroListUI::CHeroListUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  mask = CreatePrefab<CCommonEffectMaskPrefab>(gui_scene);
  // The body keeps the mask pointer, so the mask has to be created first.
  list_main = CreatePrefab<CHeroListMainPrefab>(gui_scene, mask);
  mask->Visible(false);
  list_main->Visible(false);
  SetEventCallback(EVTID::HERO_LIST_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::HERO_LIST_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::HERO_INFO_UPDATE, [this](const engine::EventArgs&) { list_main->UpdateList(true, false); },
                   false);
}

void CHeroListUI::VirtualShow() { list_main->Visible(true, true); }

// The mask is hidden here too, as the list may close before the mask's own timer has run out.
void CHeroListUI::VirtualHide() {
  list_main->Visible(false);
  mask->Visible(false);
}

// ---------------------------------------------------------------- window

CHeroMainUI::CHeroMainUI(std::string name) : CFramedScreen(std::move(name)) {
  com_bg = MakeFrame({.kind = EBgPrefabType::Big,
                      .close = CloseStack(),
                      .on_tab =
                          [this](const ValueKey& key) {
                            const int next = static_cast<int>(key.AsInt());
                            if (next == tab_sel) return;
                            // CloseTab reads tab_sel, so it must run while that still names the
                            // old tab.
                            CloseTab();
                            tab_sel = next;
                            OpenTab();
                          },
                      .hidden = true});
  com_bg->ClearTab();
  com_bg->AddTabs(kTabs);
  com_bg->SelOneTab(ValueKey(tab_sel));
  SetEventCallback(EVTID::HERO_MAIN_OPEN, [this](const engine::EventArgs& args) { OnOpen(args.i); });
  SetEventCallback(EVTID::HERO_MAIN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::CORNER_UPDATE, [this](const engine::EventArgs&) { SetTabBadges(); }, false);
}

// The group and tab are set before Init because OpenTab reads both when the window shows. Group 0
// means a plain open on the list tab.
void CHeroMainUI::OnOpen(int group) {
  group_id = group;
  tab_sel = group != 0 ? static_cast<int>(EHeroTabType::HeroGroup) : static_cast<int>(EHeroTabType::HeroList);
  Init();
}

void CHeroMainUI::SetTabBadges() { com_bg->SetTabBadges(kTabs); }

void CHeroMainUI::OpenTab() {
  const CSideTabRow& tab = Tab(tab_sel);
  if (group_id != 0) {
    Raise(tab.open_event, group_id);
    // The group is handed over once; a later switch back to the group tab opens it without a
    // target.
    group_id = 0;
  } else {
    Raise(tab.open_event);
  }
  com_bg->SelOneTab(ValueKey(tab_sel));
  com_bg->SetTitle(g_fnStringFormat(tab.title_key));
  com_bg->SetTabCorner(ValueKey(tab_sel), false);
}

void CHeroMainUI::CloseTab() {
  // OpenTab took the corner off the tab being left, so the badges are worked out again here.
  SetTabBadges();
  Raise(Tab(tab_sel).close_event);
}

void CHeroMainUI::VirtualShow() {
  // Has to come before OpenTab, which then clears the corner of the tab it opens.
  SetTabBadges();
  OpenTab();
  ShowFrame();
}

void CHeroMainUI::VirtualHide() {
  CloseTab();
  HideFrame();
}

SCREEN_MODULE_SETUP(ui_hero_main, CHeroMainUI, CHeroListUI)

}  // namespace game
