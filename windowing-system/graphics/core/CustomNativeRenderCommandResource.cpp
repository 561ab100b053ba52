#include "windowing-system/graphics/core/CustomNativeRenderCommandResource.h"

#include "base/core/Debug.h"

namespace harlix::graphics {

void CustomNativeRenderCommandResource::beforeDelete() {
    if (wantsBeginFrameNotification() && executor != nullptr) {
        executor->removeBeginFrameResource(this);
    }
}

void CustomNativeRenderCommandResource::invokeMethod(int, CustomCommandParameters&) {
    HX_ILLEGAL_STATE("Unimplemented custom resource method");
}

}  // namespace harlix::graphics
