#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/core/BufferedOutputStream.h"
#include "base/core/tests/StreamTestSupport.h"

namespace base::core {
namespace {

using testing::RecordingOutputStream;

// Operations on a buffer of four bytes: "3" writes the next three letters of
// the alphabet, "flush", "sync" and "close" call those.
struct CallPatternCase {
    const char* name;
    std::vector<std::string> operations;
    std::vector<std::string> targetCalls;
};

class BufferedOutputStreamCallTest : public ::testing::TestWithParam<CallPatternCase> {};

TEST_P(BufferedOutputStreamCallTest, PassesWritesOnAsTheBufferFills) {
    SmartPtr<RecordingOutputStream> target = new RecordingOutputStream();
    SmartPtr<BufferedOutputStream> buffered = new BufferedOutputStream(target, 4);
    std::string letters = "abcdefghijklmnopqrstuvwxyz";
    uint64_t total = 0;
    for (const std::string& operation : GetParam().operations) {
        if (operation == "flush") {
            buffered->flush();
        } else if (operation == "sync") {
            buffered->sync();
        } else if (operation == "close") {
            buffered->close();
        } else {
            const auto n = std::stoul(operation);
            buffered->writeBytes(reinterpret_cast<const unsigned char*>(letters.data()), n);
            letters.erase(0, n);
            total += n;
        }
    }
    EXPECT_EQ(target->calls, GetParam().targetCalls);
    EXPECT_EQ(buffered->getTotal(), total);
}

INSTANTIATE_TEST_SUITE_P(
        BufferedOutputStream, BufferedOutputStreamCallTest,
        ::testing::Values(
                CallPatternCase{"SmallWriteStaysBuffered", {"3"}, {}},
                CallPatternCase{"SecondWriteOverflowsTheBuffer",
                                {"3", "3", "flush"},
                                {"write abcd", "write ef", "flush"}},
                CallPatternCase{"WriteOfExactlyTheFreeSpace", {"1", "3"}, {"write abcd"}},
                CallPatternCase{"LargeWriteToEmptyBufferPassesStraight", {"10"}, {"write abcdefghij"}},
                CallPatternCase{"WriteOfTheCapacityToEmptyBuffer", {"4"}, {"write abcd"}},
                CallPatternCase{"LargeRestPassesStraight", {"1", "10"}, {"write abcd", "write efghijk"}},
                CallPatternCase{
                        "SmallRestIsBuffered", {"2", "5", "flush"}, {"write abcd", "write efg", "flush"}},
                CallPatternCase{"FlushOfEmptyBufferFlushesTarget", {"flush"}, {"flush"}},
                CallPatternCase{"Sync", {"2", "sync"}, {"write ab", "flush", "sync"}},
                CallPatternCase{"Close", {"2", "close"}, {"write ab", "flush", "close"}}),
        [](const auto& info) { return std::string(info.param.name); });

TEST(BufferedOutputStreamTest, TakesEncodingAndByteOrderFromTarget) {
    SmartPtr<RecordingOutputStream> target = new RecordingOutputStream(ENDIAN_LITTLE);
    SmartPtr<BufferedOutputStream> buffered = new BufferedOutputStream(target, 16);
    buffered->writeInt32(0x01020304);
    buffered->flush();
    EXPECT_EQ(target->written, "\x04\x03\x02\x01");
}

TEST(BufferedOutputStreamTest, DestructorWritesOutTheBuffer) {
    SmartPtr<RecordingOutputStream> target = new RecordingOutputStream();
    SmartPtr<BufferedOutputStream> buffered = new BufferedOutputStream(target, 4);
    buffered->writeString("ab");
    buffered.release();
    EXPECT_EQ(target->calls, (std::vector<std::string>{"write ab", "flush"}));
}

// An exception leaving the destructor would end the process.
TEST(BufferedOutputStreamTest, DestructorSwallowsWriteErrors) {
    SmartPtr<RecordingOutputStream> target = new RecordingOutputStream();
    SmartPtr<BufferedOutputStream> buffered = new BufferedOutputStream(target, 4);
    buffered->writeString("ab");
    target->failWrites = true;
    EXPECT_NO_THROW(buffered.release());
}

}  // namespace
}  // namespace base::core
