#include <utility>

#include "MidiServer.h"
#include "MidiThread.h"

namespace standin::midi {

namespace {

void completeUnsent(MIDISysexSendRequest* request) {
    request->complete = true;
    if (request->completionProc != nullptr) {
        request->completionProc(request);
    }
}

}  // namespace

MidiServer::Endpoint* MidiServer::findEndpoint(MIDIEndpointRef endpoint) {
    auto found = mEndpoints.find(endpoint);
    return found == mEndpoints.end() || found->second.removing ? nullptr : &found->second;
}

MidiServer::Endpoint* MidiServer::findDestination(MIDIEndpointRef destination) {
    Endpoint* endpoint = findEndpoint(destination);
    return endpoint == nullptr || endpoint->isSource ? nullptr : endpoint;
}

MIDIEndpointRef MidiServer::addEndpoint(bool isSource, const std::string& name,
                                        const std::optional<std::string>& manufacturer,
                                        DestinationHandler handler) {
    std::lock_guard<std::mutex> hold(mLock);
    const MIDIEndpointRef endpoint = nextReference();
    Endpoint& added = mEndpoints[endpoint];
    added.isSource = isSource;
    added.name = name;
    added.manufacturer = manufacturer;
    added.handler = std::move(handler);
    return endpoint;
}

void MidiServer::removeEndpoint(MIDIEndpointRef endpoint) {
    std::deque<MIDISysexSendRequest*> unsent;
    {
        std::unique_lock<std::mutex> hold(mLock);
        Endpoint* removed = findEndpoint(endpoint);
        if (removed == nullptr) {
            return;
        }
        removed->removing = true;
        waitOutCalls(hold, removed->handlersInProgress);
        unsent = std::move(removed->pendingSends);
        mEndpoints.erase(endpoint);
        for (auto& [ref, port] : mPorts) {
            port.connectionRefCons.erase(endpoint);
        }
    }
    if (!unsent.empty()) {
        MidiThread::get().post([unsent = std::move(unsent)] {
            for (MIDISysexSendRequest* request : unsent) {
                completeUnsent(request);
            }
        });
    }
}

std::vector<MIDIEndpointRef> MidiServer::endpoints(bool sources) {
    std::lock_guard<std::mutex> hold(mLock);
    std::vector<MIDIEndpointRef> found;
    for (const auto& [ref, endpoint] : mEndpoints) {
        if (endpoint.isSource == sources && !endpoint.removing) {
            found.push_back(ref);
        }
    }
    return found;
}

OSStatus MidiServer::stringProperty(MIDIObjectRef object, CFStringRef property, CFStringRef* outValue) {
    std::optional<std::string> value;
    {
        std::lock_guard<std::mutex> hold(mLock);
        const Endpoint* endpoint = findEndpoint(object);
        if (endpoint == nullptr) {
            return kMIDIObjectNotFound;
        }
        if (CFEqual(property, kMIDIPropertyName)) {
            value = endpoint->name;
        } else if (CFEqual(property, kMIDIPropertyManufacturer)) {
            value = endpoint->manufacturer;
        }
    }
    if (!value) {
        return kMIDIUnknownProperty;
    }
    CFStringRef string =
            CFStringCreateWithCString(kCFAllocatorDefault, value->c_str(), kCFStringEncodingUTF8);
    if (string == nullptr) {
        return memFullErr;
    }
    *outValue = string;
    return noErr;
}

}  // namespace standin::midi
