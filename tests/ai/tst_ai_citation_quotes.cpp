#include "ai/ai_citation_page.h"
#include "ai/service/ai_citation_verifier.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// Whether each quote verifies against a source that holds `passage` alone.
QHash<QString, bool> verified(const QString &passage, const QStringList &quotes)
{
    const AiSource source{QStringLiteral("d"),
                          AiSourceType::drug,
                          QStringLiteral("D"),
                          {AiSourceSection{QStringLiteral("dosing"), passage}}};
    QHash<QString, bool> outcome;
    QList<nlohmann::ordered_json> batch;
    const auto flush = [&] {
        for (const AiCitation &c : AiCitationVerifier().verify(batch, {source}))
            outcome.insert(c.quote, c.verified);
        batch.clear();
    };
    for (const QString &quote : quotes) {
        batch.append(nlohmann::ordered_json{{"type", "drug"}, {"id", "d"}, {"quote", quote.toStdString()}});
        if (batch.size() == AiCitationVerifier::kMaxCitations)
            flush();
    }
    flush();
    return outcome;
}

// Every run of whole words of the passage: [first word, last word].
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

} // namespace

// The citation verifier on a page whose quantities are marked by hand (ai_citation_page.h): a
// quote never cuts a quantity, and a digit, a sign or a unit's letter or case changed anywhere is
// refused; every faithful quote verifies, in whichever of the rewrites that keep its meaning.
class TestAiCitationQuotes : public QObject
{
    Q_OBJECT

private slots:
    // Every run of whole words of every passage, as written and rewritten, verifies when it holds a
    // letter: quotes that begin or end at the edge of a quantity, or hold it whole, among them.
    void faithfulQuotesVerify()
    {
        const QList<PageRewrites> rewrites = someRewrites();
        QStringList wrong;
        for (const PageText &passage : citationPage()) {
            QHash<QString, bool> expected;
            for (const PageSpan &span : spansOf(passage)) {
                const PageText quote = passage.mid(span.begin, span.end - span.begin);
                for (const PageRewrites &r : rewrites)
                    expected.insert(rewritten(quote, r).trimmed(), holdsLetter(quote));
            }
            const QHash<QString, bool> got = verified(plainText(passage), expected.keys());
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                if (got.value(it.key()) != it.value())
                    wrong << (it.value() ? "refused: " : "verified: ") + it.key();
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(firstFew(wrong)));
    }

    // Every change of meaning at every place and in every way it can be made, in every run of one
    // or two words, is refused, as written and rewritten: every cut into every quantity, every
    // digit, sign and unit letter. (The fuzz target takes longer runs and other rewrites.)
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
            const QHash<QString, bool> got = verified(plainText(passage), quotes);
            for (const QString &quote : quotes) {
                if (got.value(quote))
                    wrong << quote + QStringLiteral("  (in: ") + plainText(passage) + u')';
            }
        }
        QVERIFY(changes > 1000);
        QVERIFY2(wrong.isEmpty(), qPrintable(firstFew(wrong)));
    }
};

QTEST_GUILESS_MAIN(TestAiCitationQuotes)
#include "tst_ai_citation_quotes.moc"
