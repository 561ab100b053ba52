#pragma once

#include <CoreGraphics/CGGeometry.h>
#include <Foundation/Foundation.h>

namespace ns {

class NSMenuItem;

// Modifier keys of events and key equivalents.
typedef NSUInteger NSEventModifierFlags;
enum : NSEventModifierFlags {
    NSEventModifierFlagShift = 1 << 17,
    NSEventModifierFlagControl = 1 << 18,
    NSEventModifierFlagOption = 1 << 19,
    NSEventModifierFlagCommand = 1 << 20,
};

class NS_STANDIN_EXPORT NSMenu : public NSObject {
public:
    static NSMenu* alloc();
    NSMenu* initWithTitle(NSString* title);

    NSString* title() const { return mTitle.get(); }
    // The height of the menu bar when this menu is the application's main
    // menu (standin/AppKitControl.h sets it); 0 otherwise.
    CGFloat menuBarHeight() const;

    // The menu retains its items.
    void addItem(NSMenuItem* item);
    NSInteger numberOfItems() const;
    // Raises NSRangeException past the end.
    NSMenuItem* itemAtIndex(NSInteger index) const;

private:
    NSMenu();

    Ref<NSString> mTitle;
    const Ref<NSMutableArray> mItems;
};

// An item: a title, an action (a selector's name such as "terminate:", or
// null) sent to a target, a key equivalent with its modifiers, and an optional
// submenu; or a separator.
class NS_STANDIN_EXPORT NSMenuItem : public NSObject {
public:
    static NSMenuItem* alloc();
    NSMenuItem* initWithTitle(NSString* title, const char* action, NSString* keyEquivalent);
    // A new separator, borrowed.
    static NSMenuItem* separatorItem();

    NSString* title() const { return mTitle.get(); }
    const char* action() const { return mAction; }
    NSString* keyEquivalent() const { return mKeyEquivalent.get(); }
    // Command alone unless set.
    NSEventModifierFlags keyEquivalentModifierMask() const { return mModifierMask; }
    void setKeyEquivalentModifierMask(NSEventModifierFlags mask) { mModifierMask = mask; }
    // Not retained, as on the platform.
    NSObject* target() const { return mTarget; }
    void setTarget(NSObject* target) { mTarget = target; }
    NSMenu* submenu() const { return mSubmenu.get(); }
    void setSubmenu(NSMenu* submenu);
    bool isSeparatorItem() const { return mIsSeparator; }

private:
    NSMenuItem() = default;

    Ref<NSString> mTitle;
    const char* mAction = nullptr;
    Ref<NSString> mKeyEquivalent;
    NSEventModifierFlags mModifierMask = NSEventModifierFlagCommand;
    NSObject* mTarget = nullptr;
    Ref<NSMenu> mSubmenu;
    bool mIsSeparator = false;
};

}  // namespace ns
