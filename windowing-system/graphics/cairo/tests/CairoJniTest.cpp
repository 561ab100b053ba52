// The natives of the Cairo backend, and saving an image through Java, on the
// embedded Java virtual machine.

#include <cairo.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "com_harlix_graphics_cairo_CairoBitmap.h"
#include "com_harlix_graphics_cairo_CairoFontFace.h"
#include "com_harlix_graphics_cairo_CairoGraphicsSystem.h"
#include "com_harlix_graphics_cairo_CairoScaledFont.h"
#include "com_harlix_graphics_render_commands_NativeRenderCommandExecutor.h"
#include "graphics/RenderCommandWriter.h"
#include "jvm/EmbeddedJvm.h"
#include "windowing-system/graphics/cairo/CairoResources.h"
#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"
#include "windowing-system/graphics/core/NativeRenderCommandSurfaces.h"

namespace harlix::testing {
namespace {

using graphics::NativeRenderCommandResource;

constexpr int32_t IMAGE = 1;
constexpr int32_t LISTENER = 2;

template <class T>
T* at(jlong address) {
    return reinterpret_cast<T*>(static_cast<intptr_t>(address));
}

jlong addressOf(const void* pointer) {
    return static_cast<jlong>(reinterpret_cast<intptr_t>(pointer));
}

// What the Java side recorded of the last ImageUtilities.savePng call.
struct SavedPng {
    std::u16string path;
    jlong byteCount;
    jint format;
    jint width;
    jint height;
};

// Java calls below are each followed by a look for a Java exception, as JNI wants.
void expectNoJavaException(JNIEnv* env) {
    EXPECT_FALSE(env->ExceptionCheck());
}

SavedPng lastSavedPng(JNIEnv* env) {
    jclass utilities = env->FindClass("com/harlix/graphics/util/ImageUtilities");
    jobject list = env->CallStaticObjectMethod(
            utilities, env->GetStaticMethodID(utilities, "savedPngs", "()Ljava/util/List;"));
    expectNoJavaException(env);
    jclass listClass = env->FindClass("java/util/List");
    const jint size = env->CallIntMethod(list, env->GetMethodID(listClass, "size", "()I"));
    expectNoJavaException(env);
    EXPECT_GT(size, 0);
    jobject saved = env->CallObjectMethod(list, env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;"),
                                          size - 1);
    expectNoJavaException(env);
    jclass savedClass = env->GetObjectClass(saved);
    auto path = static_cast<jstring>(
            env->CallObjectMethod(saved, env->GetMethodID(savedClass, "path", "()Ljava/lang/String;")));
    expectNoJavaException(env);
    const jchar* chars = env->GetStringChars(path, nullptr);
    std::u16string text(reinterpret_cast<const char16_t*>(chars), env->GetStringLength(path));
    env->ReleaseStringChars(path, chars);
    auto intOf = [&](const char* name) {
        const jint value = env->CallIntMethod(saved, env->GetMethodID(savedClass, name, "()I"));
        expectNoJavaException(env);
        return value;
    };
    const jlong byteCount = env->CallLongMethod(saved, env->GetMethodID(savedClass, "byteCount", "()J"));
    expectNoJavaException(env);
    return {text, byteCount, intOf("format"), intOf("width"), intOf("height")};
}

jint completedTasks(JNIEnv* env, jobject listener) {
    jclass listenerClass = env->GetObjectClass(listener);
    const jint count = env->CallIntMethod(listener, env->GetMethodID(listenerClass, "completedTasks", "()I"));
    expectNoJavaException(env);
    return count;
}

class CairoJniTest : public ::testing::Test {
protected:
    CairoJniTest()
        : env(jniEnv()),
          executor(Java_com_harlix_graphics_cairo_CairoGraphicsSystem_createNativeRenderCommandExecutor(
                  env, nullptr)),
          directory(std::filesystem::temp_directory_path() /
                    ("harlix-cairo-jni-test-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(directory);
    }
    ~CairoJniTest() override {
        Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_deleteNativeRenderCommandExecutor(
                env, nullptr, executor);
        std::filesystem::remove_all(directory);
    }

    jobject registerListener() {
        jclass listenerClass = env->FindClass("com/harlix/graphics/render_commands/RecordingAsyncListener");
        jobject listener = env->NewObject(listenerClass, env->GetMethodID(listenerClass, "<init>", "()V"));
        Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_registerAsyncListener(
                env, nullptr, executor, LISTENER, listener);
        return listener;
    }
    void execute(const RenderCommandWriter& writer) {
        Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_executeRenderCommands(
                env, nullptr, executor, addressOf(writer.data().data()),
                static_cast<jlong>(writer.data().size()), static_cast<jint>(writer.commandCount()));
        ASSERT_FALSE(env->ExceptionCheck());
    }
    std::u16string pathIn(const std::u16string& name) const {
        std::u16string path(directory.u16string());
        return path + u"/" + name;
    }

    JNIEnv* env;
    jlong executor;
    std::filesystem::path directory;
};

TEST_F(CairoJniTest, AnImageIsSavedAsPngByJavaAndTheListenerTold) {
    jobject listener = registerListener();
    const std::u16string path = pathIn(u"frame.png");
    RenderCommandWriter writer;
    writer.createOffScreenImage(IMAGE, 100, 50, graphics::BITMAP_FORMAT_ARGB32)
            .saveToPng(IMAGE, path, LISTENER);
    execute(writer);

    const SavedPng saved = lastSavedPng(env);
    EXPECT_EQ(saved.path, path);
    EXPECT_EQ(saved.byteCount, 20000);
    EXPECT_EQ(saved.format, 0);
    EXPECT_EQ(saved.width, 100);
    EXPECT_EQ(saved.height, 50);
    EXPECT_EQ(completedTasks(env, listener), 1);
    std::ifstream file(directory / "frame.png", std::ios::binary);
    std::string signature(8, '\0');
    file.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
}

TEST_F(CairoJniTest, APathOutsideTheBasicPlaneReachesJavaWhole) {
    jobject listener = registerListener();
    const std::u16string path = pathIn(u"\U0001F600.png");
    RenderCommandWriter writer;
    writer.createOffScreenImage(IMAGE, 2, 3, graphics::BITMAP_FORMAT_A8).saveToPng(IMAGE, path, LISTENER);
    execute(writer);
    const SavedPng saved = lastSavedPng(env);
    EXPECT_EQ(saved.path, path);
    EXPECT_EQ(saved.byteCount, 12);  // cairo's A8 rows are 4 bytes for 2 pixels
    EXPECT_EQ(saved.format, 2);
    EXPECT_EQ(completedTasks(env, listener), 1);
}

// A Java failure stops the stream as every other does: logged, with Java's
// exception left pending for the caller and no further JNI call made.
TEST_F(CairoJniTest, AFailedSaveStopsTheStreamWithJavasExceptionPending) {
    jobject listener = registerListener();
    RenderCommandWriter writer;
    writer.createOffScreenImage(IMAGE, 4, 4, graphics::BITMAP_FORMAT_ARGB32)
            .saveToPng(IMAGE, pathIn(u"missing/frame.png"), LISTENER)
            .deleteResource(IMAGE)
            .saveToPng(IMAGE, pathIn(u"frame.png"), LISTENER);
    ::testing::internal::CaptureStdout();
    Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_executeRenderCommands(
            env, nullptr, executor, addressOf(writer.data().data()), static_cast<jlong>(writer.data().size()),
            static_cast<jint>(writer.commandCount()));
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(takePendingException(env), "");
    EXPECT_NE(output.find(" error] Error executing render commands: ImageUtilities.savePng failed with a "
                          "Java exception\n"),
              std::string::npos)
            << output;
    EXPECT_EQ(completedTasks(env, listener), 0);
    EXPECT_FALSE(std::filesystem::exists(directory / "frame.png"));
}

// cairo keeps one toy face per family, slant and weight: every call hands
// out a reference of its own, which the caller releases.
TEST(CairoGraphicsSystemJniTest, EveryToyFontFaceCallHandsOutAReference) {
    JNIEnv* env = jniEnv();
    auto* first = at<cairo_font_face_t>(
            Java_com_harlix_graphics_cairo_CairoGraphicsSystem_getToyFontFace(env, nullptr));
    const unsigned references = cairo_font_face_get_reference_count(first);
    auto* second = at<cairo_font_face_t>(
            Java_com_harlix_graphics_cairo_CairoGraphicsSystem_getToyFontFace(env, nullptr));
    EXPECT_EQ(cairo_font_face_get_reference_count(second), references + 1);
    EXPECT_EQ(cairo_font_face_status(second), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_font_face_get_type(second), CAIRO_FONT_TYPE_TOY);
    EXPECT_STREQ(cairo_toy_font_face_get_family(second), "");
    Java_com_harlix_graphics_cairo_CairoFontFace_destroyFont(env, nullptr, addressOf(second));
    EXPECT_EQ(cairo_font_face_get_reference_count(first), references);
    EXPECT_EQ(cairo_font_face_status(first), CAIRO_STATUS_SUCCESS);
    Java_com_harlix_graphics_cairo_CairoFontFace_destroyFont(env, nullptr, addressOf(first));
}

TEST(CairoBitmapJniTest, AnImageDrawsIntoTheCallersPixels) {
    JNIEnv* env = jniEnv();
    std::vector<uint32_t> pixels(3 * 2, 0);
    auto* image = at<NativeRenderCommandResource>(
            Java_com_harlix_graphics_cairo_CairoBitmap_createNativeOffScreenImage(
                    env, nullptr, addressOf(pixels.data()), 3, 2, graphics::BITMAP_FORMAT_ARGB32));
    auto* drawable = dynamic_cast<graphics::NativeRenderCommandOffScreenImage*>(image);
    ASSERT_NE(drawable, nullptr);
    graphics::NativeRenderCommandGraphicsOutput* output = drawable->createGraphicsOutput();
    output->doSetColor({0, 0, 1, 1});
    output->paint();
    delete output;
    delete image;
    EXPECT_EQ(pixels, std::vector<uint32_t>(6, 0xFF0000FF));
}

TEST(CairoFontJniTest, WrappersHoldJavasFontsWithoutOwningThem) {
    JNIEnv* env = jniEnv();
    cairo_font_face_t* face =
            cairo_toy_font_face_create("", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t size;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&size, 12, 12);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_options_destroy(options);

    auto* faceWrapper = at<NativeRenderCommandResource>(
            Java_com_harlix_graphics_cairo_CairoFontFace_createNativeFontFace(env, nullptr, addressOf(face)));
    auto* fontWrapper = at<NativeRenderCommandResource>(
            Java_com_harlix_graphics_cairo_CairoScaledFont_createNativeScaledFont(env, nullptr,
                                                                                  addressOf(font)));
    EXPECT_EQ(dynamic_cast<graphics::CairoNativeFontFace&>(*faceWrapper).getCairoFontFace(), face);
    EXPECT_EQ(dynamic_cast<graphics::CairoNativeScaledFont&>(*fontWrapper).getCairoScaledFont(), font);
    const unsigned faceReferences = cairo_font_face_get_reference_count(face);
    const unsigned fontReferences = cairo_scaled_font_get_reference_count(font);
    delete faceWrapper;
    delete fontWrapper;
    EXPECT_EQ(cairo_font_face_get_reference_count(face), faceReferences);
    EXPECT_EQ(cairo_scaled_font_get_reference_count(font), fontReferences);
    cairo_scaled_font_destroy(font);
    cairo_font_face_destroy(face);
}

}  // namespace
}  // namespace harlix::testing
