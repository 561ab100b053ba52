#pragma once

// core-test is linked with --wrap=fork, so the core library's fork calls can
// be made to fail as they do when the system has no process left to give.

// The next fork called on this thread fails with EAGAIN.
void failNextForkOnThisThread();

// While it exists, every fork called in a child of this process fails with
// EAGAIN; this process itself forks as usual.
class ForksFailInChildren {
public:
    ForksFailInChildren();
    ~ForksFailInChildren();
    ForksFailInChildren(const ForksFailInChildren&) = delete;
    ForksFailInChildren& operator=(const ForksFailInChildren&) = delete;
};
