// Computes every registered calculator on a typical input and reports the time per compute.
// Typical input: each number field at the middle of its range (or 50 without one), the first
// option of every select, alternate checkboxes ticked, dates 100 days ago.
#include "calculators/all_calculators.h"
#include "base/number_format.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <exception>

using namespace clinova;

namespace {

// A missing bound is filled in on its own, 0 for the minimum and 100 for the maximum, so a field
// with only a maximum of 20 gets (0 + 20) / 2 = 10.
ValuesMap typicalValues(const Calculator &calculator)
{
    ValuesMap values;
    // Flips only at checkboxes, so other fields in between do not disturb the alternation; the
    // first checkbox is ticked.
    bool tick = true;
    for (const CalculatorField &field : calculator.fields) {
        switch (field.type) {
        case FieldType::number: {
            const double low = field.min.value_or(0);
            const double high = field.max.value_or(100);
            values.insert(field.id, (low + high) / 2);
            break;
        }
        case FieldType::select:
        case FieldType::select3:
            values.insert(field.id, field.optionAt(0));
            break;
        case FieldType::checkbox:
            values.insert(field.id, tick);
            tick = !tick;
            break;
        case FieldType::date:
            // Counted back from today, so the interval up to now stays 100 days whenever the
            // benchmark runs.
            values.insert(field.id, QDate::currentDate().addDays(-100).toString(QStringLiteral("yyyy-MM-dd")));
            break;
        }
    }
    return values;
}

} // namespace

int main()
{
    QTextStream out(stdout);
    const auto &catalogue = allCalculators();
    out << "calculators registered: " << catalogue.size() << "\n";
    // A QTextStream keeps its field width until it is changed; without the reset to 0 the free
    // text and the newline would be padded too.
    out << qSetFieldWidth(24) << Qt::left << "id" << qSetFieldWidth(12) << Qt::right << "ns/compute"
        << qSetFieldWidth(0) << "  value\n";

    constexpr int kRounds = 20000;
    const QString langs[] = {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")};
    qint64 totalNs = 0;
    for (const Calculator &calculator : catalogue) {
        const ValuesMap values = typicalValues(calculator);
        QString shown;
        // Runs outside the timing; a calculator that rejects these values still gets its row, with
        // the error text as its value.
        try {
            shown = calculator.compute(values, QStringLiteral("en")).value;
        } catch (const std::exception &error) {
            shown = QStringLiteral("throws: ") + QString::fromUtf8(error.what());
        }
        QElapsedTimer timer;
        timer.start();
        qsizetype sink = 0;
        for (int i = 0; i < kRounds; ++i) {
            try {
                // The languages take turns: of 20,000 rounds, tr and en get 6,667 each and de
                // 6,666. Adding up the sizes uses each result.
                sink += calculator.compute(values, langs[i % 3]).interpretation.size();
            } catch (const std::exception &) {
                // Caught inside the loop, so a throwing calculator still runs all rounds and its
                // time includes the cost of the exceptions.
                ++sink;
            }
        }
        // Integer division drops the fraction: 30,010,000 ns over 20,000 rounds gives 1500, not
        // 1500.5.
        const qint64 ns = timer.nsecsElapsed() / kRounds;
        totalNs += ns;
        out << qSetFieldWidth(24) << Qt::left << calculator.id << qSetFieldWidth(12) << Qt::right << ns
            << qSetFieldWidth(0) << "  " << shown.left(40) << (sink < 0 ? "!" : "") << "\n";
    }
    if (!catalogue.empty())
        out << "mean ns/compute: " << formatFixed(double(totalNs) / double(catalogue.size()), 0) << "\n";
    return 0;
}
