/*
 * Fills a scrolling list with category blocks and buff rows from the buff manager and keeps their
 * state text current. The open event stores an optional focus id and shows the screen, which
 * builds the list and starts a one-second timer. A tick runs down from the screen to the list, its
 * blocks and their rows, and rewrites state without rebuilding. Rows and button callbacks hold a
 * buff id and look the buff up again when they run, so a buff that has gone leaves them idle.
 */
#include "game/script/buff/ui_buff_main.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/common/ui_item_use_tip.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"

namespace game {

namespace {

constexpr engine::Color kActive{0.35, 0.85, 0.35, 1};
constexpr engine::Color kGrey{0.5, 0.5, 0.5, 1};

// Opens the item-use tip on the items that give the buff; a picked item goes through the replace
// check, then its use is sent and the tip closes.
void GetByItem(CBuffInfo* buff) {
  auto* tip = dynamic_cast<CItemUseTipUI*>(CUIManage::Singleton().GetUIController(CItemUseTipUI::kTypeName));
  if (!tip) return;
  // The callbacks capture the id and not the pointer, because they run after this function has
  // returned. Both look the buff up again and stop quietly if it is gone.
  const int32_t buff_id = buff->GetId();
  tip->OpenWithItemList(buff->GetItemUse(), [buff_id](const CItemOne& item) {
    CBuffMgr* buffs = game_client::Find(&CGameClient::mgr_buff);
    CBuffInfo* target = buffs ? buffs->GetBuffById(buff_id) : nullptr;
    if (!target) return;
    // The id and parameter are copied out here so that the inner callback does not depend on the
    // item reference still being valid.
    const int32_t item_id = item.GetItemId();
    const int64_t seconds = item.GetItemParameter();
    buffs->CheckCurBuff(item, *target, [buff_id, item_id, seconds] {
      CBuffMgr* mgr = game_client::Find(&CGameClient::mgr_buff);
      CBuffInfo* b = mgr ? mgr->GetBuffById(buff_id) : nullptr;
      if (!b) return;
      mgr->SendItemUse(item_id, b->GetName(), seconds);
      Raise(EVTID::ITEM_USE_TIP_CLOSE);
    });
  });
}

}  // namespace

// Reads the id straight from the pointer, so the buff must not be null; the category block checks
// that before it adds a row.
CBuffItemPrefab::CBuffItemPrefab(CBuffInfo* buff, int row_parity)
    : CPrefabGui(kTypeName), buff_id(buff->GetId()), parity(row_parity) {}

void CBuffItemPrefab::VirtualScrollListInitFinish() {
  CBuffMgr* buffs = game_client::Find(&CGameClient::mgr_buff);
  CBuffInfo* buff_info = buffs ? buffs->GetBuffById(buff_id) : nullptr;
  if (!buff_info) return;
  SetName(std::string(kTypeName) + "_" + std::to_string(buff_info->category) + "_" + std::to_string(buff_info->GetId()));
  // The block numbers its shown rows from 1 and passes that number modulo 2: rows 1, 3 and 5 get
  // the first background, rows 2 and 4 the second.
  img_bg_1->visible = parity == 1;
  img_bg_2->visible = parity != 1;
  lb_name->text = buff_info->GetName();
  lb_desc->text = buff_info->GetDesc();
  img_icon->image = buff_info->GetIcon();
  switch (static_cast<EBuffGetWay>(buff_info->GetWay())) {
    case EBuffGetWay::Item:
      btn_action->visible = true;
      btn_action->text = g_fnStringFormat("buff_get");
      SetButton(btn_action, [id = buff_id](const engine::ControlInput&) {
        CBuffMgr* buffs = game_client::Find(&CGameClient::mgr_buff);
        if (CBuffInfo* buff = buffs ? buffs->GetBuffById(id) : nullptr) GetByItem(buff);
      });
      break;
    case EBuffGetWay::Nest: {
      const std::optional<SBuffNest> nest = buff_nest::Read();
      // A record whose tid is 0 counts as no nest, and the button is then hidden.
      const bool has_nest = nest && nest->tid != 0;
      btn_action->visible = has_nest;
      btn_action->text = g_fnStringFormat(buff_info->GetStatus() == static_cast<int>(EBuffStatus::Add) ? "buff_promote"
                                                                                                        : "buff_goto");
      // Without any nest record the level is 0, so the name never shows its bare placeholder.
      const int level = nest ? static_cast<int>(nest->level) : 0;
      // Replaces the plain name set above. With a nest, the level passed is one lower but at least
      // 1: nest level 5 gives 4, and level 1 stays 1.
      lb_name->text = buff_info->GetName(has_nest ? std::max(level - 1, 1) : level);
      SetButton(btn_action, [](const engine::ControlInput&) {
        Raise(EVTID::BUFF_LIST_CLOSE);
        buff_nest::Go();
      });
      break;
    }
    default:
      btn_action->visible = false;
  }
  // Fills the state at once; otherwise a new row would have none until the next timer tick.
  RefreshState();
}

// A buff counts as active just when its status is Add and, for the timed kind, some time is left.
// Every other status falls through to the grey "not active" look.
void CBuffItemPrefab::RefreshState() {
  const CBuffMgr* buffs = game_client::Find(&CGameClient::mgr_buff);
  CBuffInfo* buff_info = buffs ? buffs->GetBuffById(buff_id) : nullptr;
  if (!buff_info || !lb_state) return;
  bool active = false;
  std::string text;
  if (buff_info->GetStatus() == static_cast<int>(EBuffStatus::Add)) {
    switch (static_cast<EBuffRemainType>(buff_info->GetRemainType())) {
      case EBuffRemainType::TimeRemain: {
        // A missing time reads as 0, so a timed buff without one, or one that has run out, shows
        // as inactive even while its status is still Add.
        const int64_t left = buff_info->GetTime().value_or(0);
        active = left > 0;
        if (active) text = g_convert_time_to_str(static_cast<double>(left));
        break;
      }
      case EBuffRemainType::Forever:
        active = true;
        text = g_fnStringFormat("buff_forever");
        break;
      default:
        active = true;
        text = g_fnStringFormat("buff_activated");
    }
  }
  lb_state->text = active ? text : g_fnStringFormat("buff_not_active");
  lb_state->foreground = active ? kActive : kGrey;
  img_icon->grey = !active;
}

CBuffCategoryPrefab::CBuffCategoryPrefab(int32_t category, std::vector<int32_t> buffs)
    : CPrefabGui(kTypeName), category_id(category), buff_ids(std::move(buffs)) {}

void CBuffCategoryPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(category_id));
  // Registers the row layout under index 0, the index AddScrollListNode is given below, so this
  // has to come before the first row is added.
  scl_list->list()->SetTemplate(0, kItemLayout);
  CBuffMgr* buffs = game_client::Find(&CGameClient::mgr_buff);
  if (const CBuffCategory* category = buffs ? buffs->GetBuffCategory(category_id) : nullptr)
    lb_title->text = category->GetName();
  int shown = 0;
  for (int32_t id : buff_ids) {
    CBuffInfo* buff = buffs ? buffs->GetBuffById(id) : nullptr;
    if (!buff || !buff->IsShow()) continue;
    ++shown;
    AddScrollListNode<CBuffItemPrefab>(scl_list, 0, buff, shown % 2);
  }
  // The block grows with its shown rows. Three rows give 3 * 126 = 378 for the list, 398 for the
  // background and 438 for the block; Build adds up these block heights to find the focus.
  const double rows = shown * CBuffItemPrefab::kHeight;
  scl_list->height = rows;
  img_bg->height = rows + 20;
  SetSize(GetSize().first, rows + 60);
}

