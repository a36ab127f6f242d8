// Map objects of alliances and the other kinds: relations, buff actions, flags, forts, updates
// and getters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/player/player_attribute.h"
#include "game/script/scene/hexagon_map.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"
#include "game/script/scene/hexagon_map_content/hexa_decoration_object.h"
#include "game/script/scene/hexagon_map_content/hexa_object.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "support/game_road.h"

namespace {

using namespace game;
using T = EHexaObjectType;

// The player is role 1001 of alliance 5001. Alliance 6001 is hostile and 6002 friendly; 6003 has
// no entry and so comes out neutral, while "0" stands for no alliance. Tests describe an object
// with Param, build it with Make and then query it through its base or its concrete class.
class HexaAllianceObjectTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(1'700'000'000, {"/language/lang_map.xml"});
    CPlayerAttribute& player = *g_game_client->player_attribute;
    player.role_id = "1001";
    player.alliance_uid = "5001";
    g_game_client->mgr_alliance_relation->arr_alliance_relation = {{"6001", EAllianceRelation::Hatred},
                                                                   {"6002", EAllianceRelation::Friendly}};
    map_ = CHexagonMap::Create(100, 50, 50);
  }
  // Runs before the fixture's members are destroyed, so the game objects go while map_ still
  // exists.
  void TearDown() override { CGameObject::DestroyAll(); }

  // Fills everything but the map, which Make adds. The meaning of u64 depends on the type: for a
  // CollectionPoint it is the gathering role, with "0" for nobody, and for an
  // AllianceCollectionPoint it is the power.
  static SHexaObjectParam Param(T type, int64_t tid, std::string uid, std::string alliance, std::string u64 = "0",
                                int64_t buff_flag = 0) {
    SHexaObjectParam p;
    p.uid = std::move(uid);
    p.type_id = type;
    p.tid = tid;
    p.grid_x = 3;
    p.grid_y = 3;
    p.alliance_id = std::move(alliance);
    p.param_u64_1 = std::move(u64);
    p.buff_flag = buff_flag;
    return p;
  }
  // The parameter is taken by value, so setting the map leaves the caller's copy alone. The object
  // gets a plain pointer, and map_ keeps ownership.
  std::shared_ptr<CHexaObject> Make(SHexaObjectParam p) {
    p.map = map_.get();
    return CHexaObject::Create(std::move(p));
  }
  // Whether the attached label under the key shows now.
  static bool Shows(const CHexaObject& object, const char* key) {
    // A key that was never attached, an entry without a sprite and a hidden sprite all count as
    // not shown, so callers can ask before the labels exist.
    const auto& attached = object.GetObject()->attached();
    const auto it = attached.find(key);
    return it != attached.end() && it->second.sprite && it->second.sprite->visible();
  }

  std::unique_ptr<CHexagonMap> map_;
};

