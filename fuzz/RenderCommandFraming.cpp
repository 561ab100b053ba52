#include "RenderCommandFraming.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"
#include "windowing-system/graphics/core/RenderCommand.h"

namespace harlix::fuzzing {

using namespace graphics;

std::span<const uint8_t> OperandCopier::copy(uint64_t count) {
    const auto piece = input.bytes(static_cast<size_t>(std::min<uint64_t>(count, SIZE_MAX)));
    stream.insert(stream.end(), piece.begin(), piece.end());
    return piece;
}

void OperandCopier::bytes(uint64_t count) {
    copy(count);
}

uint8_t OperandCopier::byte() {
    return static_cast<uint8_t>(FuzzInput::littleEndian(copy(1)));
}

int32_t OperandCopier::i32() {
    return static_cast<int32_t>(FuzzInput::littleEndian(copy(4)));
}

void OperandCopier::string() {
    const auto header = static_cast<uint32_t>(i32());
    const uint64_t units = header & 0x7FFFFFFFu;
    bytes((header & 0x80000000u) != 0 ? 2 * units : units);
}

void OperandCopier::counted(uint64_t itemBytes) {
    bytes(itemBytes * static_cast<uint64_t>(std::max(i32(), 0)));
}

namespace {

// The operand bytes of the commands that always read as many: i32, colour and
// id 4, f32 4, f64 8, i64 8, bool 1 (the command table of the stream format).
std::optional<uint64_t> fixedOperandBytes(uint8_t id) {
    switch (id) {
        case SAVE:
        case RESTORE:
        case CLIP:
        case NEW_PATH:
        case NEW_SUB_PATH:
        case CLOSE_PATH:
        case FILL:
        case FILL_PRESERVE:
        case PAINT:
        case STROKE:
        case STROKE_PRESERVE:
            return 0;
        case SET_FONT_FACE:
        case SET_ADJUSTED_COLOR:
        case SET_EXACT_COLOR:
        case SET_COLOR_PATTERN:
        case SET_FILL_RULE:
        case SET_LINE_CAP:
        case SET_LINE_JOIN:
        case SET_OPERATOR:
        case SET_ANTI_ALIAS_MODE:
        case COPY_PATH:
        case APPEND_PATH:
        case DELETE_RESOURCE:
        case SET_GRAPHICS_OUTPUT:
        case SET_SCALED_FONT:
        case CREATE_MESH_PATTERN:
        case BEGIN_PATCH:
        case END_PATCH:
            return 4;
        case ROTATE:
        case SET_LINE_WIDTH:
        case SET_MITER_LIMIT:
        case SET_TOLERANCE:
        case PAINT_WITH_ALPHA:
        case SET_FONT_SIZE:
        case SET_COLOR_ADJUSTMENT:
        case CREATE_GRAPHICS_OUTPUT:
        case CREATE_CUSTOM_RESOURCE:
            return 8;
        case RESIZE_WINDOW_SURFACE:
        case SET_CORNER_COLOR:
            return 12;
        case TRANSLATE:
        case SCALE:
        case MOVE_TO:
        case REL_MOVE_TO:
        case LINE_TO:
        case REL_LINE_TO:
        case CREATE_OFF_SCREEN_IMAGE:
        case ADD_COLOR_STOP:
            return 16;
        case MASK_OFFSCREEN_IMAGE:
        case SHIFT_AREA:
        case MASK:
        case ADD_FILL_RECT:
        case MESH_MOVE_TO:
        case MESH_LINE_TO:
            return 20;
        case PAINT_OFFSCREEN_IMAGE:
        case BLUR_RECT:
        case CREATE_DAMAGED_AREA_OUTPUT:
            return 24;
        case PAINT_OFFSCREEN_IMAGE_WITH_ALPHA:
            return 28;
        case RECTANGLE:
            return 32;
        case CREATE_LINEAR_GRADIENT:
        case SET_EXPOSED_AREA:
            return 36;
        case ARC:
        case ARC_NEGATIVE:
            return 40;
        case ROUNDED_RECTANGLE:
        case PAINT_STRIPED_RECT:
            return 44;
        case CURVE_TO:
        case REL_CURVE_TO:
            return 48;
        case EMBOSS_ROUNDED_RECTANGLE:
        case CREATE_RADIAL_GRADIENT:
        case MESH_CURVE_TO:
            return 52;
        default:
            // Ids above the table have no operands.
            return id > SIMULATE_CRASH ? std::optional<uint64_t>(0) : std::nullopt;
    }
}

// Every backend reads this many sample pairs per column.
constexpr int32_t MAX_COMMON_OVERSAMPLING = 6;

Framing frameWaveform(OperandCopier& in) {
    in.bytes(16);  // x, y
    const int32_t width = in.i32();
    in.bytes(4);  // height
    const int32_t oversampling = in.i32();
    in.byte();  // the variant
    for (int32_t column = 0; column < width && !in.inputEnded(); ++column) {
        // A flag other than 0 or 1 ends the stream with an exception.
        if (in.byte() == 1) {
            in.bytes(4 + 2 * static_cast<uint64_t>(std::clamp(oversampling, 1, MAX_COMMON_OVERSAMPLING)));
        }
    }
    return oversampling >= 1 && oversampling <= MAX_COMMON_OVERSAMPLING ? Framing::NEXT : Framing::LAST;
}

Framing frameBatch(OperandCopier& in) {
    const uint8_t mode = in.byte();
    in.bytes(4);  // the quad count
    const int32_t size = in.i32();
    if (mode == NativeRenderCommandGraphicsOutput::BATCH_DATA_NATIVE) {
        in.bytes(8);
        return Framing::LEFT_OUT;
    }
    if (mode != NativeRenderCommandGraphicsOutput::BATCH_DATA_INLINE) {
        return Framing::NEXT;
    }
    // The interface skips what remains of the stream, Skia nothing.
    if (size < 0) {
        return Framing::LAST;
    }
    in.bytes(static_cast<uint64_t>(size));
    return Framing::NEXT;
}

}  // namespace

Framing frameOperands(uint8_t id, FuzzInput& input, std::vector<uint8_t>& stream) {
    OperandCopier in(input, stream);
    if (const std::optional<uint64_t> bytes = fixedOperandBytes(id)) {
        in.bytes(*bytes);
        return Framing::NEXT;
    }
    switch (id) {
        case SET_DASH:
            in.counted(8);
            in.bytes(8);
            return Framing::NEXT;
        case CONVOLUTE: {
            in.bytes(8);  // destination, source
            const int32_t width = in.i32();
            const int32_t height = in.i32();
            if (width >= 0 && height >= 0) {
                in.bytes(4 * static_cast<uint64_t>(width) * static_cast<uint64_t>(height));
            }
            in.bytes(16);  // mode, origin, gamma
            return Framing::NEXT;
        }
        case DRAW_TEXT:
            in.bytes(16);
            in.string();
            in.bytes(4);
            return Framing::NEXT;
        case SHOW_TEXT:
            in.string();
            return Framing::NEXT;
        case DRAW_VERTICAL_TEXT:
            in.bytes(16);
            in.string();
            in.bytes(5);
            return Framing::NEXT;
        case PAINT_WAVEFORM:
            return frameWaveform(in);
        case SET_DAMAGED_AREAS:
            in.bytes(4);
            in.counted(32);
            return Framing::NEXT;
        case BATCHED_COMMANDS:
            return frameBatch(in);
        default:
            // Native addresses (73, 76, 79), a file written where the stream
            // says (66), class bindings (81, which end the process for names
            // no extension knows), and the ends of the process (74, 75, 85).
            return Framing::LEFT_OUT;
    }
}

}  // namespace harlix::fuzzing
