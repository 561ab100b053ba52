#pragma once

#include <Foundation/Foundation.h>

#include <atomic>

namespace ns {

// The input method's context of a text view; at most one is current, the
// one activated last.
class NS_STANDIN_EXPORT NSTextInputContext : public NSObject {
public:
    static NSTextInputContext* alloc();
    NSTextInputContext* init();

    // Borrowed; nil when none is active.
    static NSTextInputContext* currentInputContext();
    void activate();
    void deactivate();

    // Counted for the control side.
    void invalidateCharacterCoordinates() { ++mInvalidations; }
    void discardMarkedText() { ++mDiscards; }
    unsigned invalidationCount() const { return mInvalidations.load(); }
    unsigned discardCount() const { return mDiscards.load(); }

private:
    NSTextInputContext() = default;
    ~NSTextInputContext() override;

    std::atomic<unsigned> mInvalidations{0};
    std::atomic<unsigned> mDiscards{0};
};

}  // namespace ns
