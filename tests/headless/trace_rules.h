#pragma once
// The rules of the game checked on a trace: every match of it, every innings, every delivery.
// Returns the broken rules, one line each (empty when the trace obeys them all).

#include <string>
#include <vector>

#include "tests/headless/headless_fixture.h"

namespace headless_test {

struct TraceSummary {
  int matches = 0;
  int deliveries = 0;
  int noBalls = 0, wickets = 0, hits = 0;
  std::vector<int> difficulties, stadiums, matchTypes;
  std::vector<std::string> youChoose;
};

std::vector<std::string> CheckTrace(const std::vector<TraceEvent>& trace,
                                    TraceSummary* summary = nullptr);

}  // namespace headless_test
