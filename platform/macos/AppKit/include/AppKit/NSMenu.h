#pragma once

#include <CoreGraphics/CGGeometry.h>
#include <Foundation/Foundation.h>

namespace ns {

class NS_STANDIN_EXPORT NSMenu : public NSObject {
public:
    static NSMenu* alloc();
    NSMenu* initWithTitle(NSString* title);

    NSString* title() const { return mTitle.get(); }
    // The height of the menu bar when this menu is the application's main
    // menu (standin/AppKitControl.h sets it); 0 otherwise.
    CGFloat menuBarHeight() const;

private:
    NSMenu() = default;

    Ref<NSString> mTitle;
};

}  // namespace ns
