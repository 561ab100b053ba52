#include "tools/audio-interface-control-panel/launcher/LaunchArguments.h"

#include <cstring>

using base::core::NoDestructor;
using base::core::String;

const NoDestructor<String> PERFORM_LAUNCH_ARG("--launch");

namespace {

constexpr const char* TEST_BOT_ARG = "--test-bot";
constexpr const char* TEST_RUNNER_ARG = "--test-runner";
constexpr const char* RUN_TESTS_ARG = "--run-tests";

bool hasArgument(int argc, char** argv, const char* wanted) {
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], wanted) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool isChildModeRequested(int argc, char** argv) {
    const std::string launch = PERFORM_LAUNCH_ARG->getStdString();
    return hasArgument(argc, argv, TEST_RUNNER_ARG) || hasArgument(argc, argv, RUN_TESTS_ARG) ||
           hasArgument(argc, argv, launch.c_str());
}

bool isTestRunArgument(const String& argument) {
    return argument.compareTo(TEST_BOT_ARG) == 0 || argument.compareTo(TEST_RUNNER_ARG) == 0 ||
           argument.compareTo(RUN_TESTS_ARG) == 0;
}

String getTestBotId(int argc, char** argv) {
    for (int i = 0; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], TEST_BOT_ARG) == 0) {
            return String(argv[i + 1]);
        }
    }
    return String();
}

bool isPlainName(const String& name) {
    for (base::core::Char c : name) {
        if (c == '/') {
            return false;
        }
    }
    return name.compareTo(".") != 0 && name.compareTo("..") != 0;
}
