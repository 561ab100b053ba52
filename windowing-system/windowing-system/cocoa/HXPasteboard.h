#pragma once

#include <AppKit/AppKit.h>
#include <jni.h>

#include "HXExport.h"

// The pasteboard type that marks the application's own clipboard and drag content.
HX_EXPORT extern ns::NSString* const HXInternalPboardType;

// The application's use of the system pasteboards: its own content marked
// with HXInternalPboardType, text and data written under a type, and the poll
// that tells Java when another application changed the general pasteboard.
namespace HXPasteboard {

// The drag pasteboard when the flag is set, else the general one.
ns::NSPasteboard* chosenPasteboard(bool drag);

// Empties the pasteboard and declares only the internal type, owned by the application.
void setToInternalFormat(ns::NSPasteboard* pasteboard);
// New items, borrowed.
ns::NSPasteboardItem* createInternalPasteboardItem();
ns::NSPasteboardItem* createPasteboardItemWithData(ns::NSData* data, ns::NSString* type);
ns::NSPasteboardItem* createPasteboardItemWithText(ns::NSString* text, ns::NSString* type);
// Add to what the pasteboard holds; clearing is the caller's.
void copyDataToClipboard(ns::NSPasteboard* pasteboard, ns::NSData* data, ns::NSString* type);
void copyTextToClipboard(ns::NSPasteboard* pasteboard, ns::NSString* text, ns::NSString* type);

// One poll of the general pasteboard: a change since the last poll that left
// types, none of them the internal one, reaches the Java display.
void pollGeneralPasteboard(JNIEnv* env, jobject javaDisplay);
// The next poll reports what the general pasteboard holds, as the first one
// does: for a Java display attached anew, which has heard of nothing yet.
void forgetPolledChangeCount();

// Between MIME types and type identifiers, with fallbacks for the types the
// system does not know; nil when neither knows it.
ns::NSString* mimeTypeToUTI(ns::NSString* mimeType);
ns::NSString* utiToMimeType(ns::NSString* uti);

}  // namespace HXPasteboard
