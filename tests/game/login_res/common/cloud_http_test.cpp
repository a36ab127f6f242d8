/*
 * Sends cloud posts and downloads through a real engine to an HTTP server on the loopback address
 * and checks what comes back. A test starts requests with the callback from Keep, calls Settle to
 * let them finish and be delivered, then reads results_ in order of arrival. The server's handlers
 * run on other threads, so what they record is guarded by a mutex or held in an atomic.
 */
#include "game/login_res/common/cloud_http.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "support/loopback_http.h"

namespace {

using engine::HttpResult;
using engine::HttpStatus;
using namespace ::testing;

class CloudHttpTest : public ::testing::Test {
 protected:
  CloudHttpTest() {
    auto& svr = server_.server();
    svr.Post("/cloud", [this](const httplib::Request& req, httplib::Response& res) {
      // The server answers on its own threads, several at once.
      const std::lock_guard<std::mutex> lock(posted_mutex_);
      // Content type and body are joined so that one comparison covers both.
      posted_.push_back(req.get_header_value("Content-Type") + "|" + req.body);
      res.set_content("answer:" + req.body, "text/plain");
    });
    svr.Get("/file.bin", [](const httplib::Request&, httplib::Response& res) {
      // The length is given because the body holds a zero byte; without it the string would end
      // after the first byte.
      res.set_content(std::string("\x01\x00\x02", 3), "application/octet-stream");
    });
    // Fails once, then answers.
    svr.Get("/flaky", [this](const httplib::Request&, httplib::Response& res) {
      // The old value is tested, so the first call sees 0 and gets 503, and later calls are
      // answered.
      if (flaky_calls_++ == 0) {
        res.status = 503;
        return;
      }
      res.set_content("second", "text/plain");
    });
    server_.Start();
    game::common_function::Init();
  }
  // The body runs before the members are destroyed, so the engine still exists while the module is
  // reset.
  ~CloudHttpTest() override { game::common_function::Reset(); }

  game::CloudDone Keep() {
    return [this](const HttpResult& r) { results_.push_back(r); };
  }
  // Callbacks arrive during Advance, not while waiting, so the frame has to follow the first wait.
  // A failed ASSERT leaves only this helper, not the test, which is why callers assert the size of
  // results_ before indexing it.
  void Settle() {
    ASSERT_TRUE(eng_.http().WaitIdle(10));
    eng_.Advance(0);
    ASSERT_TRUE(eng_.http().WaitIdle(10));
  }

