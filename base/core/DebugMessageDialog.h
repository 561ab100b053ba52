#pragma once

#include <vector>

#include "base/core/String.h"

namespace base::core {

// Asks the user to choose one of a few labelled options through an external
// dialog program ("qmessage", or the command named by MESSAGE_DIALOG_COMMAND),
// falling back to a numbered prompt on the console. The owner fills the
// fields, adds options and calls show once.
class DebugMessageDialog {
public:
    void addOption(const String& label, int id) {
        optionLabels.push_back(label);
        optionIds.push_back(id);
    }

    // The id of the chosen option; blocks until the user has chosen.
    int show();

    // The command line of the dialog program for the given command.
    std::vector<String> getArguments(const String& command) const;

    String title;
    String message;
    std::vector<String> optionLabels;
    std::vector<int> optionIds;
    int width = 400;
    int height = 300;
    bool hasDefault = false;
    int defaultId = 0;

private:
    String chooseCommand() const;
    int askOnConsole() const;
};

}  // namespace base::core
