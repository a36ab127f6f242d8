/*
 * Lists the hero groups with their members and shows a tip with the skills of one group.
 * CHeroGroupUI rebuilds its list from the hero manager when it is shown and when hero data
 * changes, and each group row builds a nested list of its members. A row's info button sends its
 * screen position, group id and owned count as texts in HERO_GROUP_TIP_OPEN. CHeroGroupTipUI
 * parses them and fills the panel before it opens, and the owned count decides which skills are
 * marked as unlocked.
 */
#include "game/script/hero/ui_hero_group.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

namespace {

// The whole text must be a number: "12.5" is read, while "", "12px" and " 12" give none.
std::optional<double> RealNumber(std::string_view text) {
  double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

// Members of the group whose records at maximum values carry the show sign.
int OwnedMembers(const SHeroGroup& group) {
  // Without a hero manager the count is 0. Ids without a record are passed over.
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  int n = 0;
  for (int64_t id : group.group_hero_id)
    if (const CHeroInfo* max = heroes ? heroes->GetHeroMaxInfoById(id) : nullptr) n += max->GetShowSign();
  return n;
}

}  // namespace

// Owned members needed for the group skill at a place counted from 1: 2 for the first, 3 for the
// second and 5 from the third on.
int g_fnHeroGroupSkillNeed(int index) { return index == 1 ? 2 : index == 2 ? 3 : 5; }

CHeroGroupItemPrefab::CHeroGroupItemPrefab(int64_t id) : CPrefabGui(kTypeName), hero_id(id) {
  SetName(std::string(kTypeName) + "_" + std::to_string(id));
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  // The record at maximum values is used, so members the player does not own have a picture too.
  // The pointer stays null when there is no manager or record, and the row must test it.
  hero_info = heroes ? heroes->GetHeroMaxInfoById(id) : nullptr;
}

void CHeroGroupItemPrefab::VirtualScrollListInitFinish() {
  img_icon->image = hero_info ? hero_info->GetIcon() : std::string();
  img_got->visible = hero_info && hero_info->GetShowSign();
  // Captures the id and not the row, so the handler still works if raising these events removes
  // the row.
  SetButton(btn_select, [id = hero_id](const engine::ControlInput&) {
    Raise(EVTID::HERO_DETAILS_MAIN_OPEN, engine::Args(static_cast<int>(id), "1"));
    Raise(EVTID::HERO_MAIN_CLOSE);
  }, EBtnSoundType::Normal);
}

CHeroGroupPrefab::CHeroGroupPrefab(SHeroGroup group) : CPrefabGui(kTypeName), group_info(std::move(group)) {
  // The row keeps its own copy of the group, and Location later finds the row by the id in it.
  SetName(std::string(kTypeName) + "_" + std::to_string(group_info.group_id));
}

void CHeroGroupPrefab::VirtualScrollListInitFinish() {
  // UpdateGroup at the end adds members with template 0, so the template has to be set first.
  scl_members->list()->SetTemplate(0, kMemberLayout);
  SetButton(btn_info, [this](const engine::ControlInput&) {
    // The position is read at the click because the row moves with the scrolled list. The tip goes
    // 485 to the left and 10 up: a button at 900, 300 sends "415" and "290". The cast drops
    // fractions.
    const auto [bx, by] = g_fnGetControlsScreenPosition(btn_info).value_or(std::pair<double, double>{0, 0});
    Raise(EVTID::HERO_GROUP_TIP_OPEN,
          engine::Args(0, std::to_string(static_cast<int64_t>(bx - 485)),
                       std::to_string(static_cast<int64_t>(by - 10)),
                       std::to_string(group_info.group_id), std::to_string(group_hero_got_count)));
  }, EBtnSoundType::Normal);
  UpdateGroup();
}

void CHeroGroupPrefab::UpdateGroup() {
  lb_name->text = g_fnStringFormat(group_info.group_name);
  img_bg->image = "/image/gui_2/xcz_zuhedi_3.png";
  // The tip is told how many members are owned, so that it marks the group skills in force.
  group_hero_got_count = OwnedMembers(group_info);
  // Clearing first lets the method run again on the same row without doubling its members.
  ClearScrollList(scl_members);
  for (int64_t id : group_info.group_hero_id) AddScrollListNode<CHeroGroupItemPrefab>(scl_members, 0, id);
}

CHeroGroupMainPrefab::CHeroGroupMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kRowLayout);
}

