#include "base/core/ThreadSafeOutputStream.h"

namespace base::core {

template <class Call>
void ThreadSafeOutputStream::forward(Call&& call, bool lineEnds) {
    ScopedLock locked(mLock);
    call(*mTarget);
    if (lineEnds && mFlushAfterLine) {
        mTarget->flush();
    }
}

void ThreadSafeOutputStream::writeByte(unsigned char byte) {
    forward([&](OutputStream& out) { out.writeByte(byte); });
}

void ThreadSafeOutputStream::writeBytes(const unsigned char* bytes, unsigned long n) {
    forward([&](OutputStream& out) { out.writeBytes(bytes, n); });
}

void ThreadSafeOutputStream::writeString(const String& text, const TextEncoding* encoding) {
    forward([&](OutputStream& out) { out.writeString(text, encoding); });
}

void ThreadSafeOutputStream::writeString(const String& text) {
    forward([&](OutputStream& out) { out.writeString(text); });
}

void ThreadSafeOutputStream::writeString(const StringBuilder& text, const TextEncoding* encoding) {
    forward([&](OutputStream& out) { out.writeString(text, encoding); });
}

void ThreadSafeOutputStream::writeString(const StringBuilder& text) {
    forward([&](OutputStream& out) { out.writeString(text); });
}

void ThreadSafeOutputStream::writeString(const char* utf8, const TextEncoding* encoding) {
    forward([&](OutputStream& out) { out.writeString(utf8, encoding); });
}

void ThreadSafeOutputStream::writeString(const char* utf8) {
    forward([&](OutputStream& out) { out.writeString(utf8); });
}

void ThreadSafeOutputStream::writeChar(Char c, const TextEncoding* encoding) {
    forward([&](OutputStream& out) { out.writeChar(c, encoding); }, c == '\n');
}

void ThreadSafeOutputStream::writeChar(Char c) {
    forward([&](OutputStream& out) { out.writeChar(c); }, c == '\n');
}

void ThreadSafeOutputStream::writeLine(const String& text, const TextEncoding* encoding) {
    forward([&](OutputStream& out) { out.writeLine(text, encoding); }, true);
}

void ThreadSafeOutputStream::writeLine(const String& text) {
    forward([&](OutputStream& out) { out.writeLine(text); }, true);
}

void ThreadSafeOutputStream::writeLine(const StringBuilder& text, const TextEncoding* encoding) {
    forward([&](OutputStream& out) { out.writeLine(text, encoding); }, true);
}

void ThreadSafeOutputStream::writeLine(const StringBuilder& text) {
    forward([&](OutputStream& out) { out.writeLine(text); }, true);
}

void ThreadSafeOutputStream::writeLine(const char* utf8, const TextEncoding* encoding) {
    forward([&](OutputStream& out) { out.writeLine(utf8, encoding); }, true);
}

void ThreadSafeOutputStream::writeLine(const char* utf8) {
    forward([&](OutputStream& out) { out.writeLine(utf8); }, true);
}

void ThreadSafeOutputStream::writeLine() {
    forward([&](OutputStream& out) { out.writeLine(); }, true);
}

void ThreadSafeOutputStream::writeBinaryString(const String& text) {
    forward([&](OutputStream& out) { out.writeBinaryString(text); });
}

void ThreadSafeOutputStream::writeBool(bool value) {
    forward([&](OutputStream& out) { out.writeBool(value); });
}

void ThreadSafeOutputStream::writeInt32LE(int value) {
    forward([&](OutputStream& out) { out.writeInt32LE(value); });
}

void ThreadSafeOutputStream::writeInt32BE(int value) {
    forward([&](OutputStream& out) { out.writeInt32BE(value); });
}

void ThreadSafeOutputStream::writeInt32(int value, EndianMode mode) {
    forward([&](OutputStream& out) { out.writeInt32(value, mode); });
}

void ThreadSafeOutputStream::writeInt32Native(int value) {
    forward([&](OutputStream& out) { out.writeInt32Native(value); });
}

void ThreadSafeOutputStream::writeInt32(int value) {
    forward([&](OutputStream& out) { out.writeInt32(value); });
}

void ThreadSafeOutputStream::writeInt64Native(long long value) {
    forward([&](OutputStream& out) { out.writeInt64Native(value); });
}

void ThreadSafeOutputStream::writeInt64BE(long long value) {
    forward([&](OutputStream& out) { out.writeInt64BE(value); });
}

void ThreadSafeOutputStream::writeInt64LE(long long value) {
    forward([&](OutputStream& out) { out.writeInt64LE(value); });
}

void ThreadSafeOutputStream::writeInt64(long long value, EndianMode mode) {
    forward([&](OutputStream& out) { out.writeInt64(value, mode); });
}

void ThreadSafeOutputStream::writeInt64(long long value) {
    forward([&](OutputStream& out) { out.writeInt64(value); });
}

void ThreadSafeOutputStream::writeFloat(float value) {
    forward([&](OutputStream& out) { out.writeFloat(value); });
}

void ThreadSafeOutputStream::flush() {
    forward([&](OutputStream& out) { out.flush(); });
}

void ThreadSafeOutputStream::close() {
    forward([&](OutputStream& out) { out.close(); });
}

}  // namespace base::core
