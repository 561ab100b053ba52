#pragma once

#include <Foundation/Foundation.h>

// The attribute of marked text that an input method underlines: an NSNumber
// of NSUnderlineStyle, none (0) or a style.
NS_STANDIN_EXPORT extern ns::NSString* const NSUnderlineStyleAttributeName;

typedef NSInteger NSUnderlineStyle;
enum : NSUnderlineStyle {
    NSUnderlineStyleNone = 0x00,
    NSUnderlineStyleSingle = 0x01,
    NSUnderlineStyleThick = 0x02,
};

namespace ns {

// What a text view answers to the input method (through its input context):
// each method stands for the selector of its name. Text arrives as an
// NSString or an NSAttributedString; a selector as its name ("moveLeft:").
class NS_STANDIN_EXPORT NSTextInputClient {
public:
    virtual void insertText(NSObject* string, NSRange replacementRange) = 0;
    virtual void doCommandBySelector(const char* selector) = 0;
    virtual void setMarkedText(NSObject* string, NSRange selectedRange, NSRange replacementRange) = 0;
    virtual void unmarkText() = 0;
    virtual NSRange selectedRange() = 0;
    virtual NSRange markedRange() = 0;
    virtual bool hasMarkedText() = 0;
    virtual NSAttributedString* attributedSubstringForProposedRange(NSRange range, NSRange* actualRange) = 0;
    virtual NSArray* validAttributesForMarkedText() = 0;
    // In screen coordinates, points.
    virtual NSRect firstRectForCharacterRange(NSRange range, NSRange* actualRange) = 0;
    virtual NSUInteger characterIndexForPoint(NSPoint point) = 0;

protected:
    ~NSTextInputClient() = default;
};

}  // namespace ns
