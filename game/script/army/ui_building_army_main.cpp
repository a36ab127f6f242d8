#include "game/script/army/ui_building_army_main.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "game/script/army/army_ui_common.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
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

using army_ui::Armies;
using army_ui::Eng;
using army_ui::Player;
using army_ui::Tip;

namespace {

// The army-count property and its maximum.
std::pair<int64_t, int64_t> ArmyCount() {
  const CPlayerPropertiesInfo* info = Player().GetPropertiesInfoById(ZPlayerProperties::army_count);
  return {Player().GetPropertiesValById(ZPlayerProperties::army_count), info ? info->GetMaxValue() : 0};
}

int64_t Reserve() { return Player().GetResource(static_cast<int>(EResourceInBackpackType::Reserve)).value_or(0); }
int64_t ReserveCap() {
  return static_cast<int64_t>(Player().GetPropertiesDisplayValById(ZPlayerPropertiesDisplay::reserve));
}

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
  img_soldier = GetImage(1);
  img_soldier_level = GetImage(2);
  pro_soldier = GetProgressBar(3);
  img_head = GetImage(4);
  img_lock = GetImage(5);
  img_plus = GetImage(6);
  img_soldier_bg = GetImage(7);
  img_decoration = GetImage(8);
  img_quality = GetImage(9);
  const bool hero = unlock && hero_info;
  for (engine::Control* c : {img_soldier, img_soldier_level, pro_soldier, img_head, img_soldier_bg, img_decoration,
                             img_quality})
    c->visible = hero;
  img_lock->visible = false;
  img_plus->visible = false;
  if (hero) {
    img_head->image = hero_info->GetHeadImg();
    img_quality->image = CHeroInfo::GetQualityIcon(hero_info->GetQuality());
    const CSoldierInfo::Images images = soldier_info->GetSoliderLvImageList();
    img_soldier_bg->image = images.bg;
    img_soldier_level->image = images.level;
    img_soldier->image = images.icon;
    const int64_t max = full_army_hero->MaxSoldierNum.value_or(0);
    pro_soldier->progress =
        max > 0 ? std::clamp(static_cast<double>(full_army_hero->SoldierNum.value_or(0)) / static_cast<double>(max), 0.0, 1.0)
                : 0.0;
    return;
  }
  const bool open = index <= Player().GetPropertiesValById(ZPlayerProperties::survivors_deploy);
  img_plus->visible = open;
  img_lock->visible = !open;
}

void CBuildingArmyUnlockItemPrefab::VirtualScrollListInitFinish() {
  lb_text = GetLabel(1);
  img_bg = GetImage(2);
  btn_go = GetButton(3);
  lb_text->text = g_fnStringFormat(btn_type == EArmyUnlockItemType::Research ? "research_more_army" : "goto_barrack");
  SetButton(btn_go, [this](const engine::ControlInput&) { OnClick(); }, EBtnSoundType::Normal, {1, 2});
}

std::optional<int32_t> g_fnNextArmyCountTech() {
  const CTechMgr* techs = game_client::Client().mgr_tech.get();
  if (!techs) return std::nullopt;
  std::vector<std::pair<int64_t, int32_t>> order;  // (centre level needed, id)
  for (int32_t id : kArmyCountTechs) {
    const TechPtr tech = techs->GetItem(id);
    if (!tech) continue;
    order.emplace_back(tech->IsMaxLevel() ? 0 : tech->GetUpgradeTechPreconditions().first, id);
  }
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second > b.second;
  });
  for (const auto& [need, id] : order) {
    const TechPtr tech = techs->GetItem(id);
    if (tech->GetLevel() < tech->GetMaxLevel()) return id;
  }
  return std::nullopt;
}

void CBuildingArmyUnlockItemPrefab::OnClick() {
  if (btn_type == EArmyUnlockItemType::EditArmy) {
    Eng().events().Raise(EVTID::BUILDING_ARMY_OPEN, 1);
    return;
  }
  const std::optional<int32_t> id = g_fnNextArmyCountTech();
  if (!id) return;
  const TechPtr tech = game_client::Client().mgr_tech->GetItem(*id);
  Eng().events().Raise(EVTID::TECH_TREE_OPEN, engine::Args(tech->GetCategoryId(), std::to_string(*id), "1"));
}

CBuildingArmyMainRowItemPrefab::CBuildingArmyMainRowItemPrefab(const SArmyInfo* army, int64_t free_id,
                                                               std::optional<int64_t> out)
    : CPrefabGui(kTypeName), empty_index(free_id), is_out(out) {
  if (army) army_info = *army;
}

