/*
 * Fills the skill page of a hero with one row per skill and one per group member, and shows a tip
 * for a tapped skill. An open event brings a hero id and a flag; the controller looks up the
 * record by both, gives it to the page and keeps the pair, so that a later update event can look
 * it up again. A row knows nothing of the tip: it raises an event with its position and skill
 * packed as text, which the tip's handler has to parse before it fills its panel. Both lists are
 * cleared and rebuilt on every refresh.
 */
#include "game/script/hero/ui_hero_skill.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

namespace {

// Only the exact text "1" gives true; SetHeroInfo makes the same test for is_max, so record and
// page agree on the kind.
HeroPtr RecordByFlag(int64_t id, const std::string& flag) { return g_fnHeroRecord(id, flag == "1"); }

// A position as text: whole numbers without a fraction.
std::string PosText(double v) {
  // %g keeps six significant digits, so 640 becomes "640" and 812.5 stays "812.5"; 32 bytes hold
  // any result.
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
// The whole text has to be one number: "12px" stops before its end and fails, and so does an empty
// text. from_chars also reads "inf" and "nan", which the isfinite test turns away.
std::optional<double> PosOf(std::string_view text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

constexpr double kDesignWidth = 1280;
constexpr double kStatsDown = 17;

}  // namespace

// ---------------------------------------------------------------- rows

CHeroSkillItemPrefab::CHeroSkillItemPrefab(HeroPtr record, int64_t skill, bool unlock, int row_index, double x, double y)
    : CPrefabGui(kTypeName), hero_info(std::move(record)), hero_skill(skill), skill_unlock(unlock ? 1 : 0),
      index(row_index), offset_x(x), offset_y(y) {}

// Row 1 is never locked and has a name label of its own. From row 2 on, skill_unlock picks between
// the normal and the locked label, so exactly one name shows: row 3 with skill_unlock 0 shows
// lb_name_locked, a grey icon and the lock.
void CHeroSkillItemPrefab::VirtualScrollListInitFinish() {
  const bool locked = index > 1 && !skill_unlock;
  lb_name_field->visible = index == 1;
  lb_name->visible = index > 1 && !locked;
  lb_name_locked->visible = locked;
  lb_text->visible = !locked;
  lb_text_locked->visible = locked;
  btn_lock->visible = img_lock->visible = locked;
  btn_icon->grey = img_frame->grey = locked;
  btn_icon->image = CHeroInfo::GetSkillIcon(hero_skill);
  const std::string skill_name = hero_info->GetSkillName(index);
  // Every variant gets the text, whether visible or not; visibility alone decides which one is
  // read.
  for (engine::Control* c : {lb_name_field, lb_name, lb_name_locked}) c->text = skill_name;
  const std::string desc = game_client::Heroes().GetSkillDescById(hero_skill, hero_info->GetSoldierName());
  lb_text->text = lb_text_locked->text = desc;
  // A text of more than one line keeps its first and a shortened second; the row grows with it.
  const engine::TextMetrics& metrics = Eng().gui().metrics();
  engine::Control* shown = locked ? lb_text_locked : lb_text;
  // The visible label is the one measured, but both take the shortened text and so stay equal.
  if (metrics.LineCount(*shown) > 1) lb_text->text = lb_text_locked->text = g_fnGetSimpleContent(*shown, 1, 30);
  // Measured after the shortening, since the row has to fit the final text. A label 40 high with a
  // text of 58 gives 18 extra, so a row of 105 grows to 123; a text that fits gives 0 and never
  // shrinks the row.
  const double extra = std::max(0.0, metrics.TextHeight(*shown) - shown->height);
  const auto [width, height] = GetSize();
  SetSize(width, std::max(kMinRowHeight, height + extra));
  SetButton(btn_icon, [this](const engine::ControlInput&) { OnSkillClick(); }, EBtnSoundType::Normal);
  SetButton(btn_lock, [this](const engine::ControlInput&) { OnLockClick(); }, EBtnSoundType::Normal);
}

void CHeroSkillItemPrefab::OnSkillClick() {
  const auto [x, y] = GetPosition();
  const double h = GetSize().second;
  // The row's height is added so that the tip starts at the row's far edge: offset_y 360, row y
  // 105 and height 105 give 570. The handler splits the pair at its first comma.
  const std::string at = PosText(offset_x + x) + "," + PosText(offset_y + y + h);
  // The tip's handler reads these by place: the hero id as args.i, then texts 1 to 5 for position,
  // skill, strengthen level, index and soldier name. A change of order has to be made on both
  // sides.
  Raise(EVTID::HERO_SKILL_TIP_OPEN,
        engine::Args(static_cast<int>(hero_info->GetId()), at, std::to_string(hero_skill),
                     std::to_string(hero_info->GetStrengthenLv()), std::to_string(index),
                     hero_info->GetSoldierName()));
}

void CHeroSkillItemPrefab::OnLockClick() {
  // The row number doubles as the quality needed, matching the test in UpdateScroll: row 3 names
  // "hero_quality_3".
  g_fnToolTipTitle(g_tooltip_timeout,
                   g_fnStringFormat("skill_unlock_conditions", g_fnStringFormat("hero_quality_" + std::to_string(index))));
}

void CHeroSkillGroupItemPrefab::VirtualScrollListInitFinish() {
  btn_head->image = "/image/icon/hero_head/head_" + std::to_string(hero_id) + ".png";
  // Copied into the handler by value, so a tap reads nothing from the row itself.
  const int group = static_cast<int>(group_id);
  SetButton(btn_head, [group](const engine::ControlInput&) {
    Raise(EVTID::HERO_MAIN_OPEN, group);
    Raise(EVTID::HERO_DETAILS_MAIN_CLOSE);
  }, EBtnSoundType::Normal);
}

// ---------------------------------------------------------------- the page

CHeroSkillPrefab::CHeroSkillPrefab(engine::Scene* scene) : CHeroDetailsPrefab(kTypeName) {
  // Loading comes first, because the lines below work on the controls of this layout.
  Load(scene, kLayout);
  scl_skill->list()->SetTemplate(0, kSkillRow);
  scl_member->list()->SetTemplate(0, kMemberRow);
  // The positions are recorded once, before anything moves. InitPos works from these values and
  // not from the current ones, so repeated openings don't add up: a y of 100 becomes 117 each
  // time, never 134.
  for (engine::Control* c : {lb_hp, lb_atk, img_hp_icon, img_atk_icon, img_soldier}) stats_y.emplace_back(c, c->y);
  SetButton(btn_get, [this](const engine::ControlInput&) {
    // The page exists before any record is set, hence the test at the tap.
    if (hero_info) Raise(EVTID::HEROGETWAY_OPEN, static_cast<int>(hero_info->GetId()));
  }, EBtnSoundType::Normal);
  MakeSlideSets(scl_skill);
}

void CHeroSkillPrefab::CHeroSkillPrefab_SetHeroInfo(HeroPtr record, const std::string& flag) {
  Hold(std::move(record));
  // Has to be set before InitPos, which reads it to place the stats row.
  is_max = flag == "1";
  CHeroSkillPrefab_InitPos();
}

void CHeroSkillPrefab::CHeroSkillPrefab_InitPos() {
  ShowRecordKind(is_max);
  for (const auto& [control, y] : stats_y) control->y = is_max ? y : y + kStatsDown;
}

void CHeroSkillPrefab::CHeroSkillPrefab_Init(std::optional<EHeroEffect> effect) {
  // UpdateScroll reads hero_info without a test of its own and relies on this return.
  if (!hero_info) return;
  if (effect == EHeroEffect::QualityUp) PlayQualityUp();
  CHeroSkillPrefab_ImgInit();
  lb_name->text = hero_info->GetName();
  const SHeroGroup* group = game_client::Heroes().GetHeroGroupById(hero_info->GetGroupId());
  lb_group->text = group ? g_fnStringFormat(group->group_name) : std::string();
  // The question is whether an effect was passed, not which one: even EHeroEffect::None keeps the
  // scroll position, while nullopt, passed by VirtualShow, starts the list from 0.
  CHeroSkillPrefab_UpdateScroll(effect.has_value());
  CHeroSkillPrefab_HeroAttrInit(effect);
  lb_list_title->text = g_fnStringFormat("hero_skill_list");
}

void CHeroSkillPrefab::CHeroSkillPrefab_ImgInit() { ShowHeroImages(); }

void CHeroSkillPrefab::CHeroSkillPrefab_UpdateScroll(bool keep) {
  // Read before the lists are emptied and written back once the new rows are in, so that an update
  // leaves the player at the same place.
  const double offset = scl_skill->list()->offset;
  ClearScrollList(scl_skill);
  ClearScrollList(scl_member);
  const auto [page_x, page_y] = GetPosition();
  // Half the design size is added to the page's position: a page_x of -40 gives the rows an offset
  // of 600.
  const double x = kDesignWidth / 2 + page_x;
  const double y = g_gui_design_height / 2.0 + page_y;
  const std::vector<int64_t> skills = hero_info->GetSkills();
  for (std::size_t k = 0; k < skills.size(); ++k) {
    const int index = static_cast<int>(k) + 1;
    // A skill is open when the quality reaches its row number, counted from 1: quality 3 opens
    // rows 1 to 3 and locks row 4 onwards.
    AddScrollListNode<CHeroSkillItemPrefab>(scl_skill, 0, hero_hold, skills[k], hero_info->GetQuality() >= index, index,
                                            x, y);
  }
  // A hero without a known group simply leaves the member list empty.
  if (const SHeroGroup* group = game_client::Heroes().GetHeroGroupById(hero_info->GetGroupId()))
    for (int64_t member : group->group_hero_id)
      AddScrollListNode<CHeroSkillGroupItemPrefab>(scl_member, 0, member, group->group_id);
  scl_skill->list()->offset = keep ? offset : 0;
}

void CHeroSkillPrefab::CHeroSkillPrefab_HeroAttrInit(std::optional<EHeroEffect> effect) {
  CHeroDetailsPrefab_UpdateQuality();
  CHeroDetailsPrefab_UpdateHeroHpAndAtk(effect.value_or(EHeroEffect::None));
  CHeroDetailsPrefab_UpdateHeroMedal();
}

CHeroSkillUI::CHeroSkillUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  hero_skill = CreatePrefab<CHeroSkillPrefab>(gui_scene);
  hero_skill->Visible(false);
  SetEventCallback(EVTID::HERO_SKILL_OPEN, [this](const engine::EventArgs& args) {
    hero_id = args.i;
    sign = args.Text(1);
    HeroPtr record = RecordByFlag(hero_id, sign);
    // Without a record the handler stops here, and neither the page's record nor its visibility is
    // changed.
    if (!record) return;
    // VirtualShow fills the page from the held record, so the record goes in before Init.
    hero_skill->CHeroSkillPrefab_SetHeroInfo(std::move(record), sign);
    Init();
  });
  SetEventCallback(EVTID::HERO_SKILL_CLOSE, [this](const engine::EventArgs&) {
    // The tip is a screen of its own, so it has to be told to close along with the page.
    Raise(EVTID::HERO_SKILL_TIP_CLOSE);
    Close();
  }, false);
  SetEventCallback(EVTID::HERO_INFO_UPDATE, [this](const engine::EventArgs& args) {
    // The record is fetched anew by the stored id and flag. When none is found, the page refreshes
    // from the one it already holds.
    if (HeroPtr record = RecordByFlag(hero_id, sign)) hero_skill->Hold(std::move(record));
    hero_skill->CHeroSkillPrefab_Init(static_cast<EHeroEffect>(args.i));
  }, false);
  g_fnFollowHeldCounts(*this, [this](int32_t) { hero_skill->CHeroDetailsPrefab_UpdateHeroMedal(); });
}

void CHeroSkillUI::VirtualShow() {
  hero_skill->Visible(true, true);
  hero_skill->FadeIn();
  hero_skill->CHeroSkillPrefab_Init(std::nullopt);
}

void CHeroSkillUI::VirtualHide() { hero_skill->Visible(false); }

// ---------------------------------------------------------------- the tip

void CHeroSkillInfoItemPrefab::VirtualScrollListInitFinish() {
  // Skill k opens at strengthen level k - 1: at level 2 skill 3 is available and skill 4 is not.
  const bool available = skill_index == 1 || skill_index <= strength_lv + 1;
  // A level that could not be read arrives as 0, which of the skills numbered from 1 opens just
  // the first.
  lb_text->visible = available;
  lb_text_locked->visible = !available;
  engine::Control* shown = available ? lb_text : lb_text_locked;
  shown->text = game_client::Heroes().GetSkillDescById(hero_skill, soldier_name);
  // The whole text shows: the row is as tall as it.
  const double text_height = Eng().gui().metrics().TextHeight(*shown);
  shown->height = std::max(shown->height, text_height);
  // The text starts at shown->y within the row, so that distance counts too: a y of 10 and a text
  // of 130 need a row of at least 140. A taller row keeps its height.
  SetSize(GetSize().first, std::max(GetSize().second, shown->y + text_height));
}

CHeroSkillInfoPrefab::CHeroSkillInfoPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_text->list()->SetTemplate(0, kTextRow);
}

