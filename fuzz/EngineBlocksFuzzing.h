#pragma once

#include <cstdint>

// The resources of the engine-blocks target (EngineBlocksFuzzer.cpp), whose
// ids the paint's operands in its input name; the seeds name them too.
namespace harlix::fuzzing::engine_blocks {

enum ResourceId : int32_t {
    TARGET = 1,
    OUT = 2,
    DATA = 3,
    VISUALISER = 4,
};

}  // namespace harlix::fuzzing::engine_blocks
