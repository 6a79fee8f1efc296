/*
 * Gives each test a scratch directory of its own: construction makes it empty, destruction deletes
 * it with its contents, and operator/ turns a file name into a path string inside it.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace storagetest {

// A fresh folder per test, removed afterwards.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Needs a running test, since current_test_info is null outside one. The process id keeps
    // parallel runs of the same test apart.
    path = std::filesystem::temp_directory_path() / ("boltmere_" + std::string(info->test_suite_name()) +
                                                     "_" + info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

}  // namespace storagetest
