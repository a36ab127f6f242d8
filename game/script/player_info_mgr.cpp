/*
 * Checks and sends the player's changes of name, face and intro, and shows what the server
 * answers. Each change is first tested locally: an error gives a tooltip, or the diamond offer,
 * and sends nothing, while a passing value goes out as a request. The reply's result code picks
 * its text from the same key tables as the local checks, so both sides' errors read alike. Success
 * closes the asking screen and announces the attribute change.
 */
#include "game/script/player_info_mgr.h"

#include <memory>
#include <span>
#include <string>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/dfa_mask_word.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

constexpr std::string_view kSuccess = "player_detail_change_success";
constexpr std::string_view kNoPlayer = "player_detail_change_no_player";
constexpr std::string_view kIntroTooLong = "player_detail_change_intro_ret1";
// The byte limit is on the encoded text, while the two widths below are measured by
// g_fnGetStrlengthInTextbox; a name must keep to both.
constexpr std::size_t kNameMaxBytes = 127;
constexpr int64_t kNameMinWidth = 2;
constexpr int64_t kNameMaxWidth = 12;

// Both 0 and -1 stand for the default face, which needs no hero.
bool IsDefaultFace(int64_t face_id) { return face_id == 0 || face_id == -1; }

// Gives null when the client or the hero manager is not there yet, so callers treat that like a
// hero the player does not have.
const CHeroInfo* OwnedHero(int64_t id) {
  if (!g_game_client || !g_game_client->mgr_hero_info) return nullptr;
  return g_game_client->mgr_hero_info->GetHeroInfoHaveGotById(id);
}

int64_t IntroMaxWidth() {
  return g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_PLAYER_INTRO_MAX_SIZE, 0).AsInt();
}

// This text takes the limit as an argument, which the plain key lookup of the other errors does
// not supply.
void TipIntroTooLong() { g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat(kIntroTooLong, IntroMaxWidth())); }

void UnknownCode(std::string_view who, int32_t code) {
  Eng().console().Line(std::string(who) + ": result " + std::to_string(code) + " is no known code; nothing is shown");
}

// Shows the code's tooltip; code 0 then closes the asking screen and announces the attribute
// change. A missing or unknown code gives a console line and nothing else.
template <class Rec>
void ShowResult(const Rec* reply, std::string_view who, std::optional<std::string_view> (*key_of)(int32_t),
                int close_event) {
  if (!reply || !reply->Result.has_value()) {
    Eng().console().Line(std::string(who) + ": the reply has no result; it is ignored");
    return;
  }
  const int32_t code = reply->Result.value();
  const std::optional<std::string_view> key = key_of(code);
  if (!key) return UnknownCode(who, code);
  // The tooltip comes before the test for code 0, so refusals are shown too; they return right
  // after it and raise no close event, which leaves the entry on screen for another try.
  Tip(g_fnStringFormat(*key));
  if (code != 0) return;
  Raise(close_event);
  Raise(EVTID::PLAYER_ATTRIBUTE_UPDATE);
}

}  // namespace

namespace {

// Keys by result code, code 0 first.
constexpr std::string_view kNameKeys[] = {kSuccess,
                                          kNoPlayer,
                                          "player_detail_change_name_ret3",
                                          "player_detail_change_name_ret4",
                                          "player_detail_change_name_ret2",
                                          "player_detail_change_name_ret1"};
constexpr std::string_view kHeadKeys[] = {kSuccess, kNoPlayer, "Hero Error"};
constexpr std::string_view kIntroKeys[] = {kSuccess, kNoPlayer, kIntroTooLong, "player_detail_change_intro_ret2"};

// The position in the table is the result code, so the order of the keys must follow the codes.
// With the three head keys, codes 0 to 2 give a key, while -1 and 3 give none and are reported as
// unknown.
std::optional<std::string_view> KeyOf(std::span<const std::string_view> keys, int32_t code) {
  if (code < 0 || static_cast<std::size_t>(code) >= keys.size()) return std::nullopt;
  return keys[static_cast<std::size_t>(code)];
}

}  // namespace

