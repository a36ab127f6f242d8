// Emoticons: the thirty codes "/e01" to "/e30", their animated images, and the replacement of
// codes in chat and mail text by image markup.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"

namespace game {

// Where the emoticon picker was opened.
#define ENUM_EExpressionSite(X) X(EditMail, 1) X(PersonMail, 2) X(Chat, 3)
GAME_DECLARE_ENUM(EExpressionSite, ENUM_EExpressionSite)

// The most emoticons one chat message draws as images.
inline constexpr int g_emoji_max = 10;
inline constexpr int kExpressionCount = 30;

class CExpressionMgr {
 public:
  // "/e" and n in two digits.
  static std::string GetExpressionIndexBNum(int n);
  // The image of number n (1..30), or none.
  static std::optional<std::string> GetExpressionIconBNum(int n);
  // The images of numbers (row - 1) * 10 + 1 to row * 10 that exist.
  static std::vector<std::string> GetExpressionByRow(int row);
  // The code the candidate starts with, or none.
  static std::optional<std::string> FindExpression(std::string_view text);
  // At most g_emoji_max codes become images of that size; the count is of every code met.
  static std::pair<std::string, int> ReplaceExpression(std::string_view text, int size = 140);
  // Every code becomes an image of size 140.
  static std::string MailReplaceExpression(std::string_view text);
  // The image markup of number n at that size.
  static std::string ImageMarkup(int n, int size);
};

namespace expression_mgr {
// The module load: puts the emoticon manager on the game client.
void Init();
}  // namespace expression_mgr

}  // namespace game
