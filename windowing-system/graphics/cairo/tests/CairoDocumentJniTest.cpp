// PDF and SVG documents through the cairo binding, on the embedded Java
// virtual machine. cairo writes a document as its surface is finished, and a
// write that failed shows only in the status the surface is finished with.

#include <cairo.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "PendingJavaException.h"
#include "com_harlix_graphics_cairo_CairoPdfSurface.h"
#include "com_harlix_graphics_cairo_CairoSurface.h"
#include "com_harlix_graphics_cairo_CairoSvgSurface.h"
#include "jvm/EmbeddedJvm.h"
#include "windowing-system/graphics/cairo/CairoJniAddresses.h"

namespace harlix::testing {
namespace {

using graphics::fromAddress;

struct DocumentCase {
    const char* name;
    jlong (*create)(JNIEnv* env, jclass, jstring path, jdouble width, jdouble height);
    // What the document's file begins with.
    std::string signature;

    friend void PrintTo(const DocumentCase& row, std::ostream* out) { *out << row.name; }
};

// /dev/full opens as any file does, and refuses every write as a full disk does.
constexpr const char* FULL_DEVICE = "/dev/full";

class CairoDocumentTest : public ::testing::TestWithParam<DocumentCase> {
protected:
    CairoDocumentTest() : env(jniEnv()) {}

    jlong create(const std::string& path) {
        LocalFrame frame(env);
        const jlong document = GetParam().create(env, nullptr, env->NewStringUTF(path.c_str()), 200, 100);
        EXPECT_EQ(takePendingJavaException(env), PendingJavaException{});
        return document;
    }
    void dispose(jlong document) {
        Java_com_harlix_graphics_cairo_CairoSurface_dispose(env, nullptr, document);
    }

    JNIEnv* const env;
};

void drawOn(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
    cairo_rectangle(cr, 10, 10, 50, 30);
    cairo_fill(cr);
}

void drawOn(jlong document) {
    cairo_t* cr = cairo_create(fromAddress<cairo_surface_t>(document));
    drawOn(cr);
    cairo_destroy(cr);
}

TEST_P(CairoDocumentTest, IsWrittenWhenDisposedOf) {
    const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("harlix-document-" + std::to_string(getpid()));
    const jlong document = create(file);
    drawOn(document);
    dispose(document);
    EXPECT_EQ(takePendingJavaException(env), PendingJavaException{});
    std::ifstream written(file, std::ios::binary);
    std::string start(GetParam().signature.size(), '\0');
    written.read(start.data(), static_cast<std::streamsize>(start.size()));
    EXPECT_EQ(start, GetParam().signature);
    std::filesystem::remove(file);
}

TEST_P(CairoDocumentTest, AFileThatTakesNoWriteIsReportedWhenDisposedOf) {
    const jlong document = create(FULL_DEVICE);
    drawOn(document);
    dispose(document);
    EXPECT_EQ(takePendingJavaException(env), cairoException("error while writing to output stream"));
}

// The document is finished only with the last reference: a context that
// still holds it goes on drawing on it.
TEST_P(CairoDocumentTest, IsLeftToAContextThatStillHoldsIt) {
    const jlong document = create(FULL_DEVICE);
    cairo_t* cr = cairo_create(fromAddress<cairo_surface_t>(document));
    dispose(document);
    EXPECT_EQ(takePendingJavaException(env), PendingJavaException{});
    drawOn(cr);
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
}

INSTANTIATE_TEST_SUITE_P(
        Documents, CairoDocumentTest,
        ::testing::Values(DocumentCase{"Pdf", Java_com_harlix_graphics_cairo_CairoPdfSurface_create, "%PDF-"},
                          DocumentCase{"Svg", Java_com_harlix_graphics_cairo_CairoSvgSurface_create,
                                       "<?xml"}),
        [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::testing
