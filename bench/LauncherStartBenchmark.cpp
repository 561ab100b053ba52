// Start-up: from the exec of the control panel's executable (parent, child,
// Java virtual machine) to the control panel's Java main, against the java
// command reaching the same main from the same archive. Java main tells that
// it was reached by writing to a pipe the benchmark hands down as descriptor 3.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "env/TemporaryDirectory.h"

extern char** environ;

namespace {

const char* const MAIN_CLASS = "com.harlix.audio_interface.ControlPanelApplication";

// Starts the command with the pipe's write end as descriptor 3 and returns
// the seconds until Java main has written to it; waits for the process after.
double secondsToJavaMain(const std::vector<std::string>& command) {
    int reached[2];
    if (pipe2(reached, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, reached[1], 3);
    // The launcher's parent tells what it starts on its standard output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : command) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(reached[1]);
    char line[16] = {};
    const ssize_t length = spawned == 0 ? read(reached[0], line, sizeof line) : -1;
    const auto end = std::chrono::steady_clock::now();
    close(reached[0]);
    int status = 0;
    if (spawned == 0) {
        waitpid(pid, &status, 0);
    }
    if (length <= 0 || std::string(line, static_cast<size_t>(length)) != "started\n" || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        throw std::runtime_error("Java main was not reached by " + command[0]);
    }
    return std::chrono::duration<double>(end - start).count();
}

void measure(benchmark::State& state, const std::vector<std::string>& command) {
    for (auto _ : state) {
        state.SetIterationTime(secondsToJavaMain(command));
    }
}

// The console report, then each start's mean time against the java command's.
class StartupReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.skipped && run.iterations > 0) {
                meanSeconds_[run.run_name.function_name] =
                        run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double launcher = meanSeconds_["Launcher"];
        const double java = meanSeconds_["JavaCommand"];
        if (launcher > 0 && java > 0) {
            std::printf("\nStart to Java main: launcher %.0f ms, java command %.0f ms, ratio %.2f\n",
                        launcher * 1e3, java * 1e3, launcher / java);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> meanSeconds_;
};

}  // namespace

int main(int argc, char** argv) {
    // The launcher keeps its log and its folders in a home of its own.
    harlix::testing::TemporaryDirectory home;
    setenv("HOME", home.path().c_str(), 1);
    setenv("TMPDIR", home.path().c_str(), 1);
    unsetenv("JAVA_TOOL_OPTIONS");
    unsetenv("_JAVA_OPTIONS");
    const std::vector<std::string> launcher{HARLIX_LAUNCHER, "--test-mode", "started", "/dev/fd/3"};
    const std::vector<std::string> java{JAVA_COMMAND,  "-cp",     HARLIX_JAR, MAIN_CLASS,
                                        "--test-mode", "started", "/dev/fd/3"};
    benchmark::RegisterBenchmark("Launcher", measure, launcher)
            ->UseManualTime()
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("JavaCommand", measure, java)
            ->UseManualTime()
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    StartupReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
