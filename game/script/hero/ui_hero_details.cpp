/*
 * Draws the hero details window and its develop page, and turns taps into events and requests. The
 * window holds the chosen hero and tab, and opens or closes a page by raising the events named in
 * the tab table. The develop page holds one hero record, redraws from it on HERO_INFO_UPDATE, and
 * sends upgrades through game_client::Heroes() without changing the record itself. Experience
 * gains are played as bar laps: each PROGRESSBAR_ROLL_AROUND event advances the shown level, so
 * last_lv, last_exp, around and laps_done must be set before the bar starts.
 */
#include "game/script/hero/ui_hero_details.h"

#include <algorithm>
#include <set>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/building/building_info.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/held_counts.h"
#include "game/script/common/ui_timer.h"
#include "game/script/effect/effect_drama_config.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_ways.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

std::string Slash(int64_t n) { return g_fnStringFormat("lang_common_slash") + g_fnConvertUnitByDigit(n, 6); }
// Drops the flag before raising it, so that a particle whose flag is already up still sees a
// change and plays again.
void Fire(engine::Control* particle) {
  particle->fired = false;
  particle->fired = true;
}
void StopAndPlay(const char* sound) {
  g_audio.fnStopSfx(-1);
  g_audio.fnPlaySfx(sound);
}
// A threshold of zero or less gives an empty share instead of a division by zero. The result is
// not clamped; callers that feed the bar clamp it to 0..1.
double Share(int64_t exp, int64_t full) { return full > 0 ? static_cast<double>(exp) / static_cast<double>(full) : 0.0; }

constexpr const char* kMoveLeft = "/curve_anim/hero_moveleft.ca";
constexpr const char* kMoveRight = "/curve_anim/hero_moveright.ca";
constexpr double kBarTime = 1.1;
// The lap handler reads a level's experience threshold for the label only while the shown level is
// below this bound.
constexpr int64_t kLastLevel = 2 * g_building_max_lv;

// The key is the tab id that the window keeps in tab_sel, and page is the path by which
// OnTabChanged finds the prefab to slide out.
const CSideTabRow kTabs[] = {
    {.key = 1, .selected_img = "/image/gui_2/tab_hero_develop_1.png",
     .unselected_img = "/image/gui_2/tab_hero_develop_0.png", .title_key = "hero_develop",
     .open_event = EVTID::HERO_DEVELOP_OPEN, .close_event = EVTID::HERO_DEVELOP_CLOSE,
     .kind = static_cast<int>(EHeroDevelopTabType::HeroDevelop), .page = "CHeroDevelopUI/CHeroDevelopPrefab"},
    {.key = 2, .selected_img = "/image/gui_2/tab_hero_skill_1.png",
     .unselected_img = "/image/gui_2/tab_hero_skill_0.png", .title_key = "hero_skill",
     .open_event = EVTID::HERO_SKILL_OPEN, .close_event = EVTID::HERO_SKILL_CLOSE,
     .kind = static_cast<int>(EHeroDevelopTabType::HeroSkill), .page = "CHeroSkillUI/CHeroSkillPrefab"},
};

// Recharge activity kinds whose rewards never hold medals.
const std::set<int32_t> kNoMedalKinds = {1000, 1001, 1005, 1006, 1007};

}  // namespace

// Looks in the table of maximum-level records when max is set, otherwise among the heroes the
// player owns. A hero that is not in the chosen table gives null, which callers must test.
HeroPtr g_fnHeroRecord(int64_t hero_id, bool max) {
  const CHeroInfoMgr& heroes = game_client::Heroes();
  const std::map<int64_t, HeroPtr>& records = max ? heroes.arr_hero_max : heroes.arr_hero_have_got;
  const auto it = records.find(hero_id);
  return it == records.end() ? nullptr : it->second;
}

// The pointer leads into the constant table, so it stays valid for the whole run; an unknown id
// gives null.
const CSideTabRow* g_fnHeroDetailsTab(int tab_id) {
  for (const CSideTabRow& t : kTabs)
    if (t.key == tab_id) return &t;
  return nullptr;
}

// Spends the items from the last to the first, so the list must run from the smallest value to the
// largest, with index 0 as the unit that rounds up. A rest below zero is the overshoot; above
// zero, the stock fell short. With 5 items of 100 and 3 of 1000, a target of 2350 takes two of
// 1000, then four of 100, and leaves a rest of -50.
SHeroExpPlan g_fnHeroUseExpPlan(const std::vector<SHeroExpItem>& items, int64_t target) {
  SHeroExpPlan out;
  out.rest = target;
  // Every id gets an entry, so the plan also lists items of which none are used.
  for (const SHeroExpItem& item : items) out.plan[item.id] = 0;
  bool stock_above = false;
  for (std::size_t k = items.size(); k-- > 0;) {
    if (out.rest <= 0) break;
    const SHeroExpItem& item = items[k];
    int64_t& planned = out.plan[item.id];
    if (item.value <= 0) continue;
    if (item.value < out.rest) {
      // Larger items round down and leave the remainder to smaller ones; only the smallest rounds
      // up, as nothing below it could fill the gap. A rest of 350 takes four items of 100.
      const int64_t whole = k == 0 ? (out.rest + item.value - 1) / item.value : out.rest / item.value;
      // Capped by the stock that is not yet planned, so a short supply leaves part of the rest
      // open.
      const int64_t c = std::max<int64_t>(0, std::min(whole, item.count - planned));
      if (out.rest - c * item.value <= 0) {
        planned += c;
        out.rest -= c * item.value;
        break;
      }
      if (k == 0) {
        // The smallest items cannot cover the rest. If the next larger kind has one left, that one
        // replaces them all: with only two items of 100 for a rest of 350, a third item of 1000 is
        // planned, no item of 100 is used, and the rest ends at -650.
        if (stock_above && items.size() > 1) {
          out.plan[items[1].id] += 1;
          out.rest -= items[1].value;
        } else {
          planned += c;
          out.rest -= c * item.value;
        }
        break;
      }
      planned += c;
      out.rest -= c * item.value;
      // Overwritten at each larger item, so at index 0 it normally speaks of items[1], the kind
      // that can be topped up by one.
      stock_above = item.count - planned > 0;
    } else if (k == 0) {
      planned += 1;
      out.rest -= item.value;
      break;
    } else {
      // An item worth the whole rest or more is passed over in favour of smaller ones, and only
      // its stock is remembered for the top-up.
      stock_above = item.count > 0;
    }
  }
  return out;
}

