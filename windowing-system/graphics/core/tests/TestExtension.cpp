/*
 * Gives the test binary a graphics extension whose registration hands an executor two resource
 * classes and adds one to a counter that tests can read. Instances of both classes write their
 * init, method, frame and destruction calls to the same log, so the order of calls across
 * instances can be checked.
 */
#include "TestExtension.h"

#include <new>

#include "windowing-system/graphics/core/GraphicsExtension.h"

namespace harlix::testing {

namespace {

int registrations = 0;

class TestGraphicsExtension : public graphics::GraphicsExtension {
public:
    TestGraphicsExtension() : GraphicsExtension("test") {}
    void registerExtension(graphics::NativeRenderCommandExecutor* executor) override {
        ++registrations;
        executor->registerCustomResourceClass<RecordingCustomResource>("test.Recording");
        executor->registerCustomResourceClass<FramedCustomResource>("test.Framed");
    }
};

TestGraphicsExtension extension;

}  // namespace

CallLog& customResourceLog() {
    // Built on the first call, so code that runs during static initialization finds it ready too.
    static CallLog log;
    return log;
}

int testExtensionRegistrations() {
    return registrations;
}

RecordingCustomResource::~RecordingCustomResource() {
    record("destroyed");
}

void RecordingCustomResource::init(graphics::CustomCommandParameters& parameters) {
    record("init", parameters.stream.readInt32());
}

void RecordingCustomResource::invokeMethod(int methodId, graphics::CustomCommandParameters& parameters) {
    if (methodId == 4) {
        throw std::bad_alloc();
    }
    if (methodId != 1) {
        CustomNativeRenderCommandResource::invokeMethod(methodId, parameters);
    }
    record("invokeMethod", methodId, parameters.stream.readDouble());
}

void RecordingCustomResource::beginFrame() {
    record("beginFrame");
}

}  // namespace harlix::testing
