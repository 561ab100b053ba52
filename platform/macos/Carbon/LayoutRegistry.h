#pragma once

#include <MacTypes.h>

#include <cstddef>
#include <optional>

namespace standin::carbon {

// The layout data of the live input sources, by address, with their sizes:
// what UCKeyTranslate accepts, and how far it may read. Data without bytes
// (a NULL address) is not kept.
void rememberLayout(const UInt8* data, std::size_t size);
void forgetLayout(const UInt8* data);
std::optional<std::size_t> layoutSize(const void* data);

}  // namespace standin::carbon
