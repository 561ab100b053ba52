#pragma once

#include "base/core/NoDestructor.h"
#include "base/core/String.h"

namespace base::core {

// An absolute location in the file system, independent of the platform's
// native form: the components from the root down, joined by single '/'
// characters, without a leading '/' ("Users/x/Library" for /Users/x/Library).
// The empty text is the root. "." and ".." are ordinary names here; only the
// conversion from native text resolves them (LocalFileSystem). Copies share
// the text, so a path is cheap to pass by value.
class FilePath {
public:
    // The root; it lives for the whole process.
    static const NoDestructor<FilePath> ROOT;

    constexpr FilePath() = default;
    explicit FilePath(const String& text) { initPath(text); }

    // Normalises text: separators before the first name, doubled separators
    // and one trailing separator are dropped. A text without '/' is taken as
    // it stands; "" and the single character '"' give the root.
    void initPath(const String& text);
    // Cuts the last component; the root and a single component give the root.
    void setToParent();
    FilePath getParent() const;
    // Appends relative as it stands (not normalised) after one '/'; on the
    // root it becomes the text. An empty relative changes nothing.
    void appendPath(const String& relative);
    FilePath getSubPath(const String& relative) const;

    const String& getText() const { return mText; }
    bool isRoot() const { return mText.isEmpty(); }
    bool operator==(const FilePath& other) const { return mText == other.mText; }

private:
    String mText;
};

}  // namespace base::core
