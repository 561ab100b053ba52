#pragma once

#include <cstdint>
#include <vector>

#include <skia/core/SkRefCnt.h>
#include <skia/core/SkSurface.h>

#include "base/core/ThreadId.h"

namespace harlix::graphics {

class SkiaGraphicsOutput;

// The owner of a surface that Skia outputs draw on. Outputs hold a pointer to
// their provider; a provider that goes first detaches them, so that none is
// left pointing at freed memory.
class SkiaSurfaceProvider {
public:
    SkiaSurfaceProvider() = default;
    // Shares the creator thread of another provider.
    explicit SkiaSurfaceProvider(const base::core::ThreadId& creator) : creatorThread(creator) {}
    SkiaSurfaceProvider(const SkiaSurfaceProvider&) = delete;
    SkiaSurfaceProvider& operator=(const SkiaSurfaceProvider&) = delete;
    virtual ~SkiaSurfaceProvider();

    // A new reference to the surface; null when there is none.
    virtual sk_sp<SkSurface> getSkiaSurface() = 0;

    const base::core::ThreadId& threadId() const { return creatorThread; }
    SkiaGraphicsOutput* getAttachedOutput() const { return attachedOutput; }
    int32_t getSavedSaveCount() const { return savedSaveCount; }

protected:
    // Takes over the attachment of another provider over the same surface.
    void copyAttachment(const SkiaSurfaceProvider& other);

private:
    friend class SkiaGraphicsOutput;

    void attach(SkiaGraphicsOutput* output, int32_t saveCount);
    void forget(SkiaGraphicsOutput* output);

    const base::core::ThreadId creatorThread;
    SkiaGraphicsOutput* attachedOutput = nullptr;
    int32_t savedSaveCount = 0;
    // Every output made on this provider that still exists.
    std::vector<SkiaGraphicsOutput*> outputs;
};

}  // namespace harlix::graphics
