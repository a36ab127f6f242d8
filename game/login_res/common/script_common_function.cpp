/*
 * Turns counts of seconds into countdown, duration and time-ago texts, and finds the dictionary
 * key for texts whose key begins with "mail". The time functions first bring their input to whole
 * seconds, split it into units and then differ in which units they print. A mail key that no
 * dictionary holds starts a download and reads as a wait text meanwhile; when the download ends,
 * its callback fills the dictionary and raises an event so that screens ask again. Init has to run
 * first, since it installs the formatter that leads keys through the mail step.
 */
#include "game/login_res/common/script_common_function.h"

#include <fmt/format.h>

#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/language.h"
#include "game/script/game_event.h"

namespace game {

namespace {

// Limits mail downloads to one at a time: ResolveMailKey sets it when a download is accepted, and
// OnMailDownloaded clears it whatever the result.
bool g_mail_downloading = false;
std::string g_refused_cdn_url;  // reported once

constexpr std::string_view kCdnFolder = "kesh_cdn";
constexpr std::string_view kWaitKey = "wait_quob";

// Whole seconds, rounded down; not finite counts as 0, and the size stays far from overflow.
int64_t WholeSeconds(double seconds) {
  // Far below the int64_t limit of about 9.2e18, so the cast is defined. NaN and infinity must be
  // sorted out before it, as casting them is undefined.
  constexpr double kLimit = 1e15;
  if (!std::isfinite(seconds)) return 0;
  seconds = std::floor(seconds);
  if (seconds > kLimit) seconds = kLimit;
  if (seconds < -kLimit) seconds = -kLimit;
  return static_cast<int64_t>(seconds);
}

// C++ division cuts toward zero, so one is taken off when there is a remainder and the signs
// differ: -1 / 60 gives 0, corrected to -1, and FloorMod(-1, 60) is then 59.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

struct Split {
  int64_t days, hours, minutes, seconds, total_hours;
};

// The hours are what is left after whole days, while total_hours is not cut at a day: 90061 gives
// 1 day, 1 hour, 1 minute, 1 second and 25 total hours.
Split SplitTime(int64_t s) {
  return {FloorDiv(s, 86400), FloorDiv(FloorMod(s, 86400), 3600), FloorDiv(FloorMod(s, 3600), 60), FloorMod(s, 60),
          FloorDiv(s, 3600)};
}

// Pads to two digits but never cuts, so 100 hours stay "100".
std::string Two(int64_t v) { return fmt::format("{:02}", v); }
std::string Clock3(int64_t h, int64_t m, int64_t s) { return Two(h) + ":" + Two(m) + ":" + Two(s); }
std::string Clock2(int64_t m, int64_t s) { return Two(m) + ":" + Two(s); }

std::string Text(std::string_view key) { return g_fnStringFormat(key); }
std::string Text(std::string_view key, int64_t x) { return g_fnStringFormat(key, static_cast<long long>(x)); }

// The count of the largest non-zero unit among days, hours and minutes, else the seconds, with
// its suffix.
std::string MaxUnit(double seconds, const std::string_view (&suffix)[4]) {
  // Smaller units are dropped, not rounded in: 7325 seconds are 2 hours, 2 minutes and 5 seconds,
  // and read as 2 with the hour suffix.
  const Split t = SplitTime(WholeSeconds(seconds));
  if (t.days > 0) return std::to_string(t.days) + std::string(suffix[0]);
  if (t.hours > 0) return std::to_string(t.hours) + std::string(suffix[1]);
  if (t.minutes > 0) return std::to_string(t.minutes) + std::string(suffix[2]);
  return std::to_string(t.seconds) + std::string(suffix[3]);
}

std::string MaxUnitTexts(double seconds, std::string_view d, std::string_view h, std::string_view m,
                         std::string_view s) {
  // The views point into these strings, so the array has to live until MaxUnit returns.
  const std::string texts[] = {Text(d), Text(h), Text(m), Text(s)};
  const std::string_view views[4] = {texts[0], texts[1], texts[2], texts[3]};
  return MaxUnit(seconds, views);
}

// A negative count in the max-hour family is a caller's error.
int64_t CheckedCount(double seconds) {
  int64_t s = WholeSeconds(seconds);
  if (s >= 0) return s;
  g_fnDebugPrintStack();
  return 0;
}

// Plain http only to this machine; the content server is reached over https.
bool SecureOrLoopback(const engine::HttpUrl& url) {
  // The character after the host must be a port colon or the end, otherwise a longer host name
  // that merely begins with "localhost" would pass.
  const std::string& base = url.scheme_host_port;
  if (base.rfind("https://", 0) == 0) return true;
  for (std::string_view host : {"http://127.0.0.1", "http://localhost", "http://[::1]"})
    if (base.rfind(host, 0) == 0 && (base.size() == host.size() || base[host.size()] == ':')) return true;
  return false;
}

void OnMailDownloaded(const std::string& lang_key, int code, const std::string& source) {
  // Cleared before the result is looked at, so that a failed download does not block later ones.
  g_mail_downloading = false;
  if (code != engine::Dictionary::kDownloadOk) return;
  auto& eng = Eng();
  auto& mgr = CLanguageMgr::Get();
  // The text must be handed over before the Has check below, which decides whether a redraw can
  // succeed. The key is the one captured at the request, even if the language has changed since.
  eng.dictionary().HandOver(lang_key, source);
  for (const auto& row : mgr.GetAllLang())
    if (auto lang = row->GetString("CodeName")) mgr.AddUrl(*lang, lang_key);
  eng.dictionary().DropPending(lang_key);
  // An answer without the text asked for would have the redraw ask again, and so for ever.
  if (!eng.dictionary().Has(lang_key)) {
    eng.console().Line("mail text \"" + lang_key + "\" is not in the downloaded dictionary");
    return;
  }
  eng.events().Raise(EVTID::MAIL_REFRESH_SHOW_CONTENT);
}

}  // namespace

std::optional<std::string> g_fnGetCdnUrl() { return Eng().dictionary().cdn_url(); }

int64_t g_utfstrlen(std::optional<std::string_view> text) {
  if (!text) return 0;
  int64_t count = 0;
  std::size_t i = 0;
  while (i < text->size()) {
    const auto b = static_cast<unsigned char>((*text)[i]);
    // The lead byte gives the length: 195 starts a two-byte character, so i moves by 2 and the
    // count by 1. A stray continuation byte (128 to 191) counts as one character. For a cut last
    // character i passes the end, which ends the loop.
    i += b >= 252 ? 6 : b >= 248 ? 5 : b >= 240 ? 4 : b >= 224 ? 3 : b >= 192 ? 2 : 1;
    ++count;
  }
  return count;
}

std::string g_convert_time_to_str(double seconds) {
  int64_t s = WholeSeconds(seconds);
  const Split t = SplitTime(s < 0 ? 0 : s);
  if (t.days > 0) return Text("time_day_left", t.days) + " " + Clock3(t.hours, t.minutes, t.seconds);
  if (t.hours > 0) return Clock3(t.hours, t.minutes, t.seconds);
  return Clock2(t.minutes, t.seconds);
}

std::string g_convert_time_to_str_max_hour(double seconds) {
  // Uses total_hours, so 90061 seconds read "25:01:01" and no day is lost.
  const Split t = SplitTime(CheckedCount(seconds));
  if (t.total_hours > 0) return Clock3(t.total_hours, t.minutes, t.seconds);
  return Clock2(t.minutes, t.seconds);
}

std::string g_convert_time_to_str_max_hour_2(double seconds) {
  const Split t = SplitTime(CheckedCount(seconds));
  return Clock3(t.total_hours, t.minutes, t.seconds);
}

std::string g_convert_time_to_str_max_hour_3(double seconds) { return g_convert_time_to_str_max_hour_2(seconds); }

std::string g_convert_time_to_str_day_hour(double seconds) {
  const Split t = SplitTime(WholeSeconds(seconds));
  if (t.days > 0) {
    std::string out = std::to_string(t.days) + Text("time_day");
    // Minutes and seconds are left out once there is a day, and an exact number of days shows no
    // hours.
    if (t.hours > 0) out += std::to_string(t.hours) + Text("time_hour");
    return out;
  }
  if (t.hours > 0) return Clock3(t.hours, t.minutes, t.seconds);
  return Clock2(t.minutes, t.seconds);
}

std::string g_convert_time_to_max_unit_str(double seconds) {
  return MaxUnitTexts(seconds, "time_day", "time_hour", "time_minute", "time_second");
}

std::string g_convert_time_to_max_unit_str_time_ago(double seconds) {
  return MaxUnitTexts(seconds, "time_day_ago", "time_hour_ago", "time_minute_ago", "time_second_ago");
}

std::string g_convert_time_to_max_unit_str_time_en(double seconds) {
  static constexpr std::string_view kLetters[4] = {"d", "h", "m", "s"};
  return MaxUnit(seconds, kLetters);
}

std::string g_convert_time_to_all_str_time_multilingual(double seconds) {
  const Split t = SplitTime(WholeSeconds(seconds));
  std::string out;
  // The day text is a suffix behind the number, whereas the other texts receive the count as an
  // argument.
  if (t.days > 0) out += std::to_string(t.days) + Text("time_day");
  if (t.hours > 0) out += Text("time_hour_left", t.hours);
  if (t.minutes > 0) out += Text("time_minute_left", t.minutes);
  out += Text("time_second_left", t.seconds);
  return out;
}

std::optional<std::string> g_covert_time_to_str_en(double seconds) {
  const int64_t s = WholeSeconds(seconds);
  if (s < 0) return std::nullopt;
  const Split t = SplitTime(s);
  if (t.days > 0) return Two(t.days) + "d " + Two(t.hours) + "h " + Two(t.minutes) + "m";
  return Two(t.hours) + "h " + Two(t.minutes) + "m " + Two(t.seconds) + "s";
}

TimeInterval g_fnConvertTimeInterval(double a, double b) {
  // The absolute difference makes the order of the two times irrelevant. Rounding comes after the
  // subtraction, so 10.9 and 9.2 are 1 second apart.
  int64_t d = WholeSeconds(std::fabs(a - b));
  TimeInterval out;
  // Each step takes out the largest unit and keeps the remainder: 2678461 seconds give 1 month, 1
  // day, 0 hours, 1 minute and 1 second.
  out.year = d / 31104000;
  d %= 31104000;
  out.month = d / 2592000;
  d %= 2592000;
  out.day = d / 86400;
  d %= 86400;
  out.hour = d / 3600;
  d %= 3600;
  out.minute = d / 60;
  out.second = d % 60;
  return out;
}

namespace {

// A count of one unit reads through the key's singular form, key + "_one", where the dictionary
// holds one; every other count, and a dictionary without it, through the key itself.
std::string CountText(std::string_view key, int64_t count) {
  if (count == 1) {
    const std::string one = std::string(key) + "_one";
    if (Eng().dictionary().Has(one)) return Text(one, count);
  }
  return Text(key, count);
}

}  // namespace

std::string g_fnTimeAgo(double time, std::optional<double> now) {
  const double at = now ? *now : static_cast<double>(Eng().server_clock().Now());
  // A time still ahead of now reads as 0 seconds ago instead of as the distance to it.
  if (at < time) return Text("seconds_ago", 0);
  const TimeInterval t = g_fnConvertTimeInterval(at, time);
  // Must stay ordered from largest to smallest, because the first non-zero count is the one shown:
  // 7300 seconds give 2 with "hour_ago".
  const std::pair<int64_t, std::string_view> units[] = {{t.year, "year_ago"}, {t.month, "month_ago"},
                                                        {t.day, "day_ago"},   {t.hour, "hour_ago"},
                                                        {t.minute, "minute_ago"}, {t.second, "second_ago"}};
  for (const auto& [count, key] : units)
    if (count != 0) return CountText(key, count);
  // Reached when the times are less than a second apart; this counts as one second.
  return CountText("second_ago", 1);
}

namespace script_common_function {

bool IsDownloadableMailKey(std::string_view key) {
  constexpr std::string_view kPrefix = "mail_";
  // The bare prefix is refused too, so at least one character follows it. The key becomes a file
  // name in the download address, and the narrow character set keeps slashes and dots out of it.
  if (key.size() <= kPrefix.size() || key.substr(0, kPrefix.size()) != kPrefix) return false;
  for (char c : key.substr(kPrefix.size()))
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

std::string ResolveMailKey(std::string_view key) {
  // This test is wider than IsDownloadableMailKey: a key such as "mailbox" is looked up in the
  // dictionaries but never downloaded.
  if (key.substr(0, 4) != "mail") return std::string(key);
  auto& eng = Eng();
  auto& dictionary = eng.dictionary();
  // With the current language "en", "mail_7" becomes "mail_7_en". That form is preferred, then the
  // plain key, and only when both are absent is a download considered.
  const std::string lang_key = std::string(key) + "_" + CLanguageMgr::Get().GetCurrLang();
  const auto& url = dictionary.cdn_url();
  if (!url) return std::string(key);
  if (dictionary.Has(lang_key)) return lang_key;
  if (dictionary.Has(key)) return std::string(key);

  const std::size_t folder = url->find(kCdnFolder);
  if (folder == std::string::npos || !IsDownloadableMailKey(key)) return std::string(key);
  // Everything from the folder name on is replaced, so the file is fetched from a sibling folder
  // of the dictionary's.
  const std::string address = url->substr(0, folder) + "kesh_xml/" + engine::PercentEncode(key) + ".xml";
  auto parsed = engine::ParseHttpUrl(address);
  if (!parsed || !SecureOrLoopback(*parsed)) {
    // Texts are resolved again on redraws, so the refused address is remembered to keep the
    // console line from repeating; a different address is reported anew.
    if (g_refused_cdn_url != *url) {
      g_refused_cdn_url = *url;
      eng.console().Line("mail texts are not downloaded from \"" + *url + "\": not a valid https address");
    }
    return std::string(key);
  }
  // The callback outlives this call and therefore holds its own copy of lang_key. The wait key is
  // returned even if another mail's download is running or this one was not accepted.
  if (!g_mail_downloading &&
      dictionary.Download(address, [lang_key](int code, const std::string& source) {
        OnMailDownloaded(lang_key, code, source);
      }))
    g_mail_downloading = true;
  return std::string(kWaitKey);
}

std::string StringFormat(std::string_view key, std::span<const FormatArg> args) {
  // Without a text server every key is its own.
  if (!key.starts_with("mail") || !Eng().dictionary().cdn_url()) return LaunchStringFormat(key, args);
  return LaunchStringFormat(ResolveMailKey(key), args);
}

bool MailDownloadInFlight() { return g_mail_downloading; }

void Init() {
  g_mail_downloading = false;
  // Forgetting the refused address lets it be reported once more after a new set-up.
  g_refused_cdn_url.clear();
  SetStringFormatter(&StringFormat);
}

}  // namespace script_common_function

}  // namespace game
