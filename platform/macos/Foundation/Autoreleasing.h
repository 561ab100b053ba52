#pragma once

namespace ns {

class NSObject;

// Hands the object to the calling thread's pools; released when the innermost
// pool open now is drained, or when the thread ends.
void autoreleaseOnThisThread(NSObject* object);

}  // namespace ns

namespace standin::foundation {

// Counts the stand-ins' objects in and out, for liveObjectCount.
void objectMade();
void objectFreed();

}  // namespace standin::foundation
