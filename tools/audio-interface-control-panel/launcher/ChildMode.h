#pragma once

// Child mode: the process that hosts the Java virtual machine and runs the
// windowing system's event loop on its main thread; returns the process's
// exit status.
int runChildMode(int argc, char** argv);
