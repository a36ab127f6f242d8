/*
 * Shows the player's own card and the three editors opened from it, for name, portrait and
 * introduction. Each popup opens on its event and, once shown, fills its piece from the current
 * player, after the base class's VirtualShow. The editors do not write to the player here:
 * submitting hands the new value to a manager, and the card is redrawn when the player attribute
 * or introduction event arrives. In the portrait editor a tap travels as PLAYER_SELECT_FACE_ID to
 * the popup, which stores the choice and moves the mark.
 */
#include "game/script/ui_player_detail.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/ui_tip_dialog.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player_info_mgr.h"
#include "game/script/profile_card.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/alliance/alliance_member_list_mgr.h"

namespace game {

namespace {

// Template index of a portrait row. The template is registered and the nodes are added under this
// same index.
constexpr int kFaceRow = 0;
// Opacity of a portrait the player cannot use yet; usable ones get 1.
constexpr double kLockedAlpha = 0.5;

}  // namespace

// ---------------------------------------------------------------- the card

CPlayerDetailPrefab::CPlayerDetailPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // A description tip at the touch point, placed over the card's own position.
  for (const auto& info : {std::pair{btn_develop_info, "dvpt_desc"}, std::pair{btn_power_info, "power_desc"},
                            std::pair{btn_kill_info, "kills_desc"}}) {
    // Points to a string literal, which lives as long as the program, so the handler can keep the
    // bare pointer. The text itself is looked up at the tap, in the language then in use.
    const char* key = info.second;
    SetButton(info.first, [this, key](const engine::ControlInput& input) {
      // The touch position is taken relative to the card: a touch at 20, 10 on a card at 100, 50
      // opens the tip at 120, 60.
      const auto [x, y] = GetPosition();
      Raise(EVTID::TIP_DIALOG_OPEN, engine::Args(static_cast<int>(ETipDialogType::Desc), fmt::format("{}", input.x + x),
                                                 fmt::format("{}", input.y + y), g_fnStringFormat(key)));
    });
  }
  // The role id is passed as a function, so the player need not be read while the card is being
  // constructed.
  profile_card::BindButtons(*this, EVTID::PLAYER_DETAIL_CLOSE,
                            [] { return game_client::Player().GetRoleIdString(); });
  // The argument 0 selects the player's own name; the same editor opened with 1 changes a team
  // name.
  SetButton(btn_change_name, [](const engine::ControlInput&) { Raise(EVTID::PLAYER_DETAIL_CHANGE_NAME_OPEN, engine::Args(0)); });
  SetButton(btn_change_face, [](const engine::ControlInput&) { Raise(EVTID::PLAYER_DETAIL_CHANGE_FACE_ID_OPEN); });
  SetButton(btn_change_intro, [](const engine::ControlInput&) { Raise(EVTID::PLAYER_DETAIL_CHANGE_INTRO_OPEN); });
  SetButton(btn_vip, [](const engine::ControlInput&) {
    Raise(EVTID::PURCHASE_OPEN, engine::Args(static_cast<int>(EPurchaseUIPage::VIP)));
    Raise(EVTID::PLAYER_DETAIL_CLOSE);
  });
}

// Redraws the whole card from the current player, including the introduction, so one call is
// enough after a change to any attribute.
void CPlayerDetailPrefab::UpdateDetail() {
  const CPlayerAttribute& player = game_client::Player();
  lb_title->text = g_fnStringFormat("player_detail_title");
  lb_name->text = g_fnMakeRoleName(player.GetName(), player.GetBindName());
  img_face->image = player.GetFaceIcon();
  profile_card::ShowFigures(*this, player.GetInvitationCode(), player.GetDevelopmentVal(), player.GetPowerVal(),
                            player.GetKillEnemyCount());
  btn_vip->text = std::to_string(player.GetVipLevel());
  // Stays empty for a player without an alliance, and ShowAlliance is called in both cases, so a
  // card drawn earlier with an alliance is updated too.
  std::optional<profile_card::Alliance> alliance;
  if (player.HasInAlliance())
    alliance = profile_card::Alliance{player.GetAllianceName(), player.GetAllianceFlag(),
                                      g_fnGetPostionStr(player.GetAlliancePosition())};
  profile_card::ShowAlliance(*this, alliance);
  UpdateIntro();
}

// Kept apart from UpdateDetail so that PLAYER_INTRO_UPDATE can redraw this one text without the
// rest of the card.
void CPlayerDetailPrefab::UpdateIntro() {
  const std::string& intro = game_client::Player().GetIntro();
  rlb_intro->text = profile_card::IntroText(intro, intro);
}

