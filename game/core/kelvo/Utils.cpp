/*
 * Turns device time into server time, makes object ids and reads and writes time texts. SyncTime
 * parses the server's text and stores the difference between the clocks in IdSource, and the time
 * stamps add it. NewObjectId puts such a stamp in front of random bits from the same IdSource.
 * StartRun makes that object, so it comes before these calls. The parsing and clock text functions
 * use no run state.
 */
#include "game/core/kelvo/Utils.h"

#include <cctype>
#include <cstdio>
#include <random>

#include "engine/Core/Seed.h"
#include "engine/Platform/Run.h"
#include "engine/App/Application.h"
#include "game/core/RunService.h"
#include "engine/Platform/Clock.h"
#include "engine/Core/Log.h"
#include "engine/Util/Md5.h"

namespace kelvo {
namespace {

// One tick is 100 ns, the unit of the stored server offset.
constexpr std::int64_t kTicksPerMs = 10'000;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

std::int64_t ToMs(Utils::DateTime t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Days from 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counts years from March, so that the leap day is the last day of the year: January and
  // February belong to the year before. For 1970-01-01 this gives y 1969, era 4, yoe 369, doy 306
  // and doe 135080; 4 * 146097 + 135080 is 719468, and the result is day 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reads exactly the given number of digits. On failure pos has not moved, but out may already be
// overwritten.
bool ReadInt(std::string_view s, std::size_t& pos, int digits, int& out) {
  if (pos + static_cast<std::size_t>(digits) > s.size()) return false;
  out = 0;
  for (int i = 0; i < digits; ++i) {
    const char c = s[pos + static_cast<std::size_t>(i)];
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = out * 10 + (c - '0');
  }
  pos += static_cast<std::size_t>(digits);
  return true;
}

// The run's generator of object ids (made and seeded when the run starts, StartRun) and its
// server clock offset.
struct IdSource {
  std::mt19937_64 draw{engine::Seed::Next()};
  std::int64_t serverLocalTimeSpan = 0;  // 100-ns ticks
};

IdSource& State() { return RunService<IdSource>(); }
std::mt19937_64& Ids() { return State().draw; }

// The high byte comes first, so ids with a later non-negative time stamp also sort later as text.
void PutBigEndian(std::uint8_t* out, std::uint32_t v) {
  out[0] = static_cast<std::uint8_t>(v >> 24);
  out[1] = static_cast<std::uint8_t>(v >> 16);
  out[2] = static_cast<std::uint8_t>(v >> 8);
  out[3] = static_cast<std::uint8_t>(v);
}

}  // namespace

const Utils::DateTime Utils::dt19700101{};

std::int32_t Utils::timestamp() { return mTimestamp(engine::Clock::UtcNow()); }

std::int32_t Utils::mTimestamp(DateTime utc) {
  // The offset is added before the division, so parts of a second count: 1,500 ms is 15,000,000
  // ticks, which gives 1, and an offset of 5,000,000 ticks more makes it 2.
  const std::int64_t ticks = ToMs(utc) * kTicksPerMs + State().serverLocalTimeSpan;
  return static_cast<std::int32_t>(ticks / kTicksPerSecond);
}

std::int64_t Utils::ServerLocalTimeSpan() { return State().serverLocalTimeSpan; }
void Utils::StartRun() { MakeRunService<IdSource>(); }

void Utils::SyncTime(const std::string& serverTimeISO8601) {
  const auto parsed = ParseIso8601(serverTimeISO8601);
  if (!parsed) {
    engine::Log::Error("Cant parse serverTimeISO8601: " + serverTimeISO8601);
    return;
  }
  // Positive when the server is ahead: server 12:00:10 against device 12:00:00 gives 100,000,000
  // ticks.
  const std::int64_t span = (ToMs(*parsed) - engine::Clock::UtcNowMs()) * kTicksPerMs;
  // Both bounds are strict: a difference of 4,999 ms leaves the stored offset alone, while exactly
  // 5,000 ms replaces it.
  if (span > -5 * kTicksPerSecond && span < 5 * kTicksPerSecond) return;
  State().serverLocalTimeSpan = span;
}

std::string Utils::NewObjectId() {
  std::uint8_t bytes[12];
  PutBigEndian(bytes, static_cast<std::uint32_t>(timestamp()));
  const std::uint64_t draw = Ids()();
  // One 64-bit draw supplies both words. The mask clears the sign bit of each, so the 9th and 17th
  // hex digits are never above 7.
  PutBigEndian(bytes + 4, static_cast<std::uint32_t>(draw >> 32) & 0x7FFFFFFFu);
  PutBigEndian(bytes + 8, static_cast<std::uint32_t>(draw) & 0x7FFFFFFFu);
  static const char* hex = "0123456789abcdef";
  std::string text;
  text.reserve(24);
  for (std::uint8_t b : bytes) {
    text += hex[b >> 4];
    text += hex[b & 0xF];
  }
  return text;
}

std::string Utils::Md5(std::string_view text) { return engine::util::Md5Hex(text); }

std::string Utils::TimeSupply0(int n) {
  std::string text = std::to_string(n);
  if (n <= 9) text.insert(text.begin(), '0');
  return text;
}

std::string Utils::ParseTimeSeconds(int t, bool hasSecond) {
  if (t <= 0) return "";
  if (t >= 3600) {
    // 3725 gives "01:02:05", or "01:02" without seconds. Hours do not roll over into days, so
    // 360000 gives "100:00:00".
    const std::string hm = TimeSupply0(t / 3600) + ":" + TimeSupply0(t % 3600 / 60);
    return hasSecond ? hm + ":" + TimeSupply0(t % 60) : hm;
  }
  // hasSecond has no effect from here on: 75 gives "00:01:15" either way.
  if (t >= 60) return "00:" + TimeSupply0(t / 60) + ":" + TimeSupply0(t % 60);
  return "00:00:" + TimeSupply0(t);
}

std::string Utils::streamingAssetsPath() { return engine::Application::GetPersistentDataPath(); }

std::optional<Utils::DateTime> Utils::ParseIso8601(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // Each pos >= s.size() test must come before the s[pos++] beside it, since a text may end at any
  // point.
  if (!ReadInt(s, pos, 4, year) || pos >= s.size() || s[pos++] != '-' || !ReadInt(s, pos, 2, month) ||
      pos >= s.size() || s[pos++] != '-' || !ReadInt(s, pos, 2, day)) {
    return std::nullopt;
  }
  std::int64_t fractionMs = 0;
  std::int64_t offsetMinutes = 0;
  if (pos < s.size()) {
    if (s[pos] != 'T' && s[pos] != 't' && s[pos] != ' ') return std::nullopt;
    ++pos;
    if (!ReadInt(s, pos, 2, hour) || pos >= s.size() || s[pos++] != ':' || !ReadInt(s, pos, 2, minute)) {
      return std::nullopt;
    }
    if (pos < s.size() && s[pos] == ':') {
      ++pos;
      if (!ReadInt(s, pos, 2, second)) return std::nullopt;
      if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
        ++pos;
        int scale = 100, digits = 0;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
          // Only the first three digits count, because scale reaches 0 at the fourth: ".5" is 500
          // ms and ".1234567" is 123 ms. The rest are still read, so that pos gets past them.
          if (scale > 0) fractionMs += (s[pos] - '0') * scale;
          scale /= 10;
          ++pos;
          ++digits;
        }
        if (digits == 0) return std::nullopt;
      }
    }
    if (pos < s.size()) {
      const char z = s[pos];
      if (z == 'Z' || z == 'z') {
        ++pos;
      } else if (z == '+' || z == '-') {
        ++pos;
        int oh = 0, om = 0;
        if (!ReadInt(s, pos, 2, oh)) return std::nullopt;
        // The colon and the minutes are optional: "+08", "+0800" and "+08:00" all give 480
        // minutes.
        if (pos < s.size() && s[pos] == ':') ++pos;
        if (pos < s.size() && !ReadInt(s, pos, 2, om)) return std::nullopt;
        if (oh > 23 || om > 59) return std::nullopt;
        offsetMinutes = (z == '+' ? 1 : -1) * (oh * 60 + om);
      }
    }
  }
  // Leftover text, such as a letter after the zone, makes the whole text invalid.
  if (pos != s.size()) return std::nullopt;
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested before it indexes kDays. The table allows 29 February in any year, and the
  // leap test below rejects it where it does not exist.
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1] || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return std::nullopt;
  const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // The offset is subtracted to get UTC: 08:00+08:00 is 480 - 480 minutes, so midnight.
  const std::int64_t ms =
      ((days * 24 + hour) * 60 + minute - offsetMinutes) * 60'000 + std::int64_t{second} * 1000 + fractionMs;
  return DateTime(std::chrono::milliseconds(ms));
}

}  // namespace kelvo
