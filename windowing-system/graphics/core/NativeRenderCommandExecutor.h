#pragma once

#include <jni.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "base/core/Debug.h"
#include "base/core/Exceptions.h"
#include "base/core/MemoryInputStream.h"
#include "base/core/Mutex.h"
#include "base/core/Object.h"
#include "base/core/String.h"
#include "base/core/StringBuilder.h"
#include "windowing-system/graphics/core/LittleEndianRead.h"
#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"
#include "windowing-system/graphics/core/NativeRenderCommandResource.h"
#include "windowing-system/graphics/core/NativeRenderCommandSurfaces.h"

namespace harlix::graphics {

class CustomNativeRenderCommandResource;
class NativeRenderCommandExecutor;

// What a custom resource reads its operands from.
struct CustomCommandParameters {
    NativeRenderCommandExecutor& executor;
    base::core::MemoryInputStream& stream;
};

// The executor that runs render commands on the calling thread; null elsewhere.
extern thread_local NativeRenderCommandExecutor* currentExecutor;

// Replays Java's render-command streams against a registry of resources and a
// current drawing output. The backends derive from it and supply the factories
// of images and surfaces. It has no thread of its own: a stream runs on the
// thread that hands it over, and only the registry is locked, so that Java
// threads may register resources while a stream runs.
class NativeRenderCommandExecutor {
public:
    using CustomResourceFactory = std::function<CustomNativeRenderCommandResource*()>;

    NativeRenderCommandExecutor() = default;
    NativeRenderCommandExecutor(const NativeRenderCommandExecutor&) = delete;
    NativeRenderCommandExecutor& operator=(const NativeRenderCommandExecutor&) = delete;
    // Destroys every registered resource (without beforeDelete).
    virtual ~NativeRenderCommandExecutor();

    virtual void blockUntilNextFrame(std::vector<uint64_t>& frames);
    virtual NativeRenderCommandOffScreenImage* createOffScreenImage(unsigned width, unsigned height,
                                                                    BitmapFormat format) = 0;
    // The image takes over the pixel memory.
    virtual NativeRenderCommandOffScreenImage* createOffScreenImageWithPixelData(void* pixels, unsigned width,
                                                                                 unsigned height,
                                                                                 unsigned stride,
                                                                                 BitmapFormat format) = 0;
    // An image whose pixels the caller writes through getPixelDataAddress.
    virtual NativeRenderCommandOffScreenImage* createOffScreenImageWithModifiablePixels(
            unsigned width, unsigned height, BitmapFormat format) = 0;
    // Drawing goes into the caller's memory, which stays the caller's.
    virtual NativeRenderCommandOffScreenImage* createSurfaceThatRendersToSystemMemory(
            void* pixels, int width, int height, BitmapFormat format) = 0;
    // No backend of this system draws into XCB, Win32 or (in the base) Metal
    // windows: these end the process.
    virtual NativeRenderCommandWindowSurface* createXcbWindowSurface(void*, int, int, int, bool, int, int,
                                                                     bool);
    virtual NativeRenderCommandWindowSurface* createWin32WindowSurface(void*, int, int, bool, bool);
    // An override may return null when it has nothing to draw a window with.
    virtual NativeRenderCommandWindowSurface* createMetalWindowSurface(void* layer, int width, int height);

    // Executes numCommands commands from the length bytes at data, which stay
    // the caller's. Errors leave as exceptions; commands already executed keep
    // their effects.
    void executeCommands(JNIEnv* env, const unsigned char* data, uint64_t length, uint64_t numCommands);

    // Makes the executor the owner of the resource under the id; a different
    // resource under that id is finished and destroyed. A null resource is
    // refused with RuntimeException, and the registry stays as it was.
    void registerResource(int id, NativeRenderCommandResource* resource);
    // Finishes and destroys the resource under the id, if there is one.
    void deleteResource(int id);
    // The registered resource, or null; the registry is locked only for the lookup.
    NativeRenderCommandResource* findResource(int id) const;

    // Reads an id from the running stream and returns its resource as a T.
    // Fails the assertion "typedResource" when there is none; should the
    // program go on after it, throws RuntimeException.
    template <class T>
    T* readResource(int32_t* idOut = nullptr) const;

    // Called by extensions: className now makes a new default-constructed T.
    template <class T>
    void registerCustomResourceClass(const base::core::String& className) {
        customResourceClassesByName[className] = [] {
            return static_cast<CustomNativeRenderCommandResource*>(new T());
        };
    }

    // Ends the process with a report naming the current and previous command.
    [[noreturn]] void commandAssertionFailed(const base::core::String& message);
    // The assertion handler in place while a stream runs.
    static bool commandAssertionFailedHandler(const base::core::String& condition,
                                              const base::core::String& message, const char* function,
                                              const char* file, int line,
                                              std::atomic<bool>* ignoreThisAssert);