// The owner is read from a different place for each kind: a resource point goes by its gathering
// role, a base by its uid, and an alliance point by its alliance alone. Forts, nests, decorations
// and raids give None even when they carry the player's own alliance.
TEST_F(HexaAllianceObjectTest, EachKindRelatesToThePlayerByItsOwner) {
  struct Case {
    const char* name;
    SHexaObjectParam param;
    ERoleRelation relation;
  };
  // For resource points the gatherer is decided first. With role "0" the result is None although
  // the spot belongs to 5001, and role 1001 gives Self before any alliance is compared. Only for
  // another role, such as 2002, does the alliance choose the result.
  const Case cases[] = {
      {"resource point, nobody gathering", Param(T::CollectionPoint, 1001, "71", "5001", "0"), ERoleRelation::None},
      {"resource point, own role", Param(T::CollectionPoint, 1001, "71", "5001", "1001"), ERoleRelation::Self},
      {"resource point, ally", Param(T::CollectionPoint, 1001, "71", "5001", "2002"), ERoleRelation::SameAlliance},
      {"resource point, foe", Param(T::CollectionPoint, 1001, "71", "6001", "2002"), ERoleRelation::HostileAlliance},
      {"resource point, loner", Param(T::CollectionPoint, 1001, "71", "0", "2002"), ERoleRelation::NoAlliance},
      {"base, own", Param(T::MainBase, 1, "1001", "5001"), ERoleRelation::Self},
      {"base, friend", Param(T::MainBase, 1, "2002", "6002"), ERoleRelation::FriendAlliance},
      {"base, neutral", Param(T::MainBase, 1, "2002", "6003"), ERoleRelation::NeutralAlliance},
      {"base, loner", Param(T::MainBase, 1, "2002", "0"), ERoleRelation::NoAlliance},
      {"alliance point, no alliance", Param(T::AllianceCollectionPoint, 101, "81", "0"), ERoleRelation::None},
      {"alliance point, own", Param(T::AllianceCollectionPoint, 101, "81", "5001"), ERoleRelation::SameAlliance},
      {"alliance point, foe", Param(T::AllianceCollectionPoint, 101, "81", "6001"), ERoleRelation::HostileAlliance},
      {"alliance point, neutral", Param(T::AllianceCollectionPoint, 101, "81", "6003"),
       ERoleRelation::NeutralAlliance},
      {"fort", Param(T::Spectacle, 1000, "91", "5001"), ERoleRelation::None},
      {"nest", Param(T::Nest, 1, "1", "5001"), ERoleRelation::None},
      {"decoration", Param(T::Decoration, 8405, "3", "5001"), ERoleRelation::None},
      {"raid", Param(T::Raid, 1, "4", "5001"), ERoleRelation::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Make(c.param)->VirtualGetRelation(), c.relation);
  }
}

