// What the player's own profile card and another player's card show alike: the id line, the
// statistics button, the three counters, the alliance block and the introduction. A card is a
// piece with the controls lb_id, btn_statistic, lb_develop, lb_power, lb_kill, lb_alliance_name,
// lb_alliance_rank, the flag's layers img_flag (background), img_flag_pattern and img_flag_symbol,
// lb_no_alliance and btn_close.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"

namespace game::profile_card {

// The alliance a card shows; the rank line only where the card has one to show.
struct Alliance {
  std::string name;
  int flag = 0;
  std::optional<std::string> rank;
};

// The close button raises the card's close event; the statistics button opens the statistics tip
// of the role the card shows at the time of the tap.
template <class Card>
void BindButtons(Card& card, int close_event, std::function<std::string()> role_id) {
  card.SetButton(card.btn_close, [close_event](const engine::ControlInput&) { Raise(close_event); },
                 EBtnSoundType::Close);
  card.SetButton(card.btn_statistic, [role_id = std::move(role_id)](const engine::ControlInput&) {
    Raise(EVTID::PLAYER_STATISTIC_TIP_OPEN, engine::Args(0, role_id()));
  });
}

// The id line (none in the iOS review build), the statistics button and the counters.
template <class Card>
void ShowFigures(Card& card, const std::string& invitation_code, int64_t develop, int64_t power, int64_t kill) {
  card.lb_id->text =
      g_fnCheckIsIosTiShen() ? std::string() : g_fnStringFormat("invitation_code_short") + ": " + invitation_code;
  card.btn_statistic->text = g_fnStringFormat("player_detail_show_detail");
  card.lb_develop->text = g_fnConvertUnitByDigit(develop, 10);
  card.lb_power->text = g_fnConvertUnitByDigit(power, 10);
  card.lb_kill->text = g_fnConvertUnitByDigit(kill, 10);
}

// The alliance's name, flag and rank, or the line that there is none.
template <class Card>
void ShowAlliance(Card& card, const std::optional<Alliance>& alliance) {
  card.lb_alliance_name->visible = alliance.has_value();
  card.lb_alliance_rank->visible = alliance && alliance->rank;
  for (engine::Control* layer : {card.img_flag, card.img_flag_pattern, card.img_flag_symbol})
    layer->visible = alliance.has_value();
  card.lb_no_alliance->visible = !alliance;
  if (!alliance) {
    card.lb_no_alliance->text = g_fnStringFormat("player_detail_no_alliance");
    return;
  }
  card.lb_alliance_name->text = alliance->name;
  if (alliance->rank) card.lb_alliance_rank->text = *alliance->rank;
  if (const CAllianceFlagMgr* flags = g_game_client ? g_game_client->mgr_alliance_flag.get() : nullptr)
    flags->SetFlagImgByFlagId(card.img_flag, card.img_flag_pattern, card.img_flag_symbol, alliance->flag);
}

// The introduction as text (shown, which may be a translation of what was written), or the hint
// when the player wrote none.
inline std::string IntroText(const std::string& written, const std::string& shown) {
  return written.empty() ? g_fnStringFormat("player_detail_info_tip") : g_fnRichTextPlain(shown);
}

}  // namespace game::profile_card
