/*
 * Runs the form that creates an alliance or edits its settings, together with the language picker
 * it opens. Open loads the working values, from the alliance in edit mode or from blanks, and the
 * edit boxes, arrows and pickers then change those values and redraw the part they affect. The
 * flag, the language and the server's verdict on a name come back as events that the form's
 * controller passes on. Nothing is sent until Create or Done gathers the working values, apart
 * from the name check and the dismissal.
 */
#include "game/script/alliance/ui_alliance_change_info.h"

#include <algorithm>
#include <charconv>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_language.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/ui_tip_get_gold.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player_info_mgr.h"
#include "game/script/utils/utils_gui.h"

namespace game {

using game_client::Find;

namespace {

constexpr const char* kTick = "/image/gui_2/duigou.png";
constexpr const char* kCross = "/image/gui_2/cha.png";
// Kept as plain integers because the mode arrives as the integer argument of the open event.
constexpr int kCreate = static_cast<int>(EAllianceChangInfoShowType::Create);
constexpr int kEdit = static_cast<int>(EAllianceChangInfoShowType::Edit);

int64_t Param(int64_t id) { return g_fnGetParameterValue(id, 0).AsInt(); }
int64_t DescLimit() { return Param(ZParameterIndex::VANO_PARM_ID_ALLIANCE_DESC_LIMIT_SIZE); }

// Without the player info manager a name passes this local check, and the verdict is left to the
// server.
EPlayerChangeNameErr CheckName(const std::string& name) {
  const CPlayerInfoMgr* names = Find(&CGameClient::mgr_player_infor);
  return names ? names->CheckName(name) : EPlayerChangeNameErr::NoErr;
}

// Steps past one end come back at the other: with the range 1 to 4, 5 gives 1 and 0 gives 4. It is
// not a modulo, so 9 also gives 1.
int Wrap(int value, int low, int high) {
  if (value < low) return high;
  if (value > high) return low;
  return value;
}

}  // namespace

// Nine digits at most keep the number at 999999999 or below, which fits a 32-bit integer.
// from_chars would accept a minus sign, so the digit test is what refuses "-5"; leading zeros as
// in "007" pass.
bool g_fnAllianceRequirementValid(std::string_view text) {
  if (text.empty() || text.size() > 9) return false;
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

CAllianceChangeInfoPrefab::CAllianceChangeInfoPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // The arrow's normal look is saved before StepRequirement can grey it out, and is later restored
  // on both arrows.
  arrow_foreground_ = btn_req_left->foreground;
  arrow_effect_ = btn_req_left->effect_color;
  SetButton(btn_flag, [this](const engine::ControlInput&) { Raise(EVTID::ALLIANCE_FLAG_OPEN, cur_flag_id); });
  SetButton(btn_language, [](const engine::ControlInput&) { Raise(EVTID::ALLIANCE_LANGUAGE_OPEN); });
  SetButton(btn_join_left, [this](const engine::ControlInput&) { StepJoinType(-1); });
  SetButton(btn_join_right, [this](const engine::ControlInput&) { StepJoinType(1); });
  SetButton(btn_req_left, [this](const engine::ControlInput&) { StepRequirement(-1); });
  SetButton(btn_req_right, [this](const engine::ControlInput&) { StepRequirement(1); });
  SetButton(btn_create, [this](const engine::ControlInput&) { Create(); });
  SetButton(btn_done, [this](const engine::ControlInput&) { Done(); });
  // The dismissal is sent from the confirmation's callback, never directly from the button.
  SetButton(btn_dismiss, [](const engine::ControlInput&) {
    g_fnTooltipTitleOkCancel(
        0, g_fnStringFormat("alliance_dismiss_content"),
        [] {
          if (CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance)) data->SendDismissAlliance();
        },
        std::string("alliance_dismiss_title"));
  });
  SetEditingCallBack(edt_name, [this](const engine::ControlInput& in) {
    // The name is taken when editing ends, and only while creating, since an existing alliance's
    // name is not changed through this form.
    if (in.event != engine::GuiEvent::EditEnd || show_type != kCreate) return;
    cur_name = edt_name->text;
    // The local check gives an immediate mark. The name is also sent to the server, whose answer
    // in OnNameVerdict replaces this result.
    name_is_vaild = CheckName(cur_name) == EPlayerChangeNameErr::NoErr;
    ShowNameMark();
    if (CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance)) data->SendCheckNameVaild(cur_name);
  });
  SetEditingCallBack(edt_desc, [this](const engine::ControlInput& in) {
    if (in.event == engine::GuiEvent::EditEnd) RefreshDescCount();
  });
  SetEditingCallBack(edt_req, [this](const engine::ControlInput& in) {
    if (in.event != engine::GuiEvent::EditEnd) return;
    // Spaces around the number are dropped before the test, so " 250 " is stored as "250".
    const std::string trimmed = g_fnStrTrim(edt_req->text);
    if (!g_fnAllianceRequirementValid(trimmed)) {
      Tip(g_fnStringFormat("please_enter_a_valid_number"));
      edt_req->text = "0";
      return;
    }
    cur_req_val = trimmed;
  });
}