void CBuffCategoryPrefab::RefreshRows() {
  for (int i = 0; i < GetScrollListItemCount(scl_list); ++i)
    if (auto* row = dynamic_cast<CBuffItemPrefab*>(GetScrollListItem(scl_list, i))) row->RefreshState();
}

// Counts rows in the list and not entries of buff_ids, so hidden buffs take no place: with ids 7,
// 8 and 9 and 8 hidden, buff 9 is at row 1.
std::optional<int> CBuffCategoryPrefab::RowOf(int32_t buff_id) {
  for (int i = 0; i < GetScrollListItemCount(scl_list); ++i)
    if (auto* row = dynamic_cast<CBuffItemPrefab*>(GetScrollListItem(scl_list, i)); row && row->buff_id == buff_id)
      return i;
  return std::nullopt;
}

CBuffMainPrefab::CBuffMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kBlockLayout);
}

void CBuffMainPrefab::Build(std::optional<int32_t> focus) {
  ClearScrollList(scl_list);
  CBuffMgr* buffs = game_client::Find(&CGameClient::mgr_buff);
  if (!buffs) return;
  std::optional<double> focus_offset;
  double top = 0;
  const auto& hierarchy = buffs->GetBuffHierachy();
  // Walks category ids from 1 up to the number of entries, which expects them to be numbered from
  // 1 without gaps.
  for (int c = 1; c <= static_cast<int>(hierarchy.size()); ++c) {
    auto it = hierarchy.find(c);
    const CBuffCategory* category = buffs->GetBuffCategory(c);
    if (it == hierarchy.end() || it->second.empty() || !category || !category->IsShow()) continue;
    auto* block = AddScrollListNode<CBuffCategoryPrefab>(scl_list, 0, c, it->second);
    if (!block) continue;
    // Needs the block's rows and height to be in place once AddScrollListNode returns. If the
    // first block is 438 high and the focus is row 1 of the second, the offset is 438 + 50 + 126 =
    // 614. The first match wins.
    if (focus && !focus_offset)
      if (const auto row = block->RowOf(*focus))
        focus_offset = top + CBuffCategoryPrefab::kTitleHeight + *row * CBuffItemPrefab::kHeight;
    top += block->GetSize().second;
  }
  // Without a focus the offset is not set here, so an update event does not ask for a jump.
  if (focus) scl_list->list()->offset = focus_offset.value_or(0);
}

