#include "base/core/DebugMessageDialog.h"

#include <unistd.h>

#include <string>

#include "base/core/Exceptions.h"
#include "base/core/FileSystem.h"
#include "base/core/StringBuilder.h"
#include "base/core/System.h"

namespace base::core {

namespace {

const char* const INSTALLED_DIALOG_COMMANDS[] = {
        "/Applications/qmessage.app/Contents/MacOS/qmessage",
        "/usr/local/bin/qmessage",
};

// One line of console input, without its line end.
struct ConsoleLine {
    String text;
    // The input ended before a line end came.
    bool endOfInput = false;
    // Why the line is no text in the input's encoding; empty when it is text.
    String decodingError;
};

// The line's bytes are gathered up to the line end first and decoded after,
// so that bytes which are no text cannot swallow the line end: in the UTF-8
// of the console, the byte 0x0A is never part of a longer character.
ConsoleLine readConsoleLine() {
    InputStream* in = getIn();
    ConsoleLine line;
    std::string bytes;
    try {
        for (unsigned char byte = in->readByte(); byte != '\n'; byte = in->readByte()) {
            bytes.push_back(static_cast<char>(byte));
        }
    } catch (const EOSException&) {
        line.endOfInput = true;
    }
    try {
        line.text = String(bytes.data(), static_cast<int>(bytes.size()), in->getTextEncoding());
    } catch (const TextDecodingException& e) {
        line.decodingError = e.getMessage();
    }
    return line;
}

}  // namespace

String DebugMessageDialog::chooseCommand() const {
    String command = getEnvVar("MESSAGE_DIALOG_COMMAND");
    if (!command.isEmpty()) {
        return command;
    }
    for (const char* installed : INSTALLED_DIALOG_COMMANDS) {
        if (fs->exists(LocalFileSystem::filePathFromNative(installed))) {
            return installed;
        }
    }
    return "qmessage";
}

std::vector<String> DebugMessageDialog::getArguments(const String& command) const {
    std::vector<String> args{command, "-geometry"};
    StringBuilder geometry;
    geometry + width + "x" + height;
    args.emplace_back(geometry);
    args.emplace_back("-title");
    StringBuilder fullTitle;
    fullTitle + (title.isEmpty() ? String("Debug Message Dialog") : title) +
            " (pid = " + static_cast<unsigned int>(getpid()) + ")";
    args.emplace_back(fullTitle);
    args.emplace_back("-buttons");
    StringBuilder buttons;
    for (const String& label : optionLabels) {
        if (!buttons.isEmpty()) {
            buttons.append(Char{','});
        }
        buttons.append(label);
    }
    args.emplace_back(buttons);
    // A dialog without options has no label to name as its default.
    if (hasDefault && !optionLabels.empty()) {
        size_t index = 0;
        while (index < optionIds.size() && optionIds[index] != defaultId) {
            ++index;
        }
        args.emplace_back("-default");
        args.push_back(optionLabels[index < optionIds.size() ? index : 0]);
    }
    args.push_back(message);
    return args;
}

int DebugMessageDialog::show() {
    const String command = chooseCommand();
    try {
        const int code = execAndWait(getArguments(command));
        if (code >= 101 && code <= 100 + static_cast<int>(optionIds.size())) {
            return optionIds[static_cast<size_t>(code - 101)];
        }
        getError()->writeLine(StringBuilder().append(command) + " returned a bad exit code");
    } catch (const ProcessException& e) {
        getError()->writeLine(StringBuilder("Error invoking ") + command + ": " + e.getMessage());
    } catch (const IOException& e) {
        getError()->writeLine(StringBuilder("Error invoking ") + command + ": " + e.getMessage());
    }
    return askOnConsole();
}

int DebugMessageDialog::askOnConsole() const {
    OutputStream* out = getOut();
    if (!title.isEmpty()) {
        out->writeString(StringBuilder().append(title) + "\n\n");
    }
    out->writeLine(message);
    if (optionIds.size() < 2) {
        out->writeLine("Press enter to continue");
        out->flush();
        readConsoleLine();
        return optionIds.empty() ? 0 : optionIds[0];
    }
    for (;;) {
        for (size_t i = 0; i < optionLabels.size(); ++i) {
            out->writeLine(StringBuilder("    ") + static_cast<unsigned int>(i + 1) + ": " + optionLabels[i]);
        }
        out->flush();
        const ConsoleLine answer = readConsoleLine();
        if (!answer.decodingError.isEmpty()) {
            out->writeLine(StringBuilder("Invalid choice: ") + answer.decodingError);
            continue;
        }
        // Nobody can answer once the input has ended: take the default, else
        // the first option, rather than asking for ever.
        if (answer.endOfInput && answer.text.isEmpty()) {
            return hasDefault ? defaultId : optionIds[0];
        }
        if (answer.text.isEmpty() && hasDefault) {
            return defaultId;
        }
        try {
            const int choice = answer.text.asInt32(10);
            if (choice >= 1 && choice <= static_cast<int>(optionIds.size())) {
                return optionIds[static_cast<size_t>(choice - 1)];
            }
            out->writeLine("Please enter a valid choice");
        } catch (const NumberFormatException& e) {
            out->writeLine(StringBuilder("Invalid choice: ") + e.getMessage());
        }
    }
}

}  // namespace base::core
