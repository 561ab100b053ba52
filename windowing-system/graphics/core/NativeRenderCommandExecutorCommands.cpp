// The command table: how each render command reads its operands and what it
// calls. Operands are read into locals first, in stream order, because the
// order in which call arguments are evaluated is unspecified.

#include <array>
#include <cmath>
#include <cstdint>

#include "base/core/System.h"
#include "windowing-system/graphics/core/CustomNativeRenderCommandResource.h"
#include "windowing-system/graphics/core/LittleEndianRead.h"
#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"
#include "windowing-system/graphics/core/RenderCommand.h"
#include "windowing-system/graphics/core/Utf8Text.h"

namespace harlix::graphics {

namespace {

using base::core::StringBuilder;

// Typed reads of the little-endian operands of one command.
class Operands {
public:
    explicit Operands(base::core::MemoryInputStream& in) : in(in) {}

    int32_t i32() { return readLittleEndian<int32_t>(in); }
    int64_t i64() { return readLittleEndian<int64_t>(in); }
    float f32() { return readLittleEndian<float>(in); }
    double f64() { return readLittleEndian<double>(in); }
    bool boolean() { return in.readBool(); }
    base::core::String string() { return in.readBinaryString(); }
    NativeRenderCommandColor colour() {
        return NativeRenderCommandColor::fromARGB(readLittleEndian<uint32_t>(in));
    }
    template <size_t N>
    std::array<double, N> f64s() {
        std::array<double, N> values;
        for (double& value : values) {
            value = f64();
        }
        return values;
    }
    void* address() { return reinterpret_cast<void*>(static_cast<intptr_t>(i64())); }

private:
    base::core::MemoryInputStream& in;
};

}  // namespace

void NativeRenderCommandExecutor::executeCommand(uint32_t id) {
    Operands in(*commandStream);
    switch (id) {
        case SAVE:
            output().save();
            break;
        case RESTORE:
            output().restore();
            break;
        case CLIP:
            output().clip();
            break;
        case TRANSLATE: {
            const auto [tx, ty] = in.f64s<2>();
            output().translate(tx, ty);
            break;
        }
        case ROTATE:
            output().rotate(in.f64());
            break;
        case SCALE: {
            const auto [sx, sy] = in.f64s<2>();
            output().scale(sx, sy);
            break;
        }
        case SET_FONT_FACE:
            output().setFontFace(readResource<NativeRenderCommandFontFace>());
            break;
        case SET_ADJUSTED_COLOR: {
            const NativeRenderCommandColor colour = in.colour();
            output().doSetColor(output().adjustColor(colour));
            break;
        }
        case SET_EXACT_COLOR:
            output().doSetColor(in.colour());
            break;
        case SET_COLOR_PATTERN:
            output().setColorPattern(readResource<NativeRenderCommandPattern>());
            break;
        case SET_LINE_WIDTH:
            output().setLineWidth(in.f64());
            break;
        case SET_DASH:
            setDash();
            break;
        case SET_FILL_RULE:
            output().setFillRule(in.i32());
            break;
        case SET_LINE_CAP:
            output().setLineCap(static_cast<unsigned>(in.i32()));
            break;
        case SET_LINE_JOIN:
            output().setLineJoin(static_cast<unsigned>(in.i32()));
            break;
        case SET_MITER_LIMIT:
            output().setMiterLimit(in.f64());
            break;
        case SET_OPERATOR:
            output().setOperator(static_cast<unsigned>(in.i32()));
            break;
        case SET_ANTI_ALIAS_MODE:
            output().setAntiAliasMode(static_cast<unsigned>(in.i32()));
            break;
        case SET_TOLERANCE:
            output().setTolerance(in.f64());
            break;
        case NEW_PATH:
            output().newPath();
            break;
        case NEW_SUB_PATH:
            output().newSubPath();
            break;
        case COPY_PATH: {
            const int32_t newId = in.i32();
            registerResource(newId, output().copyPath());
            break;
        }
        case CLOSE_PATH:
            output().closePath();
            break;
        case MOVE_TO: {
            const auto [x, y] = in.f64s<2>();
            output().moveTo(x, y);
            break;
        }
        case REL_MOVE_TO: {
            const auto [dx, dy] = in.f64s<2>();
            output().relMoveTo(dx, dy);
            break;
        }
        case LINE_TO: {
            const auto [x, y] = in.f64s<2>();
            output().lineTo(x, y);
            break;
        }
        case REL_LINE_TO: {
            const auto [dx, dy] = in.f64s<2>();
            output().relLineTo(dx, dy);
            break;
        }
        case SET_COLOR_ADJUSTMENT: {
            const float p = in.f32();
            const float q = in.f32();
            output().setColorAdjustment((p - 50.0f) * -0.01f, (q - 50.0f) * 0.001f);
            break;
        }
        case ARC: {
            const auto [xc, yc, radius, angle1, angle2] = in.f64s<5>();
            output().arc(xc, yc, radius, angle1, angle2);
            break;
        }
        case ARC_NEGATIVE: {
            const auto [xc, yc, radius, angle1, angle2] = in.f64s<5>();
            output().arcNegative(xc, yc, radius, angle1, angle2);
            break;
        }
        case CURVE_TO: {
            const auto [x1, y1, x2, y2, x3, y3] = in.f64s<6>();
            output().curveTo(x1, y1, x2, y2, x3, y3);
            break;
        }
        case REL_CURVE_TO: {
            const auto [dx1, dy1, dx2, dy2, dx3, dy3] = in.f64s<6>();
            output().relCurveTo(dx1, dy1, dx2, dy2, dx3, dy3);
            break;
        }
        case RECTANGLE: {
            const auto [x, y, width, height] = in.f64s<4>();
            output().rectangle(x, y, width, height);
            break;
        }
        case FILL:
            output().fill();
            break;
        case FILL_PRESERVE:
            output().fillPreserve();
            break;
        case PAINT:
            output().paint();
            break;
        case PAINT_WITH_ALPHA:
            output().paintWithAlpha(in.f64());
            break;
        case ROUNDED_RECTANGLE: {
            const auto [x, y, width, height, radius] = in.f64s<5>();
            const int32_t corners = in.i32();
            output().roundedRectangle(x, y, width, height, radius, corners);
            break;
        }
        case EMBOSS_ROUNDED_RECTANGLE: {
            const auto [x, y, width, height, radius] = in.f64s<5>();
            const NativeRenderCommandColor light = in.colour();
            const NativeRenderCommandColor dark = in.colour();
            const int32_t corners = in.i32();
            output().embossRoundedRectangle(x, y, width, height, radius, light, dark, corners);
            break;
        }
        case CREATE_OFF_SCREEN_IMAGE: {
            const int32_t newId = in.i32();
            const int32_t width = in.i32();
            const int32_t height = in.i32();
            const auto format = static_cast<BitmapFormat>(in.i32());
            registerResource(newId, createOffScreenImage(static_cast<unsigned>(width),
                                                         static_cast<unsigned>(height), format));
            break;
        }
        case APPEND_PATH:
            output().appendPath(readResource<NativeRenderCommandPath>());
            break;
        case DELETE_RESOURCE:
            deleteResource(in.i32());
            break;
        case PAINT_OFFSCREEN_IMAGE: {
            auto* image = readResource<NativeRenderCommandOffScreenImage>();
            const auto [x, y] = in.f64s<2>();
            const int32_t filter = in.i32();
            output().paintOffscreenImage(image, x, y, filter);
            break;
        }
        case PAINT_OFFSCREEN_IMAGE_WITH_ALPHA: {
            auto* image = readResource<NativeRenderCommandOffScreenImage>();
            const auto [x, y, alpha] = in.f64s<3>();
            output().paintOffscreenImageWithAlpha(image, x, y, alpha);
            break;
        }
        case MASK_OFFSCREEN_IMAGE: {
            auto* image = readResource<NativeRenderCommandOffScreenImage>();
            const auto [x, y] = in.f64s<2>();
            output().maskOffscreenImage(image, x, y);
            break;
        }
        case SHIFT_AREA: {
            auto* image = readResource<NativeRenderCommandOffScreenImage>();
            const int32_t dx = in.i32();
            const int32_t dy = in.i32();
            const int32_t width = in.i32();
            const int32_t height = in.i32();
            image->shiftArea(dx, dy, width, height);
            break;
        }
        case SET_GRAPHICS_OUTPUT:
            currentOutput = readResource<NativeRenderCommandGraphicsOutput>();
            break;
        case CREATE_GRAPHICS_OUTPUT: {
            auto* surface = readResource<NativeRenderCommandDrawableSurface>();
            const int32_t newId = in.i32();
            registerResource(newId, surface->createGraphicsOutput());
            break;
        }
        case STROKE:
            output().stroke();
            break;
        case STROKE_PRESERVE:
            output().strokePreserve();
            break;
        case SET_SCALED_FONT:
            output().setScaledFont(readResource<NativeRenderCommandScaledFont>());
            break;
        case CREATE_LINEAR_GRADIENT: {
            const int32_t newId = in.i32();
            const auto [x0, y0, x1, y1] = in.f64s<4>();
            registerResource(newId, output().createLinearGradient(x0, y0, x1, y1));
            break;
        }
        case ADD_COLOR_STOP: {
            auto* gradient = readResource<NativeRenderCommandGradientPattern>();
            const double offset = in.f64();
            const NativeRenderCommandColor colour = in.colour();
            gradient->addColorStop(offset, colour);
            break;
        }
        case MASK: {
            auto* surface = readResource<NativeRenderCommandSurface>();
            const auto [x, y] = in.f64s<2>();
            output().mask(surface, x, y);
            break;
        }
        case CONVOLUTE:
            convolute();
            break;
        case DRAW_TEXT:
            drawText();
            break;
        case CREATE_RADIAL_GRADIENT: {
            const int32_t newId = in.i32();
            const auto [cx0, cy0, radius0, cx1, cy1, radius1] = in.f64s<6>();
            registerResource(newId, output().createRadialGradient(cx0, cy0, radius0, cx1, cy1, radius1));
            break;
        }
        case CREATE_MESH_PATTERN: {
            const int32_t newId = in.i32();
            registerResource(newId, output().createMeshPattern());
            break;
        }
        case BEGIN_PATCH:
            readResource<NativeRenderCommandMeshPattern>()->beginPatch();
            break;
        case SET_FONT_SIZE:
            output().setFontSize(in.f64());
            break;
        case SHOW_TEXT:
            showText();
            break;
        case DRAW_VERTICAL_TEXT:
            drawVerticalText();
            break;
        case ADD_FILL_RECT: {
            const float left = in.f32();
            const float top = in.f32();
            const float right = in.f32();
            const float bottom = in.f32();
            const auto argb = static_cast<uint32_t>(in.i32());
            fillRectBatch.push_back({left, top, right, bottom, argb});
            break;
        }
        case PAINT_STRIPED_RECT: {
            const int64_t x = in.i64();
            const int64_t y = in.i64();
            const int32_t width = in.i32();
            const int32_t height = in.i32();
            const NativeRenderCommandColor a = in.colour();
            const NativeRenderCommandColor b = in.colour();
            const int64_t offset = in.i64();
            const int32_t stripeWidth = in.i32();
            output().paintStripedRect(x, y, width, height, a, b, offset, stripeWidth);
            break;
        }
        case BLUR_RECT: {
            const int32_t x = in.i32();
            const int32_t y = in.i32();
            const int32_t width = in.i32();
            const int32_t height = in.i32();
            const float sigmaX = in.f32();
            const float sigmaY = in.f32();
            output().blurRect(x, y, width, height, sigmaX, sigmaY);
            break;
        }
        case PAINT_WAVEFORM: {
            const int64_t x = in.i64();
            const int64_t y = in.i64();
            const int32_t width = in.i32();
            const int32_t height = in.i32();
            const int32_t oversampling = in.i32();
            output().paintWaveform(x, y, width, height, oversampling, *commandStream);
            break;
        }
        case SAVE_TO_PNG:
            saveToPng();
            break;
        case END_PATCH:
            readResource<NativeRenderCommandMeshPattern>()->endPatch();
            break;
        case MESH_MOVE_TO: {
            auto* mesh = readResource<NativeRenderCommandMeshPattern>();
            const auto [x, y] = in.f64s<2>();
            mesh->moveTo(x, y);
            break;
        }
        case MESH_LINE_TO: {
            auto* mesh = readResource<NativeRenderCommandMeshPattern>();
            const auto [x, y] = in.f64s<2>();
            mesh->lineTo(x, y);
            break;
        }
        case MESH_CURVE_TO: {
            auto* mesh = readResource<NativeRenderCommandMeshPattern>();
            const auto [x1, y1, x2, y2, x3, y3] = in.f64s<6>();
            mesh->curveTo(x1, y1, x2, y2, x3, y3);
            break;
        }
        case SET_CORNER_COLOR: {
            auto* mesh = readResource<NativeRenderCommandMeshPattern>();
            const int32_t corner = in.i32();
            const NativeRenderCommandColor colour = in.colour();
            mesh->setCornerColor(corner, colour);
            break;
        }
        case CREATE_DAMAGED_AREA_OUTPUT:
            createDamagedAreaOutput();
            break;
        case CREATE_OFF_SCREEN_IMAGE_WITH_PIXEL_DATA: {
            const int32_t newId = in.i32();
            void* pixels = in.address();
            const int32_t width = in.i32();
            const int32_t height = in.i32();
            const int32_t stride = in.i32();
            const auto format = static_cast<BitmapFormat>(in.i32());
            registerResource(newId, createOffScreenImageWithPixelData(pixels, static_cast<unsigned>(width),
                                                                      static_cast<unsigned>(height),
                                                                      static_cast<unsigned>(stride), format));
            break;
        }
        case CREATE_XCB_WINDOW_SURFACE:
            createXcbWindowSurfaceCommand();
            break;
        case CREATE_WIN32_WINDOW_SURFACE:
            createWin32WindowSurfaceCommand();
            break;
        case CREATE_METAL_WINDOW_SURFACE:
            createMetalWindowSurfaceCommand();
            break;
        case RESIZE_WINDOW_SURFACE: {
            auto* surface = readResource<NativeRenderCommandWindowSurface>();
            const int32_t width = in.i32();
            const int32_t height = in.i32();
            surface->resizeWindowSurface(width, height);
            break;
        }
        case SET_DAMAGED_AREAS:
            setDamagedAreas(false);
            break;
        case SET_DAMAGED_AREAS_FOR_METAL_DRAWABLE:
            setDamagedAreas(true);
            break;
        case SET_EXPOSED_AREA: {
            auto* surface = readResource<NativeRenderCommandWindowSurface>();
            const int64_t x = in.i64();
            const int64_t y = in.i64();
            const int64_t width = in.i64();
            const int64_t height = in.i64();
            surface->setExposedArea({x, y, width, height});
            break;
        }
        case BIND_CUSTOM_RESOURCE_CLASS:
            bindCustomResourceClass();
            break;
        case CREATE_CUSTOM_RESOURCE:
            createCustomResource();
            break;
        case INVOKE_CUSTOM_METHOD:
            invokeCustomMethod();
            break;
        case BATCHED_COMMANDS:
            output().batchedCommands(*commandStream);
            break;
        case SIMULATE_CRASH:
            base::core::simulateCrash(static_cast<base::core::CrashSimulationMode>(in.i32()));
        default:
            break;
    }
}

void NativeRenderCommandExecutor::requireRemaining(uint64_t bytes) const {
    // Before a list is allocated for them: a count the stream cannot hold ends it here.
    if (bytes > commandStream->remaining()) {
        throw base::core::EOSException();
    }
}

void NativeRenderCommandExecutor::setDash() {
    commandStream->readDoubleArray(dashes);
    const double offset = readLittleEndian<double>(*commandStream);
    output().setDash(dashes.data(), static_cast<int>(dashes.size()), offset);
}

void NativeRenderCommandExecutor::convolute() {
    Operands in(*commandStream);
    auto* destination = readResource<NativeRenderCommandOffScreenImage>();
    auto* source = readResource<NativeRenderCommandOffScreenImage>();
    const int32_t kernelWidth = in.i32();
    const int32_t kernelHeight = in.i32();
    // Checked before anything is allocated: the weights must all lie in the stream.
    if (kernelWidth < 0 || kernelHeight < 0) {
        throw base::core::IOException(StringBuilder("Invalid convolution kernel size: ") + kernelWidth +
                                      " x " + kernelHeight);
    }
    const int64_t weights = int64_t{kernelWidth} * kernelHeight;
    requireRemaining(static_cast<uint64_t>(weights) * 4);
    kernel.resize(static_cast<size_t>(weights));
    for (short& weight : kernel) {
        weight = static_cast<short>(std::lround(in.f32() * 256.0f));
    }
    const auto mode = static_cast<base::core::ConvolutionMode>(in.i32());
    const int32_t originX = in.i32();
    const int32_t originY = in.i32();
    const float gamma = in.f32();
    destination->convolute(source, kernel.data(), kernelWidth, kernelHeight, mode, originX, originY, gamma);
}

void NativeRenderCommandExecutor::showText() {
    readBinaryStringAsUtf8(*commandStream, text);
    output().showText(text.c_str());
}

void NativeRenderCommandExecutor::drawText() {
    Operands in(*commandStream);
    const auto [x, y] = in.f64s<2>();
    readBinaryStringAsUtf8(*commandStream, text);
    const NativeRenderCommandColor colour = in.colour();
    output().drawText(x, y, text.c_str(), colour);
}

void NativeRenderCommandExecutor::drawVerticalText() {
    Operands in(*commandStream);
    const auto [x, y] = in.f64s<2>();
    readBinaryStringAsUtf8(*commandStream, text);
    const NativeRenderCommandColor colour = in.colour();
    const bool clockwise = in.boolean();
    output().drawVerticalText(x, y, text.c_str(), colour, clockwise);
}

void NativeRenderCommandExecutor::saveToPng() {
    Operands in(*commandStream);
    auto* image = readResource<NativeRenderCommandOffScreenImage>();
    const base::core::String path = in.string();
    auto* listener = readResource<NativeRenderCommandAsyncListener>();
    image->saveToPng(path);
    listener->taskCompleted();
}

void NativeRenderCommandExecutor::setDamagedAreas(bool forMetalDrawable) {
    Operands in(*commandStream);
    auto* surface = readResource<NativeRenderCommandWindowSurface>();
    // A count of 0 or less is an empty list.
    const int32_t n = in.i32();
    const uint64_t count = n > 0 ? static_cast<uint64_t>(n) : 0;
    requireRemaining(count * 32);
    damagedAreas.clear();
    for (uint64_t i = 0; i < count; ++i) {
        const int64_t x = in.i64();
        const int64_t y = in.i64();
        const int64_t width = in.i64();
        const int64_t height = in.i64();
        damagedAreas.push_back({x, y, width, height});
    }
    if (forMetalDrawable) {
        const int64_t drawable = in.i64();
        const double value = in.f64();
        surface->setDamagedAreasForMetalDrawable(damagedAreas, drawable, value);
    } else {
        surface->setDamagedAreas(damagedAreas);
    }
}

void NativeRenderCommandExecutor::createDamagedAreaOutput() {
    Operands in(*commandStream);
    auto* surface = readResource<NativeRenderCommandDamagedAreaSurface>();
    const int32_t newId = in.i32();
    const int32_t a = in.i32();
    const int32_t b = in.i32();
    const int32_t c = in.i32();
    const int32_t d = in.i32();
    registerResource(newId, surface->createDamagedAreaOutput(a, b, c, d));
}

// Neither backend draws into XCB or Win32 windows; the operands are read in
// full all the same, in case an executor does.
void NativeRenderCommandExecutor::createXcbWindowSurfaceCommand() {
    Operands in(*commandStream);
    const int32_t newId = in.i32();
    void* handle = in.address();
    const int32_t a = in.i32();
    const int32_t b = in.i32();
    const int32_t c = in.i32();
    const bool first = in.boolean();
    const int32_t d = in.i32();
    const int32_t e = in.i32();
    const bool second = in.boolean();
    registerResource(newId, createXcbWindowSurface(handle, a, b, c, first, d, e, second));
}

void NativeRenderCommandExecutor::createWin32WindowSurfaceCommand() {
    Operands in(*commandStream);
    const int32_t newId = in.i32();
    void* handle = in.address();
    const int32_t a = in.i32();
    const int32_t b = in.i32();
    const bool first = in.boolean();
    const bool second = in.boolean();
    registerResource(newId, createWin32WindowSurface(handle, a, b, first, second));
}

void NativeRenderCommandExecutor::createMetalWindowSurfaceCommand() {
    Operands in(*commandStream);
    const int32_t newId = in.i32();
    void* layer = in.address();
    const int32_t width = in.i32();
    const int32_t height = in.i32();
    NativeRenderCommandWindowSurface* surface = createMetalWindowSurface(layer, width, height);
    // An id without a surface would only fail later, further from the cause.
    if (surface == nullptr) {
        throw base::core::RuntimeException("No Metal window surface could be created");
    }
    registerResource(newId, surface);
}

void NativeRenderCommandExecutor::bindCustomResourceClass() {
    Operands in(*commandStream);
    const int32_t classId = in.i32();
    const base::core::String className = in.string();
    auto factory = customResourceClassesByName.find(className);
    if (factory == customResourceClassesByName.end()) {
        HX_ILLEGAL_STATE(StringBuilder("No extension registered to handle custom resource of type ") +
                         className);
    }
    customResourceClassesById[classId] = factory->second;
}

void NativeRenderCommandExecutor::createCustomResource() {
    Operands in(*commandStream);
    const int32_t classId = in.i32();
    const int32_t newId = in.i32();
    auto factory = customResourceClassesById.find(classId);
    if (factory == customResourceClassesById.end()) {
        throw base::core::RuntimeException(StringBuilder("No custom resource class is bound to id ") +
                                           classId);
    }
    base::core::UniquePtr<CustomNativeRenderCommandResource> resource(factory->second());
    CustomCommandParameters parameters{*this, *commandStream};
    resource->init(parameters);
    CustomNativeRenderCommandResource* registered = resource.release();
    registerResource(newId, registered);
    if (registered->wantsBeginFrameNotification()) {
        beginFrameResources.push_back(registered);
    }
}

void NativeRenderCommandExecutor::invokeCustomMethod() {
    auto* resource = readResource<CustomNativeRenderCommandResource>();
    const int32_t methodId = readLittleEndian<int32_t>(*commandStream);
    CustomCommandParameters parameters{*this, *commandStream};
    resource->invokeMethod(methodId, parameters);
}

}  // namespace harlix::graphics
