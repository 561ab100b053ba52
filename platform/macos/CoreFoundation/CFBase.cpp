#include <cstdio>
#include <cstdlib>

#include "CFObject.h"

using standin::cf::CFObjectHead;
using standin::cf::headOf;

const CFAllocatorRef kCFAllocatorDefault = nullptr;

namespace standin::cf {

const CFObjectHead* headOf(CFTypeRef object, const char* function) {
    if (object == nullptr) {
        reportMisuse(function, "NULL object");
    }
    return static_cast<const CFObjectHead*>(object);
}

const CFObjectHead* headOf(CFTypeRef object, TypeId type, const char* function) {
    const CFObjectHead* head = headOf(object, function);
    if (head->type != type) {
        reportMisuse(function, "object of another type");
    }
    return head;
}

void reportMisuse(const char* function, const char* problem) {
    std::fprintf(stderr, "CoreFoundation stand-in: %s: %s\n", function, problem);
    std::abort();
}

}  // namespace standin::cf

CFTypeRef CFRetain(CFTypeRef object) {
    headOf(object, "CFRetain")->retainCount.fetch_add(1);
    return object;
}

void CFRelease(CFTypeRef object) {
    const CFObjectHead* head = headOf(object, "CFRelease");
    if (head->retainCount.fetch_sub(1) == 1) {
        head->destroy(head);
        standin::cf::objectDestroyed();
    }
}

CFIndex CFGetRetainCount(CFTypeRef object) {
    return headOf(object, "CFGetRetainCount")->retainCount.load();
}

CFTypeID CFGetTypeID(CFTypeRef object) {
    return headOf(object, "CFGetTypeID")->type;
}
