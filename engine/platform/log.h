#pragma once
// Plain-string log lines of the game ("Lots Of Ball Throws", "Dress Code is "), routed through a
// sink so tests can read what was written and the frontends decide where it goes.
//
// A line knows who wrote it. The game's behaviour code writes its own log lines, error lines
// included ("Disabled Hered" at every take of the keeper): they are the game's log, read with
// --verbose or by tests, not faults. An error from the engine layer, the scenes or a frontend (a
// store that cannot be opened, a named call nobody answers) is a fault a player should see.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };
enum class LogSource { Engine, Game };

// The build compiles the game's behaviour folders with CRICKET_GAME_CODE; a call names its own
// source through the default argument below, so no call site has to say it.
#ifdef CRICKET_GAME_CODE
static constexpr LogSource kLogSourceHere = LogSource::Game;
#else
static constexpr LogSource kLogSourceHere = LogSource::Engine;
#endif

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, LogSource source, std::string_view line) = 0;
};

void Log(std::string_view line, LogSource source = kLogSourceHere);
void LogError(std::string_view line, LogSource source = kLogSourceHere);

// Installs `sink` (nullptr restores the default) and returns the previous one.
// The default sink writes each distinct error line of the engine layer to stderr once and keeps
// the game's own log off the player's terminal.
LogSink* SetLogSink(LogSink* sink);

// Writes every line to stderr, info lines and the game's own lines included (--verbose).
class StderrLogSink : public LogSink {
 public:
  void Write(LogLevel level, LogSource source, std::string_view line) override;
};

// Keeps every line; tests install it to check what the game logged.
class MemoryLogSink : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string line;
    LogSource source;
  };
  void Write(LogLevel level, LogSource source, std::string_view line) override;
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
