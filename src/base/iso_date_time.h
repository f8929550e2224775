#pragma once
#include <QDateTime>
#include <QStringView>
#include <optional>

namespace clinova {

// Reads an ISO-8601 date or date-time: "YYYY-MM-DD", optionally followed by "T" or one blank and
// "HH:MM", optional ":SS" and an optional fraction (".d..."), optionally followed by "Z" or a
// numeric offset ("+HH:MM" or "+HHMM"). Without "Z" or an offset the time is local time.
// Calendar fields must exist (no 30 February, no hour 24); surrounding blanks, other separators
// and any other form give nullopt. Fractions finer than a millisecond are dropped.
std::optional<QDateTime> parseIsoDateTime(QStringView text);

// The stored form of a time: "YYYY-MM-DDTHH:MM:SS.ffffff" (six fraction digits), for a local time
// without zone designator, for every other time converted to UTC with "Z". Reads back through
// `parseIsoDateTime` as the same instant. An invalid time gives an empty text.
QString formatIsoDateTime(const QDateTime &time);

} // namespace clinova
