/*
 * Builds one scroll list out of two sections, the own territories and the recommended ones, each
 * under a title that is left out when the section is empty. Rows take their territory data at
 * creation, but holder names and flags come from the alliance cache. They may arrive later, and
 * ALLIANCE_BASE_INFO_UPDATE then redraws the holder part alone. The scroll offset is kept in the
 * screen's context between hiding and showing.
 */
#include "game/script/alliance/ui_alliance_territory.h"

#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgprotoclass/alliance_value.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/alliance/alliance_list_mgr.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_alliance_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/utils/utils_gui.h"

namespace game {

using game_client::Find;

namespace {

// Own and recommended rows differ in layout but are both filled by CAllianceTerritoryItemPrefab.
constexpr const char* kOwnRow = "/gui/alliance_lingdi_item.gui";
constexpr const char* kTitleRow = "/gui/alliance_lingdi_item02.gui";
constexpr const char* kRecommendRow = "/gui/alliance_lingdi_item03.gui";

}  // namespace

void CAllianceTerritoryTitlePrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(index));
  lb_title->text = text;
}

bool CAllianceTerritoryItemPrefab::Other() const { return !info.IsRecommend(); }

// Fills the row once. The flag other decides between two sets of controls, the abandon button or
// the holder and share controls, so the two never show together.
void CAllianceTerritoryItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(index));
  // The backgrounds alternate by index, which runs on from the own rows into the recommended ones:
  // after three own rows the first recommended one has index 4 and shows img_bg_2.
  img_bg_1->visible = index % 2 == 1;
  img_bg_2->visible = index % 2 == 0;
  lb_name->text = info.GetName();
  img_icon->image = info.GetLargeIcon();
  lb_pos->text = info.GetPosString();
  img_res->image = info.GetResIcon();
  lb_income->text = info.GetResIncString();
  const CCornerMgr* corners = Find(&CGameClient::mgr_corner);
  CCornerArgs of_territory;
  // Lends the corner manager a pointer to this row's own copy of the territory for the call below.
  of_territory.territory = &info;
  img_new->visible = corners && corners->ShowCorner(ECornerType::Territory, of_territory) == ECorner::New;
  const bool other = Other();
  // Abandon only for a territory with a real id: a recommended one held by the own alliance has none.
  const bool abandon = !other && alliance_value::HasId(info.GetTerritoryId()) && g_fnPlayerHoldsAlliancePower(EAlliancePowerID::AbandonTerritory);
  btn_abandon->visible = btn_abandon->enabled = abandon;
  SetButton(btn_abandon, [this](const engine::ControlInput&) {
    // Copied out of the row, since the list may be rebuilt before the question is answered.
    const std::string id = info.GetTerritoryId();
    g_fnTooltipTitleOkCancel(0, g_fnStringFormat("territory_abandon_desc"), [id] {
      // Looked up when the player confirms, not when the question opens, as the manager may be
      // gone by then.
      if (CAllianceTerritoryMgr* territories = Find(&CGameClient::mgr_alliance_territory))
        territories->SendAbandonTerritory(id);
    }, std::string("territory_abandon_title"));
  }, EBtnSoundType::Normal);
  lb_occupied->visible = lb_holder->visible = btn_share->visible = btn_share->enabled = other;
  // Off by default; just a row with a holder turns the flag images on again below.
  for (engine::Control* flag : {img_flag_bg, img_flag_pattern, img_flag_sign}) flag->visible = false;
  if (other) {
    lb_occupied->text = g_fnStringFormat("territory_occupied_by");
    // Overrules the mark set above.
    img_new->visible = false;
    if (alliance_value::HasId(info.GetAllianceId())) {
      const CAllianceRelationMgr* relations = Find(&CGameClient::mgr_alliance_relation);
      const bool friendly =
          relations && relations->GetAllianceInfo(info.GetAllianceId()) == EAllianceRelation::Friendly;
      // Two colour pairs: one for a friendly holder, the other for everything else, which covers a
      // hostile holder, one without a relation, and a missing relation manager.
      g_fnUtilsGuiSetForegroundColor(lb_holder, friendly ? EColorType::Rgb255(255, 178, 252) : EColorType::Rgb255(255, 185, 173));
      g_fnUtilsGuiSetBackgroundColor(lb_holder, friendly ? EColorType::Rgb255(58, 56, 126) : EColorType::Rgb255(173, 0, 0));
      for (engine::Control* flag : {img_flag_bg, img_flag_pattern, img_flag_sign}) flag->visible = true;
      DrawHolder();
    } else {
      // This text stays, because DrawHolder returns early for a territory without a holder id.
      lb_holder->text = g_fnStringFormat("territory_nobody");
      g_fnUtilsGuiSetForegroundColor(lb_holder, EColorType::Rgb255(25, 255, 0));
    }
  }
  Mouse(lb_pos, [this](engine::Control&, const engine::ControlInput& input) {
    // Reacts to the release alone; otherwise one click would run the move more than once.
    if (input.action != engine::MouseAction::Up) return;
    g_fnCheckHasAllianceUI();
    // Uses this row's info, so it comes before the window stack is closed.
    info.MoveToPos();
    CUIManage::Singleton().CloseStack();
  });
  SetButton(btn_share, [this](const engine::ControlInput& input) {
    SShareChat share;
    const auto [x, y] = GetPosition();
    // Row position plus the pointer's place in the button event: a row at (100, 300) and an event
    // at (20, 10) give (120, 310).
    share.x = x + input.x;
    share.y = y + input.y;
    // The pieces are pushed in the order name, two spaces, map point.
    share.pieces.push_back(
        g_fnGetShareChatHyperFormat({std::to_string(static_cast<int>(EChatMakeType::LanguageName)), info.GetName()}));
    share.pieces.push_back(g_fnGetShareChatHyperFormat({std::to_string(static_cast<int>(EChatMakeType::String)), "  "}));
    share.pieces.push_back(g_fnGetShareChatHyperFormat({std::to_string(static_cast<int>(EChatMakeType::Point)),
                                                        std::to_string(info.spot_x), std::to_string(info.spot_y)}));
    g_fnShareChat(share);
  }, EBtnSoundType::Normal);
}

