#include "Device.h"

#include "CommandQueue.h"
#include "FailureInjection.h"

namespace standin::metal {

namespace {

// The default device while anybody holds it, without a reference of its own.
std::mutex defaultDeviceLock;
GLDevice* defaultDevice = nullptr;

}  // namespace

GLDevice* GLDevice::systemDefault() {
    if (noDeviceAvailable()) {
        return nullptr;
    }
    std::lock_guard<std::mutex> hold(defaultDeviceLock);
    if (defaultDevice != nullptr && defaultDevice->retainUnlessFreeing()) {
        return defaultDevice;
    }
    std::unique_ptr<EglContexts> contexts = EglContexts::open();
    if (contexts == nullptr) {
        return nullptr;
    }
    defaultDevice = new GLDevice(std::move(contexts));
    return defaultDevice;
}

GLDevice::GLDevice(std::unique_ptr<EglContexts> contexts) : mContexts(std::move(contexts)) {}

GLDevice::~GLDevice() {
    std::lock_guard<std::mutex> hold(defaultDeviceLock);
    if (defaultDevice == this) {
        defaultDevice = nullptr;
    }
}

const std::string& GLDevice::name() const {
    static const std::string NAME = "Mesa software renderer";
    return NAME;
}

ns::MTLCommandQueue* GLDevice::newCommandQueue() {
    return new CommandQueue(this, newQueueContext());
}

EGLContext GLDevice::newQueueContext() {
    // Not while the stand-in's own context, the one shared, is at work.
    std::lock_guard<std::mutex> hold(mOwnContextLock);
    return mContexts->newSharedContext();
}

}  // namespace standin::metal

ns::MTLDevice* MTLCreateSystemDefaultDevice() {
    return standin::metal::GLDevice::systemDefault();
}
