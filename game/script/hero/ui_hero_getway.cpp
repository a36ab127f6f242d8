/*
 * Shows how a hero can be had and leads the player there. HEROGETWAY_OPEN reaches OnOpen, which
 * picks one of three forms by its integer argument, fills it and keeps it in ui_main. Showing,
 * hiding and the timer tick go through ui_main, so a form must be set there before the screen
 * opens. The way is a text from the hero's row: its first character is the kind, and the rest,
 * after a colon, holds the kind's values. A button of the general form can raise HEROGETWAY_OPEN
 * again to switch this same screen to the campaign form.
 */
#include "game/script/hero/ui_hero_getway.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/player/player_attribute.h"
#include "game/script/hero/hero_ways.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// Id of the activity that decides whether a way of kind 8 stands or gives way to its fallback.
constexpr int32_t kFirstRecharge = 1000;
// Parameter row holding the player level asked for before a hero is claimed through the default
// way.
constexpr int64_t kActivityHeroLevelParameter = 5031;

// The player's recharge activity of that id; none counts as one that does not run.
std::optional<hero_ways::SOffer> Activity(int32_t id) { return hero_ways::Offer(id); }
bool Runs(const std::optional<hero_ways::SOffer>& activity) { return activity && activity->runs; }

// The value after "k:" when the value starts so, else the whole value.
std::string_view AfterPrefix(std::string_view value) {
  // "3:6" gives "6" and a bare "6" stays "6". The colon is looked for at the second character
  // alone, so a kind must be one character long. The result is a view into the argument, whose
  // text must outlive it.
  return value.size() >= 2 && value[1] == ':' ? value.substr(2) : value;
}

// A way of kind 8 resolved: itself while the first-recharge activity runs, else the way after its
// first ";" (resolved again).
std::string Resolve(std::string value) {
  // With the activity off, "8;1:205" becomes "1:205", and an "8" without a ";" becomes "", which
  // the general form treats as its default kind. The depth bound ends the loop after eight
  // fallbacks.
  for (int depth = 0; depth < 8 && !value.empty() && value[0] == '8' && !Runs(Activity(kFirstRecharge)); ++depth) {
    const size_t semi = value.find(';');
    value = semi == std::string::npos ? std::string() : value.substr(semi + 1);
  }
  return value;
}

// Parts that are not whole numbers are dropped, so later ids move up: "11,x,13" gives 11 and 13.
std::vector<int64_t> SplitIds(std::string_view text) {
  std::vector<int64_t> ids;
  for (const std::string& part : g_fnSplitString(text, ","))
    if (const std::optional<int64_t> id = WholeNumber(part)) ids.push_back(*id);
  return ids;
}

// The campaign mission of that id; none without an id or a campaign manager.
std::optional<hero_ways::SMission> Mission(std::optional<int64_t> id) {
  return id ? hero_ways::Mission(*id) : std::nullopt;
}

// Without a hero manager a hero counts as not owned.
bool IsOwned(int64_t hero_id) {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  return heroes && heroes->GetHeroInfoHaveGotById(hero_id) != nullptr;
}

// The player's own record comes first, and the record at maximum values stands in for a hero not
// owned. Null when neither exists, so callers must test it.
const CHeroInfo* ShownRecord(int64_t hero_id) {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  if (!heroes) return nullptr;
  if (const CHeroInfo* own = heroes->GetHeroInfoHaveGotById(hero_id)) return own;
  return heroes->GetHeroMaxInfoById(hero_id);
}

void OpenRechargeActivity(int32_t activity_id) {
  // The stack is closed before the activity screen is opened, and the activity is selected last,
  // once that screen has had its open event.
  CUIManage::Singleton().CloseStack();
  Raise(EVTID::RECHARGE_ACTIVITY_OPEN);
  Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, engine::Args(activity_id));
}

}  // namespace

std::string g_fnHeroGetWay(int64_t hero_id) {
  const WovRecordPtr row = wov_hero ? wov_hero->GetDataSafe(hero_id) : nullptr;
  const std::optional<std::string_view> way = row ? row->GetString("Get") : std::nullopt;
  // The view points into the row, so the text is copied before the row is released. A missing
  // table, row or column ends alike in "".
  return way ? std::string(*way) : std::string();
}

