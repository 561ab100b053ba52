#pragma once

#include <pthread.h>

namespace base::core {

// A lock interface; streams and threads that hold a lock only through it call
// lock and unlock virtually.
class AbstractMutex {
public:
    virtual ~AbstractMutex() = default;
    virtual void lock() = 0;
    // True when the lock is now held by the caller.
    virtual bool tryLock() = 0;
    virtual void unlock() = 0;
    virtual bool isRecursive() const = 0;
};

// A plain POSIX mutex: the thread that holds it must not lock it again.
class Mutex final : public AbstractMutex {
public:
    Mutex();
    ~Mutex() override;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() override { pthread_mutex_lock(&mMutex); }
    bool tryLock() override { return pthread_mutex_trylock(&mMutex) == 0; }
    void unlock() override { pthread_mutex_unlock(&mMutex); }
    bool isRecursive() const override { return false; }

private:
    pthread_mutex_t mMutex;
};

// A POSIX mutex that its owner may lock again and must unlock as often.
class RecursiveMutex final : public AbstractMutex {
public:
    RecursiveMutex();
    ~RecursiveMutex() override;
    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;

    void lock() override { pthread_mutex_lock(&mMutex); }
    bool tryLock() override { return pthread_mutex_trylock(&mMutex) == 0; }
    void unlock() override { pthread_mutex_unlock(&mMutex); }
    bool isRecursive() const override { return true; }

private:
    pthread_mutex_t mMutex;
};

// Holds a lock for a scope, also when the scope is left by an exception.
class ScopedLock {
public:
    explicit ScopedLock(AbstractMutex& mutex) : mMutex(mutex) { mMutex.lock(); }
    ~ScopedLock() { mMutex.unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    AbstractMutex& mMutex;
};

}  // namespace base::core
