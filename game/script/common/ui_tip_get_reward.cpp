/*
 * Queues rewards and shows them in a popup, three to a line, with an opening effect. AddReward
 * fills the queue, the open event picks the big or small form by the queue's size, and
 * VirtualShowed rebuilds the lines and starts the curve, the drama and the sound. The close event
 * empties the queue before the screen closes. A delayed call of CTimerData reports the end of the
 * curve and is cancelled on a refill or a hide.
 */
#include "game/script/common/ui_tip_get_reward.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/common/ui_timer.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero_book.h"

namespace game {

namespace {

using K = EbstractItemType;

// Added to a hero's id to get the id of its shard item: hero 12 gives item 712.
constexpr int64_t kShardOffset = 700;
constexpr int kCellsPerLine = 3;

// A kind without an entry here keeps the icon that g_fnGetCAbstractItem gave it.
std::optional<std::string_view> RewardIcon(int kind) {
  switch (static_cast<K>(kind)) {
    case K::RES1: return ERewardIcon::AddRes1;
    case K::RES2: return ERewardIcon::AddRes2;
    case K::RES3: return ERewardIcon::AddRes3;
    case K::RESERVE: return ERewardIcon::AddResrve;
    case K::TILI: return ERewardIcon::AddTili;
    default: return std::nullopt;
  }
}

}  // namespace

void CTipGetRewardMgr::AddReward(int kind, int64_t count, std::optional<int64_t> table_id) {
  if (count <= 0) return;
  const int64_t id = table_id.value_or(0);
  if (kind == static_cast<int>(K::HERO)) {
    const CHeroBook* heroes = hero_book::Find();
    const bool owned = heroes && heroes->GetHeroInfoHaveGotById(id);
    // For a hero not owned yet, one of the count is the hero itself and only the rest become
    // shards. A count of 3 gives 2 shards for a new hero and 3 for an owned one, and a single new
    // hero queues nothing. Without a hero book the hero counts as not owned.
    const int64_t shards = owned ? count : count - 1;
    if (shards <= 0) return;
    kind = static_cast<int>(K::ITEM);
    count = shards;
    table_id = id + kShardOffset;
  } else {
    for (CAbstractItem& entry : array_reward) {
      if (entry.Type != kind) continue;
      // Items merge only when their table ids match too. Other kinds merge on the kind alone, and
      // the entry keeps the table id it was first queued with.
      if (kind == static_cast<int>(K::ITEM) && entry.TableId.value_or(0) != id) continue;
      entry.AddNum(count);
      return;
    }
    table_id = id;
  }
  CAbstractItem item = g_fnGetCAbstractItem(kind, table_id, count);
  if (std::optional<std::string_view> icon = RewardIcon(kind)) item.Icon = std::string(*icon);
  array_reward.push_back(std::move(item));
}

CTipGetRewardItemPrefab::CTipGetRewardItemPrefab(CAbstractItem shown) : CPrefabGui(kTypeName), reward(std::move(shown)) {}

void CTipGetRewardItemPrefab::VirtualScrollListInitFinish() {
  img_icon->image = reward.Icon;
  lb_count->text = "\u00d7" + g_fnConvertUnitByDigit(reward.GetNum(), 5);
  lb_value->text.clear();
  // Only items get a corner mark and a details button, so other kinds stop here with the mark
  // cleared.
  if (reward.Type != static_cast<int>(K::ITEM)) return;
  const int64_t id = reward.TableId.value_or(0);
  if (const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack); id != 0 && pack)
    if (auto item = pack->FindItemById(id)) lb_value->text = item->GetItemConnerMark();
  SetButton(btn_details, [this, id](const engine::ControlInput&) {
    // Read at the press and not when the row is set up, since scrolling may have moved the button
    // by then. Without a position the tip opens at (0, 0).
    const auto [x, y] = g_fnGetControlsScreenPosition(btn_details).value_or(std::pair{0.0, 0.0});
    g_fnOptenItemTip(static_cast<int>(K::ITEM), id, x, y);
  });
}

