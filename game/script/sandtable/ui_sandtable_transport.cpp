/*
 * Splits one transport capacity among three resource kinds, shows what is lost and what arrives,
 * and sends the result. The open event hands the target role and grid to the panel's Init, which
 * resets the amounts, reads capacity and share, and lets Update build one row per kind. A row
 * clamps its own amount and reports it through on_change; OnChange stores it, works out new limits
 * for the three rows and pushes them back with SetLimit, which does not report, so the exchange
 * ends there. OnMarch sends the amounts stored in res, so a dragged knob counts once the mouse
 * button is released.
 */
#include "game/script/sandtable/ui_sandtable_transport.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/sandtable/sandtable_player_mgr.h"

namespace game {

namespace sandtable_transport {
// Multiplies before dividing, so the rounding down happens once: 999 at 85 percent is 84915 / 100
// = 849, and Loss gives the other 150. Dividing first would turn a total of 50 into 0 instead of
// 42.
int64_t Arriving(int64_t total, int64_t share_percent) {
  if (total <= 0 || share_percent <= 0) return 0;
  return total * share_percent / 100;
}
}  // namespace sandtable_transport

namespace {

std::string Short(int64_t v) { return g_fnConvertUnitByDigit(v, 13); }

}  // namespace

// ---- A resource row ----

CSandtableTransportItemPrefab::CSandtableTransportItemPrefab(engine::Scene* scene, int kind, int64_t amount,
                                                             int64_t row_max, int64_t limit, int64_t capacity,
                                                             ChangeFn on_change)
    : CPrefabGui(kTypeName), kind(kind), amount(amount), row_max(std::min(row_max, capacity)), limit(limit),
      on_change(std::move(on_change)), scene_(scene) {}

// Builds the parts that need the row's controls; the constructor only stores values. The amount is
// clamped before the stepper is made because it is the stepper's starting number.
void CSandtableTransportItemPrefab::VirtualScrollListInitFinish() {
  const std::optional<std::string_view> icon = CPlayerAttribute::GetResourceIcon(kind);
  img_icon->image = icon ? std::string(*icon) : std::string();
  Clamp();
  // The stepper's own ceiling is row_max, while limit may be lower and moves with the other rows.
  // The callback therefore clamps and writes the result back: with row_max 500 and limit 300, a
  // step to 400 ends at 300 in both the row and the stepper.
  stepper = std::make_unique<CUpdateAddOrSubNumber>(
      scene_, lb_value, btn_add, btn_sub, 0, static_cast<double>(row_max), 1,
      [this](double value, double, int, CUpdateAddOrSubBase*) {
        amount = static_cast<int64_t>(value);
        Clamp();
        stepper->UpdateNowNum(static_cast<double>(amount));
        Show();
        if (on_change) on_change(amount, kind);
      },
      0, static_cast<double>(amount));
  Mouse(btn_knob, [this](engine::Control&, const engine::ControlInput& input) { OnRollClick(input); });
  Show();
}

// Zero is applied last, so a negative limit or maximum still gives 0.
void CSandtableTransportItemPrefab::Clamp() { amount = std::max<int64_t>(std::min({amount, limit, row_max}), 0); }

void CSandtableTransportItemPrefab::Show() {
  lb_value->text = g_fnConvertUnitByDigit(amount, 6) + g_fnStringFormat("lang_common_slash") +
                   g_fnConvertUnitByDigit(row_max, 6);
  CalPosition();
}

// Does not call on_change: the panel calls this from its own OnChange, and reporting back would
// start that round again. The stepper is tested because it exists only once
// VirtualScrollListInitFinish has run.
void CSandtableTransportItemPrefab::SetLimit(int64_t new_limit) {
  limit = new_limit;
  Clamp();
  if (stepper) stepper->UpdateNowNum(static_cast<double>(amount));
  Show();
}

// Centres the knob on the amount's share of the track: 250 of 1000 is 0.25, so the centre lies 70
// + 45 = 115 right of the track image's x. A row with nothing to send has row_max 0 and stays at
// the start instead of dividing by zero.
void CSandtableTransportItemPrefab::CalPosition() {
  const double share = row_max > 0 ? static_cast<double>(amount) / static_cast<double>(row_max) : 0.0;
  btn_knob->x = img_track->x + kTrackStart + share * kTrackLength - btn_knob->width / 2;
}

void CSandtableTransportItemPrefab::OnRollClick(const engine::ControlInput& input) {
  // input.x is taken as relative to the knob, so the knob's x is added before the track start is
  // subtracted. Halfway along, 90 of 180, a row_max of 1000 gives 500; positions beyond either end
  // are brought back by Clamp.
  const double along = input.x + btn_knob->x - (img_track->x + kTrackStart);
  amount = static_cast<int64_t>(std::floor(along / kTrackLength * static_cast<double>(row_max)));
  Clamp();
  if (stepper) stepper->UpdateNowNum(static_cast<double>(amount));
  Show();
  // While the button is held only this row changes. The panel hears of the amount on release, and
  // then the totals and the other rows' limits follow.
  if (input.action == engine::MouseAction::Up && on_change) on_change(amount, kind);
}

// ---- The screen ----

CSandtableTransportPrefab::CSandtableTransportPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_res->list()->SetTemplate(0, "/gui/sandtable_yunshu_item.gui");
  SetButton(btn_march, [this](const engine::ControlInput&) { OnMarch(); }, EBtnSoundType::Normal);
}

