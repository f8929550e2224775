#include "ai/ai_citation_page.h"
#include "ai/retrieval/ai_source_index.h"
#include "ai/service/ai_citation_verifier.h"
#include "support/content_fixture.h"
#include "text/search_normalize.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// What the verifier made of one quote: whether it was found, and the text the citation shows.
struct Outcome
{
    bool verified = false;
    QString shown;
};

AiSource sourceOf(const QString &text)
{
    return AiSource{QStringLiteral("d"),
                    AiSourceType::drug,
                    QStringLiteral("D"),
                    {AiSourceSection{QStringLiteral("dosing"), text}}};
}

// Each quote verified alone (so that no two share a citation) against a source that holds `text`.
QHash<QString, Outcome> verified(const QString &text, const QStringList &quotes)
{
    const QList<AiSource> sources{sourceOf(text)};
    QHash<QString, Outcome> outcome;
    for (const QString &quote : quotes) {
        const nlohmann::ordered_json citation{{"type", "drug"}, {"id", "d"}, {"quote", quote.toStdString()}};
        const QList<AiCitation> citations = AiCitationVerifier().verify({citation}, sources);
        if (citations.size() == 1)
            outcome.insert(quote, Outcome{citations.first().verified, citations.first().quote});
    }
    return outcome;
}

// Every run of words of the passage: [first word, last word].
QList<PageSpan> spansOf(const PageText &passage)
{
    const QList<PageSpan> words = pageWords(passage);
    QList<PageSpan> spans;
    for (qsizetype first = 0; first < words.size(); ++first) {
        for (qsizetype last = first; last < words.size(); ++last)
            spans.append(PageSpan{words[first].begin, words[last].end});
    }
    return spans;
}

QList<PageRewrites> someRewrites()
{
    QList<PageRewrites> all{PageRewrites{}};
    for (quint32 seed = 0; seed < 3; ++seed) {
        all << PageRewrites{.otherCase = true, .seed = seed} << PageRewrites{.otherSpaces = true, .seed = seed}
            << PageRewrites{.punctuation = true, .seed = seed} << PageRewrites{.spelledSigns = true, .seed = seed}
            << PageRewrites{.rangeDash = true, .seed = seed} << PageRewrites{.unitAgainstNumber = true, .seed = seed}
            << PageRewrites{true, true, true, true, true, true, seed};
    }
    return all;
}

// What a failing sweep reports: the first few quotes that went the wrong way.
QString firstFew(const QStringList &wrong)
{
    return QString::number(wrong.size()) + QStringLiteral(" wrong, e.g.:\n") + wrong.mid(0, 12).join(u'\n');
}

// ---- The sample content's own sentences and clauses, read plainly ---------------------------

// A piece of a text: where it begins, and its text.
struct Piece
{
    qsizetype at;
    QString text;
};

