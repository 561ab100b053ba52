#pragma once

#include <functional>
#include <memory>

#include "Foundation/NSDictionary.h"
#include "Foundation/NSObject.h"
#include "Foundation/NSString.h"

namespace ns {

class NS_STANDIN_EXPORT NSNotification : public NSObject {
public:
    // A new notification, borrowed.
    static NSNotification* notificationWithName(NSString* name, NSObject* object, NSDictionary* userInfo);

    NSString* name() const { return mName; }
    NSObject* object() const { return mObject; }
    NSDictionary* userInfo() const { return mUserInfo; }

private:
    NSNotification(NSString* name, NSObject* object, NSDictionary* userInfo);
    ~NSNotification() override;

    NSString* mName;
    NSObject* mObject;
    NSDictionary* mUserInfo;
};

// Delivers each notification posted to it, on the posting thread and before
// the post returns, to every observer registered for its name (or for all
// names) and its object (or for any object), in the order they registered.
class NS_STANDIN_EXPORT NSNotificationCenter : public NSObject {
public:
    using Observation = std::function<void(NSNotification* notification)>;

    // Lives as long as the process.
    static NSNotificationCenter* defaultCenter();
    static NSNotificationCenter* alloc();
    NSNotificationCenter* init();

    // A block observer; the answer is its token, which the centre keeps until
    // it is removed with removeObserver. A nil name or object matches any.
    NSObject* addObserverForName(NSString* name, NSObject* object, Observation block);
    // The observer's selector, bound to it; the centre does not retain the
    // observer, which removes itself before it goes.
    void addObserver(NSObject* observer, Observation selector, NSString* name, NSObject* object);
    // Every registration of the observer (or token); those of one name and
    // object (nil: any) with the second form.
    void removeObserver(NSObject* observer);
    void removeObserver(NSObject* observer, NSString* name, NSObject* object);

    void postNotification(NSNotification* notification);
    void postNotificationName(NSString* name, NSObject* object, NSDictionary* userInfo = nullptr);

protected:
    // matchesObjectsByValue: a registration's object matches an equal object
    // (isEqual) rather than only itself.
    explicit NSNotificationCenter(bool matchesObjectsByValue);
    ~NSNotificationCenter() override;

private:
    struct State;
    std::unique_ptr<State> mState;
};

// The centre of notifications between processes. The stand-in has no other
// processes: a test posts what another process would, and observers receive
// it as from any centre. Objects (the senders' names) match by value.
class NS_STANDIN_EXPORT NSDistributedNotificationCenter : public NSNotificationCenter {
public:
    // Lives as long as the process.
    static NSDistributedNotificationCenter* defaultCenter();

private:
    NSDistributedNotificationCenter();
};

}  // namespace ns
