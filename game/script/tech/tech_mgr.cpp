/*
 * Builds the research tree from the tables once, then keeps levels, finish times and the list of
 * running upgrades in step with the server. The constructor makes the categories, then the
 * technologies, then the links between them, and last registers the message handlers. Requests
 * change no technology here, and their replies only report a result; levels and times change
 * through the two sync pushes and InitFromGameMessage. All of these pass through UpdateWithID,
 * which splits a key into id and level.
 */
#include "game/script/tech/tech_mgr.h"

#include <algorithm>
#include <array>
#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/building_info.h"
#include "game/script/building/upgrade_common.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/common/ui_tip_upgrade.h"

namespace game {

namespace {

// The army-count technologies and the hero-slot technology, which change the barracks' bubble.
constexpr std::array<int32_t, 7> kBarrackTechs = {2000, 2003, 2100, 2300, 3100, 3200, 4300};

const CErrCheckFunc& ErrCheck() {
  // The checker is built on first use and kept. Its result is true for a reply that went through,
  // which HandleQuickItemUpgrade relies on.
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("ETechTreeErr", ETechTreeErr_members);
  return check;
}

// Without a game client nothing is sent and the result is false.
bool Send(int id, const auto& record) { return g_game_client && g_game_client->SendNetMessage(id, record); }

// Null until SetAskSupply is called, so both sync handlers test it before calling.
CTechMgr::AskSupply g_ask_supply = nullptr;

}  // namespace

CTechMgr::CTechMgr() {
  if (wov_tech_category)
    for (int r = 1; r <= wov_tech_category->GetRowCount().value_or(0); ++r) {
      WovRecordPtr row = wov_tech_category->GetRowDataSafe(r);
      if (!row) continue;
      auto category = std::make_shared<CTechCategory>(row);
      category_list.push_back(category);
      // The list keeps table order for GetCategoryAt, the map serves lookups by id, and both share
      // the same object.
      category_map[category->GetID()] = category;
    }
  std::vector<TechPtr> in_order;
  if (wov_tech_tree)
    for (int r = 1; r <= wov_tech_tree->GetRowCount().value_or(0); ++r) {
      WovRecordPtr row = wov_tech_tree->GetRowDataSafe(r);
      if (!row) continue;
      auto tech = std::make_shared<CTechItem>(row);
      // Entered before the category check, so a technology kept out of the tree can still be found
      // by id, linked and updated.
      tech_item_map[tech->GetId()] = tech;
      in_order.push_back(tech);
      auto category = category_map.find(tech->GetCategoryId());
      const int y = tech->GetY();
      if (category == category_map.end() || y < 1) {
        Eng().console().Line("CTechMgr: technology " + std::to_string(tech->GetId()) +
                             " stands in no category of the tree; it is kept out of the tree");
        continue;
      }
      auto& tree = category->second->item_tree;
      // Rows may come in any order, so the tree grows to the highest level met. A Y cell of 2
      // gives GetY 3: the tree is resized to 3 and the technology goes into slot 2. Levels skipped
      // on the way stay as empty lists.
      if (static_cast<int>(tree.size()) < y) tree.resize(y);
      tree[y - 1].push_back(tech);
    }
  // Linking needs a second pass, because a row may name a technology that stands further down the
  // table. Going through in_order keeps each next_items list in table order.
  for (const TechPtr& tech : in_order) {
    const std::string links(tech->wov->GetString("Preconditional_techs_tree").value_or(""));
    for (const std::string& piece : g_fnSplitString(links, "+")) {
      const std::optional<int64_t> id = WholeNumber(piece);
      TechPtr pre = id ? GetItem(static_cast<int32_t>(*id)) : nullptr;
      if (!pre) continue;
      tech->pre_items.push_back(pre);
      if (!pre->next_items) pre->next_items.emplace();
      // The link back is weak while pre_items owns its entries; with shared pointers both ways,
      // linked technologies would keep each other alive for good.
      pre->next_items->push_back(tech);
    }
  }
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  // The handlers are bound to this object, so the manager must stay at its address while they are
  // registered.
  c.RegNetMessage<&CTechMgr::HandleSyn>(MSGID::S2C_TECH_TREE_SYN, this, Refuse::Incomplete);
  c.RegNetMessage<&CTechMgr::HandleSynAll>(MSGID::S2C_TECH_TREE_SYN_ALL, this, Refuse::Incomplete);
  c.RegNetMessage<&CTechMgr::HandleUpgrade>(MSGID::S2C_TECH_TREE_UPGRADE_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&CTechMgr::HandleQuickDiamondUpgrade>(MSGID::S2C_TECH_TREE_QUICK_UPGRADE_DIAMOND_RESP, this,
                                                            Refuse::Incomplete, false);
  c.RegNetMessage<&CTechMgr::HandleUpgradeImmediately>(MSGID::S2C_TECH_TREE_UPGRADE_IMMEDIATELY_RESP, this,
                                                           Refuse::Incomplete, false);
  c.RegNetMessage<&CTechMgr::HandleQuickItemUpgrade>(MSGID::S2C_TECH_TREE_QUICK_UPGRADE_ITEM_RESP, this,
                                                         Refuse::Incomplete, false);
}

// Splits a key such as 200307 into technology 2003 and level 7, and sets level and level_wov
// together so that they never disagree. The flag is true only if the caller asked for a report and
// the level went up. An unknown id gives null and changes nothing.
std::pair<TechPtr, bool> CTechMgr::UpdateWithID(int32_t key, bool report) {
  TechPtr tech = GetItem(key / 100);
  if (!tech) return {nullptr, false};
  const int32_t new_level = key % 100;
  const bool raised = report && tech->level < new_level;
  tech->level = new_level;
  tech->level_wov = tech->Row(new_level);
  return {tech, raised};
}

// Replaces the whole list, so an upgrade that the server no longer names drops out. Each entry is
// a key with a level, which is applied too. Entries without a value or with an unknown id are
// skipped, so the list holds no null.
void CTechMgr::SynUpgrade(const game::msgproto::List<CProtoMessageN32>& upgrading) {
  tech_update_list.clear();
  for (const CProtoMessageN32& entry : upgrading) {
    if (!entry.Value.has_value()) continue;
    if (TechPtr tech = UpdateWithID(entry.Value.value(), false).first) tech_update_list.push_back(tech);
  }
}

void CTechMgr::ApplyList(const CProtoTechTreeList& list) {
  SynUpgrade(list.TechUpgrading);
  for (const CProtoTechTreeData& entry : list.TechTreeData) {
    if (!entry.Tid.has_value()) continue;
    // Reporting is off because a full list states where things stand; no level in it counts as
    // newly raised. The level is set before the time, since SetFinishTime uses the name of the
    // current level.
    TechPtr tech = UpdateWithID(entry.Tid.value(), false).first;
    // An entry with a missing or zero time leaves the stored finish time as it was.
    if (tech && entry.FinishTime.value_or(0) != 0) tech->SetFinishTime(int64_t{entry.FinishTime.value()});
  }
}

void CTechMgr::InitFromGameMessage(const CProtoTechTreeList& list) { ApplyList(list); }

void CTechMgr::HandleSyn(const CProtoS2CSynTechTreeInfo* push, int) {
  if (!push) return;
  if (!push->TechTreeData.Tid.has_value() || !push->TechTreeData.FinishTime.has_value()) {
    Eng().console().Line("CTechMgr::HandleSyn: the push names no technology or finish time; refused");
    return;
  }
  // Checked before SynUpgrade, so a refused push changes nothing. It also guarantees that
  // UpdateWithID finds the technology, which is why tech is used below without a test.
  if (!GetItem(push->TechTreeData.Tid.value() / 100)) {
    Eng().console().Line("CTechMgr_HandleSyn: key " + std::to_string(push->TechTreeData.Tid.value()) +
                         " names no technology; ignored");
    return;
  }
  SynUpgrade(push->TechUpgrading);
  const auto [tech, raised] = UpdateWithID(push->TechTreeData.Tid.value(), true);
  tech->SetFinishTime(int64_t{push->TechTreeData.FinishTime.value()});
  if (g_ask_supply) g_ask_supply();
  const int32_t id = tech->GetId();
  // Some technologies also change what the barracks show, so those screens get an event of their
  // own, whether or not the level rose.
  if (std::find(kBarrackTechs.begin(), kBarrackTechs.end(), id) != kBarrackTechs.end())
    Raise(EVTID::BUILDING_BARRACK_BUBBLE_UPDATE);
  // Listeners get the id in both cases and a second argument, "true", only when the level rose. A
  // push that merely starts an upgrade or moves its time comes without it.
  if (raised)
    Raise(EVTID::TECH_ITEM_UPDATE, engine::Args(id, "true"));
  else
    Raise(EVTID::TECH_ITEM_UPDATE, id);
  CUpgradeEffectMgr* popups = game_client::Find(&CGameClient::mgr_upgrade_effect);
  // Queued after the level is set, so the popup's lookup in Init finds the new name, level and
  // image.
  if (raised && popups) popups->AddEffect(static_cast<int>(ETipUpgradeType::Tech), {std::to_string(id)});
}

void CTechMgr::SetAskSupply(AskSupply ask) { g_ask_supply = ask; }

void CTechMgr::HandleSynAll(const CProtoS2CSynTechTreeAll* push, int) {
  if (!push) return;
  ApplyList(push->TechTreeList);
  if (g_ask_supply) g_ask_supply();
}

bool CTechMgr::SendUpgrade(const CTechItem& tech) {
  CProtoC2STechTreeUpgrade request;
  // The key carries the current level, not the one asked for: technology 2003 at level 4 is sent
  // as 200304. The other requests do the same.
  request.TechTid = tech.GetIdWithLevel();
  return Send(MSGID::C2S_TECH_TREE_UPGRADE, request);
}

// Sends one of two requests: finish the upgrade already running, or start one and finish it at
// once. False means the diamonds fell short or the message was not sent; true says nothing yet
// about the server's answer.
bool CTechMgr::SendQuickDiamondUpgrade(const CTechItem& tech, int64_t extra) {
  const int64_t price = tech.GetUpgradeDiamondNeed();
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  // Without a player the holding is 0, so only a price of 0 gets past the check.
  const int64_t held = player ? player->GetDiamond() : 0;
  // The material's price is left out of this check, but paid below.
  if (held < price) {
    Raise(EVTID::GET_DIAMOND_TIP_OPEN);
    return false;
  }
  // This request names no amount; only the immediate upgrade below sends the price shown to the
  // player.
  if (tech.IsUpgrading()) {
    CProtoC2STechTreeQuickUpgradeDiamond request;
    request.TechTid = tech.GetIdWithLevel();
    return Send(MSGID::C2S_TECH_TREE_QUICK_UPGRADE_DIAMOND, request);
  }
  // The price is the player's guide only: the server computes its own and refuses a changed one.
  CProtoC2STechTreeUpgradeImmediately request;
  request.TechTid = tech.GetIdWithLevel();
  // A price of 120, material for 30 and an extra of 10 send 160. The sum is made in 64 bits and
  // clamped before the cast, so a negative total becomes 0 and a huge one does not wrap around.
  request.Diamond = static_cast<int32_t>(std::clamp<int64_t>(price + tech.GetRealNeedItemDiamondNum() + extra, 0, INT32_MAX));
  return Send(MSGID::C2S_TECH_TREE_UPGRADE_IMMEDIATELY, request);
}

bool CTechMgr::SendQuickItemUpgrade(const CTechItem& tech, int32_t item_id, int32_t amount) {
  // Kept for HandleQuickItemUpgrade, which takes the item and amount from here and not from the
  // reply. Only the latest request is remembered.
  expedite_item_id = item_id;
  expedite_item_amount = amount;
  CProtoC2STechTreeQuickUpgradeItem request;
  request.TechTid = tech.GetIdWithLevel();
  request.ItemTid = item_id;
  request.Amount = amount;
  return Send(MSGID::C2S_TECH_TREE_QUICK_UPGRADE_ITEM, request);
}

void CTechMgr::HandleUpgrade(const CProtoS2CTechTreeUpgradeResp* reply, int) {
  if (reply && reply->Result.has_value()) ErrCheck()(reply->Result.value());
}

void CTechMgr::HandleQuickDiamondUpgrade(const CProtoS2CTechTreeQuickUpgradeDiamondResp* reply, int) {
  if (reply && reply->Result.has_value()) ErrCheck()(reply->Result.value());
}

void CTechMgr::HandleUpgradeImmediately(const CProtoS2CTechTreeUpgradeImmediatelyResp* reply, int) {
  if (reply && reply->Result.has_value()) ErrCheck()(reply->Result.value());
}

void CTechMgr::HandleQuickItemUpgrade(const CProtoS2CTechTreeQuickUpgradeItemResp* reply, int) {
  // The message about used items appears only after a reply that carries a result and passes the
  // check.
  if (!reply || !reply->Result.has_value() || !ErrCheck()(reply->Result.value())) return;
  g_fnShowSpeedItemsUsed(expedite_item_id, expedite_item_amount);
}

TechPtr CTechMgr::GetItem(int32_t id) const {
  auto it = tech_item_map.find(id);
  return it == tech_item_map.end() ? nullptr : it->second;
}

CategoryPtr CTechMgr::GetCategory(int32_t id) const {
  auto it = category_map.find(id);
  return it == category_map.end() ? nullptr : it->second;
}

CategoryPtr CTechMgr::GetCategoryAt(int index) const {
  // The index counts from 1 in table order and is not a category id; outside the range the result
  // is null.
  return index >= 1 && index <= GetCategoryCount() ? category_list[index - 1] : nullptr;
}

bool CTechMgr::IsAllTechReachMax() const {
  // Also true when the table gave no technologies at all.
  return std::all_of(tech_item_map.begin(), tech_item_map.end(), [](const auto& e) { return e.second->IsMaxLevel(); });
}

bool CTechMgr::GetUpgradingItemDiamondFree() const {
  // Also true when nothing is being upgraded; otherwise one running upgrade with a price above 0
  // makes it false.
  return std::none_of(tech_update_list.begin(), tech_update_list.end(),
                      [](const TechPtr& t) { return t->GetUpgradeDiamondNeed() > 0; });
}

}  // namespace game

namespace game::tech_mgr {

void Init() {
  // The lookup finds the manager each time it is called, so it can be handed over before the
  // manager exists and gives no result until then.
  tip_upgrade::HandDownTechs([](int64_t id) -> std::optional<tip_upgrade::STechShown> {
    const CTechMgr* techs = game_client::Find(&CGameClient::mgr_tech);
    const TechPtr tech = techs ? techs->GetItem(static_cast<int32_t>(id)) : nullptr;
    if (!tech) return std::nullopt;
    const auto [image, level_image] = tech->GetBgAndFgIcon();
    return tip_upgrade::STechShown{tech->GetName(), tech->IsHideLevel(), tech->GetLevel(),
                                   level_image.empty() ? image : level_image};
  });
  if (g_game_client) g_game_client->mgr_tech.reset(std::make_unique<CTechMgr>());
}

}  // namespace game::tech_mgr
