#pragma once

// A second reading of an edit field's number, kept deliberately plain: a
// state machine over the bytes, with every step exact in 128 bits and the
// wrap to 64 bits done by hand, so that it shares no shortcut with the
// picker's own parser.

#include <cstdint>
#include <string_view>

namespace reference {

std::int64_t FieldNumber(std::string_view text);

// The low 32 bits of a value, read as signed.
std::int32_t LowWordSigned(std::int64_t value);

} // namespace reference