// The pieces of `text` between the white space that `cuts` matches, each trimmed.
QList<Piece> piecesOf(const Piece &text, const QRegularExpression &cuts)
{
    QList<Piece> pieces;
    qsizetype from = 0;
    const auto add = [&](qsizetype to) {
        while (from < to && text.text[from].isSpace())
            ++from;
        const QString piece = text.text.mid(from, to - from).trimmed();
        if (!piece.isEmpty())
            pieces.append(Piece{text.at + from, piece});
    };
    for (auto it = cuts.globalMatch(text.text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        add(m.capturedStart());
        from = m.capturedEnd();
    }
    add(text.text.size());
    return pieces;
}

// A sentence ends at ".", "!" or "?" (a closing bracket may follow) before white space and a
// capital, a digit or a bracket, but for a full stop after a single letter that is no unit ("p.o.",
// "C. difficile", but "4 g."), a Roman ordinal ("III. Grades"), a number or an abbreviation
// ("max.", "ca.").
QList<Piece> sentencesOf(const QString &text)
{
    static const QRegularExpression cuts(QStringLiteral(
        "(?<=[.!?]|[.!?]\\))(?:(?<=[0-9] \\p{L}\\.)|(?<!^\\p{L}\\.)(?<![\\s.(]\\p{L}\\.))(?<!\\bII\\.)(?<!\\bIII\\.)"
        "(?<![0-9]\\.)"
        "(?<!\\bmax\\.)(?<!\\bca\\.)\\s+(?=[\\p{Lu}\\d\\[(]|\\p{Ll}+\\p{Lu})"));
    return piecesOf(Piece{0, text}, cuts);
}

// A clause of a sentence ends at ";" or ":" before white space, and at "," before white space but
// inside brackets or between two numbers ("5, 10 oder 15 mg").
QList<Piece> clausesOf(const Piece &sentence)
{
    static const QRegularExpression cuts(QStringLiteral("(?<=[;:])\\s+|(?<=[^0-9],)\\s+|(?<=[0-9],)\\s+(?![0-9])"));
    QList<Piece> clauses;
    for (const Piece &piece : piecesOf(sentence, cuts)) {
        const QStringView before = QStringView(sentence.text).first(piece.at - sentence.at);
        const bool inBrackets = before.count(u'(') > before.count(u')');
        if (!clauses.isEmpty() && inBrackets && before.trimmed().endsWith(u','))
            clauses.last().text =
                sentence.text.mid(clauses.last().at - sentence.at, piece.at + piece.text.size() - clauses.last().at);
        else
            clauses.append(piece);
    }
    return clauses;
}

// Whether the normalised words of `quote` stand more than once in `text`.
bool standsTwice(const QString &text, const QString &quote)
{
    const QString padded = u' ' + normalizeSearchText(text) + u' ';
    const QString words = u' ' + normalizeSearchText(quote) + u' ';
    const qsizetype first = padded.indexOf(words);
    return first >= 0 && padded.indexOf(words, first + 1) >= 0;
}

} // namespace

// The citation verifier on a page whose quantities and clauses are marked by hand
// (ai_citation_page.h), and on the sample content: every faithful quote verifies and shows the
// whole clauses it touches; a digit, a decimal mark, a sign or a unit's letter or case changed
// anywhere is refused.
class TestAiCitationQuotes : public QObject
{
    Q_OBJECT

private slots:
    // Every run of words of every passage, as written and rewritten, verifies when it holds a
    // letter and shows the clauses it touches (where it stands more than once, those of one of its
    // places): quotes that begin or end inside a quantity, or at a number, among them.
    void faithfulQuotesShowTheirClauses()
    {
        const QList<PageRewrites> rewrites = someRewrites();
        QStringList wrong;
        for (const PageText &passage : citationPage()) {
            const LoosePage places({passage});
            QHash<QString, QStringList> expected; // quote → the clauses it may show; none: refused
            for (const PageSpan &span : spansOf(passage)) {
                const PageText quote = passage.mid(span.begin, span.end - span.begin);
                const QStringList clauses = holdsLetter(quote) ? places.clausesHolding(quote) : QStringList();
                for (const PageRewrites &r : rewrites)
                    expected.insert(rewritten(quote, r).trimmed(), clauses);
            }
            const QHash<QString, Outcome> got = verified(plainText(passage), expected.keys());
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                const Outcome outcome = got.value(it.key());
                if (outcome.verified != !it.value().isEmpty())
                    wrong << (outcome.verified ? "verified: " : "refused: ") + it.key();
                else if (outcome.verified && !it.value().contains(outcome.shown))
                    wrong << "shown as \"" + outcome.shown + "\": " + it.key();
                else if (!outcome.verified && outcome.shown != it.key())
                    wrong << "not shown as given: " + it.key();
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(firstFew(wrong)));
    }

