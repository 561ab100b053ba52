#pragma once

#include <Foundation/Foundation.h>

#include <string>

// How the launcher reports what stops the start: an NSException with one of
// the names below, shown to the user in a critical alert.

inline constexpr const char* APPLICATION_NAME = "Harlix Tavro Control Panel";
inline constexpr const char* LAUNCH_ERROR = "Error launching Harlix Tavro Control Panel";
inline constexpr const char* SYSTEM_ERROR = "System Error";

// Raises the exception with the main bundle's translation of the reason.
[[noreturn]] void raiseLocalizedStartFailure(const char* name, const char* reason);
// The same with the text in place of the "%@" of the translated reason.
[[noreturn]] void raiseLocalizedStartFailure(const char* name, const char* reasonFormat,
                                             const std::string& text);
// Raises the exception with the reason as it stands.
[[noreturn]] void raiseStartFailure(const char* name, const std::string& reason);

// Shows the text in a critical alert and waits until the user has closed it;
// on the main thread, or handed to it from another thread.
void showCriticalAlert(const std::string& text);