// Prepares the panel for a new target. It can run again on the same panel, so amounts, limits,
// name and face are all reset here.
void CSandtableTransportPrefab::Init(const std::string& role, int x, int y) {
  role_id = role;
  grid_x = x;
  grid_y = y;
  CPlayerAttribute& player = game_client::Player();
  const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
  lb_eff->text = g_fnStringFormat("transport_efficiency",
                                  player.GetPropertiesDisplayUnitValById(ZPlayerPropertiesDisplay::tax_reduction));
  lb_time->text = g_fnStringFormat(
      "transport_march_time",
      g_convert_time_to_str(static_cast<double>(mgr ? mgr->GetMarchTime(EMapMarchType::Transport, x, y) : 0)));
  lb_val_title->text = g_fnStringFormat("transport_val");
  lb_loss_title->text = g_fnStringFormat("transport_loss");
  lb_real_title->text = g_fnStringFormat("transport_real_val");
  lb_desc->text = g_fnStringFormat("transport_select_res");
  btn_march->text = g_fnStringFormat("march");
  // The three values share one x, 5 past the widest title. The titles must have their text by now,
  // since their widths are measured from it.
  const engine::TextMetrics& metrics = Eng().gui().metrics();
  double widest = 0;
  for (engine::Control* title : {lb_val_title, lb_loss_title, lb_real_title})
    widest = std::max(widest, metrics.TextWidth(title->text));
  for (engine::Control* value : {lb_val, lb_loss, lb_real}) value->x = lb_val_title->x + widest + 5;
  transport_max = static_cast<int64_t>(std::floor(player.GetPropertiesDisplayValById(ZPlayerPropertiesDisplay::capacity_trade)));
  // Kinds run from 1 to 3 and the arrays from 0 to 2, hence the kind - 1 here and in the methods
  // below.
  for (int kind = 1; kind <= 3; ++kind) {
    const std::size_t i = static_cast<std::size_t>(kind - 1);
    res[i] = 0;
    // One unit of each resource is held back: a stock of 1000 offers 999, and a stock of 1, 0 or
    // unknown offers 0.
    res_max[i] = std::max<int64_t>(player.GetResource(kind).value_or(0) - 1, 0);
    // Nothing is chosen yet, so each kind may still take the whole capacity.
    res_limit[i] = transport_max;
  }
  reduction = player.GetPropertiesValById(ZPlayerProperties::tax_reduction);
  // Cleared first because the role info is requested asynchronously; the former target's name and
  // face would otherwise stay until the answer.
  lb_name->text.clear();
  img_face->image.clear();
  if (COtherPlayerRoleInfoMgr* roles = game_client::Find(&CGameClient::mgr_other_role_info)) {
    // The callback holds a bare this, so a weak reference to alive_ goes with it; it expires when
    // the panel is destroyed.
    roles->GetRoleInfoAsyn(role, std::weak_ptr<const void>(alive_), [this](const COtherPlayerRoleInfo& info) {
      lb_name->text = info.GetRoleName();
      img_face->image = info.GetFaceIcon();
    });
  }
  // Comes last, as the rows and totals are built from the amounts, limits, capacity and share set
  // above.
  Update();
}

