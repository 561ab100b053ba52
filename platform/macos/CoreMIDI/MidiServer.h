#pragma once

#include <CoreMIDI/CoreMIDI.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "standin/CoreMIDIControl.h"

namespace standin::midi {

// The objects of the MIDI set-up (clients, ports, endpoints), the connections
// of ports to sources, and the sends queued for destinations. Every object has
// a reference of its own, never used again after it is gone.
//
// Calls into the system's code and into device handlers are made on the MIDI
// thread without the lock held; disposing of a port, or removing a destination,
// off that thread waits until such a call to it has returned.
class MidiServer {
public:
    // Made on first use and never destroyed, like the MIDI thread it uses.
    static MidiServer& get();

    // Clients and ports.
    OSStatus createClient(const std::string& name, MIDIClientRef* outClient);
    OSStatus disposeClient(MIDIClientRef client);
    OSStatus createInputPort(MIDIClientRef client, const std::string& name, MIDIReadBlock read,
                             MIDIPortRef* outPort);
    OSStatus disposePort(MIDIPortRef port);
    OSStatus connectSource(MIDIPortRef port, MIDIEndpointRef source, void* connectionRefCon);
    OSStatus disconnectSource(MIDIPortRef port, MIDIEndpointRef source);
    std::vector<std::string> clientNames();
    std::vector<std::string> portNames();
    std::size_t connectionCount(MIDIEndpointRef source);

    // Endpoints.
    MIDIEndpointRef addEndpoint(bool isSource, const std::string& name,
                                const std::optional<std::string>& manufacturer, DestinationHandler handler);
    void removeEndpoint(MIDIEndpointRef endpoint);
    std::vector<MIDIEndpointRef> endpoints(bool sources);
    OSStatus stringProperty(MIDIObjectRef object, CFStringRef property, CFStringRef* outValue);

    // Deliveries from sources.
    void deliver(MIDIEndpointRef source, std::vector<Bytes> packets, DeliveryOptions options);

    // Sends to destinations.
    OSStatus send(MIDISysexSendRequest* request);
    void setHandler(MIDIEndpointRef destination, DestinationHandler handler);
    void holdSends(MIDIEndpointRef destination);
    void releaseSends(MIDIEndpointRef destination);
    std::vector<Bytes> sentTo(MIDIEndpointRef destination);

private:
    struct Client {
        std::string name;
    };

    struct Port {
        MIDIClientRef client;
        std::string name;
        MIDIReadBlock read;
        std::map<MIDIEndpointRef, void*> connectionRefCons;
        bool disposing = false;
        int readsInProgress = 0;
    };

    struct Endpoint {
        bool isSource = false;
        std::string name;
        std::optional<std::string> manufacturer;
        // Destinations only.
        DestinationHandler handler;
        bool removing = false;
        int handlersInProgress = 0;
        bool sendsHeld = false;
        std::deque<MIDISysexSendRequest*> pendingSends;
        std::vector<Bytes> sent;
    };

    MidiServer() = default;
    MIDIObjectRef nextReference() { return mNextReference++; }
    Endpoint* findEndpoint(MIDIEndpointRef endpoint);
    Endpoint* findDestination(MIDIEndpointRef destination);
    // Waits until a call into the system's code or a device is over, unless
    // this is the MIDI thread, where that call is the caller.
    void waitOutCalls(std::unique_lock<std::mutex>& hold, const int& callsInProgress);
    void disposePortLocked(std::unique_lock<std::mutex>& hold, MIDIPortRef port);

    void deliverNow(MIDIEndpointRef source, const std::vector<Bytes>& packets, bool listPerPacket);
    void readIntoPort(MIDIPortRef port, MIDIEndpointRef source, const MIDIPacketList* packets);
    void sendNext(MIDIEndpointRef destination);

    std::mutex mLock;
    std::condition_variable mCallReturned;
    MIDIObjectRef mNextReference = 0x1001;
    std::map<MIDIClientRef, Client> mClients;
    std::map<MIDIPortRef, Port> mPorts;
    std::map<MIDIEndpointRef, Endpoint> mEndpoints;
};

}  // namespace standin::midi
