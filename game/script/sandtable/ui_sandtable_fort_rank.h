// The fortress war's rank screens: the alliances by occupation score at one fort with its status
// and countdown, the rules with the table of war durations, and the dedication and contribution
// ranks of players.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/alliance/alliance_fort_rank.h"
#include "game/script/alliance/redrawn_row_prefab.h"
#include "game/script/points_activity.h"
#include "game/script/sandtable/sandtable_fort_frame.h"
#include "layouts/sandtable_zhandougongxianpaihang_item01.h"

namespace game {

// Each entry gives a name, a control class and an id in the layout. ARRAY takes a first id and a
// count, so img_flag spans ids 4 to 6.
#define PREFAB_CONTROLS_CSandtableFortRankItemPrefab(ONE, ARRAY) \
  ONE(lb_position, Label, 1) ONE(lb_name, Label, 2) ONE(lb_score, Label, 3) ARRAY(img_flag, Image, 4, 3)
class CSandtableFortRankItemPrefab final : public CPrefabGui {
  PREFAB_PIECE(CSandtableFortRankItemPrefab)
  CSandtableFortRankItemPrefab(SFortRankRow row, int position, int64_t total)
      : CPrefabGui(kTypeName), row(std::move(row)), position(position), total(total) {}
  // Fills the row once its alliance is valid in the cache; true once filled.
  bool Fill();
  // Moved in from the constructor's by-value parameter, so the row owns its data and does not
  // depend on the list it was built from.
  SFortRankRow row;
  int position;
  int64_t total;
  bool filled = false;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CSandtableFortRankPrefab(ONE, ARRAY)                                              \
  ARRAY(lb_column, Label, 1, 3) ONE(img_status, Image, 4) ONE(lb_status, Label, 5) ONE(lb_time, Label, 6) \
  ONE(btn_help, Button, 7) ONE(lb_title, Label, 8) ONE(scl_rank, ScrollList, 200)
class CSandtableFortRankPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableFortRankPrefab, "/gui/sandtable_zhanlingjifenpaihang.gui")
  static constexpr const char* kItemLayout = "/gui/sandtable_zhanlingjifenpaihang_item.gui";
  void Setup();
  void Ready();
  void FillRows();
  void FillStatus();

 protected:
  // The empty body replaces the base class's handling of the moment the page is shown.
  void VirtualShowed() override {}
};

class CSandtableFortRankUI final : public CSandtableFortFramedUI {
  PREFAB_SCREEN(CSandtableFortRankUI)
  CSandtableFortRankPrefab* ui_main = nullptr;
  // Starts at -1, before any timer id has been stored, so that value must not be taken for a
  // running timer.
  engine::TimerId timer = -1;

 protected:
  // The framed base reaches the content through Page(), so this has to return the page in use;
  // this screen has just one.
  CPrefabGui* Page() override { return ui_main; }
  SCREEN_SHOW_HIDE_TIMER
};

#define PREFAB_CONTROLS_CSandtableRulePrefab(ONE, ARRAY) ONE(lb_text, Label, 11)
class CSandtableRulePrefab final : public CPrefabGui {
  PREFAB_PIECE(CSandtableRulePrefab)
  CSandtableRulePrefab() : CPrefabGui(kTypeName) {}

 protected:
  void VirtualScrollListInitFinish() override;
};

// Left ids run from 11 to 16 and right ids from 21 to 26, so one index pairs ids ten apart:
// lb_left[2] is 13 and lb_right[2] is 23.
#define PREFAB_CONTROLS_CSandtableTablePrefab(ONE, ARRAY) ARRAY(lb_left, Label, 11, 6) ARRAY(lb_right, Label, 21, 6)
class CSandtableTablePrefab final : public CPrefabGui {
  PREFAB_PIECE(CSandtableTablePrefab)
  CSandtableTablePrefab() : CPrefabGui(kTypeName) {}

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CSandtableFortRankRulePrefab(ONE, ARRAY) ONE(scl_rules, ScrollList, 1)
class CSandtableFortRankRulePrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableFortRankRulePrefab, "/gui/sandtable_guize.gui")
  void Fill();
};

class CSandtableFortRankRuleUI final : public CSandtableFortFramedUI {
  PREFAB_SCREEN(CSandtableFortRankRuleUI)
  CSandtableFortRankRulePrefab* ui_main = nullptr;
  int rank = 0;

 protected:
  CPrefabGui* Page() override { return ui_main; }
  void VirtualShow() override;
};

// One row of either page: position, role, alliance (page 1), server rank (page 2) and score.
struct SFortDedicationRow {
  std::string role_id;
  // Both pages share this struct, and a field that a page has no use for can keep its default,
  // empty text or 0.
  std::string alliance_id;
  int64_t rank = 0;
  int64_t score = 0;
};

#define PREFAB_CONTROLS_CSandtableFortDedicationRankItemPrefab(ONE, ARRAY)                                \
  ONE(lb_position, Label, 1) ONE(img_face, Image, 2) ONE(img_face_bg, Image, 3) ONE(lb_name, Label, 4)    \
  ARRAY(img_flag, Image, 5, 3) ONE(lb_alliance, Label, 8) ONE(lb_score, Label, 10)
