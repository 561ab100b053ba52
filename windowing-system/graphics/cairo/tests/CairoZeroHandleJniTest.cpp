// A handle of 0 given to the cairo binding, on the embedded Java virtual
// machine: 0 is what the font loaders return when they fail, and a native that
// handed it to cairo as the object to work on would end the process. Each row
// calls one native with 0 where it names an object, with live objects
// everywhere else (LiveCairoObjects), and says what Java must find pending
// afterwards.

#include <cairo.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <ostream>
#include <string>

#include "LiveCairoObjects.h"
#include "PendingJavaException.h"
#include "com_harlix_graphics_cairo_CairoFontFace.h"
#include "com_harlix_graphics_cairo_CairoFontOptions.h"
#include "com_harlix_graphics_cairo_CairoGradientPattern.h"
#include "com_harlix_graphics_cairo_CairoGraphicsOutput.h"
#include "com_harlix_graphics_cairo_CairoMeshPattern.h"
#include "com_harlix_graphics_cairo_CairoPath.h"
#include "com_harlix_graphics_cairo_CairoPattern.h"
#include "com_harlix_graphics_cairo_CairoScaledFont.h"
#include "com_harlix_graphics_cairo_CairoSurface.h"
#include "jvm/EmbeddedJvm.h"

namespace harlix::testing {
namespace {

// Class name in the dotted form that Class.getName gives, not the slashed form that FindClass
// takes. The six expected values below share it.
constexpr const char* NULL_POINTER = "java.lang.NullPointerException";

// The message names the kind of object that was missing, so a row can tell which handle was
// refused and not just that one was. These constants must stay above the tables in the same file:
// the rows copy them during static initialization, which runs in order of definition within a file
// and in no fixed order between files.
const PendingJavaException NO_CONTEXT{NULL_POINTER, "no cairo context: the handle is 0"};
const PendingJavaException NO_SURFACE{NULL_POINTER, "no cairo surface: the handle is 0"};
const PendingJavaException NO_PATTERN{NULL_POINTER, "no cairo pattern: the handle is 0"};
const PendingJavaException NO_FONT_OPTIONS{NULL_POINTER, "no cairo font options: the handle is 0"};
const PendingJavaException NO_FONT_FACE{NULL_POINTER, "no cairo font face: the handle is 0"};
const PendingJavaException NO_SCALED_FONT{NULL_POINTER, "no cairo scaled font: the handle is 0"};
// Where cairo itself takes a null object as an error of the context.
const PendingJavaException CAIROS_NULL_POINTER = cairoException("NULL pointer");
// Default-constructed, it stands for no exception at all. Rows that expect it require the native
// to accept the 0 quietly.
const PendingJavaException NOTHING{};

// One row of the tables below. The name becomes the end of the test's name, so it may hold only
// letters, digits and underscores and must be unique within its table, or gtest refuses the suite.
struct ZeroHandleCase {
    const char* name;
    PendingJavaException expected;
    // A plain function pointer, so the lambdas in the tables can't capture anything: what a row
    // needs has to come through env and live. It returns nothing, so a row whose native has a
    // result must compare that result itself, inside the lambda.
    void (*call)(JNIEnv* env, const LiveCairoObjects& live);

