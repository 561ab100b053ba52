// A small program linked with the core library, whose subcommands let tests
// check what ends or shapes a whole process.
//
//   probe log SEVERITY MESSAGE [CATEGORY]   log one line
//   probe crash MODE                        simulate a crash
//   probe write-out TEXT                    write TEXT to the standard output stream, no line end
//   probe env NAME                          print whether NAME is set and its value
//   probe abort MESSAGE                     abort with MESSAGE
//   probe assert HANDLER [MESSAGE]          fail one assertion site (twice for "interactive") with
//                                           HANDLER: none, recording, null or interactive
//   probe dialog DEFAULT LABEL=ID...        show a debug message dialog ("-": no default)
//   probe exit CODE                         exit with CODE
//   probe raise SIGNAL                      end by the signal numbered SIGNAL
//   probe stdin                             print whether the standard input is open, and if so, whether
//                                           it can be read
//   probe args [ARGUMENT...]                print every argument after the program path on a line of the
//                                           standard output, and their count on the standard error
//
// Started by the launcher's parent mode in place of its child, the probe gets
// the launcher's "--launch" before the subcommand.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/core/Debug.h"
#include "base/core/DebugMessageDialog.h"
#include "base/core/Log.h"
#include "base/core/System.h"

using namespace base::core;

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: probe log|crash|write-out|env|abort|assert|dialog|exit|raise|args|stdin ...\n");
    return 2;
}

bool recordingHandler(const String& condition, const String& message, const char*, const char*, int,
                      std::atomic<bool>*) {
    std::printf("handler: %s|%s\n", condition.getStdString().c_str(), message.getStdString().c_str());
    return false;
}

int failAssertion(const std::string& handler, const char* message) {
    if (handler == "recording") {
        pushAssertionFailedHandlerForCurrentThread(&recordingHandler);
    } else if (handler == "null") {
        pushAssertionFailedHandlerForCurrentThread(nullptr);
    } else if (handler == "interactive") {
        pushAssertionFailedHandlerForCurrentThread(&askUserIfEnvVarSetOnAssertion);
    }
    const int rounds = handler == "interactive" ? 2 : 1;
    for (int round = 0; round < rounds; ++round) {
        try {
            const bool conditionHolds = false;
            HX_ASSERT(conditionHolds, message);
            std::printf("continued\n");
        } catch (const AssertionFailedException& e) {
            std::printf("threw: %s\n", e.getMessage().substring(0, 28).getStdString().c_str());
        }
    }
    std::fflush(stdout);
    return 0;
}

int showDialog(int argc, char** argv) {
    DebugMessageDialog dialog;
    dialog.title = "Probe";
    dialog.message = "Choose";
    if (std::strcmp(argv[2], "-") != 0) {
        dialog.hasDefault = true;
        dialog.defaultId = std::atoi(argv[2]);
    }
    for (int i = 3; i < argc; ++i) {
        const char* separator = std::strchr(argv[i], '=');
        dialog.addOption(String(std::string(argv[i], static_cast<size_t>(separator - argv[i])).c_str()),
                         std::atoi(separator + 1));
    }
    const int chosen = dialog.show();
    getOut()->writeLine(String(("chosen " + std::to_string(chosen)).c_str()));
    return 0;
}

int printArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::printf("%s\n", argv[i]);
    }
    std::fprintf(stderr, "%d arguments\n", argc - 1);
    return 0;
}

int printStandardInput() {
    const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
    if (flags == -1) {
        std::printf("stdin closed\n");
    } else {
        std::printf("stdin open, %s\n", (flags & O_ACCMODE) == O_WRONLY ? "write-only" : "readable");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    char** const allArguments = argv;
    const int allCount = argc;
    if (argc >= 2 && std::strcmp(argv[1], "--launch") == 0) {
        // The subcommand follows; the commands read nothing before it.
        ++argv;
        --argc;
    }
    if (argc < 2) {
        return usage();
    }
    const std::string command = argv[1];
    if (command == "args") {
        return printArguments(allCount, allArguments);
    }
    if (command == "stdin") {
        return printStandardInput();
    }
    if (argc < 3) {
        return usage();
    }
    if (command == "exit") {
        return std::atoi(argv[2]);
    }
    if (command == "raise") {
        // Whatever handler a runtime put there (the sanitizers' catch SIGBUS
        // and SIGSEGV), the signal ends the probe.
        const int signal = std::atoi(argv[2]);
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return usage();
    }
    if (command == "log" && argc >= 4) {
        log(argc >= 5 ? String(argv[4]) : String(), static_cast<LogSeverity>(std::atoi(argv[2])),
            String(argv[3]));
        return 0;
    }
    if (command == "crash") {
        simulateCrash(static_cast<CrashSimulationMode>(std::atoi(argv[2])));
    }
    if (command == "write-out") {
        getOut()->writeString(String(argv[2]));
        return 0;
    }
    if (command == "env") {
        bool found = false;
        String value = getEnvVar(argv[2], &found);
        std::printf("%s %s\n", found ? "set" : "unset", value.getStdString().c_str());
        return 0;
    }
    if (command == "abort") {
        abort(argv[2], "probe.cpp", 42);
    }
    if (command == "assert") {
        return failAssertion(argv[2], argc >= 4 ? argv[3] : "the message");
    }
    if (command == "dialog") {
        return showDialog(argc, argv);
    }
    return usage();
}
