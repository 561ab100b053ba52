#include <new>
#include <type_traits>
#include <vector>

#include "CFObject.h"

using standin::cf::CFObjectHead;

namespace {

bool equalData(const CFObjectHead* first, const CFObjectHead* second);

}  // namespace

struct CFStandInData {
    CFObjectHead head{standin::cf::DATA_TYPE, &equalData};
    std::vector<UInt8> bytes;
};

static_assert(std::is_standard_layout_v<CFStandInData>);

namespace {

bool equalData(const CFObjectHead* first, const CFObjectHead* second) {
    return reinterpret_cast<const CFStandInData*>(first)->bytes ==
           reinterpret_cast<const CFStandInData*>(second)->bytes;
}

const std::vector<UInt8>& bytesOf(CFDataRef data, const char* function) {
    standin::cf::headOf(data, standin::cf::DATA_TYPE, function);
    return data->bytes;
}

}  // namespace

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length) {
    if (length < 0 || (bytes == nullptr && length > 0)) {
        standin::cf::reportMisuse("CFDataCreate", "no bytes for the length");
    }
    CFStandInData* data = standin::cf::createObject<CFStandInData>();
    if (data == nullptr) {
        return nullptr;
    }
    try {
        data->bytes.assign(bytes, bytes + length);
    } catch (const std::bad_alloc&) {
        CFRelease(data);
        return nullptr;
    }
    return data;
}

CFIndex CFDataGetLength(CFDataRef data) {
    return static_cast<CFIndex>(bytesOf(data, "CFDataGetLength").size());
}

const UInt8* CFDataGetBytePtr(CFDataRef data) {
    const std::vector<UInt8>& bytes = bytesOf(data, "CFDataGetBytePtr");
    return bytes.empty() ? nullptr : bytes.data();
}