// Fills the whole form. The working values must be loaded first, as the controls at the end are
// drawn from them.
void CAllianceChangeInfoPrefab::Open(int mode) {
  if (mode != kCreate && mode != kEdit) {
    // An unknown mode is logged and the previous one is kept; the rest of the form is still
    // filled.
    Eng().console().Line("XXXX  error: EVTID.ALLIANCE_CHANGE_INFO_OPEN parm is invaild!!");
  } else {
    show_type = mode;
  }
  lb_name_caption->text = g_fnStringFormat("alliance_name");
  lb_name_tip->text = g_fnStringFormat("alliance_name_tip");
  lb_desc_caption->text = g_fnStringFormat("alliance_desc");
  lb_language_caption->text = g_fnStringFormat("alliance_language");
  lb_join_caption->text = g_fnStringFormat("alliance_join_type");
  lb_req_caption->text = g_fnStringFormat("alliance_requirement");
  lb_create->text = g_fnStringFormat("alliance_create");
  lb_req_none->text = g_fnStringFormat("alliance_none");
  btn_flag->text = g_fnStringFormat("alliance_change");
  btn_done->text = g_fnStringFormat("alliance_done");
  btn_dismiss->text = g_fnStringFormat("alliance_dismiss");
  lb_cost->text = g_fnConvertUnitByDigit(Param(ZParameterIndex::VANO_PARM_ID_CREATE_ALLIANCE_NEED_GOLD), 6);
  edt_desc->max_chars = static_cast<int>(DescLimit());
  // Matches the nine digit limit of g_fnAllianceRequirementValid.
  edt_req->max_chars = 9;
  const CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance);
  const CAllianceBaseData* base = data ? data->GetAllianceBase() : nullptr;
  // Edit mode without alliance data falls through to the blank values, as creation does.
  if (show_type == kEdit && base) {
    cur_join_type = base->GetJoinType();
    cur_flag_id = base->GetFlagId();
    cur_lang_id = base->GetLangId();
    cur_name = base->GetName();
    // The description as written, never a translation the info tab may be showing: done would
    // otherwise write the translation over it.
    cur_desc = data->GetOriginalDesc();
    // A missing requirement is read as none with the value 0.
    cur_req_type = data->GetReqType().value_or(static_cast<int32_t>(EAllianceJoinRequirement::None));
    cur_req_val = std::to_string(data->GetReqVal().value_or(0));
  } else {
    cur_join_type = static_cast<int32_t>(EAllianceJoinType::Anyone);
    cur_req_type = static_cast<int32_t>(EAllianceJoinRequirement::None);
    cur_req_val = "0";
    cur_flag_id = 0;
    cur_lang_id = 0;
    cur_name.clear();
    cur_desc.clear();
  }
  // Create refuses to go on until a name has been entered and checked since this opening.
  name_is_vaild = false;
  // The box is filled before the count is refreshed, because RefreshDescCount copies the box back
  // into cur_desc and would otherwise bring back the text of an earlier opening.
  edt_desc->text = cur_desc;
  RefreshDescCount();
  // An id of 0 means no language chosen yet. The table, whose rows count from 1, is searched for
  // the game's launch language; if none matches, the id stays 0.
  if (cur_lang_id == 0) {
    const int rows = wov_language ? wov_language->GetRowCount().value_or(0) : 0;
    for (int row = 1; row <= rows; ++row) {
      WovRecordPtr r = wov_language->GetRowDataSafe(row);
      if (r && r->GetString("CodeName") == std::optional<std::string_view>(g_fnGetLaunchLanguage())) {
        cur_lang_id = static_cast<int32_t>(r->GetInt("Id").value_or(0));
        break;
      }
    }
  }
  img_name_mark->visible = false;
  if (show_type) {
    const bool create = show_type == kCreate;
    for (engine::Control* c : {btn_create, img_gold, lb_name_tip, lb_create, lb_cost, img_name_bg}) c->visible = create;
    // The name can be typed in creation only; in edit mode the box just shows it.
    edt_name->enabled = create;
    btn_dismiss->visible = !create;
    btn_done->visible = !create;
  }
  edt_name->text = cur_name;
  edt_req->text = cur_req_val;
  DrawFlag();
  ShowLanguage();
  // A step of 0 moves nothing but draws the join type and, through StepRequirement, the
  // requirement with its arrows.
  StepJoinType(0);
}

