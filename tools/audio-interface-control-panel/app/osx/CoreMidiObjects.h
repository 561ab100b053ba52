#pragma once

#include <CoreMIDI/CoreMIDI.h>

#include <utility>

// Owners of CoreMIDI objects: each disposes of what it holds when it ends,
// also when the constructor of the object it belongs to fails after it was
// made.

template <OSStatus (*dispose)(MIDIObjectRef)>
class MidiObjectOwner {
public:
    MidiObjectOwner() = default;
    ~MidiObjectOwner() { reset(); }
    MidiObjectOwner(const MidiObjectOwner&) = delete;
    MidiObjectOwner& operator=(const MidiObjectOwner&) = delete;

    MIDIObjectRef get() const { return mObject; }
    // Disposes of the object held, then holds object.
    void reset(MIDIObjectRef object = 0) {
        if (MIDIObjectRef old = std::exchange(mObject, object); old != 0) {
            dispose(old);
        }
    }

private:
    MIDIObjectRef mObject = 0;
};

using MidiClientOwner = MidiObjectOwner<MIDIClientDispose>;
// Disposing of a port waits for a delivery to it that is in progress.
using MidiPortOwner = MidiObjectOwner<MIDIPortDispose>;
