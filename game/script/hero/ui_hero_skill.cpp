#include "game/script/hero/ui_hero_skill.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

namespace {

engine::Engine& Eng() { return engine::Engine::Get(); }
CHeroInfoMgr& Heroes() { return game_client::Need(game_client::Client().mgr_hero_info, "mgr_hero_info"); }
HeroPtr RecordByFlag(int64_t id, const std::string& flag) { return g_fnHeroRecord(id, flag == "1"); }

// A position as text: whole numbers without a fraction.
std::string PosText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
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

void CHeroSkillItemPrefab::VirtualScrollListInitFinish() {
  engine::Control* name_field = GetLabel(1);
  engine::Control* name = GetLabel(2);
  engine::Control* name_locked = GetLabel(3);
  engine::Control* text = GetLabel(4);
  engine::Control* text_locked = GetLabel(5);
  engine::Control* icon = GetButton(6);
  engine::Control* frame = GetImage(7);
  engine::Control* lock = GetButton(8);
  engine::Control* lock_img = GetImage(9);
  const bool locked = index > 1 && !skill_unlock;
  name_field->visible = index == 1;
  name->visible = index > 1 && !locked;
  name_locked->visible = locked;
  text->visible = !locked;
  text_locked->visible = locked;
  lock->visible = lock_img->visible = locked;
  icon->grey = frame->grey = locked;
  icon->image = CHeroInfo::GetSkillIcon(hero_skill);
  const std::string skill_name = hero_info->GetSkillName(index);
  for (engine::Control* c : {name_field, name, name_locked}) c->text = skill_name;
  const std::string desc = Heroes().GetSkillDescById(hero_skill, hero_info->GetSoldierName());
  text->text = text_locked->text = desc;
  SetButton(icon, [this](const engine::ControlInput&) { OnSkillClick(); }, EBtnSoundType::Normal);
  SetButton(lock, [this](const engine::ControlInput&) { OnLockClick(); }, EBtnSoundType::Normal);
}

void CHeroSkillItemPrefab::OnSkillClick() {
  const auto [x, y] = GetPosition();
  const double h = GetSize().second;
  const std::string at = PosText(offset_x + x) + "," + PosText(offset_y + y + h);
  Eng().events().Raise(EVTID::HERO_SKILL_TIP_OPEN,
                       engine::Args(static_cast<int>(hero_info->GetId()), at, std::to_string(hero_skill),
                                    std::to_string(hero_info->GetStrengthenLv()), std::to_string(index),
                                    hero_info->GetSoldierName()));
}

void CHeroSkillItemPrefab::OnLockClick() {
  g_fnToolTipTitle(g_tooltip_timeout,
                   g_fnStringFormat("skill_unlock_conditions", g_fnStringFormat("hero_quality_" + std::to_string(index))));
}

void CHeroSkillGroupItemPrefab::VirtualScrollListInitFinish() {
  engine::Control* head = GetButton(1);
  head->image = "/image/icon/hero_head/head_" + std::to_string(hero_id) + ".png";
  const int group = static_cast<int>(group_id);
  SetButton(head, [group](const engine::ControlInput&) {
    Eng().events().Raise(EVTID::HERO_MAIN_OPEN, group);
    Eng().events().Raise(EVTID::HERO_DETAILS_MAIN_CLOSE);
  }, EBtnSoundType::Normal);
}

// ---------------------------------------------------------------- the page

CHeroSkillPrefab::CHeroSkillPrefab(engine::Scene* scene) : CHeroDetailsPrefab(kTypeName) {
  Load(scene, kLayout);
  lb_name = GetLabel(1);
  img_quality = GetImage(2);
  lb_hp = GetLabel(3);
  lb_atk = GetLabel(4);
  img_medal = GetImage(5);
  lb_medal = GetLabel(6);
  img_medal_bg = GetImage(7);
  btn_medal = GetButton(8);
  img_quality_max = GetImage(9);
  img_medal_glow = GetImage(10);
  img_soldier = GetImage(11);
  img_bust = GetImage(12);
  scl_skill = GetScrollList(13);
  scl_skill->list()->SetTemplate(0, kSkillRow);
  scl_member = GetScrollList(14);
  scl_member->list()->SetTemplate(0, kMemberRow);
  lb_group = GetLabel(15);
  lb_list_title = GetLabel(16);
  btn_get = GetButton(17);
  img_stats_bg = GetImage(18);
  par_quality = GetParticle(19);
  for (int id : {3, 4, 20, 21, 11}) stats_y.emplace_back(GetControl(id), GetControl(id)->y);
  SetButton(btn_get, [this](const engine::ControlInput&) {
    if (hero_info) Eng().events().Raise(EVTID::HEROGETWAY_OPEN, static_cast<int>(hero_info->GetId()));
  }, EBtnSoundType::Normal);
  fade_in_set = AddCurveAnimeCtrlSet({18, 3, 4, 13}, "/curve_anim/hero_moveleft.ca", false, false, 1);
  fade_out_set = AddCurveAnimeCtrlSet({18, 3, 4, 13}, "/curve_anim/hero_moveright.ca", false, false, 2, -1);
}

double CHeroSkillPrefab::FadeIn() { return PlayCurveAnimeCtrlSet(fade_in_set); }
double CHeroSkillPrefab::FadeOut() { return PlayCurveAnimeCtrlSet(fade_out_set); }

void CHeroSkillPrefab::CHeroSkillPrefab_SetHeroInfo(HeroPtr record, const std::string& flag) {
  Hold(std::move(record));
  is_max = flag == "1";
  CHeroSkillPrefab_InitPos();
}

void CHeroSkillPrefab::CHeroSkillPrefab_InitPos() {
  img_stats_bg->image = is_max ? "/image/gui_2/xcz_diban_2_1.png" : "/image/gui_2/xcz_diban_2_2.png";
  for (const auto& [control, y] : stats_y) control->y = is_max ? y : y + kStatsDown;
  btn_get->visible = is_max;
}

void CHeroSkillPrefab::CHeroSkillPrefab_Init(std::optional<EHeroEffect> effect) {
  if (!hero_info) return;
  if (effect == EHeroEffect::QualityUp) {
    g_audio.fnStopSfx(-1);
    g_audio.fnPlaySfx("/sound/hero_advanced.wav");
    par_quality->image = g_fnGetQuallityUpEffect(static_cast<int>(hero_info->GetQuality()));
    par_quality->fired = false;
    par_quality->fired = true;
  }
  CHeroSkillPrefab_ImgInit();
  lb_name->text = hero_info->GetName();
  const SHeroGroup* group = Heroes().GetHeroGroupById(hero_info->GetGroupId());
  lb_group->text = group ? g_fnStringFormat(group->group_name) : std::string();
  CHeroSkillPrefab_UpdateScroll(effect.has_value());
  CHeroSkillPrefab_HeroAttrInit(effect);
  lb_list_title->text = g_fnStringFormat("hero_skill_list");
}

void CHeroSkillPrefab::CHeroSkillPrefab_ImgInit() {
  img_soldier->image = hero_info->GetActorImg();
  img_bust->image = hero_info->GetBustImg();
}

void CHeroSkillPrefab::CHeroSkillPrefab_UpdateScroll(bool keep) {
  const double offset = scl_skill->list()->offset;
  ClearScrollList(scl_skill);
  ClearScrollList(scl_member);
  const auto [page_x, page_y] = GetPosition();
  const double x = kDesignWidth / 2 + page_x;
  const double y = g_gui_design_height / 2.0 + page_y;
  const std::vector<int64_t> skills = hero_info->GetSkills();
  for (std::size_t k = 0; k < skills.size(); ++k) {
    const int index = static_cast<int>(k) + 1;
    AddScrollListNode<CHeroSkillItemPrefab>(scl_skill, 0, hero_hold, skills[k], hero_info->GetQuality() >= index, index,
                                            x, y);
  }
  if (const SHeroGroup* group = Heroes().GetHeroGroupById(hero_info->GetGroupId()))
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
    if (!record) return;
    hero_skill->CHeroSkillPrefab_SetHeroInfo(std::move(record), sign);
    Init();
  });
  SetEventCallback(EVTID::HERO_SKILL_CLOSE, [this](const engine::EventArgs&) {
    Eng().events().Raise(EVTID::HERO_SKILL_TIP_CLOSE);
    Close();
  }, false);
  SetEventCallback(EVTID::HERO_INFO_UPDATE, [this](const engine::EventArgs& args) {
    if (HeroPtr record = RecordByFlag(hero_id, sign)) hero_skill->Hold(std::move(record));
    hero_skill->CHeroSkillPrefab_Init(static_cast<EHeroEffect>(args.i));
  }, false);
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
  engine::Control* on = GetLabel(1);
  engine::Control* off = GetLabel(2);
  on->visible = available;
  off->visible = !available;
  (available ? on : off)->text = Heroes().GetSkillDescById(hero_skill, soldier_name);
}