void g_fnHeroGetWayShowHero(int64_t hero_id) {
  CUIManage::Singleton().CloseStack();
  Raise(EVTID::HERO_MAIN_OPEN);
  Raise(EVTID::HERO_GROUP_OPEN);
  Raise(EVTID::HERO_DETAILS_MAIN_OPEN, engine::Args(static_cast<int>(hero_id), "1"));
}

// ---------------------------------------------------------------- general form

CHeroGetOtherPrefab::CHeroGetOtherPrefab(engine::Scene* scene) : CHeroGetFormPrefab(kTypeName) {
  Load(scene, kLayout);
  // The form raises the close event instead of hiding itself, because the screen that owns it has
  // to close with it.
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::HEROGETWAY_CLOSE); }, EBtnSoundType::Close);
  SetButton(btn_way, [this](const engine::ControlInput&) { OnWayClick(); }, EBtnSoundType::Normal);
}

void CHeroGetOtherPrefab::Init(std::string value, int64_t hero) {
  // The resolved way is kept, not the row's own text, so the picture, the text and OnWayClick
  // agree on one kind.
  get_path = Resolve(std::move(value));
  hero_id = hero;
  lb_title->text = g_fnStringFormat("hero_get_tittle");
  lb_body->text = g_fnStringFormat("hero_pathway");
  const char kind = get_path.empty() ? '\0' : get_path[0];
  struct Look {
    char kind;
    const char* image;
    const char* body;
  };
  static constexpr Look kLooks[] = {
      {'1', "/image/gui_2/zjm_huodongtubiao6_1.png", "hero_get_body_1"},
      {'2', "/image/gui_2/zjm_huodongtubiao3_1.png", "hero_get_body_2"},
      {'3', "/image/gui_2/zjm_huodongtubiao4_1.png", "hero_get_body_3"},
      {'8', "/image/gui_2/zjm_huodongtubiao5_1.png", "hero_get_body_8"},
  };
  const Look* look = nullptr;
  for (const Look& l : kLooks)
    if (l.kind == kind) look = &l;
  // A kind outside the table, or an empty way, gets the default picture and text, matching the
  // default case of OnWayClick.
  g_fnUtilsGuiSetButtonImage(btn_way, look ? look->image : "/image/gui_2/zjm_huodongtubiao2_1.png");
  lb_body2->text = g_fnStringFormat(look ? look->body : "hero_get_body_4");
}

void CHeroGetOtherPrefab::OnWayClick() {
  const char kind = get_path.empty() ? '\0' : get_path[0];
  switch (kind) {
    case '1':
      // Closes the general form before the same screen is opened again in its campaign form, which
      // the -2 below selects.
      Raise(EVTID::HEROGETWAY_CLOSE);
      // The resolved way goes along, so that a campaign fallback of a kind-8 way finds its mission.
      Raise(EVTID::HEROGETWAY_OPEN, engine::Args(-2, std::to_string(hero_id), get_path));
      return;
    case '2':
      GiftBag();
      return;
    case '3': {
      // The way "3:6" asks for VIP level 6. A value that is no number counts as 0, and a missing
      // player as VIP 0, so the page then opens for a requirement of 0 and the tip appears for a
      // higher one.
      const int64_t level = WholeNumber(AfterPrefix(get_path)).value_or(0);
      const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
      const int32_t vip = player ? player->GetVipLevel() : 0;
      if (vip < level) {
        Tip(g_fnStringFormat("hero_vip_get", level));
        return;
      }
      CUIManage::Singleton().CloseStack();
      Raise(EVTID::PURCHASE_OPEN, engine::Args(static_cast<int>(EPurchaseUIPage::VIP), std::to_string(level)));
      return;
    }
    case '8':
      // Tested again at the click, because the activity may have ended while the form was open. In
      // that case Init resolves the way once more and redraws the form with the fallback, and the
      // player clicks again to follow it.
      if (Runs(Activity(kFirstRecharge))) {
        OpenRechargeActivity(kFirstRecharge);
      } else {
        Init(get_path, hero_id);
      }
      return;
    default: {
      // Kinds without a case of their own, and an empty way, claim the hero from the manager once
      // the player's level reaches the parameter. Without player data the level counts as 0.
      const int64_t need = g_fnGetParameterValue(kActivityHeroLevelParameter).AsInt();
      CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
      const int32_t level = player ? player->GetLevel() : 0;
      if (level < need) {
        Tip(g_fnStringFormat("Grade_hero_need_lv", need));
        return;
      }
      if (CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info)) heroes->GetCreditsHero(hero_id);
    }
  }
}

