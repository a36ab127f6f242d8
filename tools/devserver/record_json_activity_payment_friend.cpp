// The JSON walks of the activity, payment, friend record groups.
#include "game/login_res/common/msgprotoclass/activity.h"
#include "game/login_res/common/msgprotoclass/payment.h"
#include "game/login_res/common/msgprotoclass/friend.h"
#include "tools/devserver/record_json_ops.h"

namespace devserver::record_json_detail {

std::span<const NamedOps> ActivityPaymentFriendOps() {
  static const NamedOps kOps[] = {
      MSGPROTO_RECORDS_ACTIVITY(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_PAYMENT(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_FRIEND(DEVSERVER_RECORD_OPS)
  };
  return kOps;
}

}  // namespace devserver::record_json_detail
