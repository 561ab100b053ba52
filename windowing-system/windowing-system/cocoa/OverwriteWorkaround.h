#pragma once

#include <Foundation/Foundation.h>

// A save panel asks before it replaces an existing file, and cannot be told
// not to. Where the dialog must not ask, the panel is handed the typed name
// with an extension of our own appended, which no existing file has, and the
// chosen URL loses that extension again.
namespace OverwriteWorkaround {

// The name the save panel goes on with: the typed one when the panel is to
// ask, else that name with the extension appended. Borrowed.
ns::NSString* filenameToUse(ns::NSString* typed, bool shouldConfirmFileOverwrite);

// The URL the user chose, without the extension that filenameToUse appended:
// only that one extension goes, so a typed name that ends in it keeps it.
// Borrowed.
ns::NSURL* repairedUrl(ns::NSURL* url, bool shouldConfirmFileOverwrite);

}  // namespace OverwriteWorkaround
