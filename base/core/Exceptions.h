#pragma once

#include "base/core/Object.h"
#include "base/core/String.h"

// The errors of the core library. They are thrown by value and caught by
// reference; clone makes a heap copy that the caller owns.

namespace base::core {

class Exception : public RefCountable {
public:
    explicit Exception(const String& message) : mMessage(message) {}
    virtual Exception* clone() const = 0;
    virtual const String& getMessage() const { return mMessage; }

private:
    String mMessage;
};

#define HX_CORE_EXCEPTION(Name, Base)                                 \
    class Name : public Base {                                        \
    public:                                                           \
        explicit Name(const String& message) : Base(message) {}       \
        Exception* clone() const override { return new Name(*this); } \
    }

HX_CORE_EXCEPTION(IOException, Exception);
HX_CORE_EXCEPTION(TextDecodingException, IOException);
HX_CORE_EXCEPTION(TextEncodingException, IOException);
HX_CORE_EXCEPTION(ProcessException, Exception);
HX_CORE_EXCEPTION(RuntimeException, Exception);

#undef HX_CORE_EXCEPTION

// A read past the end of the data.
class EOSException : public IOException {
public:
    EOSException() : IOException("End of stream") {}
    Exception* clone() const override { return new EOSException(*this); }
};

// Text that is not a number; keeps the text.
class NumberFormatException : public Exception {
public:
    explicit NumberFormatException(const String& text);
    Exception* clone() const override { return new NumberFormatException(*this); }
    const String& getText() const { return mText; }

private:
    String mText;
};

}  // namespace base::core
