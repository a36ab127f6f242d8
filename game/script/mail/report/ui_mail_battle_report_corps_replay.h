// The screens between a report and its replays: the replay list (one item per single battle with
// both sides), the shared-report screen that shows it for a report shared in chat, and the army
// info dialog that shows one army with its heroes.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/mail/report/ui_mail_battle_report_battle.h"
#include "game/script/pvp/pvp_mgr.h"

namespace game {

// One side of a replay item.
struct CReplaySide {
  const CBattleReportArmy* army_data = nullptr;
  std::string alliance_id = "0";
  int64_t alliance_flag_id = 0;
  std::optional<CCorpsBattleReportRole> role_data;
  std::optional<CReportPointOwner> point_data;
};
// Index 0 the attacker, 1 the defender, whoever reads.
using CReplaySidePair = std::array<CReplaySide, 2>;

// What the last built replay list tells the replay of its sides, by role id ("0" without owner).
VideoPlayerInfoMap& g_fnReportViewerTable();

// Per side (1 and 2, ids 10 apart): name, face, power and the leading hero's name.
#define PREFAB_CONTROLS_CMailBattleReportCorpsReplayItemPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 0)                                                 \
  ONE(btn_replay, Button, 1)                                              \
  ARRAY(lb_side_name, Label, 10, 2, 10)                                   \
  ARRAY(img_side_face, Image, 11, 2, 10)                                  \
  ARRAY(lb_side_power, Label, 12, 2, 10)                                  \
  ARRAY(lb_side_hero, Label, 13, 2, 10)

class CMailBattleReportCorpsReplayItemPrefab : public CPrefabGui {
  PREFAB_ROW(CMailBattleReportCorpsReplayItemPrefab)
  CMailBattleReportCorpsReplayItemPrefab(CMailMsg* mail, int index_, CReplaySidePair sides)
      : CPrefabGui(kTypeName), mail_data(mail), index(index_), army_array(std::move(sides)) {}
  void Replay();
  // side: 1 or 2.
  void OnClickFace(int side);

  CMailMsg* mail_data;
  int index;
  CReplaySidePair army_array;
};

#define PREFAB_CONTROLS_CMailBattleReportCorpsReplayPrefab(ONE, ARRAY) ONE(scl_list, ScrollList, 0)
class CMailBattleReportCorpsReplayPrefab : public CPrefabGui {
  PREFAB_PIECE(CMailBattleReportCorpsReplayPrefab, "/gui/mail_juntuan_video.gui")
  static constexpr const char* kItemLayout = "/gui/mail_juntuan_video_item.gui";
  CMailBattleReportCorpsReplayPrefab(engine::Scene* scene, CMailMsg* mail);
  // Rebuilds the items and the viewer table.
  void RefreshScrollList();

  CMailMsg* mail_data;

 protected:
  void VirtualShowed() override { RefreshScrollList(); }
};

class CMailBattleReportCorpsReplayUI final
    : public CRemadePieceScreen<CMailBattleReportCorpsReplayPrefab, CUIBaseController> {
  PREFAB_SCREEN(CMailBattleReportCorpsReplayUI)
  // source 0: the mail of that id in the mail box; 1: the report of that alliance battle log entry.
  void OnOpen(int source, const std::string& id);
  // A battle log report stays alive while its list shows, whatever the log replaces meanwhile.
  std::shared_ptr<CMailMsg> held_mail;
};

class CMailBattleReportBackGroundUI final : public CRemadePieceScreen<CMailBattleReportCorpsReplayPrefab> {
  PREFAB_SCREEN(CMailBattleReportBackGroundUI)
  // source 0: the report fetched by the last lookup; 1: the alliance battle log's shared report.
  void OnOpen(int source);
  std::shared_ptr<CMailMsg> held_mail;  // as in the replay list
};

#define PREFAB_CONTROLS_CCorpsBattleArmyInfoPrefab(ONE, ARRAY) \
  ONE(btn_confirm, Button, 4)                                  \
  ONE(lb_title, Label, 5)
class CCorpsBattleArmyInfoPrefab : public CCMailBattleReportBattleArmyPrefab {
  PREFAB_PIECE(CCorpsBattleArmyInfoPrefab, "/gui/mail_tip.gui")
  CCorpsBattleArmyInfoPrefab(const CBattleReportArmy* army, engine::Scene* scene);
};

class CCorpsBattleArmyInfoUI final : public CRemadePieceScreen<CCorpsBattleArmyInfoPrefab> {
  PREFAB_SCREEN(CCorpsBattleArmyInfoUI)
  // Shows the army, replacing the one shown; nothing without an army.
  void OpenWithArmyInfo(const CBattleReportArmy* army);
};

SCREEN_MODULE(ui_mail_battle_report_corps_battle)

}  // namespace game
