/*
 * Turns text or a whole file into MD5 hex. Text digests come out in lower case and file digests in
 * upper case, and the comparison ignores case, so either form can serve as the expected hash.
 */
#include "game/core/MessageDigest_Algorithm.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Util/Md5.h"

std::string MessageDigest_Algorithm::getMd5Hash(std::string_view text) { return engine::util::Md5Hex(text); }

bool MessageDigest_Algorithm::verifyMd5Hash(std::string_view text, std::string_view hash) {
  const std::string mine = getMd5Hash(text);
  // Equal lengths keep hash[i] in range below.
  if (mine.size() != hash.size()) return false;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    // The casts matter because std::tolower is undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(mine[i])) != std::tolower(static_cast<unsigned char>(hash[i]))) {
      return false;
    }
  }
  return true;
}

std::string MessageDigest_Algorithm::getFileMd5Hash(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return "";
  std::string hex = engine::util::Md5Hex(bytes.data(), bytes.size());
  for (auto& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return hex;
}
