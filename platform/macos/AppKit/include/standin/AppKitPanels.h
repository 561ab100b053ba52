#pragma once

#include <AppKit/NSSavePanel.h>

#include <string>
#include <vector>

// The control side of the open and save panels: the panels running now, and
// the user who answers them. The user acts on the calling thread, which must
// be the main thread, as the events of a real user are handled there; each
// action acts on the panel that began last of those still running.

namespace standin::appkit {

// The running panels, oldest first; borrowed (a running panel keeps itself).
NS_STANDIN_EXPORT std::vector<ns::NSSavePanel*> runningPanels();

// The next beginWithCompletionHandler raises NSInternalInconsistencyException
// instead of showing its panel.
NS_STANDIN_EXPORT void failNextPanelBegin();

// In an open panel, chooses the items at the paths, in this order, and
// presses Open. Answers false, leaving the panel as it is, when there is no
// running open panel or it would not let the user make that choice: none or
// several items where it takes one, a folder where it takes none, a file
// where it takes none.
NS_STANDIN_EXPORT bool chooseItems(const std::vector<std::string>& paths);

struct SaveAttempt {
    // The panel asked whether to replace an existing file of the name.
    bool askedToReplace = false;
    // The panel ended with the file chosen.
    bool saved = false;
};

// In a save panel, types the name into the name field and presses Save, in
// the folder the panel shows. The delegate may answer another name, or nil to
// keep the panel open; when a file of the answered name exists, the panel
// asks whether to replace it and the user answers with replaceWhenAsked.
// Saves nothing when there is no running save panel (an open panel is not
// one) or the name is empty.
NS_STANDIN_EXPORT SaveAttempt typeNameAndSave(const std::string& name, bool replaceWhenAsked);

// Presses Cancel in the running panel; false when none runs.
NS_STANDIN_EXPORT bool cancelPanel();

}  // namespace standin::appkit
