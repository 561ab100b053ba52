#include "Drawable.h"

#include <atomic>

#include "PresentedFrames.h"

namespace standin::metal {

namespace {

std::atomic<std::uint64_t> lastDrawableID{0};

}  // namespace

Drawable::Drawable(ns::CAMetalLayer* layer, GLTexture* texture)
    : mLayer(ns::retained(layer)), mTexture(texture), mID(lastDrawableID.fetch_add(1) + 1) {}

Drawable::~Drawable() {
    mTexture->release();
    mLayer->release();
}

void Drawable::presentAs(const std::string& label) {
    if (mPresented) {
        return;
    }
    mPresented = true;
    recordFrame(PresentedFrame{mLayer, mID, label, static_cast<std::uint32_t>(mTexture->width()),
                               static_cast<std::uint32_t>(mTexture->height()), mTexture->readBgra()});
}

void presentFromCommandBuffer(ns::MTLDrawable* drawable, const std::string& label) {
    if (auto* ours = dynamic_cast<Drawable*>(drawable)) {
        ours->presentAs(label);
    } else {
        drawable->present();
    }
}

}  // namespace standin::metal