    // gtest finds this through the argument's type and prints the row by its name in listings and
    // failures. Without it gtest would fall back to dumping the bytes of the struct, pointers
    // included.
    friend void PrintTo(const ZeroHandleCase& row, std::ostream* out) { *out << row.name; }
};

// The fixture holds no state. Rows from three tables run through the one test body, each as a test
// of its own.
class CairoZeroHandleTest : public ::testing::TestWithParam<ZeroHandleCase> {};

// A Java exception doesn't unwind C++ code: a native that throws one merely marks it pending and
// returns. Control therefore comes back here in either case, and the exception has to be asked for
// afterwards.
TEST_P(CairoZeroHandleTest, LeavesTheRowsExceptionPending) {
    // A JNIEnv belongs to one thread, so it is fetched inside the test and handed to the row, not
    // kept in the tables.
    JNIEnv* env = jniEnv();
    // Made anew for each row. An error stays in a cairo context for the rest of its life, so a
    // shared one would carry the failure of a row such as sourcePattern into defaultFontFace,
    // which needs a context without errors. The objects live until the end of the body, past the
    // check below.
    const LiveCairoObjects live;
    GetParam().call(env, live);
    EXPECT_EQ(takePendingJavaException(env), GetParam().expected);
}

// The graphics output's natives that take the context: all but init, create and dispose.
const ZeroHandleCase CONTEXT_CASES[] = {
        {"save", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // The argument after env is the class or object that the virtual machine passes to a
             // native. Called directly from C++ there is none, so it is null in these rows, which
             // work only with natives that don't need it. The 0 after it is the context's handle.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_save(env, nullptr, 0);
         }},
        {"restore", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_restore(env, nullptr, 0);
         }},
        {"clip", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_clip(env, nullptr, 0);
         }},
        {"clipPreserve", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_clipPreserve(env, nullptr, 0);
         }},
        {"resetClip", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_resetClip(env, nullptr, 0);
         }},
        {"scale", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // Factors of 2 keep the matrix invertible. A factor of 0 would be an error of its own
             // in cairo, and the row would no longer be about the handle alone.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_scale(env, nullptr, 0, 2, 2);
         }},
        {"translate", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_translate(env, nullptr, 0, 1, 1);
         }},
        {"rotate", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_rotate(env, nullptr, 0, 1);
         }},
        {"setColorPattern", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // JNI appends the parameter types to the name of an overloaded native: JJ is two
             // longs, here the context and the pattern. Both are 0, and the exception must be the
             // context's, so the context has to be checked first. The row sourcePattern calls the
             // same native with a live context and expects cairo's own error instead.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setColor__JJ(env, nullptr, 0, 0);
         }},
        {"setColorRgba", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // The other overload, a long followed by four doubles. The first 0 is the handle, and
             // 1, 0, 0, 1 is the colour.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setColor__JDDDD(env, nullptr, 0, 1, 0, 0, 1);
         }},
        {"setSourceSurface", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // The context and the surface are both 0, followed by the position 0, 0. As with
             // setColorPattern, the context's error has to win; sourceSurface covers the surface
             // alone.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setSourceSurface(env, nullptr, 0, 0, 0, 0);
         }},
        {"setImageFilter", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setImageFilter(env, nullptr, 0,
                                                                               CAIRO_FILTER_NEAREST);
         }},
        {"setLineWidth", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setLineWidth(env, nullptr, 0, 2);
         }},
        {"setMiterLimit", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setMiterLimit(env, nullptr, 0, 4);
         }},
        {"setTolerance", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setTolerance(env, nullptr, 0, 0.5);
         }},
        {"setDash", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // The dash array is null as well, and the pending exception must still be the one for
             // the context.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setDash(env, nullptr, 0, nullptr, 0);
         }},
        {"setFillRule", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setFillRule(env, nullptr, 0,
                                                                            CAIRO_FILL_RULE_EVEN_ODD);
         }},
        {"setLineCap", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setLineCap(env, nullptr, 0,
                                                                           CAIRO_LINE_CAP_ROUND);
         }},
        {"setLineJoin", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setLineJoin(env, nullptr, 0,
                                                                            CAIRO_LINE_JOIN_ROUND);
         }},
        {"setOperator", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setOperator(env, nullptr, 0,
                                                                            CAIRO_OPERATOR_SOURCE);
         }},
        {"setAntialiasMode", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setAntialiasMode(env, nullptr, 0,
                                                                                 CAIRO_ANTIALIAS_NONE);
         }},
        {"newPath", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_newPath(env, nullptr, 0);
         }},
        {"newSubPath", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_newSubPath(env, nullptr, 0);
         }},
        {"closePath", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_closePath(env, nullptr, 0);
         }},
        {"moveTo", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_moveTo(env, nullptr, 0, 1, 1);
         }},
        {"relMoveTo", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // With a real context, a relative move before there is a current point is an error in
             // cairo. Here there is no context to hold either a point or an error, so the row
             // expects the same exception as moveTo.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_relMoveTo(env, nullptr, 0, 1, 1);
         }},
        {"lineTo", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_lineTo(env, nullptr, 0, 1, 1);
         }},
        {"relLineTo", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_relLineTo(env, nullptr, 0, 1, 1);
         }},
        {"rectangle", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_rectangle(env, nullptr, 0, 1, 1, 4, 4);
         }},
        {"arc", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_arc(env, nullptr, 0, 8, 8, 4, 0, 3);
         }},
        {"arcNegative", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // The angles are swapped against the arc row because this one runs towards smaller
             // angles: from 3 down to 0 is the same arc backwards. Given 0 and 3, cairo would take
             // 2π from the 3 and draw from 0 down to about -3.28, the other part of the circle.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_arcNegative(env, nullptr, 0, 8, 8, 4, 3, 0);
         }},
        {"curveTo", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_curveTo(env, nullptr, 0, 1, 2, 3, 4, 5, 6);
         }},
        {"relCurveTo", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_relCurveTo(env, nullptr, 0, 1, 2, 3, 4, 5, 6);
         }},
        {"copyPath", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // The native still returns to C++ with its exception pending, so its result is
             // checked too. It must be 0, the handle of no path. EXPECT_EQ doesn't stop the test,
             // so the exception is compared even if this fails.
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoGraphicsOutput_copyPath(env, nullptr, 0), 0);
         }},
        {"copyPathFlat", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoGraphicsOutput_copyPathFlat(env, nullptr, 0), 0);
         }},
        {"appendPath", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // Context and path are both 0, and the context is the one to be reported. The row
             // appendedPath has the path alone missing.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_appendPath(env, nullptr, 0, 0);
         }},
        {"fill", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_fill(env, nullptr, 0);
         }},
        {"fillPreserve", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_fillPreserve(env, nullptr, 0);
         }},
        {"stroke", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_stroke(env, nullptr, 0);
         }},
        {"strokePreserve", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_strokePreserve(env, nullptr, 0);
         }},
        {"paint", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_paint(env, nullptr, 0);
         }},
        {"paintWithAlpha", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_paintWithAlpha(env, nullptr, 0, 0.5);
         }},
        {"mask", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // The first 0 is the context, the second the mask surface, and the last two the
             // position. The surface's turn comes in maskSurface, where the context is live.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_mask(env, nullptr, 0, 0, 0, 0);
         }},
        {"fillRectangle", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_fillRectangle(env, nullptr, 0, 0, 0, 4, 4, 1,
                                                                              0, 0, 1);
         }},
        {"getClipBounds", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // A null reference is expected, not an empty result. With an exception pending JNI
             // forbids nearly all of its calls, so a native that went on to build an object here
             // would break that rule.
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getClipBounds(env, nullptr, 0),
                       nullptr);
         }},
        {"getFloatClipBounds", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getFloatClipBounds(env, nullptr, 0),
                       nullptr);
         }},
        {"getFillExtents", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getFillExtents(env, nullptr, 0),
                       nullptr);
         }},
        {"getStrokeExtents", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getStrokeExtents(env, nullptr, 0),
                       nullptr);
         }},
        {"isInFill", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // False alone proves little, since a point outside the shape gives it as well. The
             // pending exception is what tells a failed call from an answer.
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoGraphicsOutput_isInFill(env, nullptr, 0, 1, 1),
                       JNI_FALSE);
         }},
        {"isInStroke", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoGraphicsOutput_isInStroke(env, nullptr, 0, 1, 1),
                       JNI_FALSE);
         }},
        {"convertPositionToSurfacePosition", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // The last argument is null too, so the handle has to be refused before the native
             // reads or writes any position.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_convertPositionToSurfacePosition(env, nullptr,
                                                                                                 0, nullptr);
         }},
        {"setFontFace", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects& live) {
             // The face is a live one, so the context is the only handle missing. A face of 0
             // would be no error in itself, as defaultFontFace shows.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setFontFace(env, nullptr, 0, live.fontFace());
         }},
        {"setFontSize", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setFontSize(env, nullptr, 0, 12);
         }},
        {"setScaledFont", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // Unlike the setFontFace row, this one leaves both handles 0. It passes only if the
             // context is looked at before the font.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setScaledFont(env, nullptr, 0, 0);
         }},
        {"getFontExtents", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getFontExtents(env, nullptr, 0),
                       nullptr);
         }},
        {"getTextExtents", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // The text is null besides the handle. JNI doesn't allow the characters of a null
             // string to be fetched, so the handle must be checked before the text is read. The
             // same goes for showText and drawText below.
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getTextExtents(env, nullptr, 0,
                                                                                         nullptr),
                       nullptr);
         }},
        {"showText", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_showText(env, nullptr, 0, nullptr);
         }},
        {"drawText", NO_CONTEXT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_drawText(env, nullptr, 0, nullptr, 1, 0, 10,
                                                                         1, 1, 1, 1);
         }},
};

