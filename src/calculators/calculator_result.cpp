/*
 * Keeps the name and both colours of each severity in one table, so the lookups by enum value are
 * plain array reads and the lookup by name is a scan of the same rows.
 */
#include "calculators/calculator_result.h"

#include <array>

namespace clinova {

namespace {

struct SevClassInfo
{
    const char16_t *name;
    quint32 accent;
    quint32 background;
};

// Rows follow the order of SevClass, since the enum value is the index: mod is 2 and reads the
// third row.
constexpr std::array<SevClassInfo, 5> kSevClasses = {{
    {u"info", 0xFF3182CE, 0xFFEBF8FF},
    {u"low", 0xFF38A169, 0xFFF0FFF4},
    {u"mod", 0xFFD69E2E, 0xFFFFFBEB},
    {u"high", 0xFFE53E3E, 0xFFFFF5F5},
    {u"critical", 0xFF822727, 0xFFFDE8E8},
}};

const SevClassInfo &infoOf(SevClass severity)
{
    return kSevClasses[static_cast<std::size_t>(severity)];
}

} // namespace

QString sevClassName(SevClass severity)
{
    return QString::fromUtf16(infoOf(severity).name);
}

// The match is case-sensitive: "Low" gives nullopt.
std::optional<SevClass> sevClassFromName(QStringView name)
{
    for (std::size_t i = 0; i < kSevClasses.size(); ++i) {
        if (name == QStringView(kSevClasses[i].name))
            return static_cast<SevClass>(i);
    }
    return std::nullopt;
}

quint32 sevClassAccent(SevClass severity)
{
    return infoOf(severity).accent;
}

quint32 sevClassBackground(SevClass severity)
{
    return infoOf(severity).background;
}

const CalculatorResult &CalculatorResult::empty()
{
    static const CalculatorResult kEmpty;
    return kEmpty;
}

} // namespace clinova
