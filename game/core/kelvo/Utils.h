#pragma once
// Time stamps corrected by the game-management server's clock, 24-hex-digit object ids, MD5
// texts and clock texts. Main thread only; the only state is the server time offset.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Core/Random.h"

namespace kelvo {

class Utils {
 public:
  using DateTime = std::chrono::system_clock::time_point;  // a UTC instant

  static const DateTime dt19700101;

  // Whole seconds of (UTC now - 1970 + server offset), as signed 32 bits.
  static std::int32_t timestamp();
  static std::int32_t mTimestamp(DateTime utc);
  // Server clock minus device clock, in 100-ns ticks; 0 until SyncTime sets it.
  static std::int64_t ServerLocalTimeSpan();
  // Takes the server's ISO 8601 time (UTC when it names no zone). Offsets under 5 s are
  // ignored; unparsable text is logged and keeps the previous offset.
  static void SyncTime(const std::string& serverTimeISO8601);
  // A new run: no server offset, and the run's id generator made and seeded now.
  static void StartRun();

  // 12 bytes as 24 lower-case hex digits: the time stamp (big-endian), then two non-negative
  // random 32-bit words from one well-seeded source.
  static std::string NewObjectId();
  // MD5 of the UTF-8 bytes, 32 lower-case hex digits.
  static std::string Md5(std::string_view text);

  // Whole seconds as "hh:mm:ss" ("hh:mm" without seconds from one hour on; below an hour
  // the seconds are always shown); empty for t <= 0.
  static std::string ParseTimeSeconds(int t, bool hasSecond);
  static std::string TimeSupply0(int n);

  // Primitive, enumeration and text types (optional wrappers unwrapped).
  template <class T>
  static constexpr bool IsSimpleType() {
    using U = std::remove_cv_t<T>;
    if constexpr (IsOptional<U>::value) {
      return IsSimpleType<typename U::value_type>();
    } else {
      return std::is_arithmetic_v<U> || std::is_enum_v<U> || std::is_same_v<U, std::string>;
    }
  }

  // The application's persistent data folder.
  static std::string streamingAssetsPath();

  // Shuffles in place (from the last index down, swapping with a uniform pick in [0, i]).
  template <class T>
  static std::vector<T>& RandomSortList(std::vector<T>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
      const int j = engine::Random::Range(0, i + 1);
      std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(i)]);
    }
    return list;
  }

  // Parses "YYYY-MM-DD[T| ]hh:mm[:ss[.fff]][Z|+hh:mm|-hh:mm]" (or a date alone) to a UTC
  // instant; no zone means UTC.
  static std::optional<DateTime> ParseIso8601(std::string_view text);

 private:
  template <class T>
  struct IsOptional : std::false_type {};
  template <class T>
  struct IsOptional<std::optional<T>> : std::true_type {};
};

}  // namespace kelvo
