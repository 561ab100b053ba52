#include "tools/audio-interface-control-panel/app/osx/CoreMidiTransmitter.h"

#include <condition_variable>
#include <mutex>

#include "base/core/Log.h"
#include "base/core/StringBuilder.h"

namespace {

// A send in flight. CoreMIDI reads the request and the bytes until it calls
// the completion, which may come after the writer stopped waiting: the
// completion holds its own reference.
struct PendingSend {
    std::vector<uint8_t> bytes;
    MIDISysexSendRequest request{};
    std::mutex lock;
    std::condition_variable signal;
    bool completed = false;
};

void completeSend(MIDISysexSendRequest* request) {
    std::unique_ptr<std::shared_ptr<PendingSend>> reference(
            static_cast<std::shared_ptr<PendingSend>*>(request->completionRefCon));
    PendingSend& send = **reference;
    {
        std::lock_guard locked(send.lock);
        send.completed = true;
    }
    send.signal.notify_all();
}

}  // namespace

void CoreMidiTransmitter::write(std::span<const uint8_t> message) {
    auto send = std::make_shared<PendingSend>();
    send->bytes.assign(message.begin(), message.end());
    send->request.destination = mDestination;
    send->request.data = send->bytes.data();
    send->request.bytesToSend = static_cast<UInt32>(send->bytes.size());
    send->request.complete = false;
    send->request.completionProc = completeSend;
    send->request.completionRefCon = new std::shared_ptr<PendingSend>(send);

    if (const OSStatus status = MIDISendSysex(&send->request); status != noErr) {
        // No completion will come.
        delete static_cast<std::shared_ptr<PendingSend>*>(send->request.completionRefCon);
        base::core::StringBuilder line("Could not send sysex message: ");
        line + static_cast<int>(status);
        base::core::logError(line);
        return;
    }
    std::unique_lock locked(send->lock);
    if (!send->signal.wait_for(locked, mSendTimeout, [&] { return send->completed; })) {
        base::core::logError("Timeout sending sysex message");
    }
}
