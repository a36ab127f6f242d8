/*
 * Holds the ordered module lists of the boot, login and game stages and the restart that tears all
 * of them down and brings the first two up again. Each entry pairs a module name with its set-up
 * function and, where one is needed, a reset function. script_init_login::Run loads the login
 * list, passes the game list on to load_scripts and gives login_client a pointer to Restart, so
 * those layers reach this code without including it. Position in a list is the only record of what
 * depends on what. The tables are constant; the state they govern lives in the modules.
 */
#include "game/script_modules.h"

#include <string>

#include "engine/core/engine.h"
#include "game/corner_rules.h"
#include "game/game_states.h"
#include "game/guide/guide_registry.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/audio_effect_ui.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/dfa_mask_word.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/ui_tooltip.h"
#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uifile_helper.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/loading/ui_loading.h"
#include "game/login_res/login/ui_login_main.h"
#include "game/login_res/login/ui_login_server.h"
#include "game/login_res/login_3rd_platform.h"
#include "game/login_res/login_client.h"
#include "game/login_res/login_enum.h"
#include "game/login_res/login_event.h"
#include "game/login_res/login_load_wov.h"
#include "game/script/common/command.h"
#include "game/script/common/control_fly_mgr.h"
#include "game/script/common_interaction.h"
#include "game/script/common/common_dialog.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/load_resource.h"
#include "game/script/common/static_render_target.h"
#include "game/script/common/ui_numeric_keyboard.h"
#include "game/script/common/ui_timer.h"
#include "game/script/common/update_add_or_sub.h"
#include "game/script/common/ui_tip_dialog.h"
#include "game/script/common/ui_tip_get_diamond.h"
#include "game/script/common/ui_tip_get_gold.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/common/ui_tip_upgrade.h"
#include "game/script/common/setting.h"
#include "game/script/game_enum.h"
#include "game/script/game_function.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/game_message.h"
#include "game/script/object_base/game_object.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"
#include "game/script/scene/hexagon_map_content/hexa_content_info.h"
#include "game/script/other_alliance_info.h"
#include "game/script/other_role_info.h"
#include "game/script/ui_loading_custom.h"
#include "game/script/ui_player_tili.h"
#include "game/script/ui_register.h"
#include "game/script/player/events_logger.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player_info_mgr.h"
#include "game/script/query_info_mgr.h"
#include "game/script/ui_query_player_info.h"
#include "game/script/ui_player_detail.h"
#include "game/script/player/player_statistic.h"
#include "game/script/player/ui_player_statistic_tip.h"
#include "game/script/player/shut_down.h"
#include "game/script/sandtable/sandtable_map_mgr.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/sandtable/ui_sandtable_base_navigation.h"
#include "game/script/activity_recharge/recharge_activity_mgr.h"
#include "game/script/activity_recharge/ui_recharge_activity.h"
#include "game/script/sandtable/sandtable_popup.h"
#include "game/script/sandtable/sandtable_popup_btn.h"
#include "game/script/sandtable/ui_sandtable_army.h"
#include "game/script/sandtable/ui_sandtable_march.h"
#include "game/script/sandtable/ui_sandtable_popups.h"
#include "game/script/sandtable/ui_sandtable_delivery.h"
#include "game/script/sandtable/ui_sandtable_spy.h"
#include "game/script/sandtable/ui_sandtable_transport.h"
#include "game/script/sandtable/ui_sandtable_position_favored.h"
#include "game/script/sandtable/ui_sandtable_map.h"
#include "game/script/sandtable/ui_sandtable_fort.h"
#include "game/script/sandtable/ui_sandtable_fort_notice.h"
#include "game/script/sandtable/ui_sandtable_fort_rank.h"
#include "game/script/sandtable/ui_sandtable_fort_title.h"
#include "game/script/points_activity.h"
#include "game/script/ui_points_activity.h"
#include "game/script/alliance/alliance_applicant_list_mgr.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_member_list_mgr.h"
#include "game/script/alliance/alliance_territory_mgr.h"
#include "game/script/alliance/ui_alliance_member.h"
#include "game/script/alliance/ui_alliance_apply.h"
#include "game/script/alliance/ui_alliance_assist.h"
#include "game/script/alliance/ui_alliance_relation.h"
#include "game/script/alliance/ui_alliance_recruit.h"
#include "game/script/alliance/ui_alliance_territory.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/alliance/alliance_activity_mgr.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/alliance/ui_alliance_activity.h"
#include "game/script/alliance/alliance_list_mgr.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/alliance/ui_alliance_info.h"
#include "game/script/alliance/ui_alliance_list.h"
#include "game/script/alliance/ui_alliance_change_info.h"
#include "game/script/alliance/ui_alliance_flag.h"
#include "game/script/alliance/ui_alliance_gift.h"
#include "game/script/alliance/ui_alliance_war.h"
#include "game/script/alliance/ui_assemble.h"
#include "game/script/alliance/ui_alliance_war_report.h"
#include "game/script/alliance/ui_alliance_battle_log.h"
#include "game/script/alliance/ui_alliance_privilege.h"
#include "game/script/alliance/ui_alliance_main.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/pve/pve_mgr.h"
#include "game/script/pve/ui_battle_prepare.h"
#include "game/script/pve/ui_battle_prepare_select.h"
#include "game/script/pve/ui_battle_start_pve.h"
#include "game/script/pve/ui_battle_start_guide.h"
#include "game/script/pve/ui_battle_mission.h"
#include "game/script/battle/battle_parameter.h"
#include "game/script/pve/ui_battle_result_pve.h"
#include "game/script/pve/ui_pve_main.h"
#include "game/script/pve/ui_pve_mission.h"
#include "game/script/pve/ui_pve_stage.h"
#include "game/script/pve/ui_pve_result_fail.h"
#include "game/script/pve/ui_pve_sweep.h"
#include "game/script/pvp/pvp_formation_mgr.h"
#include "game/script/pvp/pvp_mgr.h"
#include "game/script/pvp/ui_battle_result_pvp.h"
#include "game/script/pvp/ui_battle_start_pvp.h"
#include "game/script/pvp/ui_pvp_formation.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/chat/ui_chat_main.h"
#include "game/script/chat/ui_chat_share_select_channel.h"
#include "game/script/chat/translate_mgr.h"
#include "game/script/expression/expression_mgr.h"
#include "game/script/expression/ui_chat_down_expression.h"
#include "game/script/hyperlink_processer.h"
#include "game/script/mail/mail_mgr.h"
#include "game/script/mail/ui_edit_mail.h"
#include "game/script/mail/mail_friend_mgr.h"
#include "game/script/mail/ui_mail_friend.h"
#include "game/script/mail/ui_mail_main.h"
#include "game/script/mail/report/ui_mail_battle_report_corps_replay.h"
#include "game/script/external_sdk/ktplay.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/friend/login_facebook.h"
#include "game/script/friend/ui_friend_apply.h"
#include "game/script/friend/ui_friend_invite.h"
#include "game/script/friend/ui_invited_rule.h"
#include "game/script/friend/ui_friend_main.h"
#include "game/script/ranking_list/ui_ranking_list.h"
#include "game/script/ranking_list/ranking_list_mgr.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/army/ui_building_army_main.h"
#include "game/script/army/ui_building_army_hero_select.h"
#include "game/script/army/ui_building_army_manage.h"
#include "game/script/army/ui_building_soldier_details.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/ui_back_pack_main.h"
#include "game/script/backpack/ui_back_pack_sell.h"
#include "game/script/backpack/ui_resource_item.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/ui_building_build_tip.h"
#include "game/script/building/ui_building_details.h"
#include "game/script/building/ui_building_expedite.h"
#include "game/script/building/ui_building_resource_item.h"
#include "game/script/building/ui_building_upgrade.h"
#include "game/script/building/ui_building_addition_tip.h"
#include "game/script/building/ui_building_headquarter.h"
#include "game/script/building/ui_building_resource.h"
#include "game/script/building/ui_goto_building_tip.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/hero/ui_hero_exp_item.h"
#include "game/script/hero/ui_hero_getway.h"
#include "game/script/hero/ui_hero_group.h"
#include "game/script/hero/ui_hero_main.h"
#include "game/script/hero/ui_hero_select.h"
#include "game/script/hero/ui_hero_details.h"
#include "game/script/hero/ui_hero_develop_tip.h"
#include "game/script/hero/ui_hero_skill.h"
#include "game/script/ui_get_hero_common.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/buff/ui_buff_main.h"
#include "game/script/buff/ui_buff_tip.h"
#include "game/script/common/ui_item_use_tip.h"
#include "game/script/common/ui_tip_item.h"
#include "game/script/tech/tech_mgr.h"
#include "game/script/tech/ui_tech_expedite.h"
#include "game/script/tech/ui_tech_main.h"
#include "game/script/tech/ui_tech_tree.h"
#include "game/script/tech/ui_tech_upgrade.h"
#include "game/script/tech/ui_tech_upgrade_tip.h"
#include "game/script/task/task_mgr.h"
#include "game/script/purchase_mgr.h"
#include "game/script/ui_purchase.h"
#include "game/script/shop/shop_mgr.h"
#include "game/script/shop/ui_shop_main.h"
#include "game/script/shop/ui_shop_purchase.h"
#include "game/script/ui_common_notification_get_lack_item_in_shop.h"
#include "game/script/task/ui_task_main.h"
#include "game/script/main_base/game_state_main_base.h"
#include "game/script/notify_data.h"
#include "game/script/ui_setting_main.h"
#include "game/script/ui_setting_notify.h"
#include "game/script/ui_control_fly.h"
#include "game/script/ui_main_base_info.h"
#include "game/script/ui_stop_server_main.h"
#include "game/script/ui_main_right_up_fun.h"
#include "game/script/ui_main_chat.h"
#include "game/script/ui_main_city_msg_top.h"
#include "game/script/ui_main_right_down_fun.h"
#include "game/script/ui_main_realtime_info.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/guide/guide_battle_mgr.h"
#include "game/script/guide/ui_guide_indicator.h"
#include "game/script/guide/ui_guide_hand.h"
#include "game/script/guide/ui_guide_talk.h"
#include "game/script_init_login.h"
#include "game/login_res/login_config.h"

