#include "tools/audio-interface-control-panel/launcher/JavaOptions.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/core/Log.h"
#include "base/core/StringBuilder.h"
#include "base/core/TextEncoding.h"
#include "tools/audio-interface-control-panel/launcher/LaunchArguments.h"
#include "tools/audio-interface-control-panel/launcher/StartFailures.h"

using namespace base::core;

namespace {

// A process serial number that older versions of the Finder pass.
constexpr const char* PROCESS_SERIAL_NUMBER_PREFIX = "-psn";
constexpr const char* ASSERTS_ARG = "--asserts";
constexpr const char* AGENT_PREFIX = "-agentlib";
constexpr const char* CLASS_PATH_PREFIX = "-cp";

bool startsWith(const String& text, const char* prefix) {
    return text.substring(0, std::strlen(prefix)).compareTo(prefix) == 0;
}

bool allOf(std::string_view text, bool (*accepted)(char)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), accepted);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHostNameChar(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-';
}

bool isIpv6Char(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
}

// A host name, an IPv4 address, "*" for every interface, or a bracketed IPv6 address.
bool isHost(std::string_view host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        return allOf(host.substr(1, host.size() - 2), isIpv6Char);
    }
    return host == "*" || allOf(host, isHostNameChar);
}

// An optional host and a colon, then the port's digits.
bool isDebuggerAddress(std::string_view address) {
    const size_t colon = address.rfind(':');
    if (colon == std::string_view::npos) {
        return allOf(address, isDigit);
    }
    return isHost(address.substr(0, colon)) && allOf(address.substr(colon + 1), isDigit);
}

// A trailing "w" makes the virtual machine wait until a debugger attaches.
std::optional<String> debuggerAgentOption(const String& debugPort) {
    if (debugPort.isEmpty()) {
        return std::nullopt;
    }
    std::string address = debugPort.getStdString();
    const bool suspend = address.back() == 'w';
    if (suspend) {
        address.pop_back();
    }
    if (!isDebuggerAddress(address)) {
        logError(StringBuilder("Ignoring HARLIX_DEBUG_PORT \"") + debugPort +
                 "\": expected a port number, optionally after a host and \":\", optionally followed by "
                 "\"w\"");
        return std::nullopt;
    }
    return String(StringBuilder("-agentlib:jdwp=transport=dt_socket,server=y,suspend=") +
                  (suspend ? "y" : "n") + ",address=" + address.c_str());
}

String option(const char* name, const String& value) {
    return StringBuilder(name) + value;
}

void addWhenSet(std::vector<String>& options, const char* name, const String& value) {
    if (!value.isEmpty()) {
        options.push_back(option(name, value));
    }
}

}  // namespace

std::vector<String> buildJavaOptions(const JavaOptionInputs& inputs) {
    const JavaLocations& locations = inputs.locations;
    const UserDirectories& directories = inputs.directories;
    const bool bundle = locations.layout == LaunchLayout::BUNDLE;
    std::vector<String> options;
    if (!bundle) {
        options.push_back("-XX:+HeapDumpOnOutOfMemoryError");
    }
    options.push_back(option("-Djava.class.path=", locations.classPath));
    options.push_back(option("-Djava.library.path=", locations.nativeLibraryPath));
    options.push_back(option("-Dorg.sqlite.lib.path=", locations.sqliteLibraryPath));
    if (std::optional<String> agent = debuggerAgentOption(inputs.debugPort)) {
        options.push_back(*agent);
    }
    options.push_back(StringBuilder("-XX:ErrorFile=") + directories.applicationSupport +
                      "/harlix-tavro-control-panel-jvm-crash.log");

    bool testRun = false;
    for (const String& argument : inputs.arguments) {
        if (startsWith(argument, PROCESS_SERIAL_NUMBER_PREFIX)) {
            continue;
        }
        if (argument.compareTo(ASSERTS_ARG) == 0) {
            options.push_back("-ea");
        } else if (startsWith(argument, AGENT_PREFIX)) {
            options.push_back(argument);
        }
        testRun = testRun || isTestRunArgument(argument);
    }
    options.push_back("-XX:-MaxFDLimit");
    if (testRun) {
        options.insert(options.end(), {"-XX:+UseParallelGC", "-Xms512m", "-Xmx4g"});
    } else {
        options.insert(options.end(), {"-XX:+UseZGC", "-Xmx3g", "-Xms300m", "-XX:SoftMaxHeapSize=768m"});
    }

    options.push_back(option(bundle ? "-DinstallationRoot=" : "-DprojectRoot=", locations.root));
    options.push_back(option("-DLibraryDirectory=", directories.library));
    options.push_back(option("-DDocumentsDirectory=", directories.documents));
    options.push_back(option("-DApplicationSupportDirectory=", directories.applicationSupport));
    options.push_back(option("-DCachesDirectory=", directories.caches));
    options.push_back(option("-DapplicationServiceUrl=", inputs.applicationServiceUrl));
    addWhenSet(options, "-DaccessoriesDir=", locations.accessoriesDirectory);
    addWhenSet(options, "-DexecutableDir=", locations.executableDirectory);
    addWhenSet(options, "-DfactoryLibrary=", locations.factoryLibrary);
    addWhenSet(options, "-DresourceLocation=", locations.resourceLocation);
    options.push_back(option("-DcommandPipe=", inputs.commandPipe));
    options.push_back("-Djava.awt.headless=true");
    options.push_back("-Dfile.encoding=UTF-8");
    addWhenSet(options, "-Djava.io.tmpdir=", inputs.temporaryDirectory);
    return options;
}

std::vector<std::u16string> javaMainArguments(const std::vector<String>& arguments) {
    std::vector<std::u16string> result;
    for (const String& argument : arguments) {
        if (startsWith(argument, PROCESS_SERIAL_NUMBER_PREFIX) || argument.compareTo(ASSERTS_ARG) == 0 ||
            startsWith(argument, AGENT_PREFIX) || startsWith(argument, CLASS_PATH_PREFIX) ||
            argument == *PERFORM_LAUNCH_ARG) {
            continue;
        }
        result.push_back(argument.getUTF16String(&gUTF16LE));
    }
    return result;
}

UserDirectories userDirectoriesIn(const std::string& library, const std::string& documents) {
    const std::string applicationSupport = library + "/Application Support/Harlix/" + ::APPLICATION_NAME;
    return {base::core::String(library.c_str()),
            base::core::String((documents + "/" + ::APPLICATION_NAME).c_str()),
            base::core::String(applicationSupport.c_str()),
            base::core::String((library + "/Caches/Harlix").c_str())};
}
