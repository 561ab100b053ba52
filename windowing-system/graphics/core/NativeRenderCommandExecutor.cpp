#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"

#include <algorithm>

#include "base/core/Debug.h"
#include "base/core/TextEncoding.h"
#include "windowing-system/graphics/core/AutoreleasePool.h"
#include "windowing-system/graphics/core/CustomNativeRenderCommandResource.h"
#include "windowing-system/graphics/core/GraphicsExtension.h"
#include "windowing-system/graphics/core/LittleEndianRead.h"
#include "windowing-system/graphics/core/RenderCommand.h"

namespace harlix::graphics {

thread_local NativeRenderCommandExecutor* currentExecutor = nullptr;

// Everything that belongs to one run of a stream, undone also when an
// exception leaves it.
class NativeRenderCommandExecutor::StreamScope {
public:
    StreamScope(NativeRenderCommandExecutor& executor, base::core::MemoryInputStream& stream, JNIEnv* env)
        : executor(executor) {
        executor.commandStream = &stream;
        executor.currentEnv = env;
        executor.hasPreviousCommand = false;
        currentExecutor = &executor;
        base::core::pushAssertionFailedHandlerForCurrentThread(&commandAssertionFailedHandler);
    }
    ~StreamScope() {
        executor.commandStream = nullptr;
        executor.currentEnv = nullptr;
        base::core::popAssertionFailedHandlerForCurrentThread();
        currentExecutor = nullptr;
    }
    StreamScope(const StreamScope&) = delete;
    StreamScope& operator=(const StreamScope&) = delete;

private:
    NativeRenderCommandExecutor& executor;
};

NativeRenderCommandExecutor::~NativeRenderCommandExecutor() {
    // While the lists are intact, so that window surfaces can leave theirs.
    resources.clear();
}

void NativeRenderCommandExecutor::executeCommands(JNIEnv* env, const unsigned char* data, uint64_t length,
                                                  uint64_t numCommands) {
    AutoreleasePool pool;
    if (!extensionsRegistered) {
        registerExtensions();
    }
    base::core::MemoryInputStream stream(data, length, base::core::ENDIAN_LITTLE, &base::core::gUTF8);
    StreamScope scope(*this, stream, env);
    for (size_t i = 0; i < beginFrameResources.size(); ++i) {
        beginFrameResources[i]->beginFrame();
    }
    for (uint64_t i = 0; i < numCommands; ++i) {
        const uint32_t id = readLittleEndian<uint32_t>(stream) & 0xFF;
        if (id != ADD_FILL_RECT && !fillRectBatch.empty()) {
            flushFillRectBatch();
        }
        currentCommandId = id;
        executeCommand(id);
        previousCommandId = id;
        hasPreviousCommand = true;
    }
    if (!fillRectBatch.empty()) {
        flushFillRectBatch();
    }
}

void NativeRenderCommandExecutor::registerExtensions() {
    for (GraphicsExtension* extension : GraphicsExtension::getAllExtensions()) {
        extension->registerExtension(this);
    }
    extensionsRegistered = true;
}

void NativeRenderCommandExecutor::flushFillRectBatch() {
    // The rectangles were handed over once, whatever became of them: a batch
    // that cannot be drawn must not block every later stream.
    struct Emptied {
        std::vector<FillRect>& batch;
        ~Emptied() { batch.clear(); }
    } emptied{fillRectBatch};
    output().fillRectangles(fillRectBatch);
}

NativeRenderCommandGraphicsOutput& NativeRenderCommandExecutor::output() const {
    if (currentOutput == nullptr) {
        throw base::core::RuntimeException("No graphics output is selected");
    }
    return *currentOutput;
}

NativeRenderCommandResource* NativeRenderCommandExecutor::findResource(int id) const {
    base::core::ScopedLock locked(resourcesLock);
    auto entry = resources.find(id);
    return entry != resources.end() ? entry->second.get() : nullptr;
}

NativeRenderCommandExecutor::ResolvedResource& NativeRenderCommandExecutor::resolve(int32_t id) const {
    ResolvedResource& entry = resolved[static_cast<uint32_t>(id) % resolved.size()];
    // Read before the registry: a change that comes after it makes the
    // entry stale at once.
    const uint64_t version = registryVersion.load(std::memory_order_acquire);
    if (entry.version != version || entry.id != id) {
        entry = {id, version, findResource(id), nullptr, nullptr};
    }
    return entry;
}

void NativeRenderCommandExecutor::retire(base::core::UniquePtr<NativeRenderCommandResource>& resource) {
    if (resource.get() == currentOutput) {
        currentOutput = nullptr;
    }
    resource->beforeDelete();
    resource.reset();
}

void NativeRenderCommandExecutor::registerResource(int id, NativeRenderCommandResource* resource) {
    if (resource == nullptr) {
        throw base::core::RuntimeException(base::core::StringBuilder("No resource to register under id ") +
                                           id);
    }
    base::core::ScopedLock locked(resourcesLock);
    registryVersion.fetch_add(1, std::memory_order_acq_rel);
    auto entry = resources.find(id);
    if (entry == resources.end() || entry->second.get() != resource) {
        // The registry owns the resource from here on, also when what follows throws.
        base::core::UniquePtr<NativeRenderCommandResource> owned(resource);
        if (entry == resources.end()) {
            entry = resources.emplace(id, std::move(owned)).first;
        } else {
            retire(entry->second);
            entry->second = std::move(owned);
        }
    }
    resource->setExecutor(this);
}

void NativeRenderCommandExecutor::deleteResource(int id) {
    base::core::ScopedLock locked(resourcesLock);
    registryVersion.fetch_add(1, std::memory_order_acq_rel);
    auto entry = resources.find(id);
    if (entry != resources.end()) {
        if (entry->second) {
            retire(entry->second);
        }
        resources.erase(entry);
    }
}

void NativeRenderCommandExecutor::removeWindowSurface(NativeRenderCommandWindowSurface* surface) {
    auto found = std::find(windowSurfaces.begin(), windowSurfaces.end(), surface);
    if (found != windowSurfaces.end()) {
        windowSurfaces.erase(found);
    }
}

void NativeRenderCommandExecutor::removeBeginFrameResource(CustomNativeRenderCommandResource* resource) {
    auto found = std::find(beginFrameResources.begin(), beginFrameResources.end(), resource);
    if (found != beginFrameResources.end()) {
        beginFrameResources.erase(found);
    }
}

void NativeRenderCommandExecutor::blockUntilNextFrame(std::vector<uint64_t>&) {
    HX_ASSERT(false, "Not implemented");
}

NativeRenderCommandWindowSurface* NativeRenderCommandExecutor::createXcbWindowSurface(void*, int, int, int,
                                                                                      bool, int, int, bool) {
    HX_ILLEGAL_STATE(
            "This NativeRenderCommandExecutor does not support creating a surface for an XCB window");
}

NativeRenderCommandWindowSurface* NativeRenderCommandExecutor::createWin32WindowSurface(void*, int, int, bool,
                                                                                        bool) {
    HX_ILLEGAL_STATE(
            "This NativeRenderCommandExecutor does not support creating a surface for an Win32 window");
}

NativeRenderCommandWindowSurface* NativeRenderCommandExecutor::createMetalWindowSurface(void*, int, int) {
    HX_ILLEGAL_STATE(
            "This NativeRenderCommandExecutor does not support creating a surface for an Metal window");
}

void NativeRenderCommandExecutor::commandAssertionFailed(const base::core::String& message) {
    base::core::StringBuilder report("NativeRenderCommandExecutor error with command ");
    report + currentCommandId;
    if (hasPreviousCommand) {
        report + " prev command " + previousCommandId;
    }
    report + ":\n" + message;
    base::core::abort(report, __FILE__, __LINE__);
}

bool NativeRenderCommandExecutor::commandAssertionFailedHandler(const base::core::String& condition,
                                                                const base::core::String& message,
                                                                const char* function, const char* file,
                                                                int line,
                                                                std::atomic<bool>* ignoreThisAssert) {
    // The user may choose to throw or to end the process here; any other answer ends it below.
    base::core::askUserIfEnvVarSetOnAssertion(condition, message, function, file, line, ignoreThisAssert);
    currentExecutor->commandAssertionFailed(
            base::core::getAssertionErrorMessage(condition, message, function, file, line));
}

}  // namespace harlix::graphics
