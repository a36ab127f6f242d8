/*
 * Shows the tip for one item at the place that was tapped. ITEM_TIP_OPEN carries the item id and,
 * as texts 1 and 2, the coordinates; the screen looks the item up in the backpack, brings itself
 * up and has the piece fill and place itself. The piece keeps a share of the item, which the hero
 * button and later count updates read until the next Fill.
 */
#include "game/script/common/ui_tip_item.h"

#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero_book.h"

namespace game {

namespace {

// Text that is no number, or not a finite one, counts as 0, so no NaN or infinity gets into the
// position sums of Fill.
double Coordinate(const std::string& text) {
  const auto n = ParseNumber(text);
  const double v = n ? n->AsDouble() : 0;
  return std::isfinite(v) ? v : 0;
}

}  // namespace

CItemTipPrefab::CItemTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  btn_hero->visible = false;
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::ITEM_TIP_CLOSE); }, EBtnSoundType::Close);
  // The handler is set once but reads item_info at the press, so it follows whichever item was
  // filled last.
  SetButton(btn_hero, [this](const engine::ControlInput&) {
    if (!item_info) return;
    const int64_t hero_id = item_info->GetItemParameter();
    const CHeroBook* heroes = hero_book::Find();
    if (heroes && heroes->GetHeroMaxInfoById(hero_id))
      Raise(EVTID::HERO_DETAILS_MAIN_OPEN, engine::Args(static_cast<int>(hero_id), "1"));
  }, EBtnSoundType::Empty);
}

// The item must not be null: it is read at once, and the open handler returns before this call
// when it finds none.
void CItemTipPrefab::Fill(std::shared_ptr<CItemOne> item, double x, double y) {
  item_info = std::move(item);
  lb_title->text = g_fnStringFormat("common_item_desc_title");
  img_item->image = item_info->GetItemIcon();
  lb_name->text = item_info->GetItemName();
  ShowCount();
  lb_value->text = item_info->GetItemConnerMark();
  lb_desc->text = item_info->GetItemDesc();
  const bool shard = item_info->MatchType(static_cast<int>(EItemType::HeroMaterial), EItemSubType::Hero_Fragment);
  img_check->visible = shard;
  btn_hero->visible = shard;
  const auto& gui = Eng().gui();
  const double w = img_bg->width, h = img_bg->height;
  // Only an overhang moves the tip: with a design height of 800, a 300 high tip asked for at y 600
  // goes to 500.
  if (y + h > gui.DesignHeight()) y = gui.DesignHeight() - h;
  if (x + w > gui.DesignWidth()) x = gui.DesignWidth() - w;
  SetPosition(x, y);
}

void CItemTipPrefab::ShowCount() {
  // Before the first Fill, or without a backpack, the count shown is 0.
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  const int64_t count = item_info && pack ? pack->GetItemCountById(item_info->GetItemId()) : 0;
  lb_num->text = g_fnStringFormat("common_item_have_num", g_fnConvertUnitByDigit(count));
}

CItemTipUI::CItemTipUI(std::string name) : CCommonPopupUI(std::move(name), EVTID::ITEM_TIP_CLOSE) {
  item_tip = CreatePopupPiece<CItemTipPrefab>();
  SetEventCallback(EVTID::ITEM_TIP_OPEN, [this](const engine::EventArgs& args) {
    CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
    std::shared_ptr<CItemOne> item = pack ? pack->FindItemById(args.i) : nullptr;
    if (!item) {
      Eng().console().Line("ITEM_TIP_OPEN: item " + std::to_string(args.i) + " has no row in item.wov; no tip");
      return;
    }
    // Reached only with an item in hand, so a failed lookup leaves the screen as it was.
    Init();
    item_tip->Fill(std::move(item), Coordinate(args.Text(1)), Coordinate(args.Text(2)));
  });
  // The argument is ignored: a change to whatever item makes the tip read its own count again.
  g_fnFollowHeldCounts(*this, [this](int32_t) { item_tip->ShowCount(); });
}

SCREEN_MODULE_SETUP(ui_tip_item, CItemTipUI)

}  // namespace game
