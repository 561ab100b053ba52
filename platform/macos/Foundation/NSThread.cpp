#include <Foundation/NSException.h>
#include <Foundation/NSRunLoop.h>
#include <Foundation/NSString.h>
#include <Foundation/NSThread.h>
#include <Foundation/Ref.h>

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "RunLoopAccess.h"

namespace ns {

namespace {

// The thread that runs, or last ran, the main run loop.
struct MainThread {
    std::mutex lock;
    std::optional<std::thread::id> id;
};

MainThread& mainThreadRecord() {
    static auto* record = new MainThread();
    return *record;
}

bool isProcessFirstThread() {
    return syscall(SYS_gettid) == getpid();
}

// The system keeps 15 bytes of a thread's name.
void nameSystemThread(const std::string& name) {
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

enum class Phase { NotStarted, Executing, Finished };

}  // namespace

struct NSThread::State {
    mutable std::mutex lock;
    std::function<void()> block;
    Ref<NSString> name;
    NSQualityOfService quality = NSQualityOfServiceDefault;
    Ref<NSRunLoop> runLoop;
    std::atomic<Phase> phase{Phase::NotStarted};
};

namespace {

// The object of a thread that was started as an NSThread, or that asked for
// its object; released when the thread ends.
thread_local Ref<NSThread> currentThreadObject;

}  // namespace

void claimMainThread() {
    MainThread& record = mainThreadRecord();
    std::lock_guard<std::mutex> hold(record.lock);
    record.id = std::this_thread::get_id();
}

NSThread::NSThread() : mState(std::make_unique<State>()) {}

NSThread::~NSThread() = default;

bool NSThread::isMainThread() {
    MainThread& record = mainThreadRecord();
    std::lock_guard<std::mutex> hold(record.lock);
    return record.id ? *record.id == std::this_thread::get_id() : isProcessFirstThread();
}

NSThread* NSThread::mainThread() {
    static NSThread* thread = [] {
        auto* made = new NSThread();
        made->mState->runLoop = Ref<NSRunLoop>::retain(NSRunLoop::mainRunLoop());
        made->mState->phase.store(Phase::Executing);
        return made;
    }();
    return thread;
}

NSThread* NSThread::currentThread() {
    if (isMainThread()) {
        return mainThread();
    }
    if (!currentThreadObject) {
        currentThreadObject = Ref<NSThread>::adopt(new NSThread());
        currentThreadObject->mState->phase.store(Phase::Executing);
    }
    return currentThreadObject.get();
}

NSThread* NSThread::alloc() {
    return new NSThread();
}

NSThread* NSThread::initWithBlock(std::function<void()> block) {
    mState->block = std::move(block);
    return this;
}

void NSThread::start() {
    Phase expected = Phase::NotStarted;
    if (!mState->phase.compare_exchange_strong(expected, Phase::Executing)) {
        throw Exception(NSInvalidArgumentException, "attempt to start a thread again");
    }
    std::thread([self = Ref<NSThread>::retain(this)] {
        currentThreadObject = self;
        if (NSString* name = self->name()) {
            nameSystemThread(name->UTF8String());
        }
        {
            NSAutoreleasePool pool;
            self->mState->block();
        }
        self->mState->phase.store(Phase::Finished);
    }).detach();
}

bool NSThread::isExecuting() const {
    return mState->phase.load() == Phase::Executing;
}

bool NSThread::isFinished() const {
    return mState->phase.load() == Phase::Finished;
}

NSString* NSThread::name() const {
    std::lock_guard<std::mutex> hold(mState->lock);
    return autoreleased(retained(mState->name.get()));
}

void NSThread::setName(NSString* name) {
    {
        std::lock_guard<std::mutex> hold(mState->lock);
        mState->name = Ref<NSString>::retain(name);
    }
    if (this == currentThreadObject.get() && name != nullptr) {
        nameSystemThread(name->UTF8String());
    }
}

NSQualityOfService NSThread::qualityOfService() const {
    std::lock_guard<std::mutex> hold(mState->lock);
    return mState->quality;
}

void NSThread::setQualityOfService(NSQualityOfService quality) {
    std::lock_guard<std::mutex> hold(mState->lock);
    mState->quality = quality;
}

NSRunLoop* NSThread::runLoop() {
    std::lock_guard<std::mutex> hold(mState->lock);
    if (!mState->runLoop) {
        mState->runLoop = Ref<NSRunLoop>::adopt(RunLoopAccess::make());
    }
    return mState->runLoop.get();
}

void NSObject::performSelectorOnMainThread(std::function<void()> selector, bool waitUntilDone) {
    performSelectorOnThread(NSThread::mainThread(), std::move(selector), waitUntilDone);
}

void NSObject::performSelectorOnThread(NSThread* thread, std::function<void()> selector, bool waitUntilDone) {
    if (waitUntilDone && thread == NSThread::currentThread()) {
        NSAutoreleasePool pool;
        selector();
        return;
    }
    RunLoopAccess::handOver(
            thread->runLoop(),
            [self = Ref<NSObject>::retain(this), selector = std::move(selector)] { selector(); },
            waitUntilDone);
}

}  // namespace ns
