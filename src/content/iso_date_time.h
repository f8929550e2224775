#pragma once
#include <QDateTime>
#include <QStringView>

#include <optional>

namespace clinova {

// Reads an ISO-8601 date or date-time as content documents write it: "YYYY-MM-DD", optionally
// followed by "T" or one blank and "hh:mm", optional ":ss" and a fraction of any length (kept to
// the millisecond), then optionally "Z" or an offset "+hh:mm" / "-hh:mm" (also without the
// colon). With "Z" or an offset the result is a UTC time, without one a local time; a date alone
// is local midnight. Surrounding blanks, impossible dates and times (Feb 30, 24:00) and anything
// else give nothing.
std::optional<QDateTime> parseIsoDateTime(QStringView text);

} // namespace clinova
