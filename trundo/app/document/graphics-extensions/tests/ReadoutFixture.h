#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "audio-engine/EngineBlocks.h"
#include "base/core/MemoryInputStream.h"
#include "base/core/TextEncoding.h"
#include "graphics/CallLog.h"
#include "graphics/RecordingExecutor.h"
#include "graphics/RenderCommandWriter.h"
#include "trundo/app/document/graphics-extensions/AbstractArrayReadoutVisualizationData.h"
#include "windowing-system/graphics/core/CustomNativeRenderCommandResource.h"

namespace harlix::testing {

inline std::vector<float> valuesOf(const document::AbstractArrayReadoutVisualizationData& readout) {
    return {readout.getArrayValues().begin(), readout.getArrayValues().end()};
}

// Readouts made as command 82 makes them: init reads the creation operands
// from a stream, which it must read to the end.
class ReadoutTest : public ::testing::Test {
protected:
    void init(graphics::CustomNativeRenderCommandResource& readout, const RenderCommandWriter& operands) {
        base::core::MemoryInputStream stream(operands.data().data(), operands.data().size(),
                                             base::core::ENDIAN_LITTLE, &base::core::gUTF8);
        graphics::CustomCommandParameters parameters{executor, stream};
        readout.init(parameters);
        EXPECT_EQ(stream.remaining(), 0u);
    }
    // The creation operands of a readout over the block: address and size,
    // then what the class reads besides.
    static RenderCommandWriter over(EngineBlock& block) {
        RenderCommandWriter operands;
        operands.i64(block.address()).i32(block.size());
        return operands;
    }

    CallLog log;
    RecordingExecutor executor{log};
};

}  // namespace harlix::testing
