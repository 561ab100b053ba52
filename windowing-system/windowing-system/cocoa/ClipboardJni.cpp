// The clipboard natives of com/harlix/mac_windowing_system/CocoaDisplay: the
// readers and the type conversions run on the calling thread; the writers
// take their arguments there and hand the writing to the main thread.

#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <dispatch/dispatch.h>
#include <jni.h>

#include <limits>
#include <vector>

#include "HXPasteboard.h"
#include "JavaStrings.h"
#include "com_harlix_mac_windowing_system_CocoaDisplay.h"

using ns::NSArray;
using ns::NSPasteboard;
using ns::NSString;
using ns::Ref;

namespace {

// The pasteboard a Java name names; nil for null, which names none of the
// application's.
NSPasteboard* pasteboardNamed(JNIEnv* env, jstring name) {
    NSString* nativeName = JNFJavaToNSString(env, name);
    return nativeName == nullptr ? nullptr : NSPasteboard::pasteboardWithName(nativeName);
}

// A file URL's path in place of the URL's text; any other text as it is.
NSString* pathOfFileURL(NSString* text) {
    ns::NSURL* url = ns::NSURL::URLWithString(text);
    return url != nullptr && url->isFileURL() && url->path() != nullptr ? url->path() : text;
}

// Hands the block to the main thread with what it writes to, chosen now.
void writeOnMainThread(bool drag, std::function<void(NSPasteboard*)> write) {
    NSPasteboard* pasteboard = HXPasteboard::chosenPasteboard(drag);
    dispatch_async(dispatch_get_main_queue(), [pasteboard, write = std::move(write)] { write(pasteboard); });
}

}  // namespace

extern "C" {

JNIEXPORT jobjectArray JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getFileListClipboardData(
        JNIEnv* env, jobject, jstring pasteboardName, jstring type) {
    return JNFWrapNativeMethod(env, [&]() -> jobjectArray {
        NSPasteboard* pasteboard = pasteboardNamed(env, pasteboardName);
        NSString* nativeType = JNFJavaToNSString(env, type);
        if (pasteboard == nullptr || nativeType == nullptr) {
            return nullptr;
        }
        auto* files = dynamic_cast<NSArray*>(pasteboard->propertyListForType(nativeType));
        if (files == nullptr || files->count() == 0) {
            return nullptr;
        }
        return JavaStrings::nativeToJavaStringArray(files, env);
    });
}

JNIEXPORT jobjectArray JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getTextualClipboardData(
        JNIEnv* env, jobject, jstring pasteboardName, jstring type) {
    return JNFWrapNativeMethod(env, [&]() -> jobjectArray {
        NSPasteboard* pasteboard = pasteboardNamed(env, pasteboardName);
        NSString* nativeType = JNFJavaToNSString(env, type);
        if (pasteboard == nullptr || nativeType == nullptr) {
            return nullptr;
        }
        ns::NSMutableArray* texts = ns::NSMutableArray::array();
        for (ns::NSObject* object : *pasteboard->pasteboardItems()) {
            auto* item = static_cast<ns::NSPasteboardItem*>(object);
            if (!item->types()->containsObject(nativeType)) {
                continue;
            }
            if (NSString* text = item->stringForType(nativeType)) {
                texts->addObject(pathOfFileURL(text));
            }
        }
        return texts->count() == 0 ? nullptr : JavaStrings::nativeToJavaStringArray(texts, env);
    });
}

JNIEXPORT jbyteArray JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getRawClipboardData(
        JNIEnv* env, jobject, jstring pasteboardName, jstring type) {
    return JNFWrapNativeMethod(env, [&]() -> jbyteArray {
        NSPasteboard* pasteboard = pasteboardNamed(env, pasteboardName);
        NSString* nativeType = JNFJavaToNSString(env, type);
        ns::NSData* data = pasteboard == nullptr || nativeType == nullptr
                                   ? nullptr
                                   : pasteboard->dataForType(nativeType);
        // A Java array holds at most 2^31 - 1 bytes.
        if (data == nullptr || data->length() > static_cast<NSUInteger>(std::numeric_limits<jsize>::max())) {
            return nullptr;
        }
        const auto length = static_cast<jsize>(data->length());
        jbyteArray bytes = JNFNewByteArray(env, length);
        env->SetByteArrayRegion(bytes, 0, length, static_cast<const jbyte*>(data->bytes()));
        return bytes;
    });
}

// The conversions make strings, which may fail; wrapped like the others, so
// that the failure reaches Java as an exception and no C++ exception leaves.
JNIEXPORT jstring JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_convertNativeDataTypeToMimeType(
        JNIEnv* env, jobject, jstring type) {
    return JNFWrapNativeMethod(env, [&]() -> jstring {
        NSString* uti = JNFJavaToNSString(env, type);
        return uti == nullptr ? nullptr : JNFNSToJavaString(env, HXPasteboard::utiToMimeType(uti));
    });
}

JNIEXPORT jstring JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_convertMimeTypeToNativeDataType(
        JNIEnv* env, jobject, jstring mimeType) {
    return JNFWrapNativeMethod(env, [&]() -> jstring {
        NSString* mime = JNFJavaToNSString(env, mimeType);
        return mime == nullptr ? nullptr : JNFNSToJavaString(env, HXPasteboard::mimeTypeToUTI(mime));
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_clearNativeClipboard(
        JNIEnv* env, jobject, jboolean drag) {
    JNFWrapNativeMethod(env, [&] {
        writeOnMainThread(drag, [](NSPasteboard* pasteboard) { pasteboard->clearContents(); });
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_copyTextToNativeClipboard(
        JNIEnv* env, jobject, jstring text, jstring type, jboolean drag) {
    JNFWrapNativeMethod(env, [&] {
        auto nativeText = Ref<NSString>::retain(JNFJavaToNSString(env, text));
        auto nativeType = Ref<NSString>::retain(JNFJavaToNSString(env, type));
        if (!nativeText || !nativeType) {
            throw ns::Exception(NSInvalidArgumentException, "no text or no type to copy");
        }
        writeOnMainThread(drag, [nativeText, nativeType](NSPasteboard* pasteboard) {
            HXPasteboard::copyTextToClipboard(pasteboard, nativeText.get(), nativeType.get());
        });
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_copyDataToNativeClipboard(
        JNIEnv* env, jobject, jbyteArray data, jstring type, jboolean drag) {
    JNFWrapNativeMethod(env, [&] {
        auto nativeType = Ref<NSString>::retain(JNFJavaToNSString(env, type));
        if (data == nullptr || !nativeType) {
            throw ns::Exception(NSInvalidArgumentException, "no data or no type to copy");
        }
        std::vector<jbyte> bytes(static_cast<std::size_t>(env->GetArrayLength(data)));
        env->GetByteArrayRegion(data, 0, static_cast<jsize>(bytes.size()), bytes.data());
        auto nativeData = Ref<ns::NSData>::retain(ns::NSData::dataWithBytes(bytes.data(), bytes.size()));
        writeOnMainThread(drag, [nativeData, nativeType](NSPasteboard* pasteboard) {
            HXPasteboard::copyDataToClipboard(pasteboard, nativeData.get(), nativeType.get());
        });
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaDisplay_setClipboardToInternalFormat(
        JNIEnv* env, jobject, jboolean drag) {
    JNFWrapNativeMethod(env, [&] { writeOnMainThread(drag, HXPasteboard::setToInternalFormat); });
}

}  // extern "C"
