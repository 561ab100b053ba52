#pragma once

#include <span>

#include "trundo/app/document/graphics-extensions/EngineSharedMemory.h"

namespace harlix::document {

// A readout whose copy is a list of single-precision values.
class AbstractArrayReadoutVisualizationData : public EngineSharedMemory {
public:
    // Valid until the next updateFromSharedMemory of this object.
    virtual std::span<const float> getArrayValues() const = 0;
};

}  // namespace harlix::document