CTipGetRewardLinePrefab::CTipGetRewardLinePrefab(int rows) : CPrefabGui(kTypeName), row_count(rows) {}

void CTipGetRewardLinePrefab::VirtualScrollListInitFinish() {
  ClearScrollList(scl_cells);
  scl_cells->list()->SetClip(true);
  scl_cells->list()->SetTemplate(0, kCellLayout);
  // The loaded position is kept because AddReward moves the list and has to start from the same
  // point each time.
  x0 = scl_cells->x, y0 = scl_cells->y;
}

void CTipGetRewardLinePrefab::AddReward(const CAbstractItem& reward) {
  AddScrollListNode<CTipGetRewardItemPrefab>(scl_cells, 0, reward);
  const int cells = CellCount();
  scl_cells->x = x0, scl_cells->y = y0;
  // Centres a single line that is not full. With cells 100 wide, one cell moves the list right by
  // 100 and two move it by 50; a third leaves it at x0, which was put back just above. The casts
  // drop the fraction.
  if (cells < kCellsPerLine && row_count == 1) {
    const double w = GetScrollListItem(scl_cells, 0)->GetSize().first;
    scl_cells->x = x0 + static_cast<double>(static_cast<int64_t>(w / cells));
  }
}

CTipGetRewardOpenParPrefab::CTipGetRewardOpenParPrefab(engine::Scene* scene, std::string name) : CPrefabGui(kTypeName) {
  Load(scene, kLayout, std::move(name));
  gui->SetTouchThrough(true);  // its own layer over the tip; touches reach the tip
}

CTipGetRewardPrefab::CTipGetRewardPrefab(engine::Scene* scene, bool big) : CPrefabGui(kTypeName) {
  // Both forms are created in the same scene, so each gets a name of its own, and its effect layer
  // and back button are named after it.
  const std::string name = big ? "CTipGetRewardPrefab_Big" : "CTipGetRewardPrefab_Small";
  Load(scene, big ? kBigLayout : kSmallLayout, name);
  scl_lines->list()->SetTemplate(0, kLineLayout);
  open_par = std::make_unique<CTipGetRewardOpenParPrefab>(scene, name + "_" + CTipGetRewardOpenParPrefab::kTypeName);
  open_par->Visible(false);
  back_btn = CPimBackBtnPrefab::Closing(scene, name, EVTID::TIP_GET_REWARD_CLOSE);
  if (root->AddCurve(kCurve, engine::CurveKind::Plain) != 0)
    Eng().console().Line(name + ": the opening curve " + kCurve + " did not load");
  SetButton(btn_ok, [](const engine::ControlInput&) { Raise(EVTID::TIP_GET_REWARD_CLOSE); }, EBtnSoundType::Normal);
}