namespace game::script_modules {

namespace {

// Gives the call a plain function whose address can stand in the table's set-up column, like the
// Init functions of the other entries. Whatever the call returns is dropped, so it is made here
// only for its effect. It runs at its own place in the login list, behind the msgid and message
// handler entries and ahead of the login screens. It has to be declared above kLoginStage, because
// the table takes its address.
void BuildMessageNames() { g_msgid2str(); }

// The boot list has a single entry, and its set-up is the launch itself. Restart calls that set-up
// directly, without LoadModule, so a module added here must have a set-up function that can be
// called on its own and more than once in a process. Entries are positional: name, set-up, reset.
// Being constexpr, the list is ready before any code runs and does not depend on the order in
// which globals are initialised.
constexpr ScriptModule kBootStage[] = {
    {"launch_res/launch", &launch::Run, &launch::Reset},
};

// The order is load order: an entry may rely on those above it and on none below, so settings,
// enums and events come first, the UI manager precedes the login screens, and login_client closes
// the list. Where the same Init stands in both columns, as for setting, login_config and
// guide_function, resetting means running the set-up again; such an Init has to cope with repeated
// calls. The reset function need not come from the module's own namespace: script_config is undone
// by net_detail::Reset. NothingToSetUp keeps a module's place in the order when it has no set-up
// work.
constexpr ScriptModule kLoginStage[] = {
    {"script/common/setting", &setting::Init, &setting::Init},
    {"login_res/login_enum", &login_enum::Init},
    {"login_res/login_event", &login_event::Init},
    {"login_res/login_config", &login_config::Init, &login_config::Init},
    {"login_res/common/script_common_function", &script_common_function::Init},
    {"script/utils/utils_gui", &NothingToSetUp},
    {"login_res/common/script_config", &script_config::Init, &net_detail::Reset},
    {"login_res/common/guide_function", &guide_function::Init, &guide_function::Init},
    {"login_res/common/core", &NothingToSetUp},
    {"login_res/common/base_class", &NothingToSetUp},
    {"login_res/common/wov_accessor", &NothingToSetUp, &wov_accessor::Reset},
    {"login_res/common/language", &language::Init, &CLanguageMgr::Reset},
    {"login_res/common/uifile_helper", &NothingToSetUp, &CUIFileHelper::Reset},
    {"login_res/common/uimanage", &uimanage::Init, &CUIManage::Reset},
    {"login_res/common/uibase", &uibase::Init},
    {"script/common/command", &command::Init, &command::Reset},
    {"login_res/common/parameter_def", &NothingToSetUp},
    {"login_res/common/msgid", &NothingToSetUp},
    {"login_res/common/msgprotoclass", &NothingToSetUp},
    {"login_res/common/messagehandler", &NothingToSetUp},
    {"login_res/common/audio", &audio::Init, &audio::Reset},
    {"login_res/common/common_function", &common_function::Init, &common_function::Reset},
    {"login_res/common/dfa_mask_word", &dfa_mask_word::Init, &dfa_mask_word::Reset},
    {"login_res/common/ui_tooltip", &ui_tooltip::Init},
    {"g_fnMsgID2Str", &BuildMessageNames, nullptr, true},
    {"login_res/login_3rd_platform", &login_3rd_platform::Init, &login_3rd_platform::Reset},
    {"login_res/ui_warn_overwrite_account", &NothingToSetUp},
    {"login_res/login/ui_login_main", &ui_login_main::Init},
    {"login_res/login/ui_login_server", &ui_login_server::Init},
    {"login_res/loading/ui_loading", &ui_loading::Init},
    {"login_res/login_load_wov", &login_load_wov::Init, &login_load_wov::Release},
    {"login_res/login_client", &login_client::Init, &login_client::Reset},
};
// Stops the build when an entry is added or dropped without this number being changed too, so an
// accidental loss of a line is noticed at compile time. It counts entries only: two swapped lines
// still give 32 and compile, although the order matters. kGameStage has no such check, so a lost
// line there does not show up in the build.
static_assert(std::size(kLoginStage) == 32);

// Runs from general parts to features: events, enums, shared dialogs and map objects first, then
// client_game, then the managers and screens. Screens usually follow the manager they show, as
// shop_mgr comes before ui_shop_main and tech_mgr before ui_tech_main, but the folders are not
// contiguous: ui_alliance_activity stands beside the points activity, far above the other alliance
// entries. Sorting or grouping by path would therefore change the load order. Most feature entries
// have no reset function, so one that keeps state in its own globals needs a third column to have
// it cleared on a restart.
constexpr ScriptModule kGameStage[] = {
    {"script/game_event", &game_event::Init},
    {"script/game_function", &game_function::Init},
    {"script/game_enum", &game_enum::Init},
    {"script/game_message", &game_message::Init},
    {"script/common/common_const", &NothingToSetUp},
    {"script/common/common_function", &NothingToSetUp},
    {"script/common/common_prefab", &NothingToSetUp},
    {"script/common/game_state", &NothingToSetUp},
    {"script/common/game_state_mgr", &NothingToSetUp},
    {"script/effect/effect_drama_config", &NothingToSetUp},
    {"script/common/game_wov", &game_wov::Init, &game_wov::Release},
    {"script/battle/battle_parameter", &battle_parameter::Init},
    {"script/common/abstract_item", &NothingToSetUp},
    {"script/common/load_resource", &load_resource::Init},
    {"script/common/input_data", &NothingToSetUp},
    {"script/common/ui_numeric_keyboard", &ui_numeric_keyboard::Init},
    {"script/common/ui_tip_get_gold", &ui_tip_get_gold::Init, &ui_tip_get_gold::Reset},
    {"script/common/ui_tip_get_diamond", &ui_tip_get_diamond::Init},
    {"script/common/ui_tip_item", &ui_tip_item::Init},
    {"script/common/ui_timer", &ui_timer::Init, &CTimerData::Reset},
    {"script/common/common_tab_mgr", &NothingToSetUp},
    {"script/common/common_side_tab", &NothingToSetUp},
    {"script/common/common_dialog", &common_dialog::Init},
    {"script/common/ui_tip_get_reward", &ui_tip_get_reward::Init},
    {"script/common/ui_item_use_tip", &ui_item_use_tip::Init},
    {"script/common/ui_tip_upgrade", &ui_tip_upgrade::Init},
    {"script/common/ui_tip_dialog", &ui_tip_dialog::Init},
    {"script/common/common_interaction", &common_interaction::Init},
    {"script/ui_common_notification_get_lack_item_in_shop", &ui_common_notification_get_lack_item_in_shop::Init},
    {"script/ui_get_hero_common", &ui_get_hero_common::Init},
    {"script/ui_loading_custom", &ui_loading_custom::Init},
    {"script/input_click_judge", &NothingToSetUp},
    {"script/main_camera", &NothingToSetUp},
    {"script/object_base/object_attached_ui", &NothingToSetUp},
    {"script/object_base/game_object", &NothingToSetUp, &game_object::Reset},
    {"script/object_base/extended_object", &NothingToSetUp},
    {"script/object_base/action_object", &NothingToSetUp},
    {"script/scene/scene", &NothingToSetUp},
    {"script/scene/hexagon_map", &NothingToSetUp},
    {"script/scene/hexagon_map_custom_render", &NothingToSetUp},
    {"script/scene/hexagon_map_content/hexa_content_info", &hexa_content_info::Init, &hexa_content_info::Reset},
    {"script/scene/hexagon_map_content/hexa_color_block", &NothingToSetUp},
    {"script/scene/hexagon_map_content/hexa_object", &NothingToSetUp},
    {"script/scene/hexagon_map_content/hexa_decoration_object", &NothingToSetUp},
    {"script/scene/hexagon_map_content/hexa_alliance_object", &NothingToSetUp, &hexa_alliance_object::Reset},
    {"script/scene/hexagon_map_content/hexa_march_route_art", &NothingToSetUp},
    {"script/scene/hexagon_map_content/hexa_march_route_base", &NothingToSetUp},
    {"script/scene/hexagon_map_content/hexa_march_route", &NothingToSetUp},
    {"script/scene/hexagon_map_content/hexa_guide_march_route", &NothingToSetUp},
    {"script/scene/hexagon_map_content/hexa_spy_route", &NothingToSetUp},
    {"script/scene/hexagon_map_content/hexa_transport_route", &NothingToSetUp},
    // The feature modules, each once and after what its set-up uses.
    {"script/client_game", &game_states::InitClient, &game_client::Reset},
    {"script/player/player_attribute", &player_attribute::Init},
    {"script/player/events_logger", &events_logger::Init},
    {"script/player/shut_down", &shut_down::Init},
    {"script/corner_mgr", &corner_rules::Init, &corner_rules::Reset},
    {"script/player/player_statistic", &player_statistic::Init},
    {"script/player/ui_player_statistic_tip", &ui_player_statistic_tip::Init},
    {"script/ui_player_tili", &ui_player_tili::Init},
    {"script/other_alliance_info", &other_alliance_info::Init},
    {"script/other_role_info", &other_role_info::Init},
    {"script/friend/friend_mgr", &friend_mgr::Init},
    {"script/friend/login_facebook", &login_facebook::Init},
    {"script/external_sdk/ktplay", &ktplay::Init, &ktplay::Reset},
    {"script/chat/chat_msg_mgr", &chat_msg_mgr::Init},
    {"script/chat/chat_type_mgr", &chat_type_mgr::Init},
    {"script/chat/translate_mgr", &translate_mgr::Init},
    {"script/expression/expression_mgr", &expression_mgr::Init},
    {"script/expression/ui_chat_down_expression", &ui_chat_down_expression::Init},
    {"script/chat/ui_chat_basic", &NothingToSetUp},
    {"script/chat/ui_chat_main", &ui_chat_main::Init},
    {"script/chat/ui_chat_share_select_channel", &ui_chat_share_select_channel::Init},
    {"script/hyperlink_processer", &hyperlink_processer::Init},
    {"script/mail/mail_mgr", &mail_mgr::Init},
    {"script/mail/ui_mail_main", &ui_mail_main::Init},
    {"script/mail/report/ui_mail_battle_report_corps_battle", &ui_mail_battle_report_corps_battle::Init},
    {"script/mail/ui_edit_mail", &ui_edit_mail::Init},
    {"script/mail/mail_friend_mgr", &mail_friend_mgr::Init},
    {"script/mail/ui_mail_friend", &ui_mail_friend::Init},
    {"script/guide/guide_mgr", &guide_registry::Init, &guide_mgr::Reset},
    {"script/guide/guide_battle_mgr", &guide_battle_mgr::Init},
    {"script/guide/ui_guide_talk", &ui_guide_talk::Init},
    {"script/guide/ui_guide_indicator", &ui_guide_indicator::Init},
    {"script/guide/ui_guide_hand", &ui_guide_hand::Init},
    {"script/hero/hero_info_mgr", &hero_info_mgr::Init},
    {"script/player_info_mgr", &player_info_mgr::Init},
    {"script/query_info_mgr", &query_info_mgr::Init},
    {"script/ui_query_player_info", &ui_query_player_info::Init},
    {"script/army/army_info_mgr", &army_info_mgr::Init},
    {"script/pvp/pvp_formation_mgr", &pvp_formation_mgr::Init},
    {"script/pvp/ui_pvp_formation", &ui_pvp_formation::Init},
    {"script/pvp/pvp_mgr", &pvp_mgr::Init},
    {"script/pvp/ui_battle_start_pvp", &ui_battle_start_pvp::Init},
    {"script/pvp/ui_battle_result_pvp", &ui_battle_result_pvp::Init},
    {"script/notify_data", &notify_data::Init},
    {"script/ui_control_fly", &ui_control_fly::Init},
    {"script/ui_main_base_info", &ui_main_base_info::Init},
    {"script/ui_stop_server_main", &ui_stop_server_main::Init},
    {"script/ui_main_right_up_fun", &ui_main_right_up_fun::Init},
    {"script/ui_main_right_down_fun", &ui_main_right_down_fun::Init},
    {"script/ui_main_realtime_info", &ui_main_realtime_info::Init},
    {"script/ui_main_chat", &ui_main_chat::Init},
    {"script/ui_main_city_msg_top", &ui_main_city_msg_top::Init},
    {"script/common/control_fly_mgr", &control_fly_mgr::Init},
    {"script/buff/buff_mgr", &buff_mgr::Init},
    {"script/backpack/back_pack", &back_pack::Init},
    {"script/building/building_info_mgr", &building_info_mgr::Init},
    {"script/tech/tech_mgr", &tech_mgr::Init},
    {"script/task/task_mgr", &task_mgr::Init},
    {"script/sandtable/sandtable_player_mgr", &sandtable_player_mgr::Init},
    {"script/sandtable/sandtable_map_mgr", &sandtable_map_mgr::Init},
    {"script/sandtable/ui_sandtable_base_navigation", &ui_sandtable_base_navigation::Init},
    {"script/sandtable/sandtable_popup", &sandtable_popup::Init},
    {"script/sandtable/sandtable_popup_btn", &sandtable_popup_btn::Init},
    {"script/sandtable/ui_sandtable_popups", &ui_sandtable_popups::Init},
    {"script/sandtable/ui_sandtable_army", &ui_sandtable_army::Init},
    {"script/sandtable/ui_sandtable_march", &ui_sandtable_march::Init},
    {"script/sandtable/ui_sandtable_delivery", &ui_sandtable_delivery::Init},
    {"script/sandtable/ui_sandtable_spy", &ui_sandtable_spy::Init},
    {"script/sandtable/ui_sandtable_transport", &ui_sandtable_transport::Init},
    {"script/sandtable/ui_sandtable_position_favored", &ui_sandtable_position_favored::Init},
    {"script/sandtable/ui_sandtable_map", &ui_sandtable_map::Init},
    {"script/sandtable/ui_sandtable_fort", &ui_sandtable_fort::Init},
    {"script/sandtable/ui_sandtable_fort_title", &ui_sandtable_fort_title::Init},
    {"script/sandtable/ui_sandtable_fort_rank", &ui_sandtable_fort_rank::Init},
    {"script/sandtable/ui_sandtable_fort_notice", &ui_sandtable_fort_notice::Init},
    {"script/purchase_mgr", &purchase_mgr::Init},
    {"script/ui_purchase", &ui_purchase::Init},
    {"script/shop/shop_mgr", &shop_mgr::Init},
    {"script/shop/ui_shop_list", &NothingToSetUp},
    {"script/shop/ui_shop_main", &ui_shop_main::Init},
    {"script/shop/ui_shop_purchase", &ui_shop_purchase::Init},
    {"script/task/ui_task_main", &ui_task_main::Init},
    {"script/bonus/bonus_mgr", &bonus_mgr::Init},
    {"script/buff/ui_buff_main", &ui_buff_main::Init},
    {"script/buff/ui_buff_tip", &ui_buff_tip::Init},
    {"script/building/ui_building_upgrade", &ui_building_upgrade::Init},
    {"script/building/ui_building_resource_item", &ui_building_resource_item::Init},
    {"script/building/ui_building_expedite", &ui_building_expedite::Init},
    {"script/building/ui_building_build_tip", &ui_building_build_tip::Init},
    {"script/building/ui_building_details", &ui_building_details::Init},
    {"script/backpack/ui_back_pack_main", &ui_back_pack_main::Init},
    {"script/backpack/ui_back_pack_sell", &ui_back_pack_sell::Init},
    {"script/backpack/ui_resource_item", &ui_resource_item::Init},
    {"script/building/ui_building_headquarter", &ui_building_headquarter::Init},
    {"script/building/ui_building_resource", &ui_building_resource::Init},
    {"script/building/ui_building_addition_tip", &ui_building_addition_tip::Init},
    {"script/building/ui_goto_building_tip", &ui_goto_building_tip::Init},
    {"script/activity_recharge/recharge_activity_mgr", &recharge_activity_mgr::Init},
    {"script/activity_recharge/ui_recharge_activity", &ui_recharge_activity::Init},
    {"script/points_activity", &points_activity::Init},
    {"script/ui_points_activity", &ui_points_activity::Init},
    {"script/alliance/ui_alliance_activity", &ui_alliance_activity::Init},
    {"script/pve/pve_mgr", &pve_mgr::Init},
    {"script/pve/pve_battle_mgr", &pve_battle_mgr::Init},
    {"script/pve/ui_pve_main", &ui_pve_main::Init},
    {"script/pve/ui_pve_mission", &ui_pve_mission::Init},
    {"script/pve/ui_pve_stage", &ui_pve_stage::Init},
    {"script/pve/ui_pve_sweep", &ui_pve_sweep::Init},
    {"script/pve/ui_battle_prepare", &ui_battle_prepare::Init},
    {"script/pve/ui_battle_prepare_select", &ui_battle_prepare_select::Init},
    {"script/pve/ui_battle_start_pve", &ui_battle_start_pve::Init},
    {"script/pve/ui_battle_start_guide", &ui_battle_start_guide::Init},
    {"script/pve/ui_battle_mission", &ui_battle_mission::Init},
    {"script/pve/ui_battle_common", &ui_battle_common::Init},
    {"script/pve/ui_battle_result_pve", &ui_battle_result_pve::Init},
    {"script/pve/ui_pve_result_fail", &ui_pve_result_fail::Init},
    {"script/hero/ui_hero_main", &ui_hero_main::Init},
    {"script/hero/ui_hero_group", &ui_hero_group::Init},
    {"script/hero/ui_hero_exp_item", &ui_hero_exp_item::Init},
    {"script/hero/ui_hero_select", &ui_hero_select::Init},
    {"script/hero/ui_hero_getway", &ui_hero_getway::Init},
    {"script/army/ui_building_army_main", &ui_building_army_main::Init},
    {"script/army/ui_building_army_manage", &ui_building_army_manage::Init},
    {"script/army/ui_building_army_hero_select", &ui_building_army_hero_select::Init},
    {"script/army/ui_building_soldier_details", &ui_building_soldier_details::Init},
    {"script/tech/ui_tech_main", &ui_tech_main::Init},
    {"script/tech/ui_tech_tree", &ui_tech_tree::Init},
    {"script/tech/ui_tech_upgrade", &ui_tech_upgrade::Init},
    {"script/tech/ui_tech_upgrade_tip", &ui_tech_upgrade_tip::Init},
    {"script/tech/ui_tech_expedite", &ui_tech_expedite::Init},
    {"script/hero/ui_hero_details", &ui_hero_details::Init},
    {"script/hero/ui_hero_develop_tip", &ui_hero_develop_tip::Init},
    {"script/hero/ui_hero_skill", &ui_hero_skill::Init},
    {"script/main_base/main_base_object", &NothingToSetUp},
    {"script/main_base/game_state_main_base", &NothingToSetUp},
    {"script/game_state_main", &NothingToSetUp},
    {"script/alliance/alliance_data_mgr", &alliance_data_mgr::Init},
    {"script/alliance/alliance_member_list_mgr", &alliance_member_list_mgr::Init},
    {"script/alliance/alliance_applicant_list_mgr", &alliance_applicant_list_mgr::Init},
    {"script/alliance/alliance_territory_mgr", &alliance_territory_mgr::Init},
    {"script/alliance/alliance_list_mgr", &alliance_list_mgr::Init},
    {"script/alliance/alliance_flag_mgr", &alliance_flag_mgr::Init},
    {"script/alliance/alliance_privilege_mgr", &alliance_privilege_mgr::Init},
    {"script/alliance/alliance_gift_mgr", &alliance_gift_mgr::Init},
    {"script/alliance/alliance_activity_mgr", &alliance_activity_mgr::Init},
    {"script/alliance/alliance_relation_mgr", &alliance_relation_mgr::Init},
    {"script/alliance/alliance_fort_mgr", &alliance_fort_mgr::Init},
    {"script/alliance/alliance_war_mgr", &alliance_war_mgr::Init},
    {"script/alliance/ui_alliance_main", &ui_alliance_main::Init},
    {"script/alliance/ui_alliance_info", &ui_alliance_info::Init},
    {"script/alliance/ui_alliance_list", &ui_alliance_list::Init},
    {"script/alliance/ui_alliance_change_info", &ui_alliance_change_info::Init},
    {"script/alliance/ui_alliance_flag", &ui_alliance_flag::Init},
    {"script/alliance/ui_alliance_privilege", &ui_alliance_privilege::Init},
    {"script/alliance/ui_alliance_gift", &ui_alliance_gift::Init},
    {"script/alliance/ui_alliance_war", &ui_alliance_war::Init},
    {"script/alliance/ui_assemble", &ui_assemble::Init},
    {"script/alliance/ui_alliance_member", &ui_alliance_member::Init},
    {"script/alliance/ui_alliance_apply", &ui_alliance_apply::Init},
    {"script/alliance/ui_alliance_assist", &ui_alliance_assist::Init},
    {"script/alliance/ui_alliance_relation", &ui_alliance_relation::Init},
    {"script/alliance/ui_alliance_recruit", &ui_alliance_recruit::Init},
    {"script/alliance/ui_alliance_territory", &ui_alliance_territory::Init},
    {"script/alliance/ui_alliance_war_report", &ui_alliance_war_report::Init},
    {"script/alliance/ui_alliance_battle_log", &ui_alliance_battle_log::Init},
    {"script/ui_player_detail", &ui_player_detail::Init},
    {"script/common/update_add_or_sub", &update_add_or_sub::Init},
    {"script/common/static_render_target", &static_render_target::Init, &static_render_target::Reset},
    {"script/ui_register", &ui_register::Init},
    {"script/ui_setting_main", &ui_setting_main::Init},
    {"script/friend/ui_friend_main", &ui_friend_main::Init},
    {"script/friend/ui_friend_apply", &ui_friend_apply::Init},
    {"script/friend/ui_invited_rule", &ui_invited_rule::Init},
    {"script/friend/ui_friend_invite", &ui_friend_invite::Init},
    {"script/ranking_list/ranking_list_mgr", &ranking_list_mgr::Init},
    {"script/ranking_list/ui_ranking_list", &ui_ranking_list::Init},
    {"script/ui_setting_notify", &ui_setting_notify::Init},
};

}  // namespace

// Default argument of script_init_login::Run, so a call without arguments loads this whole list.
// The span refers to the table itself and copies nothing; it stays valid for the life of the
// program because the table has static storage. That matters because Run captures the span by
// value in the function it hands to the engine, and the copy still points at these entries.
std::span<const ScriptModule> LoginStage() { return kLoginStage; }
// script_init_login::Run passes this span to load_scripts before it loads the first login module.
// The login stage thus holds the list of the next stage without knowing its contents, and none of
// the game modules is set up by that hand-over. As with the login list, the receiver may keep the
// span, since the entries behind it never move or go away.
std::span<const ScriptModule> GameStage() { return kGameStage; }
// Used in this file both to reset the boot stage and to run it again, so the two walks always
// cover the same entries.
std::span<const ScriptModule> BootStage() { return kBootStage; }

// Undoes the stages in the opposite order to their loading: game modules build on login modules,
// and those on the boot. Resetting the login list first would take away the UI manager, the
// language data and the table accessor while game modules had yet to be reset. The order holds
// between stages; inside a stage it is up to ResetList. Nothing is loaded again here, which leaves
// the program without its set-up until a caller such as Restart rebuilds it.
void ResetAll() {
  // The whole game list is handed over with no test here of whether that stage was ever loaded. A
  // restart asked for during login takes this path too, so a reset function in the game list
  // should not count on its set-up having run before.
  ResetList(GameStage());
  // For the entries that list Init as their reset, this step runs that set-up once, and the login
  // load in Restart then runs it a second time. A module such as setting therefore goes through
  // Init twice in one restart, first to return to its starting values and then in its normal turn.
  ResetList(LoginStage());
  // The boot comes last because both other stages were built on top of it, and their reset
  // functions may still use what the launch set up.
  ResetList(BootStage());
}

// Takes the program back to the start of login without ending the process: everything is reset,
// the boot runs, then the login stage. The game stage is reset but not loaded here; it is only
// offered to load_scripts again, as on a first start. The signature has no parameters and no
// result because script_init_login::Run passes its address to login_client::SetRestart, and a
// change to it has to be matched there.
void Restart() {
  // Has to come before any set-up: a reset that ran later would wipe what the boot had just built.
  // It also clears login_client, the very layer that was given the pointer to this function, so
  // the steps below use nothing from that layer and take the stage lists straight from this file.
  ResetAll();
  // Calls each set-up directly and in list order, in contrast to the login modules, which go
  // through LoadModule inside an engine call. The pointer is not tested, so every boot entry must
  // have a set-up function; one with no work to do takes NothingToSetUp, as in the other lists,
  // and not a null pointer.
  for (const ScriptModule& m : BootStage()) m.init();
  // Called without arguments, so it loads the full login list, all 32 entries from setting to
  // login_client. Before that it hands over the game stage and the restart pointer afresh, which
  // means both are in place again even if the resets above dropped them. It must follow the boot
  // loop, since the login modules are loaded through the engine on top of what the boot provides.
  script_init_login::Run();
}

}  // namespace game::script_modules
