/*
 * Shows a role's statistics in a popup, as rows grouped under category headings. The open event
 * empties the list and sends the request through the statistics manager; when the reply has been
 * stored, the update event rebuilds the rows from the manager's sorted list. The row classes carry
 * their texts until the scroll list has set the row up.
 */
#include "game/script/player/ui_player_statistic_tip.h"

#include <optional>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_statistic.h"

namespace game {

namespace {

constexpr int kTitleRow = 0;
constexpr int kItemRow = 1;

}  // namespace

CPlayerStatisticTipTitlePrefab::CPlayerStatisticTipTitlePrefab(std::string text)
    : CPrefabGui(kTypeName), heading(std::move(text)) {}

// The text waits in the member until this call, where the label is written.
void CPlayerStatisticTipTitlePrefab::VirtualScrollListInitFinish() {
  lb_title->text = heading;
}

CPlayerStatisticTipItemPrefab::CPlayerStatisticTipItemPrefab(std::string_view type_name, std::string name_text,
                                                             std::string value_text)
    : CPrefabGui(type_name), name(std::move(name_text)), value(std::move(value_text)) {}

void CPlayerStatisticTipItemPrefab::VirtualScrollListInitFinish() {
  lb_name->text = name;
  lb_value->text = value;
}

CPlayerStatisticTipPrefab::CPlayerStatisticTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // These indices tie each layout to the row class that Refresh adds with the same index.
  scl_list->list()->SetTemplate(kTitleRow, kTitleLayout);
  scl_list->list()->SetTemplate(kItemRow, kItemLayout);
  // The button only raises the event; the popup closes through its base, which was given the same
  // event id.
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::PLAYER_STATISTIC_TIP_CLOSE); },
            EBtnSoundType::Close);
}

void CPlayerStatisticTipPrefab::Refresh(const std::vector<CPlayerStatisticInfo>& statistics) {
  ClearScrollList(scl_list);
  // Starts without a value, so the first statistic differs from it whatever its category and gets
  // a heading. Types 1001, 1002, 2001 give heading, two rows, heading, one row. The input must be
  // sorted by type, or a category would get its heading more than once.
  std::optional<int32_t> category;
  for (const CPlayerStatisticInfo& statistic : statistics) {
    if (statistic.GetCategory() != category) {
      category = statistic.GetCategory();
      AddScrollListNode<CPlayerStatisticTipTitlePrefab>(scl_list, kTitleRow,
                                                         g_fnStringFormat(g_fnStatisticCategoryKey(*category)));
    }
    AddScrollListNode<CPlayerStatisticTipItemPrefab>(scl_list, kItemRow, statistic.GetName(),
                                                      g_fnConvertUnitByDigit(int64_t{statistic.GetValue()}, 10));
  }
}

CPlayerStatisticTipUI::CPlayerStatisticTipUI(std::string name)
    : CPiecePopupUI(std::move(name), EVTID::PLAYER_STATISTIC_TIP_CLOSE) {
  SetEventCallback(EVTID::PLAYER_STATISTIC_TIP_OPEN, [this](const engine::EventArgs& args) {
    // The rows of an earlier role go at once, so that no other role's figures show meanwhile.
    ui_main->ClearScrollList(ui_main->scl_list);
    CPlayerStatisticMgr& statistics =
        game_client::Need(game_client::Client().mgr_player_statistic, "mgr_player_statistic");
    // The rows arrive later with PLAYER_STATISTIC_UPDATE, so the popup is opened below without
    // waiting for them, and also when the role id was refused.
    statistics.SendGetPlayerInfoStatistic(args.Text(1));
    Init();
  });
  SetEventCallback(EVTID::PLAYER_STATISTIC_UPDATE, [this](const engine::EventArgs&) {
    CPlayerStatisticMgr& statistics =
        game_client::Need(game_client::Client().mgr_player_statistic, "mgr_player_statistic");
    ui_main->Refresh(statistics.GetStatisticArr());
  }, false);
}

void CPlayerStatisticTipUI::VirtualShow() {
  CCommonPopupUI::VirtualShow();
  ui_main->lb_title->text = g_fnStringFormat("player_statistic");
}

SCREEN_MODULE_SETUP(ui_player_statistic_tip, CPlayerStatisticTipUI)

}  // namespace game
