#include <AppKit/NSImage.h>
#include <png.h>

#include <vector>

namespace ns {

NSImage* NSImage::alloc() {
    return new NSImage();
}

NSImage* NSImage::initWithContentsOfFile(NSString* path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    bool decoded = false;
    if (path != nullptr && png_image_begin_read_from_file(&image, path->UTF8String()) != 0) {
        image.format = PNG_FORMAT_RGBA;
        std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
        decoded = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    }
    png_image_free(&image);
    if (!decoded) {
        release();
        return nullptr;
    }
    mSize = NSMakeSize(image.width, image.height);
    return this;
}

NSImage* NSImage::initWithSize(NSSize size) {
    mSize = size;
    return this;
}

}  // namespace ns
