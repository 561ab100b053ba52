#include <atomic>

#include "CFObject.h"
#include "standin/CoreFoundationControl.h"

namespace standin::cf {

namespace {

std::atomic<CFIndex> liveObjects{0};
std::atomic<int> creationsToFail{0};

}  // namespace

void objectCreated() {
    liveObjects.fetch_add(1);
}

void objectDestroyed() {
    liveObjects.fetch_sub(1);
}

bool shouldFailCreation() {
    int times = creationsToFail.load();
    while (times > 0) {
        if (creationsToFail.compare_exchange_weak(times, times - 1)) {
            return true;
        }
    }
    return false;
}

CFIndex liveObjectCount() {
    return liveObjects.load();
}

void failNextCreations(int times) {
    creationsToFail.store(times);
}

void clearInjectedFailures() {
    creationsToFail.store(0);
}

}  // namespace standin::cf
