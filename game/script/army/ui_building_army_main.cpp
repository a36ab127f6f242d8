/*
 * Shows the army building with its level, effects and reserve, and below them the armies with
 * their slots, the free armies and an entry towards more of them. OnOpen stores the flag and opens
 * the screen, VirtualShowed fills header and list, and OnRefresh fills both again on an update.
 * Rows and slots hold copies of their records, so a change reaches them by rebuilding the list. A
 * click on a row makes the edit copy in the army manager and then opens the manage screen.
 */
#include "game/script/army/ui_building_army_main.h"

#include <algorithm>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/army/army_ui_common.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/tech/tech_mgr.h"

namespace game {

using game_client::Armies;
using game_client::Player;
using army_ui::ReserveCap;

namespace {

// A player without a reserve entry counts as having 0.
int64_t Reserve() { return Player().GetResource(static_cast<int>(EResourceInBackpackType::Reserve)).value_or(0); }

// Brings an own slot record into the form of a full army hero, so that the slot item has one form
// to draw from. A hero that is not found among the owned ones gets level 1, quality 1 and
// strengthen level 0, and a missing soldier gets id 0.
CProtoFullArmyHero FromOwnSlot(const CArmyHeroInfo& slot) {
  CProtoFullArmyHero full;
  full.HeroTid = static_cast<int32_t>(slot.hero_id);
  const CHeroInfo* owned = army_ui::OwnedHero(slot.hero_id);
  full.HeroLevel = owned ? static_cast<int32_t>(owned->GetLevel()) : 1;
  full.HeroQuality = owned ? static_cast<int32_t>(owned->GetQuality()) : 1;
  full.HeroStrengthenLv = owned ? static_cast<int32_t>(owned->GetStrengthenLv()) : 0;
  full.HeroStrExp = 0;
  full.SoldierTid = slot.soldier_info ? static_cast<int32_t>(slot.soldier_info->actor_id) : 0;
  full.SoldierNum = static_cast<int32_t>(slot.soldier_num);
  full.MaxSoldierNum = static_cast<int32_t>(slot.GetMaxSoldierNum());
  return full;
}

}  // namespace

// with_hero promises that slot holds one of the two record kinds; both end up in full_army_hero,
// from which the hero and soldier records are built. Without a hero these stay empty. unlock
// merely keeps with_hero: whether an empty slot is open is worked out when the item is drawn.
CBuildingArmyMainItemPrefab::CBuildingArmyMainItemPrefab(int slot_index, bool with_hero, Slot slot)
    : CPrefabGui(kTypeName), index(slot_index), unlock(with_hero) {
  if (!with_hero) return;
  if (const auto* own = std::get_if<CArmyHeroInfo>(&slot)) full_army_hero = FromOwnSlot(*own);
  else if (const auto* full = std::get_if<CProtoFullArmyHero>(&slot)) full_army_hero = *full;
  g_fnDebugAssert(full_army_hero.has_value(), "a hero slot takes a full army hero or an own slot record");
  CProtoHeroBaseData data;
  data.HeroId = full_army_hero->HeroTid.value_or(0);
  data.Level = full_army_hero->HeroLevel.value_or(1);
  data.Quality = full_army_hero->HeroQuality.value_or(1);
  data.StrengthenLv = full_army_hero->HeroStrengthenLv.value_or(0);
  data.Exp = 0;
  hero_info.emplace(data);
  soldier_info = CArmyInfoMgr::GetSoldierInfoById(full_army_hero->SoldierTid.value_or(0));
}

void CBuildingArmyMainItemPrefab::VirtualScrollListInitFinish() {
  const bool hero = unlock && hero_info;
  for (engine::Control* c : {img_soldier, img_soldier_level, pro_soldier, img_head, img_soldier_bg, img_decoration,
                             img_quality})
    c->visible = hero;
  img_lock->visible = false;
  img_plus->visible = false;
  if (hero) {
    army_ui::ShowHeroFace(*hero_info, img_head, img_quality);
    army_ui::ShowSoldier(*soldier_info, img_soldier_bg, img_soldier_level, img_soldier);
    const int64_t max = full_army_hero->MaxSoldierNum.value_or(0);
    // The cast comes before the division, so 150 of 200 gives 0.75 where whole numbers would give
    // 0. A count above the maximum is held at a full bar, and a maximum of 0 gives an empty one
    // instead of a division by zero.
    pro_soldier->progress =
        max > 0 ? std::clamp(static_cast<double>(full_army_hero->SoldierNum.value_or(0)) / static_cast<double>(max), 0.0, 1.0)
                : 0.0;
    return;
  }
  // The property is the number of the last open slot: with 3, empty slots 1 to 3 show the plus and
  // slot 4 onwards shows the lock.
  const bool open = index <= Player().GetPropertiesValById(ZPlayerProperties::survivors_deploy);
  img_plus->visible = open;
  img_lock->visible = !open;
}

void CBuildingArmyUnlockItemPrefab::VirtualScrollListInitFinish() {
  lb_text->text = g_fnStringFormat(btn_type == EArmyUnlockItemType::Research ? "research_more_army" : "goto_barrack");
  SetButton(btn_go, [this](const engine::ControlInput&) { OnClick(); }, EBtnSoundType::Normal,
            {lb_text->id, img_bg->id});
}

// Picks the technology to send the player to: among kArmyCountTechs, the unfinished one whose next
// upgrade needs the lowest centre level. The result is none when the tech manager is missing or no
// unfinished one is left.
std::optional<int32_t> g_fnNextArmyCountTech() {
  const CTechMgr* techs = game_client::Find(&CGameClient::mgr_tech);
  if (!techs) return std::nullopt;
  std::vector<std::pair<int64_t, int32_t>> order;  // (centre level needed, id)
  for (int32_t id : kArmyCountTechs) {
    const TechPtr tech = techs->GetItem(id);
    if (!tech) continue;
    // A finished technology is entered with 0 without asking for its preconditions. It sorts to
    // the front and the last loop passes over it.
    order.emplace_back(tech->IsMaxLevel() ? 0 : tech->GetUpgradeTechPreconditions().first, id);
  }
  // Equal needs put the higher id first: (5, 11), (3, 12), (5, 13) become 12, 13, 11.
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second > b.second;
  });
  for (const auto& [need, id] : order) {
    // Needs no null test, since ids the tree lacks were left out of order above.
    const TechPtr tech = techs->GetItem(id);
    if (tech->GetLevel() < tech->GetMaxLevel()) return id;
  }
  return std::nullopt;
}

