#include "reference_field_number.h"

namespace reference {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr Wide twoTo32 = Wide(1) << 32;
constexpr Wide twoTo63 = Wide(1) << 63;
constexpr Wide twoTo64 = Wide(1) << 64;

enum class State { Blanks, Sign, Base, Digits, Done };

// The value of `c` as a digit of `base`, or -1.
int DigitOf(char c, unsigned base)
{
    const char upper[] = "0123456789ABCDEF";
    const char lower[] = "0123456789abcdef";
    for (unsigned k = 0; k < base; ++k) {
        if (c == upper[k] || c == lower[k])
            return int(k);
    }
    return -1;
}

// A value in 0 .. 2^64 - 1 read as two's complement.
std::int64_t AsSigned(Wide value)
{
    if (value < twoTo63)
        return std::int64_t(value);
    return std::int64_t(value - twoTo63) + INT64_MIN;
}

} // namespace

std::int64_t FieldNumber(std::string_view text)
{
    State state = State::Blanks;
    bool negative = false;
    unsigned base = 10;
    Wide value = 0; // always below 2^64
    std::size_t at = 0;
    // A state that does not take the byte passes it on to the next one.
    while (at < text.size() && state != State::Done) {
        const char c = text[at];
        switch (state) {
        case State::Blanks:
            if (c == ' ' || c == '\t')
                ++at;
            else
                state = State::Sign;
            break;
        case State::Sign:
            if (c == '-' || c == '+') {
                negative = c == '-';
                ++at;
            }
            state = State::Base;
            break;
        case State::Base:
            if (c == '$' || c == '%') {
                base = c == '$' ? 16 : 2;
                ++at;
            }
            state = State::Digits;
            break;
        case State::Digits:
            if (const int digit = DigitOf(c, base); digit >= 0) {
                value = (value * base + Wide(digit)) % twoTo64;
                ++at;
            } else {
                state = State::Done;
            }
            break;
        case State::Done:
            break;
        }
    }
    if (negative)
        value = (twoTo64 - value) % twoTo64;
    return AsSigned(value);
}

std::int32_t LowWordSigned(std::int64_t value)
{
    // A negative value becomes 2^128 + value, the same modulo 2^32.
    const Wide low = Wide(value) % twoTo32;
    return low < twoTo32 / 2 ? std::int32_t(low) : std::int32_t(std::int64_t(low) - std::int64_t(twoTo32));
}

} // namespace reference
