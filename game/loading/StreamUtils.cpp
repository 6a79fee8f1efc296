/*
 * Moves the bytes in a read, count, write loop, then judges from the stream states whether the
 * loop ended normally or on an error.
 */
#include "game/loading/StreamUtils.h"

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/Core/Log.h"

namespace KT::Util {

bool StreamUtils::Copy(std::istream* source, std::ostream* destination, std::span<char> buffer) {
  if (!source) throw std::invalid_argument("StreamUtils::Copy: source is null");
  if (!destination) throw std::invalid_argument("StreamUtils::Copy: destination is null");
  if (buffer.size() < MIN_BUFFER)
    throw std::invalid_argument("StreamUtils::Copy: the buffer holds " + std::to_string(buffer.size()) +
                                " bytes, fewer than " + std::to_string(MIN_BUFFER));
  std::size_t copied = 0;
  while (true) {
    source->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const std::streamsize got = source->gcount();
    // The byte count decides, not the stream state, because a short last read sets failbit yet
    // still delivers data. With a 128-byte buffer, 300 bytes arrive as 128, 128 and 44; the fourth
    // read gives 0 and ends the loop.
    if (got <= 0) break;
    if (!destination->write(buffer.data(), got)) {
      engine::Log::Error("StreamUtils::Copy: writing failed after " + std::to_string(copied) + " bytes");
      return false;
    }
    copied += static_cast<std::size_t>(got);
  }
  // End of input sets failbit along with eofbit; only a real read error sets badbit.
  if (source->bad()) {
    engine::Log::Error("StreamUtils::Copy: reading failed after " + std::to_string(copied) + " bytes");
    return false;
  }
  // Bytes may still sit in the stream's own buffer, so a late write failure can first show here.
  if (!destination->flush()) {
    engine::Log::Error("StreamUtils::Copy: flushing failed after " + std::to_string(copied) + " bytes");
    return false;
  }
  return true;
}

}  // namespace KT::Util
