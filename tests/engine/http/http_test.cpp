/*
 * Checks how addresses are split and encoded, then drives the engine's HTTP client against a
 * loopback server in the same process. The fixture holds the server, the engine and one list of
 * results; its helpers start requests whose callbacks append to that list. Results arrive while a
 * test drives the engine through WaitIdle or Advance, so each test starts its requests, drives the
 * engine and only then reads the list. Timeouts follow the engine clock, which lets a test pass
 * seconds without waiting for them.
 */
#include "engine/http/http.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "support/loopback_http.h"

namespace {

using engine::HttpResult;
using engine::HttpStatus;

TEST(EngineHttpUrl, OnlyPlainHttpAddressesAreAccepted) {
  struct Case {
    const char* url;
    const char* base;  // nullptr: refused
    const char* path;
  };
  // The accepted rows show the normal form: the scheme is lower-cased, a missing path becomes "/",
  // and a query straight after the host gets a "/" before it. Ports must lie in 1 to 65535, so 0
  // and 65536 are both refused.
  const Case cases[] = {
      {"http://127.0.0.1:8080/kesh_xml/mail_1.xml", "http://127.0.0.1:8080", "/kesh_xml/mail_1.xml"},
      {"HTTPS://cdn.example.org", "https://cdn.example.org", "/"},
      {"http://host?q=1", "http://host", "/?q=1"},
      {"http://[::1]:80/a%20b", "http://[::1]:80", "/a%20b"},
      {"ftp://host/file", nullptr, nullptr},
      {"http://", nullptr, nullptr},
      {"http://:80/", nullptr, nullptr},
      {"http://host:0/", nullptr, nullptr},
      {"http://host:65536/", nullptr, nullptr},
      {"http://host:8x/", nullptr, nullptr},
      {"http://user:pw@host/", nullptr, nullptr},
      {"http://host/a b", nullptr, nullptr},
      {"http://host/a\r\nX-Injected: 1", nullptr, nullptr},
      {"http://host/\xC3\xA9", nullptr, nullptr},
      {"http://host/page#part", nullptr, nullptr},
      {"http://ho_st/", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    auto url = engine::ParseHttpUrl(c.url);
    if (!c.base) {
      EXPECT_FALSE(url.has_value()) << c.url;
      continue;
    }
    ASSERT_TRUE(url.has_value()) << c.url;
    EXPECT_EQ(url->scheme_host_port, c.base);
    EXPECT_EQ(url->path, c.path);
  }
}

TEST(EngineHttpUrl, PercentEncodingKeepsOnlyUnreservedBytes) {
  EXPECT_EQ(engine::PercentEncode("mail_1-a.b~Z9"), "mail_1-a.b~Z9");
  // Dots are unreserved and stay, but each slash turns into %2F, so an encoded name remains one
  // path segment. Encoding goes byte by byte: the two bytes of one accented letter become two
  // escapes.
  EXPECT_EQ(engine::PercentEncode("../a b/?#%\xC3\xA9"), "..%2Fa%20b%2F%3F%23%25%C3%A9");
}

class HttpTest : public ::testing::Test {
 protected:
  HttpTest() {
    auto& svr = server_.server();
    svr.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    svr.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'x'), "text/plain");
    });
    svr.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // The stall ends when release_ is set, or after 5000 sleeps of at least 1 ms, so a test that
      // fails early cannot hold the server thread forever.
      for (int i = 0; i < 5000 && !release_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      res.set_content("late", "text/plain");
    });
    svr.Get(R"(/kesh_xml/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      // The path is noted before the answer is set, so a test may read it once the result has
      // arrived.
      seen_path_ = req.path;
      res.set_content("seen", "text/plain");
    });
    svr.Post("/post", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    server_.Start();
  }
  // Frees a handler still waiting in /slow before the members are torn down; otherwise stopping
  // the server could wait for its whole stall.
  ~HttpTest() override { release_ = true; }

  // Starts a request and records its results.
  engine::HttpId Start(engine::HttpRequest req) {
    return eng_.http().Start(std::move(req), [this](const HttpResult& r) { results_.push_back(r); });
  }
  engine::HttpId Get(const std::string& path, std::size_t max_bytes = 1 << 20, double timeout = 15) {
    engine::HttpRequest req;
    req.url = server_.Url(path);
    req.max_bytes = max_bytes;
    req.timeout_seconds = timeout;
    return Start(std::move(req));
  }

  // The handlers use this flag and seen_path_. Both stand before server_ because members are
  // destroyed in reverse order, so they outlive the server.
  std::atomic<bool> release_{false};
  std::string seen_path_;
  test_support::LoopbackHttp server_;
  engine::Engine eng_{{}};
  std::vector<HttpResult> results_;
};