// The work is split between a step for when the row joins the list and Draw, which can run again
// as role data arrives. Draw must therefore give a correct row however often it is repeated.
class CSandtableFortDedicationRankItemPrefab final : public CRedrawnRowPrefab {
  PREFAB_PIECE(CSandtableFortDedicationRankItemPrefab)
  CSandtableFortDedicationRankItemPrefab(int position, SFortDedicationRow row)
      : CRedrawnRowPrefab(kTypeName), position(position), row(std::move(row)) {}
  int position;
  SFortDedicationRow row;

 protected:
  void VirtualScrollListInitFinish() override;
  // The role's name and face (and alliance), as the caches know them.
  void Draw() override;
};

// The control list comes from the layouts header, so the control names usable in this class are
// the ones defined there.
#define PREFAB_CONTROLS_CSandtableFortContributeRankItemPrefab LAYOUT_sandtable_zhandougongxianpaihang_item01
// Its constructor takes the same arguments in the same order as the dedication row's, which lets
// CSandtableFortRowsPrefab build either class with one call.
class CSandtableFortContributeRankItemPrefab final : public CRedrawnRowPrefab {
  PREFAB_PIECE(CSandtableFortContributeRankItemPrefab)
  CSandtableFortContributeRankItemPrefab(int position, SFortDedicationRow row)
      : CRedrawnRowPrefab(kTypeName), position(position), row(std::move(row)) {}
  int position;
  SFortDedicationRow row;

 protected:
  void VirtualScrollListInitFinish() override;
  // The role's name and face (and alliance), as the caches know them.
  void Draw() override;
};

#define PREFAB_CONTROLS_CSandtableFortDedicationRankPrefab(ONE, ARRAY) \
  ARRAY(lb_column, Label, 1, 4) ONE(scl_rank, ScrollList, 10)
// Base of both player rank pages: it holds the list, the column heads and UpdateRank, while a
// subclass supplies AddRow. AddRow is pure virtual, so the base constructor must not add rows: the
// subclass's override is not active at that point.
class CSandtableFortDedicationRankPrefab : public CPrefabGui {
 public:
  static constexpr const char* kLayout = "/gui/sandtable_zhandougongxianpaihang.gui";
  using Columns = std::array<const char*, 4>;
  void UpdateRank(const std::vector<SFortDedicationRow>& rows);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CSandtableFortDedicationRankPrefab)

 protected:
  // The heads are kept as bare pointers, not copied text, so they must outlive the page; the
  // string literals passed by both subclasses do. Columns has four entries to match the four
  // lb_column labels.
  CSandtableFortDedicationRankPrefab(const char* name, engine::Scene* scene, Columns columns);
  void VirtualShowed() override;
  virtual void AddRow(int position, const SFortDedicationRow& row) = 0;
  // The text keys of the column heads.
  Columns columns;
};

// A rank page whose rows are of class Row, from the list's template of that index.
template <class Row, int kTemplate>
class CSandtableFortRowsPrefab : public CSandtableFortDedicationRankPrefab {
 protected:
  using CSandtableFortDedicationRankPrefab::CSandtableFortDedicationRankPrefab;
  // The arguments after the template index go to Row's constructor, so a Row class needs one that
  // takes a position and an SFortDedicationRow.
  void AddRow(int position, const SFortDedicationRow& row) final {
    AddScrollListNode<Row>(scl_rank, kTemplate, position, row);
  }
};

// Template 1 has to be the item layout that carries this row class's control ids, so the index and
// the row class must be changed together.
class CSandtableFortDedicationRankActPrefab final
    : public CSandtableFortRowsPrefab<CSandtableFortDedicationRankItemPrefab, 1> {
  PREFAB_TYPE(CSandtableFortDedicationRankActPrefab)
  explicit CSandtableFortDedicationRankActPrefab(engine::Scene* scene)
      : CSandtableFortRowsPrefab(kTypeName, scene, {"rank", "rank_player", "alliance", "rank_dedication"}) {}
};

// Takes template 0 where the dedication page takes 1. It has no alliance column, so the score
// moves to third place and the server rank comes last.
class CSandtableFortContributeRankPrefab final
    : public CSandtableFortRowsPrefab<CSandtableFortContributeRankItemPrefab, 0> {
  PREFAB_TYPE(CSandtableFortContributeRankPrefab)
  explicit CSandtableFortContributeRankPrefab(engine::Scene* scene)
      : CSandtableFortRowsPrefab(kTypeName, scene, {"rank", "rank_player", "rank_dedication", "server_rank"}) {}
};

class CSandtableFortDedicationRankUI final : public CSandtableFortFramedUI {
  PREFAB_SCREEN(CSandtableFortDedicationRankUI)
  CSandtableFortDedicationRankActPrefab* ui_act = nullptr;
  CSandtableFortContributeRankPrefab* ui_contribute = nullptr;
  // Counts from 1: page 1 is the dedication rank, whose rows show an alliance, and page 2 the
  // contribution rank, whose rows show a server rank.
  int page = 1;

 protected:
  CPrefabGui* Page() override;
  void VirtualShow() override;

 private:
  // The rows of both pages have the same type and do not say which page they belong to, so
  // for_page has to carry that.
  void Receive(int for_page, const std::vector<SFortDedicationRow>& rows);
};

SCREEN_MODULE(ui_sandtable_fort_rank)

}  // namespace game
