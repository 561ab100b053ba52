#include "OverwriteWorkaround.h"

namespace OverwriteWorkaround {

namespace {

ns::NSString* const EXTENSION = NSSTR("hxspworkaround");

}  // namespace

ns::NSString* filenameToUse(ns::NSString* typed, bool shouldConfirmFileOverwrite) {
    return shouldConfirmFileOverwrite ? typed : typed->stringByAppendingPathExtension(EXTENSION);
}

ns::NSURL* repairedUrl(ns::NSURL* url, bool shouldConfirmFileOverwrite) {
    if (shouldConfirmFileOverwrite || !url->pathExtension()->isEqualToString(EXTENSION)) {
        return url;
    }
    return url->URLByDeletingPathExtension();
}

}  // namespace OverwriteWorkaround
