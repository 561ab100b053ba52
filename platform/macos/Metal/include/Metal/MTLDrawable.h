#pragma once

#include <Foundation/NSObject.h>

namespace ns {

// Something that can be shown on screen once its content is rendered.
class NS_STANDIN_EXPORT MTLDrawable : public NSObject {
public:
    // Shows the drawable now, outside any command buffer.
    virtual void present() = 0;
};

}  // namespace ns
