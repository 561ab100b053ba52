#pragma once

#include <string>

#include "Foundation/NSObject.h"
#include "Foundation/NSString.h"

namespace ns {

// A URL: a scheme, an optional authority and a path, percent-encoded as text;
// a query or fragment is kept in the text but not taken apart.
class NS_STANDIN_EXPORT NSURL : public NSObject {
public:
    // The file URL of a path, borrowed; a relative path is taken from the
    // current directory. Characters that a URL path cannot hold are
    // percent-encoded: "/tmp/a b" gives "file:///tmp/a%20b".
    static NSURL* fileURLWithPath(NSString* path);
    // The URL of the text, borrowed; nil when the text holds a character that
    // a URL cannot (a space, for one) or a malformed percent escape.
    static NSURL* URLWithString(NSString* text);

    NSString* absoluteString() const;
    // Lower case; nil for a relative URL.
    NSString* scheme() const;
    bool isFileURL() const;
    // The percent-decoded path, without a trailing "/" unless it is "/"
    // alone; nil when the decoded bytes are not UTF-8.
    NSString* path() const;
    // The URL with the component (which may hold several, separated by "/")
    // added to its path behind a "/", borrowed.
    NSURL* URLByAppendingPathComponent(NSString* component) const;
    // The extension of the path's last component, as NSString's
    // pathExtension reads it; empty when it has none.
    NSString* pathExtension() const;
    // The URL without the extension of its path's last component (a trailing
    // "/" stays), borrowed; the URL itself when its path has no extension.
    NSURL* URLByDeletingPathExtension() const;

    bool isEqual(const NSObject* object) const override;
    std::size_t hash() const override;

private:
    NSURL(std::string text, std::string scheme, std::string encodedPath);

    std::string mText;
    std::string mScheme;
    std::string mEncodedPath;
};

}  // namespace ns
