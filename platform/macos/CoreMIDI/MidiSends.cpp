#include <utility>

#include "MidiServer.h"
#include "MidiThread.h"

namespace standin::midi {

OSStatus MidiServer::send(MIDISysexSendRequest* request) {
    const MIDIEndpointRef destination = request->destination;
    {
        std::lock_guard<std::mutex> hold(mLock);
        Endpoint* endpoint = findEndpoint(destination);
        if (endpoint == nullptr) {
            return kMIDIUnknownEndpoint;
        }
        if (endpoint->isSource) {
            return kMIDIWrongEndpointType;
        }
        endpoint->pendingSends.push_back(request);
        if (endpoint->sendsHeld) {
            return noErr;
        }
    }
    MidiThread::get().post([this, destination] { sendNext(destination); });
    return noErr;
}

// The bytes are read only now, on the MIDI thread, as the platform reads them
// while it sends: a request freed before its completion is caught here.
void MidiServer::sendNext(MIDIEndpointRef destination) {
    MIDISysexSendRequest* request = nullptr;
    DestinationHandler handler;
    Bytes bytes;
    {
        std::lock_guard<std::mutex> hold(mLock);
        Endpoint* endpoint = findDestination(destination);
        if (endpoint == nullptr || endpoint->sendsHeld || endpoint->pendingSends.empty()) {
            return;
        }
        request = endpoint->pendingSends.front();
        endpoint->pendingSends.pop_front();
        bytes.assign(request->data, request->data + request->bytesToSend);
        endpoint->sent.push_back(bytes);
        handler = endpoint->handler;
        ++endpoint->handlersInProgress;
    }
    if (handler) {
        handler(bytes);
    }
    {
        std::lock_guard<std::mutex> hold(mLock);
        // A device that unplugged itself while it handled the request is gone already.
        auto found = mEndpoints.find(destination);
        if (found != mEndpoints.end()) {
            --found->second.handlersInProgress;
        }
    }
    mCallReturned.notify_all();

    request->data += bytes.size();
    request->bytesToSend = 0;
    request->complete = true;
    if (request->completionProc != nullptr) {
        request->completionProc(request);
    }
}

void MidiServer::setHandler(MIDIEndpointRef destination, DestinationHandler handler) {
    std::lock_guard<std::mutex> hold(mLock);
    if (Endpoint* endpoint = findDestination(destination)) {
        endpoint->handler = std::move(handler);
    }
}

void MidiServer::holdSends(MIDIEndpointRef destination) {
    std::lock_guard<std::mutex> hold(mLock);
    if (Endpoint* endpoint = findDestination(destination)) {
        endpoint->sendsHeld = true;
    }
}

void MidiServer::releaseSends(MIDIEndpointRef destination) {
    std::size_t pending = 0;
    {
        std::lock_guard<std::mutex> hold(mLock);
        Endpoint* endpoint = findDestination(destination);
        if (endpoint == nullptr) {
            return;
        }
        endpoint->sendsHeld = false;
        pending = endpoint->pendingSends.size();
    }
    for (std::size_t i = 0; i < pending; ++i) {
        MidiThread::get().post([this, destination] { sendNext(destination); });
    }
}

std::vector<Bytes> MidiServer::sentTo(MIDIEndpointRef destination) {
    std::lock_guard<std::mutex> hold(mLock);
    const Endpoint* endpoint = findDestination(destination);
    return endpoint == nullptr ? std::vector<Bytes>{} : endpoint->sent;
}

}  // namespace standin::midi