CPlayerDetailUI::CPlayerDetailUI(std::string name) : CPiecePopupUI(std::move(name), EVTID::PLAYER_DETAIL_CLOSE) {
  SetEventCallback(EVTID::PLAYER_DETAIL_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::PLAYER_ATTRIBUTE_UPDATE, [this](const engine::EventArgs&) { ui_main->UpdateDetail(); }, false);
  SetEventCallback(EVTID::PLAYER_INTRO_UPDATE, [this](const engine::EventArgs&) { ui_main->UpdateIntro(); }, false);
}

void CPlayerDetailUI::VirtualShow() {
  CCommonPopupUI::VirtualShow();
  ui_main->UpdateDetail();
}

// ---------------------------------------------------------------- the name editor

CPlayerDetailChangeNamePrefab::CPlayerDetailChangeNamePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::PLAYER_DETAIL_CHANGE_NAME_CLOSE); },
            EBtnSoundType::Close);
  // An empty name is not sent. Type 1 goes to the alliance member manager, and nothing is sent
  // while that is missing; type 0 goes to the player information manager. The window is not closed
  // here in either case.
  SetButton(btn_submit, [this](const engine::ControlInput&) {
    const std::string name = edt_name->text;
    if (name.empty()) return;
    if (type == 1) {
      if (g_game_client && g_game_client->mgr_alliance_members) g_game_client->mgr_alliance_members->SendTeamName(name);
      return;
    }
    game_client::Need(game_client::Client().mgr_player_infor, "mgr_player_infor").SendName(name);
  });
  // The placeholder gives way as soon as editing begins, and returns at the end only if the field
  // was left empty.
  edt_name->on_edit = [this](engine::Control&, const engine::ControlInput& input) {
    if (input.event == engine::GuiEvent::EditBegin) lb_placeholder->visible = false;
    if (input.event == engine::GuiEvent::EditEnd) lb_placeholder->visible = edt_name->text.empty();
  };
}

// Prepares the window for the current type. Only a change of the player's own name with
// GetBindName equal to 1 shows a price: the diamond and the cost appear and the button loses its
// text. Otherwise both are hidden and the button is labelled, with the first-change text for type
// 0 and the common OK text for type 1.
void CPlayerDetailChangeNamePrefab::Setup() {
  const bool costs = type == 0 && game_client::Player().GetBindName() == 1;
  img_diamond->visible = costs;
  lb_cost->visible = costs;
  if (costs) {
    lb_cost->text =
        std::to_string(g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_CHANGE_NAME_CONSUME, 0).AsInt());
    btn_submit->text.clear();
  } else {
    btn_submit->text = g_fnStringFormat(type == 0 ? "player_detail_change_submit_1st" : "common_ok");
  }
  lb_placeholder->text = g_fnStringFormat("player_detail_change_intro_auto");
  lb_tip->text = g_fnStringFormat("player_detail_change_name_tip");
  lb_title->text = g_fnStringFormat("player_detail_change_name_title");
}

CPlayerDetailChangeNameUI::CPlayerDetailChangeNameUI(std::string name)
    : CPiecePopupUI(std::move(name), EVTID::PLAYER_DETAIL_CHANGE_NAME_CLOSE) {
  SetEventCallback(EVTID::PLAYER_DETAIL_CHANGE_NAME_OPEN, [this](const engine::EventArgs& args) {
    // Set before Init, because Setup reads the type when the window is shown. Each value other
    // than 1 counts as 0.
    ui_main->type = args.i == 1 ? 1 : 0;
    Init();
  });
  SetEventCallback(
      EVTID::PLAYER_DETAIL_CHANGE_NAME_CLOSE,
      [this](const engine::EventArgs&) {
        // Goes with the clearing of the text in VirtualHide: an empty field and its visible
        // placeholder belong together at the next opening.
        ui_main->lb_placeholder->visible = true;
        Close();
      },
      false);
}

void CPlayerDetailChangeNameUI::VirtualShow() {
  CCommonPopupUI::VirtualShow();
  ui_main->Setup();
}

void CPlayerDetailChangeNameUI::VirtualHide() {
  // A name typed but not submitted is thrown away, so the next opening starts with a blank field,
  // whichever type it is for.
  ui_main->edt_name->text.clear();
  CCommonPopupUI::VirtualHide();
}

// ---------------------------------------------------------------- the portrait choice

CPlayerDetailFaceIdListPrefab::CPlayerDetailFaceIdListPrefab(std::vector<int64_t> row)
    : CPrefabGui(kTypeName), faces(std::move(row)) {}

// Each row is a list of its own, so it needs its own template before portraits are added. The
// pointers gathered in items are what Select later walks through; nodes that could not be made are
// left out.
void CPlayerDetailFaceIdListPrefab::VirtualScrollListInitFinish() {
  scl_faces->list()->SetTemplate(0, kItemLayout);
  items.clear();
  for (const int64_t face : faces)
    if (auto* item = AddScrollListNode<CPlayerDetailFaceIdItemPrefab>(scl_faces, 0, face)) items.push_back(item);
}

