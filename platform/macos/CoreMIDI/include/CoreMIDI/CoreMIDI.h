#pragma once

// The part of CoreMIDI that the system calls: clients, input ports, source and
// destination endpoints with their name and manufacturer, and System Exclusive
// sends. Our own stand-in; only the subset in use exists. Received packets and
// send completions arrive on the stand-in's one MIDI thread, never on the
// caller's.

#include <CoreFoundation/CoreFoundation.h>
#include <MacTypes.h>

#ifdef __cplusplus
#include <functional>
#endif

#define MIDI_STANDIN_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Every object has a process-wide reference that is never handed out twice; 0 is none.
typedef UInt32 MIDIObjectRef;
typedef MIDIObjectRef MIDIClientRef;
typedef MIDIObjectRef MIDIPortRef;
typedef MIDIObjectRef MIDIEndpointRef;

// Nanoseconds of the host's monotonic clock.
typedef UInt64 MIDITimeStamp;

enum {
    kMIDIInvalidClient = -10830,
    kMIDIInvalidPort = -10831,
    // A source was given where a destination belongs, or the other way round.
    kMIDIWrongEndpointType = -10832,
    // The source is not connected to the port.
    kMIDINoConnection = -10833,
    kMIDIUnknownEndpoint = -10834,
    // The object does not have the property.
    kMIDIUnknownProperty = -10835,
    kMIDIMessageSendErr = -10838,
    kMIDIServerStartErr = -10839,
    kMIDIObjectNotFound = -10842,
};

// The packets of a list follow each other in memory, each at the next 8-byte
// boundary after the previous one's data, so that every field of every packet
// is aligned; walk them with MIDIPacketNext.
typedef struct MIDIPacket {
    MIDITimeStamp timeStamp;
    UInt16 length;
    // length bytes; a packet of the stand-in holds at most 256.
    Byte data[256];
} MIDIPacket;

typedef struct MIDIPacketList {
    UInt32 numPackets;
    MIDIPacket packet[1];
} MIDIPacketList;

static inline MIDIPacket* MIDIPacketNext(const MIDIPacket* packet) {
    uintptr_t end = (uintptr_t)&packet->data[packet->length];
    return (MIDIPacket*)((end + 7) & ~(uintptr_t)7);
}

// Called on the MIDI thread with the packets received from a connected source;
// the list is valid only during the call.
typedef void (*MIDIReadProc)(const MIDIPacketList* packets, void* readProcRefCon,
                             void* sourceConnectionRefCon);

// Changes of the MIDI set-up are not reported by the stand-in: a client's
// notification procedure is kept but never called.
typedef struct MIDINotification MIDINotification;
typedef void (*MIDINotifyProc)(const MIDINotification* message, void* refCon);

typedef struct MIDISysexSendRequest MIDISysexSendRequest;
// Called once per accepted request, on the MIDI thread, when its bytes have been
// sent or can no longer be (the destination went away).
typedef void (*MIDICompletionProc)(MIDISysexSendRequest* request);

// The request and its bytes must stay valid until the completion procedure has
// been called. The stand-in advances data and lowers bytesToSend by what it
// sent (a destination removed mid-send leaves bytesToSend above 0), then sets
// complete before it calls the procedure.
struct MIDISysexSendRequest {
    MIDIEndpointRef destination;
    const Byte* data;
    UInt32 bytesToSend;
    Boolean complete;
    Byte reserved[3];
    MIDICompletionProc completionProc;
    void* completionRefCon;
};

// The name of an object (every endpoint has one).
MIDI_STANDIN_EXPORT extern const CFStringRef kMIDIPropertyName;
// The maker of an object's device; an endpoint may lack it.
MIDI_STANDIN_EXPORT extern const CFStringRef kMIDIPropertyManufacturer;

MIDI_STANDIN_EXPORT OSStatus MIDIClientCreate(CFStringRef name, MIDINotifyProc notifyProc, void* notifyRefCon,
                                              MIDIClientRef* outClient);
// Also disposes of the client's ports.
MIDI_STANDIN_EXPORT OSStatus MIDIClientDispose(MIDIClientRef client);

MIDI_STANDIN_EXPORT OSStatus MIDIInputPortCreate(MIDIClientRef client, CFStringRef portName,
                                                 MIDIReadProc readProc, void* refCon, MIDIPortRef* outPort);
// Waits, unless called on the MIDI thread, until a delivery to the port that is
// in progress has returned; none starts afterwards.
MIDI_STANDIN_EXPORT OSStatus MIDIPortDispose(MIDIPortRef port);
MIDI_STANDIN_EXPORT OSStatus MIDIPortConnectSource(MIDIPortRef port, MIDIEndpointRef source,
                                                   void* connRefCon);
MIDI_STANDIN_EXPORT OSStatus MIDIPortDisconnectSource(MIDIPortRef port, MIDIEndpointRef source);

// The sources and destinations present, in the order they appeared; an index
// out of range gives 0.
MIDI_STANDIN_EXPORT ItemCount MIDIGetNumberOfSources(void);
MIDI_STANDIN_EXPORT MIDIEndpointRef MIDIGetSource(ItemCount sourceIndex);
MIDI_STANDIN_EXPORT ItemCount MIDIGetNumberOfDestinations(void);
MIDI_STANDIN_EXPORT MIDIEndpointRef MIDIGetDestination(ItemCount destinationIndex);

// A new string that the caller releases; *str is left alone on failure. Only
// endpoints have properties here.
MIDI_STANDIN_EXPORT OSStatus MIDIObjectGetStringProperty(MIDIObjectRef obj, CFStringRef propertyID,
                                                         CFStringRef* str);

// Queues the request and returns at once; the bytes go to the destination on
// the MIDI thread, in the order the requests were made.
MIDI_STANDIN_EXPORT OSStatus MIDISendSysex(MIDISysexSendRequest* request);

#ifdef __cplusplus
}

// A read block: what the platform takes as a block, taken here as a callable.
typedef std::function<void(const MIDIPacketList* packets, void* sourceConnectionRefCon)> MIDIReadBlock;

MIDI_STANDIN_EXPORT OSStatus MIDIInputPortCreateWithBlock(MIDIClientRef client, CFStringRef portName,
                                                          MIDIPortRef* outPort, MIDIReadBlock readBlock);
#endif
