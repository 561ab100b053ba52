#pragma once

#include "graphics/CallLog.h"
#include "windowing-system/graphics/core/CustomNativeRenderCommandResource.h"

// The graphics extension of the test binary, with two custom resource classes
// that record into one log: "test.Recording" and "test.Framed" (which asks
// for begin-frame notifications).
namespace harlix::testing {

// The log of every custom resource of the test binary.
CallLog& customResourceLog();

// How often the test extension has registered with an executor.
int testExtensionRegistrations();

// init reads an i32; method 1 reads an f64; method 4 throws a failed
// allocation; other methods go to the base.
class RecordingCustomResource : public graphics::CustomNativeRenderCommandResource, public Recorder {
public:
    RecordingCustomResource() : Recorder(customResourceLog(), "custom") {}
    ~RecordingCustomResource() override;
    void init(graphics::CustomCommandParameters& parameters) override;
    void invokeMethod(int methodId, graphics::CustomCommandParameters& parameters) override;
    void beginFrame() override;
};

class FramedCustomResource : public RecordingCustomResource {
public:
    bool wantsBeginFrameNotification() const override { return true; }
};

}  // namespace harlix::testing
