// The system stand-in's named values.

#include <gtest/gtest.h>
#include <standin/SystemControl.h>

#include <cerrno>
#include <cstdint>
#include <optional>

#include "env/ScopedEnv.h"

namespace {

struct Read {
    int result;
    int error;
    std::int32_t value;
};

Read readValue(const char* name, size_t bufferSize = sizeof(std::int32_t)) {
    std::int32_t value = -1;
    size_t size = bufferSize;
    errno = 0;
    const int result = sysctlbyname(name, &value, &size, nullptr, 0);
    return {result, errno, value};
}

class SysctlTest : public ::testing::Test {
protected:
    void TearDown() override { standin::system::resetSysctlValues(); }
};

TEST_F(SysctlTest, ANativeRunOnAnIntelMacByDefault) {
    const Read cpuType = readValue("hw.cputype");
    EXPECT_EQ(cpuType.result, 0);
    EXPECT_EQ(cpuType.value, 7);

    const Read translated = readValue("sysctl.proc_translated");
    EXPECT_EQ(translated.result, -1);
    EXPECT_EQ(translated.error, ENOENT);
}

TEST_F(SysctlTest, SizeQueriesSmallBuffersAndChanges) {
    size_t size = 0;
    EXPECT_EQ(sysctlbyname("hw.cputype", nullptr, &size, nullptr, 0), 0);
    EXPECT_EQ(size, sizeof(std::int32_t));

    const Read small = readValue("hw.cputype", 2);
    EXPECT_EQ(small.result, -1);
    EXPECT_EQ(small.error, ENOMEM);

    std::int32_t newValue = 1;
    errno = 0;
    EXPECT_EQ(sysctlbyname("hw.cputype", nullptr, nullptr, &newValue, sizeof newValue), -1);
    EXPECT_EQ(errno, EPERM);
    EXPECT_EQ(readValue("hw.cputype").value, 7);
}

TEST_F(SysctlTest, ControlSideSetsAndRemovesValues) {
    standin::system::setSysctlValue("sysctl.proc_translated", 1);
    standin::system::removeSysctlValue("hw.cputype");

    EXPECT_EQ(readValue("sysctl.proc_translated").value, 1);
    EXPECT_EQ(readValue("hw.cputype").error, ENOENT);
}

TEST_F(SysctlTest, EnvironmentNamesValuesAndMalformedPairsAreSkipped) {
    harlix::testing::ScopedEnv sysctl("HARLIX_SYSCTL",
                                      "hw.cputype=0x100000C,bad,sysctl.proc_translated=1,x=1y");
    standin::system::resetSysctlValues();

    EXPECT_EQ(readValue("hw.cputype").value, 0x100000C);
    EXPECT_EQ(readValue("sysctl.proc_translated").value, 1);
    EXPECT_EQ(readValue("bad").error, ENOENT);
    EXPECT_EQ(readValue("x").error, ENOENT);
}

}  // namespace
