#include <standin/FoundationControl.h>

#include "RunLoopAccess.h"

namespace standin::foundation {

unsigned runMainLoopUntilIdle() {
    return ns::RunLoopAccess::runUntilIdle(ns::NSRunLoop::mainRunLoop());
}

void resetUserDefaults() {
    ns::NSAutoreleasePool pool;
    ns::NSUserDefaults* defaults = ns::NSUserDefaults::standardUserDefaults();
    for (ns::NSObject* key : *defaults->dictionaryRepresentation()->allKeys()) {
        defaults->removeObjectForKey(static_cast<ns::NSString*>(key));
    }
}

}  // namespace standin::foundation
