// Text formatting from the login stage on (the mail texts fetched from the content server when the
// dictionaries lack them), the UTF-8 character count, and the countdown, duration and time-ago
// texts. Counts of seconds are rounded down; one that is not finite counts as 0.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/launch_res/string_format.h"

namespace game {

// The content server's dictionary address, or none when the engine offers none.
std::optional<std::string> g_fnGetCdnUrl();

// UTF-8 characters by their lead bytes; a cut last character counts once; 0 for nothing.
int64_t g_utfstrlen(std::optional<std::string_view> text);

// MM:SS, HH:MM:SS, or the day-left text, a blank and HH:MM:SS; a negative count is 0.
std::string g_convert_time_to_str(double seconds);
// Hours not cut at a day: TH:MM:SS, or MM:SS under an hour.
std::string g_convert_time_to_str_max_hour(double seconds);
// Always TH:MM:SS.
std::string g_convert_time_to_str_max_hour_2(double seconds);
std::string g_convert_time_to_str_max_hour_3(double seconds);
// Days and hours with their unit texts, else as g_convert_time_to_str.
std::string g_convert_time_to_str_day_hour(double seconds);
// Only the largest unit with its text.
std::string g_convert_time_to_max_unit_str(double seconds);
std::string g_convert_time_to_max_unit_str_time_ago(double seconds);
std::string g_convert_time_to_max_unit_str_time_en(double seconds);
// Every non-zero part with its text, seconds always.
std::string g_convert_time_to_all_str_time_multilingual(double seconds);
// "01d 01h 01m" or "00h 01m 01s"; nothing for a negative count.
std::optional<std::string> g_covert_time_to_str_en(double seconds);

// The distance between two times, in years of 360 days and months of 30 days.
struct TimeInterval {
  int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  friend bool operator==(const TimeInterval&, const TimeInterval&) = default;
};
TimeInterval g_fnConvertTimeInterval(double a, double b);

// How long ago a time was, by its largest unit; now defaults to the server time. A count of one
// reads through the unit key's singular form (key + "_one") where the dictionary holds it.
std::string g_fnTimeAgo(double time, std::optional<double> now = std::nullopt);

namespace script_common_function {
// The login stage's set-up: installs the formatter below and clears the mail-download flag.
void Init();
// The formatter: the mail step, the dictionary text, the placeholders.
std::string StringFormat(std::string_view key, std::span<const FormatArg> args);
// The key the dictionaries are asked for (the mail step; other keys pass unchanged).
std::string ResolveMailKey(std::string_view key);
// Set while a mail dictionary download is in flight.
bool MailDownloadInFlight();
// Only such keys are ever downloaded: "mail_" and then letters, digits and "_".
bool IsDownloadableMailKey(std::string_view key);
}  // namespace script_common_function

}  // namespace game
