#pragma once
// Where the literature source of a calculator can be read: one web address per calculator that
// has one, and the set of calculators that are standard formulas. The calculator screen and the
// reference index read both.
#include <QSet>
#include <QString>
#include <vector>

namespace clinova {

// One entry of the source table.
struct CalculatorReferenceUrl
{
    QString calculatorId;
    // The title of the work the address looks up, exactly as the calculator's English reference
    // text ("calcs.<id>.reference") cites it: its first journal article, or its first work when it
    // cites no article.
    QString citedTitle;
    // The PubMed search for that title (narrowed by the author where the title alone is a
    // common phrase), so that the address can only lead to the cited work.
    QString url;
};

// The table in its fixed order; the same list object on every call.
const std::vector<CalculatorReferenceUrl> &calculatorReferenceUrls();

// The address of that calculator's source, or an empty text when the table has none.
QString calculatorReferenceUrl(const QString &calculatorId);

// The calculators marked as standard formulas.
const QSet<QString> &standardFormulaCalculatorIds();

// "https://pubmed.ncbi.nlm.nih.gov/?term=" followed by the percent-encoded search term.
QString pubmedSearchUrl(const QString &term);

} // namespace clinova
