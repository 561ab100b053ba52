// Counted objects: references through SmartPtr, deletion at zero, the guard
// against releasing a destroyed object, the text form, and where their memory
// comes from.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include "assertions/RecordingAssertionHandler.h"
#include "base/core/Object.h"
#include "base/core/String.h"
#include "base/core/tests/MallocRecorder.h"

using namespace base::core;
using harlix::testing::RecordedAssertion;
using harlix::testing::RecordingAssertionHandler;

namespace {

class Counted : public Object {
public:
    explicit Counted(bool* deleted) : mDeleted(deleted) {}
    ~Counted() override { *mDeleted = true; }

private:
    bool* mDeleted;
};

TEST(ObjectCount, FollowsCopiesAndAssignments) {
    bool deleted = false;
    auto* object = new Counted(&deleted);
    EXPECT_EQ(object->getRefCount(), 0u);
    {
        SmartPtr<Counted> first(object);
        EXPECT_EQ(object->getRefCount(), 1u);
        SmartPtr<Counted> copy(first);
        EXPECT_EQ(object->getRefCount(), 2u);
        SmartPtr<Counted> assigned;
        assigned = first;
        EXPECT_EQ(object->getRefCount(), 3u);
        assigned = assigned;
        EXPECT_EQ(object->getRefCount(), 3u);
        first = object;
        EXPECT_EQ(object->getRefCount(), 3u);
        copy.release();
        EXPECT_EQ(object->getRefCount(), 2u);
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}

TEST(ObjectCount, AssigningAnotherObjectDropsTheOldOne) {
    bool oldDeleted = false;
    bool newDeleted = false;
    SmartPtr<Counted> holder(new Counted(&oldDeleted));
    SmartPtr<Counted> other(new Counted(&newDeleted));

    holder = other;

    EXPECT_TRUE(oldDeleted);
    EXPECT_FALSE(newDeleted);
    EXPECT_EQ(holder->getRefCount(), 2u);
}

TEST(ObjectCount, TheSoleSmartPtrDeletesTheObjectWhenItGoes) {
    bool deleted = false;
    {
        SmartPtr<Counted> only(new Counted(&deleted));
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}

TEST(ObjectCount, DecrementReturnsTheNewCountAndDeletesAtZero) {
    bool deleted = false;
    auto* object = new Counted(&deleted);
    object->incrementRefCount();
    object->incrementRefCount();

    EXPECT_EQ(object->decrementRefCount(), 1);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(object->decrementRefCount(), 0);
    EXPECT_TRUE(deleted);
}

// Calls on an object whose life has ended: the very mistake the guard is for,
// which the sanitizer build's vptr check would otherwise stop at the call.
__attribute__((no_sanitize("vptr"))) uint32_t countOfDestroyed(const Object* object) {
    return object->getRefCount();
}
__attribute__((no_sanitize("vptr"))) int releaseDestroyed(const Object* object) {
    return object->decrementRefCount();
}

TEST(ObjectCount, ReleasingADestroyedObjectIsAnAssertion) {
    bool deleted = false;
    // Built in storage of the test's own, so that it stays readable after its destructor.
    alignas(Counted) unsigned char storage[sizeof(Counted)];
    Counted* object = ::new (storage) Counted(&deleted);
    object->incrementRefCount();
    object->~Counted();
    ASSERT_EQ(countOfDestroyed(object), Object::OBJECT_WAS_DELETED_MASK);
    RecordingAssertionHandler handler;

    const int count = releaseDestroyed(object);

    ASSERT_FALSE(handler.assertions().empty());
    EXPECT_EQ(
            handler.assertions()[0],
            (RecordedAssertion{"(mRefCount & OBJECT_WAS_DELETED_MASK) == 0",
                               "Trying to call decrementRefCount() on an object which is already deleted (or "
                               "junk)"}));
    // The destroyed object is left as it was: no count is taken off its marker.
    EXPECT_EQ(countOfDestroyed(object), Object::OBJECT_WAS_DELETED_MASK);
    EXPECT_EQ(static_cast<uint32_t>(count), Object::OBJECT_WAS_DELETED_MASK);
}

TEST(ObjectText, IsTheTypeNameAnAtSignAndTheAddressInUpperCaseHex) {
    bool deleted = false;
    SmartPtr<Counted> object(new Counted(&deleted));
    char address[32];
    std::snprintf(address, sizeof(address), "%" PRIXPTR, reinterpret_cast<uintptr_t>(object.get()));

    EXPECT_EQ(object->asString().getStdString(), std::string(typeid(Counted).name()) + "@" + address);
}

TEST(ObjectMemory, ComesFromMallocOfTheObjectSizeAndGoesBackToFree) {
    bool deleted = false;
    MallocRecorder recorder;

    auto* object = new Counted(&deleted);
    SmartPtr<Counted>(object).release();

    ASSERT_EQ(recorder.allocations().size(), 1u);
    EXPECT_EQ(recorder.allocations()[0].size, sizeof(Counted));
    EXPECT_EQ(recorder.allocations()[0].pointer, object);
    EXPECT_EQ(recorder.frees(), std::vector<void*>{object});
}

}  // namespace
