// Player property and VIP reward records.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"

// Val is 64 bits wide while PropertyId has 32, so do not narrow the value when copying it.
#define MSGPROTO_FIELDS_CProtoPlayerProperties(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(PropertyId, N32) \
  FIELD(Val, N64)

// Arrives as S2C_SYN_PLAYER_PROPERTIES_INFO.
#define MSGPROTO_FIELDS_CProtoPlayerPropertiesList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(PlayerProperties, CProtoPlayerProperties)

// Each entry is a CProtoMessageN8 record, not a bare number.
#define MSGPROTO_FIELDS_CProtoVipRewardList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(MessageN8, CProtoMessageN8)

// Also part of MSGPROTO_ALL_RECORDS; CProtoPlayerProperties stays ahead of the list that nests it.
#define MSGPROTO_RECORDS_PLAYER_PROPERTY(X) \
  X(CProtoPlayerProperties) \
  X(CProtoPlayerPropertiesList) \
  X(CProtoVipRewardList)

namespace game {
MSGPROTO_RECORDS_PLAYER_PROPERTY(MSGPROTO_DECLARE)
}  // namespace game
