#pragma once

#include <Foundation/Foundation.h>
#include <jni.h>

#include <string>
#include <vector>

// The Java virtual machine's thread: it finds the Java runtime, creates the
// virtual machine with the launcher's options and runs the control panel's
// Java main on itself.

// Set by child mode before the thread starts, and read there: the child's
// arguments without the program path (jargc of them at jargv), and the
// application-support folder, nil when there is none.
extern int jargc;
extern char** jargv;
extern ns::NSURL* APP_SUPPORT_URL;

// The thread's body (its argument is ignored). It never returns: when Java
// main has returned, it tears the virtual machine down and ends the process
// with 0; when the start fails, it shows why in an alert and ends the process
// with 1.
void* launchJavaApp(void* ignored);

// Calls the static main of the control panel's Java class with the arguments
// (UTF-16). Returns 0 once main has returned, -1 when the class or its main is
// missing; Java's exception that says why is written to standard error first.
int startJavaMain(JNIEnv* env, const std::vector<std::u16string>& arguments);
