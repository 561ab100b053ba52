#include <new>
#include <type_traits>
#include <vector>

#include "CFObject.h"

using standin::cf::CFObjectHead;

struct CFStandInData {
    CFObjectHead head;
    std::vector<UInt8> bytes;
};

static_assert(std::is_standard_layout_v<CFStandInData>);

namespace {

void destroyData(const CFObjectHead* head) {
    delete reinterpret_cast<const CFStandInData*>(head);
}

bool equalData(const CFObjectHead* first, const CFObjectHead* second) {
    return reinterpret_cast<const CFStandInData*>(first)->bytes ==
           reinterpret_cast<const CFStandInData*>(second)->bytes;
}

const std::vector<UInt8>& bytesOf(CFDataRef data, const char* function) {
    standin::cf::headOf(data, function);
    return data->bytes;
}

}  // namespace

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length) {
    if (length < 0 || (bytes == nullptr && length > 0)) {
        standin::cf::reportMisuse("CFDataCreate", "no bytes for the length");
    }
    if (standin::cf::shouldFailCreation()) {
        return nullptr;
    }
    try {
        auto* data = new CFStandInData();
        data->head.destroy = &destroyData;
        data->head.equal = &equalData;
        data->bytes.assign(bytes, bytes + length);
        standin::cf::objectCreated();
        return data;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CFIndex CFDataGetLength(CFDataRef data) {
    return static_cast<CFIndex>(bytesOf(data, "CFDataGetLength").size());
}

const UInt8* CFDataGetBytePtr(CFDataRef data) {
    const std::vector<UInt8>& bytes = bytesOf(data, "CFDataGetBytePtr");
    return bytes.empty() ? nullptr : bytes.data();
}
