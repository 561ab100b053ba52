#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestExtension.h"
#include "graphics/RecordingExecutor.h"
#include "graphics/RecordingGraphicsOutput.h"
#include "graphics/RecordingResources.h"
#include "graphics/RenderCommandExamples.h"
#include "graphics/RenderCommandWriter.h"

namespace harlix::testing {

// A recording executor with a resource of every kind registered under its
// ExampleResourceId (the custom one made by command 82 of a
// "test.Recording"), "out" selected and the log cleared. Custom resources
// record into the same log.
class ExecutorTest : public ::testing::Test {
protected:
    ExecutorTest() : log(customResourceLog()), executor(log) {
        log.clear();
        out = new RecordingGraphicsOutput(log, "out");
        executor.registerResource(OUT, out);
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
        executor.registerResource(PLAIN, new RecordingPlainResource(log, "plain"));
        RenderCommandWriter setup;
        setup.bindCustomResourceClass(1, u"test.Recording").createCustomResource(1, CUSTOM).i32(0);
        setup.setGraphicsOutput(OUT);
        run(setup);
        log.clear();
    }

    void run(const RenderCommandWriter& writer) { run(writer.data(), writer.commandCount()); }
    void run(const std::vector<uint8_t>& bytes, uint64_t numCommands) {
        executor.executeCommands(nullptr, bytes.data(), bytes.size(), numCommands);
    }
    const std::vector<std::string>& lines() const { return log.lines(); }

    CallLog& log;
    RecordingExecutor executor;
    RecordingGraphicsOutput* out;
};

}  // namespace harlix::testing
