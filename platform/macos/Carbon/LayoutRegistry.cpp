#include "LayoutRegistry.h"

#include <map>
#include <mutex>

namespace standin::carbon {

namespace {

struct Layouts {
    std::mutex lock;
    std::map<const void*, std::size_t> sizes;
};

Layouts& layouts() {
    static auto* theLayouts = new Layouts();
    return *theLayouts;
}

}  // namespace

void rememberLayout(const UInt8* data, std::size_t size) {
    if (data == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> hold(layouts().lock);
    layouts().sizes[data] = size;
}

void forgetLayout(const UInt8* data) {
    std::lock_guard<std::mutex> hold(layouts().lock);
    layouts().sizes.erase(data);
}

std::optional<std::size_t> layoutSize(const void* data) {
    std::lock_guard<std::mutex> hold(layouts().lock);
    auto found = layouts().sizes.find(data);
    return found == layouts().sizes.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

}  // namespace standin::carbon
