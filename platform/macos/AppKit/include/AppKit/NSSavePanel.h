#pragma once

#include <AppKit/NSWindow.h>
#include <Foundation/Foundation.h>

#include <functional>

namespace ns {

typedef NSInteger NSModalResponse;
inline constexpr NSModalResponse NSModalResponseCancel = 0;
inline constexpr NSModalResponse NSModalResponseOK = 1;

class NSSavePanel;

// The delegate of an open or save panel: each method stands for the selector
// of its name and answers as an object that does not implement it would.
class NS_STANDIN_EXPORT NSOpenSavePanelDelegate {
public:
    // panel:userEnteredFilename:confirmed: the user pressed Save (okFlag) with
    // the name typed; the answer is the name to save under, asked before the
    // panel looks for an existing file of that name. nil keeps the panel open.
    virtual NSString* panelUserEnteredFilename(NSSavePanel*, NSString* filename, bool) { return filename; }

protected:
    ~NSOpenSavePanelDelegate() = default;
};

// A panel in which the user picks where to save a file. It runs without a
// modal loop: beginWithCompletionHandler shows it and returns; the user's
// answer (standin/AppKitPanels.h plays the user) ends it and runs the handler
// on the main thread. A running panel keeps itself alive.
class NS_STANDIN_EXPORT NSSavePanel : public NSPanel {
public:
    // A new panel, borrowed.
    static NSSavePanel* savePanel();

    // Not retained, as on the platform; the panel's, not the window's.
    NSOpenSavePanelDelegate* delegate() const { return mDelegate; }
    void setDelegate(NSOpenSavePanelDelegate* delegate) { mDelegate = delegate; }

    bool canCreateDirectories() const { return mCanCreateDirectories; }
    void setCanCreateDirectories(bool flag) { mCanCreateDirectories = flag; }
    bool canSelectHiddenExtension() const { return mCanSelectHiddenExtension; }
    void setCanSelectHiddenExtension(bool flag) { mCanSelectHiddenExtension = flag; }
    // nil until one is set.
    NSString* title() const { return mTitle.get(); }
    void setTitle(NSString* title) { mTitle = Ref<NSString>::retain(title); }
    // The folder shown; nil until one is set, and then the home folder is shown.
    NSURL* directoryURL() const { return mDirectoryURL.get(); }
    void setDirectoryURL(NSURL* url) { mDirectoryURL = Ref<NSURL>::retain(url); }
    // The name field's text; empty at start.
    NSString* nameFieldStringValue() const { return mNameFieldStringValue.get(); }
    void setNameFieldStringValue(NSString* name) { mNameFieldStringValue = Ref<NSString>::retain(name); }
    // The file chosen to save, once the user pressed Save; nil before.
    NSURL* URL() const { return mURL.get(); }

    // Shows the panel; the handler hears how it ended, once. Raises
    // NSInternalInconsistencyException for a panel that is running already.
    void beginWithCompletionHandler(std::function<void(NSModalResponse)> handler);
    bool isRunning() const { return static_cast<bool>(mHandler); }

protected:
    NSSavePanel() = default;

private:
    // The end of a run, as the user's answer ends it: the panel is ordered
    // out, the handler runs and is let go, then the panel lets itself go.
    void endWithResponse(NSModalResponse response);

    // The user of standin/AppKitPanels.h.
    friend struct PanelUser;

    NSOpenSavePanelDelegate* mDelegate = nullptr;
    bool mCanCreateDirectories = false;
    bool mCanSelectHiddenExtension = false;
    Ref<NSString> mTitle;
    Ref<NSURL> mDirectoryURL;
    Ref<NSString> mNameFieldStringValue = Ref<NSString>::retain(NSString::string());
    Ref<NSURL> mURL;
    std::function<void(NSModalResponse)> mHandler;
};

// A panel in which the user picks files or folders to open.
class NS_STANDIN_EXPORT NSOpenPanel : public NSSavePanel {
public:
    // A new panel, borrowed.
    static NSOpenPanel* openPanel();

    bool allowsMultipleSelection() const { return mAllowsMultipleSelection; }
    void setAllowsMultipleSelection(bool flag) { mAllowsMultipleSelection = flag; }
    // Files yes, folders no, at start.
    bool canChooseFiles() const { return mCanChooseFiles; }
    void setCanChooseFiles(bool flag) { mCanChooseFiles = flag; }
    bool canChooseDirectories() const { return mCanChooseDirectories; }
    void setCanChooseDirectories(bool flag) { mCanChooseDirectories = flag; }
    // The types of file offered (extensions or type identifiers); nil offers every type.
    NSArray* allowedFileTypes() const { return mAllowedFileTypes.get(); }
    void setAllowedFileTypes(NSArray* types) { mAllowedFileTypes = Ref<NSArray>::retain(types); }
    bool allowsOtherFileTypes() const { return mAllowsOtherFileTypes; }
    void setAllowsOtherFileTypes(bool flag) { mAllowsOtherFileTypes = flag; }

    // The items chosen, in the order the user chose them, once the user
    // pressed Open; empty before.
    NSArray* URLs() const { return mURLs.get(); }

private:
    NSOpenPanel() = default;

    friend struct PanelUser;

    bool mAllowsMultipleSelection = false;
    bool mCanChooseFiles = true;
    bool mCanChooseDirectories = false;
    Ref<NSArray> mAllowedFileTypes;
    bool mAllowsOtherFileTypes = false;
    Ref<NSArray> mURLs = Ref<NSArray>::retain(NSArray::array());
};

}  // namespace ns
