// What the army code shares: the player's hero by id, the pictures of a hero and of a soldier,
// the slot an event names, the reserve cap, the way to a technology of the research tree, and
// the tooltip of a dictionary key.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/event/events.h"
#include "engine/gui/control.h"
#include "game/script/army/army_info_mgr.h"

namespace game {
class CHeroInfo;
}  // namespace game

namespace game::army_ui {

// The player's hero, or null (also while the hero manager is missing).
const CHeroInfo* OwnedHero(int64_t hero_id);
// A hero's head in its quality frame.
void ShowHeroFace(const CHeroInfo& hero, engine::Control* head, engine::Control* frame);
// A soldier's background, level badge and icon.
void ShowSoldier(const CSoldierInfo& soldier, engine::Control* bg, engine::Control* level, engine::Control* icon);
// The army and slot an event names in its texts 1 and 2; none when either is not a whole number.
std::optional<std::pair<int64_t, int>> SlotOf(const engine::EventArgs& args);
// The most reserve the player may hold.
int64_t ReserveCap();
// Opens the research tree at the technology; nothing when the tree lacks it.
void OpenResearch(int32_t tech_id);

}  // namespace game::army_ui
