#pragma once

#include <QuartzCore/CAMetalLayer.h>

#include <string>

#include "Texture.h"

namespace standin::metal {

class Drawable final : public ns::CAMetalDrawable {
public:
    // Retains the layer and takes over the caller's reference to the texture.
    Drawable(ns::CAMetalLayer* layer, GLTexture* texture);

    ns::MTLTexture* texture() const override { return mTexture; }
    ns::CAMetalLayer* layer() const override { return mLayer; }
    std::uint64_t drawableID() const override { return mID; }
    void present() override { presentAs(""); }

    // Records the texture's content as a presented frame with the label of
    // the command buffer that presents it. A drawable is shown once: later
    // presents do nothing.
    void presentAs(const std::string& label);

private:
    ~Drawable() override;

    ns::CAMetalLayer* mLayer;
    GLTexture* mTexture;
    std::uint64_t mID;
    bool mPresented = false;
};

// How a command buffer presents a drawable: ours with its label, others by
// their own present().
void presentFromCommandBuffer(ns::MTLDrawable* drawable, const std::string& label);

}  // namespace standin::metal
