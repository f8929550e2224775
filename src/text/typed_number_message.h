#pragma once
// The message under a typed number that a field refuses (base/typed_number.h), in a language.
#include "base/typed_number.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace clinova {

// The text of the refusal's key in `lang` with the texts it names: the text in the field, its
// thousands reading and, where offered, how to write its decimal reading ("“1.500” ... 1500 ...;
// ... 1,5"), or the one reading the field takes of an unclear text ("“4,687” ... 4,6870");
// "" for a text that is not refused.
QString typedNumberRefusalMessage(const TypedNumberRefusal &refusal, const QString &lang);

// The message under a typed `text` that a field of `range` and the limits `min` and `max` takes no
// number from, read as `read` in `lang`: the refusal's message for a thousands-grouped or
// ambiguous text (typedNumberRefusal), "Enter a number" in the language for a text that reads as
// no number at all ("5 kg", "1 5", "1.2.3", "."). "" for a number and for an empty text, which the
// field's own rules judge (its range, a required value).
QString typedNumberError(const TypedNumber &read, QStringView text, const QString &lang, FieldRange range,
                         std::optional<double> min = std::nullopt, std::optional<double> max = std::nullopt,
                         bool wholeOnly = false);

} // namespace clinova
