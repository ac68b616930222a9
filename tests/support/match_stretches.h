#pragma once
// A run's trace cut into its finished matches, for the tests that hold a replay's trace to the
// match it replays: each stretch runs from the menu's load that began the match to the result
// line that ended it (the result of the match before, which follows that load, left out; a
// match left by HOME has no result and no stretch).

#include <string>
#include <vector>

namespace test_support {

std::vector<std::string> TraceLines(const std::string& text);
std::vector<std::string> MatchStretches(const std::string& trace);

}  // namespace test_support