std::optional<std::string_view> g_fnPlayerChangeNameKey(int32_t code) { return KeyOf(kNameKeys, code); }
std::optional<std::string_view> g_fnPlayerChangeHeadKey(int32_t code) { return KeyOf(kHeadKeys, code); }
std::optional<std::string_view> g_fnPlayerChangeIntroKey(int32_t code) { return KeyOf(kIntroKeys, code); }

// Without a game client nothing is registered, so the client must exist before the manager is
// made.
CPlayerInfoMgr::CPlayerInfoMgr() {
  if (!g_game_client) return;
  g_game_client->RegNetMessage<&CPlayerInfoMgr::HandleName>(MSGID::S2C_PLAYER_CHANGE_NAME_RESP, this,
                                                              Refuse::Incomplete, false);
  g_game_client->RegNetMessage<&CPlayerInfoMgr::HandleHead>(MSGID::S2C_PLAYER_CHANGE_HEAD_RESP, this,
                                                              Refuse::Incomplete, false);
  g_game_client->RegNetMessage<&CPlayerInfoMgr::HandleIntro>(MSGID::S2C_PLAYER_CHANGE_INTRO_RESP, this,
                                                               Refuse::Incomplete, false);
}

// The first failing test decides the code, so the order matters: a name that is both malformed and
// unaffordable is reported as malformed. An empty name skips the space and character tests and is
// left to the width test.
EPlayerChangeNameErr CPlayerInfoMgr::CheckName(std::string_view name) const {
  if (name.size() > kNameMaxBytes) return EPlayerChangeNameErr::LengthErr;
  if (!name.empty() && (name.front() == ' ' || name.back() == ' ')) return EPlayerChangeNameErr::ValueErr;
  // A name that is not empty but yields no characters here is refused as a bad value, before its
  // width is measured.
  if (!name.empty() && g_fnPickCharFromUTF8Str(name).chars.empty()) return EPlayerChangeNameErr::ValueErr;
  const int64_t width = g_fnGetStrlengthInTextbox(name);
  if (width < kNameMinWidth || width > kNameMaxWidth) return EPlayerChangeNameErr::LengthErr;
  if (g_name_mask_word.IsContainIllegal(name)) return EPlayerChangeNameErr::ValueErr;
  const CPlayerAttribute* player = g_game_client ? g_game_client->player_attribute.get() : nullptr;
  // The cost counts only when GetBindName is 1; otherwise, or before the player's attributes
  // exist, the diamonds are not looked at. With a cost of 200, 199 diamonds fail and 200 pass.
  if (player && player->GetBindName() == 1) {
    const int64_t cost = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_CHANGE_NAME_CONSUME, 0).AsInt();
    if (player->GetDiamond() < cost) return EPlayerChangeNameErr::DiamondErr;
  }
  return EPlayerChangeNameErr::NoErr;
}

EPlayerChangeHeadErr CPlayerInfoMgr::CheckHead(int64_t face_id) const {
  return IsDefaultFace(face_id) || OwnedHero(face_id) ? EPlayerChangeHeadErr::NoErr : EPlayerChangeHeadErr::HeroErr;
}

// Stricter than CheckHead: having the hero is not enough, its quality must also be at least 2. The
// default faces pass both tests.
bool CPlayerInfoMgr::CheckFaceIcon(int64_t face_id) const {
  if (IsDefaultFace(face_id)) return true;
  const CHeroInfo* hero = OwnedHero(face_id);
  return hero && hero->GetQuality() >= 2;
}

// An empty intro is not refused by the character test, so a player can clear the text. Length is
// tested before the masked words, so an intro failing both is reported as too long. A width equal
// to the limit still passes.
EPlayerChangeIntroErr CPlayerInfoMgr::CheckIntro(std::string_view intro) const {
  if (!intro.empty() && g_fnPickCharFromUTF8Str(intro).chars.empty()) return EPlayerChangeIntroErr::KeyWordErr;
  if (g_fnGetStrlengthInTextbox(intro) > IntroMaxWidth()) return EPlayerChangeIntroErr::LengthErr;
  if (g_chat_mask_word.IsContainIllegal(intro)) return EPlayerChangeIntroErr::KeyWordErr;
  return EPlayerChangeIntroErr::NoErr;
}

