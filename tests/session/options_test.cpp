/*
 * Checks the command-line parser by feeding it argument lists and reading back either the filled
 * options or the error text. Good input must leave the error empty; bad input must give a one-line
 * error that names the option at fault. The usage text is held against a list of option names
 * written out here, so a new option is covered only once it is added to that list.
 */
#include "frontend/session/options.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

ParseResult Parse(std::vector<std::string> args) { return ParseOptions(args); }

TEST(Options, GoodValuesAreTaken) {
  // One call mixes the accepted forms: a value as the next argument, a value after "=" and bare
  // switches. HARD in capitals reads as difficulty 3, and 800x600 splits into width and height.
  auto r = Parse({"--headless", "--seed", "7", "--overs", "20", "--difficulty", "HARD", "--stadium=3",
                  "--match-type", "2", "--matches", "40", "--skill", "0.25", "--team", "india",
                  "--window", "800x600", "--at", "2.5", "--quiet"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.overs, 20);
  EXPECT_EQ(r.options.difficulty, 3);
  EXPECT_EQ(r.options.stadium, 3);
  EXPECT_EQ(r.options.matchType, 2);
  EXPECT_EQ(r.options.matches, 40);
  EXPECT_DOUBLE_EQ(r.options.skill, 0.25);
  EXPECT_EQ(r.options.team, "india");
  EXPECT_EQ(r.options.windowWidth, 800);
  EXPECT_EQ(r.options.windowHeight, 600);
  EXPECT_DOUBLE_EQ(r.options.screenshotAt, 2.5);
  EXPECT_TRUE(r.options.quiet);
}

TEST(Options, BadValuesNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // Covers unknown names, missing values, trailing letters, numbers out of range and a switch
  // given a value. "nan" needs its own refusal, since every ordered comparison with it is false
  // and a plain check for too low or too high would let it through.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},          {{"--seed"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},      {{"--seed", "12x"}, "--seed"},
      {{"--overs", "7"}, "--overs"},     {{"--overs", "0"}, "--overs"},
      {{"--difficulty", "x"}, "--difficulty"}, {{"--stadium", "4"}, "--stadium"},
      {{"--stadium", "0"}, "--stadium"}, {{"--match-type", "9"}, "--match-type"},
      {{"--matches", "0"}, "--matches"}, {{"--skill", "1.5"}, "--skill"},
      {{"--skill", "nan"}, "--skill"},   {{"--window", "10x10"}, "--window"},
      {{"--window", "800"}, "--window"}, {{"--at", "-3"}, "--at"},
      {{"--prefs", ""}, "--prefs"},      {{"--quiet=yes"}, "--quiet"},
      {{"--screenshot-when", "over:0"}, "--screenshot-when"},
      {{"--at", "3", "--screenshot-when", "over"}, "--screenshot-when"},
  };
  for (const auto& c : cases) {
    auto r = Parse(c.args);
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << " gave: " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(Options, HelpListsEveryOption) {
  for (const char* name : {"--seed", "--prefs", "--headless", "--overs", "--difficulty", "--team", "--opponent",
                           "--stadium", "--match-type", "--matches", "--skill", "--trace", "--quiet", "--window",
                           "--fullscreen", "--mute", "--autopilot", "--screenshot", "--at", "--screenshot-when"})
    EXPECT_NE(UsageText().find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace frontend
