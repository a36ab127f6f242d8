/*
 * Lists the player's saved map spots and turns touches on a row into map operations, a camera
 * move, a chat share or another screen. Opening the screen asks the map manager for the list and
 * shows the frame at once; the rows are built when the list-update event arrives, from what the
 * manager then holds. Pinning and deleting only send a request with the spot's id and leave the
 * rows as they are, so a change shows once the next update event rebuilds the list.
 */
#include "game/script/sandtable/ui_sandtable_position_favored.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/read_through_cache.h"

namespace game {

namespace {

// Without a map manager the request is dropped silently, so callers need no check of their own.
void Operate(ECoordinateOperation operation, const std::string& id) {
  if (CSandtableMapMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_map))
    mgr->SendCoordinateOperation(operation, id);
}

}  // namespace

// The entry must be set before the list finishes this row, because it is dereferenced unchecked
// here and in the touch handlers.
void CSandtablePositionFavoredItemPrefab::VirtualScrollListInitFinish() {
  const CCollectionInfo& entry = *coordinate_info;
  const bool flag = entry.HaveAlliance();
  // The three flag images are switched together, and they are filled below only when the entry has
  // an alliance.
  for (engine::Control* c : {img_flag_border, img_flag_bg, img_flag_sign}) c->visible = flag;
  if (flag)
    if (const CAllianceFlagMgr* flags = game_client::Find(&CGameClient::mgr_alliance_flag))
      flags->SetFlagImgByFlagId(img_flag_bg, img_flag_border, img_flag_sign, entry.alliance_icon);
  lb_name->text = entry.GetName().value_or("");
  lb_owner->text = entry.GetOwnerName();
  lb_position->text = entry.GetPositionStr();
  img_picture->image = entry.GetArt();
  // Normal and pressed state share one picture, chosen by the pin state at the time the row is
  // built.
  btn_top->image = btn_top->pressed_image =
      entry.IsTop() ? "/image/gui_2/button_1_zhiding.png" : "/image/gui_2/button_1_zhiding02.png";
  SetButton(btn_goto, [this](const engine::ControlInput&) { OnGoto(); }, EBtnSoundType::Normal);
  SetButton(btn_position, [this](const engine::ControlInput&) { OnGoto(); }, EBtnSoundType::Normal);
  SetButton(btn_share, [this](const engine::ControlInput& input) { OnShare(input); }, EBtnSoundType::Normal);
  SetButton(btn_top, [this](const engine::ControlInput&) { OnTop(); }, EBtnSoundType::Normal);
  SetButton(btn_delete, [this](const engine::ControlInput&) { OnDelete(); }, EBtnSoundType::Normal);
  SetButton(btn_name, [this](const engine::ControlInput&) { OnName(); }, EBtnSoundType::Normal);
}

void CSandtablePositionFavoredItemPrefab::OnGoto() {
  // The open screens are closed first, so the camera move that follows happens on an uncovered
  // map.
  CUIManage::Singleton().CloseStack();
  const auto [x, y] = coordinate_info->GetGrid();
  if (CGameStateMain* main = g_fnGetMainState()) main->MoveMainCamera(x, y);
}

void CSandtablePositionFavoredItemPrefab::OnShare(const engine::ControlInput& input) {
  SShareChat share;
  std::vector<CChatExParm>& links = share.pieces;
  // The pieces are read in order: name, two spaces, then the point. A spot at 120, 45 ends with a
  // point piece carrying "120" and "45"; an entry without a name link starts with the spaces.
  if (std::optional<CChatExParm> name = coordinate_info->GetShareNameLink()) links.push_back(*name);
  const auto [x, y] = coordinate_info->GetGrid();
  links.push_back(g_fnGetShareChatHyperFormat({std::to_string(static_cast<int>(EChatMakeType::String)), "  "}));
  links.push_back(g_fnGetShareChatHyperFormat(
      {std::to_string(static_cast<int>(EChatMakeType::Point)), std::to_string(x), std::to_string(y)}));
  // The list's own position is added to the touch point when the row sits in one: a touch at 30,
  // 12 in a list at 200, 100 gives 230, 112.
  const double ax = input.x + (ctrl_list ? ctrl_list->x() : 0), ay = input.y + (ctrl_list ? ctrl_list->y() : 0);
  share.x = ax;
  share.y = ay;
  share.check_position = true;
  share.position_info = coordinate_info;
  g_fnShareChat(share);
}

