/*
 * Feeds argument lists to the command line parser and checks the fields it fills and the error
 * text it returns, where an empty string means success.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

using boltmere::CommandLine;

namespace {
std::string ParseArgs(std::vector<const char*> args, CommandLine& cl) {
  // Parse takes a main-style argv, so the program name goes in at index 0, ahead of the options.
  args.insert(args.begin(), "boltmere");
  return CommandLine::Parse(static_cast<int>(args.size()), args.data(), cl);
}
}  // namespace

TEST(CommandLine, ParsesEveryOption) {
  CommandLine cl;
  // Values come as the next argument or after an equals sign; only the first sign splits, so
  // --set=c=x=y gives the override c=x=y.
  ASSERT_EQ(ParseArgs({"--data", "/d", "--content=/c", "--frames", "10", "--levels", "3", "--seed", "7",
                       "--set", "a.b=1", "--set=c=x=y", "--log-level", "warning", "--aim-error", "12.5"},
                      cl),
            "");
  EXPECT_EQ(cl.dataPath, "/d");
  EXPECT_EQ(cl.contentRoot, "/c");
  EXPECT_EQ(cl.frames, 10);
  EXPECT_EQ(cl.levels, 3);
  ASSERT_TRUE(cl.seed);
  EXPECT_EQ(*cl.seed, 7u);
  EXPECT_EQ(cl.overrides, (std::vector<std::string>{"a.b=1", "c=x=y"}));
  EXPECT_EQ(cl.logLevel, "warning");
  EXPECT_EQ(cl.aimError, 12.5);
  EXPECT_FALSE(cl.help);
}

TEST(CommandLine, RejectsBadInputNamingTheOption) {
  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  } cases[] = {
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "-1"}, "--frames"},
      {{"--seed"}, "--seed"},
      {{"--set", "novalue"}, "--set"},
      {{"--log-level", "loud"}, "--log-level"},
      {{"--bogus"}, "--bogus"},
      {{"--data"}, "--data"},
      {{"--aim-error", "-3"}, "--aim-error"},
      {{"--aim-error", "wide"}, "--aim-error"},
      {{"--aim-error", "nan"}, "--aim-error"},
  };
  // The nan case differs from -3: ordering comparisons with NaN are false, so a below-zero test
  // alone would accept it.
  for (auto& c : cases) {
    CommandLine cl;
    std::string error = ParseArgs(c.args, cl);
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}
