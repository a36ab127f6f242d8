/*
 * Shows one of two invitation windows, chosen by the number the open event carries. The event
 * handler builds the matching content hidden and hands over to the inherited Init; the show step
 * then fills the content and reveals it, and the hide step destroys it, so content lasts for one
 * opening. Each rules text is a single scroll-list row that sizes itself once the list has set it
 * up.
 */
#include "game/script/friend/ui_invited_rule.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

// Both rules texts take the gift from this one parameter, so they quote the same value.
std::string GiftText() {
  return g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_INVITATION_CODE_GIFT, 0).ToString();
}

// Gives an empty string while the client has no player attribute manager, so the callers need no
// check of their own.
std::string OwnCode() {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return player ? player->GetInvitationCode() : "";
}

}  // namespace

CInviteRuleTextRow::CInviteRuleTextRow(const char* type_name, std::string rules)
    : CPrefabGui(type_name), text(std::move(rules)) {}

// The spacing and text must be in place before AdjustSize measures the label. The row then copies
// that size plus 10 in height: a label 200 high makes a row of 210.
void CInviteRuleTextRow::VirtualScrollListInitFinish() {
  lb_text->line_spacing = 1;
  lb_text->text = text;
  Eng().gui().metrics().AdjustSize(*lb_text);
  SetSize(lb_text->width, lb_text->height + 10);
}

CInviteRPrefab::CInviteRPrefab()
    : CInviteRuleTextRow(kTypeName, g_fnStringFormat("invition_rules_1") + "\n" +
                                        g_fnStringFormat("invition_rules_2") + "\n" +
                                        g_fnStringFormat("invition_rules_3") + "\n" +
                                        g_fnStringFormat("invition_rules_4", "30%", GiftText())) {}

// These keys have no underscore before the digit, unlike those of CInviteRPrefab, so the two rows
// use separate strings. The leading newline leaves a blank line on top.
CAnotherTypeRulePrefab::CAnotherTypeRulePrefab()
    : CInviteRuleTextRow(kTypeName, "\n" + g_fnStringFormat("invition_rules1") + "\n" +
                                        g_fnStringFormat("invition_rules2", GiftText()) + "\n" +
                                        g_fnStringFormat("invition_rules3")) {}

CInvitedRulePrefab1::CInvitedRulePrefab1(engine::Scene* scene) : CInvitedRuleContent(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, "/gui/activity_alliance_tip04_1.gui");
  lb_title->text = g_fnStringFormat("invition_rules");
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::FRIEND_INVITED_RULE_CLOSE); },
            EBtnSoundType::Normal);
}

// This kind keeps the empty base Init, so its list is filled here. Clearing first keeps a repeated
// show from adding a second row.
void CInvitedRulePrefab1::VirtualShowed() {
  ClearScrollList(scl_list);
  AddScrollListNode<CInviteRPrefab>(scl_list, 0);
}

CInvitedRulePrefab::CInvitedRulePrefab(engine::Scene* scene) : CInvitedRuleContent(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, "/gui/friends_tip01_item.gui");
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::FRIEND_INVITED_RULE_CLOSE); },
            EBtnSoundType::Normal);
  SetButton(btn_copy, [](const engine::ControlInput&) { ui_invited_rule::CopyInvitationCode(); },
            EBtnSoundType::Normal);
}

// The code is read again at each show, not once at construction.
void CInvitedRulePrefab::Init() {
  ClearScrollList(scl_list);
  AddScrollListNode<CAnotherTypeRulePrefab>(scl_list, 0);
  lb_code->text = OwnCode();
  lb_title->text = g_fnStringFormat("Relationship_management");
  btn_copy->text = g_fnStringFormat("copy_invition_code");
  lb_code_caption->text = g_fnStringFormat("personal_invition_code");
}

CInvitedRuleUI::CInvitedRuleUI(std::string name) : CFramedScreen(std::move(name)) {
  unique_no_manage = true;
  MakeFrame({.kind = EBgPrefabType::None, .close = Raising(EVTID::FRIEND_INVITED_RULE_CLOSE), .hidden = true});
  SetEventCallback(EVTID::FRIEND_INVITED_RULE_OPEN, [this](const engine::EventArgs& a) {
    if (IsShowing()) Close();
    if (a.i == 1)
      ui_main = std::make_unique<CInvitedRulePrefab1>(gui_scene);
    else
      ui_main = std::make_unique<CInvitedRulePrefab>(gui_scene);
    // Stays hidden until VirtualShow has filled the labels.
    ui_main->Visible(false);
    Init();
  });
  SetEventCallback(EVTID::FRIEND_INVITED_RULE_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

void CInvitedRuleUI::VirtualShow() {
  ShowFrame();
  // Without content from an open event, just the frame appears.
  if (!ui_main) return;
  ui_main->Init();
  ui_main->Visible(true, true);
}

void CInvitedRuleUI::VirtualHide() {
  HideFrame();
  // The next opening builds the kind it asks for.
  if (ui_main) ui_main->Visible(false);
  ui_main.reset();
}

CPrefabGui* CInvitedRuleUI::VirtualFindPrefab(std::string_view name) {
  return ui_main && ui_main->GetName() == name ? ui_main.get() : nullptr;
}

namespace ui_invited_rule {

// Looks the code up itself instead of reading the label, so it does not depend on an open window.
void CopyInvitationCode() {
  Eng().clipboard().SetText(g_fnStringFormat("invited_code_copy_hint", OwnCode()));
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("copied_invite_code"));
}

void Init() { g_fnCheckCallUI<CInvitedRuleUI>(); }

}  // namespace ui_invited_rule

}  // namespace game
