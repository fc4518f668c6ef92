// Runs field sessions on the fake port on pseudo-random bytes: pellix_soak [events [seconds [seed
// [session file]]]].
#include "FieldSession.h"
#include "SoakLoop.h"

// A session that failed replays with fuzz_replay_PellixEvents.
int main(int argc, char** argv) {
  return pellix::RunSoak("soak", argc, argv, [](pellix::FuzzInput& in, std::size_t max) {
    return pellix::RunFieldSession(in, max);
  });
}
