#pragma once

#include <Foundation/Foundation.h>
#include <jni.h>

#include <array>
#include <atomic>
#include <exception>

#include "JavaNativeFoundation/JNFException.h"

// Cached lookups of Java classes and members, calls through them, arrays,
// global references, and the wrapper of JNI functions. A lookup is made on
// first use and kept for the process; one that fails raises JNFException with
// the Java exception pending. Calls leave a Java exception that the Java code
// raises pending for the caller.

class JNF_STANDIN_EXPORT JNFClassInfo {
public:
    // The class's name with slashes: "java/lang/String".
    constexpr explicit JNFClassInfo(const char* name) : mName(name) {}
    JNFClassInfo(const JNFClassInfo&) = delete;
    JNFClassInfo& operator=(const JNFClassInfo&) = delete;

    const char* name() const { return mName; }
    // A global reference, kept for the process.
    jclass classRef(JNIEnv* env) const;

private:
    const char* mName;
    mutable std::atomic<jclass> mClass{nullptr};
};

// An instance method (its signature starts with "(") or an instance field.
class JNF_STANDIN_EXPORT JNFMemberInfo {
public:
    constexpr JNFMemberInfo(const JNFClassInfo& owner, const char* name, const char* signature)
        : mOwner(owner), mName(name), mSignature(signature) {}
    JNFMemberInfo(const JNFMemberInfo&) = delete;
    JNFMemberInfo& operator=(const JNFMemberInfo&) = delete;

    jmethodID methodID(JNIEnv* env) const;
    jfieldID fieldID(JNIEnv* env) const;

private:
    void* resolve(JNIEnv* env, bool isMethod) const;

    const JNFClassInfo& mOwner;
    const char* mName;
    const char* mSignature;
    mutable std::atomic<void*> mId{nullptr};
};

// One argument of a call, by its exact JNI type: pass jint, jlong, jfloat,
// jdouble, jboolean or bool, or an object.
template <typename T, T jvalue::* field>
jvalue JNFArgumentIn(T value) {
    jvalue argument{};
    argument.*field = value;
    return argument;
}
inline jvalue JNFArgument(jboolean value) {
    return JNFArgumentIn<jboolean, &jvalue::z>(value);
}
inline jvalue JNFArgument(bool value) {
    return JNFArgument(static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
}
inline jvalue JNFArgument(jint value) {
    return JNFArgumentIn<jint, &jvalue::i>(value);
}
inline jvalue JNFArgument(jlong value) {
    return JNFArgumentIn<jlong, &jvalue::j>(value);
}
inline jvalue JNFArgument(jfloat value) {
    return JNFArgumentIn<jfloat, &jvalue::f>(value);
}
inline jvalue JNFArgument(jdouble value) {
    return JNFArgumentIn<jdouble, &jvalue::d>(value);
}
inline jvalue JNFArgument(jobject value) {
    return JNFArgumentIn<jobject, &jvalue::l>(value);
}

// The arguments of a call, for the JNI functions that take an array of them.
template <typename... Arguments>
std::array<jvalue, sizeof...(Arguments)> JNFArguments(Arguments... arguments) {
    return {JNFArgument(arguments)...};
}

template <typename... Arguments>
void JNFCallVoidMethod(JNIEnv* env, jobject object, const JNFMemberInfo& method, Arguments... arguments) {
    env->CallVoidMethodA(object, method.methodID(env), JNFArguments(arguments...).data());
}

template <typename... Arguments>
jobject JNFCallObjectMethod(JNIEnv* env, jobject object, const JNFMemberInfo& method,
                            Arguments... arguments) {
    return env->CallObjectMethodA(object, method.methodID(env), JNFArguments(arguments...).data());
}

template <typename... Arguments>
jint JNFCallIntMethod(JNIEnv* env, jobject object, const JNFMemberInfo& method, Arguments... arguments) {
    return env->CallIntMethodA(object, method.methodID(env), JNFArguments(arguments...).data());
}

template <typename... Arguments>
jboolean JNFCallBooleanMethod(JNIEnv* env, jobject object, const JNFMemberInfo& method,
                              Arguments... arguments) {
    return env->CallBooleanMethodA(object, method.methodID(env), JNFArguments(arguments...).data());
}

JNF_STANDIN_EXPORT jint JNFGetIntField(JNIEnv* env, jobject object, const JNFMemberInfo& field);
JNF_STANDIN_EXPORT jfloat JNFGetFloatField(JNIEnv* env, jobject object, const JNFMemberInfo& field);

// New arrays, local references; a failed allocation raises JNFException.
JNF_STANDIN_EXPORT jobjectArray JNFNewObjectArray(JNIEnv* env, const JNFClassInfo& elementClass,
                                                  jsize length);
JNF_STANDIN_EXPORT jintArray JNFNewIntArray(JNIEnv* env, jsize length);
JNF_STANDIN_EXPORT jbyteArray JNFNewByteArray(JNIEnv* env, jsize length);

JNF_STANDIN_EXPORT jobject JNFNewGlobalRef(JNIEnv* env, jobject object);
JNF_STANDIN_EXPORT void JNFDeleteGlobalRef(JNIEnv* env, jobject globalRef);

// The start and end of a JNI function's body: an autorelease pool.
JNF_STANDIN_EXPORT void* JNFNativeMethodEnter();
JNF_STANDIN_EXPORT void JNFNativeMethodExit(void* token);

// Runs the body of a JNI function between JNFNativeMethodEnter and
// JNFNativeMethodExit. An ns::Exception raised inside becomes a Java
// exception (JNFException::throwToJava), and so does any other C++ exception
// (a java/lang/RuntimeException with its message), since none may cross into
// Java; the result is then value-initialised and meaningless.
template <typename Body>
auto JNFWrapNativeMethod(JNIEnv* env, Body&& body) -> decltype(body()) {
    struct Scope {
        void* token = JNFNativeMethodEnter();
        ~Scope() { JNFNativeMethodExit(token); }
    };
    try {
        Scope scope;
        return body();
    } catch (const ns::Exception& exception) {
        ns::JNFException::throwToJava(env, exception);
    } catch (const std::exception& exception) {
        ns::JNFException::throwToJava(env, ns::Exception("C++ exception", exception.what()));
    }
    return decltype(body())();
}
