#pragma once

// The test binary stands between the program and the global operator new and
// delete, so that a test can tell whether what a call allocated on the calling
// thread was given back.
namespace harlix::testing::allocations {

// The blocks the calling thread has taken from operator new and not given
// back to operator delete (a block freed on another thread counts there).
long keptOnThisThread();

}  // namespace harlix::testing::allocations
