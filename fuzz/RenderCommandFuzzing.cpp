#include "RenderCommandFuzzing.h"

#include <exception>

#include "RenderCommandFraming.h"
#include "VisualiserFuzzing.h"
#include "base/core/Debug.h"
#include "windowing-system/graphics/core/RenderCommand.h"

namespace harlix::fuzzing {

using namespace graphics;

namespace {

constexpr size_t COMMAND_WORD_SIZE = 4;

// Commands gathered into one stream, run as one.
class Stream {
public:
    explicit Stream(NativeRenderCommandExecutor& executor) : executor(executor) {}

    std::vector<uint8_t>& startCommand(uint8_t id) {
        commandStart = bytes.size();
        bytes.push_back(id);
        bytes.resize(bytes.size() + COMMAND_WORD_SIZE - 1);
        ++count;
        return bytes;
    }
    void dropCommand() {
        bytes.resize(commandStart);
        --count;
    }
    // Runs the commands gathered and starts anew; none only when asked to
    // (the readouts still take their blocks).
    void run(bool evenNone = false) {
        if (count == 0 && !evenNone) {
            return;
        }
        try {
            executor.executeCommands(nullptr, bytes.data(), bytes.size(), count);
        } catch (const base::core::Exception&) {
        } catch (const base::core::AssertionFailedException&) {
        } catch (const std::exception&) {
        }
        bytes.clear();
        count = 0;
    }

private:
    NativeRenderCommandExecutor& executor;
    std::vector<uint8_t> bytes;
    uint64_t count = 0;
    size_t commandStart = 0;
};

// Takes a stream of `commands` commands from the input and runs it. It is cut
// where a command must be the last of its stream, and around a custom
// method, which looks up the resource it calls as the commands before it
// left the registry.
void runStream(NativeRenderCommandExecutor& executor, FuzzInput& input, uint8_t commands) {
    Stream stream(executor);
    if (commands == 0) {
        stream.run(true);
        return;
    }
    for (int i = 0; i < commands && !input.empty(); ++i) {
        const uint8_t id = input.byte();
        if (id == INVOKE_CUSTOM_METHOD) {
            stream.run();
            if (frameCustomMethod(executor, input, stream.startCommand(id)) == Framing::LEFT_OUT) {
                stream.dropCommand();
            }
            stream.run();
            continue;
        }
        const Framing framing = frameOperands(id, input, stream.startCommand(id));
        if (framing == Framing::LEFT_OUT) {
            stream.dropCommand();
        } else if (framing == Framing::LAST) {
            stream.run();
        }
    }
    stream.run();
}

}  // namespace

void runCommands(NativeRenderCommandExecutor& executor, FuzzInput& input) {
    base::core::ARE_ASSERTIONS_ENABLED.store(false);
    const FuzzVisualisers visualisers(executor);
    while (!input.empty()) {
        runStream(executor, input, input.byte());
    }
}

}  // namespace harlix::fuzzing
