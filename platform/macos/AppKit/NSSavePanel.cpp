#include <AppKit/NSSavePanel.h>
#include <standin/AppKitPanels.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

namespace ns {

namespace {

constexpr const char* NS_INTERNAL_INCONSISTENCY_EXCEPTION = "NSInternalInconsistencyException";

struct RunningPanels {
    std::mutex lock;
    std::vector<Ref<NSSavePanel>> panels;
    std::atomic<bool> failNextBegin{false};
};

RunningPanels& runningPanels() {
    static auto* running = new RunningPanels();
    return *running;
}

enum class ItemKind { Missing, File, Folder };

ItemKind kindOfItemAt(const std::string& path) {
    struct stat status{};
    if (stat(path.c_str(), &status) != 0) {
        return ItemKind::Missing;
    }
    return S_ISDIR(status.st_mode) ? ItemKind::Folder : ItemKind::File;
}

}  // namespace

NSSavePanel* NSSavePanel::savePanel() {
    return autoreleased(new NSSavePanel());
}

NSOpenPanel* NSOpenPanel::openPanel() {
    return autoreleased(new NSOpenPanel());
}

void NSSavePanel::beginWithCompletionHandler(std::function<void(NSModalResponse)> handler) {
    RunningPanels& running = runningPanels();
    if (running.failNextBegin.exchange(false)) {
        throw Exception(NS_INTERNAL_INCONSISTENCY_EXCEPTION, "The panel could not be shown");
    }
    if (isRunning()) {
        throw Exception(NS_INTERNAL_INCONSISTENCY_EXCEPTION, "The panel is running already");
    }
    mHandler = std::move(handler);
    {
        std::lock_guard<std::mutex> hold(running.lock);
        running.panels.push_back(Ref<NSSavePanel>::retain(this));
    }
    orderFront(nullptr);
}

void NSSavePanel::endWithResponse(NSModalResponse response) {
    Ref<NSSavePanel> self;
    {
        RunningPanels& running = runningPanels();
        std::lock_guard<std::mutex> hold(running.lock);
        auto found = std::find_if(running.panels.begin(), running.panels.end(),
                                  [this](const Ref<NSSavePanel>& panel) { return panel.get() == this; });
        self = std::move(*found);
        running.panels.erase(found);
    }
    orderOut(nullptr);
    // Let go once it has run: what the handler holds (this panel, among
    // others) goes with it, and the panel with the last reference to it.
    std::function<void(NSModalResponse)> handler = std::exchange(mHandler, nullptr);
    handler(response);
}

// What the user does to a running panel.
struct PanelUser {
    static NSSavePanel* frontPanel() {
        RunningPanels& running = runningPanels();
        std::lock_guard<std::mutex> hold(running.lock);
        return running.panels.empty() ? nullptr : running.panels.back().get();
    }

    static bool mayChoose(const NSOpenPanel* panel, const std::vector<std::string>& paths) {
        if (paths.empty() || (paths.size() > 1 && !panel->allowsMultipleSelection())) {
            return false;
        }
        return std::all_of(paths.begin(), paths.end(), [panel](const std::string& path) {
            switch (kindOfItemAt(path)) {
                case ItemKind::File:
                    return panel->canChooseFiles();
                case ItemKind::Folder:
                    return panel->canChooseDirectories();
                default:
                    return false;
            }
        });
    }

    static bool chooseItems(const std::vector<std::string>& paths) {
        auto* panel = dynamic_cast<NSOpenPanel*>(frontPanel());
        if (panel == nullptr || !mayChoose(panel, paths)) {
            return false;
        }
        NSMutableArray* urls = NSMutableArray::array();
        for (const std::string& path : paths) {
            urls->addObject(NSURL::fileURLWithPath(NSString::stringWithUTF8String(path.c_str())));
        }
        panel->mURLs = Ref<NSArray>::retain(urls);
        panel->endWithResponse(NSModalResponseOK);
        return true;
    }

    static NSURL* folderShown(const NSSavePanel* panel) {
        if (panel->directoryURL() != nullptr && panel->directoryURL()->path() != nullptr) {
            return panel->directoryURL();
        }
        return NSURL::fileURLWithPath(NSHomeDirectory());
    }

    static standin::appkit::SaveAttempt typeNameAndSave(const std::string& typed, bool replaceWhenAsked) {
        NSSavePanel* panel = frontPanel();
        NSString* name = NSString::stringWithUTF8String(typed.c_str());
        if (panel == nullptr || dynamic_cast<NSOpenPanel*>(panel) != nullptr || name == nullptr ||
            typed.empty()) {
            return {};
        }
        panel->setNameFieldStringValue(name);
        NSString* chosen = panel->delegate() == nullptr
                                   ? name
                                   : panel->delegate()->panelUserEnteredFilename(panel, name, true);
        if (chosen == nullptr) {
            return {};
        }
        NSURL* url = folderShown(panel)->URLByAppendingPathComponent(chosen);
        standin::appkit::SaveAttempt attempt;
        attempt.askedToReplace = kindOfItemAt(url->path()->UTF8String()) != ItemKind::Missing;
        if (attempt.askedToReplace && !replaceWhenAsked) {
            return attempt;
        }
        panel->mURL = Ref<NSURL>::retain(url);
        panel->endWithResponse(NSModalResponseOK);
        attempt.saved = true;
        return attempt;
    }

    static bool cancel() {
        NSSavePanel* panel = frontPanel();
        if (panel == nullptr) {
            return false;
        }
        panel->endWithResponse(NSModalResponseCancel);
        return true;
    }
};

}  // namespace ns

namespace standin::appkit {

std::vector<ns::NSSavePanel*> runningPanels() {
    ns::RunningPanels& running = ns::runningPanels();
    std::lock_guard<std::mutex> hold(running.lock);
    std::vector<ns::NSSavePanel*> panels;
    for (const ns::Ref<ns::NSSavePanel>& panel : running.panels) {
        panels.push_back(panel.get());
    }
    return panels;
}

void failNextPanelBegin() {
    ns::runningPanels().failNextBegin.store(true);
}

bool chooseItems(const std::vector<std::string>& paths) {
    return ns::PanelUser::chooseItems(paths);
}

SaveAttempt typeNameAndSave(const std::string& name, bool replaceWhenAsked) {
    return ns::PanelUser::typeNameAndSave(name, replaceWhenAsked);
}

bool cancelPanel() {
    return ns::PanelUser::cancel();
}

}  // namespace standin::appkit