    // The JNI environment of the running stream's thread; null between streams.
    JNIEnv* getCurrentEnv() const { return currentEnv; }
    NativeRenderCommandGraphicsOutput* getCurrentOutput() const { return currentOutput; }
    const std::vector<NativeRenderCommandWindowSurface*>& getWindowSurfaces() const { return windowSurfaces; }

private:
    friend class NativeRenderCommandWindowSurface;
    friend class CustomNativeRenderCommandResource;

    class StreamScope;

    void registerExtensions();
    void executeCommand(uint32_t id);
    void flushFillRectBatch();
    // currentOutput, or RuntimeException when no output is selected.
    NativeRenderCommandGraphicsOutput& output() const;

    // What the executing thread last found under an id, and that resource as
    // the class it was last asked for: valid while the registry is as it was
    // (registryVersion), so that naming a resource again costs neither the
    // lock, the hash lookup nor the run-time type test.
    struct ResolvedResource {
        int32_t id = 0;
        uint64_t version = 0;
        NativeRenderCommandResource* registered = nullptr;
        const std::type_info* type = nullptr;
        void* typed = nullptr;
    };
    // The entry of the id, filled again from the registry when it changed.
    ResolvedResource& resolve(int32_t id) const;
    // Under resourcesLock: finishes a resource that leaves the registry.
    void retire(base::core::UniquePtr<NativeRenderCommandResource>& resource);
    void addWindowSurface(NativeRenderCommandWindowSurface* surface) { windowSurfaces.push_back(surface); }
    void removeWindowSurface(NativeRenderCommandWindowSurface* surface);
    void removeBeginFrameResource(CustomNativeRenderCommandResource* resource);

    // EOSException unless that many bytes are left in the stream.
    void requireRemaining(uint64_t bytes) const;
    void showText();
    void drawText();
    void drawVerticalText();
    void setDash();
    void convolute();
    void saveToPng();
    void setDamagedAreas(bool forMetalDrawable);
    void bindCustomResourceClass();
    void createCustomResource();
    void invokeCustomMethod();
    void createDamagedAreaOutput();
    void createXcbWindowSurfaceCommand();
    void createWin32WindowSurfaceCommand();
    void createMetalWindowSurfaceCommand();

    base::core::MemoryInputStream* commandStream = nullptr;
    bool extensionsRegistered = false;
    NativeRenderCommandGraphicsOutput* currentOutput = nullptr;
    mutable base::core::Mutex resourcesLock;
    std::unordered_map<int32_t, base::core::UniquePtr<NativeRenderCommandResource>> resources;
    // Counts the changes of resources; moved on, under resourcesLock, before
    // each change. Starts at 1, so that no empty entry of resolved is valid.
    std::atomic<uint64_t> registryVersion{1};
    // Entries by the low bits of the id; used by the executing thread only.
    mutable std::array<ResolvedResource, 64> resolved{};
    std::vector<CustomNativeRenderCommandResource*> beginFrameResources;
    bool hasPreviousCommand = false;
    std::vector<FillRect> fillRectBatch;
    uint32_t previousCommandId = 0;
    uint32_t currentCommandId = 0;
    JNIEnv* currentEnv = nullptr;
    std::unordered_map<base::core::String, CustomResourceFactory> customResourceClassesByName;
    std::unordered_map<int32_t, CustomResourceFactory> customResourceClassesById;
    std::vector<NativeRenderCommandWindowSurface*> windowSurfaces;

    // Operand lists reused from command to command, so that a steady stream
    // does not allocate.
    std::vector<double> dashes;
    std::vector<short> kernel;
    std::vector<NativeRenderCommandWindowSurface::Rectangle> damagedAreas;
    // The text of the last text command, as UTF-8.
    std::string text;
};

template <class T>
T* NativeRenderCommandExecutor::readResource(int32_t* idOut) const {
    const auto id = readLittleEndian<int32_t>(*commandStream);
    if (idOut != nullptr) {
        *idOut = id;
    }
    ResolvedResource& entry = resolve(id);
    // Asked every time: a resource may stand for another one that it chooses anew.
    NativeRenderCommandResource* resource =
            entry.registered != nullptr ? entry.registered->getResource() : nullptr;
    T* typedResource;
    if (resource == entry.registered && entry.type == &typeid(T)) {
        typedResource = static_cast<T*>(entry.typed);
    } else {
        typedResource = dynamic_cast<T*>(resource);
        if (resource == entry.registered) {
            entry.type = &typeid(T);
            entry.typed = typedResource;
        }
    }
    HX_ASSERT(typedResource, "");
    if (typedResource == nullptr) {
        throw base::core::RuntimeException(
                base::core::StringBuilder("No resource of the required kind with id ") + id);
    }
    return typedResource;
}

}  // namespace harlix::graphics