// The lambda puts the row's name at the end of the test's name, as in
// Context/CairoZeroHandleTest.LeavesTheRowsExceptionPending/save. Without it gtest would number
// the rows, and a row inserted in the middle would rename those after it.
INSTANTIATE_TEST_SUITE_P(Context, CairoZeroHandleTest, ::testing::ValuesIn(CONTEXT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The natives whose handle is a surface, a pattern, font options, a font face or a scaled font.
// Each row must expect the constant for the kind of object that is 0, which isn't always the class
// the native belongs to: scaledFontOfNoFace calls a scaled font's native and expects the font
// face's message.
const ZeroHandleCase OBJECT_CASES[] = {
        {"flush", NO_SURFACE,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoSurface_flush(env, nullptr, 0);
         }},
        {"markDirty", NO_SURFACE,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoSurface_markDirty(env, nullptr, 0);
         }},
        {"markDirtyRect", NO_SURFACE,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoSurface_markDirtyRect(env, nullptr, 0, 0, 0, 1, 1);
         }},
        {"saveToPng", NO_SURFACE,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // The last argument is null as well, yet the missing surface is what must be
             // reported.
             Java_com_harlix_graphics_cairo_CairoSurface_saveToPng(env, nullptr, 0, nullptr);
         }},
        {"createNativeSurface", NO_SURFACE,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // Takes a handle and returns one. The 0 must come out as 0, so that Java never holds
             // a nonzero handle to a surface that doesn't exist.
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoSurface_createNativeSurface(env, nullptr, 0), 0);
         }},
        {"addColorStopRGB", NO_PATTERN,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // The first 0 is the pattern and the second the offset of the stop along the
             // gradient, which runs from 0 to 1. The colour follows.
             Java_com_harlix_graphics_cairo_CairoGradientPattern_addColorStopRGB(env, nullptr, 0, 0, 1, 0, 0);
         }},
        {"addColorStopRGBA", NO_PATTERN,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoGradientPattern_addColorStopRGBA(env, nullptr, 0, 0, 1, 0, 0,
                                                                                  1);
         }},
        {"beginPatch", NO_PATTERN,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoMeshPattern_beginPatch(env, nullptr, 0);
         }},
        {"endPatch", NO_PATTERN,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // On a live mesh, ending a patch that was never begun is an error in cairo, and so is
             // a moveTo, lineTo or curveTo outside one. These rows need no beginPatch before them,
             // because the missing pattern has to be found first.
             Java_com_harlix_graphics_cairo_CairoMeshPattern_endPatch(env, nullptr, 0);
         }},
        {"meshMoveTo", NO_PATTERN,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // The native is plain moveTo, like the graphics output's. The prefix in the row's
             // name keeps the two apart when tests are picked by name.
             Java_com_harlix_graphics_cairo_CairoMeshPattern_moveTo(env, nullptr, 0, 1, 1);
         }},
        {"meshLineTo", NO_PATTERN,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoMeshPattern_lineTo(env, nullptr, 0, 1, 1);
         }},
        {"meshCurveTo", NO_PATTERN,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoMeshPattern_curveTo(env, nullptr, 0, 1, 2, 3, 4, 5, 6);
         }},
        {"setCornerColor", NO_PATTERN,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // The first 0 is the pattern and the second the number of the corner, which cairo
             // counts from 0 to 3.
             Java_com_harlix_graphics_cairo_CairoMeshPattern_setCornerColor(env, nullptr, 0, 0, 1, 0, 0, 1);
         }},
        {"setAntialiasModeOption", NO_FONT_OPTIONS,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // cairo's setters for font options return nothing and have no context to leave an
             // error in, so the exception these rows expect can come only from the binding's own
             // check.
             Java_com_harlix_graphics_cairo_CairoFontOptions_setAntialiasMode(env, nullptr, 0,
                                                                              CAIRO_ANTIALIAS_GRAY);
         }},
        {"setHintMetrics", NO_FONT_OPTIONS,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoFontOptions_setHintMetrics(env, nullptr, 0,
                                                                            CAIRO_HINT_METRICS_ON);
         }},
        {"setHintStyle", NO_FONT_OPTIONS,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoFontOptions_setHintStyle(env, nullptr, 0,
                                                                          CAIRO_HINT_STYLE_FULL);
         }},
        {"setSubPixelOrder", NO_FONT_OPTIONS,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoFontOptions_setSubPixelOrder(env, nullptr, 0,
                                                                              CAIRO_SUBPIXEL_ORDER_RGB);
         }},
        {"getAntialiasMode", NO_FONT_OPTIONS,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // The four getters compare no result. They return a cairo enumeration in which 0 is a
             // real value, the default one, so a 0 would not show that the call had failed. The
             // pending exception does.
             Java_com_harlix_graphics_cairo_CairoFontOptions_getAntialiasMode(env, nullptr, 0);
         }},
        {"getHintMetrics", NO_FONT_OPTIONS,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoFontOptions_getHintMetrics(env, nullptr, 0);
         }},
        {"getHintStyle", NO_FONT_OPTIONS,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoFontOptions_getHintStyle(env, nullptr, 0);
         }},
        {"getSubPixelOrder", NO_FONT_OPTIONS,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoFontOptions_getSubPixelOrder(env, nullptr, 0);
         }},
        {"createNativeFontFace", NO_FONT_FACE,
         [](JNIEnv* env, const LiveCairoObjects&) {
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoFontFace_createNativeFontFace(env, nullptr, 0), 0);
         }},
        {"scaledFontOfNoFace", NO_FONT_FACE,
         [](JNIEnv* env, const LiveCairoObjects& live) {
             // This native takes two handles, so it has two rows. Here the face is 0 and the
             // options are live; 12 is the size.
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoScaledFont_create(env, nullptr, 0,
                                                                             live.fontOptions(), 12),
                       0);
         }},
        {"scaledFontWithNoOptions", NO_FONT_OPTIONS,
         [](JNIEnv* env, const LiveCairoObjects& live) {
             // The reverse of the row above: a live face and options of 0. The exception must name
             // the options, so a check that blamed the face for either handle would fail here.
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoScaledFont_create(env, nullptr, live.fontFace(), 0,
                                                                             12),
                       0);
         }},
        {"scaledFontExtents", NO_SCALED_FONT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoScaledFont_getFontExtents(env, nullptr, 0),
                       nullptr);
         }},
        {"scaledFontTextExtents", NO_SCALED_FONT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // The text is null as in the context's getTextExtents row, but the handle is that of
             // a scaled font, and so is the message expected.
             EXPECT_EQ(
                     Java_com_harlix_graphics_cairo_CairoScaledFont_getTextExtents(env, nullptr, 0, nullptr),
                     nullptr);
         }},
        {"createNativeScaledFont", NO_SCALED_FONT,
         [](JNIEnv* env, const LiveCairoObjects&) {
             EXPECT_EQ(Java_com_harlix_graphics_cairo_CairoScaledFont_createNativeScaledFont(env, nullptr, 0),
                       0);
         }},
};

