// The codec's sample mail box of 4,000 mails, shared by the benchmarks that decode or file it:
// half person mails from 50 players, half battle reports, each with two item rewards and two
// text parameters.
#pragma once
#include <cstdint>
#include <string>

#include "game/login_res/common/msgprotoclass/mail.h"
#include "mail_reward.h"

namespace bench {

inline constexpr int kSampleMails = 4000;

inline game::CProtoMailList MakeSampleMailBox() {
  game::CProtoMailList box;
  for (int i = 0; i < kSampleMails; ++i) {
    auto& m = box.AddMailInfo();
    m.MailId = uint64_t{7200000000000000000u} + static_cast<uint64_t>(i);
    m.FunctionId = i % 2 ? 40001 : 20005;
    m.CreateTime = 1700000000u + static_cast<uint32_t>(i);
    m.TargetRoleId = uint64_t{1000000000100};
    m.SenderRoleId = uint64_t{1000000000200} + static_cast<uint64_t>(i % 50);
    m.SenderRoleName = "Commander " + std::to_string(i % 50);
    m.SenderBindName = 1;
    m.TitleId = 101;
    m.ContentId = 102;
    m.YesId = 0;
    m.NoId = 0;
    m.IsRead = i % 3 == 0;
    m.Favored = 0;
    m.NeedConfirm = 0;
    m.ExcuteTimes = 0;
    m.ChoiceResult = 0;
    for (int k = 0; k < 2; ++k) FillItemReward(m.AbstractItemArray.AddAbstractItem(), 1001 + k, 5 * (k + 1));
    m.ContentText = "Meet at the northern gate before the next attack wave arrives.";
    m.ParamN64_1 = -1;
    m.ParamN64_2 = 0;
    m.ParamU64_1 = uint64_t{123456789012};
    m.ParamU64_2 = 0;
    m.ParamStr_1 = "";
    m.ParamStr_2 = "";
    m.AddMessageStr().String = "Northern Gate";
    m.AddMessageStr().String = "12";
  }
  return box;
}

}  // namespace bench
