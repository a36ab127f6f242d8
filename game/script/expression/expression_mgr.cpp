/*
 * Recognises four-byte emoticon codes in text and swaps them for image markup. CodeAt is the
 * single test of what counts as a code, used by the search and by both replacers, and its number
 * picks the image from kImages. ReplaceExpression limits how many images it draws, while
 * MailReplaceExpression does not. The class keeps no state, so its functions can be called in any
 * order.
 */
#include "game/script/expression/expression_mgr.h"

#include <array>
#include <memory>

#include "game/script/game_client.h"

namespace game {

namespace {

// The position, not the number in the file name, decides the code: the names skip 009, so "/e09"
// shows 010_shengli. Reordering entries would change what codes in existing text show.
constexpr std::array<std::string_view, kExpressionCount> kImages = {
    "/image/biaoqing/001_weixiao.ani",  "/image/biaoqing/002_haixiu.ani",  "/image/biaoqing/003_tushetou.ani",
    "/image/biaoqing/004_touxiao.ani",  "/image/biaoqing/005_aimu.ani",    "/image/biaoqing/006_daxiao.ani",
    "/image/biaoqing/007_xingfen.ani",  "/image/biaoqing/008_feiwen.ani",  "/image/biaoqing/010_shengli.ani",
    "/image/biaoqing/011_qiang.ani",    "/image/biaoqing/012_qinqin.ani",  "/image/biaoqing/013_huachi.ani",
    "/image/biaoqing/014_deyi.ani",     "/image/biaoqing/016_hanjiao.ani", "/image/biaoqing/017_caimi.ani",
    "/image/biaoqing/023_weisuo.ani",   "/image/biaoqing/026_yiwen.ani",   "/image/biaoqing/029_xu.ani",
    "/image/biaoqing/030_wugu.ani",     "/image/biaoqing/033_ganga.ani",   "/image/biaoqing/034_shaxiao.ani",
    "/image/biaoqing/037_qiliang.ani",  "/image/biaoqing/038_kun.ani",     "/image/biaoqing/039_yun.ani",
    "/image/biaoqing/040_youshang.ani", "/image/biaoqing/042_ku.ani",      "/image/biaoqing/049_tu.ani",
    "/image/biaoqing/056_fanu.ani",     "/image/biaoqing/067_aixin.ani",   "/image/biaoqing/068_xinsui.ani",
};

// The number of the code at the start of the text (4 bytes "/eNN", 01..30), or 0.
int CodeAt(std::string_view text) {
  // The length test must come first, as the bytes after it are read unchecked. Longer text is
  // fine: "/e123" reads as code 12 and leaves the 3 as text.
  if (text.size() < 4 || text[0] != '/' || text[1] != 'e') return 0;
  const char a = text[2], b = text[3];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  const int n = (a - '0') * 10 + (b - '0');
  // "/e00" and "/e31" have the right shape but no image, so they count as plain text.
  return n >= 1 && n <= kExpressionCount ? n : 0;
}

}  // namespace

// Does no range check; 7 gives "/e07" and 12 gives "/e12".
std::string CExpressionMgr::GetExpressionIndexBNum(int n) {
  return std::string("/e") + (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
}

std::optional<std::string> CExpressionMgr::GetExpressionIconBNum(int n) {
  if (n < 1 || n > kExpressionCount) return std::nullopt;
  return std::string(kImages[n - 1]);
}

// Row 3 covers 21 to 30. Rows outside 1 to 3 come back empty, because each number is checked by
// the icon lookup.
std::vector<std::string> CExpressionMgr::GetExpressionByRow(int row) {
  std::vector<std::string> images;
  for (int n = (row - 1) * 10 + 1; n <= row * 10; ++n)
    if (auto image = GetExpressionIconBNum(n)) images.push_back(std::move(*image));
  return images;
}

std::optional<std::string> CExpressionMgr::FindExpression(std::string_view text) {
  const int n = CodeAt(text);
  if (n == 0) return std::nullopt;
  return std::string(text.substr(0, 4));
}

// Indexes without a check, so n must be within 1 to kExpressionCount; the replacers pass only
// nonzero results of CodeAt.
std::string CExpressionMgr::ImageMarkup(int n, int size) {
  return "/i:" + std::string(kImages[n - 1]) + "/!s" + std::to_string(size) + "/!p0/!o0|0<";
}

std::pair<std::string, int> CExpressionMgr::ReplaceExpression(std::string_view text, int size) {
  std::string out;
  int count = 0;
  std::size_t pos = 0;
  while (true) {
    const std::size_t at = text.find("/e", pos);
    if (at == std::string_view::npos) {
      out += text.substr(pos);
      break;
    }
    out += text.substr(pos, at - pos);
    // The candidate runs to the next slash or the end, so it is at least the two bytes "/e" and
    // the loop always advances. In "hi/e05x/e99", "/e05" becomes an image, "x" is copied as text,
    // and "/e99" is copied whole.
    const std::size_t next_slash = text.find('/', at + 1);
    const std::string_view candidate =
        text.substr(at, next_slash == std::string_view::npos ? std::string_view::npos : next_slash - at);
    if (const int n = CodeAt(candidate)) {
      // Past the limit the code stays as text but is still counted: eleven codes give ten images
      // and a count of 11.
      out += count < g_emoji_max ? ImageMarkup(n, size) : std::string(candidate.substr(0, 4));
      ++count;
      pos = at + 4;
    } else {
      out += candidate;
      pos = at + candidate.size();
    }
  }
  return {std::move(out), count};
}

std::string CExpressionMgr::MailReplaceExpression(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Everything before done is already in the output, while at runs ahead looking for slashes.
  std::size_t done = 0;
  for (std::size_t at = text.find('/'); at != std::string_view::npos; at = text.find('/', at)) {
    if (const int n = CodeAt(text.substr(at))) {
      out.append(text.substr(done, at - done)) += ImageMarkup(n, 140);
      // Both positions jump past the code. A slash that starts no code moves only at, so its text
      // is copied later: in "a/b/e02", "a/b" is appended together with the image.
      done = at += 4;
    } else {
      ++at;
    }
  }
  return out.append(text.substr(done));
}

namespace expression_mgr {
void Init() {
  if (g_game_client) g_game_client->mgr_expression.reset(std::make_unique<CExpressionMgr>());
}
}  // namespace expression_mgr

}  // namespace game
