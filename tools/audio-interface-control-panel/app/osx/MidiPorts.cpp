// Finding the audio interface's MIDI port among all sources and destinations:
// the first whose manufacturer is the maker and whose name is "DAW".

#include <exception>

#include "base/core/Log.h"
#include "tools/audio-interface-control-panel/app/MakerSettings.h"
#include "tools/audio-interface-control-panel/app/osx/CoreMidiReceiver.h"
#include "tools/audio-interface-control-panel/app/osx/CoreMidiTransmitter.h"
#include "tools/audio-interface-control-panel/app/osx/PlatformObjects.h"

namespace {

// False when the property cannot be read or is missing.
bool hasStringProperty(MIDIEndpointRef endpoint, CFStringRef property, CFStringRef expected) {
    CFStringRef value = nullptr;
    if (MIDIObjectGetStringProperty(endpoint, property, &value) != noErr || value == nullptr) {
        return false;
    }
    const CFStringOwner owned(value);
    return CFEqual(value, expected);
}

MIDIEndpointRef findInterfaceEndpoint(ItemCount (*count)(), MIDIEndpointRef (*endpointAt)(ItemCount)) {
    const CFStringOwner companyName(
            CFStringCreateWithCString(kCFAllocatorDefault, MIDI_COMPANY_NAME, kCFStringEncodingUTF8));
    // Without the name (no memory for it) no endpoint can be told to be the maker's.
    if (companyName.get() == nullptr) {
        return 0;
    }
    const ItemCount endpoints = count();
    for (ItemCount i = 0; i < endpoints; ++i) {
        const MIDIEndpointRef endpoint = endpointAt(i);
        if (hasStringProperty(endpoint, kMIDIPropertyManufacturer, companyName.get()) &&
            hasStringProperty(endpoint, kMIDIPropertyName, CFSTR("DAW"))) {
            return endpoint;
        }
    }
    return 0;
}

}  // namespace

std::unique_ptr<IReceiver> createReceiver(WaitClock& clock) {
    const MIDIEndpointRef source = findInterfaceEndpoint(MIDIGetNumberOfSources, MIDIGetSource);
    if (source == 0) {
        base::core::logError("Could not find source MIDI port");
        return nullptr;
    }
    try {
        return std::make_unique<CoreMidiReceiver>(source, clock);
    } catch (const std::exception& error) {
        base::core::logError(error.what());
        return nullptr;
    }
}

std::unique_ptr<ITransmitter> createTransmitter() {
    const MIDIEndpointRef destination =
            findInterfaceEndpoint(MIDIGetNumberOfDestinations, MIDIGetDestination);
    if (destination == 0) {
        base::core::logError("Could not find destination MIDI port");
        return nullptr;
    }
    return std::make_unique<CoreMidiTransmitter>(destination);
}