void CHeroSkillInfoPrefab::CHeroSkillInfoPrefab_SetBasePos(double x, double y) {
  base_x = x;
  base_y = y;
}

void CHeroSkillInfoPrefab::CHeroSkillInfoPrefab_UpdateGuiPos() {
  double y = base_y;
  // A panel that would run past the bottom moves up until it ends there: with a design height of
  // 720, a base_y of 600 and a panel of 200, y becomes 520. base_y itself keeps the position asked
  // for.
  if (y + img_bg->height > g_gui_design_height) y = g_gui_design_height - img_bg->height;
  SetPosition(base_x, y);
}

void CHeroSkillInfoPrefab::CHeroSkillInfoPrefab_Update(double x, double y, int64_t skill, int64_t level, int index,
                                                        const std::string& soldier, int64_t hero_id) {
  engine::Control* name = index == 1 ? lb_name_field : lb_name;
  lb_name_field->visible = index == 1;
  lb_name->visible = index != 1;
  // The name comes from the hero at its highest level, so the tip needs only an id and also works
  // for a hero the player lacks.
  const CHeroInfo* max = game_client::Heroes().GetHeroMaxInfoById(hero_id);
  if (!max) return;
  img_icon->image = CHeroInfo::GetSkillIcon(skill);
  name->text = max->GetSkillName(index);
  lb_type->text = game_client::Heroes().GetSkillTypeName(skill);
  // The tip is reused for each skill, so the text row of the previous one has to go first.
  ClearScrollList(scl_text);
  CHeroSkillInfoPrefab_SetBasePos(x, y);
  CHeroSkillInfoPrefab_UpdateGuiPos();
  AddScrollListNode<CHeroSkillInfoItemPrefab>(scl_text, 0, index, level, skill, soldier);
}