void CBuffMainPrefab::RefreshRows() {
  for (int i = 0; i < GetScrollListItemCount(scl_list); ++i)
    if (auto* block = dynamic_cast<CBuffCategoryPrefab*>(GetScrollListItem(scl_list, i))) block->RefreshRows();
}

CBuffMainUI::CBuffMainUI(std::string name) : CFramedScreen(std::move(name)) {
  ui_main = CreateFramed<CBuffMainPrefab>(gui_scene);
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = CloseStack(), .back = ReturnBack(),
             .back_shown = BackButton::WhileReturnable, .title = "buff"});
  SetEventCallback(EVTID::BUFF_LIST_OPEN, [this](const engine::EventArgs& args) {
    // An argument of 0 means no focus. The value is stored before Init because VirtualShow reads
    // it from the field.
    focus_ = args.i != 0 ? std::optional<int32_t>(args.i) : std::nullopt;
    // Shown already: the list is built again at the focus, and the screen is not stacked twice.
    if (IsShowing()) {
      ui_main->Build(focus_);
      return;
    }
    Init();
  });
  SetEventCallback(EVTID::BUFF_LIST_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::BUFF_LIST_UPDATE, [this](const engine::EventArgs&) { ui_main->Build(std::nullopt); }, false);
}

void CBuffMainUI::VirtualShow() {
  ShowFrame();
  ui_main->Build(focus_);
  // The focus serves one showing; a later one without a new open event does not jump to the same
  // buff again.
  focus_.reset();
  // The value -1 marks that no timer runs. The test keeps a repeated show from starting a second
  // one, and VirtualHide puts the mark back after destroying the timer.
  if (refresh_timer == -1) refresh_timer = CreateTimer(1.0);
}

void CBuffMainUI::VirtualHide() {
  if (refresh_timer != -1) DestroyTimer(refresh_timer);
  refresh_timer = -1;
  HideFrame();
}

void CBuffMainUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id == refresh_timer && ui_main->GetVisible()) ui_main->RefreshRows();
}

SCREEN_MODULE_SETUP(ui_buff_main, CBuffMainUI)

}  // namespace game
