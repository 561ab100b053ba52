#include "base/core/StdOutputStream.h"

#include "base/core/Exceptions.h"

namespace base::core {

StdOutputStream::~StdOutputStream() {
    if (mOwnsStream) {
        delete mStream;
    }
}

void StdOutputStream::writeBytes(const unsigned char* bytes, unsigned long n) {
    ScopedLock locked(mLock);
    mStream->write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(n));
    if (mCheckErrors && !mStream->good()) {
        throw IOException("Error writing data");
    }
}

void StdOutputStream::writeLine(const String& text, const TextEncoding* encoding) {
    ScopedLock locked(mLock);
    OutputStream::writeLine(text, encoding);
}

void StdOutputStream::writeLine(const char* utf8, const TextEncoding* encoding) {
    ScopedLock locked(mLock);
    OutputStream::writeLine(utf8, encoding);
}

void StdOutputStream::flush() {
    ScopedLock locked(mLock);
    mStream->flush();
}

}  // namespace base::core
