#include <Foundation/NSAttributedString.h>
#include <Foundation/NSException.h>

#include <string>

namespace ns {

NSAttributedString* NSAttributedString::alloc() {
    return new NSAttributedString();
}

NSAttributedString* NSAttributedString::initWithString(NSString* string, NSDictionary* attributes) {
    mString = Ref<NSString>::retain(string);
    if (string->length() > 0) {
        mRuns.push_back(
                {NSMakeRange(0, string->length()),
                 Ref<NSDictionary>::retain(attributes == nullptr ? NSDictionary::dictionary() : attributes)});
    }
    return this;
}

NSObject* NSAttributedString::attributeAtIndex(NSString* name, NSUInteger index,
                                               NSRange* effectiveRange) const {
    for (const Run& run : mRuns) {
        if (index < run.range.location + run.range.length) {
            if (effectiveRange != nullptr) {
                *effectiveRange = run.range;
            }
            return run.attributes->objectForKey(name);
        }
    }
    throw Exception(NSRangeException, "index " + std::to_string(index) +
                                              " beyond bounds of an attributed string of length " +
                                              std::to_string(length()));
}

NSMutableAttributedString* NSMutableAttributedString::alloc() {
    return new NSMutableAttributedString();
}

NSMutableAttributedString* NSMutableAttributedString::init() {
    mString = Ref<NSString>::retain(NSString::string());
    return this;
}

void NSMutableAttributedString::appendAttributedString(NSAttributedString* other) {
    const NSUInteger offset = length();
    for (const Run& run : other->mRuns) {
        mRuns.push_back({NSMakeRange(offset + run.range.location, run.range.length), run.attributes});
    }
    mString = Ref<NSString>::retain(mString->stringByAppendingString(other->string()));
}

}  // namespace ns
