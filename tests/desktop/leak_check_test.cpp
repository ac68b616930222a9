// The sanitizer build's leak check at the exit of a window process, where the GL driver has
// dynamic TLS: a stand-in library's block is steered onto the address that once made the check's
// tracer fault (16 bytes past a page boundary), then the check runs in a child of this process.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/desktop/child_process.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace frontend::desktop {
namespace {

#if defined(__SANITIZE_ADDRESS__)

// The child's exit codes besides 0, each a way the check failed.
enum Outcome {
  kNoLibrary = 10,      // the stand-in did not load
  kMissedTheOffset,     // the block could not be steered onto the page offset
  kHeldBlockReported,   // a block the driver's TLS still holds was called a leak
  kLostBlockNotFound,   // a block nothing holds went unreported
};

constexpr std::uintptr_t kPage = 4096, kBadOffset = 16;

void* volatile lastHolder;

__attribute__((noinline)) void LoseABlock() {
  lastHolder = std::malloc(56);
  lastHolder = nullptr;
}

[[noreturn]] void CheckInChild() {
  void* library = dlopen(CRICKET_DRIVER_TLS_LIBRARY, RTLD_NOW);
  auto slotOf = library ? reinterpret_cast<void** (*)()>(dlsym(library, "driver_tls_slot")) : nullptr;
  if (!slotOf) _exit(kNoLibrary);
  // glibc mallocs the slot's block (one pointer) at the thread's first use. Same-sized blocks come
  // one after the other, 32 bytes apart: take them until the next one starts 16 bytes past a page.
  static void* taken[1024];
  bool steered = false;
  for (void*& t : taken) {
    t = std::malloc(sizeof(void*));
    if ((reinterpret_cast<std::uintptr_t>(t) + 32) % kPage == kBadOffset) {
      steered = true;
      break;
    }
  }
  void** slot = slotOf();
  if (!steered || reinterpret_cast<std::uintptr_t>(slot) % kPage != kBadOffset) _exit(kMissedTheOffset);
  *slot = std::malloc(40);
  if (__lsan_do_recoverable_leak_check() != 0) _exit(kHeldBlockReported);
  LoseABlock();
  if (__lsan_do_recoverable_leak_check() == 0) _exit(kLostBlockNotFound);
  _exit(0);
}

TEST(LeakCheck, ScansTheDriversThreadLocalBlockOnAPageBoundaryAndStillFindsLeaks) {
  const std::string log = ::testing::TempDir() + "cricket_leak_check_" + std::to_string(getpid()) + ".txt";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The second check's report of the lost block is expected: keep it off the test's output.
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 2);
    CheckInChild();
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const std::string report = ReadFile(log);
  std::remove(log.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "the check died of signal " << WTERMSIG(status) << ":\n" << report;
  EXPECT_EQ(WEXITSTATUS(status), 0) << report;
}

#else

TEST(LeakCheck, ScansTheDriversThreadLocalBlockOnAPageBoundaryAndStillFindsLeaks) {
  GTEST_SKIP() << "the leak check is in the sanitizer build (cmake --preset dev)";
}

#endif

}  // namespace
}  // namespace frontend::desktop