// The flag shows when the alliance that counts is not "0". For a resource point somebody gathers
// at, that is the gatherer's alliance, which a later push may change; otherwise it is the one in
// the object's own data.
TEST_F(HexaAllianceObjectTest, AResourcePointFlagFollowsTheGatheringRoleAndAnAlliancePointItsOwnAlliance) {
  struct Case {
    const char* name;
    SHexaObjectParam param;
    bool flag;
  };
  const Case cases[] = {
      {"nobody gathering: the spot's alliance", Param(T::CollectionPoint, 1001, "71", "5001", "0"), true},
      {"a gathering loner", Param(T::CollectionPoint, 1001, "71", "0", "4005"), false},
      {"no alliance at all", Param(T::CollectionPoint, 1001, "71", "0", "0"), false},
      {"alliance point", Param(T::AllianceCollectionPoint, 101, "81", "5001"), true},
      {"alliance point without alliance", Param(T::AllianceCollectionPoint, 101, "81", "0"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<CHexaObject> object = Make(c.param);
    EXPECT_FALSE(Shows(*object, "ui_flag"));  // labels wait for the object to show
    object->SetActive(true);
    // The object has to be active by now, since its labels are not shown earlier and the flag
    // would have nothing to appear on.
    object->VirtualUpdateFlag();
    EXPECT_EQ(Shows(*object, "ui_flag"), c.flag);
    // The level label does not depend on an alliance, so it shows in every case, with or without
    // the flag.
    EXPECT_TRUE(Shows(*object, "ui_level"));
  }
  // The gathering role's newer alliance wins over the spot's.
  CProtoS2CSynRoleAllianceChange moved;
  // The returned reference points into moved, so the entry is filled in place before the message
  // is delivered.
  auto& info = moved.AddRoleAllianceInfo();
  info.RoleId = "4004";
  info.AllianceUid = "0";
  Arrive(MSGID::S2C_SYN_ROLE_ALLIANCE_CHANGE, moved);
  // The spot's data says alliance 5001, but the push has just put role 4004 in alliance "0". The
  // two disagree on purpose, to show which one wins.
  const std::shared_ptr<CHexaObject> point = Make(Param(T::CollectionPoint, 1001, "72", "5001", "4004"));
  point->SetActive(true);
  // Activation alone still shows the flag; it goes away only with VirtualUpdateFlag below.
  // Asserting it here proves that the later change comes from that call.
  ASSERT_TRUE(Shows(*point, "ui_flag"));
  point->VirtualUpdateFlag();
  EXPECT_FALSE(Shows(*point, "ui_flag"));
  // The relation follows the pushed alliance as well; the spot's 5001 would have given
  // SameAlliance.
  EXPECT_EQ(point->VirtualGetRelation(), ERoleRelation::NoAlliance);
}

// Replaces the buff tables with small ones in memory, so that each bit of a flag leads to a known
// effect and rank. Bit n of a flag stands for entry n of the Buffs list, counted from 0.
class HexaBuffTest : public HexaAllianceObjectTest {
 protected:
  void SetUp() override {
    // The game is loaded first; the tables set below would otherwise be missing or be replaced by
    // that load.
    HexaAllianceObjectTest::SetUp();
    // Bits: 0 is 2001, 1 is 2000, 2 is 3001, 3 is 9999 (not in the catalogue).
    ASSERT_TRUE(wov_map_buff_type->LoadMessageBaseData("map_buff_type.wov",
                                                       "wov 1\nId:INT\tBuffs:STRING\n1\t2001,2000,3001,9999\nend\n"));
    // 2000 and 2001 share rank 5 to create a tie, with effects 3 and 7 to tell them apart. 3001
    // has the top rank of 9 but an effect of -1.
    ASSERT_TRUE(wov_map_buff->LoadMessageBaseData(
        "map_buff.wov", "wov 1\nId:INT\tEffect:INT\tEffect_Rank:INT\n2000\t3\t5\n2001\t7\t5\n3001\t-1\t9\nend\n"));
    // The buff list is read once and then kept, so it has to be dropped after the tables change or
    // the former list would still answer.
    hexa_alliance_object::Reset();
  }
};

// Among the set bits with a catalogue row, the highest rank wins and a tie goes to the lower id.
// The effect of the winner is the action, and a negative effect becomes 0.
TEST_F(HexaBuffTest, TheHighestRankingBuffSetsTheAction) {
  struct Case {
    int64_t flag;
    int action;
  };
  // For 0b1001, bit 3 names 9999, which has no row and drops out, leaving 2001 with action 7. For
  // -1 all 64 bits are set: those past the list are ignored, and 3001 wins with rank 9, giving 0.
  const Case cases[] = {
      {0, 0},                  // no buff
      {0b1, 7},                // 2001
      {0b10, 3},               // 2000
      {0b11, 3},               // equal rank: the lower id
      {0b100, 0},              // an Effect of -1 counts as 0
      {0b111, 0},              // the highest rank wins even with -1
      {0b1000, 0},             // not in the catalogue
      {0b1001, 7},             //
      {int64_t{1} << 40, 0},   // beyond the list
      {int64_t{-1}, 0},        // every bit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    EXPECT_EQ(hexa_alliance_object::BuffAction(c.flag), c.action);
    // The same flag is also passed through a new object, which shows that construction applies the
    // action without a separate update.
    const std::shared_ptr<CHexaObject> point = Make(Param(T::CollectionPoint, 1001, "71", "5001", "0", c.flag));
    EXPECT_EQ(point->GetObject()->action, c.action);
  }
}

// A bad entry must keep its place, or every later buff would move down one bit. With
// "2001,x1,2000", bit 1 gives nothing and 2000 stays at bit 2.
TEST_F(HexaBuffTest, AnEntryOfTheListThatIsNotAnIdHoldsItsBitEmpty) {
  ASSERT_TRUE(wov_map_buff_type->LoadMessageBaseData("map_buff_type.wov",
                                                     "wov 1\nId:INT\tBuffs:STRING\n1\t2001,x1,2000\nend\n"));
  hexa_alliance_object::Reset();
  // In 0b110 the empty bit 1 adds nothing and bit 2 names 2000, so the action is 3.
  const std::pair<int64_t, int> cases[] = {{0b1, 7}, {0b10, 0}, {0b100, 3}, {0b110, 3}};
  for (const auto& [flag, action] : cases) {
    SCOPED_TRACE(flag);
    EXPECT_EQ(hexa_alliance_object::BuffAction(flag), action);
  }
  // Four lookups have run since the reset, yet the message may appear only once. Its entry number
  // counts from 1, so bit 1 is entry 2.
  const std::vector<std::string> lines = eng_.console().Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "map buffs: entry 2 \"x1\" of the buff list is not an id and is skipped"),
            1);  // read once
}

