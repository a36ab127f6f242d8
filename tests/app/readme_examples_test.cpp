// The README's playing examples, read from README.md and played from the terminal at the real
// clock against every sample account each names, started by that account's launch line: each must
// do what it says. A line without a check here, or a check whose line left the README, fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/child_process.h"
#include "support/readme_examples.h"
#include "support/temp_dir.h"

namespace {

using namespace ::testing;

// Handed to each ReadUntil, ReadLine and Wait call separately, so it is no limit on a whole run,
// which may take many such calls.
constexpr double kTimeout = 60;

using test_support::Readme;
using test_support::ReadmeExample;
using test_support::ReadmeExamples;

// ---- What each example does, by account and command

struct Check {
  // The account's file name under DEVSERVER_ACCOUNTS_DIR, and also the key of its launch line in
  // readme.launches.
  const char* account;
  // Together with the account this is the row's key. It is compared as a whole string, so changing
  // a single character in the README breaks the match in both directions until the row follows.
  const char* command;                 // the README's command
  // Written to the script ahead of the command, one entry after another. The first entry also
  // marks where the example's output begins, so it must be a single line; a later entry may hold
  // several, as kNameTwice does in the guide example.
  std::vector<const char*> before;     // what its description says comes first
  // May hold several script lines separated by newlines. An empty string leaves a blank line in
  // the script and no further check.
  const char* after;                   // script lines that check it (a wait that is not met fails the run)
  // Each entry must be part of at least one line of the example's output. Their order is not
  // checked, and one line may satisfy several entries.
  std::vector<const char*> shows;      // lines that then show, whole or in part, from the command on
  // Rows with the same account and run share one client process, so they see what earlier examples
  // left behind. The demolish example has its own run because it lowers the headquarters figure to
  // 1,300/h, while the shared run of existing_role.json expects 1,800/h.
  const char* run = "";                // a run of its own, where it changes what the others see
  // Read from the first example of a run only, so rows that share a run should agree on it. Where
  // it is false, the rows tap the enter button themselves if they need it.
  bool enters = true;                  // the run taps the enter button and waits for the Main state first
  // Looked for in the same lines as `shows`; one line that contains an entry fails the example.
  std::vector<const char*> lacks = {}; // what must not show from the command on, whole or in part
};

// Naming a new role as new_role.json's server answers it: the first try is taken, so it is typed
// again, and the first registration is refused, so it is confirmed again.
const char* const kNameTwice =
    "wait line S2C_CHECK_PLAYER_NAME_RESP\ntype CRegisterUI/CRegisterPrefab/redt_name Ann\n"
    "wait line S2C_CHECK_PLAYER_NAME_RESP\ntap CRegisterUI/CRegisterPrefab/btn_confirm\n"
    "wait line S2C_FIRST_INIT_ROLE_DATA_RESP\ntap CRegisterUI/CRegisterPrefab/btn_confirm\nwait state Main 20";

// Written ahead of the examples when a run enters by itself, and listed in `before` by the
// new_role.json rows, which turn that off because a new role meets the register screen before the
// Main state.
const char* const kEnter = "tap CLoginMainUI/CLoginMainPrefab/btn_enter";

// The order of rows here does not set the order of play: each run plays its examples in the
// README's order. Examples of one run may build on each other, as in campaign.json, where one
// opens the mission window and a later one taps that window's enter button. Moving README lines
// can therefore break a run even though every row still matches. Keep one row for each account and
// command, since the lookup stops at the first match.
const Check kChecks[] = {
    // The way in, and the tutorial of a new role.
    {"existing_role.json", "tap CLoginMainUI/CLoginMainPrefab/btn_enter", {"wait screen CLoginMainUI"}, "wait state Main 30",
     {"game state entered: 4 (Main)"}, "login", false},
    {"new_role.json", "wait screen CRegisterUI", {kEnter}, "", {"screen CRegisterUI"}, "register", false},
    {"new_role.json", "type CRegisterUI/CRegisterPrefab/redt_name Ann", {kEnter, "wait screen CRegisterUI 20"}, kNameTwice,
     {"CRegisterUI/CRegisterPrefab/lab_name_answer label \"This name is already taken\"",
      "CRegisterUI/CRegisterPrefab/lab_name_answer label \"This name is available\"", "screen CRegisterUI closed"},
     "name", false},
    {"new_role.json", "tap CGuideTalkUI/CGuideTalkLeftPrefab/btn_touch",
     {kEnter, "wait screen CRegisterUI 20", "type CRegisterUI/CRegisterPrefab/redt_name Ann", kNameTwice,
      "wait screen CGuideTalkUI 20",
      "tap CGuideTalkUI/CGuideTalkLeftPrefab/btn_touch"},
     "wait screen CGuideIndicatorUI 20\nscreens\ntap CMainBaseInfoUI/CMainBaseInfoPrefab/btn_shop\nwait 1",
     {"guide highlight"}, "", false},
    {"new_role.json", "touch 448 360",
     {"tap CMainRightDownFunUI/CMainDownFunPrefab/task/btn_icon", "wait screen CTaskMainUI",
      "tap CTaskMainUI/CVanoCommonBgPrefab/btn_close", "wait screen CBattleStartGuideUI 30", "wait 2"},
     "wait 2\nscreens", {" 6 actors"}, "", false},

    // existing_role.json: screens that open by their events and taps.
    {"existing_role.json", "raise GUIDE_HAND_OPEN 1 \"Tap here\" 400,300", {}, "wait screen CGuideHandUI\nscreens",
     {"CGuideHandUI/CGuideHandPrefab/rlb_tip rich_label \"Tap here\"", "guide hand"}},
    {"existing_role.json", "tap dialog/ok",
     {"raise MAIN_BASE_RESOURCE_BUILDING_SELECTED 4", "wait screen CBuildingResourceMainUI",
      "tap CBuildingResourceMainUI/CBuildingResourceMainPrefab/btn_pull_down", "wait dialog Demolish"},
     "wait 1\nraise MAIN_BASE_BUILDING_SELECTED 1\nwait screen CBuildingHeadquarterMainUI\nwait 1\nscreens",
     {"scl_Headquarter[2]/lb_product label \"(1,300/h)\""}, "demolish"},
    {"existing_role.json", "wait dialog Demolish",
     {"raise MAIN_BASE_RESOURCE_BUILDING_SELECTED 4", "wait screen CBuildingResourceMainUI",
      "tap CBuildingResourceMainUI/CBuildingResourceMainPrefab/btn_pull_down"},
     "tap dialog/cancel", {"dialog \"Demolish the building\""}},
    {"existing_role.json", "raise PLAYER_STATISTIC_TIP_OPEN 0 1001", {}, "wait screen CPlayerStatisticTipUI",
     {"screen CPlayerStatisticTipUI"}},
    {"existing_role.json", "raise BUFF_LIST_OPEN", {}, "wait screen CBuffMainUI", {"screen CBuffMainUI"}},
    {"existing_role.json", "raise ITEM_TIP_OPEN 2001 100 200", {}, "wait screen CItemTipUI", {"screen CItemTipUI"}},
    {"existing_role.json", "raise COMMON_NOTIFICTION_GET_LACK_ITEM_IN_SHOP_OPEN 102 3", {},
     "wait screen CCommonNotificationGetLackItemInShopUI", {"screen CCommonNotificationGetLackItemInShopUI"}},
    {"existing_role.json", "raise PLAYER_TILI_OPEN", {}, "wait screen CPlayerTiliUI", {"screen CPlayerTiliUI"}},
    {"existing_role.json", "raise ALLIANCE_CHANGE_INFO_OPEN 1", {}, "wait screen CAllianceChangeInfoUI",
     {"screen CAllianceChangeInfoUI"}},
    {"existing_role.json", "raise BUILDING_UPGRADE_OPEN 22 0", {}, "wait screen CMainBuildingComUpgradeUIArmy",
     {"screen CMainBuildingComUpgradeUIArmy"}},
    {"existing_role.json", "raise BUILDING_RESOURCE_ITEM_OPEN 1 5000", {}, "wait screen CBuildingResourceItemUI",
     {"screen CBuildingResourceItemUI"}},
    {"existing_role.json", "raise MAIN_BASE_RESOURCE_BUILDING_SELECTED 3", {},
     "wait screen CBuildingBuildTipUI\ntap CBuildingBuildTipUI/CBuildingBuildMainPrefab/CBuildingBuildItemPrefab_32_3/btn_build\n"
     "wait screen CTipUpgradeUI\nwait 1\nscreens",
     {"CBuildingBuildItemPrefab_31_3/btn_build button \"Crystal Drill",
      "CTipUpgradeUI/TipUpgrade_1/btn_close button \"Upgrade complete / Gas Well Lv.",
      "screen CBuildingBuildTipUI closed"}},
    {"existing_role.json", "raise BACKPACK_MAIN_OPEN", {}, "wait screen CBackPackMainUI", {"screen CBackPackMainUI"}},
    {"existing_role.json", "raise MAIN_BASE_BUILDING_SELECTED 1", {}, "wait screen CBuildingHeadquarterMainUI",
     {"scl_Headquarter[2]/lb_product label \"(1,800/h)\""}},
    {"existing_role.json", "raise BUILDING_ADDITION_TIP_OPEN", {}, "wait screen CBuildingAdditionTipUI",
     {"screen CBuildingAdditionTipUI"}},
    {"existing_role.json", "raise MAIN_BASE_RESOURCE_BUILDING_SELECTED 4", {}, "wait screen CBuildingResourceMainUI",
     {"CBuildingResourceMainUI/CVanoCommonBgPrefab/lb_title label \"Gas Well\""}},
    {"existing_role.json", "raise GOTO_BUILDING_TIP_OPEN 0 11 0 hero_to_upgrade_building_title hero_to_upgrade_building_desc",
     {}, "wait screen CGotoBuildingTipUI", {"screen CGotoBuildingTipUI"}},
    {"existing_role.json", "raise HERO_MAIN_OPEN", {}, "wait screen CHeroMainUI", {"screen CHeroListUI"}},
    {"existing_role.json", "raise BUILDING_ARMY_OPEN 1", {}, "wait screen CBuildingArmyMainUI",
     {"CBuildingArmyMainUI/CBuildingArmyMainPrefab/scl_army[0]/btn_open"}},
    {"existing_role.json", "tap CBuildingArmyManageUI/CArmyManageMainPrefab/btn_formation",
     {"raise BUILDING_ARMY_OPEN 1", "wait screen CBuildingArmyMainUI",
      "tap CBuildingArmyMainUI/CBuildingArmyMainPrefab/scl_army[0]/btn_open", "wait screen CBuildingArmyManageUI"},
     "wait screen CPvpFormationUI 20\ntap CPvpFormationUI/CPvpFormationExitPrafab/btn_save_exit\nwait state Main 20",
     {"screen CPvpFormationUI"}, "formation"},
    {"existing_role.json", "raise TECH_OPEN 2003", {}, "wait screen CTechTreeUI", {"screen CTechTreeUI"}},
    {"existing_role.json", "raise HERO_DETAILS_MAIN_OPEN 4", {}, "wait screen CHeroDetailsMainUI",
     {"screen CHeroDetailsMainUI"}},
    {"existing_role.json", "tap CGetHeroCommonUI/CGetHeroCommonPrefab_CPimBackBtnPrefab/btn_bg", {"wait screen CGetHeroCommonUI 20"},
     "wait 1", {"screen CGetHeroCommonUI closed"}, "hero"},
    {"existing_role.json", "tap CMainBaseInfoUI/CMainStopServerTimeFunPrefab/btn_set", {}, "wait screen CStopServerMainUI\nscreens",
     {"the server stops in"}},
    {"existing_role.json", "wait 2", {}, "", {}},
    {"existing_role.json", "wait state Main 20", {}, "", {}, "login", false},
    {"existing_role.json", "wait line \"loading complete\" 20", {}, "", {}, "login", false},
    {"existing_role.json", "screens", {}, "", {"--- screens", "screen CMainBaseInfoUI"}},
    {"existing_role.json", "goto 126 90", {}, "wait 1\nscreens", {"world map at grid 126,90"}},
    {"existing_role.json", "quit", {}, "wait screen CNoSuchUI 1", {}, "quit"},
    // In the city.
    {"existing_role.json", "state MainBase", {}, "wait state MainBase\nwait 1\nscreens",
     {" Headquarter slot 0 \"Command Post\" level 5 at "}, "city"},
    {"existing_role.json", "drag 640 600 640 300", {}, "wait 1\nscreens", {" Resource slot 3 empty at 84,496"}, "city"},
    {"existing_role.json", "touch 84 496", {}, "wait screen CBuildingBuildTipUI",
     {"CBuildingBuildItemPrefab_31_3/btn_build button \"Crystal Drill"}, "city"},
    {"existing_role.json", "pinch 640 360 100 150", {}, "wait 1\nscreens", {"camera zoom 1.88"}, "city"},

    // mailbox.json, reports.json: the mail window.
    {"mailbox.json", "tap CMainRightDownFunUI/CMainDownFunPrefab/main_mail/btn_icon", {}, "wait screen CMailMainUI",
     {"CMailMainUI/CMailPersonPrefab/CMailMainMsgItemPrefab_9001/rlb_speaker rich_label \"Archer\""}},
    {"mailbox.json", "link CMailMainUI/CMailSystemPrefab/scl_content[1]/rlb_content 2",
     {"tap CMailMainUI/CVanoCommonBgPrefab/common_side_tab_item_4/btn_type", "wait 1"}, "wait screen COtherAllianceMainUI",
     {"screen COtherAllianceMainUI"}},
    {"mailbox.json", "tap CMailMainUI/CMailSystemPrefab/btn_yes",
     {"tap COtherAllianceMainUI/CVanoCommonBgPrefab/btn_back", "wait screen CMailMainUI"},
     "wait line S2C_PROCESS_MAIL_RESP\nwait 1", {"CMailMainUI/CMailSystemPrefab/lb_answered label \"You answered Yes.\""}},
    {"mailbox.json", "raise MAIL_EDIT_OPEN 0 2001 Archer 0", {}, "wait screen CMailEditUI", {"screen CMailEditUI"}},
    {"reports.json", "tap CMainRightDownFunUI/CMainDownFunPrefab/main_mail/btn_icon", {}, "wait screen CMailMainUI\nwait 1\nscreens",
     {"CMailBattleReport"}},
    // The word still picks the rally attack once its replay has played and the list has sorted it
    // among the read reports.
    {"reports.json", "tap CMailMainUI/CMailBattleReportCorpsBattlePrefab/scl_content[8]/btn_play",
     {"tap CMailMainUI/CMailBasicMainPrefab/scl_mail_title[won]/btn_select", "wait 1"},
     "wait screen CMailBattleReportCorpsReplayUI 10\n"
     "tap CMailBattleReportCorpsReplayUI/CMailBattleReportCorpsReplayPrefab/scl_list[0]/btn_replay\n"
     "wait screen CBattleStartPvpUI 20\nwait screen CBattleResultPvpUI 60\n"
     "tap CBattleResultPvpUI/CBattleResultPvpPrefab/btn_return\nwait screen CMailMainUI 20\nwait 1\n"
     "tap CMailMainUI/CMailBasicMainPrefab/scl_mail_title[won]/btn_select\nwait 1\nscreens",
     {"screen CBattleStartPvpUI", "screen CMailMainUI", "piece CMailBattleReportCorpsBattlePrefab"}, "", true,
     {"CMailBattleReportPlunderBattlePrefab"}},
    // chat.json, friends.json.
    {"chat.json", "tap CMainChatUI/CMainChatPrefab/btn_chat_scl", {}, "wait screen CChatMainUI",
     {"CChatMainUI/CChatMainDownPrefab/elb_input"}},
    {"chat.json", "tap CMainRightDownFunUI/CMainDownFunPrefab/main_mail/btn_icon", {}, "wait screen CMailMainUI\nwait 1\nscreens",
     {"CMailMainUI/CMailPersonPrefab/elb_input", "Archer"}},
    {"friends.json", "tap CMailEditUI/CMailEditMainPrefab/btn_contacts", {"raise MAIL_EDIT_OPEN 0 2001 Archer 0", "wait screen CMailEditUI"},
     "wait 1\nscreens", {"btn_switch"}},
    {"friends.json", "tap CMainRightDownFunUI/CMainDownFunPrefab/main_friend/btn_icon",
     {"tap CMainRightDownFunUI/CMainDownFunPrefab/btn_shrink"}, "wait screen CFriendMainUI", {"screen CFriendMainUI"}},
    {"friends.json", "tap CMainRightDownFunUI/CMainDownFunPrefab/rank/btn_icon", {}, "wait screen CRankingListMainUI",
     {"CRankingListPersonUI/CRankingListPersonPrefab/btn_sorts[0] button"}},
    // Battles and the campaign.
    {"pvp_battles.json", "replay 900001 900002 1", {}, "wait screen CBattleStartPvpUI 20", {"screen CBattleStartPvpUI"}},
    {"campaign.json", "raise PVE_MAIN_OPEN 0", {}, "wait screen CPveMainUI",
     {"CPveMainUI/CPveMainPrefab/scl_map[0]/lb_name[0] label \"Forest Outpost\""}},
    {"campaign.json", "tap CPveMainUI/CPveMainPrefab/scl_map[0]/btn_face_bg[0]", {}, "wait screen CPveMissionUI",
     {"CPveMissionUI/CPveMissionPrefab/btn_enter button"}},
    {"campaign.json", "touch 580 300",
     {"tap CPveMissionUI/CPveMissionPrefab/btn_enter", "wait screen CBattlePrepareUI 20",
      "tap CBattlePrepareUI/CBattlePrepareFirePrefab/btn_start", "wait screen CBattleStartPveUI 20", "wait 2"},
     "wait 2\nscreens", {" actors"}},
    {"campaign.json", "tap CBattleStartPveUI/CBattleStartPvePrefab/scl_items[2]/btn_item", {}, "touch 600 300\nwait 1\nscreens",
     {"CBattleMissionUI"}},
    {"first_campaign.json", "raise PVE_MAIN_OPEN 0", {}, "wait screen CPveMainUI", {"screen CPveMainUI"}},
    // activities.json, fort_battle.json.
    // A person reads a while: the festival's schedule has come, and the window opens on it.
    {"activities.json", "raise POINTSACT_OPEN", {"wait 2"},
     "wait screen CPointsActivityUI\nwait 1\n"
     "tap CPointsActivityUI/CAlliacneActivityPrefab/scl_activity[Builders]/btn_select\nwait 1\n"
     "tap CPointsActivityUI/CPointsActivityPrefab/scl_activity_info[Phase]/btn_receive\nwait screen CTipGetRewardUI\nwait 1",
     {"CPointsActivityUI/CAlliacneActivityPrefab/scl_activity_info[0]/lb_title label \"Alliance Festival\"",
      "CPointsActivityUI/CPointsActivityPrefab/scl_activity_info[0]/lb_title label \"Builders' Week\"",
      "screen CTipGetRewardUI"},
     "", true, {"This phase reward is not available."}},
    {"activities.json", "raise POINTSACT_OPEN 1003", {"wait 2"},
     "wait screen CPointsActivityUI\nwait 1\n"
     "tap CPointsActivityUI/CAlliacneActivityPrefab/scl_activity_info[2]/scl_tasks[Gather]/btn_select\n"
     "wait screen CAllianceActPickConfirmUI\ntap CAllianceActPickConfirmUI/CAllianceActPickConfirmPrefab/btn_confirm\n"
     "wait 1\nscreens",
     {"CPointsActivityUI/CAlliacneActivityPrefab/scl_activity_info[1]/lb_tasking label \"Current task\""}, "festival"},
    {"activities.json", "raise MAIN_REALTIME_INFO_EXPAND", {}, "wait 1\nscreens", {"button \"Patrol the walls"}},
    {"fort_battle.json", "raise MAIN_REALTIME_INFO_EXPAND", {"wait 2"},
     "wait 1\ntap CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/scl_rows[0]/btn_select\nwait 2\nscreens", {"Rank"}},
    // purchase.json.
    {"purchase.json", "tap CMainBaseInfoUI/CMainBaseInfoPrefab/btn_shop", {},
     "wait screen CShopMainUI\ntap CShopMainUI/CVanoCommonBgPrefab/scl_tab[Materials]/btn_type\n"
     "tap CShopMainUI/CShopListPrefab/scl_item[Metal]/scl_cell[Metal]/btn_item\ntap CShopMainUI/CShopListPrefab/btn_buy\n"
     "wait screen CShopPurchaseUI\ntap CShopPurchaseUI/CShopPurchasePrefab/btn_add\n"
     "tap CShopPurchaseUI/CShopPurchasePrefab/btn_yes\nwait screen CTooltipUI",
     {"CShopMainUI/CVanoCommonBgPrefab/common_side_tab_item_2/btn_type button \"Materials\" at 1220,250 (selected)",
      "CShopMainUI/CShopListPrefab/lb_storage label \"(owned 4)\"", "rich_label \"Bought Metal pack x2.\""}},
    {"purchase.json", "tap CMainBaseInfoUI/CMainBaseInfoPrefab/btn_diamond", {},
     "wait screen CPurchaseUI\ntap CPurchaseUI/CPurchasePrefab/btn_vip\nwait 1\ntap CPurchaseUI/CVipPrefab/btn_claim\n"
     "wait screen CTipGetRewardUI",
     {"CPurchaseUI/CVipPrefab/btn_claim button \"Claimed\""}},
    {"purchase.json", "tap CMainBaseInfoUI/CMainBaseInfoPrefab/btn_chongzhi", {}, "wait 1\nscreens",
     {"CFirstRechargeActivityPrefab1000/btn_main", "CFirstRechargeActivityPrefab1000/lb_name label \"Finn\"",
      "CFirstRechargeActivityPrefab1000/img_soldier image \"/image/icon/troops/actor_5.png\""}},
    // The alliance.
    {"alliance_join.json", "tap CMainRightDownFunUI/CMainDownFunPrefab/alliance/btn_icon", {}, "wait screen CAllianceListUI\nwait 1",
     {"CAllianceListUI/CAllianceListPrefab/CAllianceListItemPrefab_2/btn_detail_row button \"Falcons / "}},
    {"alliance_officer.json", "tap CMainRightDownFunUI/CMainDownFunPrefab/alliance/btn_icon", {}, "wait screen CMyAllianceMainUI\nwait 1\nscreens",
     {"CAllianceInfoUI/CAllianceInfoPrefab_Self/lb_name label"}},
    {"alliance_officer.json", "raise ALLIANCE_MAIN_OPEN 0 3001", {}, "wait screen COtherAllianceMainUI",
     {"screen COtherAllianceMainUI"}},
    // The powers are the chairman's to edit once the alliance window has brought them.
    {"alliance_officer.json", "raise ALLIANCE_PRIVILEGE_UI_OPEN", {"raise ALLIANCE_MAIN_OPEN", "wait screen CMyAllianceMainUI", "wait 1"},
     "wait screen CAlliancePrivilegeUI\nwait 1\nscreens",
     {"CAlliancePrivilegeItemPrefab_1/btn_cells[0] button [image xuanzhong_001] [cells] at 560,170 (selected)",
      "CAlliancePrivilegeUI/CAlliancePrivilegePrefab/btn_done button \"Done\""},
     "powers"},
    // Three gifts wait at entry (a run of its own, so it comes soon after it); the fourth comes
    // half a minute later.
    {"alliance_officer.json", "raise ALLIANCE_GIFT_OPEN", {}, "wait 1\nscreens",
     {"CAllianceGiftUI/CAllianceGiftMainPrefab/lb_count label \"3/30\"", "scl_gifts scroll_list (3 rows)"}, "gifts"},
    {"alliance_officer.json", "raise ALLIANCE_MAIN_OPEN 2", {}, "wait screen CAllianceMemberListUI\nwait 1\nscreens",
     {"CAllianceMemberListUI/CAllianceMemberListPrefab/CAllianceTeamTitlePrefab_11/btn_fold button \"Vanguard\""}},
    {"alliance_officer.json", "raise ALLIANCE_MAIN_OPEN 4",
     {},
     "wait screen CAllianceRelationUI 10\ntype CAllianceRelationUI/CAllianceRelationMainPrefab/edt_key Wolves\n"
     "tap CAllianceRelationUI/CAllianceRelationMainPrefab/btn_search\nwait 2\nscreens",
     {"CAllianceSearchPrefab/CAllianceRelationItemPrefab3001/lb_name label \"Wolves\""}},
    {"alliance_officer.json", "raise ALLIANCE_ASSIST_OPEN", {}, "wait 1\nscreens", {"btn_all"}},
    {"alliance_officer.json", "raise ALLIANCE_RECRUIT_UI_OPEN", {}, "wait 1\nscreens", {"btn_send"}},
    {"alliance_officer.json", "tap CAllianceInfoUI/CAllianceInfoPrefab_Self/CAllianceMainOpItemPrefab_3/btn_op",
     {"raise ALLIANCE_MAIN_OPEN", "wait screen CMyAllianceMainUI"}, "wait 1\nscreens", {"btn_accept"}},
    {"alliance_officer.json", "tap CAllianceInfoUI/CAllianceInfoPrefab_Self/CAllianceMainOpItemPrefab_4/btn_op",
     {"raise ALLIANCE_MAIN_OPEN", "wait screen CMyAllianceMainUI"}, "wait screen CAllianceTerritoryUI\nwait 1\nscreens",
     {"btn_abandon"}},
    {"alliance_war.json", "raise ALLIANCE_MAIN_OPEN 3", {}, "wait screen CAllianceWarUI\nwait 1\nscreens",
     {"CAllianceWarUI/CAllianceWarPrefab/CAllianceWarItemPrefab_8001/btn_left_2 button \"Join\""}},
    {"alliance_war.json", "raise ASSEMBLE_OPEN", {}, "wait 1\nscreens", {"btn_confirm"}},
    // The world map.
    {"world_map.json", "raise BUILDING_EXPEDITE_ITEM_OPEN 22 0", {}, "wait 1\nscreens", {"Expedite"}},
    {"world_map.json", "raise SANDTABLE_MAP_OPEN", {}, "wait screen CSandtableMapUI", {"screen CSandtableMapUI"}},
    {"world_marches.json", "touch 640 360", {"wait 1"}, "wait 1\nscreens", {"selected route"}},
    {"world_marches.json", "drag 1200 360 100 360", {"wait 1"}, "wait screen CSandtableBaseNavigationUI\n"
     "tap CSandtableBaseNavigationUI/CSandtableBaseNavigationPrefab/btn_goto\nwait 1",
     {"screen CSandtableBaseNavigationUI"}, "drag"},
    {"map_popups.json", "touch 640 360", {"wait 1"}, "wait screen CSandtableMainBaseUI\nwait 1\nscreens",
     {"CSandtableMainBaseUI/CSandtableMainBasePrefab/scl_bottom[0]/lb_coor label \"X:120 Y:88\""}},
    {"world_marches.json", "raise SANDTABLE_MARCH_OPEN 0 6002 2 1001 5001", {}, "wait screen CSandtableMarchUI",
     {"screen CSandtableMarchUI"}, "march"},
    {"map_popups.json", "raise SANDTABLE_DELIVERY_CONFIRM_OPEN 0 118 86", {}, "wait 1\nscreens", {"118"}},
    {"map_popups.json", "raise SANDTABLE_POSITION_FAVORED_OPEN", {}, "wait screen CSandtablePositionFavoredUI",
     {"screen CSandtablePositionFavoredUI"}},
    {"alliance_fort.json", "raise SANDTABLE_FORT_OPEN 1000", {"wait 2"}, "wait screen CSandtableFortUI\nwait 2\nscreens",
     {"CSandtableFortUI/CSandtableCentralFortPrefab/lb_alliance label \"Iron Wolves\""}},
};

// Prints as the run's name in failures.
struct ClientRun {
  // Selects the launch line, and with it the environment and arguments the client is started with.
  std::string account;
  // Empty for the account's shared run; otherwise the `run` label that its rows carry.
  std::string run;
};
// GoogleTest finds this function through the namespace of ClientRun, so the two must stay in the
// same one; otherwise a failure would show the parameter's raw bytes.
void PrintTo(const ClientRun& r, std::ostream* os) { *os << r.account << (r.run.empty() ? "" : " " + r.run); }

// Collects each distinct pair of account and run once, in the order of first appearance. The three
// "login" rows of existing_role.json, for example, become one ClientRun and so one client process.
std::vector<ClientRun> Runs() {
  std::vector<ClientRun> runs;
  for (const Check& c : kChecks)
    if (std::none_of(runs.begin(), runs.end(), [&](const ClientRun& r) { return r.account == c.account && r.run == c.run; }))
      runs.push_back({c.account, c.run});
  // A new `run` label in the table is enough to get a new test, as nothing else lists the runs.
  return runs;
}

// Compares the text, not the pointers, and returns the first matching row or null. The result
// points into kChecks, so it stays valid for the whole program.
const Check* CheckOf(const std::string& account, const std::string& command) {
  for (const Check& c : kChecks)
    if (account == c.account && command == c.command) return &c;
  return nullptr;
}

// Compares the README and the table in both directions without starting a client, so a line added,
// reworded or removed on one side is reported here by name.
TEST(ReadmeExamples, EveryLineNamesItsLaunchedAccountsAndHasItsCheck) {
  const ReadmeExamples& readme = Readme();
  EXPECT_THAT(readme.errors, ::testing::IsEmpty());
  // Stops at once when the README could not be read as expected. Going on would report every row
  // of the table as missing from it and hide the real cause.
  ASSERT_GT(readme.examples.size(), 50u) << "the README's examples were not found";
  // Accounts named by at least one example, kept for the last check, which looks for launch lines
  // that no example uses.
  std::set<std::string> played;
  for (const ReadmeExample& e : readme.examples) {
    // Adds the README line to each failure in this pass of the loop, since the checks themselves
    // only know the account.
    SCOPED_TRACE("README.md:" + std::to_string(e.line) + ": " + e.command);
    EXPECT_FALSE(e.accounts.empty()) << "the line names no account";
    for (const std::string& account : e.accounts) {
      played.insert(account);
      EXPECT_TRUE(readme.launches.count(account)) << "no launch line for " << account;
      // The temporary stream converts to true only if the file could be opened, which is all that
      // is tested; its content is not read.
      EXPECT_TRUE(std::ifstream(std::string(DEVSERVER_ACCOUNTS_DIR) + "/" + account)) << "no account " << account;
      // An example that names several accounts needs a row for each of them, because what shows
      // depends on the account's data.
      EXPECT_NE(CheckOf(account, e.command), nullptr) << "no check for it on " << account;
    }
  }
  for (const Check& c : kChecks) {
    // The same example must have both the command and the account. A command that is still in the
    // README but no longer names this account leaves its row without a line, and that fails too.
    const bool stands = std::any_of(readme.examples.begin(), readme.examples.end(), [&](const ReadmeExample& e) {
      return e.command == c.command && std::count(e.accounts.begin(), e.accounts.end(), c.account);
    });
    EXPECT_TRUE(stands) << "the README no longer plays \"" << c.command << "\" on " << c.account;
  }
  // The reverse of the launch check above: a launch line whose account no example names fails as
  // well.
  for (const auto& [account, launch] : readme.launches) EXPECT_TRUE(played.count(account)) << account << " plays no line";
}

// The last lines, at most that many, one a line.
std::string Joined(const std::vector<std::string>& lines, std::size_t most) {
  std::string text;
  // The min keeps the unsigned subtraction from wrapping when there are fewer lines than asked
  // for: 5 lines with a limit of 20 start at 5 - 5 = 0, and 100 lines with a limit of 40 start at
  // 60.
  for (std::size_t i = lines.size() - std::min(lines.size(), most); i < lines.size(); ++i) text += lines[i] + "\n";
  return text;
}

// The local server's command of the README's "Local server", its lines joined where they end in
// a backslash, as words.
std::vector<std::string> ServerCommand() {
  std::istringstream in(test_support::ReadFile(std::string(CLIENT_SOURCE_DIR) + "/README.md"));
  std::string text, command;
  // in_section is true between the wanted heading and the next one of the same level; going_on is
  // true while the line just taken ended in a backslash.
  bool in_section = false, going_on = false;
  while (std::getline(in, text)) {
    // Every second-level heading switches this on or off. A "### " heading does not match, as its
    // third character is not a space, so subsections still belong to the section.
    if (text.rfind("## ", 0) == 0) in_section = text == "## Local server";
    // The command starts at the first line of the section that holds the program's path. Lines
    // that continue it need not contain the path, which is why going_on lets them through.
    if (!in_section || (!going_on && text.find("build/tools/devserver/devserver") == std::string::npos)) continue;
    going_on = !text.empty() && text.back() == '\\';
    // The backslash is dropped and a space put in front of each piece, so the last word of one
    // line and the first of the next stay apart.
    command += " " + (going_on ? text.substr(0, text.size() - 1) : text);
    // Stops after the first complete command, so later mentions of the program in the section are
    // not appended to it.
    if (!going_on) break;
  }
  // If no line held the path, command is still empty at this point.
  return test_support::ShellWords(command);
}

// The command as a person types it: its optional parts left out, but for the time limit that
// lets it end by itself; it says where it listens and ends with status 0.
TEST(ReadmeExamples, TheLocalServerCommandRunsAsWritten) {
  // The words are sorted into environment settings, arguments and optional parts, then the server
  // is started with them and must say that it listens.
  const std::vector<std::string> words = ServerCommand();
  ASSERT_FALSE(words.empty()) << "the README gives no devserver command";
  std::vector<std::string> env, args;
  // program turns true at the program's path and stays so; optional is true while the loop is
  // inside a bracketed part.
  bool program = false, optional = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (!program) {
      // The path only marks where the arguments begin. What gets started is DEVSERVER_PROGRAM, so
      // the test does not depend on a build directory with the README's name.
      if (w == "build/tools/devserver/devserver") program = true;
      else env.push_back(w);  // NAME=value before the program
      continue;
    }
    // Handled before the general bracket rule, which would drop it. Without a time limit the
    // server would not end by itself, and the wait for its exit status below would fail.
    if (w == "[--max-seconds") {
      args.insert(args.end(), {"--max-seconds", "2"});
      // The skipped value also carries the closing bracket. As optional was not set for this part,
      // nothing has to be cleared.
      ++i;  // its value
      continue;
    }
    // Set before the word is kept or dropped and cleared only afterwards, so the words that carry
    // the brackets are dropped too. A part of a single word, such as [--flag], sets and clears it
    // in the same pass.
    if (w.front() == '[') optional = true;
    // Arguments that begin with tools/ are relative to the source tree, so they are made absolute;
    // the test can then run from another working directory.
    if (!optional) args.push_back(w.rfind("tools/", 0) == 0 ? std::string(CLIENT_SOURCE_DIR) + "/" + w : w);
    if (w.back() == ']') optional = false;
  }
  // If the path never appeared as a word of its own, all the words went into env and there is
  // nothing sensible to start.
  ASSERT_TRUE(program);
  std::string error;
  auto server = app::ChildProcess::Start(DEVSERVER_PROGRAM, args, env, &error);
  ASSERT_TRUE(server) << error;
  bool listening = false;
  // Matches only up to the colon, because the port that follows is not fixed by this test.
  const std::vector<std::string> lines = server->ReadUntil("devserver listening on 127.0.0.1:", kTimeout, &listening);
  EXPECT_TRUE(listening) << "it printed:\n" << Joined(lines, 20);
  // Reads and discards the remaining output until ReadLine has nothing more to give; only then is
  // the exit status asked for.
  while (server->ReadLine(kTimeout)) {
  }
  EXPECT_EQ(server->Wait(kTimeout), 0) << ::testing::PrintToString(args);
}