bool CAllianceTerritoryItemPrefab::VirtualRefreshScrollItem(std::span<const Value>) {
  // Nothing else in the row depends on the alliance cache, so the refresh leaves the remaining
  // controls alone.
  DrawHolder();
  return true;
}

void CAllianceTerritoryItemPrefab::DrawHolder() {
  // Keeps refreshes away from rows that show no holder, including those with the nobody text.
  if (!Other() || !alliance_value::HasId(info.GetAllianceId())) return;
  COtherAllianceBaseMgr* cache = Find(&CGameClient::mgr_other_alliance_info);
  const auto holder = cache ? cache->GetInfo(info.GetAllianceId()) : nullptr;
  // Empty name and flag id 0 until the cache has the alliance; the next refresh fills them.
  lb_holder->text = holder ? holder->GetAllianceName() : "";
  if (CAllianceFlagMgr* flags = Find(&CGameClient::mgr_alliance_flag))
    flags->SetFlagImgByFlagId(img_flag_bg, img_flag_pattern, img_flag_sign, holder ? holder->GetAllianceFlagId() : 0);
}

CAllianceTerritoryPrefab::CAllianceTerritoryPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // Update adds its nodes by these numbers: 0 for own rows, 1 for titles, 2 for recommended rows.
  scl_list->list()->SetTemplate(0, kOwnRow);
  scl_list->list()->SetTemplate(1, kTitleRow);
  scl_list->list()->SetTemplate(2, kRecommendRow);
}