void CBuildingArmyUnlockItemPrefab::OnClick() {
  if (btn_type == EArmyUnlockItemType::EditArmy) {
    // The 1 arrives in VirtualOpen as a nonzero integer, so the screen opens with is_out set.
    Raise(EVTID::BUILDING_ARMY_OPEN, 1);
    return;
  }
  // With no technology left to research the click does nothing.
  if (const std::optional<int32_t> id = g_fnNextArmyCountTech()) army_ui::OpenResearch(*id);
}

// A row stands for an army or for a free army id. A null army makes free_id the id the click
// opens; with an army the caller passes 0 and the id comes from the record, which is copied here.
CBuildingArmyMainRowItemPrefab::CBuildingArmyMainRowItemPrefab(const SArmyInfo* army, int64_t free_id,
                                                               std::optional<int64_t> out)
    : CPrefabGui(kTypeName), empty_index(free_id), is_out(out) {
  if (army) army_info = *army;
}

void CBuildingArmyMainRowItemPrefab::VirtualScrollListInitFinish() {
  scl_slot->list()->SetTemplate(0, CBuildingArmyMainPrefab::kSlotLayout);
  lb_battle_point->text = army_info ? g_fnConvertUnitByDigit(army_info->battle_point, 10) : "0";
  const bool supply = army_info && army_info->auto_supply == 1;
  img_auto_supply->visible = supply;
  if (!supply) {
    // The power moves left into the auto-supply icon's place.
    const double shift = img_battle_point->x - img_auto_supply->x;
    // Icon and number move by the same amount and keep their distance: with the power icon at 120
    // and the supply icon at 90, both go 30 to the left.
    img_battle_point->x -= shift;
    lb_battle_point->x -= shift;
  }
  img_bg->visible = false;
  btn_adjust->visible = false;
  lb_marching->visible = army_info && Armies().CheckArmyIsMarching(army_info->army_id);
  lb_marching->text = g_fnStringFormat("marching");
  UpdateScrollList();
  SetButton(btn_open, [this](const engine::ControlInput&) { OnClick(); }, EBtnSoundType::Normal);
}

