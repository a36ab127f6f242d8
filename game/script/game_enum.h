// Enumerations defined when the game stage loads, in their order of definition.
#pragma once
#include <string_view>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/login_enum.h"

namespace game {

// Each list below is an X-macro: members and values are written once, and the macro passed as X
// decides what is generated from them. The values are explicit, so a member can be moved without
// changing its number, and gaps such as 6 to 999 here are allowed. Two members may share a value:
// None and Other are both 0 in EHexaObjectType, as are None and Unknown in ERoleRelation, so code
// holding just the number cannot tell them apart, and a switch cannot have a case for both.
#define ENUM_JStateCode(X) \
  X(OK, 1) \
  X(Invalid_Sign, 2) \
  X(Invalid_Protocol, 3) \
  X(SDK_Verify_Failed, 4) \
  X(Invalid_Session, 5) \
  X(Invalid_Customer_Index, 6) \
  X(Unkown, 999)
// The list's name goes in as an argument, so the ENUM_ macro has to be defined above this line.
// Numbers mean something within their own enumeration alone: gold is 1 in EbstractItemType but 2
// in ECurrencyType, and None is 1 in EBgPrefabType but 0 in EBtnSoundType. Zero is not a common
// "nothing" either: OK is 1 here, while Win is 0 in EBattleResult, so a result must be compared
// with its member and not tested for truth. EHeroMaxAttr differs in kind, since its values are
// limits, such as level 60, and not ids.
GAME_DECLARE_ENUM(JStateCode, ENUM_JStateCode)

#define ENUM_EnumPlayerAttr(X) \
  X(PlayerName, 1) \
  X(PlayerLevel, 2) \
  X(PlayerExp, 3) \
  X(PlayerCountry, 4) \
  X(Population, 5) \
  X(Power, 6)
GAME_DECLARE_ENUM(EnumPlayerAttr, ENUM_EnumPlayerAttr)

#define ENUM_EHeroMaxAttr(X) \
  X(MaxLevel, 60) \
  X(MaxStrengthenLv, 10) \
  X(MaxQuality, 6)
GAME_DECLARE_ENUM(EHeroMaxAttr, ENUM_EHeroMaxAttr)

#define ENUM_EbstractItemType(X) \
  X(GOLD, 1) \
  X(DIAMOND, 2) \
  X(ITEM, 3) \
  X(RES1, 4) \
  X(RES2, 5) \
  X(RES3, 6) \
  X(HERO, 7) \
  X(RESERVE, 8) \
  X(TILI, 9) \
  X(VIP, 10)
GAME_DECLARE_ENUM(EbstractItemType, ENUM_EbstractItemType)

#define ENUM_EBattleResult(X) \
  X(Win, 0) \
  X(Lose, 1)
GAME_DECLARE_ENUM(EBattleResult, ENUM_EBattleResult)

#define ENUM_EBgPrefabType(X) \
  X(None, 1) \
  X(Big, 2) \
  X(Big_NoTab, 3)
GAME_DECLARE_ENUM(EBgPrefabType, ENUM_EBgPrefabType)

#define ENUM_EBgPrefabTabType(X) \
  X(Normal, 0) \
  X(Chat, 1)
GAME_DECLARE_ENUM(EBgPrefabTabType, ENUM_EBgPrefabTabType)

#define ENUM_EBtnSoundType(X) \
  X(None, 0) \
  X(Normal, 1) \
  X(Close, 2) \
  X(Info, 3) \
  X(Empty, 4) \
  X(Invalid, 5) \
  X(Unlock, 6)
GAME_DECLARE_ENUM(EBtnSoundType, ENUM_EBtnSoundType)

#define ENUM_EPlatform(X) \
  X(PC, 0) \
  X(Android, 1) \
  X(iOS, 2)
GAME_DECLARE_ENUM(EPlatform, ENUM_EPlatform)

#define ENUM_E_CtrlArray_Align_Type(X) \
  X(Left, 1) \
  X(Right, 2)
GAME_DECLARE_ENUM(E_CtrlArray_Align_Type, ENUM_E_CtrlArray_Align_Type)

#define ENUM_EResourceInBackpackType(X) \
  X(Res1, 1) \
  X(Res2, 2) \
  X(Res3, 3) \
  X(Reserve, 4)
GAME_DECLARE_ENUM(EResourceInBackpackType, ENUM_EResourceInBackpackType)

// The pages of the recharge and VIP window, carried by PURCHASE_OPEN.
#define ENUM_EPurchaseUIPage(X) \
  X(Purchase, 0) \
  X(VIP, 1)
GAME_DECLARE_ENUM(EPurchaseUIPage, ENUM_EPurchaseUIPage)

#define ENUM_ECurrencyType(X) \
  X(Diamond_All, 1) \
  X(Gold, 2) \
  X(Resource1, 3) \
  X(Resource2, 4) \
  X(Resource3, 5) \
  X(Reserve, 6) \
  X(Diamond_Buy, 999) \
  X(Diamond_Sys, 1000)
GAME_DECLARE_ENUM(ECurrencyType, ENUM_ECurrencyType)

#define ENUM_EHexaObjectType(X) \
  X(None, 0) \
  X(Other, 0) \
  X(MainBase, 1) \
  X(CollectionPoint, 2) \
  X(Raid, 3) \
  X(Spectacle, 4) \
  X(AllianceCollectionPoint, 5) \
  X(Rally, 6) \
  X(FortressZone, 7) \
  X(Nest, 8) \
  X(Decoration, 20)
GAME_DECLARE_ENUM(EHexaObjectType, ENUM_EHexaObjectType)

#define ENUM_ESoldierType(X) \
  X(Trooper, 1) \
  X(Warrior, 2) \
  X(SpiderCannon, 3) \
  X(Reaper, 4) \
  X(Stronghold, 5) \
  X(Mecha, 6)
GAME_DECLARE_ENUM(ESoldierType, ENUM_ESoldierType)

#define ENUM_EPick(X) \
  X(Hexa, 0) \
  X(MainBase, 1)
GAME_DECLARE_ENUM(EPick, ENUM_EPick)

#define ENUM_EToolTipColorType(X) \
  X(Red, 1) \
  X(Green, 2) \
  X(Yellow, 3)
GAME_DECLARE_ENUM(EToolTipColorType, ENUM_EToolTipColorType)

#define ENUM_ETaskCategory(X) \
  X(Wasted, 0) \
  X(Guide, 1) \
  X(Economy, 2) \
  X(Military, 3) \
  X(Soldier, 4) \
  X(Hero, 5)
GAME_DECLARE_ENUM(ETaskCategory, ENUM_ETaskCategory)

#define ENUM_ETaskStatus(X) \
  X(NotFinish, 1) \
  X(Finished, 2) \
  X(Picked, 3)
GAME_DECLARE_ENUM(ETaskStatus, ENUM_ETaskStatus)

#define ENUM_ETaskSource(X) \
  X(Resource, 1) \
  X(Building, 2) \
  X(Tech, 3) \
  X(Mission, 4) \
  X(Guide, 5) \
  X(Nest, 6)
GAME_DECLARE_ENUM(ETaskSource, ENUM_ETaskSource)

#define ENUM_ERoleNameColor(X) \
  X(Self, 1) \
  X(SameAlliance, 2) \
  X(Other, 3)
GAME_DECLARE_ENUM(ERoleNameColor, ENUM_ERoleNameColor)

#define ENUM_EMainBaseObjectType(X) \
  X(Headquarter, 1) \
  X(Research, 2) \
  X(Barrack, 3) \
  X(VirtualScreen, 4) \
  X(Resource, 5) \
  X(Transport, 6) \
  X(Scout, 7) \
  X(Army, 8)
GAME_DECLARE_ENUM(EMainBaseObjectType, ENUM_EMainBaseObjectType)

#define ENUM_EMapMarchType(X) \
  X(Invalid, 0) \
  X(ReturnBase, 1) \
  X(Collection, 2) \
  X(Attack, 3) \
  X(RallyResponse, 4) \
  X(RallyAttack, 5) \
  X(RallySupport, 6) \
  X(AttackNest, 7) \
  X(AttackNestReturnBase, 8) \
  X(Scout, 20) \
  X(Transport, 21) \
  X(Other, 22) \
  X(Guide, 100)
GAME_DECLARE_ENUM(EMapMarchType, ENUM_EMapMarchType)

#define ENUM_ERoleRelation(X) \
  X(None, 0) \
  X(Unknown, 0) \
  X(Self, 1) \
  X(NoAlliance, 2) \
  X(SameAlliance, 3) \
  X(NeutralAlliance, 4) \
  X(FriendAlliance, 5) \
  X(HostileAlliance, 6) \
  X(Hatred, 7)
GAME_DECLARE_ENUM(ERoleRelation, ENUM_ERoleRelation)

#define ENUM_EAllianceRelation(X) \
  X(None, 0) \
  X(Hatred, 1) \
  X(Friendly, 2)
GAME_DECLARE_ENUM(EAllianceRelation, ENUM_EAllianceRelation)

#define ENUM_EMarchState(X) \
  X(Invalid, 0) \
  X(Forward, 1) \
  X(Returning, 2) \
  X(Completed, 3)
GAME_DECLARE_ENUM(EMarchState, ENUM_EMarchState)

#define ENUM_EBuildingType(X) \
  X(CommandPost, 11) \
  X(TechCenter, 21) \
  X(Army, 22) \
  X(Resource1, 31) \
  X(Resource2, 32) \
  X(Resource3, 33) \
  X(VirtualScreen, 500)
GAME_DECLARE_ENUM(EBuildingType, ENUM_EBuildingType)

#define ENUM_EAssistType(X) \
  X(Constructing, 1) \
  X(Technology, 2)
GAME_DECLARE_ENUM(EAssistType, ENUM_EAssistType)

namespace game_enum {
// The names of the game enumerations, in their order of definition.
inline constexpr std::string_view kNames[] = {"JStateCode", "EnumPlayerAttr", "EHeroMaxAttr", "EbstractItemType", "EBattleResult", "EBgPrefabType", "EBgPrefabTabType", "EBtnSoundType", "EPlatform", "E_CtrlArray_Align_Type", "EResourceInBackpackType", "ECurrencyType", "EHexaObjectType", "ESoldierType", "EPick", "EToolTipColorType", "ECommandLoadingType", "ETaskCategory", "ETaskStatus", "ETaskSource", "ERoleNameColor", "EMainBaseObjectType", "EMapMarchType", "ERoleRelation", "EAllianceRelation", "EMarchState", "EBuildingType", "EAssistType"};
// Defines every game enumeration; ECommandLoadingType gets its four members.
void Init();
}  // namespace game_enum

}  // namespace game
