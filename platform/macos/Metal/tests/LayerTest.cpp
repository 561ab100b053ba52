// The Metal layer: its properties and the drawables it hands out.

#include <EGL/egl.h>
#include <GL/glcorearb.h>

#include <set>

#include "MetalTest.h"

namespace standin::metal::test {

namespace {

class LayerTest : public MetalTest {};

TEST_F(LayerTest, ANewLayerHasThePlatformsDefaults) {
    ns::CAMetalLayer* layer = ns::CAMetalLayer::layer();
    EXPECT_EQ(layer->device(), nullptr);
    EXPECT_EQ(layer->pixelFormat(), MTLPixelFormatBGRA8Unorm);
    EXPECT_EQ(layer->drawableSize().width, 0);
    EXPECT_EQ(layer->drawableSize().height, 0);
    EXPECT_TRUE(layer->framebufferOnly());
    EXPECT_EQ(layer->nextDrawable(), nullptr);
}

TEST_F(LayerTest, TheLayerHoldsItsDevice) {
    ns::CAMetalLayer* layer = makeLayer(1, 1);
    ns::MTLDevice* device = layer->device();
    EXPECT_EQ(device->retainCount(), 2u) << "the layer's and the test pool's";
    layer->setDevice(nullptr);
    EXPECT_EQ(device->retainCount(), 1u);
}

struct DrawableCase {
    const char* name;
    double width;
    double height;
    MTLPixelFormat format;
    std::uint32_t textureWidth;
    std::uint32_t textureHeight;
    std::uint32_t glInternalFormat;
};

class LayerDrawableTest : public MetalTest, public ::testing::WithParamInterface<DrawableCase> {};

TEST_P(LayerDrawableTest, TheTextureHasTheLayersWholeSizeAndFormat) {
    const DrawableCase& expected = GetParam();
    ns::CAMetalLayer* layer = makeLayer(expected.width, expected.height, expected.format);

    ns::CAMetalDrawable* drawable = layer->nextDrawable();

    ASSERT_NE(drawable, nullptr);
    EXPECT_EQ(drawable->layer(), layer);
    ns::MTLTexture* texture = drawable->texture();
    EXPECT_EQ(texture->device(), layer->device());
    EXPECT_EQ(texture->width(), expected.textureWidth);
    EXPECT_EQ(texture->height(), expected.textureHeight);
    EXPECT_EQ(texture->pixelFormat(), expected.format);
    EXPECT_EQ(texture->glTarget(), static_cast<std::uint32_t>(GL_TEXTURE_2D));
    EXPECT_EQ(texture->glInternalFormat(), expected.glInternalFormat);

    // GL agrees, in the context that a GL library would use.
    ns::MTLCommandQueue* queue = layer->device()->newCommandQueue();
    ASSERT_TRUE(queue->makeContextCurrent());
    auto bindTexture = reinterpret_cast<PFNGLBINDTEXTUREPROC>(eglGetProcAddress("glBindTexture"));
    auto getLevelParameter =
            reinterpret_cast<PFNGLGETTEXLEVELPARAMETERIVPROC>(eglGetProcAddress("glGetTexLevelParameteriv"));
    GLint width = 0, height = 0, internalFormat = 0;
    bindTexture(GL_TEXTURE_2D, texture->glTextureName());
    getLevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    getLevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    getLevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    bindTexture(GL_TEXTURE_2D, 0);
    eglMakeCurrent(layer->device()->eglDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    queue->release();
    EXPECT_EQ(width, static_cast<GLint>(expected.textureWidth));
    EXPECT_EQ(height, static_cast<GLint>(expected.textureHeight));
    EXPECT_EQ(internalFormat, static_cast<GLint>(expected.glInternalFormat));
}

INSTANTIATE_TEST_SUITE_P(
        Sizes, LayerDrawableTest,
        ::testing::Values(
                DrawableCase{"BGRA", 800, 600, MTLPixelFormatBGRA8Unorm, 800, 600, GL_RGBA8},
                DrawableCase{"RGBA", 3, 5, MTLPixelFormatRGBA8Unorm, 3, 5, GL_RGBA8},
                DrawableCase{"FractionsRoundedDown", 10.9, 1.5, MTLPixelFormatBGRA8Unorm, 10, 1, GL_RGBA8},
                DrawableCase{"BgraSrgb", 4, 4, MTLPixelFormatBGRA8Unorm_sRGB, 4, 4, GL_SRGB8_ALPHA8},
                DrawableCase{"RgbaSrgb", 4, 4, MTLPixelFormatRGBA8Unorm_sRGB, 4, 4, GL_SRGB8_ALPHA8}),
        [](const ::testing::TestParamInfo<DrawableCase>& info) { return std::string(info.param.name); });

struct NoDrawableCase {
    const char* name;
    double width;
    double height;
    bool withDevice;
};

class LayerWithoutDrawableTest : public MetalTest, public ::testing::WithParamInterface<NoDrawableCase> {};

TEST_P(LayerWithoutDrawableTest, GivesNone) {
    const NoDrawableCase& layerCase = GetParam();
    ns::CAMetalLayer* layer = makeLayer(layerCase.width, layerCase.height);
    if (!layerCase.withDevice) {
        layer->setDevice(nullptr);
    }
    EXPECT_EQ(layer->nextDrawable(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerWithoutDrawableTest,
                         ::testing::Values(NoDrawableCase{"NoDevice", 8, 8, false},
                                           NoDrawableCase{"NoWidth", 0, 8, true},
                                           NoDrawableCase{"BelowAPixelHigh", 8, 0.5, true}),
                         [](const ::testing::TestParamInfo<NoDrawableCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LayerTest, InjectedFailuresTakeTheNextDrawablesOnly) {
    ns::CAMetalLayer* layer = makeLayer(4, 4);
    failNextDrawables(2);
    EXPECT_EQ(layer->nextDrawable(), nullptr);
    EXPECT_EQ(layer->nextDrawable(), nullptr);
    EXPECT_NE(layer->nextDrawable(), nullptr);
}

TEST_F(LayerTest, EveryDrawableIsNewWithAnIdOfItsOwn) {
    ns::CAMetalLayer* first = makeLayer(4, 4);
    ns::CAMetalLayer* second = makeLayer(4, 4);
    std::set<std::uint64_t> ids;
    std::set<std::uint32_t> textures;
    for (ns::CAMetalLayer* layer : {first, second, first}) {
        ns::CAMetalDrawable* drawable = layer->nextDrawable();
        ids.insert(drawable->drawableID());
        textures.insert(drawable->texture()->glTextureName());
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(textures.size(), 3u);
}

TEST_F(LayerTest, ADrawableTakesTheSizeAtTheTimeItIsAskedFor) {
    ns::CAMetalLayer* layer = makeLayer(4, 4);
    ns::CAMetalDrawable* before = layer->nextDrawable();
    layer->setDrawableSize(CGSizeMake(6, 2));
    ns::CAMetalDrawable* after = layer->nextDrawable();
    EXPECT_EQ(before->texture()->width(), 4u);
    EXPECT_EQ(after->texture()->width(), 6u);
    EXPECT_EQ(after->texture()->height(), 2u);
}

using LayerDeathTest = LayerTest;

TEST_F(LayerDeathTest, AFormatTheLayerCannotHaveEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ns::CAMetalLayer* layer = ns::CAMetalLayer::layer();
    EXPECT_DEATH(layer->setPixelFormat(static_cast<MTLPixelFormat>(115)), "cannot have the pixel format 115");
}

}  // namespace

}  // namespace standin::metal::test
