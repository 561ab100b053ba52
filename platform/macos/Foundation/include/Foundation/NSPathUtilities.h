#pragma once

#include "Foundation/NSArray.h"
#include "Foundation/NSObjCRuntime.h"
#include "Foundation/NSString.h"

// The user's standard folders, laid out as on the platform under the home
// folder: HOME, or the user's entry in the password database when HOME is not
// set.

typedef NSUInteger NSSearchPathDirectory;
enum : NSSearchPathDirectory {
    NSLibraryDirectory = 5,
    NSDocumentDirectory = 9,
    NSCachesDirectory = 13,
    NSApplicationSupportDirectory = 14,
};

typedef NSUInteger NSSearchPathDomainMask;
enum : NSSearchPathDomainMask {
    NSUserDomainMask = 1,
};

// The folder's paths in the domains, borrowed: one, under the home folder, for
// the user domain ("~/Library/Application Support" unexpanded); none for the
// other domains, which the stand-in does not have.
NS_STANDIN_EXPORT ns::NSArray* NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                                   NSSearchPathDomainMask domains,
                                                                   bool expandTilde);
NS_STANDIN_EXPORT ns::NSString* NSHomeDirectory();
// TMPDIR, else "/tmp/"; always with a trailing "/".
NS_STANDIN_EXPORT ns::NSString* NSTemporaryDirectory();
