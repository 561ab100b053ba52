#include "windowing-system/graphics/core/FreeTypeLibrary.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using harlix::graphics::FreeTypeLibrary;

TEST(FreeTypeLibrary, ThreadsUsingItFirstAtOnceShareOneLibrary) {
    std::vector<FreeTypeLibrary*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &FreeTypeLibrary::getInstance(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (FreeTypeLibrary* library : seen) {
        EXPECT_EQ(library, &FreeTypeLibrary::getInstance());
    }
}

TEST(FreeTypeLibrary, IsAWorkingFreeTypeLibrary) {
    FT_Int major = 0;
    FT_Int minor = 0;
    FT_Int patch = 0;
    FT_Library_Version(FreeTypeLibrary::getInstance().getLibrary(), &major, &minor, &patch);
    EXPECT_EQ(major, 2);
}

}  // namespace