void CPlayerInfoMgr::SendName(std::string_view name) {
  const EPlayerChangeNameErr code = CheckName(name);
  if (code == EPlayerChangeNameErr::NoErr) {
    CProtoC2SPlayerChangeName request;
    request.NewName = std::string(name);
    if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_PLAYER_CHANGE_NAME, request);
  } else if (code == EPlayerChangeNameErr::DiamondErr) {
    // Too few diamonds opens the diamond offer in place of a tooltip.
    Raise(EVTID::GET_DIAMOND_TIP_OPEN);
  } else {
    // Dereferencing the key is sound only while every error value has an entry in kNameKeys; a new
    // enum value needs its key added at the matching position.
    Tip(g_fnStringFormat(*g_fnPlayerChangeNameKey(static_cast<int32_t>(code))));
  }
}

void CPlayerInfoMgr::SendFaceId(int64_t face_id) {
  if (CheckHead(face_id) != EPlayerChangeHeadErr::NoErr) {
    // HeroErr is the one failure CheckHead can return, so its key is used directly.
    Tip(g_fnStringFormat(*g_fnPlayerChangeHeadKey(static_cast<int32_t>(EPlayerChangeHeadErr::HeroErr))));
    return;
  }
  CProtoC2SPlayerChangeHead request;
  request.NewHead = static_cast<int32_t>(face_id);
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_PLAYER_CHANGE_HEAD, request);
}

void CPlayerInfoMgr::SendIntro(std::string_view intro) {
  const EPlayerChangeIntroErr code = CheckIntro(intro);
  if (code == EPlayerChangeIntroErr::NoErr) {
    CProtoC2SPlayerChangeIntro request;
    request.NewIntro = std::string(intro);
    if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_PLAYER_CHANGE_INTRO, request);
  } else if (code == EPlayerChangeIntroErr::LengthErr) {
    // Length has its own branch because its text needs the limit filled in; the generic lookup
    // below would leave the number out.
    TipIntroTooLong();
  } else {
    Tip(g_fnStringFormat(*g_fnPlayerChangeIntroKey(static_cast<int32_t>(code))));
  }
}

// Only a bad value is told here; a length or diamond error passed in shows nothing.
void CPlayerInfoMgr::GetNameToolTip(EPlayerChangeNameErr code) const {
  if (code == EPlayerChangeNameErr::ValueErr)
    Tip(g_fnStringFormat(*g_fnPlayerChangeNameKey(static_cast<int32_t>(code))));
}

void CPlayerInfoMgr::HandleName(const CProtoS2CPlayerChangeNameResp* reply, int) {
  ShowResult(reply, "CPlayerInfoMgr_HandleName", &g_fnPlayerChangeNameKey, EVTID::PLAYER_DETAIL_CHANGE_NAME_CLOSE);
}

void CPlayerInfoMgr::HandleHead(const CProtoS2CPlayerChangeHeadResp* reply, int) {
  ShowResult(reply, "CPlayerInfoMgr_HandleHead", &g_fnPlayerChangeHeadKey, EVTID::PLAYER_DETAIL_CHANGE_FACE_ID_CLOSE);
}

void CPlayerInfoMgr::HandleIntro(const CProtoS2CPlayerChangeIntroResp* reply, int) {
  // The server's length refusal is caught before ShowResult so that it shows the same text with
  // the limit as the local check. Like other refusals it raises no close event. A missing reply or
  // result falls through to ShowResult, which logs it.
  if (reply && reply->Result.has_value() &&
      reply->Result.value() == static_cast<int32_t>(EPlayerChangeIntroErr::LengthErr))
    return TipIntroTooLong();
  ShowResult(reply, "CPlayerInfoMgr_HandleIntro", &g_fnPlayerChangeIntroKey, EVTID::PLAYER_DETAIL_CHANGE_INTRO_CLOSE);
}

namespace player_info_mgr {
void Init() {
  // Making the manager also registers its three reply handlers, so the changes get no answer shown
  // until this has run.
  if (g_game_client) g_game_client->mgr_player_infor.reset(std::make_unique<CPlayerInfoMgr>());
}
}  // namespace player_info_mgr

}  // namespace game
