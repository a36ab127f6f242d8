/*
 * Runs the dialog that sends a scout to a tile and the popup that leads to an attack on a nest.
 * For a scout, the open event is checked against the target's cooldown, its arguments are stored,
 * the travel time is written, and confirming sends the stored target. For a nest, selecting it on
 * the map shows the popup, which then reads the nest from the player manager and keeps its id,
 * grid and buff for the buttons. An attack checks stamina, then range, and passes the target to
 * the army screen instead of sending the march itself.
 */
#include "game/script/sandtable/ui_sandtable_spy.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/building/building_info.h"
#include "game/script/common/common_dialog.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

int64_t Parameter(int id) { return g_fnGetParameterValue(id, 0).AsInt(); }

}  // namespace

// ---- Scout dialog ----

CSandtableSpyAvailablePrefab::CSandtableSpyAvailablePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // Width and icon position are taken before any time is written, because Update overwrites the
  // label's text and moves the icon.
  layout_text_width = Eng().gui().metrics().TextWidth(engine::TextMetrics::PlainText(rlb_time->text));
  layout_icon_x = img_time->x;
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::SANDTABLE_SPY_CLOSE); }, EBtnSoundType::Close);
  SetButton(btn_confirm, [this](const engine::ControlInput&) { Confirm(); }, EBtnSoundType::Normal);
}

// Has to run before Update and Confirm, which both work on the target stored here.
void CSandtableSpyAvailablePrefab::Prepare(int x, int y, std::string function, EHexaObjectType kind) {
  grid_x = x;
  grid_y = y;
  function_id = std::move(function);
  des_type = kind;
  btn_confirm->text = g_fnStringFormat("confirm");
  lb_title->text = g_fnStringFormat("scout");
  lb_desc->text = g_fnStringFormat("go_to_scout");
}

void CSandtableSpyAvailablePrefab::Update() {
  const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
  const int64_t seconds = mgr ? mgr->GetMarchTime(EMapMarchType::Scout, grid_x, grid_y) : 0;
  rlb_time->text = g_convert_time_to_str(static_cast<double>(seconds));
  const double width = Eng().gui().metrics().TextWidth(rlb_time->text);
  // The icon moves by half the width difference. With a layout text 100 wide and the icon at 50, a
  // time 60 wide puts it at 50 + 20 = 70. Starting from the layout position keeps repeated updates
  // from drifting.
  img_time->x = layout_icon_x + (layout_text_width - width) / 2;
}

void CSandtableSpyAvailablePrefab::Confirm() {
  if (CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player))
    mgr->SendPlayerSpy(static_cast<int32_t>(des_type), function_id, grid_x, grid_y);
  // This event also closes the nest popup, which listens for it, and is raised even when there was
  // no manager to send the scout.
  Raise(EVTID::SANDTABLE_POPUP_CLOSE);
  CUIManage::Singleton().CloseStack();
}

CSandtableSpyUI::CSandtableSpyUI(std::string name) : CSandtableFramedUI(std::move(name), EVTID::SANDTABLE_SPY_CLOSE) {
  SetEventCallback(EVTID::SANDTABLE_SPY_OPEN, [this](const engine::EventArgs& args) {
    const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
    // Argument 3 is the role to be scouted. A refusal shows a tip and leaves the dialog unopened;
    // without a manager the check is skipped.
    if (mgr && !mgr->CanScoutRole(args.Text(3))) {
      g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("spy_object_cd_err"));
      return;
    }
    // Text that is not a whole number becomes coordinate 0.
    auto whole = [](const std::string& text) { return static_cast<int>(WholeNumber(text).value_or(0)); };
    ui_main->Prepare(whole(args.Text(1)), whole(args.Text(2)), args.Text(5), static_cast<EHexaObjectType>(args.i));
    ui_main->Update();
    Init();
  });
}

// ---- Nest popup ----

CSandtableNestPrefab::CSandtableNestPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  back_btn = CPimBackBtnPrefab::Closing(scene, TypeName(), EVTID::SANDTABLE_NEST_CLOSE);
  // The buff's label and images get mouse handlers that react only to the release, so one touch
  // opens the buff list once.
  for (engine::Control* c : {lb_buff_name, img_buff_icon, img_buff_bg})
    Mouse(c, [this](engine::Control&, const engine::ControlInput& input) {
      if (input.action == engine::MouseAction::Up) OnBuff();
    });
  SetButton(btn_attack, [this](const engine::ControlInput&) { OnAttack(); }, EBtnSoundType::Normal);
}

