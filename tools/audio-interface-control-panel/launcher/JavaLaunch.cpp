#include "tools/audio-interface-control-panel/launcher/JavaLaunch.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "base/core/Exceptions.h"
#include "base/core/Log.h"
#include "base/core/StringBuilder.h"
#include "base/core/System.h"
#include "tools/audio-interface-control-panel/launcher/BundleInformation.h"
#include "tools/audio-interface-control-panel/launcher/CommandPipe.h"
#include "tools/audio-interface-control-panel/launcher/JavaLocations.h"
#include "tools/audio-interface-control-panel/launcher/JavaOptions.h"
#include "tools/audio-interface-control-panel/launcher/JavaTemporaryDirectory.h"
#include "tools/audio-interface-control-panel/launcher/LaunchArguments.h"
#include "tools/audio-interface-control-panel/launcher/LauncherSettings.h"
#include "tools/audio-interface-control-panel/launcher/StartFailures.h"

using base::core::String;
using base::core::StringBuilder;

int jargc = 0;
char** jargv = nullptr;
ns::NSURL* APP_SUPPORT_URL = nullptr;

namespace {

const char* const MAIN_CLASS = "com/harlix/audio_interface/ControlPanelApplication";
// The runtime's own launcher library does not export the entry point here.
const char* const JVM_LIBRARY = "lib/server/libjvm.so";

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

std::string firstUserFolder(NSSearchPathDirectory directory, const char* missingReason) {
    ns::NSArray* paths = NSSearchPathForDirectoriesInDomains(directory, NSUserDomainMask, true);
    if (paths->count() == 0) {
        raiseLocalizedStartFailure(SYSTEM_ERROR, missingReason);
    }
    return static_cast<ns::NSString*>(paths->firstObject())->UTF8String();
}

UserDirectories findUserDirectories() {
    const std::string library = firstUserFolder(
            NSLibraryDirectory,
            "Error launching Harlix Tavro Control Panel: could not find user library directory.");
    const std::string documents = firstUserFolder(
            NSDocumentDirectory,
            "Error launching Harlix Tavro Control Panel: could not find Documents directory.");
    return userDirectoriesIn(library, documents);
}

std::optional<std::string> stringValue(ns::NSObject* value) {
    auto* string = dynamic_cast<ns::NSString*>(value);
    return string != nullptr ? std::optional<std::string>(string->UTF8String()) : std::nullopt;
}

// From the application bundle, which the run then works in, or from a build tree.
LaunchLocations findLocations() {
    ns::NSBundle* bundle = ns::NSBundle::mainBundle();
    if (bundle->bundleIdentifier() != nullptr) {
        const std::string bundlePath = bundle->bundlePath()->UTF8String();
        const std::string workingDirectory = bundleWorkingDirectory(
                stringValue(bundle->objectForInfoDictionaryKey(NSSTR("WorkingDirectory"))), bundlePath,
                NSHomeDirectory()->UTF8String());
        if (chdir(workingDirectory.c_str()) != 0) {
            base::core::logError(StringBuilder("Could not change to the working directory ") +
                                 workingDirectory.c_str() + ": " + base::core::getSystemError());
        }
        return bundleLocations(bundlePath, bundle->builtInPlugInsPath()->UTF8String());
    }
    if (const std::optional<std::string> infoPlist =
                unreadableInfoPlist(bundle->bundlePath()->UTF8String())) {
        raiseLocalizedStartFailure(LAUNCH_ERROR,
                                   "Error launching Harlix Tavro Control Panel: could not read Info.plist of "
                                   "Harlix Tavro Control Panel application bundle: %@",
                                   *infoPlist);
    }
    NSLog(NSSTR("Launching from debugger ..."));
    const std::optional<std::string> program =
            stringValue(ns::NSProcessInfo::processInfo()->arguments()->firstObject());
    bool classPathSet = false;
    const String classPath = base::core::getEnvVar("JAVA_CLASSPATH", &classPathSet);
    return developerLocations(
            std::filesystem::path(program.value_or("")).parent_path().string(),
            classPathSet ? std::optional<std::string>(classPath.getStdString()) : std::nullopt);
}

bool exists(const std::string& path) {
    return ns::NSFileManager::defaultManager()->fileExistsAtPath(
            ns::NSString::stringWithUTF8String(path.c_str()));
}

CreateJavaVm loadJavaRuntime(const std::string& javaHome) {
    if (!exists(javaHome)) {
        raiseLocalizedStartFailure(LAUNCH_ERROR,
                                   "Error launching Harlix Tavro Control Panel: could not find JVM plugin in "
                                   "Harlix Tavro Control Panel application bundle.");
    }
    const std::string library = javaHome + "/" + JVM_LIBRARY;
    if (!exists(library)) {
        raiseLocalizedStartFailure(
                LAUNCH_ERROR,
                "Error launching Harlix Tavro Control Panel: could not find libjvm.so in JVM "
                "plugin of Harlix Tavro Control Panel application bundle.");
    }
    // Into the global namespace, as the platform loads every library: the
    // libraries Java loads find the virtual machine there.
    void* runtime = dlopen(library.c_str(), RTLD_LAZY | RTLD_GLOBAL);
    if (runtime == nullptr) {
        base::core::logError(dlerror());
        raiseLocalizedStartFailure(LAUNCH_ERROR, library.c_str());
    }
    auto create = reinterpret_cast<CreateJavaVm>(dlsym(runtime, "JNI_CreateJavaVM"));
    if (create == nullptr) {
        raiseLocalizedStartFailure(
                LAUNCH_ERROR,
                "Error launching Harlix Tavro Control Panel: could not find entry point in "
                "libjvm.so.");
    }
    return create;
}

// Without the application-support folder there is no pipe, and Java is told
// an empty path.
String commandPipe() {
    return APP_SUPPORT_URL != nullptr ? makeCommandPipe(APP_SUPPORT_URL->path()->UTF8String()) : String();
}

std::vector<String> childArguments() {
    std::vector<String> arguments;
    for (int i = 0; i < jargc; ++i) {
        arguments.emplace_back(jargv[i]);
    }
    return arguments;
}

JavaVM* createJavaVm(CreateJavaVm create, const std::vector<String>& options, JNIEnv** env) {
    std::vector<std::string> texts;
    for (const String& option : options) {
        texts.push_back(option.getStdString());
    }
    std::vector<JavaVMOption> vmOptions;
    for (std::string& text : texts) {
        vmOptions.push_back({text.data(), nullptr});
    }
    JavaVMInitArgs arguments{JNI_VERSION_1_2, static_cast<jint>(vmOptions.size()), vmOptions.data(),
                             JNI_TRUE};
    JavaVM* vm = nullptr;
    if (create(&vm, reinterpret_cast<void**>(env), &arguments) != JNI_OK) {
        raiseStartFailure(LAUNCH_ERROR, "Cannot create Java virtual machine");
    }
    return vm;
}

// Writes Java's exception, if one is pending, to standard error.
void describePendingException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
}

