#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "FileTestSupport.h"
#include "base/core/BufferedOutputStream.h"
#include "base/core/FileInputStream.h"
#include "base/core/FileOutputStream.h"

using namespace base::core;
using harlix::testing::descriptorsOnFileAreCloseOnExec;
using harlix::testing::InTemporaryDirectory;
using harlix::testing::ioErrorOf;
using harlix::testing::readFile;
using harlix::testing::writeFile;

namespace {

auto caseName = [](const auto& info) { return info.param.name; };

class FileInputStreamTest : public InTemporaryDirectory<> {
protected:
    SmartPtr<FileInputStream> openWith(const std::string& contents) {
        writeFile(native("in"), contents);
        SmartPtr<FileInputStream> in = new FileInputStream(native("in").c_str(), nullptr);
        in->open();
        return in;
    }

    std::string read(InputStream& in, unsigned long count) {
        std::string bytes(count, '\0');
        bytes.resize(in.readBytes(reinterpret_cast<unsigned char*>(bytes.data()), count));
        return bytes;
    }
};

TEST_F(FileInputStreamTest, OpeningAMissingFileNamesItAndTheSystemError) {
    FileInputStream in(native("missing").c_str(), nullptr);
    EXPECT_EQ(ioErrorOf([&] { in.open(); }),
              "Could not open file \"" + native("missing") + "\":No such file or directory");
}

TEST_F(FileInputStreamTest, ReadsUpToTheEndThenZero) {
    SmartPtr<FileInputStream> in = openWith("hello");
    EXPECT_EQ(read(*in, 3), "hel");
    EXPECT_EQ(read(*in, 10), "lo");
    EXPECT_EQ(read(*in, 10), "");
}

TEST_F(FileInputStreamTest, LengthKeepsThePosition) {
    SmartPtr<FileInputStream> in = openWith("hello");
    read(*in, 2);
    EXPECT_EQ(in->getLength(), 5u);
    EXPECT_EQ(in->getPosition(), 2u);
    EXPECT_EQ(read(*in, 1), "l");
    EXPECT_EQ(openWith("")->getLength(), 0u);
}

TEST_F(FileInputStreamTest, SeekingAndSkippingPastTheEndAreAllowed) {
    SmartPtr<FileInputStream> in = openWith("hello");
    in->seek(100);
    EXPECT_EQ(in->getPosition(), 100u);
    EXPECT_EQ(read(*in, 1), "");
    in->seek(1);
    in->skipBytes(2);
    EXPECT_EQ(read(*in, 1), "l");
    in->skipBytes(50);
    EXPECT_EQ(in->getPosition(), 54u);
}

TEST_F(FileInputStreamTest, ReadingNothingNeedsNoOpenFile) {
    FileInputStream in(native("missing").c_str(), nullptr);
    unsigned char byte;
    EXPECT_EQ(in.readBytes(&byte, 0), 0u);
}

TEST_F(FileInputStreamTest, ClosingTwiceIsHarmless) {
    SmartPtr<FileInputStream> in = openWith("x");
    in->close();
    in->close();
    EXPECT_EQ(ioErrorOf([&] { in->getPosition(); }), "File is not open");
}

TEST_F(FileInputStreamTest, DescriptorIsNotInherited) {
    SmartPtr<FileInputStream> in = openWith("x");
    EXPECT_TRUE(descriptorsOnFileAreCloseOnExec(native("in")));
}

TEST_F(FileInputStreamTest, ReadingADirectoryReportsTheSystemError) {
    FileInputStream in(native().c_str(), nullptr);
    in.open();
    unsigned char byte;
    EXPECT_EQ(ioErrorOf([&] { in.readBytes(&byte, 1); }),
              "Could not read from file \"" + native() + "\":Is a directory");
}

struct InputOperationCase {
    const char* name;
    std::function<void(InputStream&)> operation;
};

class FileInputClosedTest : public InTemporaryDirectory<::testing::TestWithParam<InputOperationCase>> {};

TEST_P(FileInputClosedTest, OnAClosedStreamThrowsFileIsNotOpen) {
    writeFile(native("in"), "hello");
    FileInputStream in(native("in").c_str(), nullptr);
    EXPECT_EQ(ioErrorOf([&] { GetParam().operation(in); }), "File is not open");
    in.open();
    in.close();
    EXPECT_EQ(ioErrorOf([&] { GetParam().operation(in); }), "File is not open");
}

INSTANTIATE_TEST_SUITE_P(
        Operations, FileInputClosedTest,
        ::testing::Values(InputOperationCase{"readBytes",
                                             [](InputStream& in) {
                                                 unsigned char byte;
                                                 in.readBytes(&byte, 1);
                                             }},
                          InputOperationCase{"skipBytes", [](InputStream& in) { in.skipBytes(1); }},
                          InputOperationCase{"getPosition", [](InputStream& in) { in.getPosition(); }},
                          InputOperationCase{"getLength", [](InputStream& in) { in.getLength(); }},
                          InputOperationCase{"seek", [](InputStream& in) { in.seek(0); }}),
        caseName);

struct RepositionCase {
    const char* name;
    std::function<void(InputStream&)> operation;
    const char* message;
};

class FileInputRepositionTest : public InTemporaryDirectory<::testing::TestWithParam<RepositionCase>> {};

TEST_P(FileInputRepositionTest, BeforeTheStartReportsTheSystemError) {
    writeFile(native("in"), "hello");
    FileInputStream in(native("in").c_str(), nullptr);
    in.open();
    EXPECT_EQ(ioErrorOf([&] { GetParam().operation(in); }),
              std::string(GetParam().message) + " \"" + native("in") + "\":Invalid argument");
}

// The largest unsigned offset is -1 to the system: before the start of the file.
INSTANTIATE_TEST_SUITE_P(Operations, FileInputRepositionTest,
                         ::testing::Values(RepositionCase{"seek", [](InputStream& in) { in.seek(~0ul); },
                                                          "Could not seek to position in file"},
                                           RepositionCase{"skipBytes",
                                                          [](InputStream& in) { in.skipBytes(~0ul); },
                                                          "Could not skip bytes"}),
                         caseName);

class FileOutputStreamTest : public InTemporaryDirectory<> {
protected:
    static void write(OutputStream& out, const std::string& bytes) {
        out.writeBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
};

TEST_F(FileOutputStreamTest, OpeningInAMissingDirectoryNamesTheFileAndTheSystemError) {
    EXPECT_EQ(ioErrorOf([&] { FileOutputStream::create(native("none/out").c_str(), false, nullptr, 0); }),
              "Could not open file \"" + native("none/out") + "\" for writing: No such file or directory");
}

struct AppendCase {
    const char* name;
    bool append;
    const char* expected;
};

class FileOutputAppendTest : public InTemporaryDirectory<::testing::TestWithParam<AppendCase>> {};

TEST_P(FileOutputAppendTest, AppendsOrEmptiesFirst) {
    writeFile(native("out"), "old");
    SmartPtr<OutputStream> out =
            FileOutputStream::create(native("out").c_str(), GetParam().append, nullptr, 0);
    out->writeBytes(reinterpret_cast<const unsigned char*>("new"), 3);
    out->close();
    EXPECT_EQ(readFile(native("out")), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, FileOutputAppendTest,
                         ::testing::Values(AppendCase{"append", true, "oldnew"},
                                           AppendCase{"truncate", false, "new"}),
                         caseName);

struct UmaskCase {
    const char* name;
    mode_t umask;
    mode_t expectedMode;
};

class FileOutputModeTest : public InTemporaryDirectory<::testing::TestWithParam<UmaskCase>> {
protected:
    void TearDown() override {
        ::umask(mSaved);
        InTemporaryDirectory::TearDown();
    }
    mode_t mSaved = ::umask(022);
};

TEST_P(FileOutputModeTest, Is0644BeforeTheUmask) {
    ::umask(GetParam().umask);
    FileOutputStream::create(native("out").c_str(), false, nullptr, 0)->close();
    struct stat status;
    ASSERT_EQ(::stat(native("out").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, GetParam().expectedMode);
}

INSTANTIATE_TEST_SUITE_P(Umasks, FileOutputModeTest,
                         ::testing::Values(UmaskCase{"umask022", 022, 0644}, UmaskCase{"umask077", 077, 0600},
                                           UmaskCase{"umask0", 0, 0644}),
                         caseName);

TEST_F(FileOutputStreamTest, WithoutABufferEveryWriteReachesTheFile) {
    SmartPtr<OutputStream> out = FileOutputStream::create(native("out").c_str(), false, nullptr, 0);
    EXPECT_NE(dynamic_cast<FileOutputStream*>(out.get()), nullptr);
    write(*out, "abc");
    EXPECT_EQ(readFile(native("out")), "abc");
}

TEST_F(FileOutputStreamTest, WithABufferWritesWaitForAFlush) {
    SmartPtr<OutputStream> out = FileOutputStream::create(native("out").c_str(), false, nullptr, 4096);
    EXPECT_NE(dynamic_cast<BufferedOutputStream*>(out.get()), nullptr);
    write(*out, "abc");
    EXPECT_EQ(readFile(native("out")), "");
    out->flush();
    EXPECT_EQ(readFile(native("out")), "abc");
}

TEST_F(FileOutputStreamTest, WritesLargerThanTheBufferArriveWhole) {
    const std::string block(10000, 'z');
    SmartPtr<OutputStream> out = FileOutputStream::create(native("out").c_str(), false, nullptr, 4096);
    write(*out, "a");
    write(*out, block);
    out->close();
    EXPECT_EQ(readFile(native("out")), "a" + block);
}

TEST_F(FileOutputStreamTest, AFailedWriteReportsTheSystemError) {
    SmartPtr<OutputStream> out = FileOutputStream::create("/dev/full", false, nullptr, 0);
    EXPECT_EQ(ioErrorOf([&] { write(*out, "x"); }),
              "Error writing to file \"/dev/full\": No space left on device");
}

TEST_F(FileOutputStreamTest, AFailedSyncReportsTheSystemError) {
    SmartPtr<OutputStream> out = FileOutputStream::create("/dev/null", true, nullptr, 0);
    EXPECT_EQ(ioErrorOf([&] { out->sync(); }), "Error flushing file output: Invalid argument");
}

TEST_F(FileOutputStreamTest, DescriptorIsNotInherited) {
    SmartPtr<OutputStream> out = FileOutputStream::create(native("out").c_str(), false, nullptr, 0);
    EXPECT_TRUE(descriptorsOnFileAreCloseOnExec(native("out")));
}

struct OutputOperationCase {
    const char* name;
    std::function<void(OutputStream&)> operation;
};

class FileOutputClosedTest : public InTemporaryDirectory<::testing::TestWithParam<OutputOperationCase>> {};

TEST_P(FileOutputClosedTest, ThrowsNoLongerOpen) {
    SmartPtr<OutputStream> out = FileOutputStream::create(native("out").c_str(), false, nullptr, 0);
    out->close();
    out->close();
    EXPECT_EQ(ioErrorOf([&] { GetParam().operation(*out); }), "File output is no longer open");
}

INSTANTIATE_TEST_SUITE_P(
        Operations, FileOutputClosedTest,
        ::testing::Values(OutputOperationCase{"writeBytes",
                                              [](OutputStream& out) {
                                                  out.writeBytes(reinterpret_cast<const unsigned char*>("x"),
                                                                 1);
                                              }},
                          OutputOperationCase{"writeByte", [](OutputStream& out) { out.writeByte(1); }},
                          OutputOperationCase{"flush", [](OutputStream& out) { out.flush(); }},
                          OutputOperationCase{"sync", [](OutputStream& out) { out.sync(); }}),
        caseName);

}  // namespace