// VirtualUpdate takes over the alliance, the buff flag and the gathering role, while the tid and
// an alliance point's power stay as they were at creation.
TEST_F(HexaBuffTest, AnUpdateRenewsAllianceBuffsAndGathererButNotTheRest) {
  const std::shared_ptr<CHexaObject> object = Make(Param(T::CollectionPoint, 1001, "71", "6001", "2002", 0b1));
  auto* point = dynamic_cast<CHexaCollectionObject*>(object.get());
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->GetObject()->action, 7);
  // Every value that matters differs from the first record, including the tid, so both the renewed
  // and the untouched fields can be told apart. Flag 0b10 names 2000, which turns the action from
  // 7 to 3.
  SHexaObjectParam renewed = Param(T::CollectionPoint, 2003, "71", "5001", "0", 0b10);
  point->VirtualUpdate(renewed);
  EXPECT_EQ(point->GetObject()->action, 3);
  EXPECT_EQ(point->GetAllianceId(), "5001");
  EXPECT_EQ(point->GetBuffFlag(), 0b10);
  EXPECT_EQ(point->GetRoleId(), "0");
  // The gatherer is now "0", so the relation is None even though the new alliance is the player's
  // own.
  EXPECT_EQ(point->VirtualGetRelation(), ERoleRelation::None);
  EXPECT_EQ(point->GetTid(), 1001);

  const std::shared_ptr<CHexaObject> land = Make(Param(T::AllianceCollectionPoint, 101, "81", "6001", "5000"));
  // The new power of 9000 is offered but not taken. The alliance changes from hostile to the
  // player's own and the flag from 0 to 0b1, so relation and action must both change.
  land->VirtualUpdate(Param(T::AllianceCollectionPoint, 101, "81", "5001", "9000", 0b1));
  auto* territory = dynamic_cast<CHexaTerritoryObject*>(land.get());
  ASSERT_NE(territory, nullptr);
  EXPECT_EQ(territory->GetPower(), "5000");
  EXPECT_EQ(territory->VirtualGetRelation(), ERoleRelation::SameAlliance);
  EXPECT_EQ(territory->GetObject()->action, 7);

  // A plain object takes nothing from a record.
  const std::shared_ptr<CHexaObject> raid = Make(Param(T::Raid, 1, "4", "0"));
  // The record belongs to another type and has tid 2003, so an unchanged tid of 1 shows that
  // nothing was copied.
  raid->VirtualUpdate(renewed);
  EXPECT_EQ(raid->GetTid(), 1);
}

// Only tid 1000 makes a central fort; 1001 and the unrelated 7 are both ordinary ones. Building
// the object is enough to register it with the fort manager.
TEST_F(HexaAllianceObjectTest, AFortIsCentralForTid1000AndIsRegisteredWhenBuilt) {
  struct Case {
    int64_t tid;
    const char* uid;
    EFortType type;
  };
  const Case cases[] = {{1000, "91", EFortType::CentralFort}, {1001, "92", EFortType::Fort}, {7, "93", EFortType::Fort}};
  CAllianceFortMgr& forts = *g_game_client->mgr_alliance_fort;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tid);
    const std::shared_ptr<CHexaObject> object = Make(Param(T::Spectacle, c.tid, c.uid, "5001"));
    auto* fort = dynamic_cast<CHexaSpectacleObject*>(object.get());
    ASSERT_NE(fort, nullptr);
    EXPECT_EQ(fort->GetFortType(), c.type);
    EXPECT_EQ(fort->GetBuildingId(), c.tid);
    // The manager is keyed by the tid, while the uid of the map object is kept as the function id.
    const CAllianceFortInfo* info = forts.GetFortInfo(c.tid);
    ASSERT_NE(info, nullptr) << "the world map registers each fort it builds";
    EXPECT_EQ(info->GetFunctionId(), c.uid);
    EXPECT_EQ(info->type, c.type);
  }
}