// Keeps cur_desc equal to the box, so the count and the text sent later come from the same string.
void CAllianceChangeInfoPrefab::RefreshDescCount() {
  cur_desc = edt_desc->text;
  lb_desc_count->text =
      std::to_string(g_utfstrlen(cur_desc)) + g_fnStringFormat("lang_common_slash") + std::to_string(DescLimit());
}

// Called both after the local check and after the server's verdict, so the mark shows the latest
// result.
void CAllianceChangeInfoPrefab::ShowNameMark() {
  img_name_mark->visible = true;
  img_name_mark->image = name_is_vaild ? kTick : kCross;
}

// A result of 0 is the server's approval, but a local value error still overrules it and brings a
// tip. Any other result shows the cross without a tip from here.
void CAllianceChangeInfoPrefab::OnNameVerdict(int32_t result) {
  const bool value_error = CheckName(cur_name) == EPlayerChangeNameErr::ValueErr;
  name_is_vaild = result == 0 && !value_error;
  if (result == 0 && value_error) Tip(g_fnStringFormat("player_detail_change_name_ret2"));
  ShowNameMark();
}

// Cycles through the four join types: one step forward from 4 leads to 1. The requirement is
// redrawn each time because the join type decides whether it may be set.
void CAllianceChangeInfoPrefab::StepJoinType(int step) {
  cur_join_type = Wrap(cur_join_type + step, 1, 4);
  lb_join_type->text = g_fnStringFormat("alliance_join_type_" + std::to_string(cur_join_type));
  StepRequirement(0);
}