// Runs the same test body over the second table. The prefix must differ from those of the other
// tables, since it keeps the full test names distinct.
INSTANTIATE_TEST_SUITE_P(Objects, CairoZeroHandleTest, ::testing::ValuesIn(OBJECT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Releasing 0 releases nothing, as free does; and where the object is one that
// cairo is given to use, cairo's own check of it for null reports the error.
const ZeroHandleCase PASSED_ON_CASES[] = {
        {"disposeContext", NOTHING,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // cairo's destroy functions accept null and do nothing, and the binding has to be
             // just as quiet. An exception here would reach Java code that is merely cleaning up
             // after a failed creation.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_dispose(env, nullptr, 0);
         }},
        {"disposeSurface", NOTHING,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoSurface_dispose(env, nullptr, 0);
         }},
        {"disposePattern", NOTHING,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoPattern_dispose(env, nullptr, 0);
         }},
        {"disposePath", NOTHING,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // A path is plain data without a reference count, unlike contexts, surfaces and
             // patterns, but releasing 0 follows the same rule.
             Java_com_harlix_graphics_cairo_CairoPath_dispose(env, nullptr, 0);
         }},
        {"destroyFontOptions", NOTHING,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoFontOptions_destroy(env, nullptr, 0);
         }},
        {"destroyFont", NOTHING,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoFontFace_destroyFont(env, nullptr, 0);
         }},
        {"disposeScaledFont", NOTHING,
         [](JNIEnv* env, const LiveCairoObjects&) {
             Java_com_harlix_graphics_cairo_CairoScaledFont_dispose(env, nullptr, 0);
         }},
        {"createOnNoSurface", CAIROS_NULL_POINTER,
         [](JNIEnv* env, const LiveCairoObjects&) {
             // Given a null surface, cairo_create returns not null but a context already in error,
             // whose status is the null pointer one. The row expects that error, not the
             // NO_SURFACE that the surface's own natives give.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_create(env, nullptr, 0);
         }},
        {"sourcePattern", CAIROS_NULL_POINTER,
         [](JNIEnv* env, const LiveCairoObjects& live) {
             // The same native as in setColorPattern, now with a live context. cairo can record
             // the error there, and the binding must turn that status into a Java exception.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setColor__JJ(env, nullptr, live.context(), 0);
         }},
        {"sourceSurface", CAIROS_NULL_POINTER,
         [](JNIEnv* env, const LiveCairoObjects& live) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setSourceSurface(env, nullptr, live.context(),
                                                                                 0, 0, 0);
         }},
        {"maskSurface", CAIROS_NULL_POINTER,
         [](JNIEnv* env, const LiveCairoObjects& live) {
             // Only the surface is missing here; the last two zeros are its position.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_mask(env, nullptr, live.context(), 0, 0, 0);
         }},
        {"appendedPath", CAIROS_NULL_POINTER,
         [](JNIEnv* env, const LiveCairoObjects& live) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_appendPath(env, nullptr, live.context(), 0);
         }},
        {"scaledFontToSet", CAIROS_NULL_POINTER,
         [](JNIEnv* env, const LiveCairoObjects& live) {
             // A scaled font of 0 is an error, whereas the font face of 0 in the next row is not.
             // The two setters must not be made to treat 0 alike.
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setScaledFont(env, nullptr, live.context(),
                                                                              0);
         }},
        // No face is cairo's default face.
        {"defaultFontFace", NOTHING,
         [](JNIEnv* env, const LiveCairoObjects& live) {
             Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setFontFace(env, nullptr, live.context(), 0);
             // No pending exception could also mean that cairo recorded an error which the binding
             // didn't pass on. Reading the status of the same context rules that out, since an
             // error would still be there.
             EXPECT_EQ(cairo_status(live.cairoContext()), CAIRO_STATUS_SUCCESS);
         }},
};

// A table runs only through a line like this one. A row added to an existing table is picked up by
// itself, but a new table needs its own instantiation with its own prefix.
INSTANTIATE_TEST_SUITE_P(PassedOn, CairoZeroHandleTest, ::testing::ValuesIn(PASSED_ON_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::testing