TEST_F(HexaAllianceObjectTest, GettersOfBasesAlliancePointsNestsAndDecorations) {
  CProtoS2CSynRoleAllianceChange moved;
  auto& info = moved.AddRoleAllianceInfo();
  info.RoleId = "2002";
  info.AllianceUid = "6002";
  // The push comes before the base exists, so the base has to find the newer alliance through its
  // role id.
  Arrive(MSGID::S2C_SYN_ROLE_ALLIANCE_CHANGE, moved);
  const std::shared_ptr<CHexaObject> base_object = Make(Param(T::MainBase, 1, "2002", "6001"));
  auto* base = dynamic_cast<CHexaMainBaseObject*>(base_object.get());
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->GetRoleId(), "2002");
  EXPECT_EQ(base->GetAllianceId(), "6002");  // the pushed alliance
  // The qualified call skips the override and returns the alliance given at creation, which the
  // push leaves in place.
  EXPECT_EQ(base->CHexaAllianceObject::GetAllianceId(), "6001");
  // The relation uses the pushed 6002, which is friendly; the 6001 from creation would have made
  // it hostile.
  EXPECT_EQ(base->VirtualGetRelation(), ERoleRelation::FriendAlliance);
  EXPECT_EQ(base->GetIcon(), "/image/icon/map_base_1.png");
  EXPECT_TRUE(base->HasUi("ui_level"));
  EXPECT_TRUE(base->HasUi("ui_name"));
  // A tid of 50 yields an empty icon path. The temporary object lives until the end of the full
  // expression, so the raw pointer from get() is still valid for GetIcon.
  EXPECT_EQ(dynamic_cast<CHexaMainBaseObject*>(Make(Param(T::MainBase, 50, "2003", "0")).get())->GetIcon(), "");

  const std::shared_ptr<CHexaObject> land = Make(Param(T::AllianceCollectionPoint, 101, "81", "5001", "123456"));
  auto* territory = dynamic_cast<CHexaTerritoryObject*>(land.get());
  ASSERT_NE(territory, nullptr);
  EXPECT_EQ(territory->GetName(), "Alliance mine Lv.3");
  EXPECT_EQ(territory->GetIcon(), "");  // no icon is rendered
  EXPECT_EQ(territory->GetPower(), "123456");
  // Without a row: no name, level 0, one line.
  const std::shared_ptr<CHexaObject> bare = Make(Param(T::AllianceCollectionPoint, 555, "82", "5001"));
  EXPECT_EQ(dynamic_cast<CHexaTerritoryObject*>(bare.get())->GetName(), "");
  // Without a row the resource id is -1. The console line names both the uid 82 and the tid 555
  // that was looked up.
  EXPECT_EQ(bare->GetResourceId(), -1);
  EXPECT_TRUE(eng_.console().HasPart("alliance resource point 82 has no alliance resource row 555"));

  struct Nest {
    int64_t tid;
    const char* name;
  };
  // Tid 9 has no row: the name text is still built, with level 0, and a console line reports the
  // missing row.
  for (const Nest& n : {Nest{2, "Monster nest Lv.2"}, Nest{3, "Monster nest Lv.3"}, Nest{9, "Monster nest Lv.0"}}) {
    SCOPED_TRACE(n.tid);
    const std::shared_ptr<CHexaObject> object = Make(Param(T::Nest, n.tid, "1", "0"));
    auto* nest = dynamic_cast<CHexaNestObject*>(object.get());
    ASSERT_NE(nest, nullptr);
    EXPECT_EQ(nest->GetNestName(), n.name);
    // Depth and the two offsets are the same for all three nests, so they do not depend on the row
    // being found.
    EXPECT_EQ(nest->GetDepth(), 2);
    EXPECT_EQ(nest->GetObject()->look_at.x, 10);
    EXPECT_EQ(nest->GetObject()->foot_at.x, -10);
  }
  EXPECT_TRUE(eng_.console().HasPart("no nest row 9"));

  struct Decoration {
    int64_t content;
    bool zone;
  };
  // Of these three contents only 8426 is a restricted zone; the other two must answer false.
  for (const Decoration& d : {Decoration{8426, true}, Decoration{8405, false}, Decoration{7777, false}}) {
    SCOPED_TRACE(d.content);
    const std::shared_ptr<CHexaObject> object = Make(Param(T::Decoration, d.content, "3", "0"));
    EXPECT_EQ(dynamic_cast<CHexaDecorationObject*>(object.get())->IsRestrictedZone(), d.zone);
  }
}

}  // namespace
