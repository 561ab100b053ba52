#include <AppKit/NSTextInputContext.h>

#include <mutex>

namespace ns {

namespace {

struct Current {
    std::mutex lock;
    NSTextInputContext* context = nullptr;  // not retained: a context leaves when freed
};

Current& current() {
    static auto* record = new Current();
    return *record;
}

}  // namespace

NSTextInputContext* NSTextInputContext::alloc() {
    return new NSTextInputContext();
}

NSTextInputContext* NSTextInputContext::init() {
    return this;
}

NSTextInputContext::~NSTextInputContext() {
    deactivate();
}

NSTextInputContext* NSTextInputContext::currentInputContext() {
    std::lock_guard<std::mutex> hold(current().lock);
    NSTextInputContext* context = current().context;
    return context != nullptr && context->retainUnlessFreeing() ? autoreleased(context) : nullptr;
}

void NSTextInputContext::activate() {
    std::lock_guard<std::mutex> hold(current().lock);
    current().context = this;
}

void NSTextInputContext::deactivate() {
    std::lock_guard<std::mutex> hold(current().lock);
    if (current().context == this) {
        current().context = nullptr;
    }
}

}  // namespace ns