void CTipGetRewardPrefab::VirtualShowed() {
  const uint64_t h = GetHandle();
  // Built at the first showing and replayed at later ones. The steps turn the lines and the
  // background effect visible, which is why both are hidden below before the drama starts.
  if (table_drama.empty()) {
    table_drama.push_back({h, -1, 0.11, "empty", ""});
    table_drama.push_back({h, scl_lines->id, 0, "visible", "1"});
    table_drama.push_back({h, -1, 0.2, "empty", ""});
    table_drama.push_back({h, par_bg->id, 0, "visible", "1"});
    table_drama.push_back({h, par_bg->id, 0, "par_fire", ""});
  }
  back_btn->EnableThis();
  lb_title->text = g_fnStringFormat("tip_get_reward_title");
  btn_ok->text = g_fnStringFormat("confirm");
  par_bg->visible = false;
  scl_lines->visible = false;
  open_par->Visible(true);
  // Switched off here and on again after the drama starts, so that a refill fires the opening
  // effect anew.
  open_par->par_open->visible = false;
  open_par->par_open->fired = false;

  ClearScrollList(scl_lines);
  const CTipGetRewardMgr* queue = game_client::Find(&CGameClient::mgr_tip_get_reward);
  // A named empty vector gives the reference below something that lives to the end of the function
  // when there is no queue.
  const std::vector<CAbstractItem> none;
  const std::vector<CAbstractItem>& rewards = queue ? queue->GetRewardArray() : none;
  // Rounds up: 7 rewards give (7 + 2) / 3 = 3 rows. Each line is told the total, because only a
  // lone line is centred.
  const int rows = static_cast<int>((rewards.size() + kCellsPerLine - 1) / kCellsPerLine);
  CTipGetRewardLinePrefab* line = nullptr;
  for (const CAbstractItem& reward : rewards) {
    if (!line || line->CellCount() >= kCellsPerLine) line = AddScrollListNode<CTipGetRewardLinePrefab>(scl_lines, 0, rows);
    line->AddReward(reward);
  }

  root->PlayCurve(0, false, false);
  // A refill restarts the curve, so its end comes once.
  CTimerData::Singleton().RemoveFun(curve_end_call);
  // If the curve has no duration the delay is 0, and CURVE_ANIME_END is still asked for.
  curve_end_call = CTimerData::Singleton().AddFun(root->CurveDuration(0).value_or(0),
                                 [](const std::vector<Value>&) { Raise(EVTID::CURVE_ANIME_END); });
  PlayUIDrama(table_drama);
  open_par->par_open->visible = true;
  open_par->par_open->fired = true;
  g_audio.fnPlaySfx(kSound);
}

void CTipGetRewardPrefab::VirtualHided() {
  // A hidden form's curve has no end to report.
  CTimerData::Singleton().RemoveFun(curve_end_call);
  curve_end_call.reset();
  back_btn->DisableThis();
  // The opening effect was loaded as a layer of its own, so it is hidden separately from the form.
  open_par->Visible(false);
}

CTipGetRewardUI::CTipGetRewardUI(std::string name) : CCommonPopupUI(std::move(name), EVTID::TIP_GET_REWARD_CLOSE) {
  big_reward = CreatePrefab<CTipGetRewardPrefab>(gui_scene, true);
  small_reward = CreatePrefab<CTipGetRewardPrefab>(gui_scene, false);
  big_reward->Visible(false);
  small_reward->Visible(false);
  show_prefab = small_reward;
  popup_piece = show_prefab;
  // The close empties the queue before the screen closes.
  SetEventCallback(EVTID::TIP_GET_REWARD_CLOSE, [this](const engine::EventArgs&) {
    if (CTipGetRewardMgr* queue = game_client::Find(&CGameClient::mgr_tip_get_reward)) queue->ResetData();
    Close();
  }, false);
  SetEventCallback(EVTID::TIP_GET_REWARD_OPEN, [this](const engine::EventArgs&) {
    const CTipGetRewardMgr* queue = game_client::Find(&CGameClient::mgr_tip_get_reward);
    // An empty queue opens nothing.
    if (!queue || queue->GetRewardArray().empty()) return;
    // Both are hidden first, because the previous opening may have used the other form.
    big_reward->Visible(false);
    small_reward->Visible(false);
    // Up to three rewards fit on one line and take the small form; four or more take the big one.
    show_prefab = queue->GetRewardArray().size() > kCellsPerLine ? big_reward : small_reward;
    popup_piece = show_prefab;
    Init();
  });
}

void CTipGetRewardUI::VirtualHide() {
  // The queue's callback runs before the base class hides the screen. On a close by the event,
  // ResetData has already been called by then.
  if (const CTipGetRewardMgr* queue = game_client::Find(&CGameClient::mgr_tip_get_reward)) queue->Callback();
  CCommonPopupUI::VirtualHide();
}

SCREEN_MODULE_SETUP(ui_tip_get_reward, CTipGetRewardUI)

}  // namespace game