void CAllianceChangeInfoPrefab::StepRequirement(int step) {
  // With two requirement types, either arrow switches to the other one: from 1, a step of -1 gives
  // 0, which wraps to 2.
  cur_req_type = Wrap(cur_req_type + step, 1, 2);
  const bool open = cur_join_type == static_cast<int32_t>(EAllianceJoinType::Anyone) ||
                    cur_join_type == static_cast<int32_t>(EAllianceJoinType::Apply);
  // Join types other than Anyone and Apply take no requirement. The choice itself is overwritten,
  // so going back to Anyone starts from none and not from the earlier pick.
  if (!open) cur_req_type = static_cast<int32_t>(EAllianceJoinRequirement::None);
  const bool none = cur_req_type == static_cast<int32_t>(EAllianceJoinRequirement::None);
  lb_req_none->visible = none;
  for (engine::Control* c : {edt_req, img_req_bg, img_req_icon}) c->visible = !none;
  // Opening the arrows has to undo by hand what the disabled style changed, hence the saved
  // colours.
  for (engine::Control* arrow : {btn_req_left, btn_req_right}) {
    if (open) {
      arrow->enabled = true;
      arrow->grey = false;
      arrow->click_anim = true;
      arrow->foreground = arrow_foreground_;
      arrow->effect_color = arrow_effect_;
    } else {
      g_fnUtilsGuiSetButtonDisable(EColorType::GRAY1, arrow);
      arrow->enabled = false;
    }
  }
}

void CAllianceChangeInfoPrefab::ShowLanguage() {
  // An id without a language name leaves the label's text as it was.
  if (const auto language = g_fnAllianceLanguageName(cur_lang_id)) lb_language->text = *language;
}

void CAllianceChangeInfoPrefab::DrawFlag() {
  if (const CAllianceFlagMgr* flags = Find(&CGameClient::mgr_alliance_flag))
    flags->SetFlagImgByFlagId(img_flag_bg, img_flag_pattern, img_flag_symbol, cur_flag_id);
}

// Changes the working value and its picture; the alliance itself is untouched until Create or Done
// sends it.
void CAllianceChangeInfoPrefab::SetFlag(int32_t flag_id) {
  cur_flag_id = flag_id;
  DrawFlag();
}

void CAllianceChangeInfoPrefab::SetLanguage(int32_t lang_id) {
  cur_lang_id = lang_id;
  ShowLanguage();
}

void CAllianceChangeInfoPrefab::Create() {
  if (!name_is_vaild) return Tip(g_fnStringFormat("alliance_name_is_invaild"));
  const int64_t cost = Param(ZParameterIndex::VANO_PARM_ID_CREATE_ALLIANCE_NEED_GOLD);
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  const int64_t gold = player ? player->GetGold() : 0;
  // The values are copied into the callback, so what is sent is the form as it stood at the click,
  // even if the gold tip is answered later.
  auto send = [name = cur_name, desc = cur_desc, flag = cur_flag_id, lang = cur_lang_id, join = cur_join_type,
               req = cur_req_type, val = cur_req_val](int64_t diamonds) {
    if (CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance))
      data->SendCreateAlliance(name, desc, flag, lang, join, req, val, static_cast<int32_t>(diamonds));
  };
  // Missing gold can be covered with diamonds: at a cost of 1000 with 400 gold, the tip is opened
  // for 600 and its callback passes the diamonds to send. With enough gold the amount is 0.
  if (gold < cost) {
    // Without a diamond price for gold there is no tip to offer (the price prints why).
    if (!g_fnGoldTipPrice(cost - gold)) return;
    g_fnOpenGoldTip(cost - gold, send);
  } else {
    send(0);
  }
}

// The length is tested before the permission. The name is not among the values sent, as this path
// cannot change it.
void CAllianceChangeInfoPrefab::Done() {
  if (g_fnGetStrlengthInTextbox(cur_desc) > DescLimit()) return Tip(g_fnStringFormat("EAllianceError_DescErr"));
  if (!g_fnAllianceCheckCommon(static_cast<int>(EAlliancePowerID::Setting), EVTID::ALLIANCE_CHANGE_INFO_CLOSE)) return;
  if (CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance))
    data->SendModifyAlliance(cur_desc, cur_flag_id, cur_lang_id, cur_join_type, cur_req_type, cur_req_val);
}

