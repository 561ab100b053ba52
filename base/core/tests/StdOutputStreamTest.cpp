#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "base/core/StdOutputStream.h"
#include "base/core/tests/StreamTestSupport.h"

namespace base::core {
namespace {

using testing::failureOf;
using testing::hexOf;

// A device under a standard stream: keeps what it is given and counts the
// flushes that reach it, or refuses everything once full.
class DeviceBuffer : public std::streambuf {
public:
    std::string received;
    int syncs = 0;
    bool full = false;

protected:
    int_type overflow(int_type c) override {
        if (full || traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::eof();
        }
        received.push_back(traits_type::to_char_type(c));
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (full) {
            return 0;
        }
        received.append(s, static_cast<size_t>(n));
        return n;
    }
    int sync() override {
        ++syncs;
        return 0;
    }
};

TEST(StdOutputStreamTest, WritesAndFlushesTheStandardStream) {
    DeviceBuffer device;
    std::ostream stream(&device);
    SmartPtr<StdOutputStream> out = new StdOutputStream(&stream, false, true, nullptr, ENDIAN_LITTLE);
    out->writeLine("h\xC3\xA9");
    out->writeInt16(0x0102);
    out->flush();
    EXPECT_EQ(hexOf(device.received), "68 C3 A9 0A 02 01");
    EXPECT_EQ(device.syncs, 1);
}

TEST(StdOutputStreamTest, FailedWriteIsReportedWhenChecking) {
    DeviceBuffer device;
    device.full = true;
    std::ostream stream(&device);
    SmartPtr<StdOutputStream> out = new StdOutputStream(&stream, false, true);
    EXPECT_EQ(failureOf([&] { out->writeString("x"); }), "Error writing data");
}

TEST(StdOutputStreamTest, FailedWritePassesSilentlyWithoutChecking) {
    DeviceBuffer device;
    device.full = true;
    std::ostream stream(&device);
    SmartPtr<StdOutputStream> out = new StdOutputStream(&stream, false, false);
    EXPECT_EQ(failureOf([&] { out->writeLine("x"); }), "no exception");
}

// The sanitizer build reports an owned stream that is left behind.
TEST(StdOutputStreamTest, OwnedStreamGoesWithIt) {
    auto* stream = new std::ostringstream();
    SmartPtr<StdOutputStream> out = new StdOutputStream(stream, true, true);
    out->writeString("kept");
    EXPECT_EQ(stream->str(), "kept");
    out.release();
}

// Each character of a line is a write of its own; the stream's lock keeps
// the line together.
TEST(StdOutputStreamTest, LinesFromSeveralThreadsStayWhole) {
    constexpr int THREADS = 4;
    constexpr int LINES = 200;
    std::ostringstream stream;
    SmartPtr<StdOutputStream> out = new StdOutputStream(&stream, false, true);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&out, t] {
            const std::string line(40, static_cast<char>('a' + t));
            for (int i = 0; i < LINES; ++i) {
                out->writeLine(line.c_str());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::istringstream lines(stream.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        EXPECT_EQ(line, std::string(40, line[0]));
        ++count;
    }
    EXPECT_EQ(count, THREADS * LINES);
}

}  // namespace
}  // namespace base::core
