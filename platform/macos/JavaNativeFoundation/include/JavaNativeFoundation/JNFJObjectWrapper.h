#pragma once

#include <Foundation/Foundation.h>
#include <jni.h>

#include "JavaNativeFoundation/JNFException.h"

namespace ns {

// A Java object held by a global reference for as long as the wrapper lives;
// the reference is deleted on whichever thread releases the wrapper last.
class JNF_STANDIN_EXPORT JNFJObjectWrapper : public NSObject {
public:
    // A new wrapper, borrowed.
    static JNFJObjectWrapper* wrapperWithJObject(jobject object, JNIEnv* env);

    jobject jObject() const { return mObject; }

private:
    JNFJObjectWrapper(jobject object, JNIEnv* env);
    ~JNFJObjectWrapper() override;

    jobject mObject;
};

}  // namespace ns
