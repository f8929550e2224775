#pragma once
// The message under a typed number that a field refuses (base/typed_number.h), in a language.
#include "base/typed_number.h"

#include <QString>

namespace clinova {

// The text of the refusal's key in `lang` with the texts it names: the text in the field, its
// thousands reading and, where offered, how to write its decimal reading ("“1.500” ... 1500 ...;
// ... 1,5"), or the one reading the field takes of an unclear text ("“4,687” ... 4,6870");
// "" for a text that is not refused.
QString typedNumberRefusalMessage(const TypedNumberRefusal &refusal, const QString &lang);

} // namespace clinova
