#pragma once

#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/core/Exceptions.h"
#include "base/core/OutputStream.h"

namespace base::core::testing {

// The bytes of hexadecimal text such as "3F 80 00 00".
inline std::string bytesOf(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 3) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// The bytes as hexadecimal text, in the form bytesOf reads.
inline std::string hexOf(const std::string& bytes) {
    std::string hex;
    for (unsigned char byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof(pair), hex.empty() ? "%02X" : " %02X", byte);
        hex += pair;
    }
    return hex;
}

// Swaps the buffer under a standard stream (std::cout, std::cerr) for one of
// its own while it exists, and tells what was written to it meanwhile.
class CapturedStream {
public:
    explicit CapturedStream(std::ostream& stream) : mStream(stream), mOld(stream.rdbuf(mCaptured.rdbuf())) {}
    ~CapturedStream() { mStream.rdbuf(mOld); }
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    std::string text() const { return mCaptured.str(); }

private:
    std::ostream& mStream;
    std::ostringstream mCaptured;
    std::streambuf* mOld;
};

// How a call failed: "EOSException" for the end of the data, the message of
// any other IOException, "no exception" when it returned.
template <class Call>
std::string failureOf(Call&& call) {
    try {
        call();
    } catch (const EOSException&) {
        return "EOSException";
    } catch (const IOException& e) {
        return e.getMessage().getStdString();
    }
    return "no exception";
}

// The target of a wrapper under test: records every write, flush, sync and
// close that reaches it, in order, and can be told to fail its writes.
class RecordingOutputStream final : public OutputStream {
public:
    explicit RecordingOutputStream(EndianMode mode = ENDIAN_BIG) : OutputStream(nullptr, mode) {}

    void writeBytes(const unsigned char* bytes, unsigned long n) override {
        if (failWrites) {
            throw IOException("Device full");
        }
        const std::string text(reinterpret_cast<const char*>(bytes), n);
        calls.push_back("write " + text);
        written += text;
    }
    void flush() override { calls.push_back("flush"); }
    void sync() override { calls.push_back("sync"); }
    void close() override { calls.push_back("close"); }

    std::vector<std::string> calls;
    std::string written;
    bool failWrites = false;
};

}  // namespace base::core::testing
