#pragma once

#include <optional>
#include <string>

// The launcher tells a run from the application bundle from a developer's run
// from a build tree by the main bundle's identifier. A bundle whose identifier
// cannot be read is no build tree, though: told so, the user learns what is
// broken, not that the Java runtime is missing from a build tree.

// The path of the Info.plist of the application bundle at bundlePath when it
// is there but cannot be read (cut short, not a property list) or its
// CFBundleIdentifier is not a string; nothing when there is none, or it can
// be read and has no CFBundleIdentifier at all.
std::optional<std::string> unreadableInfoPlist(const std::string& bundlePath);
