#include "tools/audio-interface-control-panel/app/Ht32Errors.h"

#include "tools/audio-interface-control-panel/app/Ht32Flash.h"

namespace ht32 {

ImageTooLargeError::ImageTooLargeError(size_t imageSize)
    : mMessage("Firmware image of " + std::to_string(imageSize) + " bytes is larger than the " +
               std::to_string(MAX_IMAGE_SIZE) + " bytes that can be flashed") {}

}  // namespace ht32
