/*
 * Two screens shorten a running research: a list of speed-up items and a tip that spends a count
 * of one item. An open event names the technology, Take looks it up and stores it in the screen's
 * piece, and the piece's overrides then answer the shared speed-up code from that pointer. Picking
 * an item in the list raises the tip's open event, and the tip's Take either sends one item
 * straight away or opens the tip. Without a stored technology the overrides do nothing or return
 * no value.
 */
#include "game/script/tech/ui_tech_expedite.h"

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/item_one.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/tech/tech_mgr.h"
#include "game/script/tech/tech_ui_common.h"

namespace game {

namespace {

// Text that is no whole number gives null, as does a number the research tree does not hold, so
// callers have a single failure to check.
TechPtr Named(const std::string& text) {
  const std::optional<int64_t> id = WholeNumber(text);
  return id ? game_client::Research().GetItem(static_cast<int32_t>(*id)) : nullptr;
}

CSpeedUpTime ResearchTime(const CTechItem& tech) {
  return {tech.IsUpgrading(), tech.GetUpgradeTimeNeed(), tech.GetUpgradeTimeMax(), tech.GetUseVipRemainTime()};
}

}  // namespace

CTechComUsePrefab::CTechComUsePrefab(engine::Scene* scene)
    : CSpeedUpListPrefab(kTypeName, scene, "tech_upgrade_diamond") {}

// The third value marks a finish that costs nothing: a price of 0 gives true, a price of 5 gives
// false. The price itself is passed on unchanged.
std::optional<CSpeedUpJob> CTechComUsePrefab::Job() const {
  if (!tech) return std::nullopt;
  const int64_t price = tech->GetUpgradeDiamondNeed();
  return CSpeedUpJob{g_fnTechNextLevelTitle(*tech), ResearchTime(*tech), price <= 0, price};
}

void CTechComUsePrefab::AddItemRow(const ItemPtr& item) {
  AddScrollListNode<CTechUseExpediteItemPrefab>(scl_item, 0, item, *this);
}

void CTechComUsePrefab::UseItem(const CItemOne& item) {
  // The item id takes the event's number, so the technology id travels as text; the tip's Take
  // reads the two back from the same places.
  if (tech) Raise(EVTID::TECH_EXPEDITE_ITEM_USE_OPEN, engine::Args(item.GetItemId(), std::to_string(tech->GetId())));
}

void CTechComUsePrefab::OnClickFinish() {
  if (tech) game_client::Research().SendQuickDiamondUpgrade(*tech);
}

CTechExpediteItemUI::CTechExpediteItemUI(std::string name)
    : CSpeedUpListUI(std::move(name), EVTID::TECH_EXPEDITE_ITEM_OPEN, EVTID::TECH_EXPEDITE_ITEM_CLOSE) {
  // The list piece is made before the callback is set, because the callback goes through this
  // pointer without a null check.
  tech_expedite_item = MakeList<CTechComUsePrefab>();
  SetEventCallback(EVTID::TECH_ITEM_UPDATE, [this](const engine::EventArgs& args) {
    const TechPtr& shown = tech_expedite_item->tech;
    // Updates of other technologies leave the list open, and so does an update of the shown one
    // while it still runs, such as after an item shortened its time.
    if (shown && args.i == shown->GetId() && !shown->IsUpgrading()) Raise(EVTID::TECH_EXPEDITE_ITEM_CLOSE);
  }, false);
}

bool CTechExpediteItemUI::Take(const engine::EventArgs& args) {
  const TechPtr tech = game_client::Research().GetItem(args.i);
  if (!tech) {
    Eng().console().Line("CTechExpediteItemUI: technology " + std::to_string(args.i) + " does not exist; not opened");
    return false;
  }
  tech_expedite_item->tech = tech;
  return true;
}

CTechExpediteUseTipPrefab::CTechExpediteUseTipPrefab(engine::Scene* scene)
    : CSpeedUpTipPrefab(kTypeName, scene, EVTID::TECH_EXPEDITE_ITEM_USE_CLOSE, EVTID::TECH_EXPEDITE_ITEM_CLOSE) {
  SetButton(btn_add, [this](const engine::ControlInput&) { CTechExpediteUseTipPrefab_Step(1); },
            EBtnSoundType::Normal);
  SetButton(btn_less, [this](const engine::ControlInput&) { CTechExpediteUseTipPrefab_Step(-1); },
            EBtnSoundType::Normal);
}

void CTechExpediteUseTipPrefab::ShowControls() {
  ShowTexts();
  back_btn->EnableThis();
}

std::optional<CSpeedUpTime> CTechExpediteUseTipPrefab::Time() const {
  return tech ? std::optional<CSpeedUpTime>(ResearchTime(*tech)) : std::nullopt;
}

void CTechExpediteUseTipPrefab::UseItems(int32_t count) {
  if (tech) game_client::Research().SendQuickItemUpgrade(*tech, item_id, count);
}

void CTechExpediteUseTipPrefab::CTechExpediteUseTipPrefab_Step(int delta) {
  item_use_num += delta;
  RedrawCount();
}

CTechExpediteItemUseUI::CTechExpediteItemUseUI(std::string name)
    : CSpeedUpTipUI(std::move(name), EVTID::TECH_EXPEDITE_ITEM_USE_OPEN, EVTID::TECH_EXPEDITE_ITEM_USE_CLOSE) {
  tech_expedite_item_use = MakeTip<CTechExpediteUseTipPrefab>();
}

bool CTechExpediteItemUseUI::Take(const engine::EventArgs& args) {
  const TechPtr tech = Named(args.Text(1));
  if (!tech) {
    Eng().console().Line("CTechExpediteItemUseUI: '" + args.Text(1) + "' names no technology; not opened");
    return false;
  }
  CTechExpediteUseTipPrefab& tip = *tech_expedite_item_use;
  // The item and technology are stored first because the questions below are put to the tip
  // itself.
  tip.item_id = args.i;
  tip.tech = tech;
  if (CSpeedUpTipPrefab::UsedAtOnce(tip.ItemOwned(), tip.ItemValue(), tech->GetUseVipRemainTime())) {
    game_client::Research().SendQuickItemUpgrade(*tech, args.i, 1);
    // Here false means that the work is already done with one item sent, so no tip is needed.
    return false;
  }
  tip.Open(args.i);
  return true;
}

SCREEN_MODULE_SETUP(ui_tech_expedite, CTechExpediteItemUI, CTechExpediteItemUseUI)

}  // namespace game
