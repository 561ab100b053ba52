#include <atomic>

#include "CallInterception.h"
#include "SemaphoreTable.h"
#include "standin/MachControl.h"

namespace standin::mach {

namespace {

constexpr int FUNCTION_COUNT = static_cast<int>(MachFunction::semaphoreSignal) + 1;

struct Interception {
    std::atomic<unsigned> calls{0};
    std::atomic<int> injectedTimes{0};
    std::atomic<kern_return_t> injectedResult{KERN_SUCCESS};
};

Interception interceptions[FUNCTION_COUNT];

Interception& interceptionOf(MachFunction function) {
    return interceptions[static_cast<int>(function)];
}

}  // namespace

std::optional<kern_return_t> interceptCall(MachFunction function) {
    Interception& interception = interceptionOf(function);
    interception.calls.fetch_add(1);
    int times = interception.injectedTimes.load();
    while (times > 0) {
        if (interception.injectedTimes.compare_exchange_weak(times, times - 1)) {
            return interception.injectedResult.load();
        }
    }
    return std::nullopt;
}

void injectResult(MachFunction function, kern_return_t result, int times) {
    Interception& interception = interceptionOf(function);
    interception.injectedResult.store(result);
    interception.injectedTimes.store(times);
}

void clearInjectedResults() {
    for (Interception& interception : interceptions) {
        interception.injectedTimes.store(0);
    }
}

unsigned callCount(MachFunction function) {
    return interceptionOf(function).calls.load();
}

std::optional<int> semaphoreValue(semaphore_t semaphore) {
    sem_t* posixSemaphore = SemaphoreTable::get().find(semaphore);
    int value = 0;
    if (posixSemaphore == nullptr || sem_getvalue(posixSemaphore, &value) != 0) {
        return std::nullopt;
    }
    return value;
}

std::size_t liveSemaphoreCount() {
    return SemaphoreTable::get().liveCount();
}

}  // namespace standin::mach
