// The natives of NativeRenderCommandExecutor, called with a real JNIEnv.

#include <gtest/gtest.h>
#include <standin/FoundationControl.h>

#include <cstdint>
#include <thread>

#include "JniTestSupport.h"
#include "TestExtension.h"
#include "com_harlix_graphics_render_commands_NativeRenderCommandExecutor.h"
#include "env/ScopedEnv.h"
#include "fakes/FakeProgram.h"
#include "graphics/RecordingExecutor.h"
#include "graphics/RecordingGraphicsOutput.h"
#include "graphics/RecordingResources.h"
#include "graphics/RenderCommandWriter.h"

namespace harlix::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr int32_t OUT = 1;
constexpr int32_t IMAGE = 2;
constexpr int32_t SUPPLIED = 20;
constexpr int32_t LISTENER = 21;

jlong addressOf(const void* pointer) {
    return static_cast<jlong>(reinterpret_cast<intptr_t>(pointer));
}

// A recording executor owned by the Java side: made here, deleted through JNI.
class ExecutorJniTest : public ::testing::Test {
protected:
    ExecutorJniTest()
        : env(jniEnv()), log(customResourceLog()), executor(addressOf(new RecordingExecutor(log))) {
        log.clear();
        Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_registerResource(
                env, nullptr, executor, OUT, addressOf(new RecordingGraphicsOutput(log, "out")));
        Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_registerResource(
                env, nullptr, executor, IMAGE, addressOf(new RecordingOffScreenImage(log, "image")));
        RenderCommandWriter select;
        select.setGraphicsOutput(OUT);
        execute(select);
    }
    ~ExecutorJniTest() override {
        Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_deleteNativeRenderCommandExecutor(
                env, nullptr, executor);
    }

    void execute(const RenderCommandWriter& writer, jint numCommands) {
        Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_executeRenderCommands(
                env, nullptr, executor, addressOf(writer.data().data()),
                static_cast<jlong>(writer.data().size()), numCommands);
    }
    void execute(const RenderCommandWriter& writer) {
        execute(writer, static_cast<jint>(writer.commandCount()));
    }
    RecordingExecutor& native() const { return *reinterpret_cast<RecordingExecutor*>(executor); }

    JNIEnv* env;
    CallLog& log;
    jlong executor;
};

TEST_F(ExecutorJniTest, RegisteredResourcesAreUsedByTheStream) {
    RenderCommandWriter writer;
    writer.save().shiftArea(IMAGE, 1, 2, 3, 4);
    execute(writer);
    EXPECT_EQ(log.lines(), (Lines{"out.save()", "image.shiftArea(1, 2, 3, 4)"}));
}

TEST_F(ExecutorJniTest, AStreamCutShortIsLoggedAndTheExecutorStaysUsable) {
    RenderCommandWriter cut;
    cut.save().command(3).f64(1);
    const std::string output = standardOutputOf([&] { execute(cut); });
    EXPECT_NE(output.find(" error] Error executing render commands: End of stream\n"), std::string::npos)
            << output;
    EXPECT_EQ(takePendingException(env), "");

    RenderCommandWriter next;
    next.restore();
    execute(next);
    EXPECT_EQ(log.lines(), (Lines{"out.save()", "out.restore()"}));
}

TEST_F(ExecutorJniTest, ANullResourceIsRefusedWithALoggedError) {
    const std::string output = standardOutputOf([&] {
        Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_registerResource(
                env, nullptr, executor, OUT, 0);
    });
    EXPECT_NE(output.find(" error] Error registering resource: No resource to register under id 1\n"),
              std::string::npos)
            << output;
    EXPECT_EQ(takePendingException(env), "");
    RenderCommandWriter writer;
    writer.save();
    execute(writer);
    EXPECT_EQ(log.lines(), Lines{"out.save()"});
}

// Java's long would wrap to nearly 2^64 as a length, and let reads run past its buffer.
TEST_F(ExecutorJniTest, ANegativeLengthIsRefusedWithALoggedError) {
    RenderCommandWriter writer;
    writer.save();
    const std::string output = standardOutputOf([&] {
        Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_executeRenderCommands(
                env, nullptr, executor, addressOf(writer.data().data()), -1, 1);
    });
    EXPECT_NE(output.find(" error] Error executing render commands: Invalid length of a render-command "
                          "stream: -1\n"),
              std::string::npos)
            << output;
    EXPECT_EQ(takePendingException(env), "");
    EXPECT_EQ(log.lines(), Lines{});
}

