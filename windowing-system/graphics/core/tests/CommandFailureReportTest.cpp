// What ends the process while a stream runs, and the report it leaves, in
// child processes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "ExecutorFixture.h"
#include "base/core/Debug.h"
#include "base/core/Exceptions.h"
#include "env/TemporaryDirectory.h"

namespace harlix::testing {
namespace {

// An output whose rectangle batches fail an assertion.
class RefusingOutput : public RecordingGraphicsOutput {
public:
    using RecordingGraphicsOutput::RecordingGraphicsOutput;
    void fillRectangles(const std::vector<graphics::FillRect>&) override {
        HX_ASSERT(false, "rectangles refused");
    }
};

struct FailureCase {
    const char* name;
    std::function<void(RenderCommandWriter&)> write;
    const char* report;  // a regular expression over standard error
};

class CommandFailureReportTest : public ExecutorTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        executor.registerResource(40, new RefusingOutput(log, "refusing"));
    }
};

TEST_P(CommandFailureReportTest, EndsTheProcessWithTheReport) {
    RenderCommandWriter writer;
    GetParam().write(writer);
    EXPECT_DEATH(run(writer), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
        Failures, CommandFailureReportTest,
        ::testing::Values(
                FailureCase{"unknownIdInTheFirstCommand", [](auto& w) { w.setFontFace(999); },
                            "NativeRenderCommandExecutor error with command 6:\nAssertion failed in process "
                            "[0-9]+\n\nCondition: typedResource\n\nLocation: "},
                FailureCase{"wrongKindInALaterCommand",
                            [](auto& w) { w.save().command(86).setFontFace(IMAGE); },
                            "NativeRenderCommandExecutor error with command 6 prev command 86:\nAssertion "
                            "failed"},
                // Found as a gradient before, the id is still no font face.
                FailureCase{
                        "wrongKindAfterTheRightOne",
                        [](auto& w) {
                            w.setColorPattern(GRADIENT).addColorStop(GRADIENT, 0, 0).setFontFace(GRADIENT);
                        },
                        "NativeRenderCommandExecutor error with command 6 prev command 52:\nAssertion "
                        "failed"},
                // The batch is flushed before the next command's id is taken.
                FailureCase{"assertionInTheFlush",
                            [](auto& w) { w.setGraphicsOutput(40).addFillRect(0, 0, 1, 1, 0).command(90); },
                            "NativeRenderCommandExecutor error with command 62 prev command 62:\n"
                            "Assertion failed .*\n\nCondition: false\nrectangles refused\n"},
                FailureCase{"classNoExtensionRegistered",
                            [](auto& w) { w.bindCustomResourceClass(3, u"test.Missing"); },
                            "Illegal state: No extension registered to handle custom resource of type "
                            "test.Missing"},
                FailureCase{"unimplementedCustomMethod", [](auto& w) { w.invokeCustomMethod(CUSTOM, 9); },
                            "Illegal state: Unimplemented custom resource method"},
                FailureCase{
                        "xcbWindowSurface",
                        [](auto& w) { w.createXcbWindowSurface(40, 0, 1, 2, 3, false, 4, 5, true); },
                        "Illegal state: This NativeRenderCommandExecutor does not support creating a surface "
                        "for an XCB window"}),
        [](const auto& info) { return info.param.name; });

class RecordedAssertionTest : public ExecutorTest {};

// With the failing-assertion file in use the failed lookup is only recorded
// and the program goes on: the lookup must not hand out null.
TEST_F(RecordedAssertionTest, AFailedLookupThatIsOnlyRecordedStopsTheStream) {
    // Forked, so that the child writes into the folder made here.
    GTEST_FLAG_SET(death_test_style, "fast");
    TemporaryDirectory folder;
    const std::string file = folder.path() + "/asserts.txt";
    EXPECT_EXIT(
            {
                setenv("HARLIX_CPP_ASSERTS_FILE", file.c_str(), 1);
                RenderCommandWriter writer;
                writer.setFontFace(999).save();
                try {
                    run(writer);
                } catch (const base::core::RuntimeException&) {
                    std::exit(lines().empty() ? 0 : 2);
                }
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), "");
    std::ifstream records(file);
    std::string record;
    std::getline(records, record);
    EXPECT_NE(record.find("\ttypedResource\t"), std::string::npos) << record;
}

}  // namespace
}  // namespace harlix::testing
