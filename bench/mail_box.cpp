// The mail box at entry: decoding the codec's box of 4,000 mails, then filing every mail with its
// event and ordering every tab, beside the decode alone in the same run. A second box of the same
// size mixes every tab's kind and reports holding a JSON header.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/script/mail/mail_mgr.h"
#include "mail_reward.h"
#include "sample_mail_box.h"

namespace {

constexpr int kMails = bench::kSampleMails;

engine::Engine& Engine() {
  static engine::Engine eng({.manual_clock = true});
  return eng;
}

std::string Bytes(const game::CProtoMailList& box) {
  engine::StreamWriter w;
  box.Write(w);
  return w.bytes();
}

const std::string& SampleBytes() {
  static const std::string bytes = (Engine(), Bytes(bench::MakeSampleMailBox()));
  return bytes;
}

// A quarter each of person mails from 50 players, system, alliance and report mails.
game::CProtoMailList MixedBox() {
  game::CProtoMailList box;
  for (int i = 0; i < kMails; ++i) {
    auto& m = box.AddMailInfo();
    static constexpr int kKinds[] = {40001, 10001, 30001, 20005};
    m.MailId = uint64_t{7200000000000000000u} + static_cast<uint64_t>(i);
    m.FunctionId = kKinds[i % 4];
    m.CreateTime = 1700000000u + static_cast<uint32_t>(i % 977);
    m.SenderRoleId = uint64_t{1000000000200} + static_cast<uint64_t>(i % 50);
    m.SenderRoleName = "Commander " + std::to_string(i % 50);
    m.IsRead = i % 3 == 0;
    m.Favored = i % 17 == 0;
    m.ContentText = i % 4 == 3 ? R"({"NameParam":[{"NameType":1,"N64Param1":18201}]})" : "Meet at the northern gate.";
    m.TargetRoleId = uint64_t{1000000000100};
    m.SenderBindName = 1;
    m.TitleId = 101;
    m.ContentId = 102;
    m.YesId = 0;
    m.NoId = 0;
    m.NeedConfirm = 0;
    m.ExcuteTimes = 0;
    m.ChoiceResult = 0;
    m.ParamN64_1 = 0;
    m.ParamN64_2 = 0;
    m.ParamU64_1 = uint64_t{1010010005};
    m.ParamU64_2 = 0;
    m.ParamStr_1 = "";
    m.ParamStr_2 = "";
    bench::FillItemReward(m.AbstractItemArray.AddAbstractItem(), 101, 2);
  }
  return box;
}

const std::string& MixedBytes() {
  static const std::string bytes = (Engine(), Bytes(MixedBox()));
  return bytes;
}

void Decode(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    game::CProtoMailList box;
    engine::StreamReader r(bytes);
    if (!box.Read(r)) state.SkipWithError("the mail box did not read");
    benchmark::DoNotOptimize(box);
  }
}

void File(benchmark::State& state, const std::string& bytes) {
  engine::Engine& eng = Engine();
  for (auto _ : state) {
    auto mail = std::make_unique<game::CMailMsgMgr>();
    {
      game::CProtoMailList box;
      engine::StreamReader r(bytes);
      if (!box.Read(r)) state.SkipWithError("the mail box did not read");
      // As the enter reply does, inside one engine call: the events go out when it returns.
      eng.Call("net", [&] { mail->InitFromGameMessage(box); });
      std::size_t listed = mail->GetPersonMailList().size();
      for (int bucket : {1, 2, 3, 5}) listed += mail->GetMailListByType(bucket).size();
      benchmark::DoNotOptimize(listed);
    }
    // The box lives on until exit: taking it down is no part of the entry, and neither are the
    // events and console lines of the entries before (a box of unreadable reports prints a line
    // for each).
    state.PauseTiming();
    mail.reset();
    eng.events().ClearHistory();
    eng.console().Clear();
    // A block past the small sizes makes the allocator merge the chunks just freed now, not in
    // the next decode.
    void* block = ::operator new(64 * 1024);
    benchmark::DoNotOptimize(block);
    ::operator delete(block);
    state.ResumeTiming();
  }
}

void BM_MailBoxDecode(benchmark::State& state) { Decode(state, SampleBytes()); }
void BM_MailBoxFile(benchmark::State& state) { File(state, SampleBytes()); }
void BM_MailBoxMixedDecode(benchmark::State& state) { Decode(state, MixedBytes()); }
void BM_MailBoxMixedFile(benchmark::State& state) { File(state, MixedBytes()); }
BENCHMARK(BM_MailBoxDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MailBoxFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MailBoxMixedDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MailBoxMixedFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
