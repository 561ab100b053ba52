// A small program linked with the core library, whose subcommands let tests
// check what ends or shapes a whole process.
//
//   probe log SEVERITY MESSAGE [CATEGORY]   log one line
//   probe crash MODE                        simulate a crash
//   probe write-out TEXT                    write TEXT to the standard output stream, no line end
//   probe env NAME                          print whether NAME is set and its value

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/core/Log.h"
#include "base/core/System.h"

using namespace base::core;

namespace {

int usage() {
    std::fprintf(stderr, "usage: probe log|crash|write-out|env ...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return usage();
    }
    const std::string command = argv[1];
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
    return usage();
}
