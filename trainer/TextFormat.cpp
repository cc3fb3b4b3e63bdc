/*
 * Appends text and decimal numbers to a fixed buffer, silently cutting off what exceeds it.
 */
#include "trainer/TextFormat.h"

namespace trainer {

TShortText& TShortText::Append(std::u16string_view text)
{
    for (char16_t c : text) {
        if (FLength == Capacity)
            break;
        FChars[FLength++] = c;
    }
    return *this;
}

TShortText& TShortText::AppendDecimal(std::int64_t value, int minDigits)
{
    char16_t digits[24];
    int count = 0;
    const bool negative = value < 0;
    // Work on the negative side so that the smallest value has no overflow.
    std::int64_t rest = negative ? value : -value;
    do {
        // The remainder is zero or negative here, so subtracting it gives the digit, lowest first.
        digits[count++] = static_cast<char16_t>(u'0' - rest % 10);
        rest /= 10;
    } while (rest != 0);
    // Zeros added last are printed first: 7 with minDigits 3 becomes "007".
    while (count < minDigits && count < 20)
        digits[count++] = u'0';
    if (negative)
        Append(u"-");
    while (count > 0) {
        const char16_t c = digits[--count];
        Append(std::u16string_view(&c, 1));
    }
    return *this;
}

}  // namespace trainer
