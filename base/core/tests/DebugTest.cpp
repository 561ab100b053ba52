// Assertions and aborts shape whole processes: these tests run them in the probe.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "env/TemporaryDirectory.h"
#include "paths/BuildPaths.h"
#include "process/ChildProcess.h"

using harlix::testing::ProcessResult;
using harlix::testing::runProcess;
using harlix::testing::TemporaryDirectory;

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) {
        fields.push_back(field);
    }
    return fields;
}

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

const char* const NO_ASSERT_FILE = "HARLIX_CPP_ASSERTS_FILE";

TEST(Abort, ReportsAndEndsWithASegmentationFault) {
    ProcessResult result = runProcess({HARLIX_PROBE, "abort", "boom"}, {NO_ASSERT_FILE});
    EXPECT_EQ(result.signal, SIGSEGV);
    EXPECT_TRUE(startsWith(result.err, "Abort in process ")) << result.err;
    EXPECT_TRUE(contains(result.err, "\nboom\n\nLocation: probe.cpp:42\n\n")) << result.err;
    // The stack trace names the functions on the way, the probe's main among them.
    EXPECT_TRUE(contains(result.err, "main")) << result.err;
}

TEST(Abort, IsRecordedInTheFailingAssertionFile) {
    TemporaryDirectory folder;
    const std::string file = folder.path() + "/not/yet/there/asserts.tsv";
    ProcessResult result = runProcess({HARLIX_PROBE, "abort", "boom"}, {"HARLIX_CPP_ASSERTS_FILE=" + file});
    EXPECT_EQ(result.signal, SIGSEGV);
    EXPECT_TRUE(startsWith(result.out, "Failing assertions for  process ")) << result.out;
    EXPECT_TRUE(contains(result.out, " will be written to " + file + "\n")) << result.out;
    EXPECT_EQ(linesOf(file), std::vector<std::string>{"\tprobe.cpp\t42\tAbort\tboom"});
    EXPECT_TRUE(startsWith(result.err, "Abort in process ")) << result.err;
}

TEST(Assertion, GoesToTheThreadsHandlerWithItsReport) {
    ProcessResult result = runProcess({HARLIX_PROBE, "assert", "recording"}, {NO_ASSERT_FILE});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "handler: conditionHolds|the message\ncontinued\n");
    EXPECT_TRUE(startsWith(result.err, "Assertion failed in process ")) << result.err;
    EXPECT_TRUE(contains(result.err, "\n\nCondition: conditionHolds\nthe message\n\nLocation: "))
            << result.err;
    EXPECT_TRUE(contains(result.err, "Probe.cpp:")) << result.err;
    EXPECT_TRUE(contains(result.err, "\nFunction: int {anonymous}::failAssertion(")) << result.err;
}

TEST(Assertion, EmptyMessageLeavesOutItsLine) {
    ProcessResult result = runProcess({HARLIX_PROBE, "assert", "recording", ""}, {NO_ASSERT_FILE});
    EXPECT_TRUE(contains(result.err, "\n\nCondition: conditionHolds\n\nLocation: ")) << result.err;
}

struct AbortingHandler {
    const char* name;
    const char* handler;
};

class AssertionWithoutHandlerTest : public ::testing::TestWithParam<AbortingHandler> {};

TEST_P(AssertionWithoutHandlerTest, Aborts) {
    ProcessResult result = runProcess({HARLIX_PROBE, "assert", GetParam().handler}, {NO_ASSERT_FILE});
    EXPECT_EQ(result.signal, SIGSEGV);
    EXPECT_TRUE(startsWith(result.err, "Assertion failed in process ")) << result.err;
    EXPECT_TRUE(contains(result.err, "Abort in process ")) << result.err;
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(Handlers, AssertionWithoutHandlerTest,
                         ::testing::Values(AbortingHandler{"noHandler", "none"},
                                           AbortingHandler{"nullHandler", "null"}),
                         [](const auto& info) { return info.param.name; });

TEST(Assertion, WithTheFileInUseIsOnlyRecordedAndExecutionGoesOn) {
    TemporaryDirectory folder;
    const std::string file = folder.path() + "/asserts.tsv";
    ProcessResult result = runProcess({HARLIX_PROBE, "assert", "none"}, {"HARLIX_CPP_ASSERTS_FILE=" + file});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(contains(result.out, "will be written to " + file + "\ncontinued\n")) << result.out;
    std::vector<std::string> lines = linesOf(file);
    ASSERT_EQ(lines.size(), 1u);
    std::vector<std::string> fields = fieldsOf(lines[0]);
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0], "");
    EXPECT_TRUE(fields[1].ends_with("Probe.cpp")) << fields[1];
    EXPECT_GT(std::atoi(fields[2].c_str()), 0);
    EXPECT_EQ(fields[3], "conditionHolds");
    EXPECT_EQ(fields[4], "the message");
}

TEST(Assertion, UnusableFileIsReportedAndTheNormalRoadFollows) {
    TemporaryDirectory folder;
    std::ofstream(folder.path() + "/plain-file") << "x";
    const std::string file = folder.path() + "/plain-file/asserts.tsv";
    ProcessResult result =
            runProcess({HARLIX_PROBE, "assert", "recording"}, {"HARLIX_CPP_ASSERTS_FILE=" + file});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(startsWith(
            result.err, "Error creating file for writing failing assertions to file " + file + ": Could not"))
            << result.err;
    EXPECT_EQ(result.out, "handler: conditionHolds|the message\ncontinued\n");
}

}  // namespace