void CHeroGroupMainPrefab::UpdateGroup() {
  // The rebuild removes and adds the rows again, so the scroll offset is saved and put back.
  // Otherwise a hero update could move the list under the player.
  const double position = scl_list->list()->offset;
  ClearScrollList(scl_list);
  // Without a hero manager the list stays empty.
  if (const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info))
    for (const auto& [id, group] : heroes->GetAllHeroGroup()) AddScrollListNode<CHeroGroupPrefab>(scl_list, 0, group);
  scl_list->list()->offset = position;
}

// Scrolls so that the group's row comes first. An id that is not in the list leaves the offset as
// it was.
void CHeroGroupMainPrefab::Location(int64_t group_id) {
  for (int i = 0; i < GetScrollListItemCount(scl_list); ++i) {
    auto* row = dynamic_cast<CHeroGroupPrefab*>(GetScrollListItem(scl_list, i));
    if (!row || row->group_info.group_id != group_id) continue;
    const engine::ListItem* item = scl_list->list()->Get(i);
    // Takes the rows above as being of the same height as this one: index 3 with a height of 120
    // gives an offset of 360.
    scl_list->list()->offset = item ? i * item->height() : 0;
    return;
  }
}

CHeroGroupUI::CHeroGroupUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  group_main = CreatePrefab<CHeroGroupMainPrefab>(gui_scene);
  group_main->Visible(false);
  SetEventCallback(EVTID::HERO_GROUP_OPEN, [this](const engine::EventArgs& args) {
    // Init has to come first, because Location searches the rows that VirtualShow builds. An
    // argument of 0 opens the list without moving to a group.
    Init();
    if (args.i != 0) group_main->Location(args.i);
  });
  SetEventCallback(EVTID::HERO_GROUP_CLOSE, [this](const engine::EventArgs&) {
    // The tip is a screen of its own and would stay open without this event.
    Raise(EVTID::HERO_GROUP_TIP_CLOSE);
    Close();
  }, false);
  SetEventCallback(EVTID::HERO_INFO_UPDATE, [this](const engine::EventArgs&) { group_main->UpdateGroup(); }, false);
}

void CHeroGroupUI::VirtualShow() {
  group_main->Visible(true, true);
  // Refilled at each showing, so the list is current when it appears.
  group_main->UpdateGroup();
}

void CHeroGroupUI::VirtualHide() { group_main->Visible(false); }

// ---------------------------------------------------------------- tip

CHeroGourpInfoItemPrefab::CHeroGourpInfoItemPrefab(int64_t skill, bool unlock, int count, int idx)
    : CPrefabGui(kTypeName), group_skill(skill), skill_unlock(unlock), group_hero_got_count(count), index(idx) {
  SetName(std::string(kTypeName) + "_" + std::to_string(idx));
}

