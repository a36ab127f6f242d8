/*
 * Registers the enumerations' member tables by name in the shared g_enums() registry. The calls
 * follow kNames in the header one for one, so an enumeration added, removed or moved here needs
 * the same change there.
 */
#include "game/script/game_enum.h"

namespace game::game_enum {

void Init() {
  auto& enums = g_enums();
  enums.Define("JStateCode", JStateCode_members);
  enums.Define("EnumPlayerAttr", EnumPlayerAttr_members);
  enums.Define("EHeroMaxAttr", EHeroMaxAttr_members);
  enums.Define("EbstractItemType", EbstractItemType_members);
  enums.Define("EBattleResult", EBattleResult_members);
  enums.Define("EBgPrefabType", EBgPrefabType_members);
  enums.Define("EBgPrefabTabType", EBgPrefabTabType_members);
  enums.Define("EBtnSoundType", EBtnSoundType_members);
  enums.Define("EPlatform", EPlatform_members);
  enums.Define("E_CtrlArray_Align_Type", E_CtrlArray_Align_Type_members);
  enums.Define("EResourceInBackpackType", EResourceInBackpackType_members);
  enums.Define("ECurrencyType", ECurrencyType_members);
  enums.Define("EHexaObjectType", EHexaObjectType_members);
  enums.Define("ESoldierType", ESoldierType_members);
  enums.Define("EPick", EPick_members);
  enums.Define("EToolTipColorType", EToolTipColorType_members);
  // ECommandLoadingType is the one name here without an ENUM_ list in this module's header; it
  // still keeps its place between EToolTipColorType and ETaskCategory, as in kNames.
  enums.Define("ECommandLoadingType", ECommandLoadingType_members);
  enums.Define("ETaskCategory", ETaskCategory_members);
  enums.Define("ETaskStatus", ETaskStatus_members);
  enums.Define("ETaskSource", ETaskSource_members);
  enums.Define("ERoleNameColor", ERoleNameColor_members);
  enums.Define("EMainBaseObjectType", EMainBaseObjectType_members);
  enums.Define("EMapMarchType", EMapMarchType_members);
  enums.Define("ERoleRelation", ERoleRelation_members);
  enums.Define("EAllianceRelation", EAllianceRelation_members);
  enums.Define("EMarchState", EMarchState_members);
  enums.Define("EBuildingType", EBuildingType_members);
  enums.Define("EAssistType", EAssistType_members);
}

}  // namespace game::game_enum
