/*
 * Helpers for the army screens that turn ids, records and event texts into what a screen shows or
 * opens. The lookups go through managers that can be missing: OwnedHero then answers null and
 * OpenResearch does nothing, so a caller has to test the hero before using it.
 */
#include "game/script/army/army_ui_common.h"

#include <string>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/script/building/building_info.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/tech/tech_mgr.h"

namespace game::army_ui {

const CHeroInfo* OwnedHero(int64_t hero_id) {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  return heroes ? heroes->GetHeroInfoHaveGotById(hero_id) : nullptr;
}

void ShowHeroFace(const CHeroInfo& hero, engine::Control* head, engine::Control* frame) {
  head->image = hero.GetHeadImg();
  frame->image = CHeroInfo::GetQualityIcon(hero.GetQuality());
}

void ShowSoldier(const CSoldierInfo& soldier, engine::Control* bg, engine::Control* level, engine::Control* icon) {
  const CSoldierInfo::Images images = soldier.GetSoliderLvImageList();
  bg->image = images.bg;
  level->image = images.level;
  icon->image = images.icon;
}

std::optional<std::pair<int64_t, int>> SlotOf(const engine::EventArgs& args) {
  // Both texts must parse before either is used: "7" and "2" give army 7, slot 2, while "7" and
  // "x" give nothing rather than a half-filled pair.
  const std::optional<int64_t> army = WholeNumber(args.Text(1)), slot = WholeNumber(args.Text(2));
  if (!army || !slot) return std::nullopt;
  return std::pair(*army, static_cast<int>(*slot));
}

int64_t ReserveCap() {
  return static_cast<int64_t>(game_client::Player().GetPropertiesDisplayValById(ZPlayerPropertiesDisplay::reserve));
}

void OpenResearch(int32_t tech_id) {
  const CTechMgr* techs = game_client::Find(&CGameClient::mgr_tech);
  // A missing manager and an id the tree lacks both end as a null tech, so one test covers them.
  const TechPtr tech = techs ? techs->GetItem(tech_id) : nullptr;
  if (!tech) return;
  Raise(EVTID::TECH_TREE_OPEN, engine::Args(tech->GetCategoryId(), std::to_string(tech_id), "1"));
}

}  // namespace game::army_ui
