#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace base::core {

class String;

// The root of the counted object tree; it carries no state.
class ObjectBase {};

// A reference-counted object shared between owners and threads. The count
// starts at 0; the release that brings it back to 0 deletes the object. A
// destroyed object carries OBJECT_WAS_DELETED_MASK in its count, so that a
// late release is caught instead of touching freed memory twice. Instances are
// allocated through ConcurrentAllocator.
class Object : public ObjectBase {
public:
    static constexpr uint32_t OBJECT_WAS_DELETED_MASK = 0xff000000u;

    Object() = default;
    Object(const Object&) : ObjectBase() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // The type name, "@" and the address in upper-case hexadecimal.
    virtual String asString() const;
    virtual const Object* getObject() const { return this; }
    virtual Object* getObject() { return this; }
    virtual bool shouldDeleteWhenNoLongerReferenced() { return true; }
    virtual void doDeleteObject();

    void incrementRefCount() const { mRefCount.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference, deletes the object at 0 and returns the new count.
    int decrementRefCount() const;
    uint32_t getRefCount() const { return mRefCount.load(std::memory_order_relaxed); }

    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size);

private:
    mutable std::atomic<uint32_t> mRefCount{0};
};

// The lighter counted base of values that live on the ordinary heap (string
// buffers, input streams, exceptions).
class RefCountable {
public:
    RefCountable() = default;
    RefCountable(const RefCountable&) {}
    RefCountable& operator=(const RefCountable&) { return *this; }
    virtual ~RefCountable() = default;

    void incrementRefCount() const { mRefCount.fetch_add(1, std::memory_order_relaxed); }
    void decrementRefCount() const {
        if (mRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete this;
        }
    }
    int32_t getRefCount() const { return mRefCount.load(std::memory_order_relaxed); }

private:
    mutable std::atomic<int32_t> mRefCount{0};
};

// A counted reference to an Object or a RefCountable, or null.
template <class T>
class SmartPtr {
public:
    SmartPtr() = default;
    SmartPtr(T* pointer) : mPointer(pointer) {  // NOLINT: taking a raw pointer is the point
        if (mPointer != nullptr) {
            mPointer->incrementRefCount();
        }
    }
    SmartPtr(const SmartPtr& other) : SmartPtr(other.mPointer) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    SmartPtr(const SmartPtr<U>& other) : SmartPtr(other.get()) {}
    SmartPtr(SmartPtr&& other) noexcept : mPointer(std::exchange(other.mPointer, nullptr)) {}
    ~SmartPtr() { release(); }

    SmartPtr& operator=(const SmartPtr& other) { return *this = other.mPointer; }
    SmartPtr& operator=(SmartPtr&& other) noexcept {
        if (this != &other) {
            release();
            mPointer = std::exchange(other.mPointer, nullptr);
        }
        return *this;
    }
    // Adds a reference to the new object before dropping the old one, so that
    // assigning an object to the pointer that holds it is safe.
    SmartPtr& operator=(T* pointer) {
        if (pointer != nullptr) {
            pointer->incrementRefCount();
        }
        T* old = std::exchange(mPointer, pointer);
        if (old != nullptr) {
            old->decrementRefCount();
        }
        return *this;
    }

    // Sets the pointer to null, then releases the object.
    void release() {
        T* old = std::exchange(mPointer, nullptr);
        if (old != nullptr) {
            old->decrementRefCount();
        }
    }

    T* get() const { return mPointer; }
    T* operator->() const { return mPointer; }
    T& operator*() const { return *mPointer; }
    explicit operator bool() const { return mPointer != nullptr; }
    bool isNull() const { return mPointer == nullptr; }

private:
    T* mPointer = nullptr;
};

// The single owner of an object; deletes it (as its static type) when it goes.
template <class T>
class UniquePtr {
public:
    UniquePtr() = default;
    explicit UniquePtr(T* pointer) : mPointer(pointer) {}
    UniquePtr(UniquePtr&& other) noexcept : mPointer(std::exchange(other.mPointer, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    UniquePtr(UniquePtr<U>&& other) noexcept : mPointer(other.release()) {}
    UniquePtr(const UniquePtr&) = delete;
    UniquePtr& operator=(const UniquePtr&) = delete;
    UniquePtr& operator=(UniquePtr&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~UniquePtr() { reset(); }

    void reset(T* pointer = nullptr) {
        T* old = std::exchange(mPointer, pointer);
        delete old;
    }
    T* release() { return std::exchange(mPointer, nullptr); }

    T* get() const { return mPointer; }
    T* operator->() const { return mPointer; }
    T& operator*() const { return *mPointer; }
    explicit operator bool() const { return mPointer != nullptr; }

private:
    T* mPointer = nullptr;
};

}  // namespace base::core
