#pragma once

#include <AppKit/AppKit.h>

// Mouse cursors named by Java's small integer ids: 0 and 2 the arrow, 1 the
// crosshair, 3 and above the custom cursors Java registers from image files;
// and the cursor shown for each drag operation. On the caller's thread.
namespace HXCursor {

// Registers the image file's cursor with the hot spot under the id: an id
// registered before gets the new cursor, the next free id is added; any other
// id, or a file that is not an image, raises an NSException.
void registerCursorWithId(int id, ns::NSString* resourcePath, int hotSpotX, int hotSpotY);
// Raises NSRangeException for an id that names no cursor.
ns::NSCursor* cursorWithId(int id);
void setDragAndDropCursorIds(int notAllowedId, int copyId, int moveId, int linkId);
// The cursor of the operation's drag cursor id; the arrow for combined
// operations and for an id that names no cursor.
ns::NSCursor* cursorForDragOperation(NSUInteger operation);

}  // namespace HXCursor
