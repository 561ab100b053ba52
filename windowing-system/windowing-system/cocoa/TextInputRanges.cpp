#include "TextInputRanges.h"

namespace TextInputRanges {

ns::NSString* plainStringOf(ns::NSObject* text) {
    if (text != nullptr && text->isKindOfClass<ns::NSAttributedString>()) {
        return static_cast<ns::NSAttributedString*>(text)->string();
    }
    return text != nullptr && text->isKindOfClass<ns::NSString>() ? static_cast<ns::NSString*>(text)
                                                                  : nullptr;
}

NSRange underlinedRangeOf(ns::NSObject* markedText) {
    ns::NSString* plain = plainStringOf(markedText);
    NSRange underlined = NSMakeRange(0, plain == nullptr ? 0 : plain->length());
    if (markedText == nullptr || !markedText->isKindOfClass<ns::NSAttributedString>()) {
        return underlined;
    }
    const auto* attributed = static_cast<ns::NSAttributedString*>(markedText);
    NSRange run{};
    for (NSUInteger index = 0; index < attributed->length(); index = run.location + run.length) {
        const auto* style = dynamic_cast<ns::NSNumber*>(
                attributed->attributeAtIndex(NSUnderlineStyleAttributeName, index, &run));
        if (style != nullptr && style->integerValue() != 0) {
            underlined = run;
        }
    }
    return underlined;
}

}  // namespace TextInputRanges
