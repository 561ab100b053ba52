#include "base/core/stacktrace/CallStack.h"

#include <stacktrace>

namespace base::core {

std::string describeCallStack(int maxFrames) {
    std::string text;
    for (const std::stacktrace_entry& frame : std::stacktrace::current(0, static_cast<size_t>(maxFrames))) {
        std::string name = frame.description();
        text += name.empty() ? "??" : name;
        if (!frame.source_file().empty()) {
            text += " at " + frame.source_file() + ":" + std::to_string(frame.source_line());
        }
        text += '\n';
    }
    return text;
}

}  // namespace base::core
