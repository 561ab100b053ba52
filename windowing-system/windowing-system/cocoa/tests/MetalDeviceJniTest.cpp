// The Metal device that CocoaDisplay lends to Java, and GPU captures of it.

#include <Metal/Metal.h>
#include <gtest/gtest.h>
#include <standin/MetalControl.h>

#include <thread>
#include <vector>

#include "JavaDisplay.h"
#include "com_harlix_mac_windowing_system_CocoaDisplay.h"

namespace {

using harlix::testing::ScopedJniThread;

TEST(MetalDeviceJniTest, TheSystemDefaultDeviceIsLentAndCanBeCaptured) {
    windowing_test::JavaDisplay java;
    JNIEnv* env = harlix::testing::jniEnv();
    const jlong address =
            Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getMetalDeviceAddress(env, java.object());
    ns::MTLDevice* device = MTLCreateSystemDefaultDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(address, reinterpret_cast<jlong>(device));

    standin::metal::takeCapturedDevices();
    Java_com_harlix_mac_1windowing_1system_CocoaDisplay_captureGpuFrame(env, java.object(), address);
    EXPECT_EQ(standin::metal::takeCapturedDevices(), std::vector<const ns::MTLDevice*>{device});
    device->release();
}

TEST(MetalDeviceJniTest, AThreadOfAMachineWithoutGpuGets0) {
    windowing_test::JavaDisplay java;
    standin::metal::setNoDeviceAvailable(true);
    jlong address = -1;
    std::thread([&] {
        ScopedJniThread attached;
        address = Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getMetalDeviceAddress(attached.env(),
                                                                                            java.object());
    }).join();
    standin::metal::clearInjectedFailures();
    EXPECT_EQ(address, 0);
}

}  // namespace
