#pragma once

#include <cstddef>
#include <vector>

#include "Foundation/NSObjCRuntime.h"
#include "Foundation/NSObject.h"

namespace ns {

// An immutable run of bytes, copied in when made.
class NS_STANDIN_EXPORT NSData : public NSObject {
public:
    // New data, borrowed.
    static NSData* dataWithBytes(const void* bytes, NSUInteger length);

    const void* bytes() const { return mBytes.data(); }
    NSUInteger length() const { return mBytes.size(); }

    bool isEqual(const NSObject* object) const override;
    std::size_t hash() const override;

private:
    NSData(const void* bytes, NSUInteger length);

    const std::vector<unsigned char> mBytes;
};

}  // namespace ns