void CHeroGourpInfoItemPrefab::VirtualScrollListInitFinish() {
  // The layout has one pair of labels for an unlocked skill and one for a locked skill. The pair
  // that does not fit is hidden and the other is filled.
  engine::Control* text = skill_unlock ? lb_text_on : lb_text_off;
  engine::Control* count = skill_unlock ? lb_count_on : lb_count_off;
  (skill_unlock ? lb_text_off : lb_text_on)->visible = false;
  (skill_unlock ? lb_count_off : lb_count_on)->visible = false;
  text->visible = true;
  count->visible = true;
  // For the second skill this reads "3/5". It is the need of the skill, not the number of members
  // owned.
  count->text = std::to_string(g_fnHeroGroupSkillNeed(index)) + "/5";
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  if (!heroes) return;
  const std::vector<double> values = heroes->GetGroupSkillVal(group_skill);
  // Without values the skill text is left as the layout has it, while the count above is already
  // set.
  if (values.empty()) return;
  FormatArg args[3];
  // Up to three values are used. With two, the third argument keeps its default, and the format
  // still receives three.
  for (size_t i = 0; i < 3 && i < values.size(); ++i) args[i] = FormatArg(values[i]);
  text->text = g_fnStringFormat(heroes->GetGroupSkillName(group_skill), std::span<const FormatArg>(args, 3));
}

CHeroGourpInfoBgPrefab::CHeroGourpInfoBgPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_skill->list()->SetTemplate(0, kRowLayout);
}

void CHeroGourpInfoBgPrefab::UpdateGroupSkill(double x, double y, int64_t group_id, int count) {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  const SHeroGroup* group = heroes ? heroes->GetHeroGroupById(group_id) : nullptr;
  lb_name->text = group ? g_fnStringFormat(group->group_name) : std::string();
  // Cleared before the test for a missing group, so an unknown id leaves an empty panel and not
  // the skills of the last group.
  ClearScrollList(scl_skill);
  const auto [w, h] = GetSize();
  const double design_h = Eng().gui().DesignHeight();
  // The vertical position is held to the design height less the panel's height. With y 290, a
  // height of 300 and a design height of 720, 290 + 150 = 440 is cut to 420. With x 415 and a
  // width of 400, the horizontal one is 415 + 200 + 87 = 702.
  SetPosition(x + w / 2 + 87, std::min(y + h / 2, design_h - h));
  if (!group) return;
  // Places count from 1, as g_fnHeroGroupSkillNeed expects. With 3 members owned the first two
  // skills are unlocked and the third is not.
  int k = 0;
  for (int64_t skill : group->group_skill) {
    ++k;
    AddScrollListNode<CHeroGourpInfoItemPrefab>(scl_skill, 0, skill, count >= g_fnHeroGroupSkillNeed(k), count, k);
  }
}

CHeroGroupTipUI::CHeroGroupTipUI(std::string name) : CCommonPopupUI(std::move(name), EVTID::HERO_GROUP_TIP_CLOSE) {
  panel = CreatePopupPiece<CHeroGourpInfoBgPrefab>();
  ui_bg->Visible(false);
  panel->Visible(false);
  SetEventCallback(EVTID::HERO_GROUP_TIP_OPEN, [this](const engine::EventArgs& args) {
    // A second click on an info button closes the open tip instead of moving it, even when it
    // belongs to another group.
    if (panel->GetVisible()) {
      Close();
      return;
    }
    // The texts are parsed before the panel is touched, so a bad event leaves it unchanged and
    // closed.
    const std::optional<double> x = RealNumber(args.Text(1)), y = RealNumber(args.Text(2));
    const std::optional<int64_t> group = WholeNumber(args.Text(3));
    if (!x || !y || !group) {
      Eng().console().Line("CHeroGroupTipUI: HERO_GROUP_TIP_OPEN needs x, y and a group id; got \"" + args.Text(1) +
                           "\", \"" + args.Text(2) + "\", \"" + args.Text(3) + "\"");
      return;
    }
    // A missing or unreadable count is taken as 0, which shows the skills as locked. The panel is
    // filled before Init opens the screen.
    panel->UpdateGroupSkill(*x, *y, *group, static_cast<int>(WholeNumber(args.Text(4)).value_or(0)));
    Init();
  });
}

SCREEN_MODULE_SETUP(ui_hero_group, CHeroGroupUI, CHeroGroupTipUI)

}  // namespace game
