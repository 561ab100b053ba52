// The watchdog of the bounded waits keeps watching the waits that remain while
// others end, most of them long before their bound and while it sleeps until
// their deadline: a wait that outlasts its bound afterwards still ends the
// test process, naming the test and the wait. Each scenario runs in a test
// process of its own (this binary, running the disabled scenario alone),
// since the watchdog ends the process it watches.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>

#include "process/ChildProcess.h"
#include "threads/BoundedWaits.h"

namespace {

using namespace harlix::testing;
using namespace std::chrono_literals;

// Shorter than the overrunning wait's bound: were a wait that ended still
// watched, its report would come first.
constexpr auto SHORT_WAIT_BOUND = 1s;
constexpr auto OVERRUNNING_WAIT_BOUND = 2s;

struct Scenario {
    const char* name;
    // Whether the overrunning wait is armed before the short waits (and so
    // remains while they end) or after them.
    bool overrunArmedFirst;
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

// Waits that end long before their bound, one after another: the watchdog
// sleeps until each one's deadline, and each ends meanwhile.
void shortWaits() {
    for (int wait = 0; wait < 200; ++wait) {
        const BoundedWait bound("a short sleep", SHORT_WAIT_BOUND);
        std::this_thread::sleep_for(200us);
    }
}

// Run only by the tests below, in a process of its own: the watchdog ends it.
// Should the watchdog miss the overrun, the scenario gives up after five times
// its bound and the process ends as a passing run, which the tests refuse.
class DISABLED_WatchdogScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(DISABLED_WatchdogScenario, Runs) {
    if (!GetParam().overrunArmedFirst) {
        shortWaits();
    }
    const BoundedWait overrun("the overrunning wait", OVERRUNNING_WAIT_BOUND);
    if (GetParam().overrunArmedFirst) {
        shortWaits();
    }
    std::this_thread::sleep_for(5 * OVERRUNNING_WAIT_BOUND);
}

class BoundedWaitsOverrun : public ::testing::TestWithParam<Scenario> {};

TEST_P(BoundedWaitsOverrun, EndsTheTestProcessNamingTheTestAndTheWait) {
    const std::string scenario = std::string("DISABLED_WatchdogScenario.Runs/") + GetParam().name;
    const ProcessResult child = withinBound("the scenario's process", [&] {
        return runProcess({"/proc/self/exe", "--gtest_also_run_disabled_tests",
                           "--gtest_filter=Scenarios/" + scenario});
    });
    EXPECT_EQ(child.exitCode, EXIT_FAILURE) << child.out << child.err;
    EXPECT_THAT(child.out, ::testing::HasSubstr("Scenarios/" + scenario +
                                                ": waited 2 s for the overrunning wait in vain"));
    EXPECT_EQ(occurrences(child.out, "in vain"), 1) << child.out;
}

const Scenario SCENARIOS[] = {
        {"afterWaitsThatEnded", false},
        {"whileWaitsEndBesideIt", true},
};

INSTANTIATE_TEST_SUITE_P(Scenarios, DISABLED_WatchdogScenario, ::testing::ValuesIn(SCENARIOS),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Scenarios, BoundedWaitsOverrun, ::testing::ValuesIn(SCENARIOS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
