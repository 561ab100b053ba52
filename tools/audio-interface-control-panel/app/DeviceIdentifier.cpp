#include "tools/audio-interface-control-panel/app/DeviceIdentifier.h"

#include "base/core/Exceptions.h"

std::uint64_t registryEntryIdOf(const base::core::String& deviceIdentifier) {
    const auto length = static_cast<unsigned long>(deviceIdentifier.length());
    unsigned long colon = 0;
    while (colon < length && deviceIdentifier.charAt(colon) != ':') {
        ++colon;
    }
    if (colon + 1 >= length) {
        return 0;
    }
    try {
        return deviceIdentifier.substring(colon + 1).asUInt64(10);
    } catch (const base::core::NumberFormatException&) {
        return 0;
    }
}
