#pragma once

#include <AppKit/NSTextInputClient.h>
#include <Foundation/Foundation.h>

#include <atomic>

namespace ns {

class NSEvent;

// The input method's context of a text view; at most one is current, the
// one activated last. Events go to the input method of the stand-in's
// control side (standin/AppKitControl.h), which talks to the client.
class NS_STANDIN_EXPORT NSTextInputContext : public NSObject {
public:
    static NSTextInputContext* alloc();
    // Without a client.
    NSTextInputContext* init();
    // The client is not retained: it owns the context.
    NSTextInputContext* initWithClient(NSTextInputClient* client);

    NSTextInputClient* client() const { return mClient; }

    // Borrowed; nil when none is active.
    static NSTextInputContext* currentInputContext();
    void activate();
    void deactivate();

    // Whether the input method took the event; never without a client.
    bool handleEvent(NSEvent* event);

    // Counted for the control side.
    void invalidateCharacterCoordinates() { ++mInvalidations; }
    void discardMarkedText() { ++mDiscards; }
    unsigned invalidationCount() const { return mInvalidations.load(); }
    unsigned discardCount() const { return mDiscards.load(); }

private:
    NSTextInputContext() = default;
    ~NSTextInputContext() override;

    NSTextInputClient* mClient = nullptr;
    std::atomic<unsigned> mInvalidations{0};
    std::atomic<unsigned> mDiscards{0};
};

}  // namespace ns
