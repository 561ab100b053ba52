#include "base/core/FilePath.h"

#include "base/core/StringBuilder.h"

namespace base::core {

constinit const NoDestructor<FilePath> FilePath::ROOT;

namespace {

bool containsSeparator(const String& text) {
    for (Char c : text) {
        if (c == '/') {
            return true;
        }
    }
    return false;
}

// The index of the last '/', or -1.
int lastSeparator(const String& text) {
    for (int index = text.length() - 1; index >= 0; --index) {
        if (text.charAt(index) == '/') {
            return index;
        }
    }
    return -1;
}

}  // namespace

void FilePath::initPath(const String& text) {
    if (text.isEmpty() || (text.length() == 1 && text.charAt(0) == '"')) {
        mText = String::EMPTY;
        return;
    }
    if (!containsSeparator(text)) {
        mText = text;
        return;
    }
    StringBuilder normalised;
    for (Char c : text) {
        const bool separatorAfterSeparator =
                c == '/' && (normalised.isEmpty() || normalised.charAt(normalised.length() - 1) == '/');
        if (!separatorAfterSeparator) {
            normalised.append(c);
        }
    }
    const uint32_t length = normalised.length();
    const bool trailingSeparator = length > 0 && normalised.charAt(length - 1) == '/';
    mText = String(normalised.data(), trailingSeparator ? length - 1 : length);
}

void FilePath::setToParent() {
    const int separator = lastSeparator(mText);
    mText = separator < 0 ? String::EMPTY : mText.substring(0, separator);
}

FilePath FilePath::getParent() const {
    FilePath parent = *this;
    parent.setToParent();
    return parent;
}

void FilePath::appendPath(const String& relative) {
    if (relative.isEmpty()) {
        return;
    }
    if (isRoot()) {
        mText = relative;
        return;
    }
    mText = StringBuilder().append(mText).append('/').append(relative);
}

FilePath FilePath::getSubPath(const String& relative) const {
    FilePath subPath = *this;
    subPath.appendPath(relative);
    return subPath;
}

}  // namespace base::core