// Empty, but needed by TEST_P: it sets ClientRun as the parameter type, and each value of Runs()
// makes one test of it.
class ReadmeExampleRun : public ::testing::TestWithParam<ClientRun> {};

// Writes all examples of one run into a single script, plays it in one client, and then cuts the
// printed lines into one slice per example. The echo of each command, printed as "> " and its
// text, is what marks the cuts.
TEST_P(ReadmeExampleRun, EachLineDoesWhatItSays) {
  const ClientRun& run = GetParam();
  const ReadmeExamples& readme = Readme();
  const auto launch = readme.launches.find(run.account);
  // Has to be an assertion that stops the test, since launch is dereferenced below.
  ASSERT_NE(launch, readme.launches.end()) << "no launch line for " << run.account;
  // The README's lines of this run, in their order.
  struct Played {
    // Points into the README data, which outlives the test because Readme() hands out a reference
    // that is used throughout it.
    const ReadmeExample* example;
    const Check* check;
    // The first entry of `before`, or the command itself if there is none. Its echo is where this
    // example's slice starts and where the previous one ends.
    std::string first;  // its first command
  };
  // Filled in README order, which is also the order in the script; the search through the output
  // relies on the two being equal.
  std::vector<Played> plays;
  for (const ReadmeExample& e : readme.examples)
    if (std::count(e.accounts.begin(), e.accounts.end(), run.account))
      if (const Check* c = CheckOf(run.account, e.command); c && c->run == run.run)
        plays.push_back({&e, c, c->before.empty() ? e.command : c->before.front()});
  // Stops here if the README no longer has a line for this run, since plays.front() is used next.
  ASSERT_FALSE(plays.empty());

  // A fresh directory for each run, so no saved client data passes from one run to another. It is
  // declared before the child process and so is removed after the child object is gone.
  test_support::TempDir data;
  const std::string script = (data.path() / "examples.txt").string();
  {
    // The inner block closes the stream, which flushes it, before the client is started and reads
    // the script.
    std::ofstream out(script);
    if (plays.front().check->enters)
      out << kEnter << "\nwait state Main 30\nwait line \"loading complete\" 30\n";
    for (const Played& p : plays) {
      // An example becomes its preparation, then the README's command, then its checks. For "tap
      // dialog/ok" that means selecting the building, waiting for its window, pulling it down and
      // waiting for the dialog, and only then the tap.
      for (const char* line : p.check->before) out << line << "\n";
      out << p.example->command << "\n" << p.check->after << "\n";
    }
    // Ends the client once the last example is done. The README's own "quit" has a run to itself,
    // as nothing after it would be played; its `after` waits for a screen named CNoSuchUI, which
    // would fail the run if the script went on.
    out << "quit\n";
  }
  // Copies, because the launch data is shared by all runs of the account and must not collect the
  // additions made here.
  std::vector<std::string> env = launch->second.env;
  env.push_back("CLIENT_DATA_DIR=" + data.path().string());
  std::vector<std::string> args = launch->second.args;
  args.insert(args.end(), {"--script", script});
  std::string error;
  auto child = app::ChildProcess::Start(CLIENT_PROGRAM, args, env, &error);
  ASSERT_TRUE(child) << error;
  // The whole output is gathered before anything is checked, because the end of one slice is found
  // by looking ahead to the next example.
  std::vector<std::string> lines;
  while (auto line = child->ReadLine(kTimeout)) lines.push_back(*line);
  // Does not stop the test: the checks below still run and can name the README line at which the
  // script broke off.
  EXPECT_EQ(child->Wait(kTimeout), 0) << "the script failed; its last lines:\n" << Joined(lines, 40);

  // Matches a number in braces, such as {0} or {12}, which is a text argument that was never
  // filled in. Braces around anything else do not count.
  const std::regex placeholder(R"(\{\d+\})");
  // Where the search for the next example begins. It only moves forward, so a command that appears
  // in several examples is matched to them in turn.
  auto from = lines.begin();
  for (std::size_t i = 0; i < plays.size(); ++i) {
    const Played& p = plays[i];
    SCOPED_TRACE("README.md:" + std::to_string(p.example->line) + ": " + p.example->command);
    const auto start = std::find(from, lines.end(), "> " + p.first);
    // Searched from start, so the same text in an earlier example is not taken for it. If start
    // was not found, both are lines.end() and the assertion below reports it. With an empty
    // `before`, both are the same line.
    const auto ran = std::find(start, lines.end(), "> " + p.example->command);
    ASSERT_NE(ran, lines.end()) << "the example did not run";
    auto end = lines.end();
    // The slice ends at the echo of the next example's first command, or at the end of the output
    // for the last one. The search begins one past ran, because the next example may start with
    // the same text as this command and would otherwise give an empty slice. For the same reason,
    // an `after` should not repeat the next example's first command, as its echo would cut the
    // slice short.
    if (i + 1 < plays.size()) end = std::find(std::next(ran), lines.end(), "> " + plays[i + 1].first);
    // What a wait waits for comes before it; the commands' echoes show nothing.
    std::vector<std::string> shown;
    // Other commands count from their own echo, so that output of the preparation cannot pass for
    // their result. A wait counts from start: "wait dialog Demolish" expects the dialog line,
    // which the tap in `before` brings up. Echoes are left out, or a screen name inside a typed
    // command could satisfy a check.
    std::copy_if(p.example->command.rfind("wait", 0) == 0 ? start : ran, end, std::back_inserter(shown),
                 [](const std::string& l) { return l.rfind("> ", 0) != 0; });
    // With an empty list, as for "wait 2", what remains is that the command ran, that no error
    // line shows and that the client ends with status 0.
    for (const char* part : p.check->shows)
      EXPECT_THAT(shown, Contains(HasSubstr(part))) << "it printed:\n" << Joined(shown, 80);
    for (const char* part : p.check->lacks) EXPECT_THAT(shown, Not(Contains(HasSubstr(part))));
    // Covers the full slice, preparation and echoes included, unlike `shown`. An error or an
    // unfilled text counts against the example even if its expected lines appeared.
    for (auto l = start; l != end; ++l) {
      EXPECT_EQ(l->rfind("error", 0), std::string::npos) << *l;
      EXPECT_FALSE(std::regex_search(*l, placeholder)) << *l;
    }
    // The next example's first echo stands exactly at end, so the following search finds it at
    // once.
    from = end;
  }
}

INSTANTIATE_TEST_SUITE_P(Playing, ReadmeExampleRun, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<ClientRun>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name and requires names to be unique. The "login" run of
                           // existing_role.json becomes existing_role_json_login, and a shared run
                           // has just the account part. Two runs whose labels differ only in
                           // punctuation would get the same name.
                           std::string name;
                           // The cast in the loop matters where char is signed: isalnum is
                           // undefined for negative values other than EOF.
                           for (char c : info.param.account + (info.param.run.empty() ? "" : "_" + info.param.run))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
