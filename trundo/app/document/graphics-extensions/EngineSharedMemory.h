#pragma once

#include <cstdint>

#include "base/core/InputStream.h"
#include "windowing-system/graphics/core/CustomNativeRenderCommandResource.h"

namespace harlix::document {

// A custom resource over a block of memory that the audio engine, another
// process, writes. Java supplies the block's address and size and keeps the
// memory readable while the resource exists. Before every command stream the
// resource copies what it needs out of the block, so that the visualisers
// drawing in that stream read a copy that the engine cannot change under them.
class EngineSharedMemory : public graphics::CustomNativeRenderCommandResource {
public:
    // Reads the i64 address and the i32 size; a negative size is refused.
    void init(graphics::CustomCommandParameters& parameters) override;
    bool wantsBeginFrameNotification() const override { return true; }
    // Hands the block, as a little-endian stream, to updateFromSharedMemory;
    // without a block (address 0) there is nothing to read.
    void beginFrame() override;
    virtual void updateFromSharedMemory(base::core::InputStream& in) = 0;

protected:
    int64_t address = 0;
    int64_t size = 0;
};

}  // namespace harlix::document