    // Every change of meaning at every place and in every way it can be made, in every run of one
    // or two words, is refused, as written and rewritten: every digit, decimal mark, sign and unit
    // letter. (The fuzz target takes longer runs and other rewrites.)
    void changedQuotesAreRefused()
    {
        QStringList wrong;
        qsizetype changes = 0;
        for (const PageText &passage : citationPage()) {
            const LoosePage loosely({passage});
            const QList<PageSpan> words = pageWords(passage);
            QStringList quotes;
            for (qsizetype first = 0; first < words.size(); ++first) {
                for (qsizetype last = first; last < std::min(first + 2, words.size()); ++last) {
                    for (const PageText &other : allChanges(passage, PageSpan{words[first].begin, words[last].end})) {
                        if (loosely.holds(other))
                            continue;
                        quotes << plainText(other).trimmed()
                               << rewritten(other, PageRewrites{true, true, true, true, true, true, quint32(first)})
                                      .trimmed();
                    }
                }
            }
            quotes.removeDuplicates();
            changes += quotes.size();
            const QHash<QString, Outcome> got = verified(plainText(passage), quotes);
            for (const QString &quote : quotes) {
                if (got.value(quote).verified)
                    wrong << quote + QStringLiteral("  (in: ") + plainText(passage) + u')';
            }
        }
        QVERIFY(changes > 1000);
        QVERIFY2(wrong.isEmpty(), qPrintable(firstFew(wrong)));
    }

    // Every sentence, every clause and every run of words inside a clause of every section of the
    // sample drugs, in three languages, verifies: a sentence shows itself, a clause shows whole
    // clauses of its sentence and nothing past it, and every run inside a clause shows what the
    // whole clause shows.
    void sampleDrugSectionsShowWholeClauses()
    {
        const ContentCatalog catalog = contentFixtureCatalog();
        QStringList wrong;
        qsizetype runs = 0;
        for (const QString lang : {"tr", "en", "de"}) {
            const std::shared_ptr<const AiSourceIndex> index = AiSourceIndex::build(catalog, lang);
            for (const AiIndexedItem &item : index->items()) {
                if (item.type != AiSourceType::drug)
                    continue;
                for (const AiSourceSection &section : item.sections) {
                    const QString &text = section.text;
                    const auto where = [&](const QString &what) {
                        return QStringLiteral("  (%1 %2 %3)").arg(lang, item.id, section.field) + u'\n' + what;
                    };
                    for (const Piece &sentence : sentencesOf(text)) {
                        const QList<Piece> clauses = clausesOf(sentence);
                        QStringList quotes{sentence.text};
                        for (const Piece &clause : clauses) {
                            quotes << clause.text;
                            const QStringList words = clause.text.split(u' ', Qt::SkipEmptyParts);
                            for (qsizetype first = 0; first < words.size(); ++first) {
                                for (qsizetype last = first; last < words.size(); ++last)
                                    quotes << words.mid(first, last - first + 1).join(u' ');
                            }
                        }
                        quotes.removeDuplicates();
                        runs += quotes.size();
                        const QHash<QString, Outcome> got = verified(text, quotes);
                        if (!standsTwice(text, sentence.text) && got.value(sentence.text).shown != sentence.text)
                            wrong << "sentence shown as \"" + got.value(sentence.text).shown + '"'
                                    + where(sentence.text);
                        for (const Piece &clause : clauses) {
                            const Outcome whole = got.value(clause.text);
                            if (standsTwice(text, clause.text))
                                continue;
                            if (!whole.verified || !whole.shown.contains(clause.text)
                                || !sentence.text.contains(whole.shown))
                                wrong << "clause shown as \"" + whole.shown + '"' + where(clause.text);
                            const QStringList words = clause.text.split(u' ', Qt::SkipEmptyParts);
                            for (qsizetype first = 0; first < words.size(); ++first) {
                                for (qsizetype last = first; last < words.size(); ++last) {
                                    const QString run = words.mid(first, last - first + 1).join(u' ');
                                    const Outcome outcome = got.value(run);
                                    const bool letter =
                                        std::any_of(run.begin(), run.end(), [](QChar c) { return c.isLetter(); });
                                    if (outcome.verified != letter)
                                        wrong << (letter ? "refused: " : "verified: ") + run + where(clause.text);
                                    else if (letter && !standsTwice(text, run) && outcome.shown != whole.shown)
                                        wrong << "run shown as \"" + outcome.shown + "\": " + run + where(clause.text);
                                }
                            }
                        }
                    }
                }
            }
        }
        QVERIFY(runs > 10000);
        QVERIFY2(wrong.isEmpty(), qPrintable(firstFew(wrong)));
    }
};

QTEST_GUILESS_MAIN(TestAiCitationQuotes)
#include "tst_ai_citation_quotes.moc"