TEST_F(ExecutorJniTest, MinusOneCommandsRunsEveryCompleteCommand) {
    RenderCommandWriter writer;
    writer.save().restore().clip();
    const std::string output = standardOutputOf([&] { execute(writer, -1); });
    EXPECT_EQ(log.lines(), (Lines{"out.save()", "out.restore()", "out.clip()"}));
    EXPECT_NE(output.find("Error executing render commands: End of stream"), std::string::npos);
}

TEST_F(ExecutorJniTest, ASupplierChoosesTheResourceEachTimeItIsNamed) {
    RecordingPath first(log, "first");
    RecordingPath second(log, "second");
    jobject supplier = newJavaObject(env, "com/harlix/graphics/render_commands/ResourceSupplier");
    jclass supplierClass = env->GetObjectClass(supplier);
    jmethodID setAddress = env->GetMethodID(supplierClass, "setAddress", "(J)V");
    Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_registerResourceSupplier(
            env, nullptr, executor, SUPPLIED, supplier);

    RenderCommandWriter writer;
    writer.appendPath(SUPPLIED);
    env->CallVoidMethod(supplier, setAddress, addressOf(&first));
    ASSERT_FALSE(env->ExceptionCheck());
    execute(writer);
    env->CallVoidMethod(supplier, setAddress, addressOf(&second));
    ASSERT_FALSE(env->ExceptionCheck());
    execute(writer);
    EXPECT_EQ(log.lines(), (Lines{"out.appendPath(first)", "out.appendPath(second)"}));
    EXPECT_EQ(callIntMethod(env, supplier, "requests"), 2);
}

TEST_F(ExecutorJniTest, AJavaExceptionInASupplierStopsTheStreamAndReachesJava) {
    jobject supplier = newJavaObject(env, "com/harlix/graphics/render_commands/ThrowingResourceSupplier");
    Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_registerResourceSupplier(
            env, nullptr, executor, SUPPLIED, supplier);
    RenderCommandWriter writer;
    writer.appendPath(SUPPLIED).save();
    const std::string output = standardOutputOf([&] { execute(writer); });
    EXPECT_EQ(takePendingException(env), "java.lang.IllegalStateException");
    EXPECT_NE(output.find("Error executing render commands: The resource supplier threw a Java exception"),
              std::string::npos);
    EXPECT_EQ(log.lines(), Lines{});
}

TEST_F(ExecutorJniTest, AListenerIsToldWhenTheImageIsSaved) {
    jobject listener = newJavaObject(env, "com/harlix/graphics/render_commands/RecordingAsyncListener");
    Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_registerAsyncListener(
            env, nullptr, executor, LISTENER, listener);
    RenderCommandWriter writer;
    writer.saveToPng(IMAGE, u"/tmp/frame.png", LISTENER);
    execute(writer);
    EXPECT_EQ(log.lines(), Lines{"image.saveToPng(\"/tmp/frame.png\")"});
    EXPECT_EQ(callIntMethod(env, listener, "completedTasks"), 1);
}

TEST_F(ExecutorJniTest, AJavaExceptionInAListenerStopsTheStreamAndReachesJava) {
    jobject listener = newJavaObject(env, "com/harlix/graphics/render_commands/ThrowingAsyncListener");
    Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_registerAsyncListener(
            env, nullptr, executor, LISTENER, listener);
    RenderCommandWriter writer;
    writer.saveToPng(IMAGE, u"a.png", LISTENER).save();
    standardOutputOf([&] { execute(writer); });
    EXPECT_EQ(takePendingException(env), "java.lang.IllegalStateException");
    EXPECT_EQ(log.lines(), Lines{"image.saveToPng(\"a.png\")"});
}

struct BoundaryCase {
    const char* name;
    int32_t method;
    const char* logged;
};

class ExecutorJniBoundaryTest : public ExecutorJniTest, public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(ExecutorJniBoundaryTest, ErrorsOfTheStreamAreLoggedNotThrown) {
    RenderCommandWriter writer;
    writer.bindCustomResourceClass(1, u"test.Recording").createCustomResource(1, 30).i32(0);
    writer.invokeCustomMethod(30, GetParam().method);
    const std::string output = standardOutputOf([&] { execute(writer); });
    EXPECT_NE(output.find(std::string("Error executing render commands: ") + GetParam().logged),
              std::string::npos)
            << output;
    EXPECT_EQ(takePendingException(env), "");
}

INSTANTIATE_TEST_SUITE_P(Errors, ExecutorJniBoundaryTest,
                         ::testing::Values(BoundaryCase{"failedAllocation", 4, "std::bad_alloc"}),
                         [](const auto& info) { return info.param.name; });

