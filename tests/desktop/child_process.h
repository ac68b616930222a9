#pragma once
// Starting the real game binary and the X tools from a test, without a shell.

#include <sys/types.h>

#include <string>
#include <vector>

namespace frontend::desktop {

class ChildProcess {
 public:
  // Starts `argv[0]` (searched on PATH when it has no slash) in `workDir` with stdout and stderr
  // going to `logPath`.
  ChildProcess(const std::vector<std::string>& argv, const std::string& workDir, const std::string& logPath);
  ~ChildProcess();  // kills a child still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // The exit status, or -1 when it had not ended within `seconds` (it is then killed), or
  // 128 + signal when a signal ended it.
  int Wait(double seconds);
  // Whether it has ended (then `status` is as Wait's); never blocks.
  bool Ended(int& status);
  void Signal(int sig);
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int ended_status_ = -1;
};

// Runs a tool to its end and returns what it printed on stdout ("" when it failed).
std::string RunTool(const std::vector<std::string>& argv, double seconds = 20);

std::string ReadFile(const std::string& path);

}  // namespace frontend::desktop
