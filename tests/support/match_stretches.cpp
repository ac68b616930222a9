/*
 * Cuts a trace into one block of text for each finished match, from one Menu load to the next with
 * the result after it. The text is split into lines first, then a single pass gathers them.
 */
#include "tests/support/match_stretches.h"

#include <sstream>

namespace test_support {
namespace {

// Plain substring search, so a space after a colon in the trace would stop the match.
bool IsMenuLoad(const std::string& line) {
  return line.find("\"event\":\"scene\"") != std::string::npos &&
         line.find("\"scene\":\"Menu\"") != std::string::npos;
}

bool IsResult(const std::string& line) { return line.find("\"event\":\"result\"") != std::string::npos; }

}  // namespace

std::vector<std::string> TraceLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> MatchStretches(const std::string& trace) {
  const std::vector<std::string> lines = TraceLines(trace);
  std::vector<std::string> out;
  std::string current;
  bool open = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (IsMenuLoad(line)) {
      if (open) {
        current += line + "\n";
        // The result that follows closes this match and is not the next one's.
        if (i + 1 < lines.size() && IsResult(lines[i + 1])) {
          // Steps past the result so the loop does not see it again.
          current += lines[++i] + "\n";
          out.push_back(current);
        }
      }
      // The load that ends one stretch also begins the next. Without a result after it, the lines
      // gathered so far are dropped.
      current = line + "\n";
      open = true;
    } else if (open && !IsResult(line)) {
      current += line + "\n";
    }
  }
  // A stretch still open at the end of the trace is left out.
  return out;
}

}  // namespace test_support
