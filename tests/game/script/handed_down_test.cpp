// The readers that a lower feature declares and a higher one hands down at its module load: after
// the game stage's load each finds the game client's own manager, and once the client is gone each
// finds none (no reader keeps a manager of its own).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/army/army_formation.h"
#include "game/script/backpack/pack_checks.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/game_client.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/hero/hero_ways.h"
#include "game/script/hero_book.h"
#include "game/script/pvp/pvp_formation_mgr.h"
#include "support/game_road.h"

namespace {

using namespace game;

class HandedDown : public test_support::GameRoad {
 protected:
  void SetUp() override {
    BootToLogin();
    LoadGame();
    ASSERT_TRUE(g_game_client);
  }
};

TEST_F(HandedDown, EachReaderFindsTheClientsManagerAndNoneOnceItIsGone) {
  struct Case {
    const char* reader;
    const void* (*found)();
    const void* (*owned)();
  };
  const Case cases[] = {
      {"hero book", []() -> const void* { return hero_book::Find(); },
       []() -> const void* { return static_cast<const CHeroBook*>(g_game_client->mgr_hero_info.get()); }},
      {"army formation", []() -> const void* { return army_formation::Find(); },
       []() -> const void* { return static_cast<const CArmyFormation*>(g_game_client->pvp_formation_mgr.get()); }},
      {"pack buffs", []() -> const void* { return pack_checks::Buffs(); },
       []() -> const void* { return static_cast<const CPackBuffs*>(g_game_client->mgr_buff.get()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reader);
    ASSERT_NE(c.owned(), nullptr);
    EXPECT_EQ(c.found(), c.owned());
  }
  g_game_client.reset();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reader);
    EXPECT_EQ(c.found(), nullptr);
  }
  EXPECT_FALSE(pack_checks::AnyArmyUnderWay());
  EXPECT_FALSE(hero_ways::Offer(1000).has_value());
  EXPECT_THAT(hero_ways::CurrentOffers(), ::testing::IsEmpty());
  EXPECT_FALSE(buff_nest::Read().has_value());
}

}  // namespace
