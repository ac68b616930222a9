#include "engine/platform/log.h"

#include <cstdio>
#include <set>
#include <string>

namespace engine {
namespace {

// Faults go to stderr, each distinct line once: a fault met every frame would otherwise fill the
// terminal and hide the next one. The game's own lines stay off it, errors or not.
class DefaultLogSink : public LogSink {
 public:
  void Write(LogLevel level, LogSource source, std::string_view line) override {
    if (level != LogLevel::Error || source == LogSource::Game || !seen_.emplace(line).second) return;
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(line.size()), line.data());
  }

 private:
  std::set<std::string, std::less<>> seen_;
};

DefaultLogSink defaultSink;
LogSink* currentSink = &defaultSink;

}  // namespace

void Log(std::string_view line, LogSource source) { currentSink->Write(LogLevel::Info, source, line); }
void LogError(std::string_view line, LogSource source) { currentSink->Write(LogLevel::Error, source, line); }

LogSink* SetLogSink(LogSink* sink) {
  LogSink* previous = currentSink;
  currentSink = sink ? sink : &defaultSink;
  return previous == &defaultSink ? nullptr : previous;
}

void StderrLogSink::Write(LogLevel level, LogSource, std::string_view line) {
  std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
               static_cast<int>(line.size()), line.data());
}

void MemoryLogSink::Write(LogLevel level, LogSource source, std::string_view line) {
  entries.push_back({level, std::string(line), source});
}

bool MemoryLogSink::Contains(std::string_view text) const {
  for (const auto& e : entries)
    if (e.line.find(text) != std::string::npos) return true;
  return false;
}

int MemoryLogSink::Count(std::string_view line) const {
  int n = 0;
  for (const auto& e : entries) n += e.line == line;
  return n;
}

bool MemoryLogSink::HasErrors() const {
  for (const auto& e : entries)
    if (e.level == LogLevel::Error) return true;
  return false;
}

}  // namespace engine