void CHeroGetOtherPrefab::GiftBag() {
  // The way "2:70:4" leaves "70:4", read as activity 70 and chest group 4. Both numbers are
  // needed. Without the second colon the chest group is missing and the click ends in a console
  // line.
  const std::string_view rest = AfterPrefix(get_path);
  const size_t colon = rest.find(':');
  const std::optional<int64_t> activity_id = WholeNumber(rest.substr(0, colon));
  const std::optional<int64_t> chest_group =
      colon == std::string_view::npos ? std::nullopt : WholeNumber(rest.substr(colon + 1));
  if (!activity_id || !chest_group) {
    Eng().console().Line("CHeroGetOtherPrefab: the way \"" + get_path + "\" names no activity and chest group");
    return;
  }
  const std::optional<hero_ways::SOffer> activity = Activity(static_cast<int32_t>(*activity_id));
  if (!Runs(activity)) {
    Tip(g_fnStringFormat("wait_more_activity"));
    return;
  }
  // The hero's chest group is the one on offer now, so the player goes straight to the activity.
  // Below this point the hero comes later and the wait is worked out.
  if (activity->chest_group == *chest_group) {
    OpenRechargeActivity(static_cast<int32_t>(*activity_id));
    return;
  }
  const WovRecordPtr row = wov_recharge_activity ? wov_recharge_activity->GetDataSafe(*activity_id) : nullptr;
  // A rotation refreshed at random has no order to count along, so no wait can be given.
  if (!row || row->GetInt("Refresh_Random").value_or(0) == 1) {
    Tip(g_fnStringFormat("wait_more_activity"));
    return;
  }
  // The row's heroes in their listed order without those already owned, so the steps below are
  // counted over heroes the player still lacks.
  std::vector<int64_t> rotation;
  for (int64_t id : SplitIds(row->GetString("Hero_Id").value_or("")))
    if (!IsOwned(id)) rotation.push_back(id);
  // Place in the rotation counted from 1, with 0 for an id that is not in it.
  auto place = [&](int64_t id) {
    auto it = std::find(rotation.begin(), rotation.end(), id);
    return it == rotation.end() ? int64_t{0} : static_cast<int64_t>(it - rotation.begin()) + 1;
  };
  const int64_t on_sale = activity->reward_item;
  const int64_t p = place(hero_id);
  const int64_t q = on_sale == hero_id ? 0 : place(on_sale);
  // Steps from the hero on sale to the wanted one, wrapping past the end. In a rotation of 4 with
  // the wanted hero at place 2 and the one on sale at place 4, 2 - 4 = -2 becomes 2.
  int64_t steps = p - q;
  if (steps < 0) steps += static_cast<int64_t>(rotation.size());
  // The running offer's remaining time covers the first step, and each further step adds one full
  // "Last". With 2 steps, a "Last" of 100 and 30 remaining, the wait is 130.
  const int64_t wait = row->GetInt("Last").value_or(0) * (steps - 1) + activity->remain_time;
  Tip(g_fnStringFormat("hero_giftbag_refresh", g_convert_time_to_str(static_cast<double>(wait))));
}

// ---------------------------------------------------------------- campaign form

CHeroGetPVEPrefab::CHeroGetPVEPrefab(engine::Scene* scene) : CHeroGetFormPrefab(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::HEROGETWAY_CLOSE); }, EBtnSoundType::Close);
  SetButton(btn_go, [this](const engine::ControlInput&) { OnGoClick(); }, EBtnSoundType::Normal);
}

void CHeroGetPVEPrefab::Init(const std::string& value) {
  // A value without a whole number leaves _path empty. The picture and title are then blank, and
  // OnGoClick answers with the locked tip.
  _path = WholeNumber(AfterPrefix(value));
  lb_title->text = g_fnStringFormat("hero_get_tittle");
  lb_body->text = g_fnStringFormat("hero_get_pve");
  const std::optional<hero_ways::SMission> mission = Mission(_path);
  img_stage->image = mission ? mission->icon : std::string();
  lb_stage->text = mission ? mission->title : std::string();
}