// The assertion dialog's options: Skip, Skip Always, Throw, Abort, Break; the
// dialog program chooses the third by exiting with 103.
TEST_F(ExecutorJniTest, AnAssertionTheUserChoosesToThrowIsLoggedAndTheExecutorStaysUsable) {
    FakeProgram dialog("qmessage", {103});
    ScopedEnv interactive("INTERACTIVE_ASSERTS", "true");
    ScopedEnv command("MESSAGE_DIALOG_COMMAND", dialog.path());
    RenderCommandWriter writer;
    writer.save().shiftArea(999, 1, 1, 1, 1).restore();
    const std::string output = standardOutputOf([&] { execute(writer); });
    EXPECT_EQ(dialog.calls(), 1);
    EXPECT_NE(output.find(" error] Error executing render commands: Assertion failed in process "),
              std::string::npos)
            << output;
    EXPECT_EQ(takePendingException(env), "");

    RenderCommandWriter next;
    next.clip();
    execute(next);
    EXPECT_EQ(log.lines(), (Lines{"out.save()", "out.clip()"}));
}

TEST_F(ExecutorJniTest, EndFramePresentsEveryWindowSurfaceInOrderInsideAPool) {
    Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_registerResource(
            env, nullptr, executor, 40, addressOf(new RecordingWindowSurface(log, "first")));
    Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_registerResource(
            env, nullptr, executor, 41, addressOf(new RecordingWindowSurface(log, "second")));
    const unsigned pools = standin::foundation::autoreleasePoolsCreated();
    Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_endFrame(env, nullptr, executor);
    EXPECT_EQ(log.lines(), (Lines{"first.endFrame()", "second.endFrame()"}));
    EXPECT_EQ(standin::foundation::autoreleasePoolsCreated(), pools + 1);
    EXPECT_EQ(standin::foundation::openAutoreleasePools(), 0u);
}

TEST_F(ExecutorJniTest, BlockUntilNextFrameReturnsTheFramesAsLongs) {
    native().nextFrames = {1, 0x8000000000000005u};
    auto frames = Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_blockUntilNextFrame(
            env, nullptr, executor);
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(env->GetArrayLength(frames), 2);
    jlong values[2];
    env->GetLongArrayRegion(frames, 0, 2, values);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], static_cast<jlong>(0x8000000000000005u));

    native().nextFrames.clear();
    frames = Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_blockUntilNextFrame(
            env, nullptr, executor);
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(env->GetArrayLength(frames), 0);
}

TEST(ExecutorJni, DeletingZeroDoesNothing) {
    JNIEnv* env = jniEnv();
    Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_deleteNativeRenderCommandExecutor(
            env, nullptr, 0);
    Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_deleteNativeRenderCommandResource(
            env, nullptr, 0);
    EXPECT_EQ(takePendingException(env), "");
}

// True once the garbage collector has cleared the weak reference.
bool collected(JNIEnv* env, jobject weak) {
    jclass system = env->FindClass("java/lang/System");
    jmethodID gc = env->GetStaticMethodID(system, "gc", "()V");
    jclass weakClass = env->GetObjectClass(weak);
    jmethodID get = env->GetMethodID(weakClass, "get", "()Ljava/lang/Object;");
    for (int attempt = 0; attempt < 50; ++attempt) {
        env->CallStaticVoidMethod(system, gc);
        if (env->ExceptionCheck()) {
            return false;
        }
        jobject referent = env->CallObjectMethod(weak, get);
        if (env->ExceptionCheck()) {
            return false;
        }
        if (referent == nullptr) {
            return true;
        }
        env->DeleteLocalRef(referent);
    }
    return false;
}

TEST(ExecutorJni, JavaObjectsAreReleasedWhenTheExecutorGoesOnAnotherThread) {
    JNIEnv* env = jniEnv();
    CallLog log;
    const jlong executor = addressOf(new RecordingExecutor(log));
    jobject supplier = newJavaObject(env, "com/harlix/graphics/render_commands/ResourceSupplier");
    jclass weakClass = env->FindClass("java/lang/ref/WeakReference");
    jobject weak = env->NewObject(weakClass, env->GetMethodID(weakClass, "<init>", "(Ljava/lang/Object;)V"),
                                  supplier);
    Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_registerResourceSupplier(
            env, nullptr, executor, SUPPLIED, supplier);
    env->DeleteLocalRef(supplier);

    // A native thread the virtual machine does not know, outside any stream.
    std::thread([executor] {
        Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_deleteNativeRenderCommandExecutor(
                nullptr, nullptr, executor);
    }).join();
    EXPECT_TRUE(collected(env, weak));
}

}  // namespace
}  // namespace harlix::testing
