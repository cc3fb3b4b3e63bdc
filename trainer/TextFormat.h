#pragma once
// Small text builders that need no heap: the key path formats its counters
// with them.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace trainer {

// A fixed-capacity text; appends beyond the capacity are dropped.
class TShortText {
public:
    TShortText& Append(std::u16string_view text);
    TShortText& AppendDecimal(std::int64_t value, int minDigits = 1);
    std::u16string_view View() const { return {FChars, FLength}; }

private:
    static constexpr std::size_t Capacity = 48;
    char16_t FChars[Capacity]{};
    std::size_t FLength = 0;
};

// The decimal text of a number, without sign separators or padding.
class TDecimal {
public:
    explicit TDecimal(std::int64_t value) { FText.AppendDecimal(value); }
    std::u16string_view View() const { return FText.View(); }

private:
    TShortText FText;
};

}  // namespace trainer