CHeroSkillTipUI::CHeroSkillTipUI(std::string name) : CCommonPopupUI(std::move(name), EVTID::HERO_SKILL_TIP_CLOSE) {
  ui_tip = CreatePopupPiece<CHeroSkillInfoPrefab>();
  ui_bg->Visible(false);
  ui_tip->Visible(false);
  SetEventCallback(EVTID::HERO_SKILL_TIP_OPEN, [this](const engine::EventArgs& args) {
    // A tap while the tip is visible only closes it, even when it came from another skill; the
    // next tap opens it again.
    if (ui_tip->GetVisible()) {
      Close();
      return;
    }
    const std::string& at = args.Text(1);
    const std::size_t comma = at.find(',');
    // "640,570" splits into 640 and 570; a text without a comma leaves both values empty.
    const std::optional<double> x = comma == std::string::npos ? std::nullopt : PosOf(at.substr(0, comma));
    const std::optional<double> y = comma == std::string::npos ? std::nullopt : PosOf(at.substr(comma + 1));
    const std::optional<int64_t> skill = WholeNumber(args.Text(2));
    if (!x || !y || !skill) {
      Eng().console().Line("CHeroSkillTipUI_OnRefresh: no position or skill in \"" + at + "\", \"" + args.Text(2) +
                           "\"; the tip stays closed");
      return;
    }
    // Position and skill are required, but an unreadable level or index falls back to 0.
    ui_tip->CHeroSkillInfoPrefab_Update(*x, *y, *skill, WholeNumber(args.Text(3)).value_or(0),
                                        static_cast<int>(WholeNumber(args.Text(4)).value_or(0)), args.Text(5), args.i);
    Init();
  });
}

SCREEN_MODULE_SETUP(ui_hero_skill, CHeroSkillUI, CHeroSkillTipUI)

}  // namespace game