void CBuildingArmyMainRowItemPrefab::VirtualScrollListInitFinish() {
  lb_battle_point = GetLabel(1);
  img_battle_point = GetImage(2);
  img_auto_supply = GetImage(3);
  lb_marching = GetLabel(4);
  scl_slot = GetScrollList(5);
  scl_slot->list()->SetTemplate(0, CBuildingArmyMainPrefab::kSlotLayout);
  btn_open = GetButton(6);
  img_bg = GetImage(7);
  btn_adjust = GetButton(8);
  lb_battle_point->text = army_info ? g_fnConvertUnitByDigit(army_info->battle_point, 10) : "0";
  const bool supply = army_info && army_info->auto_supply == 1;
  img_auto_supply->visible = supply;
  if (!supply) {
    // The power moves left into the auto-supply icon's place.
    const double shift = img_battle_point->x - img_auto_supply->x;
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

void CBuildingArmyMainRowItemPrefab::UpdateScrollList() {
  ClearScrollList(scl_slot);
  for (int slot = 1; slot <= EArmyAttribute::MaxHeroInArmy; ++slot) {
    const CArmyHeroInfo* hero = nullptr;
    if (army_info) {
      auto it = army_info->army_hero.find(slot);
      if (it != army_info->army_hero.end() && it->second.HaveHero() && it->second.soldier_info) hero = &it->second;
    }
    if (hero) AddScrollListNode<CBuildingArmyMainItemPrefab>(scl_slot, 0, slot, true, *hero);
    else AddScrollListNode<CBuildingArmyMainItemPrefab>(scl_slot, 0, slot, false);
  }
}

void CBuildingArmyMainRowItemPrefab::OnClick() {
  const int64_t id = army_info ? army_info->army_id : empty_index;
  if (army_info && Armies().CheckArmyIsMarching(id)) {
    Tip("stronghold_army_in_move");
    return;
  }
  Armies().CreatAdjustArmyInfo();
  Eng().events().Raise(EVTID::BUILDING_ARMY_MANAGE_OPEN,
                       is_out ? engine::Args(static_cast<int>(id), std::to_string(*is_out)) : engine::Args(static_cast<int>(id)));
}

CBuildingArmyMainPrefab::CBuildingArmyMainPrefab(engine::Scene* scene) : CBuildingBasicsPrefab(kTypeName) {
  building_id = static_cast<int32_t>(EBuildingType::Army);
  Load(scene, kLayout);
  lb_effect_1 = GetLabel(10);
  lb_effect_2 = GetLabel(11);
  lb_effect_3 = GetLabel(12);
  scl_army = GetScrollList(13);
  scl_army->list()->SetTemplate(0, kRowLayout);
  scl_army->list()->SetTemplate(1, kUnlockLayout);
  pro_reserve = GetProgressBar(14);
  lb_reserve = GetLabel(15);
  img_building_max = GetImage(16);
  btn_reserve_add = GetButton(17);
  SetButton(btn_building_up, [this](const engine::ControlInput&) { CBuildingBasicsPrefab_OnLvUpClick(); },
            EBtnSoundType::Normal);
  SetButton(btn_building_info, [this](const engine::ControlInput&) { CBuildingBasicsPrefab_OnDetailsClick(); },
            EBtnSoundType::Normal);
  SetButton(btn_reserve_add, [this](const engine::ControlInput&) { ReserveAdd(); }, EBtnSoundType::Normal);
}

void CBuildingArmyMainPrefab::Init() { CBuildingBasicsPrefab_ControllerInit(); }

void CBuildingArmyMainPrefab::Update(std::optional<std::string> gained, std::optional<int32_t> kind,
                                     std::optional<std::string> slot) {
  building_info = game_client::Need(game_client::Client().mgr_building_info, "mgr_building_info")
                      .GetBuildingInfoById(static_cast<int32_t>(EBuildingType::Army));
  if (!building_info) return;
  lb_building_level->text = g_fnStringFormat("lang_common_level_short") + std::to_string(building_info->GetLevel());
  const CBuildingUpgrades* row = building_info->upgrades ? &*building_info->upgrades : nullptr;
  auto value = [&](const std::string CBuildingUpgrades::*field) { return row ? row->*field : std::string(); };
  lb_effect_1->text = g_fnStringFormat(building_info->effect_lang_id_1,
                                       g_fnConvertUnitByDigit(std::string_view(value(&CBuildingUpgrades::effect_1)), 10));
  lb_effect_2->text = g_fnStringFormat(building_info->effect_lang_id_2,
                                       g_fnConvertUnitByDigit(std::string_view(value(&CBuildingUpgrades::effect_2)), 10));
  lb_effect_3->text = g_fnStringFormat(building_info->effect_lang_id_3, value(&CBuildingUpgrades::effect_3));
  const int64_t reserve = Reserve(), cap = ReserveCap();
  lb_reserve->text = g_fnConvertUnitByDigit(reserve, 10) + g_fnStringFormat("lang_common_slash") +
                     g_fnConvertUnitByDigit(cap, 10);
  pro_reserve->progress = cap > 0 ? std::clamp(static_cast<double>(reserve) / static_cast<double>(cap), 0.0, 1.0) : 0.0;
  CBuildingBasicsPrefab_UpdateLvUp(std::move(gained), kind, std::move(slot));
  CBuildingBasicsPrefab_UpdateUpgradeButton();
}

void CBuildingArmyMainPrefab::UpdateScrollList() {
  ClearScrollList(scl_army);
  const std::vector<const SArmyInfo*> armies = Armies().GetArmyInfoSorted();
  for (const SArmyInfo* army : armies) AddScrollListNode<CBuildingArmyMainRowItemPrefab>(scl_army, 0, army, 0, is_out);
  const auto [count, max] = ArmyCount();
  if (count > static_cast<int64_t>(armies.size()))
    for (int64_t id : Armies().GetEmptyArmy())
      AddScrollListNode<CBuildingArmyMainRowItemPrefab>(scl_army, 0, nullptr, id, is_out);
  if (count < max) AddScrollListNode<CBuildingArmyUnlockItemPrefab>(scl_army, 1, EArmyUnlockItemType::Research);
}

void CBuildingArmyMainPrefab::ReserveAdd() {
  const int64_t reserve = Reserve(), cap = ReserveCap();
  if (cap <= reserve) {
    Tip("common_reserve_max");
    return;
  }
  Eng().events().Raise(EVTID::BUILDING_RESOURCE_ITEM_OPEN,
                       engine::Args(static_cast<int32_t>(EResourceInBackpackType::Reserve), std::to_string(cap), "1"));
}

void CBuildingArmyMainPrefab::VirtualShowed() {
  Update();
  Init();
  UpdateScrollList();
}

CBuildingArmyMainUI::CBuildingArmyMainUI(std::string name) : CUIBaseController(std::move(name)) {
  building_bg = CreatePrefab<CVanoCommonBgPrefab>(
      gui_scene, EBgPrefabType::Big_NoTab, std::nullopt, CVanoCommonBgPrefab::TabSelectedFn{},
      [] { CUIManage::Singleton().CloseStack(); }, [] { CUIManage::Singleton().Return(); });
  ui_main = CreatePrefab<CBuildingArmyMainPrefab>(gui_scene);
  SetEventCallback(EVTID::BUILDING_ARMY_OPEN, [this](const engine::EventArgs& args) {
    // A raise without its integer delivers 0: opened from the city view.
    OnOpen(args.i != 0 ? std::optional<int64_t>(args.i) : std::nullopt);
  });
  SetEventCallback(EVTID::MAIN_BASE_BUILDING_SELECTED, [this](const engine::EventArgs& args) {
    if (args.i == static_cast<int>(EMainBaseObjectType::Barrack) && !IsShowing()) OnOpen(std::nullopt);
  });
  SetEventCallback(EVTID::BUILDING_ARMY_CLOSE, [this](const engine::EventArgs&) { OnClose(); }, false);
  for (int id : {EVTID::BUILDING_ARMY_MANAGE_CLOSE, EVTID::BUILDING_ARMY_UPDATE, EVTID::BUILDING_INFO_UPDATE,
                 EVTID::TECH_ITEM_UPDATE})
    SetEventCallback(id, [this](const engine::EventArgs& args) { OnRefresh(args); }, false);
}

void CBuildingArmyMainUI::OnOpen(std::optional<int64_t> flag) {
  building_bg->SetTitle(g_fnStringFormat("building_name_military"));
  Armies().SendAutoSupply();
  ui_main->is_out = flag;
  Init();
  ui_main->CBuildingBasicsPrefab_UpdateUpgradSound(12);
}

void CBuildingArmyMainUI::OnClose() {
  Eng().events().Raise(EVTID::BUILDING_DETAILS_CLOSE);
  Armies().SendAutoSupply();
  Close();
}

void CBuildingArmyMainUI::OnRefresh(const engine::EventArgs& args) {
  std::optional<std::string> gained, slot;
  if (args.HasText(2)) gained = args.Text(2);
  if (args.HasText(1)) slot = args.Text(1);
  ui_main->Update(gained, args.i, slot);
  ui_main->UpdateScrollList();
}

void CBuildingArmyMainUI::VirtualShow() {
  building_bg->SetTitle(g_fnStringFormat("building_name_military"));
  building_bg->ShowBackClick(CUIManage::Singleton().GetReturnableState());
  building_bg->Visible(true, true);
  ui_main->Visible(true, true);
  if (timer == -1) timer = CreateTimer(1.0);
}

void CBuildingArmyMainUI::VirtualHide() {
  if (timer != -1) DestroyTimer(timer);
  timer = -1;
  ui_main->Visible(false);
  building_bg->Visible(false);
  if (Eng().audio().IsPlaying(CBuildingBasicsPrefab::kBuildSound, kBuildingSoundChannel) &&
      CUIManage::Singleton().IsStackEmpty())
    g_audio.fnStopSfx(kBuildingSoundChannel);
  Eng().events().Raise(EVTID::MAIN_BASE_BUILDING_CLOSE, static_cast<int>(EMainBaseObjectType::Barrack));
}

void CBuildingArmyMainUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id == timer && ui_main->GetVisible()) ui_main->TimeUpdate();
}

void CBuildingArmyMainUI::VirtualManagerReturnableStateChanged(bool returnable) {
  building_bg->ShowBackClick(returnable);
}

namespace ui_building_army_main {
void Init() { g_fnCheckCallUI<CBuildingArmyMainUI>(); }
}  // namespace ui_building_army_main

}  // namespace game
