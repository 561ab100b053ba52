// The C interface: argument checks, injected failures, then the server.

#include <CoreMIDI/CoreMIDI.h>

#include <utility>
#include <vector>

#include "CallInterception.h"
#include "MidiServer.h"
#include "StandInState.h"
#include "standin/CFText.h"

using standin::midi::interceptCall;
using standin::midi::MidiFunction;
using standin::midi::MidiServer;

const CFStringRef kMIDIPropertyName = CFSTR("name");
const CFStringRef kMIDIPropertyManufacturer = CFSTR("manufacturer");

namespace {

// The system's calls are where the devices that drivers bring are first needed.
MidiServer& server() {
    standin::midi::services().loadDeviceDriversOnce();
    return MidiServer::get();
}

MIDIEndpointRef endpointAt(bool sources, ItemCount index) {
    const std::vector<MIDIEndpointRef> endpoints = server().endpoints(sources);
    return index < endpoints.size() ? endpoints[index] : 0;
}

}  // namespace

OSStatus MIDIClientCreate(CFStringRef name, MIDINotifyProc, void*, MIDIClientRef* outClient) {
    if (std::optional<OSStatus> injected = interceptCall(MidiFunction::clientCreate)) {
        return *injected;
    }
    if (name == nullptr || outClient == nullptr) {
        return paramErr;
    }
    return server().createClient(standin::cf::utf8Of(name), outClient);
}

OSStatus MIDIClientDispose(MIDIClientRef client) {
    if (std::optional<OSStatus> injected = interceptCall(MidiFunction::clientDispose)) {
        return *injected;
    }
    return server().disposeClient(client);
}

OSStatus MIDIInputPortCreate(MIDIClientRef client, CFStringRef portName, MIDIReadProc readProc, void* refCon,
                             MIDIPortRef* outPort) {
    if (readProc == nullptr) {
        // Counted and checked as the block form would be.
        return MIDIInputPortCreateWithBlock(client, portName, outPort, MIDIReadBlock());
    }
    return MIDIInputPortCreateWithBlock(
            client, portName, outPort, [readProc, refCon](const MIDIPacketList* packets, void* sourceRefCon) {
                readProc(packets, refCon, sourceRefCon);
            });
}

OSStatus MIDIInputPortCreateWithBlock(MIDIClientRef client, CFStringRef portName, MIDIPortRef* outPort,
                                      MIDIReadBlock readBlock) {
    if (std::optional<OSStatus> injected = interceptCall(MidiFunction::inputPortCreate)) {
        return *injected;
    }
    if (portName == nullptr || outPort == nullptr || !readBlock) {
        return paramErr;
    }
    return server().createInputPort(client, standin::cf::utf8Of(portName), std::move(readBlock), outPort);
}

OSStatus MIDIPortDispose(MIDIPortRef port) {
    if (std::optional<OSStatus> injected = interceptCall(MidiFunction::portDispose)) {
        return *injected;
    }
    return server().disposePort(port);
}

OSStatus MIDIPortConnectSource(MIDIPortRef port, MIDIEndpointRef source, void* connRefCon) {
    if (std::optional<OSStatus> injected = interceptCall(MidiFunction::portConnectSource)) {
        return *injected;
    }
    return server().connectSource(port, source, connRefCon);
}

OSStatus MIDIPortDisconnectSource(MIDIPortRef port, MIDIEndpointRef source) {
    if (std::optional<OSStatus> injected = interceptCall(MidiFunction::portDisconnectSource)) {
        return *injected;
    }
    return server().disconnectSource(port, source);
}

ItemCount MIDIGetNumberOfSources(void) {
    if (interceptCall(MidiFunction::getNumberOfSources)) {
        return 0;
    }
    return server().endpoints(true).size();
}

MIDIEndpointRef MIDIGetSource(ItemCount sourceIndex) {
    if (interceptCall(MidiFunction::getSource)) {
        return 0;
    }
    return endpointAt(true, sourceIndex);
}

ItemCount MIDIGetNumberOfDestinations(void) {
    if (interceptCall(MidiFunction::getNumberOfDestinations)) {
        return 0;
    }
    return server().endpoints(false).size();
}

MIDIEndpointRef MIDIGetDestination(ItemCount destinationIndex) {
    if (interceptCall(MidiFunction::getDestination)) {
        return 0;
    }
    return endpointAt(false, destinationIndex);
}

OSStatus MIDIObjectGetStringProperty(MIDIObjectRef obj, CFStringRef propertyID, CFStringRef* str) {
    if (std::optional<OSStatus> injected = interceptCall(MidiFunction::objectGetStringProperty)) {
        return *injected;
    }
    if (propertyID == nullptr || str == nullptr) {
        return paramErr;
    }
    return server().stringProperty(obj, propertyID, str);
}

OSStatus MIDISendSysex(MIDISysexSendRequest* request) {
    if (std::optional<OSStatus> injected = interceptCall(MidiFunction::sendSysex)) {
        return *injected;
    }
    if (request == nullptr || (request->data == nullptr && request->bytesToSend > 0)) {
        return paramErr;
    }
    return server().send(request);
}
