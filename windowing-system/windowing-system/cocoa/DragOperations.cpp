#include "DragOperations.h"

namespace DragOperations {

NSUInteger javaToNativeDragOperation(int action) {
    switch (action) {
        case 1:
            return EVERY;
        case 2:
            return COPY;
        case 3:
            return MOVE;
        case 4:
            return LINK;
        default:
            return NONE;
    }
}

int nativeToJavaDragOperation(NSUInteger operation) {
    switch (operation) {
        case NONE:
            return 0;
        case COPY:
            return 2;
        case LINK:
            return 4;
        case MOVE:
            return 3;
        default:
            return 1;
    }
}

}  // namespace DragOperations
