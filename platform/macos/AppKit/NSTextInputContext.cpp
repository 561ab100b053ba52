#include <AppKit/NSTextInputContext.h>
#include <standin/TextInputControl.h>

#include <mutex>
#include <utility>

ns::NSString* const NSUnderlineStyleAttributeName = NSSTR("NSUnderline");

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

struct InputMethodRecord {
    std::mutex lock;
    standin::appkit::InputMethod inputMethod = standin::appkit::plainKeyboard;
};

InputMethodRecord& inputMethodRecord() {
    static auto* record = new InputMethodRecord();
    return *record;
}

}  // namespace

NSTextInputContext* NSTextInputContext::alloc() {
    return new NSTextInputContext();
}

NSTextInputContext* NSTextInputContext::init() {
    return this;
}

NSTextInputContext* NSTextInputContext::initWithClient(NSTextInputClient* client) {
    mClient = client;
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

bool NSTextInputContext::handleEvent(NSEvent* event) {
    if (mClient == nullptr) {
        return false;
    }
    standin::appkit::InputMethod inputMethod;
    {
        std::lock_guard<std::mutex> hold(inputMethodRecord().lock);
        inputMethod = inputMethodRecord().inputMethod;
    }
    return inputMethod(event, mClient);
}

}  // namespace ns

namespace standin::appkit {

void setInputMethod(InputMethod inputMethod) {
    std::lock_guard<std::mutex> hold(ns::inputMethodRecord().lock);
    ns::inputMethodRecord().inputMethod = inputMethod ? std::move(inputMethod) : InputMethod(plainKeyboard);
}

}  // namespace standin::appkit