// Rebuilds the whole list and then sets the scroll offset to pos. Without a territory manager the
// list ends up empty.
void CAllianceTerritoryPrefab::Update(double pos) {
  ClearScrollList(scl_list);
  const CAllianceTerritoryMgr* territories = Find(&CGameClient::mgr_alliance_territory);
  if (territories) {
    // Rows and titles count separately, so a title doesn't disturb the alternating backgrounds.
    int index = 1, titles = 0;
    const auto& own = territories->GetTerritoryList();
    if (!own.empty()) {
      const int64_t most = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_ALLIANCE_TERRITORY_NUM, 0).AsInt();
      // Shows how many territories are held against the parameter's maximum.
      AddScrollListNode<CAllianceTerritoryTitlePrefab>(scl_list, 1, ++titles,
                                                       g_fnStringFormat("territory_num_max", static_cast<int64_t>(own.size()), most));
      for (const auto& [id, info] : own) AddScrollListNode<CAllianceTerritoryItemPrefab>(scl_list, 0, info, index++);
    }
    const auto& recommended = territories->GetRecommendList();
    if (!recommended.empty()) {
      AddScrollListNode<CAllianceTerritoryTitlePrefab>(scl_list, 1, ++titles, g_fnStringFormat("terriory_recommend"));
      std::vector<std::string> holders;
      for (const CAllianceTerritoryInfo& info : recommended) {
        AddScrollListNode<CAllianceTerritoryItemPrefab>(scl_list, 2, info, index++);
        // An alliance that holds two of the territories is put in twice; ids are not made unique
        // here.
        if (alliance_value::HasId(info.GetAllianceId())) holders.push_back(info.GetAllianceId());
      }
      if (COtherAllianceBaseMgr* cache = Find(&CGameClient::mgr_other_alliance_info); cache && !holders.empty())
        cache->GetInfoArray(holders);
    }
  }
  // Set last, when the rows it scrolls over exist.
  scl_list->list()->offset = pos;
}

CAllianceTerritoryUI::CAllianceTerritoryUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big, .close = CloseStack(), .back = ReturnBack(), .back_shown = BackButton::Always,
             .hidden = true});
  ui_main = CreateFramed<CAllianceTerritoryPrefab>(gui_scene);
  SetEventCallback(EVTID::ALLIANCE_TERRITORY_OPEN, [this](const engine::EventArgs&) {
    ui_bg->SetTitle(g_fnStringFormat("alliance_territory"));
    // A fresh opening starts at the top. VirtualHide later writes the real offset under the same
    // name "pos".
    Init(UIContext::Make({{"pos", 0.0}}));
  });
  SetEventCallback(EVTID::ALLIANCE_TERRITORY_CLOSE, [this](const engine::EventArgs&) {
    g_fnCheckHasAllianceUI();
    Close();
  }, false);
  // New territory data rebuilds the list and returns it to the top, while the base info event
  // below refreshes rows in place.
  SetEventCallback(EVTID::ALLIANCE_TERRITORY_UPDATE, [this](const engine::EventArgs&) { ui_main->Update(0); }, false);
  SetEventCallback(EVTID::ALLIANCE_BASE_INFO_UPDATE,
                   [this](const engine::EventArgs&) { ui_main->RefreshScrollList(ui_main->scl_list); }, false);
}

void CAllianceTerritoryUI::VirtualShow() {
  ShowFrame();
  const Value& pos = table_context->Get("pos");
  // A missing or non-numeric value falls back to 0, the top of the list.
  ui_main->Update(pos.AsNumber().value_or(0));
}

void CAllianceTerritoryUI::VirtualHide() {
  // Saved first, before the frame is hidden, for a later show with the same context.
  table_context->values.Set("pos", ui_main->scl_list->list()->offset);
  HideFrame();
  if (CCornerMgr* corners = Find(&CGameClient::mgr_corner)) corners->SendCornerStateClear(ECornerType::Territory);
}

SCREEN_MODULE_SETUP(ui_alliance_territory, CAllianceTerritoryUI)

}  // namespace game
