// Every message record class of the system, by group. A new group's header is included here and
// its list joins MSGPROTO_ALL_RECORDS, which the round-trip tests and the fuzzer walk.
#pragma once
#include "game/login_res/common/msgprotoclass/account.h"
#include "game/login_res/common/msgprotoclass/attribute.h"
#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/msgprotoclass/battle_attr.h"
#include "game/login_res/common/msgprotoclass/battle_record.h"
#include "game/login_res/common/msgprotoclass/chat.h"
#include "game/login_res/common/msgprotoclass/hero.h"
#include "game/login_res/common/msgprotoclass/item.h"
#include "game/login_res/common/msgprotoclass/login.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/login_res/common/msgprotoclass/player_property.h"
#include "game/login_res/common/msgprotoclass/pve.h"
#include "game/login_res/common/msgprotoclass/recharge.h"
#include "game/login_res/common/msgprotoclass/tech_building.h"

#define MSGPROTO_ALL_RECORDS(X)     \
  MSGPROTO_RECORDS_BASE(X)          \
  MSGPROTO_RECORDS_ITEM(X)          \
  MSGPROTO_RECORDS_ATTRIBUTE(X)     \
  MSGPROTO_RECORDS_CHAT(X)          \
  MSGPROTO_RECORDS_RECHARGE(X)      \
  MSGPROTO_RECORDS_BATTLE_RECORD(X) \
  MSGPROTO_RECORDS_LOGIN(X)         \
  MSGPROTO_RECORDS_ACCOUNT(X)       \
  MSGPROTO_RECORDS_MAIL(X)          \
  MSGPROTO_RECORDS_TECH_BUILDING(X) \
  MSGPROTO_RECORDS_HERO(X)          \
  MSGPROTO_RECORDS_BATTLE_ATTR(X)   \
  MSGPROTO_RECORDS_PVE(X)           \
  MSGPROTO_RECORDS_PLAYER_PROPERTY(X)