// Whether the portrait is usable is asked once, when the item is built, and serves both the
// opacity and the tap. A change after that shows only when the list is built again.
void CPlayerDetailFaceIdItemPrefab::VirtualScrollListInitFinish() {
  img_select->visible = false;
  btn_face->image = CPlayerAttribute::GetFaceIcon(face);
  const bool usable =
      game_client::Need(game_client::Client().mgr_player_infor, "mgr_player_infor").CheckFaceIcon(face);
  // Only the opacity is changed; a button without a foreground colour starts from white.
  engine::Color colour = btn_face->foreground.value_or(engine::Color{1, 1, 1, 1});
  colour.a = usable ? 1.0 : kLockedAlpha;
  btn_face->foreground = colour;
  // The face id is copied into the handler. A locked portrait answers with a red tip and raises no
  // event, so the earlier choice and its mark remain.
  SetButton(btn_face, [face = face, usable](const engine::ControlInput&) {
    if (!usable) {
      g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("player_change_faceid_quality_err"), {},
                       EToolTipColorType::Red);
      return;
    }
    Raise(EVTID::PLAYER_SELECT_FACE_ID, engine::Args(face));
  });
}

CPlayerDetailChangeFaceIdPrefab::CPlayerDetailChangeFaceIdPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(kFaceRow, kRowLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::PLAYER_DETAIL_CHANGE_FACE_ID_CLOSE); },
            EBtnSoundType::Close);
  SetButton(btn_submit, [this](const engine::ControlInput&) {
    // Submitting the portrait already in use sends nothing and just closes the window.
    if (face_id == game_client::Player().GetFaceId()) {
      Raise(EVTID::PLAYER_DETAIL_CHANGE_FACE_ID_CLOSE);
      return;
    }
    game_client::Need(game_client::Client().mgr_player_infor, "mgr_player_infor").SendFaceId(face_id);
  });
}

// Lists the portraits in display order: 0 and -1 first, then the heroes whose portrait may be
// used, then the locked ones. Within each group the heroes keep the manager's order. If hero 11 is
// locked and hero 12 usable, the result is 0, -1, 12, 11. Without a hero manager only the first
// two remain.
std::vector<int64_t> CPlayerDetailChangeFaceIdPrefab::Faces() {
  std::vector<int64_t> usable = {0, -1};
  std::vector<int64_t> locked;
  if (g_game_client && g_game_client->mgr_hero_info)
    for (const CHeroInfo* hero : g_game_client->mgr_hero_info->GetMyAllHeroHaveGot()) {
      const bool shown =
          game_client::Need(game_client::Client().mgr_player_infor, "mgr_player_infor").CheckFaceIcon(hero->GetId());
      (shown ? usable : locked).push_back(hero->GetId());
    }
  usable.insert(usable.end(), locked.begin(), locked.end());
  return usable;
}

void CPlayerDetailChangeFaceIdPrefab::Build() {
  lb_title->text = g_fnStringFormat("player_detail_change_faceid_title");
  btn_submit->text = g_fnStringFormat("player_detail_change_submit");
  ClearScrollList(scl_list);
  // These pointers refer to nodes of the list just cleared, so they have to go with it; Select
  // would otherwise reach into removed rows.
  rows_.clear();
  const int64_t current = game_client::Player().GetFaceId();
  // Starting from the portrait in use makes a submit without any tap a plain close.
  face_id = current;
  const std::vector<int64_t> faces = Faces();
  // Cuts the list into rows of kPerRow, and the minimum below keeps the last row within the list.
  // If kPerRow were 4, ten portraits would give rows of 4, 4 and 2.
  for (std::size_t at = 0; at < faces.size(); at += CPlayerDetailFaceIdListPrefab::kPerRow) {
    const auto end = faces.begin() + static_cast<std::ptrdiff_t>(
                                         std::min(faces.size(), at + CPlayerDetailFaceIdListPrefab::kPerRow));
    rows_.push_back(AddScrollListNode<CPlayerDetailFaceIdListPrefab>(
        scl_list, kFaceRow, std::vector<int64_t>(faces.begin() + static_cast<std::ptrdiff_t>(at), end)));
  }
  // The portrait in use may not be among those listed. In that case no item is marked and no event
  // is raised, while face_id still holds it.
  if (std::find(faces.begin(), faces.end(), current) != faces.end()) {
    Select(current);
    Raise(EVTID::PLAYER_SELECT_FACE_ID, engine::Args(current));
  }
}