// Runs at each showing, so the nest's data is read anew every time the popup appears.
void CSandtableNestPrefab::VirtualShowed() {
  back_btn->EnableThis();
  Init();
}

void CSandtableNestPrefab::VirtualHided() { back_btn->DisableThis(); }

void CSandtableNestPrefab::Init() {
  const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
  const std::shared_ptr<CNestInfo> nest = mgr ? mgr->GetNestInfo() : nullptr;
  // Without a manager or a nest, nothing below is written.
  if (!nest) return;
  tid = nest->GetTid();
  std::tie(grid_x, grid_y) = nest->GetGrid();
  buff_id = nest->GetBuffId();
  lb_title->text = nest->GetName();
  lb_buff_title->text = g_fnStringFormat("nest_can_get");
  // The buff's name depends on the nest's level; with no buff information, name and icon are
  // blank.
  const CBuffInfo* buff = nest->GetBuffInfo();
  lb_buff_name->text = buff ? buff->GetName(nest->GetLevel()) : std::string();
  img_buff_icon->image = buff ? buff->GetIcon() : std::string();
  rlb_tili->text = g_fnStringFormat("nest_consume_tili", std::to_string(Parameter(ZParameterIndex::VANO_PARM_ID_ATTACK_MAP_ENEMY_CONSUM)));
  btn_attack->text = g_fnStringFormat("attack");
  // Kept for OnAttack, which tests this stored result instead of measuring the range again.
  in_range = game_client::Player().IsGridInMarchRange(grid_x, grid_y);
  if (!in_range) g_fnUtilsGuiSetButtonDisable(EColorType::GRAY1, btn_attack);
  else g_fnUtilsGuiSetButtonEnable(EColorType::WHITE, btn_attack);
}

// The buff list is addressed one below the nest's buff id.
void CSandtableNestPrefab::OnBuff() { Raise(EVTID::BUFF_LIST_OPEN, static_cast<int>(buff_id - 1)); }

void CSandtableNestPrefab::OnAttack() {
  CPlayerAttribute& player = game_client::Player();
  const int64_t cost = Parameter(ZParameterIndex::VANO_PARM_ID_ATTACK_MAP_ENEMY_CONSUM);
  // Stamina is tested before range, so a player short of it gets the purchase dialog even for a
  // nest out of reach.
  if (player.GetTili().whole < cost) {
    // Used for the first text and also handed to the dialog, so it reads the player afresh at each
    // call and holds the cost by value. With a cost of 10 and 4 stamina left, it reports 6
    // missing.
    auto text = [cost] {
      CPlayerAttribute& p = game_client::Player();
      const std::optional<int64_t> wait = p.GetTiliRecoveryTime(cost);
      return g_fnStringFormat("tili_buy_time_context", std::to_string(cost - p.GetTili().whole),
                              g_convert_time_to_str(static_cast<double>(wait.value_or(0))),
                              std::to_string(Parameter(ZParameterIndex::VANO_PARM_ID_TILI_NUM_PER_BUY)));
    };
    g_fnCommonDialog(g_fnStringFormat("tili_buy"), text(),
                     g_fnStringFormat("tili_buy_time_goto",
                                      std::to_string(Parameter(ZParameterIndex::VANO_PARM_ID_TILI_DIAMOND_PER_BUY))),
                     [] { game_client::Player().SendTiliBuy(); }, text);
    return;
  }
  if (!in_range) {
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("out_of_range"));
    return;
  }
  // Grid and nest id travel as text, in the order x, y, id.
  Raise(EVTID::SANDTABLE_ARMY_OPEN, engine::Args(static_cast<int>(EHexaObjectType::Nest), std::to_string(grid_x),
                                                 std::to_string(grid_y), std::to_string(tid), "0"));
}

CSandtableNestUI::CSandtableNestUI(std::string name) : CUIBaseController(std::move(name)) {
  prefab = CreatePrefab<CSandtableNestPrefab>(gui_scene);
  prefab->Visible(false);
  SetEventCallback(EVTID::HEXA_OBJECT_SELECTED, [this](const engine::EventArgs& args) {
    // Selections of other kinds are ignored here. Showing the frame then leads to the prefab's own
    // Init, which fills it.
    if (static_cast<EHexaObjectType>(args.i) == EHexaObjectType::Nest) Init();
  });
  SetEventCallback(EVTID::SANDTABLE_NEST_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::SANDTABLE_POPUP_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

SCREEN_MODULE_SETUP(ui_sandtable_spy, CSandtableSpyUI, CSandtableNestUI)

}  // namespace game
