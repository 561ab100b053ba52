#pragma once

#include <vector>

#include "Foundation/NSDictionary.h"
#include "Foundation/NSObject.h"
#include "Foundation/NSRange.h"
#include "Foundation/NSString.h"
#include "Foundation/Ref.h"

namespace ns {

// A string whose characters carry attributes (a dictionary of values under
// attribute names), in runs of characters that share the same attributes.
class NS_STANDIN_EXPORT NSAttributedString : public NSObject {
public:
    static NSAttributedString* alloc();
    // The whole string in one run of the attributes (nil: none).
    NSAttributedString* initWithString(NSString* string, NSDictionary* attributes = nullptr);

    // Borrowed.
    NSString* string() const { return mString.get(); }
    NSUInteger length() const { return mString->length(); }
    // The attribute's value at the index, nil when the run there has none;
    // the run's range goes to effectiveRange when it is given. Raises
    // NSRangeException for an index past the end.
    NSObject* attributeAtIndex(NSString* name, NSUInteger index, NSRange* effectiveRange) const;

protected:
    NSAttributedString() = default;

private:
    struct Run {
        NSRange range;
        Ref<NSDictionary> attributes;
    };

    Ref<NSString> mString;
    std::vector<Run> mRuns;

    friend class NSMutableAttributedString;
};

class NS_STANDIN_EXPORT NSMutableAttributedString : public NSAttributedString {
public:
    static NSMutableAttributedString* alloc();
    // The empty string.
    NSMutableAttributedString* init();

    // Its runs follow those of this string.
    void appendAttributedString(NSAttributedString* other);

private:
    NSMutableAttributedString() = default;
};

}  // namespace ns
