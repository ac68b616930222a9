/*
 * Runs a program as a child process with its output in a log file, and collects its exit status.
 * pid_ is positive only while there is a child left to reap; after that, ended_status_ answers.
 * RunTool combines this into one call.
 */
#include "tests/desktop/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace frontend::desktop {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& workDir,
                           const std::string& logPath) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Must follow the open, so that stderr joins stdout in the log.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  pid_t pid = -1;
  // A failed spawn leaves pid_ at -1, so Wait returns -1 at once.
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool ChildProcess::Ended(int& result) {
  if (pid_ <= 0) {
    result = ended_status_;
    return true;
  }
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  // Once reaped, the pid may be reused by the system, so it must not be signalled again.
  pid_ = -1;
  // Exit code 3 gives 3; death by SIGKILL, signal 9, gives 137.
  ended_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  result = ended_status_;
  return true;
}

int ChildProcess::Wait(double seconds) {
  if (pid_ <= 0) return ended_status_;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (true) {
    int status = 0;
    if (Ended(status)) return status;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      // Reaps the killed child so that no zombie remains.
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void ChildProcess::Signal(int sig) {
  if (pid_ > 0) kill(pid_, sig);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string RunTool(const std::vector<std::string>& argv, double seconds) {
  std::string log = "/tmp/cricket_tool_" + std::to_string(getpid()) + ".txt";
  // The child appends to its log, so an old file would mix into the result.
  unlink(log.c_str());
  int status;
  {
    ChildProcess tool(argv, "", log);
    status = tool.Wait(seconds);
  }
  std::string out = ReadFile(log);
  unlink(log.c_str());
  return status == 0 ? out : "";
}

}  // namespace frontend::desktop
