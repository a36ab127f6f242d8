// Emoticons: only codes of the table become images, chat draws at most ten, mail every one.
#include "game/script/expression/expression_mgr.h"

#include <gtest/gtest.h>

namespace {

using game::CExpressionMgr;

// Builds the expected text with the code under test, so the other checks stay free of the markup's
// form; one literal comparison below pins that form.
std::string Img(int n, int size = 140) { return CExpressionMgr::ImageMarkup(n, size); }

TEST(Emoticons, OnlyTableCodesBecomeImages) {
  struct Case {
    const char* text;
    std::string chat;
    int count;
  };
  // A code is a slash, an e and exactly two digits from 01 to 30. In "/e015" the first two digits
  // are taken and the 5 stays as text, while "/e1", "/e31" and "/e00" stay whole.
  const Case cases[] = {
      {"hi /e01", "hi " + Img(1), 1},
      {"/e1 x", "/e1 x", 0},
      {"/e015", Img(1) + "5", 1},
      {"/e31/e00", "/e31/e00", 0},
      {"/e30/e29", Img(30) + Img(29), 2},
      {"a/ebc/e02", "a/ebc" + Img(2), 1},
      {"/l:x/d/e03<", "/l:x/d" + Img(3) + "<", 1},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    const auto [text, count] = CExpressionMgr::ReplaceExpression(c.text);
    EXPECT_EQ(text, c.chat) << c.text;
    EXPECT_EQ(count, c.count) << c.text;
  }
  EXPECT_EQ(Img(1), "/i:/image/biaoqing/001_weixiao.ani/!s140/!p0/!o0|0<");
  EXPECT_EQ(CExpressionMgr::ReplaceExpression("/e05", 100).first, Img(5, 100));
}

TEST(Emoticons, ChatStopsAtTenAndMailDrawsEvery) {
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += CExpressionMgr::GetExpressionIndexBNum(i);
  const auto [chat, count] = CExpressionMgr::ReplaceExpression(twelve);
  // The count covers all the codes found, not the ten drawn, so a caller can tell that the text
  // went over the limit.
  EXPECT_EQ(count, 12);
  std::string expected;
  for (int i = 1; i <= 10; ++i) expected += Img(i);
  EXPECT_EQ(chat, expected + "/e11/e12");
  std::string mail;
  for (int i = 1; i <= 12; ++i) mail += Img(i);
  EXPECT_EQ(CExpressionMgr::MailReplaceExpression(twelve), mail);
  EXPECT_EQ(CExpressionMgr::MailReplaceExpression("/e1 and /e99"), "/e1 and /e99");
  // A code right after a lone slash or a cut-off code still draws; the text around stays as is.
  EXPECT_EQ(CExpressionMgr::MailReplaceExpression("//e05 x/e0/e05/"), "/" + Img(5) + " x/e0" + Img(5) + "/");
}

TEST(Emoticons, CodesNumbersAndRows) {
  EXPECT_EQ(CExpressionMgr::GetExpressionIndexBNum(3), "/e03");
  EXPECT_EQ(CExpressionMgr::GetExpressionIndexBNum(30), "/e30");
  EXPECT_EQ(CExpressionMgr::GetExpressionIconBNum(0), std::nullopt);
  EXPECT_EQ(CExpressionMgr::GetExpressionIconBNum(31), std::nullopt);
  // Rows hold ten images and count from 1: three rows take up the 30 emoticons, and a fourth comes
  // back empty.
  EXPECT_EQ(CExpressionMgr::GetExpressionByRow(3).size(), 10u);
  EXPECT_EQ(CExpressionMgr::GetExpressionByRow(3).back(), "/image/biaoqing/068_xinsui.ani");
  EXPECT_TRUE(CExpressionMgr::GetExpressionByRow(4).empty());
  // Returns the matched code without the text after it.
  EXPECT_EQ(CExpressionMgr::FindExpression("/e07x"), "/e07");
  EXPECT_EQ(CExpressionMgr::FindExpression("/e7"), std::nullopt);
}

}  // namespace