void CHeroGetPVEPrefab::OnGoClick() {
  // Looked up again at the click, so the lock state is the current one and not that of the moment
  // the form was filled.
  const std::optional<hero_ways::SMission> mission = Mission(_path);
  if (!mission || !mission->unlocked) {
    Tip(g_fnStringFormat("pve_mission_locked"));
    return;
  }
  // _path can be read here because Mission returns none for an empty id, which has already led to
  // the return above.
  const int id = static_cast<int>(*_path);
  const engine::DeviceInfo& device = Eng().device();
  CUIManage::Singleton().CloseStack();
  Raise(EVTID::PVE_MAIN_OPEN, engine::Args(id));
  // The mission event carries a screen position as text. On a 1280 by 720 screen it is (1280 -
  // 352) / 2 = 464 and 720 / 2 = 360.
  Raise(EVTID::PVE_MISSION_OPEN, engine::Args(id, std::to_string((device.screen_width - 352) / 2),
                                              std::to_string(device.screen_height / 2)));
}

// ---------------------------------------------------------------- activity-hero form

CHeroInGradePrefab::CHeroInGradePrefab(int64_t id) : CPrefabGui(kTypeName), hero_id(id) {
  // The hero id in the name tells the rows of one list apart.
  SetName(std::string(kTypeName) + "_" + std::to_string(id));
}

// The constructor loads no layout, unlike those of the forms, so the controls are filled here,
// once the list has finished setting up the row.
void CHeroInGradePrefab::VirtualScrollListInitFinish() {
  const CHeroInfo* record = ShownRecord(hero_id);
  img_icon->image = record ? record->GetIcon() : std::string();
  img_got->visible = IsOwned(hero_id);
  // Captures the id by value, so the handler does not need the row, which may go when the stack is
  // closed.
  SetButton(btn_hero, [id = hero_id](const engine::ControlInput&) { g_fnHeroGetWayShowHero(id); },
            EBtnSoundType::Normal);
}

CHeroGetGradePrefab::CHeroGetGradePrefab(engine::Scene* scene) : CHeroGetFormPrefab(kTypeName) {
  Load(scene, kLayout);
  // Rows are added with template 0, so it has to be set before Init fills the list.
  scl_list->list()->SetTemplate(0, kRowLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::HEROGETWAY_CLOSE); }, EBtnSoundType::Close);
  SetButton(btn_hero, [this](const engine::ControlInput&) { g_fnHeroGetWayShowHero(hero_id); }, EBtnSoundType::Normal);
}

void CHeroGetGradePrefab::Init(int64_t hero, int64_t end_time) {
  hero_id = hero;
  time = end_time;
  const CHeroInfo* record = ShownRecord(hero);
  img_got->visible = IsOwned(hero);
  img_icon->image = record ? record->GetIcon() : std::string();
  // The form is reused from one opening to the next, so the rows of the last one are removed
  // first.
  ClearScrollList(scl_list);
  const WovRecordPtr row = wov_bonus ? wov_bonus->GetDataSafe(kRotationBonusRow) : nullptr;
  int count = 0;
  // Reads Bonus1_Subtype to Bonus10_Subtype. Empty places and the hero shown at the top are
  // skipped, so count holds the other heroes: with 21, 22 and 23 listed and hero 21 shown, it is
  // 2.
  for (int i = 1; i <= 10 && row; ++i) {
    const int64_t id = row->GetInt("Bonus" + std::to_string(i) + "_Subtype").value_or(0);
    if (id == 0 || id == hero) continue;
    AddScrollListNode<CHeroInGradePrefab>(scl_list, 0, id);
    ++count;
  }
  lb_body->text = g_fnStringFormat("hero_unin_activity", count);
  lb_title->text = g_fnStringFormat("hero_get_tittle");
  lb_wait->text = g_fnStringFormat("hero_wait_credits");
  // Sets the countdown at once instead of at the next tick. The form is still hidden here, so the
  // visibility test in Refresh keeps an ended offer from raising the close event in the middle of
  // opening.
  Refresh();
}

