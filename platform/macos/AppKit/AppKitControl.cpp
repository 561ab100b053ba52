#include <standin/AppKitControl.h>

#include "ApplicationRecord.h"

namespace standin::appkit {

void setTerminationHook(std::function<void()> hook) {
    ns::applicationRecord().setTerminationHook(std::move(hook));
}

std::vector<bool> takeActivations() {
    return ns::applicationRecord().takeActivations();
}

unsigned otherApplicationsHiddenCount() {
    return ns::applicationRecord().othersHiddenCount();
}

void postScreenParametersChanged() {
    if (NSApp != nullptr && NSApp->delegate() != nullptr) {
        NSApp->delegate()->applicationDidChangeScreenParameters(nullptr);
    }
}

}  // namespace standin::appkit
