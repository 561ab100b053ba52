// The Foundation stand-in's arrays and dictionaries: what they hold, what they
// retain, and what they raise.

#include <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <vector>

#include "LeakCheck.h"

namespace {

using foundation_test::LeakCheckedTest;

class CollectionTest : public LeakCheckedTest {};

std::vector<int> intsOf(const ns::NSArray* array) {
    std::vector<int> values;
    for (ns::NSObject* object : *array) {
        values.push_back(static_cast<ns::NSNumber*>(object)->intValue());
    }
    return values;
}

ns::NSNumber* number(int value) {
    return ns::NSNumber::numberWithInt(value);
}

TEST_F(CollectionTest, ArrayHoldsItsElementsInOrderAndRetainsThem) {
    ns::NSNumber* one = number(1);
    const std::size_t countBefore = one->retainCount();
    ns::NSArray* array = ns::NSArray::arrayWithObjects({one, number(2), number(3)});

    EXPECT_EQ(intsOf(array), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(array->count(), 3u);
    EXPECT_EQ(array->firstObject(), one);
    EXPECT_EQ(one->retainCount(), countBefore + 1);
    EXPECT_TRUE(array->containsObject(number(2)));
    EXPECT_FALSE(array->containsObject(number(4)));
    EXPECT_EQ(ns::NSArray::array()->firstObject(), nullptr);
}

TEST_F(CollectionTest, IndexPastTheEndRaisesRangeException) {
    ns::NSArray* array = ns::NSArray::arrayWithObjects({number(1)});
    try {
        array->objectAtIndex(1);
        FAIL() << "no exception";
    } catch (const ns::Exception& exception) {
        EXPECT_EQ(exception.name(), NSRangeException);
    }
}

TEST_F(CollectionTest, NilIsNoElement) {
    try {
        ns::NSArray::arrayWithObjects({number(1), nullptr});
        FAIL() << "no exception";
    } catch (const ns::Exception& exception) {
        EXPECT_EQ(exception.name(), NSInvalidArgumentException);
    }
    EXPECT_THROW(ns::NSMutableArray::array()->addObject(nullptr), ns::Exception);
}

TEST_F(CollectionTest, MutableArrayInsertsAndRemoves) {
    ns::NSMutableArray* array = ns::NSMutableArray::array();
    array->addObject(number(1));
    array->addObject(number(3));
    array->insertObject(number(2), 1);
    array->insertObject(number(4), 3);
    EXPECT_EQ(intsOf(array), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_THROW(array->insertObject(number(9), 5), ns::Exception);

    array->addObject(number(2));
    array->removeObject(number(2));
    EXPECT_EQ(intsOf(array), (std::vector<int>{1, 3, 4}));
    array->removeObjectAtIndex(0);
    EXPECT_EQ(intsOf(array), (std::vector<int>{3, 4}));
    EXPECT_THROW(array->removeObjectAtIndex(2), ns::Exception);
    array->removeAllObjects();
    EXPECT_EQ(array->count(), 0u);
}

TEST_F(CollectionTest, ArraysOfEqualElementsAreEqual) {
    ns::NSArray* first = ns::NSArray::arrayWithObjects({number(1), NSSTR("a")});
    ns::NSArray* copy = ns::NSArray::arrayWithArray(first);

    EXPECT_NE(first, copy);
    EXPECT_TRUE(first->isEqual(copy));
    EXPECT_FALSE(first->isEqual(ns::NSArray::arrayWithObjects({NSSTR("a"), number(1)})));
}

TEST_F(CollectionTest, DictionaryFindsObjectsUnderEqualKeys) {
    ns::NSDictionary* dictionary = ns::NSDictionary::dictionaryWithObjectsForKeys(
            {{NSSTR("windowId"), number(7)}, {number(3), NSSTR("three")}});

    EXPECT_EQ(dictionary->count(), 2u);
    auto* found = dictionary->objectForKey(ns::NSString::stringWithUTF8String("windowId"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(static_cast<ns::NSNumber*>(found)->intValue(), 7);
    EXPECT_TRUE(dictionary->objectForKey(ns::NSNumber::numberWithDouble(3.0))->isEqual(NSSTR("three")));
    EXPECT_EQ(dictionary->objectForKey(NSSTR("missing")), nullptr);
    EXPECT_EQ(dictionary->objectForKey(nullptr), nullptr);
    EXPECT_EQ(dictionary->allKeys()->count(), 2u);
}

TEST_F(CollectionTest, MutableDictionaryReplacesAndRemovesReleasingWhatItHeld) {
    ns::NSMutableDictionary* dictionary = ns::NSMutableDictionary::dictionary();
    ns::NSNumber* first = number(1);
    const std::size_t countBefore = first->retainCount();
    dictionary->setObjectForKey(first, NSSTR("key"));
    EXPECT_EQ(first->retainCount(), countBefore + 1);

    dictionary->setObjectForKey(number(2), ns::NSString::stringWithUTF8String("key"));
    EXPECT_EQ(first->retainCount(), countBefore);
    EXPECT_EQ(dictionary->count(), 1u);
    EXPECT_EQ(static_cast<ns::NSNumber*>(dictionary->objectForKey(NSSTR("key")))->intValue(), 2);

    dictionary->removeObjectForKey(NSSTR("key"));
    EXPECT_EQ(dictionary->count(), 0u);
    EXPECT_THROW(dictionary->setObjectForKey(nullptr, NSSTR("key")), ns::Exception);
}

}  // namespace
