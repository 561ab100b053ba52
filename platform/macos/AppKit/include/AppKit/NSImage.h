#pragma once

#include <Foundation/Foundation.h>

namespace ns {

// An image read from a PNG file; its size in points is its size in pixels.
class NS_STANDIN_EXPORT NSImage : public NSObject {
public:
    static NSImage* alloc();
    // Frees itself and answers nil when the file cannot be read as a PNG image.
    NSImage* initWithContentsOfFile(NSString* path);
    // An empty image of the size, in points.
    NSImage* initWithSize(NSSize size);

    NSSize size() const { return mSize; }

private:
    NSImage() = default;

    NSSize mSize{};
};

}  // namespace ns
