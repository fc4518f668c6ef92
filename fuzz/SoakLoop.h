// Runs sessions on pseudo-random bytes until a number of events or a time is reached, and says how
// many ran.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <vector>

#include "FuzzInput.h"

namespace pellix {

// Arguments: [events [seconds [seed [session file]]]]. `session(in, max)`
// runs one session of at most `max` events on `in` and returns how many ran.
// A broken invariant aborts with its message, so reaching the summary line
// means every session passed. Each session's bytes are first written to the
// session file (default soak-session.bin), so that the one that failed
// replays with the fuzz target's replay.
template <typename Session>
int RunSoak(const char* name, int argc, char** argv, Session session) {
  const std::size_t target = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
  const long seconds = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 600;
  const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
  const char* sessionFile = argc > 4 ? argv[4] : "soak-session.bin";

  std::mt19937_64 random(seed);
  std::vector<std::uint8_t> bytes(8192);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  std::size_t events = 0;
  std::size_t sessions = 0;
  bool timedOut = false;
  while (events < target) {
    if (std::chrono::steady_clock::now() >= deadline) {
      timedOut = true;
      break;
    }
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    std::ofstream(sessionFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    FuzzInput in(bytes.data(), bytes.size());
    events += session(in, target - events);
    ++sessions;
  }
  std::printf("%s: %zu events in %zu sessions (seed %llu): %s\n", name, events, sessions,
              static_cast<unsigned long long>(seed),
              timedOut ? "stopped at the time limit, no fault" : "no fault");
  return 0;
}

}  // namespace pellix
