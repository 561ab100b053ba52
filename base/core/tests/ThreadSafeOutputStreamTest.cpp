#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/core/BufferedOutputStream.h"
#include "base/core/MemoryOutputStream.h"
#include "base/core/ThreadSafeOutputStream.h"
#include "base/core/tests/StreamTestSupport.h"

namespace base::core {
namespace {

using testing::hexOf;
using testing::RecordingOutputStream;

struct FlushCase {
    const char* name;
    bool flushAfterLine;
    std::function<void(OutputStream&)> write;
    const char* written;
    int flushes;
};

class ThreadSafeFlushTest : public ::testing::TestWithParam<FlushCase> {};

TEST_P(ThreadSafeFlushTest, FlushesTargetAfterEachLine) {
    SmartPtr<RecordingOutputStream> target = new RecordingOutputStream();
    SmartPtr<ThreadSafeOutputStream> out = new ThreadSafeOutputStream(target, GetParam().flushAfterLine);
    GetParam().write(*out);
    EXPECT_EQ(hexOf(target->written), GetParam().written);
    EXPECT_EQ(std::count(target->calls.begin(), target->calls.end(), "flush"), GetParam().flushes);
    if (GetParam().flushes > 0) {
        EXPECT_EQ(target->calls.back(), "flush");
    }
}

INSTANTIATE_TEST_SUITE_P(
        ThreadSafeOutputStream, ThreadSafeFlushTest,
        ::testing::Values(
                FlushCase{"Line", true, [](OutputStream& out) { out.writeLine("x"); }, "78 0A", 1},
                FlushCase{"LineInEncoding", true,
                          [](OutputStream& out) { out.writeLine(String("x"), &gUTF16BE); }, "00 78 00 0A", 1},
                FlushCase{"BuilderLine", true, [](OutputStream& out) { out.writeLine(StringBuilder("x")); },
                          "78 0A", 1},
                FlushCase{"EmptyLine", true, [](OutputStream& out) { out.writeLine(); }, "0A", 1},
                FlushCase{"LineFeedChar", true, [](OutputStream& out) { out.writeChar('\n'); }, "0A", 1},
                FlushCase{"LineFeedCharInEncoding", true,
                          [](OutputStream& out) { out.writeChar('\n', &gUTF16LE); }, "0A 00", 1},
                FlushCase{"OtherChar", true, [](OutputStream& out) { out.writeChar('x'); }, "78", 0},
                FlushCase{"TextEndingInLineFeed", true, [](OutputStream& out) { out.writeString("a\n"); },
                          "61 0A", 0},
                FlushCase{"NotAsked", false, [](OutputStream& out) { out.writeLine("x"); }, "78 0A", 0}),
        [](const auto& info) { return std::string(info.param.name); });

TEST(ThreadSafeOutputStreamTest, FormsWithoutOverrideReachTheTarget) {
    SmartPtr<RecordingOutputStream> target = new RecordingOutputStream(ENDIAN_LITTLE);
    SmartPtr<ThreadSafeOutputStream> out = new ThreadSafeOutputStream(target, true);
    EXPECT_EQ(out->getEndianMode(), ENDIAN_LITTLE);
    out->writeInt16(0x0102);
    out->writeDoubleBE(1.0);
    EXPECT_EQ(hexOf(target->written), "02 01 3F F0 00 00 00 00 00 00");
}

// The process's standard streams: lines from many threads through a thread-safe
// stream over a small buffer; each line must arrive whole.
TEST(ThreadSafeOutputStreamTest, LinesFromEightThreadsDoNotInterleave) {
    constexpr int THREADS = 8;
    constexpr int LINES = 300;
    std::string text;
    SmartPtr<StdStringOutputStream> sink = new StdStringOutputStream(&text);
    SmartPtr<OutputStream> buffered = new BufferedOutputStream(sink, 16);
    SmartPtr<ThreadSafeOutputStream> out = new ThreadSafeOutputStream(buffered, true);

    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&out, t] {
            for (int line = 0; line < LINES; ++line) {
                out->writeLine(StringBuilder("thread ") + t + " writes line " + line + " of its " + LINES);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    std::vector<int> nextLine(THREADS, 0);
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        int t = -1;
        int n = -1;
        char rest[32] = {};
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d writes line %d of its %31s", &t, &n, rest), 3) << line;
        ASSERT_TRUE(t >= 0 && t < THREADS) << line;
        EXPECT_EQ(n, nextLine[t]++) << line;
        EXPECT_EQ(std::string(rest), std::to_string(LINES)) << line;
        ++count;
    }
    EXPECT_EQ(count, THREADS * LINES);
}

}  // namespace
}  // namespace base::core
