#pragma once

#include <cstddef>
#include <vector>

#include "Foundation/NSObjCRuntime.h"
#include "Foundation/NSObject.h"

namespace ns {

// An immutable run of bytes, copied in when made or lent by the caller.
class NS_STANDIN_EXPORT NSData : public NSObject {
public:
    // New data, borrowed, over a copy of the bytes.
    static NSData* dataWithBytes(const void* bytes, NSUInteger length);
    // New data, borrowed, over the caller's bytes, which must stay as they
    // are while the data lives and are not freed with it.
    static NSData* dataWithBytesNoCopy(const void* bytes, NSUInteger length);

    const void* bytes() const { return mBytes; }
    NSUInteger length() const { return mLength; }

    bool isEqual(const NSObject* object) const override;
    std::size_t hash() const override;

private:
    explicit NSData(std::vector<unsigned char> copy);
    NSData(const void* lent, NSUInteger length);

    const std::vector<unsigned char> mCopy;
    const unsigned char* const mBytes;
    const NSUInteger mLength;
};

}  // namespace ns
