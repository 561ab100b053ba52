#pragma once

#include <cstddef>
#include <exception>
#include <string>

// Why a firmware update or version query failed; the JNI functions turn each
// class into its own result code.

namespace ht32 {

class Error : public std::exception {};

class IoError : public Error {
public:
    const char* what() const noexcept override { return "Input/output error while flashing firmware"; }
};

class DeviceNotFoundError : public IoError {
public:
    const char* what() const noexcept override { return "Device not found"; }
};

class VerificationError : public Error {
public:
    const char* what() const noexcept override { return "Verification error"; }
};

// An image whose end block would need a block number of more than 14 bits.
class ImageTooLargeError : public Error {
public:
    explicit ImageTooLargeError(size_t imageSize);
    const char* what() const noexcept override { return mMessage.c_str(); }

private:
    std::string mMessage;
};

}  // namespace ht32
