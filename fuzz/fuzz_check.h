#pragma once
// What the libFuzzer targets share: a property that must hold for every input, failing the run
// (abort, so that libFuzzer keeps the input) when it does not, and the text of an input as Qt
// holds it.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                                      \
    do {                                                                                                           \
        if (!(condition)) {                                                                                        \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, #condition);            \
            std::abort();                                                                                          \
        }                                                                                                          \
    } while (false)

namespace clinova::fuzz {

// The input read as UTF-8 (malformed sequences replaced), as a text from outside reaches the code.
inline QString utf8Text(const std::uint8_t *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace clinova::fuzz
