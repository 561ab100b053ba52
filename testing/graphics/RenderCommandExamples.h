#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "graphics/RenderCommandWriter.h"

// Render commands written one at a time, each by its name: every command the
// stream format has but those that end the process, some more than once
// (empty, negative or odd operands). The executor tests check what each one
// does, the fuzz targets' framing that it takes exactly the bytes written.
namespace harlix::testing {

// The ids of the resources the examples name; the executor tests start with
// one of each.
enum ExampleResourceId : int32_t {
    OUT = 1,
    IMAGE = 2,
    PATH = 3,
    FACE = 4,
    FONT = 5,
    GRADIENT = 6,
    MESH = 7,
    WINDOW = 8,
    LISTENER = 9,
    DAMAGED = 10,
    SOURCE = 11,
    OTHER_OUT = 12,
    PLAIN = 13,
    // Made by command 82 of a class whose creation reads one i32.
    CUSTOM = 14,
};

struct RenderCommandExample {
    const char* name;
    std::function<void(RenderCommandWriter&)> write;
};

std::span<const RenderCommandExample> renderCommandExamples();
// Throws std::out_of_range when no example has the name.
const RenderCommandExample& renderCommandExample(std::string_view name);

}  // namespace harlix::testing
