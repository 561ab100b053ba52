// Start-up: from the exec of the control panel's executable (parent, child,
// Java virtual machine) to the control panel's Java main, against the java
// command reaching the same main from the same archive: given the launcher's
// options, and with its default ones. The launcher's collector and heap
// settings alone make the virtual machine's start markedly slower, so only
// the first tells what the launcher itself adds. Java main tells that
// it was reached by writing to a pipe the benchmark hands down as descriptor 3.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/core/System.h"
#include "env/TemporaryDirectory.h"
#include "tools/audio-interface-control-panel/launcher/CommandPipe.h"
#include "tools/audio-interface-control-panel/launcher/JavaLocations.h"
#include "tools/audio-interface-control-panel/launcher/JavaOptions.h"
#include "tools/audio-interface-control-panel/launcher/JavaTemporaryDirectory.h"
#include "tools/audio-interface-control-panel/launcher/LaunchArguments.h"
#include "tools/audio-interface-control-panel/launcher/LauncherSettings.h"

extern char** environ;

namespace {

const char* const MAIN_CLASS = "com.harlix.audio_interface.ControlPanelApplication";
// What Java main is asked to do: tell the benchmark that it was reached.
const std::vector<std::string> TEST_MODE{"--test-mode", "started", "/dev/fd/3"};

base::core::String text(const std::string& utf8) {
    return base::core::String(utf8.c_str());
}

// The options that the launcher gives the virtual machine, made by its own
// code from what it finds when started from its bundle in this home.
std::vector<std::string> launcherOptions(const std::string& home, const std::string& userName) {
    const std::string bundle =
            std::filesystem::path(HARLIX_LAUNCHER).parent_path().parent_path().parent_path().string();
    JavaOptionInputs inputs;
    inputs.locations = bundleLocations(bundle, bundle + "/Contents/PlugIns").java;
    inputs.directories = userDirectoriesIn(home + "/Library", home + "/Documents");
    inputs.arguments.push_back(*PERFORM_LAUNCH_ARG);
    for (const std::string& argument : TEST_MODE) {
        inputs.arguments.push_back(text(argument));
    }
    inputs.applicationServiceUrl = APPLICATION_SERVICE_URL;
    inputs.commandPipe = text(commandPipePath(inputs.directories.applicationSupport.getStdString()));
    inputs.temporaryDirectory =
            text(home + "/" + temporaryDirectoryName(text(userName), base::core::String()).getStdString());
    std::vector<std::string> options;
    for (const base::core::String& option : buildJavaOptions(inputs)) {
        options.push_back(option.getStdString());
    }
    return options;
}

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

// The console report, then the launcher's mean time against each java command's.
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
        if (launcher > 0) {
            std::printf("\nStart to Java main: launcher %.0f ms\n", launcher * 1e3);
            for (const char* java : {"JavaCommandWithLauncherOptions", "JavaCommandWithDefaultOptions"}) {
                if (meanSeconds_[java] > 0) {
                    std::printf("  against %-30s %4.0f ms, ratio %.2f\n", java, meanSeconds_[java] * 1e3,
                                launcher / meanSeconds_[java]);
                }
            }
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
    std::vector<std::string> launcher{HARLIX_LAUNCHER};
    std::vector<std::string> javaWithLauncherOptions{JAVA_COMMAND};
    for (const std::string& option : launcherOptions(home.path(), base::core::getUserName().getStdString())) {
        javaWithLauncherOptions.push_back(option);
    }
    javaWithLauncherOptions.push_back(MAIN_CLASS);
    std::vector<std::string> javaWithDefaultOptions{JAVA_COMMAND, "-cp", HARLIX_JAR, MAIN_CLASS};
    for (std::vector<std::string>* command : {&launcher, &javaWithLauncherOptions, &javaWithDefaultOptions}) {
        command->insert(command->end(), TEST_MODE.begin(), TEST_MODE.end());
    }
    const std::pair<const char*, const std::vector<std::string>*> starts[] = {
            {"Launcher", &launcher},
            {"JavaCommandWithLauncherOptions", &javaWithLauncherOptions},
            {"JavaCommandWithDefaultOptions", &javaWithDefaultOptions}};
    for (const auto& [name, command] : starts) {
        benchmark::RegisterBenchmark(name, measure, *command)
                ->UseManualTime()
                ->Iterations(10)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    StartupReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