void CSandtablePositionFavoredItemPrefab::OnTop() {
  // One button serves both ways: a pinned spot is unpinned and an unpinned one is pinned.
  Operate(coordinate_info->IsTop() ? ECoordinateOperation::CancelTop : ECoordinateOperation::Top,
          coordinate_info->GetCoordinateId());
}

void CSandtablePositionFavoredItemPrefab::OnDelete() {
  // The id is copied into the callback, so confirming still works if a list update has replaced
  // this row while the dialog was open.
  const std::string id = coordinate_info->GetCoordinateId();
  g_fnTooltipTitleOkCancel(0, g_fnStringFormat("map_pos_favored_del_desc"),
                           [id] { Operate(ECoordinateOperation::Delete, id); }, std::string("map_pos_favored_del_title"));
}

void CSandtablePositionFavoredItemPrefab::OnName() {
  const CCollectionInfo& entry = *coordinate_info;
  const EHexaObjectType type = entry.GetTypeId();
  // A base opens its owner's player info, while a collection point does so only when its role id
  // is not "0". An alliance collection point needs a valid alliance id, and other kinds ignore the
  // touch.
  if (type == EHexaObjectType::MainBase || (type == EHexaObjectType::CollectionPoint && entry.role_id != "0"))
    Raise(EVTID::QUERY_PLAYER_INFO_OPEN, engine::Args(0, entry.role_id));
  else if (type == EHexaObjectType::AllianceCollectionPoint && g_fnIsU64Id(entry.alliance_id))
    Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(0, entry.alliance_id));
}

CSandtablePositionFavoredPrefab::CSandtablePositionFavoredPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // Registered under index 0, the same index UpdateList passes when it adds a row.
  scl_list->list()->SetTemplate(0, "/gui/sandtable_shoucang_item.gui");
  SetButton(btn_delete_all, [](const engine::ControlInput&) {
    g_fnTooltipTitleOkCancel(0, g_fnStringFormat("map_pos_favor_all_del_desc"),
                             [] { Operate(ECoordinateOperation::DeleteAll, "0"); }, std::string("map_clear_favored"));
  }, EBtnSoundType::Normal);
}

void CSandtablePositionFavoredPrefab::VirtualShowed() { btn_delete_all->text = g_fnStringFormat("map_clear_favored"); }

void CSandtablePositionFavoredPrefab::UpdateList() {
  // Old rows go first, otherwise each update would append the whole list again. Without a manager
  // the list stays empty.
  ClearScrollList(scl_list);
  if (const CSandtableMapMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_map))
    for (const CSandtableMapMgr::EntryPtr& entry : mgr->GetFavoredCoordinateArr())
      AddScrollListNode<CSandtablePositionFavoredItemPrefab>(scl_list, 0, entry);
}

CSandtablePositionFavoredUI::CSandtablePositionFavoredUI(std::string name) : CFramedScreen(std::move(name)) {
  // Closing the frame clears the whole screen stack, while its back button raises only this
  // screen's close event.
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = CloseStack(),
             .back = Raising(EVTID::SANDTABLE_POSITION_FAVORED_CLOSE), .hidden = true});
  ui_sandtable_favored = CreateFramed<CSandtablePositionFavoredPrefab>(gui_scene);
  SetEventCallback(EVTID::SANDTABLE_POSITION_FAVORED_OPEN, [this](const engine::EventArgs& args) {
    ui_bg->SetTitle(g_fnStringFormat("santable_position_favored"));
    // The back button appears only when the opener passed a text as argument 1.
    ui_bg->ShowBackClick(args.HasText(1));
    if (CSandtableMapMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_map)) mgr->SendCoordinateList();
    Init();
  });
  SetEventCallback(EVTID::SANDTABLE_POSITION_FAVORED_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::SANDTABLE_POSITION_FAVORED_LIST_UPDATE,
                   [this](const engine::EventArgs&) { ui_sandtable_favored->UpdateList(); }, false);
}

SCREEN_MODULE_SETUP(ui_sandtable_position_favored, CSandtablePositionFavoredUI)

}  // namespace game
