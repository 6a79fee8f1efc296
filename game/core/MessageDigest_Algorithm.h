#pragma once
// MD5 texts of strings and files.
#include <string>
#include <string_view>

class MessageDigest_Algorithm {
 public:
  // MD5 of the text's bytes, 32 lower-case hex digits.
  static std::string getMd5Hash(std::string_view text);
  // Compares getMd5Hash(text) with hash, ignoring case.
  static bool verifyMd5Hash(std::string_view text, std::string_view hash);
  // MD5 of the file's contents in upper-case hex; empty when the file cannot be read.
  static std::string getFileMd5Hash(const std::string& path);
};
