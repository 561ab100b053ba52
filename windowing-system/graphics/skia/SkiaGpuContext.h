#pragma once

#include <cstdint>

#include <skia/core/SkImage.h>
#include <skia/core/SkImageInfo.h>
#include <skia/core/SkPixmap.h>
#include <skia/core/SkRefCnt.h>
#include <skia/core/SkSurface.h>

#include "base/core/Object.h"
#include "base/core/ThreadId.h"

namespace harlix::graphics {

class NativeRenderCommandWindowSurface;

// The rendering backend Java chooses; every value but METAL draws in memory.
enum SkiaBackendType : int32_t {
    SKIA_BACKEND_METAL = 2,
};

// A GPU device that surfaces and texture images are made on. It belongs to
// the thread that made it; counted, so that whoever holds it (the process,
// a window surface) may do so past that thread's end.
class SkiaGpuContext : public base::core::RefCountable {
public:
    SkiaGpuContext() = default;
    SkiaGpuContext(const SkiaGpuContext&) = delete;
    SkiaGpuContext& operator=(const SkiaGpuContext&) = delete;
    virtual ~SkiaGpuContext() = default;

    // A texture image holding the pixmap's content, or null.
    virtual sk_sp<SkImage> createImage(const SkPixmap& pixmap) = 0;
    // A render target, or null.
    virtual sk_sp<SkSurface> createSurface(const SkImageInfo& info) = 0;
    // A render target holding the pixels, or null.
    sk_sp<SkSurface> createSurfaceWithContent(const SkImageInfo& info, const void* pixels, uint32_t rowBytes);
    virtual void submit() {}
    virtual void flush() {}
    virtual void flushAndSubmit() {}
    virtual void flushSurface(SkSurface*) {}
    virtual void flushAndSubmitSurface(SkSurface*) {}
    virtual void flushImage(const sk_sp<const SkImage>&) {}
    virtual void flushAndSubmitImage(const sk_sp<const SkImage>&) {}
    virtual NativeRenderCommandWindowSurface* createMetalWindowSurface(void*, int, int) { return nullptr; }

    const base::core::ThreadId& threadId() const { return _threadId; }

    // Records the backend Java chose; the first getCurrent decides with it.
    static void init(SkiaBackendType type);
    // The process-wide context, decided once on the first call and held for
    // the whole process; null without GPU.
    static SkiaGpuContext* getCurrent();

private:
    const base::core::ThreadId _threadId;
};

}  // namespace harlix::graphics