// Visits every item, so marking one portrait also removes the mark from the one before. An id that
// is not in the list clears all marks.
void CPlayerDetailChangeFaceIdPrefab::Select(int64_t face) {
  for (CPlayerDetailFaceIdListPrefab* row : rows_)
    for (CPlayerDetailFaceIdItemPrefab* item : row->items) item->img_select->visible = item->face == face;
}

CPlayerDetailChangeFaceIdUI::CPlayerDetailChangeFaceIdUI(std::string name)
    : CPiecePopupUI(std::move(name), EVTID::PLAYER_DETAIL_CHANGE_FACE_ID_CLOSE) {
  unique_no_manage = false;
  SetEventCallback(EVTID::PLAYER_DETAIL_CHANGE_FACE_ID_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(
      EVTID::PLAYER_SELECT_FACE_ID,
      [this](const engine::EventArgs& args) {
        // The choice is only remembered here; it is sent when the submit button is pressed.
        ui_main->face_id = args.i;
        ui_main->Select(args.i);
      },
      false);
}

void CPlayerDetailChangeFaceIdUI::VirtualShow() {
  CCommonPopupUI::VirtualShow();
  // Building anew at each showing drops a choice that was not submitted and picks up heroes gained
  // since.
  ui_main->Build();
}

// ---------------------------------------------------------------- the introduction editor

namespace {
// Read from the parameters at each use, so the limit and the counter follow the current value.
int64_t IntroMax() { return g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_PLAYER_INTRO_MAX_SIZE, 0).AsInt(); }
}  // namespace

CPlayerDetailChangeIntroPrefab::CPlayerDetailChangeIntroPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::PLAYER_DETAIL_CHANGE_INTRO_CLOSE); },
            EBtnSoundType::Close);
  // Unlike the name editor, this one also sends an empty text, which lets the player remove the
  // introduction.
  SetButton(btn_submit, [this](const engine::ControlInput&) {
    game_client::Need(game_client::Client().mgr_player_infor, "mgr_player_infor").SendIntro(edt_intro->text);
  });
  edt_intro->on_edit = [this](engine::Control&, const engine::ControlInput& input) {
    if (input.event == engine::GuiEvent::EditBegin) {
      lb_placeholder->visible = false;
      // An empty field shows its counter from the start of editing: with a limit of 200 it reads
      // 0/200.
      if (edt_intro->text.empty()) lb_count->text = "0/" + std::to_string(IntroMax());
    }
    // The counter is brought up to date when editing ends, not at each key. The placeholder uses
    // the same length function as the counter, so it returns exactly when the count is 0.
    if (input.event == engine::GuiEvent::EditEnd) {
      ShowCount();
      lb_placeholder->visible = g_fnGetStrlengthInTextbox(edt_intro->text) == 0;
    }
  };
}

void CPlayerDetailChangeIntroPrefab::Setup() {
  // The limit is brought into the range 0 to 1048576 before it is narrowed to int: -1 becomes 0,
  // and 5000000000 becomes 1048576 instead of a cut-off number.
  edt_intro->max_chars = static_cast<int>(std::clamp<int64_t>(IntroMax(), 0, 1 << 20));
  // The field starts from the stored introduction, so an edit that was not submitted is gone at
  // the next opening. The placeholder and ShowCount below depend on this text and come after it.
  edt_intro->text = game_client::Player().GetIntro();
  lb_placeholder->text = g_fnStringFormat("player_detail_change_intro_auto");
  lb_placeholder->visible = edt_intro->text.empty();
  lb_title->text = g_fnStringFormat("player_detail_change_intro_title");
  btn_submit->text = g_fnStringFormat("player_detail_change_submit");
  ShowCount();
}

// Writes the current length, a slash taken from the language texts, and the limit. The length
// comes from the text box function and not from the string's size in bytes.
void CPlayerDetailChangeIntroPrefab::ShowCount() {
  lb_count->text = std::to_string(g_fnGetStrlengthInTextbox(edt_intro->text)) + g_fnStringFormat("lang_common_slash") +
                   std::to_string(IntroMax());
}

CPlayerDetailChangeIntroUI::CPlayerDetailChangeIntroUI(std::string name)
    : CPiecePopupUI(std::move(name), EVTID::PLAYER_DETAIL_CHANGE_INTRO_CLOSE) {
  unique_no_manage = false;
  SetEventCallback(EVTID::PLAYER_DETAIL_CHANGE_INTRO_OPEN, [this](const engine::EventArgs&) { Init(); });
}

void CPlayerDetailChangeIntroUI::VirtualShow() {
  CCommonPopupUI::VirtualShow();
  ui_main->Setup();
}

SCREEN_MODULE_SETUP(ui_player_detail, CPlayerDetailUI, CPlayerDetailChangeNameUI, CPlayerDetailChangeFaceIdUI,
                    CPlayerDetailChangeIntroUI)

}  // namespace game