CHeroSkillInfoPrefab::CHeroSkillInfoPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  lb_name_field = GetLabel(1);
  lb_name = GetLabel(2);
  lb_type = GetLabel(3);
  img_icon = GetImage(4);
  img_bg = GetImage(5);
  scl_text = GetScrollList(6);
  scl_text->list()->SetTemplate(0, kTextRow);
}

void CHeroSkillInfoPrefab::CHeroSkillInfoPrefab_SetBasePos(double x, double y) {
  base_x = x;
  base_y = y;
}

void CHeroSkillInfoPrefab::CHeroSkillInfoPrefab_UpdateGuiPos() {
  double y = base_y;
  if (y + img_bg->height > g_gui_design_height) y = g_gui_design_height - img_bg->height;
  SetPosition(base_x, y);
}

void CHeroSkillInfoPrefab::CHeroSkillInfoPrefab_Update(double x, double y, int64_t skill, int64_t level, int index,
                                                        const std::string& soldier, int64_t hero_id) {
  engine::Control* name = index == 1 ? lb_name_field : lb_name;
  lb_name_field->visible = index == 1;
  lb_name->visible = index != 1;
  const CHeroInfo* max = Heroes().GetHeroMaxInfoById(hero_id);
  if (!max) return;
  img_icon->image = CHeroInfo::GetSkillIcon(skill);
  name->text = max->GetSkillName(index);
  lb_type->text = Heroes().GetSkillTypeName(skill);
  ClearScrollList(scl_text);
  CHeroSkillInfoPrefab_SetBasePos(x, y);
  CHeroSkillInfoPrefab_UpdateGuiPos();
  AddScrollListNode<CHeroSkillInfoItemPrefab>(scl_text, 0, index, level, skill, soldier);
}