TEST_F(HttpTest, AnswersArriveOnThePollAfterStart) {
  ASSERT_NE(Get("/ok"), 0u);
  ASSERT_NE(Get("/missing"), 0u);
  EXPECT_TRUE(results_.empty());  // never inside Start
  EXPECT_EQ(eng_.http().Pending(), 2u);
  // WaitIdle delivers the answers, and the checks below index them in the order the requests were
  // started.
  ASSERT_TRUE(eng_.http().WaitIdle(10));
  ASSERT_EQ(results_.size(), 2u);
  EXPECT_EQ(results_[0].status, HttpStatus::Ok);
  EXPECT_EQ(results_[0].http_code, 200);
  EXPECT_EQ(results_[0].body, "hello");
  // An error status from the server counts as a failure: the code is kept, the body is not handed
  // on.
  EXPECT_EQ(results_[1].status, HttpStatus::Failed);
  EXPECT_EQ(results_[1].http_code, 404);
  EXPECT_EQ(results_[1].body, "");
  EXPECT_EQ(eng_.http().Pending(), 0u);
}

TEST_F(HttpTest, EncodedPathsReachTheServerAsSentAndPostsCarryTheirBody) {
  Get("/kesh_xml/mail_%2F..%2Fx.xml");
  engine::HttpRequest post;
  post.method = "POST";
  post.url = server_.Url("/post");
  post.body = std::string("a\0b", 3);
  post.content_type = "application/x-test";
  Start(post);
  ASSERT_TRUE(eng_.http().WaitIdle(10));
  ASSERT_EQ(results_.size(), 2u);
  EXPECT_EQ(results_[0].status, HttpStatus::Ok);
  EXPECT_EQ(seen_path_, "/kesh_xml/mail_/../x.xml");  // the server decodes; the client did not resolve it
  // The expected text needs its length because of the zero byte: 18 for the content type, 1 for
  // the bar and 3 for the body make 22.
  EXPECT_EQ(results_[1].body, std::string("application/x-test|a\0b", 22));
}

TEST_F(HttpTest, AnAnswerOverTheLimitFails) {
  // The body is 5000 bytes and the limit is inclusive: 4999 fails and 5000 passes. A body over the
  // limit is dropped whole, not cut short.
  Get("/big", 4999);
  Get("/big", 5000);
  ASSERT_TRUE(eng_.http().WaitIdle(10));
  ASSERT_EQ(results_.size(), 2u);
  EXPECT_EQ(results_[0].status, HttpStatus::TooLarge);
  EXPECT_EQ(results_[0].body, "");
  EXPECT_EQ(results_[1].status, HttpStatus::Ok);
  EXPECT_EQ(results_[1].body.size(), 5000u);
}

TEST_F(HttpTest, TheEngineClockTimesOutAStalledRequestOnce) {
  Get("/slow", 1 << 20, 3);
  // The limit is 3 seconds: at 2.9 nothing is reported, and at 3.1 the timeout is.
  eng_.Advance(2.9);
  EXPECT_TRUE(results_.empty());
  eng_.Advance(0.2);
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_EQ(results_[0].status, HttpStatus::TimedOut);
  EXPECT_EQ(eng_.http().Pending(), 0u);
  // Lets the server answer after all, then drives the engine again so that a late answer would
  // have its chance to show up.
  release_ = true;
  eng_.http().WaitIdle(10);
  eng_.Advance(10);
  EXPECT_EQ(results_.size(), 1u);  // the late answer is dropped
}

TEST_F(HttpTest, CancelledAndRefusedRequestsNeverReport) {
  engine::HttpId id = Get("/ok");
  eng_.http().Cancel(id);
  EXPECT_EQ(eng_.http().Pending(), 0u);
  engine::HttpRequest bad;
  bad.url = "file:///etc/passwd";
  // A refused request gets id 0, which is why the tests above compare ids with 0. The address is
  // then made valid so that the method alone causes the second refusal.
  EXPECT_EQ(Start(bad), 0u);
  EXPECT_TRUE(eng_.console().HasPart("http: refused GET"));
  bad.url = server_.Url("/ok");
  bad.method = "DELETE";
  EXPECT_EQ(Start(bad), 0u);
  ASSERT_TRUE(eng_.http().WaitIdle(10));
  eng_.Advance(20);
  EXPECT_TRUE(results_.empty());
}

TEST_F(HttpTest, AnUnreachableServerFails) {
  engine::HttpRequest req;
  test_support::LoopbackHttp closed;  // bound and stopped: nothing listens on its port afterwards
  closed.Start();
  const std::string url = closed.Url("/ok");
  closed.server().stop();
  // Leaves the server's thread a moment to stop listening before the request goes to its old port.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  req.url = url;
  Start(req);
  ASSERT_TRUE(eng_.http().WaitIdle(10));
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_EQ(results_[0].status, HttpStatus::Failed);
  // Code 0 means no HTTP answer came at all, unlike the 404 above, which fails with its code.
  EXPECT_EQ(results_[0].http_code, 0);
  EXPECT_FALSE(results_[0].error.empty());
}

}  // namespace
