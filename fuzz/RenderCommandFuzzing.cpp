#include "RenderCommandFuzzing.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "FuzzInput.h"
#include "base/core/Debug.h"
#include "base/core/Exceptions.h"
#include "windowing-system/graphics/core/RenderCommand.h"

namespace harlix::fuzzing {

using namespace graphics;

namespace {

constexpr size_t COMMAND_WORD_SIZE = 4;

}  // namespace

bool isFuzzedCommand(uint8_t id) {
    switch (id) {
        case SAVE_TO_PNG:
        case CREATE_OFF_SCREEN_IMAGE_WITH_PIXEL_DATA:
        case CREATE_XCB_WINDOW_SURFACE:
        case CREATE_WIN32_WINDOW_SURFACE:
        case CREATE_METAL_WINDOW_SURFACE:
        case SET_DAMAGED_AREAS_FOR_METAL_DRAWABLE:
        case BIND_CUSTOM_RESOURCE_CLASS:
        case CREATE_CUSTOM_RESOURCE:
        case INVOKE_CUSTOM_METHOD:
        case BATCHED_COMMANDS:
        case SIMULATE_CRASH:
            return false;
        default:
            return true;
    }
}

void runCommands(NativeRenderCommandExecutor& executor, const uint8_t* data, size_t size) {
    base::core::ARE_ASSERTIONS_ENABLED.store(false);
    FuzzInput input(data, size);
    while (!input.empty()) {
        const uint8_t id = input.byte();
        const auto operands = input.bytes(input.byte());
        if (!isFuzzedCommand(id)) {
            continue;
        }
        // A stream of exactly its bytes, so that a read past them is caught.
        std::vector<uint8_t> stream(COMMAND_WORD_SIZE + operands.size());
        stream[0] = id;
        std::copy(operands.begin(), operands.end(), stream.begin() + COMMAND_WORD_SIZE);
        try {
            executor.executeCommands(nullptr, stream.data(), stream.size(), 1);
        } catch (const base::core::Exception&) {
        } catch (const base::core::AssertionFailedException&) {
        } catch (const std::exception&) {
        }
    }
}

}  // namespace harlix::fuzzing
