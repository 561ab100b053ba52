// Writes the fuzz targets' seeds, each in its target's input format, from the
// writers the tests build their fixtures with: render-command streams, engine
// blocks, keyboard layouts and the device's replies; and the render-command
// inputs that measure what a stream costs (CostlyRenderCommands.h).
//
//   fuzz-seeds FOLDER    writes FOLDER/<corpus>/<seed> (make fuzz-seeds)

#include <standin/CarbonControl.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "CostlyRenderCommands.h"
#include "DeviceMessages.h"
#include "EngineBlocksFuzzing.h"
#include "RenderCommandFuzzing.h"
#include "SeedWriting.h"
#include "VisualiserFuzzing.h"
#include "audio-engine/EngineBlocks.h"
#include "graphics/RenderCommandWriter.h"
#include "graphics/VisualiserCommands.h"
#include "tools/audio-interface-control-panel/app/Ht32Flash.h"
#include "tools/audio-interface-control-panel/app/MakerSettings.h"

using namespace harlix::testing;
using namespace harlix::fuzzing;
using namespace harlix::fuzzing::seeds;

namespace {

void appendU32(Bytes& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// Core streams: flags, the script's length in pairs, the script, the data.
void coreStreams() {
    const auto seed = [](const char* name, uint8_t flags, const Bytes& script, const Bytes& data) {
        Bytes bytes{flags, static_cast<uint8_t>(script.size() / 2)};
        append(bytes, script);
        append(bytes, data);
        write("core-streams", name, bytes);
    };
    // The binary strings of the tests: "abc" in ASCII, then "é€" in big-endian UTF-16.
    seed("binary-strings", 0, {25, 0, 25, 0, 25, 0},
         {0, 0, 0, 3, 'a', 'b', 'c', 0x80, 0, 0, 2, 0x00, 0xE9, 0x20, 0xAC, 0, 0, 0, 0});
    // Two doubles, 1.5 and -2, after their count.
    seed("double-array", 0, {26, 0}, {0, 0, 0, 2, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0});
    Bytes typed;
    for (uint8_t operation = 5; operation <= 24; ++operation) {
        typed.push_back(operation);
        typed.push_back(operation & 1);
    }
    Bytes pattern(128);
    for (size_t i = 0; i < pattern.size(); ++i) {
        pattern[i] = static_cast<uint8_t>(i * 37 + 1);
    }
    seed("typed-reads-little-endian", 1, typed, pattern);
    // The native and default-order reads, a text up to a line feed in
    // little-endian UTF-16, then bools: 1, then a byte that is none.
    seed("native-and-default-reads", 1, {34, 0, 35, 0, 36, 0, 37, 0, 38, 0, 39, 0, 40, '\n', 24, 0, 24, 0},
         pattern);
    seed("bytes-skips-and-seeks", 0, {1, 5, 2, 9, 3, 4, 4, 2, 0, 0, 1, 255, 2, 40}, pattern);
    const std::string lines = "line one\nzwei \xC3\xA4\r\nend";
    seed("utf8-lines", 0, {27, 0, 30, 'e', 28, 4, 27, 0, 31, 0}, Bytes(lines.begin(), lines.end()));
    seed("utf16-text", 4, {28, 0, 32, 3, 33, 2}, {0x00, 'h', 0xD8, 0x3D, 0xDE, 0x00, 0x00, '\n', 0xD8, 0x00});
}

// Text encodings: the encoding, then the bytes.
void textEncodings() {
    const auto seed = [](const char* name, uint8_t encoding, const Bytes& text) {
        Bytes bytes{encoding};
        append(bytes, text);
        write("text-encodings", name, bytes);
    };
    seed("utf8", 0, {'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, '\n', 'b'});
    seed("utf8-overlong-and-surrogate", 0, {0xC0, 0x80, 0xED, 0xA0, 0x80, 'x'});
    seed("ascii", 1, {'p', 'l', 'a', 'i', 'n', ' ', 't', 'e', 'x', 't', '\n'});
    seed("utf16le-pair-and-unpaired", 2, {'a', 0, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0xD8, 'b', 0});
    seed("utf16be", 3, {0, 'a', 0x20, 0xAC, 0xDB, 0xFF, 0xDF, 0xFF, 0, '\n'});
}

// The ids the seeds' streams give the resources they make.
constexpr int32_t NEW_IMAGE = 13;
constexpr int32_t NEW_OUT = 14;
constexpr int32_t NEW_SONOGRAM = 26;
constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t BLUE = 0x800000FF;

void renderCommands() {
    CommandSeed()
            .add([](auto& w) { w.setLineWidth(2); })
            .add([](auto& w) { w.moveTo(2, 3); })
            .add([](auto& w) { w.lineTo(20, 4); })
            .add([](auto& w) { w.curveTo(25, 10, 10, 20, 4, 18); })
            .add([](auto& w) { w.relLineTo(3, -2); })
            .add([](auto& w) { w.closePath(); })
            .add([](auto& w) { w.setExactColor(RED); })
            .add([](auto& w) { w.fillPreserve(); })
            .add([](auto& w) { w.copyPath(PATH); })
            .add([](auto& w) { w.setDash(std::array<double, 2>{3, 1}, 0.5); })
            .add([](auto& w) { w.stroke(); })
            .add([](auto& w) { w.appendPath(PATH); })
            .add([](auto& w) { w.arc(12, 12, 6, 0, 3); })
            .add([](auto& w) { w.arcNegative(12, 12, 4, 3, 0); })
            .add([](auto& w) { w.rectangle(1, 1, 8, 5); })
            .add([](auto& w) { w.roundedRectangle(3, 3, 20, 12, 4, 15); })
            .add([](auto& w) { w.embossRoundedRectangle(2, 2, 24, 16, 3, 0xFFFFFFFF, 0xFF000000, 5); })
            .add([](auto& w) { w.strokePreserve(); })
            .add([](auto& w) { w.fill(); })
            .write("paths");
    CommandSeed()
            .add([](auto& w) { w.createLinearGradient(GRADIENT, 0, 0, 30, 20); })
            .add([](auto& w) { w.addColorStop(GRADIENT, 0, RED); })
            .add([](auto& w) { w.addColorStop(GRADIENT, 1, BLUE); })
            .add([](auto& w) { w.setColorPattern(GRADIENT); })
            .add([](auto& w) { w.paint(); })
            .add([](auto& w) { w.createRadialGradient(15, 10, 10, 1, 10, 10, 12); })
            .add([](auto& w) { w.addColorStop(15, 0.5, 0xFF00FF00); })
            .add([](auto& w) { w.setColorPattern(15); })
            .add([](auto& w) { w.paintWithAlpha(0.5); })
            .add([](auto& w) { w.createMeshPattern(MESH); })
            .add([](auto& w) { w.beginPatch(MESH); })
            .add([](auto& w) { w.meshMoveTo(MESH, 0, 0); })
            .add([](auto& w) { w.meshLineTo(MESH, 30, 0); })
            .add([](auto& w) { w.meshCurveTo(MESH, 30, 8, 28, 16, 30, 24); })
            .add([](auto& w) { w.meshLineTo(MESH, 0, 24); })
            .add([](auto& w) { w.setCornerColor(MESH, 0, RED); })
            .add([](auto& w) { w.setCornerColor(MESH, 2, BLUE); })
            .add([](auto& w) { w.endPatch(MESH); })
            .add([](auto& w) { w.setColorPattern(MESH); })
            .add([](auto& w) { w.paint(); })
            .write("patterns");
    CommandSeed()
            .add([](auto& w) { w.createOffScreenImage(NEW_IMAGE, 8, 8, 0); })
            .add([](auto& w) { w.createGraphicsOutput(NEW_IMAGE, NEW_OUT); })
            .add([](auto& w) { w.setGraphicsOutput(NEW_OUT); })
            .add([](auto& w) { w.setAdjustedColor(BLUE); })
            .add([](auto& w) { w.paint(); })
            .add([](auto& w) { w.setGraphicsOutput(OUT); })
            .add([](auto& w) { w.paintOffscreenImage(NEW_IMAGE, 3, 4, 1); })
            .add([](auto& w) { w.paintOffscreenImageWithAlpha(IMAGE, 10, 2, 0.25); })
            .add([](auto& w) { w.maskOffscreenImage(NEW_IMAGE, 1, 1); })
            .add([](auto& w) { w.mask(SOURCE, 2, 2); })
            .add([](auto& w) { w.shiftArea(IMAGE, 2, -1, 10, 10); })
            .add([](auto& w) {
                const float weights[] = {0.1f, 0.2f, 0.1f, 0.2f, 0.4f, 0.2f, 0.1f, 0.2f, 0.1f};
                w.convolute(IMAGE, SOURCE, 3, 3, weights, 1, 1, 1, 2.2f);
            })
            .add([](auto& w) { w.deleteResource(NEW_IMAGE); })
            .write("images");
    CommandSeed()
            .add([](auto& w) { w.save(); })
            .add([](auto& w) { w.translate(4, 2); })
            .add([](auto& w) { w.rotate(0.3); })
            .add([](auto& w) { w.scale(1.5, 0.75); })
            .add([](auto& w) { w.rectangle(0, 0, 12, 9); })
            .add([](auto& w) { w.clip(); })
            .add([](auto& w) { w.setOperator(2); })
            .add([](auto& w) { w.setAntiAliasMode(1); })
            .add([](auto& w) { w.setFillRule(1); })
            .add([](auto& w) { w.setLineCap(1); })
            .add([](auto& w) { w.setLineJoin(2); })
            .add([](auto& w) { w.setMiterLimit(4); })
            .add([](auto& w) { w.setTolerance(0.2); })
            .add([](auto& w) { w.setColorAdjustment(0.5f, 0.25f); })
            .add([](auto& w) { w.addFillRect(1, 1, 5, 5, RED); })
            .add([](auto& w) { w.addFillRect(4.5f, 2, 9, 7.5f, BLUE); })
            .add([](auto& w) { w.paintStripedRect(2, 3, 20, 10, RED, BLUE, 3, 4); })
            .add([](auto& w) { w.blurRect(4, 4, 12, 8, 1.5f, 2); })
            .add([](auto& w) {
                w.paintWaveform(1, 2, 3, 12, 2).boolean(false);
                const uint8_t pairs[][4] = {{2, 6, 3, 9}, {0, 11, 5, 5}, {1, 1, 7, 12}};
                for (const auto& column : pairs) {
                    w.boolean(true).colour(RED).byte(column[0]).byte(column[1]).byte(column[2]).byte(
                            column[3]);
                }
            })
            .add([](auto& w) { w.restore(); })
            .write("effects");
    CommandSeed()
            .add([](auto& w) { w.setFontFace(FACE); })
            .add([](auto& w) { w.setFontSize(9); })
            .add([](auto& w) { w.setScaledFont(FONT); })
            .add([](auto& w) { w.moveTo(2, 12); })
            .add([](auto& w) { w.showText(u"Hx\u00e9"); })
            .add([](auto& w) { w.drawText(3, 20, u"Level \u20ac", 0xFFFFFFFF); })
            .add([](auto& w) { w.drawVerticalText(28, 2, u"dB", RED, true); })
            .write("text");
    CommandSeed()
            .add([](auto& w) { w.resizeWindowSurface(WINDOW, 40, 30); })
            .add([](auto& w) {
                const RenderCommandWriter::Rectangle areas[] = {{0, 0, 10, 10}, {5, 5, 20, 8}};
                w.setDamagedAreas(WINDOW, 2, areas);
            })
            .add([](auto& w) {
                const RenderCommandWriter::Rectangle area = {1, 2, 30, 20};
                w.setExposedArea(WINDOW, area);
            })
            .add([](auto& w) { w.createDamagedAreaOutput(DAMAGED, 16, 0, 0, 8, 8); })
            .add([](auto& w) { w.setGraphicsOutput(16); })
            .add([](auto& w) { w.paint(); })
            .write("surfaces");
    // More than 31 rectangles: the mesh path of the Skia backend.
    CommandSeed batch;
    for (int i = 0; i < 40; ++i) {
        const auto left = static_cast<float>(i % 8 * 4);
        const auto top = static_cast<float>(i / 8 * 4);
        batch.add([=](auto& w) { w.addFillRect(left, top, left + 3.5f, top + 3, i % 2 == 0 ? RED : BLUE); });
    }
    batch.add([](auto& w) { w.stroke(); }).write("rectangle-batch");
    CommandSeed()
            .add([](auto& w) {
                w.batchedCommands().byte(0).i32(2).i32(2 * 208);
                w.batchQuad(1, 2, 2, 12, 10, {}, {}, RED, 0);
                w.batchQuad(0, 14, 4, 26, 16, {20, 10, 5, 1.5f}, {}, BLUE, RED);
            })
            .add([](auto& w) { w.batchedCommands().byte(2).i32(1).i32(208); })
            .write("batched-quads");
    CommandSeed()
            .add([](auto& w) {
                paintSonogram(w, SONOGRAM,
                              {.output = OUT,
                               .data = SPECTRUM_READOUT,
                               .valueDomain = 1,
                               .valueMin = -60,
                               .valueMax = 0,
                               .freqDomain = 2,
                               .freqMin = 40,
                               .freqMax = 100,
                               .width = 24,
                               .height = 20,
                               .sampleRate = 8000,
                               .semitoneSpan = 60,
                               .colourLow = 0xFF000040,
                               .colourHigh = 0xFFFFD000,
                               .exponent = 2});
            })
            .add([](auto& w) {
                paintOscilloscope(w, OSCILLOSCOPE,
                                  {.output = OUT,
                                   .data = SCOPE_DATA,
                                   .width = 30,
                                   .height = 20,
                                   .strokeWidth = 2,
                                   .topMargin = 2,
                                   .bottomMargin = 2,
                                   .fillColor = 0xFF00FF00,
                                   .zeroColor = 0xFF004000,
                                   .strokeColor = 0xFFFFFFFF,
                                   .channel = 1});
            })
            .add([](auto& w) { resetOscilloscope(w, OSCILLOSCOPE); })
            .add([](auto& w) { w.createCustomResource(SONOGRAM_CLASS, NEW_SONOGRAM); })
            .add([](auto& w) {
                paintSonogram(w, NEW_SONOGRAM,
                              {.output = OUT,
                               .data = ARRAY_READOUT,
                               .freqDomain = 2,
                               .freqMin = 0,
                               .freqMax = 127,
                               .width = 12,
                               .height = 12,
                               .horizontal = true,
                               .colourHigh = 0xFFFFFFFF});
            })
            .write("visualisers");
    CommandSeed()
            .add([](auto& w) { w.createOffScreenImage(NEW_IMAGE, 8, 8, 0); })
            .add([](auto& w) { w.createGraphicsOutput(NEW_IMAGE, NEW_OUT); })
            .add([](auto& w) { w.setGraphicsOutput(NEW_OUT); })
            .add([](auto& w) { w.setExactColor(RED); })
            .add([](auto& w) { w.paint(); })
            .nextStream()
            .nextStream()
            .add([](auto& w) { w.setGraphicsOutput(OUT); })
            .add([](auto& w) { w.paintOffscreenImage(NEW_IMAGE, 4, 4, 0); })
            .write("several-streams");
}

// Engine blocks: the kind, the count or size exponent, the paint's
// operands, the block (EngineBlocksFuzzer.cpp).
// Before a method's operands: the command word, the resource's id, the method id.
constexpr size_t METHOD_HEAD_BYTES = 12;

Bytes paintOperands(const std::function<void(RenderCommandWriter&)>& paint) {
    RenderCommandWriter writer;
    paint(writer);
    return Bytes(writer.data().begin() + METHOD_HEAD_BYTES, writer.data().end());
}

void engineBlocks() {
    const auto seed = [](const char* name, uint8_t kind, const Bytes& operands, EngineBlock& block) {
        Bytes bytes{kind};
        append(bytes, operands);
        append(bytes, std::span<const uint8_t>(block.data(), static_cast<size_t>(block.size())));
        write("engine-blocks", name, bytes);
    };
    // Notes 60 to 68 (MIDI pitch) of the bins at 880 Hz, from black to white.
    const SonogramPaint sonogram{.output = engine_blocks::OUT,
                                 .data = engine_blocks::DATA,
                                 .freqDomain = 2,
                                 .freqMin = 60,
                                 .freqMax = 68,
                                 .width = 4,
                                 .height = 20,
                                 .sampleRate = 880,
                                 .semitoneSpan = 8,
                                 .colourLow = 0xFF000000,
                                 .colourHigh = 0xFFFFFFFF};
    ArrayReadoutBlock array(12);
    array.publish(1, std::vector<float>{0, 0.1f, 0.9f, 0.5f, 0, 1, 0.25f, 0, 0.75f, 0, 0.3f, 0});
    const Bytes sonogramOperands =
            paintOperands([&](auto& w) { paintSonogram(w, engine_blocks::VISUALISER, sonogram); });
    Bytes arrayOperands;
    appendU32(arrayOperands, 12);
    append(arrayOperands, sonogramOperands);
    seed("array-readout", 0, arrayOperands, array);
    SpectrumReadoutBlock spectrum(4);
    spectrum.publish(3, std::vector<float>{0, 0.01f, 0.2f, 1, 0.5f, 0.04f, 0, 0, 0.09f});
    Bytes spectrumOperands;
    appendU32(spectrumOperands, 4);
    append(spectrumOperands, sonogramOperands);
    seed("spectrum-readout", 1, spectrumOperands, spectrum);
    OscilloscopeBlock scope(8);
    const ScopeSample samples[] = {{-0.5f, 0.5f},   {0, 0},       {0.5f, 0.5f},   {-1, 1},
                                   {-0.25f, 0.75f}, {0.1f, 0.2f}, {-0.9f, -0.1f}, {0, 1}};
    scope.publish(false, 4, 2, 7, samples);
    const OscilloscopePaint oscilloscope{.output = engine_blocks::OUT,
                                         .data = engine_blocks::DATA,
                                         .width = 4,
                                         .height = 20,
                                         .topMargin = 2,
                                         .bottomMargin = 2,
                                         .fillColor = 0xFF00FF00,
                                         .strokeColor = 0xFFFFFFFF};
    seed("oscilloscope", 2,
         paintOperands([&](auto& w) { paintOscilloscope(w, engine_blocks::VISUALISER, oscilloscope); }),
         scope);
}

// Keyboard layouts: the character searched for, the keyboard type, the layout.
void keyboardLayouts() {
    const auto seed = [](const char* name, char16_t character, uint8_t keyboardType,
                         const std::vector<standin::carbon::KeyboardType>& types) {
        Bytes bytes{static_cast<uint8_t>(character), static_cast<uint8_t>(character >> 8), keyboardType};
        append(bytes, standin::carbon::buildKeyboardLayout(types));
        write("keyboard-layout", name, bytes);
    };
    // Keys as in the key translation tests: 'a' (Shift: 'A'), a sequence
    // "ab", an acute dead key, 'e' (after the acute: é), space.
    standin::carbon::KeyboardType latin;
    latin.last = 255;
    latin.tableForModifiers = {0, 0, 1};
    std::vector<UCKeyOutput> plain(50, 0xFFFF);
    plain[0] = 'a';
    plain[1] = kUCKeyOutputSequenceIndexMask | 0;
    plain[2] = kUCKeyOutputStateIndexMask | 0;
    plain[3] = kUCKeyOutputStateIndexMask | 1;
    plain[49] = kUCKeyOutputStateIndexMask | 2;
    std::vector<UCKeyOutput> shifted(50, 0xFFFF);
    shifted[0] = 'A';
    latin.tables = {plain, shifted};
    latin.stateRecords = std::vector<standin::carbon::StateRecord>{
            {0xFFFF, 1, {}}, {'e', 0, {{1, 0x00E9}}}, {' ', 0, {{1, 0x00B4}}}};
    latin.terminators = {0x00B4};
    latin.sequences = {u"ab"};
    seed("dead-keys-and-sequences", u'e', 40, {latin});
    standin::carbon::KeyboardType simple;
    simple.last = 255;
    simple.tableForModifiers = {0};
    simple.tables = {{'q', 'w', 'e', 'r', 't', 'y'}};
    seed("two-keyboard-types", u'y', 7, {simple, latin});
}

// MIDI: flags, then packets, each one less than its length and its bytes.
void midiSysex() {
    const auto id = ht32::MANUFACTURER_ID;
    const auto seed = [](const char* name, uint8_t flags, const std::vector<Bytes>& packets) {
        Bytes bytes{flags};
        for (const Bytes& packet : packets) {
            bytes.push_back(static_cast<uint8_t>(packet.size() - 1));
            append(bytes, packet);
        }
        write("midi-sysex", name, bytes);
    };
    const Bytes version = device::versionReply(id, 0x0203);
    const Bytes status = device::statusReply(id, DeviceCommand::flashBlock, 0);
    const Bytes checksum = device::checksumReply(id, 0xBEEF);
    const Bytes bootMode = device::statusReply(id, DeviceCommand::setBootMode, 1);
    seed("replies", 0, {version, status, checksum, bootMode});
    seed("split-replies", 1, standin::midi::splitIntoPackets(checksum, 3));
    Bytes joined(version.begin(), version.end() - 1);
    append(joined, status);
    seed("message-inside-message", 0, {joined, {0x90, 0x40, 0x7F}});
}

// Firmware images: the length (u32, low three bytes), then the pattern.
void firmwareImages() {
    const auto seed = [](const char* name, uint32_t length, const Bytes& pattern) {
        Bytes bytes;
        appendU32(bytes, length);
        append(bytes, pattern);
        write("firmware-image", name, bytes);
    };
    seed("empty", 0, {});
    seed("one-byte", 1, {0xC5});
    seed("one-block", 32, {1, 2, 3});
    seed("block-and-a-byte", 33, {0xFF, 0});
    seed("hundred-bytes", 100, {0xC5, 0xD2, 0xDF});
    seed("largest", static_cast<uint32_t>(ht32::MAX_IMAGE_SIZE), {0x5A, 0xA5, 0x01});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fuzz-seeds FOLDER\n", stderr);
        return 2;
    }
    writeInto(argv[1]);
    coreStreams();
    textEncodings();
    renderCommands();
    costlyRenderCommands();
    engineBlocks();
    keyboardLayouts();
    midiSysex();
    firmwareImages();
    return 0;
}