  test_support::LoopbackHttp server_;
  engine::Engine eng_{{.resource_root = CLIENT_ASSETS_DIR}};
  std::vector<HttpResult> results_;
  std::mutex posted_mutex_;
  std::vector<std::string> posted_;
  std::atomic<int> flaky_calls_{0};
};

TEST_F(CloudHttpTest, PostsReachTheCloudAddressAndTheirAnswerTheCallback) {
  EXPECT_FALSE(game::g_clound_http_url);
  EXPECT_FALSE(game::g_clound_key);

  // Unset address: a failure, on a later frame, with its line.
  EXPECT_EQ(game::g_CloudHttpPost("x", Keep()), 0u);
  EXPECT_TRUE(results_.empty());
  Settle();
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_EQ(results_[0].status, HttpStatus::Failed);
  EXPECT_TRUE(eng_.console().HasPart("g_CloudHttpPost: failed: no cloud address is set"));

  game::g_clound_http_url = server_.Url("/cloud");
  EXPECT_NE(game::g_CloudHttpPost("hello", Keep()), 0u);
  game::CProtoMessageN32 record;
  record.Value = 0x01020304;
  EXPECT_NE(game::g_CloudMsgPost(server_.Url("/cloud"), record, Keep()), 0u);
  Settle();
  ASSERT_EQ(results_.size(), 3u);
  EXPECT_EQ(results_[1].status, HttpStatus::Ok);
  EXPECT_EQ(results_[1].body, "answer:hello");
  // The record's wire bytes, little-endian, as a raw byte body.
  EXPECT_EQ(results_[2].body, "answer:\x04\x03\x02\x01");
  // The two posts may be handled on different server threads, so their order is not fixed.
  EXPECT_THAT(posted_, ::testing::UnorderedElementsAre("application/octet-stream|hello",
                                                       "application/octet-stream|\x04\x03\x02\x01"));

  // The module's reset leaves both settings unset again.
  game::g_clound_key = "k";
  // The fixture's destructor resets once more, so Reset has to bear being called twice.
  game::common_function::Reset();
  EXPECT_FALSE(game::g_clound_http_url);
  EXPECT_FALSE(game::g_clound_key);
}

TEST_F(CloudHttpTest, FailedPostsReachTheirCallbackAsFailuresWithALine) {
  // The three requests fail at different stages: the address is refused before sending, the server
  // answers 404, and nothing accepts the connection. Only the first is sure to return 0, and each
  // still brings one callback.
  game::g_clound_http_url = "ftp://127.0.0.1/x";  // refused by the service
  EXPECT_EQ(game::g_CloudHttpPost("a", Keep()), 0u);
  game::g_clound_http_url = server_.Url("/no_such_path");
  game::g_CloudHttpPost("b", Keep());
  game::g_CloudMsgPost("http://127.0.0.1:1/closed", game::CProtoMessageN32{}, Keep());
  Settle();
  ASSERT_EQ(results_.size(), 3u);
  for (const HttpResult& r : results_) EXPECT_EQ(r.status, HttpStatus::Failed);
  EXPECT_TRUE(eng_.console().HasPart("g_CloudHttpPost: failed: the address was refused"));
  EXPECT_TRUE(eng_.console().HasPart("g_CloudHttpPost: failed: HTTP status 404"));
  // Only the start of the line is compared, since the text for a failed connection is not fixed
  // here.
  EXPECT_TRUE(eng_.console().HasPart("g_CloudMsgPost: failed: "));
}

TEST_F(CloudHttpTest, DownloadsGoThroughThePlatformOfferOnly) {
  const auto id = game::g_CloudDownloadFile(server_.Url("/file.bin"), "save_name", "extra", Keep());
  ASSERT_TRUE(id && *id != 0u);
  Settle();
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_EQ(results_[0].status, HttpStatus::Ok);
  EXPECT_EQ(results_[0].body, std::string("\x01\x00\x02", 3));
  ASSERT_EQ(eng_.http().Downloads().size(), 1u);
  EXPECT_EQ(eng_.http().Downloads()[0].a, "save_name");
  EXPECT_EQ(eng_.http().Downloads()[0].b, "extra");
  EXPECT_EQ(eng_.http().Downloads()[0].tries, 1);

  // A failed first try is tried again when the caller asks for two.
  game::g_CloudDownloadFile(server_.Url("/flaky"), "", "", Keep(), 2);
  Settle();
  ASSERT_EQ(results_.size(), 2u);
  EXPECT_EQ(results_[1].status, HttpStatus::Ok);
  EXPECT_EQ(results_[1].body, "second");
  EXPECT_EQ(flaky_calls_, 2);

  // A failure without tries left reaches the callback.
  game::g_CloudDownloadFile(server_.Url("/missing"), "", "", Keep());
  Settle();
  ASSERT_EQ(results_.size(), 3u);
  EXPECT_EQ(results_[2].status, HttpStatus::Failed);
  EXPECT_TRUE(eng_.console().HasPart("g_CloudDownloadFile: failed: HTTP status 404"));

  // Without the offer: nothing is asked, nothing answers.
  eng_.http().SetDownloadOffered(false);
  EXPECT_FALSE(game::g_CloudDownloadFile(server_.Url("/file.bin"), "a", "b", Keep()));
  Settle();
  EXPECT_EQ(results_.size(), 3u);
  EXPECT_EQ(eng_.http().Downloads().size(), 3u);
}

}  // namespace
