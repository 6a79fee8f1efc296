/*
 * Moves record text between memory and disk, while the header's templates do the JSON step:
 * saveValue passes its JSON to WriteText, and loadValue parses what ReadText returns. The pass
 * phrase is read at construction, but the salt is fetched only when a cipher call is about to need
 * it, so plain records never touch it.
 */
#include "game/data/SharedPrefs.h"

#include <filesystem>
#include <fstream>

#include "engine/Core/Log.h"
#include "engine/Platform/Settings.h"
#include "engine/Storage/AtomicFile.h"
#include "engine/Util/Utf8.h"
#include "game/data/Crypto.h"
#include "game/data/salt.h"

namespace KT::Data {

SharedPrefs::SharedPrefs() {
  SharedSecret = engine::Settings::GetString(SECRET_SETTING, SECRET_DEFAULT);
  if (SharedSecret.empty()) SharedSecret = SECRET_DEFAULT;
  engine::Log::AddSecret(SharedSecret);  // masked in every log line, whatever its source
}

void SharedPrefs::EnsureSalt() {
  // A non-empty _salt marks the work as done, so the cipher's salt is normally set once per
  // object; an empty result would be fetched again on the next call.
  if (!_salt.empty()) return;
  _salt = salt::getSalt();
  Crypto::SetSalt(_salt);
}

void SharedPrefs::ReportError(const std::string& message) { engine::Log::Error("SharedPrefs: " + message); }

bool SharedPrefs::WriteText(const std::string& path, const std::string& json, bool encipher, FileMode mode) {
  // An empty JSON text fails without a log entry, unlike the other failures here.
  if (json.empty()) return false;
  if (path.empty()) {
    ReportError("the record has no file path");
    return false;
  }
  std::string text = json;
  if (encipher) {
    EnsureSalt();
    std::string error;
    auto enciphered = Crypto::EncryptStringAES(json, SharedSecret, &error);
    if (!enciphered) {
      ReportError("cannot encipher the record for " + path + ": " + error);
      return false;
    }
    text = std::move(*enciphered);
  }
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  // The error code is not tested: if the folder could not be made, the write below fails and
  // reports the path.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (mode == FileMode::CreateOrTruncate) {
    std::string error;
    if (!engine::storage::AtomicFile::Write(path, text, &error)) {
      ReportError("cannot write " + path + ": " + error);
      return false;
    }
    return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Flushing before the test brings out errors of bytes still in the stream's buffer, which would
  // otherwise show up only when the stream closes.
  out.flush();
  if (!out) {
    ReportError("cannot append to " + path);
    return false;
  }
  return true;
}

std::optional<std::string> SharedPrefs::ReadText(const std::string& path, bool decipher) {
  if (path.empty()) {
    ReportError("the record has no file path");
    return std::nullopt;
  }
  std::string error;
  auto raw = engine::storage::AtomicFile::Read(path, &error);
  if (!raw) {
    ReportError("cannot read " + path + ": " + error);
    return std::nullopt;
  }
  std::string text = engine::util::Utf8::Sanitize(*raw);
  if (!decipher) return text;
  EnsureSalt();
  auto plain = Crypto::DecryptStringAES(text, SharedSecret, &error);
  if (!plain) {
    ReportError("cannot decipher " + path + ": " + error);
    return std::nullopt;
  }
  return engine::util::Utf8::Sanitize(*plain);
}

std::vector<std::string> SharedPrefs::SplitLines(const engine::util::Bytes& bytes) {
  std::vector<std::string> lines;
  std::string text = engine::util::Utf8::Sanitize(engine::util::ToString(bytes));
  std::size_t start = 0;
  // The bound includes text.size() so that a last line without a line break is still taken; start
  // then becomes size + 1 and ends the loop. For example "a\r\n\nb" gives "a" and "b".
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace KT::Data
