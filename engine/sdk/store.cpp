#include "engine/sdk/store.h"

#include "engine/core/engine.h"

namespace engine {

void StoreSdk::Answer(const StoreSignInResult& result, ResultFn fn) {
  engine_.events().Post([this, result, fn = std::move(fn)] {
    if (result.code == 0) token_ = result.token;
    if (fn) engine_.Call("store_sdk", [&] { fn(result); });
  });
}

bool StoreSdk::SilentSignIn(ResultFn fn) {
  calls_.push_back("SilentSignIn");
  Answer(config_.silent, std::move(fn));
  return true;
}

bool StoreSdk::SignIn(ResultFn fn) {
  calls_.push_back("SignIn");
  Answer(config_.with_ui, std::move(fn));
  return true;
}

void StoreSdk::SignOut() {
  calls_.push_back("SignOut");
  token_.clear();
}

}  // namespace engine
