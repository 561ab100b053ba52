#include <Foundation/NSData.h>

namespace ns {

NSData::NSData(const void* bytes, NSUInteger length)
    : mBytes(static_cast<const unsigned char*>(bytes), static_cast<const unsigned char*>(bytes) + length) {}

NSData* NSData::dataWithBytes(const void* bytes, NSUInteger length) {
    return autoreleased(new NSData(length == 0 ? nullptr : bytes, length));
}

bool NSData::isEqual(const NSObject* object) const {
    const auto* other = dynamic_cast<const NSData*>(object);
    return other != nullptr && other->mBytes == mBytes;
}

std::size_t NSData::hash() const {
    std::size_t hash = 14695981039346656037ull;
    for (unsigned char byte : mBytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

}  // namespace ns
