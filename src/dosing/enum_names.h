#pragma once
// The text forms of the dosing enumerations, kept in one table per enumeration: the name of a
// value (the last part of its translation keys and control keys) and the qualified form
// "<Enumeration>.<value>".
#include <QLatin1StringView>
#include <QString>

#include <array>
#include <cstddef>

namespace clinova::dosing {

template<typename Enum, std::size_t N>
struct EnumNames
{
    QLatin1StringView type;
    std::array<QLatin1StringView, N> values; // in declaration order

    QString name(Enum value) const { return QString(values.at(static_cast<std::size_t>(value))); }
    QString qualified(Enum value) const { return QString(type) + QLatin1Char('.') + name(value); }
};

} // namespace clinova::dosing
