#include <Foundation/NSData.h>

#include <cstring>
#include <utility>

namespace ns {

NSData::NSData(std::vector<unsigned char> copy)
    : mCopy(std::move(copy)), mBytes(mCopy.data()), mLength(mCopy.size()) {}

NSData::NSData(const void* lent, NSUInteger length)
    : mBytes(static_cast<const unsigned char*>(lent)), mLength(length) {}

NSData* NSData::dataWithBytes(const void* bytes, NSUInteger length) {
    const auto* first = static_cast<const unsigned char*>(bytes);
    return autoreleased(
            new NSData(length == 0 ? std::vector<unsigned char>() : std::vector(first, first + length)));
}

NSData* NSData::dataWithBytesNoCopy(const void* bytes, NSUInteger length) {
    return autoreleased(new NSData(bytes, length));
}

bool NSData::isEqual(const NSObject* object) const {
    const auto* other = dynamic_cast<const NSData*>(object);
    return other != nullptr && other->mLength == mLength &&
           (mLength == 0 || std::memcmp(other->mBytes, mBytes, mLength) == 0);
}

std::size_t NSData::hash() const {
    std::size_t hash = 14695981039346656037ull;
    for (NSUInteger i = 0; i < mLength; ++i) {
        hash = (hash ^ mBytes[i]) * 1099511628211ull;
    }
    return hash;
}

}  // namespace ns
