#pragma once

// Makes the next malloc or realloc that the core library calls on this thread
// return null, as an exhausted heap would.
void failNextAllocationOnThisThread();
