// How every timed tool of bench/ measures and reports: wall time and the
// process's CPU time side by side (the machines are shared, so the wall
// time alone says little), medians of repeated runs, and one line format
// that bench/support/compare reads:
//
//   time <label> <wall seconds> <cpu seconds> [what else the tool tells]
//   ratio <label> <wall ratio> <cpu ratio>
//
// A tool that measures a yardstick in its own process (a plain fread, a
// plain parse) pins itself to one CPU first, alternates the two, and
// reports the medians and their ratio.
#pragma once

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Timing {
  double Wall = 0;
  double Cpu = 0;
};

inline double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Started when made; Elapsed() is the time since.
class Stopwatch {
public:
  Stopwatch() : WallStart(std::chrono::steady_clock::now()), CpuStart(ProcessCpuSeconds()) {}
  Timing Elapsed() const {
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - WallStart).count(),
            ProcessCpuSeconds() - CpuStart};
  }

private:
  std::chrono::steady_clock::time_point WallStart;
  double CpuStart;
};

// The time between two readings of one stopwatch.
inline Timing operator-(const Timing &Later, const Timing &Earlier) {
  return {Later.Wall - Earlier.Wall, Later.Cpu - Earlier.Cpu};
}

// Two spans together.
inline Timing operator+(const Timing &A, const Timing &B) {
  return {A.Wall + B.Wall, A.Cpu + B.Cpu};
}

template <class Fn>
Timing Time(Fn &&Work) {
  const Stopwatch watch;
  Work();
  return watch.Elapsed();
}

// The medians of the wall and of the CPU times, each on its own.
inline Timing Median(std::vector<Timing> Samples) {
  if (Samples.empty())
    return {};
  auto middle = [&](double Timing::*Field) {
    std::vector<double> v;
    for (const Timing &t : Samples)
      v.push_back(t.*Field);
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  };
  return {middle(&Timing::Wall), middle(&Timing::Cpu)};
}

inline void Report(const std::string &Label, const Timing &T, const std::string &Extra = {}) {
  std::printf("time %s %.6f %.6f%s%s\n", Label.c_str(), T.Wall, T.Cpu, Extra.empty() ? "" : " ",
              Extra.c_str());
  std::fflush(stdout);
}

inline void ReportRatio(const std::string &Label, const Timing &Engine, const Timing &Peer) {
  std::printf("ratio %s %.3f %.3f\n", Label.c_str(), Peer.Wall > 0 ? Engine.Wall / Peer.Wall : 0,
              Peer.Cpu > 0 ? Engine.Cpu / Peer.Cpu : 0);
  std::fflush(stdout);
}

// The runs a tool repeats its measurements (BENCH_RUNS, at least 5).
inline int Runs() {
  const char *runs = std::getenv("BENCH_RUNS");
  return std::max(5, runs ? std::atoi(runs) : 5);
}

// Pins the process to one CPU: BENCH_CPU when set, else the last one it may
// run on. Returns the CPU, or -1 when it could not be pinned.
inline int PinToOneCpu() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
    return -1;
  int cpu = -1;
  if (const char *chosen = std::getenv("BENCH_CPU"))
    cpu = std::atoi(chosen);
  else
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &allowed))
        cpu = c;
  if (cpu < 0 || cpu >= CPU_SETSIZE)
    return -1;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  return sched_setaffinity(0, sizeof one, &one) == 0 ? cpu : -1;
}

// The 1, 5 and 15 minute load averages, as the system gives them.
inline std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// What a tool that pins itself prints first.
inline void ReportSetting(int Cpu) {
  std::printf("setting: CPU %d, medians of %d runs, load average %s\n", Cpu, Runs(),
              LoadAverage().c_str());
  std::fflush(stdout);
}

} // namespace bench
