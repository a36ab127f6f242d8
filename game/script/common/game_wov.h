// The game load's data tables: opens every accessor the game stage reads, in order, and holds
// them as the globals the features use.
#pragma once
#include <string_view>
#include <vector>

#include "game/login_res/common/wov_accessor.h"

// (global, file, load): in opening order. "map_buff.wov" and "map_buff_type.wov" are opened
// twice; "recharge.wov" holds nothing until the server sends it at game entry.
#define GAME_WOV_TABLES(X) \
  X(wov_item, "item.wov", true) \
  X(wov_language, "language.wov", true) \
  X(wov_hero, "hero.wov", true) \
  X(wov_hero_group, "hero_group.wov", true) \
  X(wov_hero_skill, "hero_skill.wov", true) \
  X(wov_skill_battlefield, "skill_battlefield.wov", true) \
  X(wov_country, "country.wov", true) \
  X(wov_hero_rank_icon, "hero_rank_icon.wov", true) \
  X(wov_parameter, "parameter.wov", true) \
  X(wov_battle_parameter, "battle_parameter.wov", true) \
  X(wov_actor_art, "actor_art.wov", true) \
  X(wov_hero_rank_ability, "hero_rank_ability.wov", true) \
  X(wov_hero_rank, "hero_rank.wov", true) \
  X(wov_hero_exp, "hero_exp.wov", true) \
  X(wov_hero_quality, "hero_quality.wov", true) \
  X(wov_item_pve_source, "item_pve_source.wov", true) \
  X(wov_building_info, "building_1_info.wov", true) \
  X(wov_building_upgrades, "building_2_upgrades.wov", true) \
  X(wov_player_properties, "player_properties.wov", true) \
  X(wov_player_properties_display, "player_properties_display.wov", true) \
  X(wov_soldier, "soldier.wov", true) \
  X(wov_actor, "actor.wov", true) \
  X(wov_tech_category, "tech_0_categories.wov", true) \
  X(wov_tech_tree, "tech_1_tree.wov", true) \
  X(wov_tech_level, "tech_2_upgrades.wov", true) \
  X(wov_pve_mission, "pve_mission.wov", true) \
  X(wov_pve_battle, "pve_battle.wov", true) \
  X(wov_pve_stage, "pve_stage.wov", true) \
  X(wov_pve_fail, "pve_fail.wov", true) \
  X(wov_bonus, "bonusnew.wov", true) \
  X(wov_recharge, "recharge.wov", false) \
  X(wov_vip, "vip.wov", true) \
  X(wov_activity_list, "activity_list.wov", true) \
  X(wov_recharge_activity, "recharge_activity.wov", true) \
  X(wov_recharge_android, "recharge_android.wov", true) \
  X(wov_recharge_ios, "recharge_ios.wov", true) \
  X(wov_recharge_chest, "recharge_chest.wov", true) \
  X(wov_recharge_cycle, "recharge_cycle.wov", true) \
  X(wov_recharge_fund, "recharge_fund.wov", true) \
  X(wov_activity, "activity.wov", true) \
  X(wov_event_activity, "event_activity.wov", true) \
  X(wov_event_activity_level, "event_activity_level.wov", true) \
  X(wov_task_category, "mission_1_categories.wov", true) \
  X(wov_task_details, "mission_2_details.wov", true) \
  X(wov_buff_category, "map_buff_type.wov", true) \
  X(wov_buff_list, "map_buff.wov", true) \
  X(wov_skill_armygroup, "skill_armygroup.wov", true) \
  X(wov_task_daily, "mission_daily_2_details.wov", true) \
  X(wov_task_daily_quality, "mission_daily_1_prob.wov", true) \
  X(wov_fest_rewards, "fest_rewards.wov", true) \
  X(wov_fest_missions, "fest_missions.wov", true) \
  X(wov_notify_push, "information_push.wov", true) \
  X(wov_hexa_building, "map_building.wov", true) \
  X(wov_hexa_resource, "resource.wov", true) \
  X(wov_hexa_league_resource, "resource_alliance.wov", true) \
  X(wov_hexa_raid, "world_raid.wov", true) \
  X(wov_hexa_content_info, "map_content.wov", true) \
  X(wov_hexa_state_object, "map_static_object.wov", true) \
  X(wov_alliance_title, "alliance_title.wov", true) \
  X(wov_alliance_privilege, "alliance_privilege.wov", true) \
  X(wov_chat_system, "chat_system.wov", true) \
  X(wov_alliance_gift, "alliance_gift.wov", true) \
  X(wov_alliance_gift_lv, "alliance_gift_lv.wov", true) \
  X(wov_diamonds_resources, "diamonds_resources.wov", true) \
  X(wov_diamonds_reserve, "diamonds_reserve.wov", true) \
  X(wov_diamonds_time, "diamonds_time.wov", true) \
  X(wov_battle_mission, "battle_mission.wov", true) \
  X(wov_battle_mission_step, "battle_mission_step.wov", true) \
  X(wov_map_buff, "map_buff.wov", true) \
  X(wov_map_buff_type, "map_buff_type.wov", true) \
  X(wov_nest, "nest.wov", true) \
  X(wov_fortwar_time, "fortwar_time.wov", true) \
  X(wov_skill, "skill.wov", true)

namespace game {

#define GAME_WOV_DECLARE(global, file, load) extern CWovAccessor* global;
GAME_WOV_TABLES(GAME_WOV_DECLARE)
#undef GAME_WOV_DECLARE

namespace game_wov {

// One accessor the game load opens: its global, its file and whether the file is loaded.
struct Table {
  std::string_view global;
  std::string_view file;
  bool load;
  CWovAccessor** slot;
};
// Every accessor, in opening order.
const std::vector<Table>& Tables();

// Opens the accessors in order; each takes its global and the finder's entry of its file.
// A table file that does not load leaves its accessor empty, the later tables still open, and
// the assertion fails at the end naming the files. Opening again first releases what an
// earlier Init opened.
void Init();
// Deletes the accessors Init opened (they leave the finder) and clears their globals.
void Release();

}  // namespace game_wov

}  // namespace game
