#pragma once
// The framework's error type: a message, optionally the error that caused it, and a table of
// message texts by code.
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

class KTException : public std::runtime_error {
 public:
  static constexpr std::int16_t INVALIDATE_ARGUMENT = 0;
  static inline const char* const Exception_Message[] = {"invalidate argument"};

  KTException() : std::runtime_error("") {}
  explicit KTException(const std::string& message) : std::runtime_error(message) {}
  KTException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), inner_(std::move(inner)) {}

  const std::exception_ptr& Inner() const { return inner_; }
  void report() const {}

 private:
  std::exception_ptr inner_;
};
