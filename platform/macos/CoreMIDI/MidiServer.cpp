#include "MidiServer.h"

#include <utility>

#include "MidiThread.h"

namespace standin::midi {

MidiServer& MidiServer::get() {
    static auto* server = new MidiServer();
    return *server;
}

void MidiServer::waitOutCalls(std::unique_lock<std::mutex>& hold, const int& callsInProgress) {
    if (!MidiThread::get().isCurrent()) {
        mCallReturned.wait(hold, [&callsInProgress] { return callsInProgress == 0; });
    }
}

OSStatus MidiServer::createClient(const std::string& name, MIDIClientRef* outClient) {
    std::lock_guard<std::mutex> hold(mLock);
    const MIDIClientRef client = nextReference();
    mClients.emplace(client, Client{name});
    *outClient = client;
    return noErr;
}

OSStatus MidiServer::disposeClient(MIDIClientRef client) {
    std::unique_lock<std::mutex> hold(mLock);
    if (!mClients.contains(client)) {
        return kMIDIInvalidClient;
    }
    std::vector<MIDIPortRef> ports;
    for (const auto& [ref, port] : mPorts) {
        if (port.client == client && !port.disposing) {
            ports.push_back(ref);
        }
    }
    for (MIDIPortRef port : ports) {
        disposePortLocked(hold, port);
    }
    mClients.erase(client);
    return noErr;
}

OSStatus MidiServer::createInputPort(MIDIClientRef client, const std::string& name, MIDIReadBlock read,
                                     MIDIPortRef* outPort) {
    std::lock_guard<std::mutex> hold(mLock);
    if (!mClients.contains(client)) {
        return kMIDIInvalidClient;
    }
    const MIDIPortRef port = nextReference();
    mPorts.emplace(port, Port{client, name, std::move(read), {}});
    *outPort = port;
    return noErr;
}

OSStatus MidiServer::disposePort(MIDIPortRef port) {
    std::unique_lock<std::mutex> hold(mLock);
    auto found = mPorts.find(port);
    if (found == mPorts.end() || found->second.disposing) {
        return kMIDIInvalidPort;
    }
    disposePortLocked(hold, port);
    return noErr;
}

void MidiServer::disposePortLocked(std::unique_lock<std::mutex>& hold, MIDIPortRef port) {
    Port& disposed = mPorts.at(port);
    disposed.disposing = true;
    waitOutCalls(hold, disposed.readsInProgress);
    mPorts.erase(port);
}

OSStatus MidiServer::connectSource(MIDIPortRef port, MIDIEndpointRef source, void* connectionRefCon) {
    std::lock_guard<std::mutex> hold(mLock);
    auto found = mPorts.find(port);
    if (found == mPorts.end() || found->second.disposing) {
        return kMIDIInvalidPort;
    }
    const Endpoint* endpoint = findEndpoint(source);
    if (endpoint == nullptr) {
        return kMIDIUnknownEndpoint;
    }
    if (!endpoint->isSource) {
        return kMIDIWrongEndpointType;
    }
    found->second.connectionRefCons[source] = connectionRefCon;
    return noErr;
}

OSStatus MidiServer::disconnectSource(MIDIPortRef port, MIDIEndpointRef source) {
    std::lock_guard<std::mutex> hold(mLock);
    auto found = mPorts.find(port);
    if (found == mPorts.end() || found->second.disposing) {
        return kMIDIInvalidPort;
    }
    if (found->second.connectionRefCons.erase(source) == 0) {
        return kMIDINoConnection;
    }
    return noErr;
}

std::vector<std::string> MidiServer::clientNames() {
    std::lock_guard<std::mutex> hold(mLock);
    std::vector<std::string> names;
    for (const auto& [ref, client] : mClients) {
        names.push_back(client.name);
    }
    return names;
}

std::vector<std::string> MidiServer::portNames() {
    std::lock_guard<std::mutex> hold(mLock);
    std::vector<std::string> names;
    for (const auto& [ref, port] : mPorts) {
        if (!port.disposing) {
            names.push_back(port.name);
        }
    }
    return names;
}

std::size_t MidiServer::connectionCount(MIDIEndpointRef source) {
    std::lock_guard<std::mutex> hold(mLock);
    std::size_t count = 0;
    for (const auto& [ref, port] : mPorts) {
        count += port.disposing ? 0 : port.connectionRefCons.count(source);
    }
    return count;
}

}  // namespace standin::midi
