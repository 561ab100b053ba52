#include "base/core/Exceptions.h"

#include "base/core/StringBuilder.h"

namespace base::core {

NumberFormatException::NumberFormatException(const String& text)
    : Exception(StringBuilder("Invalid number: ") + text), mText(text) {}

}  // namespace base::core
