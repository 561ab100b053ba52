// The flasher's JNI functions called with a real JNIEnv, against the
// simulated audio interface at the real timing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SimulatedAudioInterface.h"
#include "com_harlix_audio_interface_kelvo_ht32_NativeHT32Flasher.h"
#include "jvm/EmbeddedJvm.h"
#include "tools/audio-interface-control-panel/app/MakerSettings.h"
#include "tools/audio-interface-control-panel/app/tests/LogCapture.h"

namespace midi = standin::midi;
using namespace harlix::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr size_t MAX_IMAGE_SIZE = 16383 * 32;

AudioInterfaceConfig ourInterface() {
    return {.manufacturerId = ht32::MANUFACTURER_ID, .manufacturerName = MIDI_COMPANY_NAME};
}

jbyteArray javaImage(JNIEnv* env, size_t size) {
    std::vector<jbyte> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<jbyte>(i * 29 + 3);
    }
    jbyteArray image = env->NewByteArray(static_cast<jsize>(size));
    env->SetByteArrayRegion(image, 0, static_cast<jsize>(size), bytes.data());
    return image;
}

bool memoryHolds(JNIEnv* env, const SimulatedAudioInterface& device, jbyteArray image) {
    std::vector<jbyte> bytes(env->GetArrayLength(image));
    env->GetByteArrayRegion(image, 0, static_cast<jsize>(bytes.size()), bytes.data());
    const Bytes flash = device.flash();
    return std::equal(bytes.begin(), bytes.end(), flash.begin(),
                      [](jbyte a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

jobject recordingProgress(JNIEnv* env, jint throwingCall) {
    jclass progressClass = env->FindClass("com/harlix/audio_interface/kelvo/ht32/RecordingProgress");
    jmethodID constructor = env->GetMethodID(progressClass, "<init>", "(I)V");
    return env->NewObject(progressClass, constructor, throwingCall);
}

std::vector<double> fractionsOf(JNIEnv* env, jobject progress) {
    jclass progressClass = env->GetObjectClass(progress);
    auto array = static_cast<jdoubleArray>(
            env->CallObjectMethod(progress, env->GetMethodID(progressClass, "fractions", "()[D")));
    EXPECT_EQ(takePendingException(env), "");
    std::vector<double> fractions(env->GetArrayLength(array));
    env->GetDoubleArrayRegion(array, 0, static_cast<jsize>(fractions.size()), fractions.data());
    return fractions;
}

jint flashImpl(JNIEnv* env, jbyteArray image, jobject progress) {
    return Java_com_harlix_audio_1interface_kelvo_ht32_NativeHT32Flasher_flashImpl(env, nullptr, image,
                                                                                   progress);
}

class NativeHT32FlasherTest : public ::testing::Test {
protected:
    void SetUp() override { midi::reset(); }
    void TearDown() override { midi::reset(); }

    JNIEnv* env = jniEnv();
    LocalFrame frame{env};
};

struct ResultCase {
    const char* name;
    std::function<void(SimulatedAudioInterface&)> arrange;  // null: no interface attached
    std::optional<size_t> imageSize;                        // none: a null array
    jint result;
    std::vector<std::string> errorLines;  // the last ones written
    bool deviceTouched;
};

class ResultCodeTest : public NativeHT32FlasherTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultCodeTest, ComesWithItsLogLine) {
    std::optional<SimulatedAudioInterface> device;
    if (GetParam().arrange) {
        device.emplace(ourInterface());
        GetParam().arrange(*device);
    }
    jbyteArray image = GetParam().imageSize ? javaImage(env, *GetParam().imageSize) : nullptr;
    LogCapture log;

    EXPECT_EQ(flashImpl(env, image, recordingProgress(env, 0)), GetParam().result);

    EXPECT_EQ(takePendingException(env), "");
    std::vector<std::string> errors;
    for (const std::string& line : log.lines()) {
        if (line.starts_with("error ")) {
            errors.push_back(line);
        }
    }
    EXPECT_EQ(errors, GetParam().errorLines);
    if (device) {
        EXPECT_EQ(!device->requests().empty(), GetParam().deviceTouched);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Results, ResultCodeTest,
        ::testing::Values(ResultCase{"success", [](auto&) {}, 100, 0, {}, true},
                          ResultCase{"imageTooLarge",
                                     [](auto&) {},
                                     MAX_IMAGE_SIZE + 1,
                                     1,
                                     {"error Error: Firmware image of 524257 bytes is larger than the 524256 "
                                      "bytes that can "
                                      "be flashed"},
                                     false},
                          ResultCase{"nullImage",
                                     [](auto&) {},
                                     std::nullopt,
                                     2,
                                     {"error Unknown error: Firmware image is null"},
                                     false},
                          ResultCase{"blockRefusedTenTimes",
                                     [](auto& device) { device.refuseBlock(1, 10); },
                                     100,
                                     3,
                                     {"error Failed to flash block 1",
                                      "error IO error: Input/output error while flashing firmware"},
                                     true},
                          ResultCase{"noInterface",
                                     nullptr,
                                     100,
                                     4,
                                     {"error Could not find source MIDI port",
                                      "error Could not find destination MIDI port",
                                      "error Device not found: Device not found"},
                                     false},
                          ResultCase{"wrongDeviceChecksum",
                                     [](auto& device) { device.reportChecksumOffBy(-1); },
                                     100,
                                     5,
                                     {"error Verification error: Verification error"},
                                     true}),
        [](const auto& info) { return info.param.name; });

TEST_F(NativeHT32FlasherTest, ProgressReachesJavaWidenedFromSinglePrecision) {
    SimulatedAudioInterface device(ourInterface());
    jbyteArray image = javaImage(env, 100);
    jobject progress = recordingProgress(env, 0);

    EXPECT_EQ(flashImpl(env, image, progress), 0);

    EXPECT_THAT(fractionsOf(env, progress),
                ElementsAre(double{1.0f / 5}, double{2.0f / 5}, double{3.0f / 5}, double{4.0f / 5}, 1.0));
    EXPECT_TRUE(memoryHolds(env, device, image));
    EXPECT_EQ(device.mode(), DeviceMode::application);
}

TEST_F(NativeHT32FlasherTest, ProgressThatThrowsIsNotCalledAgainAndTheUpdateFinishes) {
    SimulatedAudioInterface device(ourInterface());
    jbyteArray image = javaImage(env, 100);
    jobject progress = recordingProgress(env, 2);

    EXPECT_EQ(flashImpl(env, image, progress), 0);

    EXPECT_EQ(takePendingException(env), "java.lang.IllegalStateException");
    EXPECT_EQ(fractionsOf(env, progress).size(), 2u);
    EXPECT_TRUE(memoryHolds(env, device, image));
    EXPECT_EQ(device.mode(), DeviceMode::application);
}

// Java's type checks keep such an object out, but a Java side built against
// another declaration of the native could hand one over.
TEST_F(NativeHT32FlasherTest, ProgressWithoutAcceptIsResultCode2WithNothingPending) {
    SimulatedAudioInterface device(ourInterface());
    jclass objectClass = env->FindClass("java/lang/Object");
    jobject notAProgress = env->AllocObject(objectClass);
    LogCapture log;

    EXPECT_EQ(flashImpl(env, javaImage(env, 40), notAProgress), 2);

    EXPECT_EQ(takePendingException(env), "");
    EXPECT_THAT(log.lines(),
                ElementsAre("error Unknown error: Progress object has no method accept(double)"));
    EXPECT_THAT(device.requests(), IsEmpty());
}

TEST_F(NativeHT32FlasherTest, NullProgressMeansNoReports) {
    SimulatedAudioInterface device(ourInterface());
    jbyteArray image = javaImage(env, 40);

    EXPECT_EQ(flashImpl(env, image, nullptr), 0);

    EXPECT_EQ(takePendingException(env), "");
    EXPECT_TRUE(memoryHolds(env, device, image));
}

TEST_F(NativeHT32FlasherTest, FirmwareVersionOrMinusOne) {
    {
        SimulatedAudioInterface device(ourInterface());
        EXPECT_EQ(Java_com_harlix_audio_1interface_kelvo_ht32_NativeHT32Flasher_getFirmwareVersionImpl(
                          env, nullptr),
                  0x0203);
    }
    LogCapture log;
    EXPECT_EQ(Java_com_harlix_audio_1interface_kelvo_ht32_NativeHT32Flasher_getFirmwareVersionImpl(env,
                                                                                                   nullptr),
              -1);
    EXPECT_EQ(log.lines().back(), "error Failed to read HT32 firmware version");
}

}  // namespace
