/*
 * Collects per-frame timings, draw calls and drawing scales, and reduces them to a text report of
 * medians, 99th percentiles and shares. AddFrame appends one entry to each list, so the lists stay
 * the same length and an index means the same frame in all of them. Summary works on copies and
 * can be called at any point in the run.
 */
#include "frontend/render/frame_stats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace frontend::render {
namespace {

template <class T>
T Percentile(std::vector<T> v, double p) {
  // Takes the list by value because it sorts it. An empty list gives zero; otherwise the nearest
  // rank is used, with no interpolation: for 5 values and p = 0.99, 3.96 + 0.5 truncates to index
  // 4, the largest.
  if (v.empty()) return T{};
  std::sort(v.begin(), v.end());
  auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

double FrameStats::SecondsSinceProcessStart() {
  // Field 22 of /proc/self/stat: start time in clock ticks after boot.
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The second field is the program's name in brackets and may itself hold spaces or brackets, so
  // counting starts after the last ')', at field 3.
  size_t paren = stat.rfind(')');
  if (paren == std::string::npos) return -1;
  std::istringstream fields(stat.substr(paren + 2));
  std::string f;
  unsigned long long start = 0;
  for (int i = 3; i <= 22 && fields >> f; ++i)
    if (i == 22) start = std::stoull(f);
  timespec now{};
  // The boot clock also counts time spent suspended, as the start time does. A start of 12345
  // ticks at 100 a second is 123.45 s, so a clock at 125.00 gives 1.55 s.
  clock_gettime(CLOCK_BOOTTIME, &now);
  double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  if (start == 0 || ticks <= 0) return -1;
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - static_cast<double>(start) / ticks;
}

double FrameStats::PeakMemoryMegabytes() {
#if defined(__wasm__)
  // WebAssembly memory is counted in pages of 65536 bytes, so 16 pages make one megabyte.
  return static_cast<double>(__builtin_wasm_memory_size(0)) * 65536.0 / (1024.0 * 1024.0);
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
#endif
}

void FrameStats::AddFrame(double workSeconds, double stepSeconds, double drawSeconds, int drawCalls,
                          float drawScale) {
  scales_.push_back(drawScale);
  work_.push_back(workSeconds);
  step_.push_back(stepSeconds);
  draw_.push_back(drawSeconds);
  draws_.push_back(drawCalls);
}

std::string FrameStats::Summary() const {
  char buf[768];
  // The first frames build the font and upload textures; they are the start-up figure's.
  auto skip = [](const std::vector<double>& v) {
    // The min keeps the iterator in range for a run of fewer than 10 frames, which leaves nothing
    // and reports zeros. The frame count printed below still includes the skipped frames.
    return std::vector<double>(v.begin() + std::min<size_t>(v.size(), 10), v.end());
  };
  std::vector<double> steady = skip(work_), step = skip(step_), draw = skip(draw_);
  std::vector<int> steadyDraws(draws_.begin() + std::min<size_t>(draws_.size(), 10), draws_.end());
  std::snprintf(buf, sizeof buf,
                "frames %d\nframe time median %.2f ms\nframe time p99 %.2f ms\n"
                "game step median %.2f ms, p99 %.2f ms\ndrawing median %.2f ms, p99 %.2f ms\n"
                "draw calls median %d\ndraw calls max %d\nfirst frame after %.0f ms\n"
                "peak memory %.1f MB\n",
                frames(), Percentile(steady, 0.5) * 1e3, Percentile(steady, 0.99) * 1e3,
                Percentile(step, 0.5) * 1e3, Percentile(step, 0.99) * 1e3, Percentile(draw, 0.5) * 1e3,
                Percentile(draw, 0.99) * 1e3,
                Percentile(steadyDraws, 0.5), steadyDraws.empty() ? 0 : *std::max_element(steadyDraws.begin(), steadyDraws.end()),
                first_frame_ * 1e3, PeakMemoryMegabytes());
  // Where the drawing scale settled, and how long it was anywhere else.
  std::vector<float> scales(scales_.begin() + std::min<size_t>(scales_.size(), 10), scales_.end());
  std::string out = buf;
  if (!scales.empty()) {
    char line[160];
    // Each band leaves out its lower bound and includes its upper one, so the three bands meet
    // without counting a frame twice: 0.75 falls in (0.7, 0.99], 0.7 itself in the lowest.
    auto share = [&](float lo, float hi) {
      auto n = std::count_if(scales.begin(), scales.end(), [&](float s) { return s > lo && s <= hi; });
      return 100.0 * static_cast<double>(n) / static_cast<double>(scales.size());
    };
    std::snprintf(line, sizeof line, "drawing scale last %.2f; frames at 1: %.0f%%, 0.75: %.0f%%, below: %.0f%%\n",
                  static_cast<double>(scales.back()), share(0.99f, 1.0f), share(0.7f, 0.99f),
                  share(0.0f, 0.7f));
    out += line;
  }
  return out;
}

}  // namespace frontend::render
