#include "tools/audio-interface-control-panel/launcher/ChildSetup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <standin/SystemControl.h>
#include <sys/resource.h>

#include <filesystem>
#include <optional>
#include <string>

#include "base/core/tests/FileTestSupport.h"
#include "env/ScopedEnv.h"
#include "tools/audio-interface-control-panel/app/tests/LogCapture.h"

using harlix::testing::InTemporaryDirectory;
using harlix::testing::ScopedEnv;
using ::testing::ElementsAre;

namespace {

constexpr std::int32_t CPU_TYPE_ARM64 = 0x100000C;

struct TranslationCase {
    const char* name;
    std::int32_t cpuType;
    std::optional<std::int32_t> translated;
    bool runsTranslated;
};

class TranslatedRunTest : public ::testing::TestWithParam<TranslationCase> {
protected:
    void TearDown() override { standin::system::resetSysctlValues(); }
};

TEST_P(TranslatedRunTest, IsToldByTheProcessorAndTheTranslationFlag) {
    standin::system::setSysctlValue("hw.cputype", GetParam().cpuType);
    if (GetParam().translated) {
        standin::system::setSysctlValue("sysctl.proc_translated", *GetParam().translated);
    }
    EXPECT_EQ(isRunningTranslated(), GetParam().runsTranslated);
}

INSTANTIATE_TEST_SUITE_P(Processors, TranslatedRunTest,
                         ::testing::Values(
                                 // An Intel processor runs the build natively: the flag is not even read.
                                 TranslationCase{"intel", 7, 1, false},
                                 TranslationCase{"translated", CPU_TYPE_ARM64, 1, true},
                                 TranslationCase{"native", CPU_TYPE_ARM64, 0, false},
                                 TranslationCase{"noTranslation", CPU_TYPE_ARM64, std::nullopt, false}),
                         [](const auto& info) { return info.param.name; });

TEST(OpenFilesLimit, SoftLimitBecomes10240BelowTheHardLimit) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    raiseOpenFilesLimit();
    rlimit after{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &after), 0);

    EXPECT_EQ(after.rlim_max, before.rlim_max);
    EXPECT_EQ(after.rlim_cur, before.rlim_max >= OPEN_FILES_LIMIT ? OPEN_FILES_LIMIT : before.rlim_cur);
    setrlimit(RLIMIT_NOFILE, &before);
}

class ApplicationSupportFolderTest : public InTemporaryDirectory<> {
protected:
    std::string folder() const {
        return native("Library/Application Support/Harlix/Harlix Tavro Control Panel");
    }
    // The folder's path as the launcher found it; empty for nil.
    std::string create() {
        ScopedEnv home("HOME", native());
        ns::NSURL* url = createApplicationSupportFolder();
        const std::string path = url != nullptr ? url->path()->UTF8String() : "";
        if (url != nullptr) {
            url->release();
        }
        return path;
    }

    ns::NSAutoreleasePool mPool;
};

TEST_F(ApplicationSupportFolderTest, IsMadeWithItsParentsAndThenReused) {
    LogCapture log;
    EXPECT_EQ(create(), folder());
    EXPECT_TRUE(std::filesystem::is_directory(folder()));
    harlix::testing::writeFile(folder() + "/kept", "x");

    EXPECT_EQ(create(), folder());
    EXPECT_TRUE(std::filesystem::exists(folder() + "/kept"));
    EXPECT_THAT(log.lines(), ::testing::IsEmpty());
}

struct FolderFailureCase {
    const char* name;
    const char* file;  // what stands where a folder should be, in the home folder
    const char* reason;
};

class ApplicationSupportFolderFailureTest : public ApplicationSupportFolderTest,
                                            public ::testing::WithParamInterface<FolderFailureCase> {};

// Java then runs without the launcher's pipe: the log must say why.
TEST_P(ApplicationSupportFolderFailureTest, IsNilAndLoggedWithThePathAndTheReason) {
    const std::string file = native(GetParam().file);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    harlix::testing::writeFile(file, "not a folder");
    LogCapture log;

    EXPECT_EQ(create(), "");

    EXPECT_THAT(log.lines(), ElementsAre("error Could not create the application-support folder " + folder() +
                                         ": " + GetParam().reason));
    EXPECT_EQ(harlix::testing::readFile(file), "not a folder");
}

INSTANTIATE_TEST_SUITE_P(
        Places, ApplicationSupportFolderFailureTest,
        ::testing::Values(FolderFailureCase{"fileInItsPlace",
                                            "Library/Application Support/Harlix/Harlix Tavro Control Panel",
                                            "File exists"},
                          FolderFailureCase{"fileInItsParentsPlace", "Library/Application Support/Harlix",
                                            "Not a directory"}),
        [](const auto& info) { return info.param.name; });

}  // namespace
