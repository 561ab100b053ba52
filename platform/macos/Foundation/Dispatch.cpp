#include <Foundation/NSRunLoop.h>
#include <dispatch/dispatch.h>

struct DispatchStandInQueue {};

dispatch_queue_t dispatch_get_main_queue() {
    static DispatchStandInQueue mainQueue;
    return &mainQueue;
}

void dispatch_async(dispatch_queue_t, dispatch_block_t block) {
    ns::NSRunLoop::mainRunLoop()->performBlock(std::move(block));
}
