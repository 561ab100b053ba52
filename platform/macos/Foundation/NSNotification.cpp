#include <Foundation/NSNotification.h>
#include <Foundation/Ref.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace ns {

NSNotification::NSNotification(NSString* name, NSObject* object, NSDictionary* userInfo)
    : mName(retained(name)), mObject(retained(object)), mUserInfo(retained(userInfo)) {}

NSNotification::~NSNotification() {
    for (NSObject* held : {static_cast<NSObject*>(mName), mObject, static_cast<NSObject*>(mUserInfo)}) {
        if (held != nullptr) {
            held->release();
        }
    }
}

NSNotification* NSNotification::notificationWithName(NSString* name, NSObject* object,
                                                     NSDictionary* userInfo) {
    return autoreleased(new NSNotification(name, object, userInfo));
}

namespace {

// What a block observer's token is: only an identity.
class ObserverToken final : public NSObject {};

struct Registration {
    NSObject* observer;  // not retained: a token is, by the registration below
    Ref<NSObject> token;
    Ref<NSString> name;
    Ref<NSObject> object;
    NSNotificationCenter::Observation observation;
    // Cleared on removal, so that a delivery already under way skips it.
    std::atomic<bool> isRegistered{true};
};

bool sameOrAny(const NSObject* wanted, const NSObject* given) {
    return wanted == nullptr || wanted == given;
}

}  // namespace

struct NSNotificationCenter::State {
    explicit State(bool byValue) : matchesObjectsByValue(byValue) {}

    const bool matchesObjectsByValue;
    std::mutex lock;
    std::vector<std::shared_ptr<Registration>> registrations;

    bool matches(const Registration& registration, const NSNotification& notification) const {
        const bool nameMatches = !registration.name || registration.name->isEqual(notification.name());
        const NSObject* object = registration.object.get();
        const bool objectMatches = object == nullptr || object == notification.object() ||
                                   (matchesObjectsByValue && object->isEqual(notification.object()));
        return nameMatches && objectMatches;
    }

    void add(std::shared_ptr<Registration> registration) {
        std::lock_guard<std::mutex> hold(lock);
        registrations.push_back(std::move(registration));
    }

    template <typename Predicate>
    void remove(Predicate removes) {
        std::vector<std::shared_ptr<Registration>> removed;
        {
            std::lock_guard<std::mutex> hold(lock);
            auto kept = std::stable_partition(
                    registrations.begin(), registrations.end(),
                    [&removes](const auto& registration) { return !removes(*registration); });
            removed.assign(std::make_move_iterator(kept), std::make_move_iterator(registrations.end()));
            registrations.erase(kept, registrations.end());
        }
        for (const auto& registration : removed) {
            registration->isRegistered.store(false);
        }
    }
};

NSNotificationCenter::NSNotificationCenter(bool matchesObjectsByValue)
    : mState(std::make_unique<State>(matchesObjectsByValue)) {}

NSNotificationCenter::~NSNotificationCenter() = default;

NSNotificationCenter* NSNotificationCenter::defaultCenter() {
    static auto* center = new NSNotificationCenter(false);
    return center;
}

NSNotificationCenter* NSNotificationCenter::alloc() {
    return new NSNotificationCenter(false);
}

NSNotificationCenter* NSNotificationCenter::init() {
    return this;
}

NSObject* NSNotificationCenter::addObserverForName(NSString* name, NSObject* object, Observation block) {
    auto registration = std::make_shared<Registration>();
    registration->token = Ref<NSObject>::adopt(new ObserverToken());
    registration->observer = registration->token.get();
    registration->name = Ref<NSString>::retain(name);
    registration->object = Ref<NSObject>::retain(object);
    registration->observation = std::move(block);
    NSObject* token = registration->observer;
    mState->add(std::move(registration));
    return token;
}

void NSNotificationCenter::addObserver(NSObject* observer, Observation selector, NSString* name,
                                       NSObject* object) {
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    registration->name = Ref<NSString>::retain(name);
    registration->object = Ref<NSObject>::retain(object);
    registration->observation = std::move(selector);
    mState->add(std::move(registration));
}

void NSNotificationCenter::removeObserver(NSObject* observer) {
    mState->remove(
            [observer](const Registration& registration) { return registration.observer == observer; });
}

void NSNotificationCenter::removeObserver(NSObject* observer, NSString* name, NSObject* object) {
    mState->remove([observer, name, object](const Registration& registration) {
        return registration.observer == observer &&
               (name == nullptr || name->isEqual(registration.name.get())) &&
               sameOrAny(object, registration.object.get());
    });
}

void NSNotificationCenter::postNotification(NSNotification* notification) {
    std::vector<std::shared_ptr<Registration>> receivers;
    {
        std::lock_guard<std::mutex> hold(mState->lock);
        for (const auto& registration : mState->registrations) {
            if (mState->matches(*registration, *notification)) {
                receivers.push_back(registration);
            }
        }
    }
    for (const auto& registration : receivers) {
        if (registration->isRegistered.load()) {
            registration->observation(notification);
        }
    }
}

void NSNotificationCenter::postNotificationName(NSString* name, NSObject* object, NSDictionary* userInfo) {
    postNotification(NSNotification::notificationWithName(name, object, userInfo));
}

NSDistributedNotificationCenter::NSDistributedNotificationCenter() : NSNotificationCenter(true) {}

NSDistributedNotificationCenter* NSDistributedNotificationCenter::defaultCenter() {
    static auto* center = new NSDistributedNotificationCenter();
    return center;
}

}  // namespace ns
