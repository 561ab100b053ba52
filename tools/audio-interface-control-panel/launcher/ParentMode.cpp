#include "tools/audio-interface-control-panel/launcher/ParentMode.h"

#include <sys/wait.h>

#include <vector>

#include "base/core/ChildProcess.h"
#include "base/core/Exceptions.h"
#include "base/core/FileSystem.h"
#include "base/core/Log.h"
#include "base/core/StringBuilder.h"
#include "base/core/System.h"
#include "tools/audio-interface-control-panel/launcher/LaunchArguments.h"

using namespace base::core;

namespace {

constexpr const char* LOG_FILE_NAME = "HarlixTavroControlPanel.log";
constexpr const char* LOG_BACKUP_NAME = "HarlixTavroControlPanel-previous-run.log";

String quotedNative(const FilePath& path) {
    return StringBuilder("\"") + LocalFileSystem::filePathToNative(path) + "\"";
}

// Keeps the previous run's log as the backup. Failures are only logged: the
// start goes on, and the child then empties the log when it opens it.
void backUpLog(const FilePath& log, const FilePath& backup) {
    if (!fs->isFile(log)) {
        return;
    }
    logInfo(StringBuilder("Backing up log file ") + quotedNative(log) + " to " + quotedNative(backup));
    try {
        fs->copyFile(log, backup);
    } catch (const IOException& e) {
        logError(StringBuilder("Error backing up log file: ") + e.getMessage());
    }
    try {
        fs->deleteFile(log);
    } catch (const IOException& e) {
        logError(StringBuilder("Error deleting existing log file: ") + e.getMessage());
    }
}

// The executable again, in child mode, with the same arguments.
std::vector<String> childArguments(int argc, char** argv) {
    std::vector<String> arguments{argc > 0 ? String(argv[0]) : String(), *PERFORM_LAUNCH_ARG};
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return arguments;
}

int launchChild(int argc, char** argv) {
    const String testBotId = getTestBotId(argc, argv);
    // The identifier becomes part of the log's path: one that leads out of
    // the log folder could make the backup overwrite any file.
    if (!isPlainName(testBotId)) {
        logError(StringBuilder("Invalid test bot id \"") + testBotId +
                 "\": it must be a plain name, without \"/\" and other than \".\" and \"..\"");
        return 1;
    }
    const FilePath logDirectory = getDefaultLogDirectory(testBotId);
    const FilePath log = logDirectory.getSubPath(LOG_FILE_NAME);
    backUpLog(log, logDirectory.getSubPath(LOG_BACKUP_NAME));

    SmartPtr<ChildProcess> child = new ChildProcess();
    const String nativeLog = LocalFileSystem::filePathToNative(log);
    child->redirectStdOut(nativeLog);
    child->redirectStdErr(nativeLog);
    child->launch(childArguments(argc, argv), nullptr);
    return parentExitStatus(child->waitForExit());
}

}  // namespace

FilePath getDefaultLogDirectory(const String& testBotId) {
    if (!testBotId.isEmpty()) {
        const String testLogDirectory = getStringEnvVar("HXTEST_LOG_DIR", String());
        if (!testLogDirectory.isBlank()) {
            return LocalFileSystem::filePathFromNative(testLogDirectory).getSubPath(testBotId);
        }
    }
    return LocalFileSystem::getUserHomePath().getSubPath(StringBuilder("Library/Logs/Harlix") + testBotId);
}

int runParentMode(int argc, char** argv) {
    try {
        return launchChild(argc, argv);
    } catch (const Exception& e) {
        // The child could not be started (or an argument is not UTF-8 text).
        logError(e.getMessage());
        return 1;
    }
}

int parentExitStatus(int waitStatus) {
    if (waitStatus == -1) {
        return 255;
    }
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    // The signal number, with the core-dump flag (128) above it.
    return waitStatus & 0xff;
}
