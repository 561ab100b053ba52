#pragma once

#include <sys/types.h>

#include <string>

// The launcher's own entries in folders others may write to (its command
// pipe, Java's temporary folder) may be anything an earlier run or someone
// else left there. Each is opened once, never through a link, and examined
// and made private through that descriptor, so that nothing put in its place
// meanwhile is touched.

// Opens the entry at the path with the flags given, adding O_NOFOLLOW and
// O_CLOEXEC; -1 with errno set when it cannot.
int openNotFollowingLinks(const std::string& path, int flags);

enum class PrivateEntry {
    // The user's own, of the kind asked for, with the mode asked for.
    PRIVATE,
    // Of another kind, or another user's: left as it is.
    FOREIGN,
    // Its status could not be read (errno set).
    UNEXAMINED,
    // Its mode could not be set (errno set).
    NOT_MADE_PRIVATE,
};

// Checks the open entry: of the kind (S_IFDIR, S_IFIFO...) and the current
// user's; then gives it the mode when it has another.
PrivateEntry makeOwnEntryPrivate(int descriptor, mode_t kind, mode_t mode);