void CSandtableTransportPrefab::Update() {
  UpdateVal();
  // The old rows go before new ones are added; otherwise a second Init would leave six.
  ClearScrollList(scl_res);
  for (int kind = 1; kind <= 3; ++kind) {
    const std::size_t i = static_cast<std::size_t>(kind - 1);
    AddScrollListNode<CSandtableTransportItemPrefab>(scl_res, 0, gui ? &gui->scene() : nullptr, kind, res[i], res_max[i],
                                                     res_limit[i], transport_max,
                                                     [this](int64_t amount, int k) { OnChange(amount, k); });
  }
}

void CSandtableTransportPrefab::OnChange(int64_t amount, int kind) {
  if (kind < 1 || kind > 3) return;
  res[static_cast<std::size_t>(kind - 1)] = amount;
  // Each limit is the row's own amount plus what is still free. With a capacity of 1000 and
  // amounts 300, 200 and 0, 500 is free and the limits become 800, 700 and 500. A row that stays
  // within its limit thus keeps the total within the capacity.
  const int64_t left = transport_max - Total();
  for (std::size_t i = 0; i < res.size(); ++i) res_limit[i] = res[i] + left;
  // The limit is looked up by the row's kind, not by its place in the list.
  for (int i = 0; i < GetScrollListItemCount(scl_res); ++i)
    if (auto* row = dynamic_cast<CSandtableTransportItemPrefab*>(GetScrollListItem(scl_res, i)))
      row->SetLimit(res_limit[static_cast<std::size_t>(row->kind - 1)]);
  UpdateVal();
}

void CSandtableTransportPrefab::UpdateVal() {
  const int64_t total = Total();
  lb_val->text = Short(total) + g_fnStringFormat("lang_common_slash") + Short(transport_max);
  lb_loss->text = Short(sandtable_transport::Loss(total, reduction));
  lb_real->text = Short(sandtable_transport::Arriving(total, reduction));
}

void CSandtableTransportPrefab::OnMarch() {
  // Tests what arrives, not what is chosen: a total of 1 at 85 percent rounds down to 0 and is
  // refused like an empty choice.
  if (sandtable_transport::Arriving(Total(), reduction) <= 0) {
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("transport_no_resource"));
    return;
  }
  if (CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player))
    mgr->SendTransport({role_id, grid_x, grid_y, static_cast<int32_t>(res[0]), static_cast<int32_t>(res[1]),
                        static_cast<int32_t>(res[2])});
  // Closes right after the send, without waiting for a reply.
  CUIManage::Singleton().CloseStack();
}

CSandtableTransportUI::CSandtableTransportUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = ReturnBack(), .title = "transport", .hidden = true});
  ui_main = CreateFramed<CSandtableTransportPrefab>(gui_scene);
  SetEventCallback(EVTID::SANDTABLE_TRANSPORT_OPEN, [this](const engine::EventArgs& args) {
    // Text that is not a whole number counts as 0.
    auto whole = [](const std::string& text) { return static_cast<int>(WholeNumber(text).value_or(0)); };
    table_context = UIContext::Make();
    // Texts 1, 2 and 3 of the event are the role id, x and y. The panel is filled before the
    // screen's own Init runs.
    ui_main->Init(args.Text(1), whole(args.Text(2)), whole(args.Text(3)));
    Init();
  });
  SetEventCallback(EVTID::SANDTABLE_TRANSPORT_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

SCREEN_MODULE_SETUP(ui_sandtable_transport, CSandtableTransportUI)

}  // namespace game