// Adds an item for each slot number from 1 to MaxHeroInArmy, so that open and locked slots show as
// well, also in a free army's row. army_hero is searched with find because it need not hold an
// entry for a slot.
void CBuildingArmyMainRowItemPrefab::UpdateScrollList() {
  ClearScrollList(scl_slot);
  for (int slot = 1; slot <= EArmyAttribute::MaxHeroInArmy; ++slot) {
    const CArmyHeroInfo* hero = nullptr;
    if (army_info) {
      auto it = army_info->army_hero.find(slot);
      // A slot counts as filled when it has both hero and soldier, since the item draws the
      // pictures of both.
      if (it != army_info->army_hero.end() && it->second.HaveHero() && it->second.soldier_info) hero = &it->second;
    }
    if (hero) AddScrollListNode<CBuildingArmyMainItemPrefab>(scl_slot, 0, slot, true, *hero);
    else AddScrollListNode<CBuildingArmyMainItemPrefab>(scl_slot, 0, slot, false);
  }
}

void CBuildingArmyMainRowItemPrefab::OnClick() {
  const int64_t id = army_info ? army_info->army_id : empty_index;
  // An army on the march cannot be edited. A free id has no army that could be out, so it skips
  // this test.
  if (army_info && Armies().CheckArmyIsMarching(id)) {
    Tip(g_fnStringFormat("stronghold_army_in_move"));
    return;
  }
  // The edit copy has to exist before the manage screen is told to open, as that screen works on
  // it. is_out goes along as a text just when it has a value.
  Armies().CreatAdjustArmyInfo();
  Raise(EVTID::BUILDING_ARMY_MANAGE_OPEN,
                       is_out ? engine::Args(static_cast<int>(id), std::to_string(*is_out)) : engine::Args(static_cast<int>(id)));
}

CBuildingArmyMainPrefab::CBuildingArmyMainPrefab(engine::Scene* scene) : CBuildingBasicsPrefab(kTypeName) {
  building_id = static_cast<int32_t>(EBuildingType::Army);
  Load(scene, kLayout);
  img_building_max = img_level_max;
  // Template 0 is the army row and template 1 the unlock entry. UpdateScrollList uses the same
  // numbers when it adds nodes, so the two places have to agree.
  scl_army->list()->SetTemplate(0, kRowLayout);
  scl_army->list()->SetTemplate(1, kUnlockLayout);
  SetButton(btn_building_up, [this](const engine::ControlInput&) { CBuildingBasicsPrefab_OnLvUpClick(); },
            EBtnSoundType::Normal);
  SetButton(btn_building_info, [this](const engine::ControlInput&) { CBuildingBasicsPrefab_OnDetailsClick(); },
            EBtnSoundType::Normal);
  SetButton(btn_reserve_add, [this](const engine::ControlInput&) { ReserveAdd(); }, EBtnSoundType::Normal);
}

void CBuildingArmyMainPrefab::Init() { CBuildingBasicsPrefab_ControllerInit(); }

// The three arguments matter to the level-up display alone and are passed on to it; VirtualShowed
// calls without them. When the building record is missing, the labels keep what they showed.
void CBuildingArmyMainPrefab::Update(std::optional<std::string> gained, std::optional<int32_t> kind,
                                     std::optional<std::string> slot) {
  building_info = game_client::Buildings().GetBuildingInfoById(static_cast<int32_t>(EBuildingType::Army));
  if (!building_info) return;
  lb_building_level->text = g_fnStringFormat("lang_common_level_short") + std::to_string(building_info->GetLevel());
  const CBuildingUpgrades* row = building_info->upgrades ? &*building_info->upgrades : nullptr;
  // Reads one effect through a member pointer and gives an empty string when the building has no
  // upgrade row, so the three labels need no test of their own.
  auto value = [&](const std::string CBuildingUpgrades::*field) { return row ? row->*field : std::string(); };
  lb_effect_1->text = g_fnStringFormat(building_info->effect_lang_id_1,
                                       g_fnConvertUnitByDigit(std::string_view(value(&CBuildingUpgrades::effect_1)), 10));
  lb_effect_2->text = g_fnStringFormat(building_info->effect_lang_id_2,
                                       g_fnConvertUnitByDigit(std::string_view(value(&CBuildingUpgrades::effect_2)), 10));
  lb_effect_3->text = g_fnStringFormat(building_info->effect_lang_id_3, value(&CBuildingUpgrades::effect_3));
  const int64_t reserve = Reserve(), cap = ReserveCap();
  lb_reserve->text = g_fnConvertUnitByDigit(reserve, 10) + g_fnStringFormat("lang_common_slash") +
                     g_fnConvertUnitByDigit(cap, 10);
  // A reserve above the cap is held at a full bar, so 1200 of 1000 gives 1.0, and a cap of 0 gives
  // an empty bar.
  pro_reserve->progress = cap > 0 ? std::clamp(static_cast<double>(reserve) / static_cast<double>(cap), 0.0, 1.0) : 0.0;
  CBuildingBasicsPrefab_UpdateLvUp(std::move(gained), kind, std::move(slot));
  CBuildingBasicsPrefab_UpdateUpgradeButton();
}