// Takes the list by value because it sorts it: the lowest id that fits wins, whatever order the
// caller had. A fit is a reward of the hero itself or of its shard, whose item id is
// kHeroShardOffset plus the hero id.
std::optional<int32_t> g_fnHeroMedalActivity(std::vector<SHeroMedalActivity> activities, int64_t hero_id) {
  std::sort(activities.begin(), activities.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  for (const SHeroMedalActivity& a : activities) {
    if (kNoMedalKinds.contains(a.kind) || !a.started) continue;
    if (a.reward_type == static_cast<int>(EBonusType::Hero)) {
      if (a.reward_sub_type == hero_id) return a.id;
    } else if (a.reward_type == static_cast<int>(EBonusType::Item)) {
      if (a.reward_sub_type == kHeroShardOffset + hero_id) return a.id;
    } else {
      // A reward of neither type ends the whole search here, so activities with higher ids are not
      // looked at.
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- the page base

void CHeroDetailsPrefab::CHeroDetailsPrefab_GetQualityMaterial() {
  // The hero's id range decides the way: below 40 the material tip opens at once, 71 to 79 asks
  // the server for the activity, and the others look for a running offer that gives the medal,
  // with the tip as the fallback.
  if (!hero_info) return;
  const int64_t h = hero_info->GetId();
  if (h < 40) {
    Raise(EVTID::HERO_DEVELOP_GET_TIP_OPEN, static_cast<int>(hero_info->GetQualityMaterialId()));
    return;
  }
  if (h >= 71 && h <= 79) {
    game_client::Heroes().SendGetActivity(h);
    return;
  }
  // Offers carry no kind of their own, so the id is passed as both id and kind, which lets the
  // excluded kinds filter offers by id. They count as started because CurrentOffers returns
  // running ones.
  std::vector<SHeroMedalActivity> activities;
  for (const hero_ways::SOffer& a : hero_ways::CurrentOffers())
    activities.push_back({a.id, a.id, true, static_cast<int>(a.reward_type), a.reward_item});
  if (const std::optional<int32_t> id = g_fnHeroMedalActivity(std::move(activities), h)) {
    Raise(EVTID::RECHARGE_ACTIVITY_OPEN, *id);
    Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, *id);
    return;
  }
  Raise(EVTID::HERO_DEVELOP_GET_TIP_OPEN, static_cast<int>(hero_info->GetQualityMaterialId()));
}

void CHeroDetailsPrefab::CHeroDetailsPrefab_QualityUp() {
  if (hero_info) game_client::Heroes().SendQualityUpgrade(hero_info->GetId());
}

void CHeroDetailsPrefab::CHeroDetailsPrefab_UpdateQuality() {
  if (!hero_info) return;
  const SPageControls header = Shared();
  // A quality without a colour entry leaves the name in its former colours; the quality image
  // below is set either way.
  if (const std::optional<SHeroQualityColor> colour = EHeroQualityColor(static_cast<int>(hero_info->GetQuality()))) {
    const auto& [t, b] = *colour;
    g_fnUtilsGuiSetForegroundColor(header.lb_name, EColorType::Rgb255(t[0], t[1], t[2]));
    g_fnUtilsGuiSetBackgroundColor(header.lb_name, EColorType::Rgb255(b[0], b[1], b[2]));
  }
  header.img_quality->image = hero_info->GetSeJieImg();
}

// Counts the two labels from their shown numbers to the record's, but only for the three effects
// that change stats and only while the page is visible. In any other case the numbers are written
// directly.
void CHeroDetailsPrefab::CHeroDetailsPrefab_UpdateHeroHpAndAtk(EHeroEffect effect) {
  if (!hero_info) return;
  const SPageControls header = Shared();
  engine::Control* lb_hp = header.lb_hp;
  engine::Control* lb_atk = header.lb_atk;
  const auto [hp, atk] = hero_info->GetHpAndAtk();
  const bool animated =
      (effect == EHeroEffect::PutEquip || effect == EHeroEffect::QualityUp || effect == EHeroEffect::EXpChange) &&
      GetVisible();
  if (!animated) {
    lb_hp->text = g_fnNumberToSeparatorString(hp);
    lb_atk->text = g_fnNumberToSeparatorString(atk);
    return;
  }
  // The start values below are read back from the label text, so a count still running has to be
  // finished first; otherwise the new one would start from a number in between.
  if (hp_atk_drama) FastRunFinishDrama(*hp_atk_drama);
  const int64_t old_hp = g_fnThousandsStringToNumber(lb_hp->text).value_or(0);
  const int64_t old_atk = g_fnThousandsStringToNumber(lb_atk->text).value_or(0);
  CLabelNumAnimDrama counts;
  std::vector<engine::DramaNode> nodes;
  // An equipment change gets an empty node in front of the counts; the other effects start
  // counting without it.
  if (effect == EHeroEffect::PutEquip) nodes.push_back(g_fnMakeDramaTableEx(0.5, GetHandle(), -1, "empty", ""));
  // A stat that did not change gets no count, but both labels still receive the closing curve
  // below.
  if (old_hp != hp) counts.AddOneLabel(GetHandle(), lb_hp->id, old_hp, hp, "");
  if (old_atk != atk) counts.AddOneLabel(GetHandle(), lb_atk->id, old_atk, atk, "");
  nodes.insert(nodes.end(), counts.drama_table.begin(), counts.drama_table.end());
  nodes.push_back(g_fnMakeDramaTableEx(1, GetHandle(), -1, "empty", ""));
  nodes.push_back(g_fnMakeDramaTableEx(0.2, GetHandle(), -1, "empty", ""));
  for (engine::Control* c : {lb_hp, lb_atk})
    nodes.push_back(g_fnMakeDramaTableEx(0, GetHandle(), c->id, "curve_anim", "/curve_anim/hp_atk_show.ca"));
  // The id is held only while the drama runs, so a set hp_atk_drama means there is something to
  // finish early.
  hp_atk_drama = PlayUIDrama(nodes, [this] { hp_atk_drama.reset(); });
}

void CHeroDetailsPrefab::CHeroDetailsPrefab_UpdateHeroMedal() {
  if (!hero_info) return;
  const SPageControls header = Shared();
  header.img_medal->image = hero_info->GetMedalImg();
  const int64_t count = game_client::Pack().GetItemCountById(hero_info->GetMedalId());
  // Cleared before the quality test, since the branch for the highest quality returns without
  // reaching the line that sets the glow.
  header.img_medal_glow->visible = false;
  if (hero_info->GetQuality() >= kHeroMaxQuality) {
    header.btn_medal->visible = false;
    header.lb_medal->text = g_fnStringFormat("hero_quality_max");
    header.img_medal_bg->image = "/image/gui_2/xcz_diban7.png";
    header.img_quality_max->visible = true;
    return;
  }
  header.btn_medal->visible = true;
  header.img_quality_max->visible = false;
  const int64_t cost = hero_info->GetQualityUpNum();
  header.lb_medal->text = std::to_string(count) + g_fnStringFormat("lang_common_slash") + std::to_string(cost);
  // Holding exactly the cost is enough: 50 of 50 makes the button upgrade, 49 of 50 makes it lead
  // to where medals come from.
  const bool enough = count >= cost;
  header.img_medal_bg->image = enough ? "/image/gui_2/xcz_diban6.png" : "/image/gui_2/xcz_diban8.png";
  header.img_medal_glow->visible = enough;
  // The handler keeps the answer from this draw, not a live count. The page must therefore call
  // this method again when held items change, or the button would act on an old count.
  SetButton(header.btn_medal, [this, enough](const engine::ControlInput&) {
    if (enough) CHeroDetailsPrefab_QualityUp();
    else CHeroDetailsPrefab_GetQualityMaterial();
  }, EBtnSoundType::Normal);
}

// Both directions move the same controls: the shared stats and one control of the page's own,
// given as beside. Needs the page's layout to be loaded, because it reads the control ids.
void CHeroDetailsPrefab::MakeSlideSets(engine::Control* beside) {
  const SPageControls page = Shared();
  const std::vector<int> sliding = {page.img_stats_bg->id, page.lb_hp->id, page.lb_atk->id, beside->id};
  fade_in_set = AddCurveAnimeCtrlSet(sliding, kMoveLeft, false, false, 1);
  fade_out_set = AddCurveAnimeCtrlSet(sliding, kMoveRight, false, false, 2, -1);
}

double CHeroDetailsPrefab::FadeIn() { return PlayCurveAnimeCtrlSet(fade_in_set); }
// The returned time matters to the window, which waits that long before it closes this page and
// opens the next.
double CHeroDetailsPrefab::FadeOut() { return PlayCurveAnimeCtrlSet(fade_out_set); }

// The button that tells how to get the hero appears only for a maximum-level record.
void CHeroDetailsPrefab::ShowRecordKind(bool max) {
  const SPageControls page = Shared();
  page.img_stats_bg->image = max ? "/image/gui_2/xcz_diban_2_1.png" : "/image/gui_2/xcz_diban_2_2.png";
  page.btn_get->visible = max;
}

// Reads hero_info without a test, so a record must be held before the call.
void CHeroDetailsPrefab::ShowHeroImages() {
  const SPageControls page = Shared();
  page.img_soldier->image = hero_info->GetActorImg();
  page.img_bust->image = hero_info->GetBustImg();
}

void CHeroDetailsPrefab::PlayQualityUp() {
  engine::Control* effect = Shared().par_quality;
  StopAndPlay("/sound/hero_advanced.wav");
  // The image depends on the quality after the upgrade, so the record has to be the updated one by
  // now, and the image must be set before the particle fires.
  effect->image = g_fnGetQuallityUpEffect(static_cast<int>(hero_info->GetQuality()));
  Fire(effect);
}

// ---------------------------------------------------------------- the develop page

CHeroDevelopPrefab::CHeroDevelopPrefab(engine::Scene* scene) : CHeroDetailsPrefab(kTypeName) {
  // The loops and curve sets below use the controls and their ids, so the layout has to be loaded
  // first.
  Load(scene, kLayout);
  for (int k = 1; k <= 6; ++k) {
    // Slots are numbered from 1 in tags, handlers and events, while the control arrays start at 0.
    const std::size_t at = static_cast<std::size_t>(k - 1);
    btn_slot[at]->tag = k;
    btn_equipped[at]->tag = k;
    btn_plus[at]->tag = k;
    SetButton(btn_slot[at], [this, k](const engine::ControlInput&) { CHeroDevelopPrefab_GetEquip(k); },
              EBtnSoundType::Normal);
    SetButton(btn_plus[at], [this, k](const engine::ControlInput&) { CHeroDevelopPrefab_GetEquip(k); },
              EBtnSoundType::Normal);
    SetButton(btn_equipped[at], [this, k](const engine::ControlInput&) { CHeroDevelopPrefab_CheckEquip(k); },
              EBtnSoundType::Normal);
  }
  SetButton(btn_rank, [this](const engine::ControlInput&) { CHeroDevelopPrefab_StrengthenLvUp(); }, EBtnSoundType::Normal);
  SetButton(btn_exp, [this](const engine::ControlInput&) { CHeroDevelopPrefab_ChickExp(); }, EBtnSoundType::Normal);
  // The experience button is this page's own part of the slide, next to the shared stats.
  MakeSlideSets(btn_exp);
  strength_set = AddCurveAnimeCtrlSet({btn_rank->id, par_rank->id}, "/curve_anim/hero_scale.ca", true);
}

void CHeroDevelopPrefab::VirtualShowed() {
  par_level_up->fired = false;
  // Passes still owed by an earlier bar are forgotten when the page is shown, so that they cannot
  // swallow laps of a new one.
  stale_passes = 0;
}

double CHeroDevelopPrefab::FadeOut() {
  // The slots stay grey until CHeroDevelopPrefab_UpdateEquip draws them again, which sets the flag
  // for each slot anew.
  for (engine::Control* slot : btn_slot) slot->grey = true;
  return CHeroDetailsPrefab::FadeOut();
}

// Needs a record that is not null, as it is read right after Hold. The order counts: is_max must
// be set before CHeroDevelopPrefab_InitPos reads it, and the full redraw comes last.
void CHeroDevelopPrefab::CHeroDevelopPrefab_Init(HeroPtr record, std::optional<int> max) {
  Hold(std::move(record));
  if (hero_info->GetShowSign()) {
    btn_get->text = g_fnStringFormat("already_get_hero");
    SetButton(
        btn_get, [](const engine::ControlInput&) { Tip(g_fnStringFormat("already_gotten_hero")); },
        EBtnSoundType::Normal);
  } else {
    btn_get->text = g_fnStringFormat("how_to_get_hero");
    // The id is copied into the handler, which then does not depend on the record the page holds
    // when the button is tapped.
    const int id = static_cast<int>(hero_info->GetId());
    SetButton(btn_get, [id](const engine::ControlInput&) { Raise(EVTID::HEROGETWAY_OPEN, id); }, EBtnSoundType::Normal);
  }
  is_max = max;
  CHeroDevelopPrefab_InitPos();
  CHeroDevelopPrefab_OtherInit();
  CHeroDevelopPrefab_UpdateAll(std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
}

void CHeroDevelopPrefab::CHeroDevelopPrefab_InitPos() { ShowRecordKind(is_max.has_value()); }

void CHeroDevelopPrefab::CHeroDevelopPrefab_OtherInit() {
  lb_name->text = hero_info->GetName();
  ShowHeroImages();
}

// Has two separate paths. An experience change only starts the bar, the label and the stats count,
// then returns; every other effect redraws the whole page. For the experience change, b and c
// carry the old experience and level as text; for put equipment, a is the item id.
void CHeroDevelopPrefab::CHeroDevelopPrefab_UpdateAll(std::optional<EHeroEffect> effect, std::optional<int64_t> a,
                                                      std::optional<std::string> b, std::optional<std::string> c,
                                                      bool after_event) {
  if (!hero_info) return;
  if (effect == EHeroEffect::EXpChange) {
    // Must run before last_exp and last_lv are overwritten and new laps are counted, so that the
    // old bar's remaining passes are booked against the old lap counts.
    FinishDramas();
    // Text that is missing or not a whole number leaves the last shown value as the starting
    // point.
    if (b) {
      if (const std::optional<int64_t> v = WholeNumber(*b)) last_exp = *v;
    }
    if (c) {
      if (const std::optional<int64_t> v = WholeNumber(*c)) last_lv = *v;
    }
    lb_level->text = g_fnHeroLevelText(last_lv);
    lb_next_exp->text = Slash(hero_info->GetUpLevelExp(last_lv));
    // A level below the shown one counts as no gain, so the number of laps cannot be negative.
    const int64_t gained = std::max<int64_t>(0, hero_info->GetLevel() - last_lv);
    threshold_value = 9;
    // Levels per lap, with at most nine laps: a gain of 5 plays five laps of one level, and a gain
    // of 20 gives 20 / 9 = 2 levels per lap.
    pre_lv = gained <= threshold_value ? 1 : gained / threshold_value;
    // At the highest level the bar ends full, whatever experience the record still carries.
    const double target = hero_info->GetLevel() >= kHeroMaxLevel
                              ? 1.0
                              : Share(hero_info->GetEXP(), hero_info->GetUpLevelExp());
    // Comes before CHeroDevelopPrefab_DateInit, which uses the shares s0 and s1 computed here to
    // time the label.
    CHeroDevelopPrefab_CreatDramaData(target, gained);
    CHeroDevelopPrefab_DateInit();
    if (gained > 0) {
      g_audio.fnPlaySfx("/sound/gethero_bgl.wav");
      Fire(par_level_up);
      CHeroDetailsPrefab_UpdateHeroHpAndAtk(EHeroEffect::EXpChange);
    }
    return;
  }
  const EHeroEffect e = effect.value_or(EHeroEffect::None);
  if (e == EHeroEffect::QualityUp) PlayQualityUp();
  // The item id is passed on only for put equipment, so other redraws do not replay the unlock
  // effects.
  CHeroDevelopPrefab_UpdateEquip(e == EHeroEffect::PutEquip ? a : std::nullopt);
  CHeroDetailsPrefab_UpdateHeroMedal();
  CHeroDetailsPrefab_UpdateHeroHpAndAtk(e);
  // While the bar laps, its last lap draws the level and experience; an earlier redraw would
  // show the new level before the laps end.
  if (!drama_id || laps_done >= around) CHeroDevelopPrefab_UpdateHeroExp();
  CHeroDevelopPrefab_UpdateHeroStrength(e == EHeroEffect::StrengthenLvUp);
  CHeroDetailsPrefab_UpdateQuality();
  // A delayed check from an earlier redraw is dropped first; otherwise several could be pending at
  // once.
  CTimerData::Singleton().RemoveFun(strength_timer);
  strength_timer.reset();
  if (after_event) {
    CurveAnimStrength(true);
  } else {
    strength_timer = CTimerData::Singleton().AddFun(0.5, [alive = Alive(), this](const std::vector<Value>&) {
      // The timer may outlive the page, so the weak token is tested before any member is touched.
      if (alive.expired()) return;
      strength_timer.reset();
      CurveAnimStrength(false);
    });
  }
}

void CHeroDevelopPrefab::CHeroDevelopPrefab_UpdateHeroExp() {
  const int64_t level = hero_info->GetLevel();
  lb_level->text = g_fnHeroLevelText(level);
  // The drawn level and experience become the starting point of the next bar, so this method must
  // not run in the middle of the laps.
  last_lv = level;
  if (level >= kHeroMaxLevel) {
    lb_exp->visible = false;
    lb_next_exp->visible = false;
    pgb_exp->progress = 1;
  } else {
    lb_exp->visible = true;
    lb_next_exp->visible = true;
    lb_exp->text = g_fnConvertUnitByDigit(hero_info->GetEXP(), 6);
    lb_next_exp->text = Slash(hero_info->GetUpLevelExp(level));
    pgb_exp->progress = std::clamp(Share(hero_info->GetEXP(), hero_info->GetUpLevelExp()), 0.0, 1.0);
    last_exp = hero_info->GetEXP();
  }
  par_exp_ready->fired = hero_info->CheckCanUpgrade();
}

// In the animated case the old text and rank image stay until the drama ends, and the second
// particle follows by timer after 1.2 seconds. The new text and image are copied now, so a later
// change of the record does not alter what this upgrade shows.
void CHeroDevelopPrefab::CHeroDevelopPrefab_UpdateHeroStrength(bool animated) {
  const std::string text = g_fnStringFormat("hero_strengthen_lv", hero_info->GetStrengthenLvDesc());
  const std::string image = hero_info->GetRankImg();
  if (!animated) {
    lb_strengthen->text = text;
    btn_rank->image = image;
    return;
  }
  StopAndPlay("/sound/attack_boss1_03.wav");
  Fire(par_rank_burst);
  // A second upgrade within the delay restarts the wait instead of firing the particle twice.
  CTimerData::Singleton().RemoveFun(rank_timer);
  std::vector<engine::DramaNode> nodes = {
      g_fnMakeDramaTableEx(1, GetHandle(), lb_strengthen->id, "empty", ""),
  };
  PlayUIDrama(nodes, [this, text, image] {
    lb_strengthen->text = text;
    btn_rank->image = image;
  });
  rank_timer = CTimerData::Singleton().AddFun(1.2, [alive = Alive(), this](const std::vector<Value>&) {
    if (alive.expired()) return;
    rank_timer.reset();
    par_rank_up->image = "/effect/ui_hero_zhujiemian07.par";
    Fire(par_rank_up);
  });
}

// Each slot ends in one of four states: marked as put, grey with one of two plus images, or plain
// grey. The marks are more than decoration, as ShownMarks counts them to decide whether
// strengthening is allowed.
void CHeroDevelopPrefab::CHeroDevelopPrefab_UpdateEquip(std::optional<int64_t> put_item) {
  // Everything is hidden first, so the branches below only have to switch on what applies.
  for (std::size_t at = 0; at < btn_equipped.size(); ++at) btn_equipped[at]->visible = btn_plus[at]->visible = false;
  const std::array<int64_t, 6> need = hero_info->GetNeedUpItem();
  const std::vector<int64_t>& put = hero_info->GetStrengthenItem();
  for (int k = 1; k <= 6; ++k) {
    const int64_t item_id = need[static_cast<std::size_t>(k - 1)];
    const std::size_t at = static_cast<std::size_t>(k - 1);
    engine::Control* slot = btn_slot[at];
    engine::Control* mark = btn_equipped[at];
    engine::Control* plus = btn_plus[at];
    slot->image = game_client::Pack().GetItemImgById(item_id);
    slot->grey = false;
    // At the highest strengthening level each slot counts as filled, whatever the list of put
    // items holds.
    if (hero_info->GetStrengthenLv() >= kHeroMaxStrengthenLv) {
      mark->visible = true;
      continue;
    }
    if (std::find(put.begin(), put.end(), item_id) != put.end()) {
      mark->visible = true;
      // The effects play only for the item just put; with no item given the comparison is false
      // for each slot.
      if (put_item == item_id) {
        StopAndPlay("/sound/ui_unlocked.wav");
        Fire(par_unlock[at]);
        Fire(par_common);
      }
      continue;
    }
    slot->grey = true;
    bool available = game_client::Pack().GetItemCountById(item_id) > 0;
    if (!available) {
      const ItemPtr item = game_client::Pack().FindItemById(item_id);
      const auto parts = item ? item->GetItemComposeList() : std::vector<std::pair<int32_t, int32_t>>{};
      // An item can also be offered when it can be composed: each part must be held in the needed
      // number, so 2 held of 3 needed is not enough. The test for an empty list is needed because
      // all_of is true for one, and an item without a recipe would count as available.
      available = !parts.empty() && std::all_of(parts.begin(), parts.end(), [](const auto& p) {
        return game_client::Pack().GetItemCountById(p.first) >= p.second;
      });
    }
    if (!available) continue;
    plus->visible = true;
    // Availability decides whether a plus appears; the hero's level against the slot's unlock
    // level only picks its image.
    plus->image = hero_info->GetEquipUnlockLevelevelBySort(k) <= hero_info->GetLevel() ? "/image/gui_2/xcz_lvjiahao.png"
                                                                                       : "/image/gui_2/xcz_huangjiahao.png";
  }
}

// Reads the state from the visible marks, so its result is only as fresh as the last
// CHeroDevelopPrefab_UpdateEquip.
int CHeroDevelopPrefab::ShownMarks() const {
  int n = 0;
  for (const engine::Control* mark : btn_equipped) n += mark->visible ? 1 : 0;
  return n;
}

void CHeroDevelopPrefab::CurveAnimStrength(bool) {
  if (!hero_info) return;
  // Six marks alone do not suffice: a hero at the highest strengthening level shows all six as
  // well, and a maximum-level record is for viewing only.
  const bool ready = ShownMarks() == 6 && !is_max && hero_info->GetStrengthenLv() < kHeroMaxStrengthenLv;
  if (ready) {
    par_rank->visible = true;
    PlayCurveAnimeCtrlSet(strength_set);
  } else {
    btn_rank->StopCurve();
    par_rank->StopCurve();
    par_rank->visible = false;
  }
}

void CHeroDevelopPrefab::CHeroDevelopPrefab_GetEquip(int slot) {
  if (!hero_info || hero_info->GetStrengthenLv() >= kHeroMaxStrengthenLv) return;
  // The slot is 1 to 6 as set in the constructor; any other number would read outside the array.
  const int64_t item = hero_info->GetNeedUpItem()[static_cast<std::size_t>(slot - 1)];
  Raise(EVTID::HERO_DEVELOP_EQUIP_TIP_OPEN,
        engine::Args(static_cast<int>(item), std::to_string(slot), std::to_string(hero_info->GetId())));
}

void CHeroDevelopPrefab::CHeroDevelopPrefab_CheckEquip(int slot) {
  if (!hero_info) return;
  const int64_t item = hero_info->GetNeedUpItem()[static_cast<std::size_t>(slot - 1)];
  // Raises the same event as CHeroDevelopPrefab_GetEquip, with two more texts: a "1", and the
  // maximum-record flag, empty for an owned hero.
  Raise(EVTID::HERO_DEVELOP_EQUIP_TIP_OPEN,
        engine::Args(static_cast<int>(item), std::to_string(slot), std::to_string(hero_info->GetId()), "1",
                     is_max ? std::to_string(*is_max) : std::string()));
}

void CHeroDevelopPrefab::CHeroDevelopPrefab_StrengthenLvUp() {
  if (!hero_info || hero_info->GetStrengthenLv() >= kHeroMaxStrengthenLv) return;
  if (ShownMarks() < 6) {
    Tip(g_fnStringFormat("please_put_all_equip"));
    return;
  }
  game_client::Heroes().SendStrengthenUpgrade(hero_info->GetId());
}

// Spends items for one level at a time. The checks run in order: highest level, no experience item
// in the pack, then experience not usable; the last two each point the player to a building. A
// plan that overshoots the current limit is sent only after a confirmation.
void CHeroDevelopPrefab::CHeroDevelopPrefab_ChickExp() {
  if (!hero_info || hero_info->GetLevel() >= kHeroMaxLevel) return;
  const auto building_tip = [](EBuildingType kind, const char* title, const char* text) {
    Raise(EVTID::GOTO_BUILDING_TIP_OPEN, engine::Args(0, std::to_string(static_cast<int>(kind)), "", title, text));
  };
  if (!game_client::Pack().HaveHeroExpItem()) {
    building_tip(EBuildingType::VirtualScreen, "hero_to_pve_title", "hero_to_pve_desc");
    return;
  }
  if (!hero_info->CanUseExp()) {
    building_tip(EBuildingType::CommandPost, "hero_to_upgrade_building_title", "hero_to_upgrade_building_desc");
    return;
  }
  int64_t target = hero_info->GetUpLevelExp() - hero_info->GetEXP();
  // At the hero's current level limit the target stops one point short of the next level: with
  // 1000 needed and 400 held it is 599 instead of 600.
  if (hero_info->GetLevel() == hero_info->GetMaxLv()) target -= 1;
  std::vector<ItemPtr> owned;
  for (const auto& [id, item] :
       game_client::Pack().GetAllTypeItemList(static_cast<int>(EItemType::HeroMaterial), EItemSubType::Hero_Exp))
    owned.push_back(item);
  std::vector<SHeroExpItem> list;
  // g_fnHeroUseExpPlan relies on this order, as it spends from the end of the list and rounds up
  // with the first entry.
  for (const ItemPtr& item : CBackPack::GetItemOrderArr(std::move(owned)))
    list.push_back({item->GetItemId(), item->GetUseValue(), item->GetItemNum()});
  if (list.empty()) return;
  const SHeroExpPlan plan = g_fnHeroUseExpPlan(list, target);
  // target minus rest is the experience the plan really gives. With room for 599 and six items of
  // 100, the rest is -1, the plan gives 600, and the result is -1: one point would be lost.
  const int64_t waste = hero_info->GetExpNumToCurMax() - (target - plan.rest);
  const int64_t id = hero_info->GetId();
  if (waste >= 0) {
    game_client::Heroes().SendUseExpItem(plan.plan, id, false);
    return;
  }
  g_fnTooltipTitleOkCancel(
      0, g_fnStringFormat("hero_use_exp_remain_desc", std::to_string(-waste)),
      [items = plan.plan, id] { game_client::Heroes().SendUseExpItem(items, id, false); },
      std::string("hero_use_exp_remain_title"));
}

void CHeroDevelopPrefab::FinishDramas() {
  if (drama_id) {
    // A bar finished at once still raises its remaining passes; they belong to no new lap.
    stale_passes += std::max(0, around - laps_done);
    // Runs after the count above, so passes raised during this call already find themselves marked
    // as stale. With 2 of 5 laps done, three passes are to be ignored.
    FastRunFinishDrama(*drama_id);
  }
  if (label_drama_id) FastRunFinishDrama(*label_drama_id);
  drama_id.reset();
  label_drama_id.reset();
}

// Splits the gain into laps and starts the bar. A gain of 20 with pre_lv 2 gives nine laps: eight
// of 2 levels and a last one of 20 - 2 * 8 = 4. Zero in fianl_up_lv means that the last lap is no
// different from the others.
void CHeroDevelopPrefab::CHeroDevelopPrefab_CreatDramaData(double target, int64_t gained) {
  if (gained <= threshold_value) {
    around = static_cast<int>(gained);
    fianl_up_lv = 0;
  } else {
    around = threshold_value;
    fianl_up_lv = gained - pre_lv * (threshold_value - 1);
  }
  laps_done = 0;
  // The start share is measured against the threshold of the old level, the end share against that
  // of the new one.
  s0 = std::clamp(Share(last_exp, hero_info->GetUpLevelExp(last_lv)), 0.0, 1.0);
  s1 = std::clamp(target, 0.0, 1.0);
  CProgressBarNumDrama bar;
  bar.AddProgressValue(GetHandle(), pgb_exp->id, s0, s1, around, kBarTime, "PROGRESSBAR_ROLL_AROUND");
  std::vector<engine::DramaNode> nodes = std::move(bar.drama_table);
  nodes.push_back(g_fnMakeDramaTableEx(4, GetHandle(), -1, "empty", ""));
  nodes.push_back(g_fnMakeDramaTableEx(2, GetHandle(), -1, "empty", ""));
  drama_id = PlayUIDrama(nodes, [this] { drama_id.reset(); });
}

// Only one count may run on the label, so a running one is finished before the next starts. The
// label is shown again because it is hidden at the highest level.
void CHeroDevelopPrefab::RollLabel(int64_t from, int64_t to, double time) {
  if (label_drama_id) FastRunFinishDrama(*label_drama_id);
  lb_exp->visible = true;
  CLabelNumAnimDrama label;
  label.AddOneLabel(GetHandle(), lb_exp->id, from, to, "", time);
  std::vector<engine::DramaNode> nodes = std::move(label.drama_table);
  nodes.push_back(g_fnMakeDramaTableEx(1, GetHandle(), -1, "empty", ""));
  nodes.push_back(g_fnMakeDramaTableEx(0.2, GetHandle(), -1, "empty", ""));
  label_drama_id = PlayUIDrama(nodes, [this] { label_drama_id.reset(); });
}

double CHeroDevelopPrefab::LapShare() const {
  // The bar's whole way, measured in full bars: the rest of the first, the full ones between, and
  // the part of the last. With s0 0.25, three laps and s1 0.5 it is 0.75 + 2 + 0.5 = 3.25, so one
  // full lap is about 0.31 of it.
  const double sum = (1 - s0) + (around - 1) + s1;
  return sum > 0 ? 1 / sum : 0;
}

void CHeroDevelopPrefab::CHeroDevelopPrefab_DateInit() {
  const int64_t gained = hero_info->GetLevel() - last_lv;
  // With a level gained, the label first counts up to the old level's threshold, and the lap
  // handler starts the later counts. Without one there is a single count to the new experience,
  // and none if it is unchanged.
  if (gained >= 1) {
    const double sum = (1 - s0) + static_cast<double>(gained - 1) + s1;
    RollLabel(last_exp, hero_info->GetUpLevelExp(last_lv), sum > 0 ? (1 - s0) / sum : 0);
  } else if (hero_info->GetEXP() != last_exp) {
    RollLabel(last_exp, hero_info->GetEXP(), kBarTime);
  }
}

// Runs once for each pass of the bar. From level 10 to 30 the label shows 12, 14 and so on to 26
// after eight laps, and the ninth adds 4 to reach 30.
void CHeroDevelopPrefab::CHeroDevelopPrefab_ProgerssRollAround() {
  // Passes of a bar that was cut short are used up before any lap is counted; otherwise they would
  // push the shown level ahead of the new bar.
  if (stale_passes > 0) {
    --stale_passes;
    return;
  }
  // Passes beyond the planned laps are ignored, which includes a bar that rolled without a level
  // gain.
  if (!hero_info || laps_done >= around) return;
  ++laps_done;
  last_lv += (laps_done == around && fianl_up_lv != 0) ? fianl_up_lv : pre_lv;
  if (last_lv < kLastLevel) lb_next_exp->text = Slash(hero_info->GetUpLevelExp(last_lv));
  lb_level->text = g_fnHeroLevelText(last_lv);
  if (laps_done < around) {
    RollLabel(0, hero_info->GetUpLevelExp(last_lv), LapShare());
  } else if (hero_info->GetEXP() != last_exp && hero_info->GetLevel() < kHeroMaxLevel) {
    // The last stretch covers only the share s1 of the bar, so its time shrinks by the same
    // factor.
    RollLabel(0, hero_info->GetEXP(), s1 * LapShare());
  } else {
    if (label_drama_id) FastRunFinishDrama(*label_drama_id);
    label_drama_id.reset();
    // With nothing left to count, the label and bar are drawn from the record, which also hides
    // the numbers at the highest level.
    CHeroDevelopPrefab_UpdateHeroExp();
  }
}

// ---------------------------------------------------------------- the develop page's screen

CHeroDevelopUI::CHeroDevelopUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  hero_develop = CreatePrefab<CHeroDevelopPrefab>(gui_scene);
  hero_develop->Visible(false);
  SetEventCallback(EVTID::HERO_DEVELOP_OPEN, [this](const engine::EventArgs& args) {
    // The hero and the flag must be stored before Init, since VirtualShow picks the record by
    // them. Only a flag of 1 selects the maximum-level table.
    hero_id = args.i;
    const std::optional<int64_t> flag = WholeNumber(args.Text(1));
    sign = flag ? std::optional<int>(static_cast<int>(*flag)) : std::nullopt;
    Init();
  });
  SetEventCallback(EVTID::HERO_DEVELOP_CLOSE, [this](const engine::EventArgs&) {
    if (hero_develop->drama_id) hero_develop->FastRunFinishDrama(*hero_develop->drama_id);
    hero_develop->drama_id.reset();
    Close();
  }, false);
  SetEventCallback(EVTID::HERO_INFO_UPDATE, [this](const engine::EventArgs& args) {
    // Fetches the record anew; if it cannot be found, the page goes on with the one it holds.
    if (HeroPtr record = g_fnHeroRecord(hero_id, sign == 1)) hero_develop->Hold(std::move(record));
    const EHeroEffect effect = static_cast<EHeroEffect>(args.i);
    hero_develop->CHeroDevelopPrefab_UpdateAll(effect, WholeNumber(args.Text(1)),
                                               args.HasText(2) ? std::optional<std::string>(args.Text(2)) : std::nullopt,
                                               args.HasText(3) ? std::optional<std::string>(args.Text(3)) : std::nullopt);
  }, false);
  SetEventCallback(EVTID::PROGRESSBAR_ROLL_AROUND,
                   [this](const engine::EventArgs&) { hero_develop->CHeroDevelopPrefab_ProgerssRollAround(); }, false);
  // The equipment's plus marks and the medal count are what the page shows of held items.
  g_fnFollowHeldCounts(*this, [this](int32_t) {
    // Counts can change while the page is empty, and both calls below work on the held record.
    if (!hero_develop->hero_info) return;
    hero_develop->CHeroDevelopPrefab_UpdateEquip(std::nullopt);
    hero_develop->CHeroDetailsPrefab_UpdateHeroMedal();
  });
}

void CHeroDevelopUI::VirtualShow() {
  // Without a hero id or a matching record the page stays hidden and holds no record; its update
  // methods test for that and return.
  HeroPtr record = hero_id == 0 ? nullptr : g_fnHeroRecord(hero_id, sign == 1);
  if (!record) {
    // An empty page: later updates find no record to draw.
    hero_develop->Hold(nullptr);
    return;
  }
  hero_develop->FadeIn();
  hero_develop->CHeroDevelopPrefab_Init(std::move(record), sign == 1 ? std::optional<int>(1) : std::nullopt);
  hero_develop->Visible(true, true);
}

void CHeroDevelopUI::VirtualHide() { hero_develop->Visible(false); }

// ---------------------------------------------------------------- the window

CHeroDetailsMainUI::CHeroDetailsMainUI(std::string name) : CFramedScreen(std::move(name)) {
  hero_bg = MakeFrame({.kind = EBgPrefabType::Big,
                       .close = CloseStack(),
                       .back = Raising(EVTID::HERO_DETAILS_MAIN_CLOSE),
                       .on_tab =
                           [this](const ValueKey& key) {
                             if (key.IsInt()) OnTabChanged(static_cast<int>(key.AsInt()));
                           },
                       .hidden = true});
  hero_bg->AddTabs(kTabs);
  hero_bg->SelOneTab(1);
  SetEventCallback(EVTID::HERO_DETAILS_MAIN_OPEN, [this](const engine::EventArgs& args) {
    // An id of 0 reopens the window on the hero shown before.
    if (args.i != 0) hero_id = args.i;
    sign = args.HasText(1) ? std::optional<std::string>(args.Text(1)) : std::nullopt;
    back_shown = args.Text(2).empty();
    // A tab switch still waiting would otherwise fire after the opening and leave the first tab
    // again.
    CTimerData::Singleton().RemoveFun(switch_call);
    switch_call.reset();
    // Set before the frame's tab is selected: if that selection is reported back, OnTabChanged
    // sees no change and does nothing.
    tab_sel = 1;
    hero_bg->SelOneTab(1);
    Init();
  });
  SetEventCallback(EVTID::HERO_DETAILS_MAIN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

void CHeroDetailsMainUI::RaiseOpen(const CSideTabRow& tab) {
  // The flag is passed on as the text it came in, empty when there is none; the page parses it
  // itself.
  Raise(tab.open_event, engine::Args(static_cast<int>(hero_id), sign.value_or("")));
  hero_bg->SetTitle(g_fnStringFormat(tab.title_key));
}

void CHeroDetailsMainUI::VirtualShow() {
  ShowFrame();
  hero_bg->SetBackBtnVisible(back_shown);
  if (const CSideTabRow* tab = g_fnHeroDetailsTab(tab_sel)) RaiseOpen(*tab);
}

void CHeroDetailsMainUI::VirtualHide() {
  // A pending switch must not open a page once the window is hidden. Since tab_sel changes only
  // when the timer fires, the close event below still reaches the page that is really open.
  CTimerData::Singleton().RemoveFun(switch_call);
  switch_call.reset();
  if (const CSideTabRow* tab = g_fnHeroDetailsTab(tab_sel)) Raise(tab->close_event);
  HideFrame();
}

// Switches in two steps: the current page slides out, then a timer closes it and opens the next.
// Until then tab_sel keeps naming the old tab.
void CHeroDetailsMainUI::OnTabChanged(int tab_id) {
  if (tab_id == tab_sel || !IsShowing()) return;
  const CSideTabRow* next = g_fnHeroDetailsTab(tab_id);
  const CSideTabRow* current = g_fnHeroDetailsTab(tab_sel);
  if (!next || !current) return;
  // Used when the current page is not found as a details prefab; the switch still goes through the
  // timer, just with almost no wait.
  double wait = 0.0001;
  if (auto* page = dynamic_cast<CHeroDetailsPrefab*>(CUIManage::Singleton().GetPrefabBySplashEx(current->page)))
    wait = page->FadeOut();
  // A further tap during the slide replaces the waiting switch, so only the tab chosen last is
  // opened.
  CTimerData::Singleton().RemoveFun(switch_call);
  switch_call = CTimerData::Singleton().AddFun(wait, [this, tab_id](const std::vector<Value>&) {
    switch_call.reset();
    // The old page is closed before tab_sel changes, because the row to close is looked up through
    // it.
    if (const CSideTabRow* old = g_fnHeroDetailsTab(tab_sel)) Raise(old->close_event);
    tab_sel = tab_id;
    if (const CSideTabRow* tab = g_fnHeroDetailsTab(tab_sel)) RaiseOpen(*tab);
  });
}

SCREEN_MODULE_SETUP(ui_hero_details, CHeroDetailsMainUI, CHeroDevelopUI)

}  // namespace game
