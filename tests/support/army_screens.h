// A loaded game for the barracks screens: heroes 1 to 5 owned, the barracks at level 3, the
// player's properties and resources put straight in, and armies arriving as the server's push;
// ArmyScreenTest puts one of the screens under test, with its page and the rows of its lists.
#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/tech/tech_mgr.h"
#include "support/army_record.h"
#include "support/building_record.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"
#include "support/property_list.h"

namespace test_support {

// The names the army screen tests read: the game's, the shared managers, the army record and
// the matchers.
namespace army_screen_names {
using namespace game;
using game::game_client::Armies;
using game::game_client::Player;
using test_support::ArmyRec;
using namespace ::testing;
}  // namespace army_screen_names

class ArmyScreensRoad : public GameRoad {
 protected:
  static constexpr int64_t kNow = 1700000000;

  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buildings.xml", "/language/lang_heroes.xml"});
    eng_.Call("entry", [] { game::game_client::Player().InitFromGameMessage({}); });
    // Heroes 1 and 2 lead kind 1, 3 kind 2, 4 kind 3, 5 kind 4; groups {1, 2, 3} and {4, 5}.
    OwnHeroes({1, 2, 3, 4, 5});
    Props({{game::ZPlayerProperties::army_count, 3}, {game::ZPlayerProperties::survivors_deploy, 5},
           {game::ZPlayerProperties::reserve, 5000}, {game::ZPlayerProperties::trooper_lv, 2},
           {game::ZPlayerProperties::warrior_lv, 1}, {game::ZPlayerProperties::spidercannon_lv, 1},
           {game::ZPlayerProperties::reaper_lv, 1}, {game::ZPlayerProperties::trooper_count, 300},
           {game::ZPlayerProperties::warrior_count, 200}, {game::ZPlayerProperties::spidercannon_count, 150},
           {game::ZPlayerProperties::reaper_count, 100}});
    Resources(100000, 1000);
    game::CProtoBuildingList city;
    city.BuildingData.push_back(BuildingRec(1105));
    city.BuildingData.push_back(BuildingRec(2203));
    game::game_client::Buildings().InitFromGameMessage(city);
  }
  void Props(std::initializer_list<std::pair<int32_t, int64_t>> values) {
    for (const auto& [id, val] : values) props_[id] = val;
    const game::CProtoPlayerPropertiesList list = PropertyList(props_);
    eng_.Call("properties", [&] { game::game_client::Player().SetProperties(list); });
  }
  void Resources(int64_t each, int32_t reserve) {
    game::CPlayerAttribute& player = game::game_client::Player();
    player.res_1 = player.res_2 = player.res_3 = each;
    player.reserve = reserve;
  }
  void Push(game::msgproto::List<game::CProtoArmyData> armies) {
    game::CProtoS2CArmyDataUpdate push;
    push.ArmyData = std::move(armies);
    Arrive(game::MSGID::S2C_ARMY_DATA_UPDATE, push);
  }
  void Status(int32_t army, int32_t status) {
    game::CProtoS2CArmyStatusNotify push;
    push.ArmyStatus.ArmyId = army;
    push.ArmyStatus.ArmyStatus = status;
    Arrive(game::MSGID::S2C_ARMY_STATUS_NOTIFY, push);
  }
  // The technologies at these level keys (id times 100 plus level).
  void Techs(std::initializer_list<int32_t> keys) {
    game::CProtoTechTreeList list;
    for (int32_t key : keys) list.AddTechTreeData().Tid = key;
    game::game_client::Research().InitFromGameMessage(list);
  }
  template <class T>
  static T& Screen() {
    return *dynamic_cast<T*>(game::CUIManage::Singleton().GetUIController(T::kTypeName));
  }
  // The event as the front end's raise gives it: inside an engine call, delivered when it returns.
  void Raise(int id, engine::EventArgs args = {}) {
    eng_.Call("raise", [&] { eng_.events().Raise(id, std::move(args)); });
  }
  void Touch(engine::Control* c) { ASSERT_TRUE(c && eng_.gui().Touch(*c)); }
  void CloseAll() { eng_.Call("close", [] { game::CUIManage::Singleton().CloseStack(); }); }

  std::map<int32_t, int64_t> props_;
};

// One army screen under test (CBuildingArmyMainUI, CBuildingArmyManageUI, the pickers): the
// screen, its page, and the rows of the page's lists or of a row's own list.
template <class ScreenUi>
class ArmyScreenTest : public ArmyScreensRoad {
 protected:
  ScreenUi& Ui() { return Screen<ScreenUi>(); }
  auto& Page() { return *Ui().ui_main; }
  // Row i of the list of owner (the page by default) as class T; null when it is of another class.
  template <class T = game::CPrefabGui>
  T* ListRow(engine::Control* list, int i, game::CPrefabGui* owner = nullptr) {
    return dynamic_cast<T*>(Owner(owner).GetScrollListItem(list, i));
  }
  // Each row of the list of owner (the page by default), as describe tells it.
  template <class Describe>
  std::vector<std::string> ListRows(engine::Control* list, Describe describe, game::CPrefabGui* owner = nullptr) {
    std::vector<std::string> out;
    for (int i = 0; i < Owner(owner).GetScrollListItemCount(list); ++i)
      out.push_back(describe(*Owner(owner).GetScrollListItem(list, i)));
    return out;
  }

 private:
  game::CPrefabGui& Owner(game::CPrefabGui* owner) { return owner ? *owner : Page(); }
};

}  // namespace test_support
