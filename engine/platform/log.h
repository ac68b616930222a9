#pragma once
// Plain-string log lines of the game ("Lots Of Ball Throws", "Dress Code is "), routed through a
// sink so tests can read what was written and the frontends decide where it goes.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

void Log(std::string_view line);
void LogError(std::string_view line);

// Installs `sink` (nullptr restores the default) and returns the previous one.
// The default sink drops info lines and writes each distinct error line to stderr once.
LogSink* SetLogSink(LogSink* sink);

// Writes every line to stderr, info lines included (the desktop game's --verbose).
class StderrLogSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override;
};

// Keeps every line; tests install it to check what the game logged.
class MemoryLogSink : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string line;
  };
  void Write(LogLevel level, std::string_view line) override;
  bool Contains(std::string_view text) const;  // some line contains `text`
  int Count(std::string_view line) const;      // lines exactly equal to `line`
  bool HasErrors() const;
  void Clear() { entries.clear(); }
  std::vector<Entry> entries;
};

// Installs a MemoryLogSink for the lifetime of the object.
class ScopedLogCapture {
 public:
  ScopedLogCapture() : previous_(SetLogSink(&sink)) {}
  ~ScopedLogCapture() { SetLogSink(previous_); }
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  MemoryLogSink sink;

 private:
  LogSink* previous_;
};

}  // namespace engine