void CBuildingArmyMainPrefab::UpdateScrollList() {
  const army_ui::ListCount count = army_ui::CountOf(ZPlayerProperties::army_count, 0);
  army_ui::FillList<CBuildingArmyUnlockItemPrefab>(
      *this, scl_army, count,
      [&] {
        const std::vector<const SArmyInfo*> armies = Armies().GetArmyInfoSorted();
        for (const SArmyInfo* army : armies)
          AddScrollListNode<CBuildingArmyMainRowItemPrefab>(scl_army, 0, army, 0, is_out);
        // Free armies are listed while the player may have more armies than exist: an allowance of
        // 3 with 2 armies adds the free ids after them, with 3 armies it adds none.
        if (count.value > static_cast<int64_t>(armies.size()))
          for (int64_t id : Armies().GetEmptyArmy())
            AddScrollListNode<CBuildingArmyMainRowItemPrefab>(scl_army, 0, nullptr, id, is_out);
      },
      1, EArmyUnlockItemType::Research);
}

void CBuildingArmyMainPrefab::ReserveAdd() {
  const int64_t reserve = Reserve(), cap = ReserveCap();
  // A reserve equal to the cap is already full, so 1000 of 1000 gives the tip and the item screen
  // stays closed.
  if (cap <= reserve) {
    Tip(g_fnStringFormat("common_reserve_max"));
    return;
  }
  Raise(EVTID::BUILDING_RESOURCE_ITEM_OPEN,
                       engine::Args(static_cast<int32_t>(EResourceInBackpackType::Reserve), std::to_string(cap), "1"));
}

void CBuildingArmyMainPrefab::VirtualShowed() {
  Update();
  Init();
  UpdateScrollList();
}

CBuildingArmyMainUI::CBuildingArmyMainUI(std::string name)
    : CArmyScreenUI(std::move(name), "building_name_military", [] { CUIManage::Singleton().Return(); },
                    {EVTID::BUILDING_ARMY_OPEN,
                     EVTID::BUILDING_ARMY_CLOSE,
                     {EVTID::BUILDING_ARMY_MANAGE_CLOSE, EVTID::BUILDING_ARMY_UPDATE, EVTID::BUILDING_INFO_UPDATE,
                      EVTID::TECH_ITEM_UPDATE}}) {
  // A second way in, from the main base. It does not pass through VirtualOpen and hands over no
  // flag, which equals an event with the integer 0.
  ServeMainBaseBuilding(EMainBaseObjectType::Barrack, [this] { OnOpen(std::nullopt); });
}

void CBuildingArmyMainUI::VirtualOpen(const engine::EventArgs& args) {
  // A raise without its integer delivers 0: opened from the city view.
  OnOpen(args.i != 0 ? std::optional<int64_t>(args.i) : std::nullopt);
}

void CBuildingArmyMainUI::OnOpen(std::optional<int64_t> flag) {
  Armies().SendAutoSupply();
  // Set before Open, because the rows take is_out when they are built. An empty flag also wipes
  // the one from an earlier opening.
  ui_main->is_out = flag;
  Open();
  ui_main->CBuildingBasicsPrefab_UpdateUpgradSound(12);
}

void CBuildingArmyMainUI::OnClose() {
  Raise(EVTID::BUILDING_DETAILS_CLOSE);
  Leave();
}

// Text 1 is the slot and text 2 the gain, while Update takes the gain first. A text the event
// lacks is passed on as none and not as an empty string.
void CBuildingArmyMainUI::OnRefresh(const engine::EventArgs& args) {
  std::optional<std::string> gained, slot;
  if (args.HasText(2)) gained = args.Text(2);
  if (args.HasText(1)) slot = args.Text(1);
  ui_main->Update(gained, args.i, slot);
  ui_main->UpdateScrollList();
}

// The time display is left alone while the screen is hidden.
void CBuildingArmyMainUI::Tick() {
  if (ui_main->GetVisible()) ui_main->TimeUpdate();
}

SCREEN_MODULE_SETUP(ui_building_army_main, CBuildingArmyMainUI)

}  // namespace game