CAllianceChangeInfoUI::CAllianceChangeInfoUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = CloseStack(), .back = ReturnBack(),
             .back_shown = BackButton::WhileReturnable, .title = "alliance_title", .hidden = true});
  ui_main = CreateFramed<CAllianceChangeInfoPrefab>(gui_scene);
  // Open runs before Init, so the form holds this opening's values when it comes up. The integer
  // argument is the mode.
  SetEventCallback(EVTID::ALLIANCE_CHANGE_INFO_OPEN, [this](const engine::EventArgs& args) {
    ui_main->Open(args.i);
    Init();
  });
  SetEventCallback(EVTID::ALLIANCE_CHANGE_INFO_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::ALLIANCE_CHANGE_INFO_UPDATE_FLAG,
                   [this](const engine::EventArgs& args) { ui_main->SetFlag(args.i); }, false);
  SetEventCallback(EVTID::ALLIANCE_CHANGE_INFO_UPDATE_LANG,
                   [this](const engine::EventArgs& args) { ui_main->SetLanguage(args.i); }, false);
  // The server's verdict arrives here as an integer, 0 for an accepted name.
  SetEventCallback(EVTID::ALLIANCE_CHANGE_INFO_UPDATE_NAME,
                   [this](const engine::EventArgs& args) { ui_main->OnNameVerdict(args.i); }, false);
}

CAllianceLangItemPrefab::CAllianceLangItemPrefab(int64_t id, std::string name)
    : CPrefabGui(kTypeName), lang_id(id), show_name(std::move(name)) {}

// show_name is a text key and is translated when the row is drawn.
void CAllianceLangItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(lang_id));
  btn_lang->text = g_fnStringFormat(show_name);
  // The button captures the id and not the row, so the second event does not read the row after
  // the first has closed the picker.
  SetButton(btn_lang, [id = lang_id](const engine::ControlInput&) {
    Raise(EVTID::ALLIANCE_LANGUAGE_CLOSE);
    Raise(EVTID::ALLIANCE_CHANGE_INFO_UPDATE_LANG, static_cast<int>(id));
  });
}

// The language table is read once, at construction, and the rows are built from that copy at each
// showing.
CAllianceLanguagePrefab::CAllianceLanguagePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_left->list()->SetTemplate(0, kItemLayout);
  scl_right->list()->SetTemplate(0, kItemLayout);
  const int rows = wov_language ? wov_language->GetRowCount().value_or(0) : 0;
  for (int row = 1; row <= rows; ++row)
    if (WovRecordPtr r = wov_language->GetRowDataSafe(row))
      languages.emplace_back(r->GetInt("Id").value_or(0), std::string(r->GetString("ShowName").value_or("")));
  // Sorted by id; entries with equal ids keep their table order.
  std::stable_sort(languages.begin(), languages.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Deals the languages out in turn, so reading left to right follows the ids: of five, the first,
// third and fifth go left, the second and fourth right.
void CAllianceLanguagePrefab::VirtualShowed() {
  ClearScrollList(scl_left);
  ClearScrollList(scl_right);
  for (std::size_t i = 0; i < languages.size(); ++i)
    AddScrollListNode<CAllianceLangItemPrefab>(i % 2 == 0 ? scl_left : scl_right, 0, languages[i].first,
                                               languages[i].second);
}

CAllianceLanguageUI::CAllianceLanguageUI(std::string name) : CFramedScreen(std::move(name)) {
  // Close and back share one action that raises the close event, so leaving by a button and
  // picking a language end in the same handler.
  const auto close = [] { Raise(EVTID::ALLIANCE_LANGUAGE_CLOSE); };
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = close, .back = close, .back_shown = BackButton::Always,
             .title = "alliance_language_title", .hidden = true});
  ui_main = CreateFramed<CAllianceLanguagePrefab>(gui_scene);
  SetEventCallback(EVTID::ALLIANCE_LANGUAGE_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::ALLIANCE_LANGUAGE_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

SCREEN_MODULE_SETUP(ui_alliance_change_info, CAllianceChangeInfoUI, CAllianceLanguageUI)

}  // namespace game
