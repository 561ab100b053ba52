// Render commands replayed into the recording drawing output, with a
// resource of every kind registered.

#include "RenderCommandFuzzing.h"
#include "graphics/CallLog.h"
#include "graphics/RecordingExecutor.h"
#include "graphics/RecordingGraphicsOutput.h"
#include "graphics/RecordingResources.h"

using namespace harlix::testing;
using namespace harlix::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CallLog log;
    RecordingExecutor executor(log);
    executor.registerResource(OUT, new RecordingGraphicsOutput(log, "out"));
    executor.registerResource(IMAGE, new RecordingOffScreenImage(log, "image"));
    executor.registerResource(PATH, new RecordingPath(log, "path"));
    executor.registerResource(FACE, new RecordingFontFace(log, "face"));
    executor.registerResource(FONT, new RecordingScaledFont(log, "font"));
    executor.registerResource(GRADIENT, new RecordingGradient(log, "gradient"));
    executor.registerResource(MESH, new RecordingMesh(log, "mesh"));
    executor.registerResource(WINDOW, new RecordingWindowSurface(log, "window"));
    executor.registerResource(LISTENER, new RecordingAsyncListener(log, "listener"));
    executor.registerResource(DAMAGED, new RecordingDamagedAreaSurface(log, "damaged"));
    executor.registerResource(SOURCE, new RecordingOffScreenImage(log, "source"));
    executor.registerResource(OTHER_OUT, new RecordingGraphicsOutput(log, "otherOut"));
    RenderCommandWriter setup;
    setup.setGraphicsOutput(OUT);
    executor.executeCommands(nullptr, setup.data().data(), setup.data().size(), setup.commandCount());
    FuzzInput input(data, size);
    // The recording output draws into nothing.
    TargetSize::takenFrom(input);
    runCommands(executor, input);
    return 0;
}
