#pragma once
// One cell of the over in progress: "0" to "6", "Out" or "NB", or nothing yet.

#include <optional>
#include <string>

struct ScoreData {
  std::optional<std::string> val;
};
