// Linked into every test program: a program started by hand runs as ctest runs it, with headless
// windows on the fake clock, unless its environment says otherwise. (The backend and the clock
// are chosen at their first use, after static initialisation.)
#include <cstdlib>

namespace {

const bool kTestEnvironment = [] {
  ::setenv("TVK_HEADLESS", "1", 0);
  ::setenv("TVK_FAKE_CLOCK", "1", 0);
  return true;
}();

}  // namespace
