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

// ---- The sample content's own sentences, read plainly ----------------------------------------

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

// The sentences of `sentences` that hold the normalised words of `quote`: where else the verifier
// may find it (normalised text folds more than the verifier does, so never fewer than it finds).
qsizetype sentencesHolding(const QList<Piece> &sentences, const QString &quote)
{
    const QString words = u' ' + normalizeSearchText(quote) + u' ';
    return std::count_if(sentences.begin(), sentences.end(), [&words](const Piece &sentence) {
        return (u' ' + normalizeSearchText(sentence.text) + u' ').contains(words);
    });
}

// Whether `shown` is what a verified quote of `sentence` that stands in several `sentences` of
// `text` may show: pieces between gap marks, each sentences of the text in a row, one of them
// `sentence` among its sentences.
bool showsSentencesWith(const QString &shown, const QString &text, const QList<Piece> &sentences, const Piece &sentence)
{
    bool own = false;
    for (const QString &piece : shown.split(AiSourceSection::kGapMark.toString())) {
        bool inARow = false;
        for (qsizetype a = 0; a < sentences.size() && !inARow; ++a) {
            for (qsizetype b = a; b < sentences.size() && !inARow; ++b) {
                const qsizetype end = sentences[b].at + sentences[b].text.size();
                inARow = text.mid(sentences[a].at, end - sentences[a].at) == piece;
                own = own || (inARow && sentences[a].at <= sentence.at && sentence.at <= sentences[b].at);
            }
        }
        if (!inARow)
            return false;
    }
    return own;
}

} // namespace

// The citation verifier on a page whose quantities, sentences and lists are marked by hand
// (ai_citation_page.h), and on the sample content: every faithful quote verifies and shows the
// whole sentences it touches; a digit, a decimal mark, a sign or a unit's letter or case changed
// anywhere is refused.
class TestAiCitationQuotes : public QObject
{
    Q_OBJECT

private slots:
    // Every run of words of every passage, as written and rewritten, verifies when it holds a
    // letter and shows the sentences it touches, a list item with its lead-in, and those of its
    // other places where it stands more than once; it is refused where it begins in more than three
    // sentences. Quotes that begin or end inside a quantity, or at a number, are among them.
    void faithfulQuotesShowTheirSentences()
    {
        const QList<PageRewrites> rewrites = someRewrites();
        QStringList wrong;
        for (const PageText &passage : citationPage()) {
            const LoosePage places({passage});
            QHash<QString, std::optional<QString>> expected; // quote → what it shows; none: refused
            for (const PageSpan &span : spansOf(passage)) {
                const PageText quote = passage.mid(span.begin, span.end - span.begin);
                if (!holdsLetter(quote)) {
                    for (const PageRewrites &r : rewrites)
                        expected.insert(rewritten(quote, r).trimmed(), std::nullopt);
                    continue;
                }
                // Of the rewrites, only another case can change where the page holds a quote: a
                // unit of the page holds it in the unit's case alone.
                const std::optional<QString> shown = places.shown(quote);
                for (const PageRewrites &r : rewrites) {
                    const QString written = rewritten(quote, r).trimmed();
                    expected.insert(written, r.otherCase ? places.shown(unmarked(written)) : shown);
                }
            }
            const QHash<QString, Outcome> got = verified(plainText(passage), expected.keys());
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                const Outcome outcome = got.value(it.key());
                if (outcome.verified != it.value().has_value())
                    wrong << (outcome.verified ? "verified: " : "refused: ") + it.key();
                else if (outcome.verified && outcome.shown != *it.value())
                    wrong << "shown as \"" + outcome.shown + "\", not \"" + *it.value() + "\": " + it.key();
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

    // Every run of words of every sentence of every section of the sample drugs, in three
    // languages, the whole sentence and each of its clauses among them, verifies when it holds a
    // letter and shows its whole sentence and nothing past it; where it also stands in other
    // sentences, each shown piece is sentences of the section, one of them its own.
    void sampleDrugSectionsShowWholeSentences()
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
                    const QList<Piece> sentences = sentencesOf(text);
                    for (const Piece &sentence : sentences) {
                        const auto where = [&](const QString &what) {
                            return QStringLiteral("  (%1 %2 %3: %4)").arg(lang, item.id, section.field, sentence.text)
                                + u'\n' + what;
                        };
                        const QStringList words = sentence.text.split(u' ', Qt::SkipEmptyParts);
                        QStringList quotes;
                        for (qsizetype first = 0; first < words.size(); ++first) {
                            for (qsizetype last = first; last < words.size(); ++last)
                                quotes << words.mid(first, last - first + 1).join(u' ');
                        }
                        quotes.removeDuplicates();
                        runs += quotes.size();
                        const QHash<QString, Outcome> got = verified(text, quotes);
                        for (const QString &run : quotes) {
                            const Outcome outcome = got.value(run);
                            const bool letter =
                                std::any_of(run.begin(), run.end(), [](QChar c) { return c.isLetter(); });
                            const qsizetype places = letter ? sentencesHolding(sentences, run) : 0;
                            if (!letter && outcome.verified)
                                wrong << "verified: " + where(run);
                            else if (letter && places <= 3 && !outcome.verified)
                                wrong << "refused: " + where(run);
                            else if (places == 1 && outcome.shown != sentence.text)
                                wrong << "shown as \"" + outcome.shown + "\": " + where(run);
                            else if (places > 1 && outcome.verified
                                     && !showsSentencesWith(outcome.shown, text, sentences, sentence))
                                wrong << "shown as \"" + outcome.shown + "\": " + where(run);
                        }
                    }
                }
            }
        }
        QVERIFY(runs > 30000);
        QVERIFY2(wrong.isEmpty(), qPrintable(firstFew(wrong)));
    }
};

QTEST_GUILESS_MAIN(TestAiCitationQuotes)
#include "tst_ai_citation_quotes.moc"