[[noreturn]] void runJavaApplication() {
    ns::NSAutoreleasePool pool;
    JavaOptionInputs inputs;
    inputs.directories = findUserDirectories();
    const LaunchLocations locations = findLocations();
    inputs.locations = locations.java;
    const CreateJavaVm create = loadJavaRuntime(locations.javaHome);

    NSLog(NSSTR("Library path %s"), locations.java.nativeLibraryPath.getStdString().c_str());
    inputs.debugPort = base::core::getStringEnvVar("HARLIX_DEBUG_PORT", String());
    inputs.arguments = childArguments();
    inputs.applicationServiceUrl = APPLICATION_SERVICE_URL;
    inputs.commandPipe = commandPipe();
    inputs.temporaryDirectory = setupTempDir(NSTemporaryDirectory()->UTF8String(), base::core::getUserName(),
                                             getTestBotId(jargc, jargv));

    JNIEnv* env = nullptr;
    JavaVM* vm = createJavaVm(create, buildJavaOptions(inputs), &env);
    if (startJavaMain(env, javaMainArguments(inputs.arguments)) != 0) {
        vm->DestroyJavaVM();
        raiseStartFailure(LAUNCH_ERROR, "Cannot start Java main method");
    }
    describePendingException(env);
    vm->DetachCurrentThread();
    // Waits for the Java threads that are not daemons.
    vm->DestroyJavaVM();
    std::exit(0);
}

}  // namespace

void* launchJavaApp(void*) {
    std::string reason;
    try {
        runJavaApplication();
    } catch (const ns::Exception& e) {
        reason = e.reason();
    } catch (const base::core::Exception& e) {
        reason = e.getMessage().getStdString();
    }
    // As a failure on the main thread would: the user is told why, and the
    // process ends.
    showCriticalAlert(reason);
    std::exit(1);
}

int startJavaMain(JNIEnv* env, const std::vector<std::u16string>& arguments) {
    jclass mainClass = env->FindClass(MAIN_CLASS);
    jmethodID main = mainClass != nullptr
                             ? env->GetStaticMethodID(mainClass, "main", "([Ljava/lang/String;)V")
                             : nullptr;
    if (main == nullptr) {
        describePendingException(env);
        return -1;
    }
    jclass stringClass = env->FindClass("java/lang/String");
    jstring empty = stringClass != nullptr ? env->NewStringUTF("") : nullptr;
    jobjectArray array =
            empty != nullptr ? env->NewObjectArray(static_cast<jsize>(arguments.size()), stringClass, empty)
                             : nullptr;
    if (array == nullptr) {
        describePendingException(env);
        raiseLocalizedStartFailure(SYSTEM_ERROR, "Error finding class java/lang/String.");
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        jstring argument = env->NewString(reinterpret_cast<const jchar*>(arguments[i].data()),
                                          static_cast<jsize>(arguments[i].size()));
        if (argument == nullptr) {
            describePendingException(env);
            return -1;
        }
        env->SetObjectArrayElement(array, static_cast<jsize>(i), argument);
        env->DeleteLocalRef(argument);
    }
    env->CallStaticVoidMethod(mainClass, main, array);
    return 0;
}
