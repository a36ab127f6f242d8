// A loaded game for the barracks screens: heroes 1 to 5 owned, the barracks at level 3, the
// player's properties and resources put straight in, and armies arriving as the server's push.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/tech/tech_mgr.h"
#include "support/army_record.h"
#include "support/building_record.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"

namespace test_support {

class ArmyScreensRoad : public GameRoad {
 protected:
  static constexpr int64_t kNow = 1700000000;

  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buildings.xml", "/language/lang_heroes.xml"});
    eng_.Call("entry", [] { game::g_game_client->player_attribute->InitFromGameMessage({}); });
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
    game::g_game_client->mgr_building_info->InitFromGameMessage(city);
  }
  game::CArmyInfoMgr& Armies() { return *game::g_game_client->mgr_army_info; }
  game::CPlayerAttribute& Player() { return *game::g_game_client->player_attribute; }
  void Props(std::initializer_list<std::pair<int32_t, int64_t>> values) {
    for (const auto& [id, val] : values) props_[id] = val;
    game::CProtoPlayerPropertiesList list;
    for (const auto& [id, val] : props_) {
      game::CProtoPlayerProperties& p = list.AddPlayerProperties();
      p.PropertyId = id;
      p.Val = std::to_string(val);
    }
    eng_.Call("properties", [&] { Player().SetProperties(list); });
  }
  void Resources(int64_t each, int32_t reserve) {
    Player().res_1 = Player().res_2 = Player().res_3 = each;
    Player().reserve = reserve;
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
    game::g_game_client->mgr_tech->InitFromGameMessage(list);
  }
  template <class T>
  static T& Screen() {
    return *dynamic_cast<T*>(game::CUIManage::Singleton().GetUIController(T::kTypeName));
  }
  void Raise(int id, engine::EventArgs args = {}) {
    eng_.Call("raise", [&] { eng_.events().Raise(id, std::move(args)); });
  }
  void Touch(engine::Control* c) { ASSERT_TRUE(c && eng_.gui().Touch(*c)); }
  void CloseAll() { eng_.Call("close", [] { game::CUIManage::Singleton().CloseStack(); }); }

  std::map<int32_t, int64_t> props_;
};

}  // namespace test_support
