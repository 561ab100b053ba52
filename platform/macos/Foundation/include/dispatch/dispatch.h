#pragma once

// libdispatch's main queue, the one queue the system uses: blocks handed to it
// run on the main thread in order, in the same queue as the work that
// performSelectorOnMainThread hands over. A block is a callable. Our own
// stand-in; only the subset in use exists.

#include <Foundation/NSObjCRuntime.h>

#include <functional>

typedef std::function<void()> dispatch_block_t;
typedef struct DispatchStandInQueue* dispatch_queue_t;

NS_STANDIN_EXPORT dispatch_queue_t dispatch_get_main_queue();
NS_STANDIN_EXPORT void dispatch_async(dispatch_queue_t queue, dispatch_block_t block);
