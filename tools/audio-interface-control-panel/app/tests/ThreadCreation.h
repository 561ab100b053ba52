#pragma once

// The test binary stands between the program and pthread_create, so that a
// test can make the calling thread's thread creations fail and count them.
namespace harlix::testing::threads {

// While set, pthread_create called on this thread fails with EAGAIN.
void failOnThisThread(bool fail);
// How often this thread has called pthread_create, failed calls included.
unsigned createdOnThisThread();

}  // namespace harlix::testing::threads
