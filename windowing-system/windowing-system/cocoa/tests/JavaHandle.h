#pragma once

#include "RecordingJavaObject.h"

namespace windowing_test {

// A Java window handle of the class (a CocoaTopLevelWindowHandle), recording
// its callbacks.
class JavaHandle : public RecordingJavaObject {
public:
    explicit JavaHandle(const char* className)
        : RecordingJavaObject(className, "window callback failed on purpose") {}
};

}  // namespace windowing_test