CHeroSkillTipUI::CHeroSkillTipUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  ui_bg = CreatePrefab<CVanoCommonBgPrefab>(gui_scene, EBgPrefabType::None, std::nullopt,
                                            CVanoCommonBgPrefab::TabSelectedFn{},
                                            [] { Eng().events().Raise(EVTID::HERO_SKILL_TIP_CLOSE); });
  ui_tip = CreatePrefab<CHeroSkillInfoPrefab>(gui_scene);
  ui_bg->Visible(false);
  ui_tip->Visible(false);
  SetEventCallback(EVTID::HERO_SKILL_TIP_OPEN, [this](const engine::EventArgs& args) {
    if (ui_tip->GetVisible()) {
      Close();
      return;
    }
    const std::string& at = args.Text(1);
    const std::size_t comma = at.find(',');
    const std::optional<double> x = comma == std::string::npos ? std::nullopt : PosOf(at.substr(0, comma));
    const std::optional<double> y = comma == std::string::npos ? std::nullopt : PosOf(at.substr(comma + 1));
    const std::optional<int64_t> skill = WholeNumber(args.Text(2));
    if (!x || !y || !skill) {
      Eng().console().Line("CHeroSkillTipUI_OnRefresh: no position or skill in \"" + at + "\", \"" + args.Text(2) +
                           "\"; the tip stays closed");
      return;
    }
    ui_tip->CHeroSkillInfoPrefab_Update(*x, *y, *skill, WholeNumber(args.Text(3)).value_or(0),
                                        static_cast<int>(WholeNumber(args.Text(4)).value_or(0)), args.Text(5), args.i);
    Init();
  });
  SetEventCallback(EVTID::HERO_SKILL_TIP_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

void CHeroSkillTipUI::VirtualShow() {
  ui_bg->Visible(true, true);
  ui_tip->Visible(true, true);
}

void CHeroSkillTipUI::VirtualHide() {
  ui_tip->Visible(false);
  ui_bg->Visible(false);
}

namespace ui_hero_skill {
void Init() {
  g_fnCheckCallUI<CHeroSkillUI>();
  g_fnCheckCallUI<CHeroSkillTipUI>();
}
}  // namespace ui_hero_skill

}  // namespace game