void CHeroGetGradePrefab::Refresh() {
  const int64_t now = Eng().server_clock().Now();
  // time is compared with the server clock, not the device's. The absolute value keeps the text
  // free of a minus sign when a tick arrives after the end.
  lb_time->text = g_convert_time_to_str_max_hour(static_cast<double>(std::llabs(time - now)));
  // At or after the end: a tick that was skipped must not leave the offer counting up.
  if (now >= time && GetVisible()) Raise(EVTID::HEROGETWAY_CLOSE);
}

// ---------------------------------------------------------------- screen

Cui_hero_getwayUI::Cui_hero_getwayUI(std::string name) : CFramedScreen(std::move(name)) {
  unique_no_manage = true;
  MakeFrame({.kind = EBgPrefabType::None, .close = Raising(EVTID::HEROGETWAY_CLOSE)});
  ui_way_PVE = CreatePrefab<CHeroGetPVEPrefab>(gui_scene);
  ui_way_Grade = CreatePrefab<CHeroGetGradePrefab>(gui_scene);
  ui_way_Another = CreatePrefab<CHeroGetOtherPrefab>(gui_scene);
  // The forms start hidden, and OnOpen later makes one of them current.
  for (CPrefabGui* piece : std::initializer_list<CPrefabGui*>{ui_bg, ui_way_PVE, ui_way_Grade, ui_way_Another})
    piece->Visible(false);
  refresh_timer = CreateTimer(1.0);
  SetEventCallback(EVTID::HEROGETWAY_OPEN, [this](const engine::EventArgs& args) { OnOpen(args); });
  SetEventCallback(EVTID::HEROGETWAY_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

void Cui_hero_getwayUI::OnOpen(const engine::EventArgs& args) {
  // The integer argument is a mode or a hero: -1 is the activity form with hero id and end time as
  // texts, -2 the campaign form with a hero id and perhaps a way, and another value is the hero id
  // for the general form. Bad texts return before anything changes, so a form already on screen
  // stays.
  if (args.i == -1) {
    const std::optional<int64_t> hero = WholeNumber(args.Text(1));
    const std::optional<int64_t> end = WholeNumber(args.Text(2));
    if (!hero || !end) {
      Eng().console().Line("Cui_hero_getwayUI: HEROGETWAY_OPEN -1 needs a hero id and an end time; got \"" +
                           args.Text(1) + "\", \"" + args.Text(2) + "\"");
      return;
    }
    Close();
    if (ui_main) ui_main->Visible(false);
    ui_main = ui_way_Grade;
    ui_way_Grade->Init(*hero, *end);
  } else if (args.i == -2) {
    const std::optional<int64_t> hero = WholeNumber(args.Text(1));
    if (!hero) {
      Eng().console().Line("Cui_hero_getwayUI: HEROGETWAY_OPEN -2 needs a hero id; got \"" + args.Text(1) + "\"");
      return;
    }
    if (ui_main) ui_main->Visible(false);
    ui_main = ui_way_PVE;
    // OnWayClick passes the way it has already resolved. Other callers may leave it out, and it is
    // then read from the hero's row and resolved here.
    ui_way_PVE->Init(args.HasText(2) ? args.Text(2) : Resolve(g_fnHeroGetWay(*hero)));
  } else {
    if (ui_main) ui_main->Visible(false);
    ui_main = ui_way_Another;
    ui_way_Another->Init(g_fnHeroGetWay(args.i), args.i);
  }
  Init();
  // The previous form was hidden above, so when the screen is already showing, the new form has to
  // be made visible here. VirtualShow does the same on a fresh opening.
  if (IsShowing()) ui_main->Visible(true, true);
}

void Cui_hero_getwayUI::VirtualShow() {
  ShowFrame();
  // ui_main is null until the first HEROGETWAY_OPEN has been handled.
  if (ui_main) ui_main->Visible(true, true);
}

void Cui_hero_getwayUI::VirtualHide() {
  if (ui_main) ui_main->Visible(false);
  HideFrame();
}

void Cui_hero_getwayUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  // The tick goes to the current form alone. Of the three, the activity form is the one that
  // overrides Refresh.
  if (timer_id == refresh_timer && IsShowing() && ui_main) ui_main->Refresh();
}

SCREEN_MODULE_SETUP(ui_hero_getway, Cui_hero_getwayUI)

}  // namespace game
