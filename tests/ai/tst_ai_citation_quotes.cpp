#include "ai/ai_citation_page.h"
#include "ai/ai_content_builders.h"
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

// Where the test is sure that a sentence of `text` ends, whatever the verifier reads: after "!",
// "?" or a full stop that follows a word of at least four letters ending in a vowel or in "en"
// (which no reader takes for an abbreviation or an ordinal), a closing bracket perhaps between,
// before white space and a capital or a digit, with no bracket left open before it. Each as the
// place right after its punctuation.
QList<qsizetype> sureEnds(const QString &text)
{
    static const QRegularExpression end(QStringLiteral(
        "(?:[!?]|(?<=\\p{L}{3}[aeiouyäöüıAEIOUYÄÖÜ]|\\p{L}{2}en)\\.)\\)?(?=\\s+[\\p{Lu}\\d])"));
    QList<qsizetype> ends;
    for (auto it = end.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        int open = 0;
        for (const QChar c : QStringView(text).first(m.capturedEnd())) {
            if (c == u'(')
                ++open;
            else if (c == u')' && open > 0)
                --open;
        }
        if (open == 0)
            ends.append(m.capturedEnd());
    }
    return ends;
}

// How often the words of `quote` stand in `text`, normalised.
qsizetype placesIn(const QString &text, const QString &quote)
{
    return (u' ' + normalizeSearchText(text) + u' ').count(u' ' + normalizeSearchText(quote) + u' ');
}

// What is wrong with `shown`, a verified citation of words of `text` that end at `to`: empty when
// one of its pieces is whole sentences of the text (as `sentences` reads it) that hold the sentence
// of those words from its start `start` to the quote's end, and, when `once` (the quote stands
// nowhere else), cross no end the test is sure of (widening over an end that may not be one is
// fine; neighbouring places show as one piece).
QString wrongShown(const QString &shown, const QString &text, const QList<Piece> &sentences, qsizetype start,
                   qsizetype to, bool once)
{
    const QList<qsizetype> sure = sureEnds(text);
    const auto sentenceStart = [&](qsizetype at) {
        return std::any_of(sentences.begin(), sentences.end(), [at](const Piece &p) { return p.at == at; });
    };
    const auto sentenceEnd = [&](qsizetype at) {
        return std::any_of(sentences.begin(), sentences.end(),
                           [at](const Piece &p) { return p.at + p.text.size() == at; });
    };
    for (const QString &piece : shown.split(AiSourceSection::kGapMark.toString())) {
        for (qsizetype at = text.indexOf(piece); at >= 0; at = text.indexOf(piece, at + 1)) {
            const qsizetype end = at + piece.size();
            const bool crossesSure =
                once && std::any_of(sure.begin(), sure.end(), [at, end](qsizetype e) { return e > at && e < end; });
            if (at <= start && end >= to && sentenceStart(at) && sentenceEnd(end) && !crossesSure)
                return {};
        }
    }
    return QStringLiteral("shown as \"") + shown + u'"';
}

// ---- Sentences written with what may mislead a reader of sentence ends ---------------------

// What a sentence of the sample content gets before one of its words: a bare ordinal, a short or a
// cut-short abbreviation before a capitalised word, a bracket left open over one, or a line break.
enum class Insert {
    none,
    ordinal, // "… ab 28. Schwangerschaftswoche …"
    shortWord, // "… Kindern u. Jugendlichen …"
    cutShort, // "… bei Niereninsuff. Stadium …"
    openBracket, // "… Kindern (bes. Säuglingen) …"
    lineBreak, // "… unter 30 ml/min⏎kontraindiziert …"
    commaLineBreak, // "… MAO-Hemmern,⏎Linezolid …"
};
constexpr int kInserts = 7;

// The sentence's words with `insert` made before word `at` (0 < at < words.size()).
QString inserted(const QStringList &words, Insert insert, qsizetype at, int pick)
{
    static const QStringList shortWords = {"u.", "od.", "bes.", "Pt."};
    static const QStringList cutShort = {"Niereninsuff.", "Schwangersch.", "Kontraind.", "Hypert.", "yetm."};
    const auto capitalised = [](QString word) {
        if (!word.isEmpty() && word.front().isLetter())
            word.front() = word.front().toUpper();
        return word;
    };
    const QString before = words.mid(0, at).join(u' ');
    const QString next = words[at];
    const QString after = words.mid(at + 1).join(u' ');
    const QString rest = after.isEmpty() ? QString() : u' ' + after;
    switch (insert) {
    case Insert::none:
        break;
    case Insert::ordinal:
        return before + QStringLiteral(" 28. ") + capitalised(next) + rest;
    case Insert::shortWord:
        return before + u' ' + shortWords[pick % shortWords.size()] + u' ' + capitalised(next) + rest;
    case Insert::cutShort:
        return before + u' ' + cutShort[pick % cutShort.size()] + u' ' + capitalised(next) + rest;
    case Insert::openBracket:
        return before + QStringLiteral(" (bes. ") + capitalised(next) + u')' + rest;
    case Insert::lineBreak:
        return before + u'\n' + next + rest;
    case Insert::commaLineBreak:
        return before + QStringLiteral(",\n") + next + rest;
    }
    return words.join(u' ');
}

// Where the words of a text begin and end.
QList<Piece> wordsOf(const Piece &text)
{
    static const QRegularExpression white(QStringLiteral("\\s+"));
    return piecesOf(text, white);
}

// The text of a section of a sample drug in a language, as the chat's sources hold it; empty when
// the sample has none.
QString sampleDrugSection(const QString &lang, const QString &drug, const QString &field)
{
    static QHash<QString, std::shared_ptr<const AiSourceIndex>> indexes;
    if (!indexes.contains(lang))
        indexes.insert(lang, aiIndexIn(contentFixtureCatalog(), lang));
    for (const AiIndexedItem &item : indexes.value(lang)->items()) {
        if (item.type != AiSourceType::drug || item.id != drug)
            continue;
        for (const AiSourceSection &section : item.sections) {
            if (section.field == field)
                return section.text;
        }
    }
    return {};
}

// What is wrong with the citations of every run of words of `changed`, a sentence of `text`: a
// run without a letter verified, a run that stands once and holds a letter refused, or a
// verified one shown otherwise than as whole sentences from its sentence's first words (see
// wrongShown).
QStringList wronglyShownRuns(const QString &text, const Piece &changed)
{
    const QList<Piece> changedSentences = sentencesOf(text);
    const QList<Piece> changedWords = wordsOf(changed);
    QStringList quotes;
    QList<qsizetype> ends;
    for (qsizetype first = 0; first < changedWords.size(); ++first) {
        for (qsizetype last = first; last < changedWords.size(); ++last) {
            QStringList run;
            for (qsizetype k = first; k <= last; ++k)
                run << changedWords[k].text;
            quotes << run.join(u' ');
            ends << changedWords[last].at + changedWords[last].text.size();
        }
    }
    const QHash<QString, Outcome> got = verified(text, quotes);
    QStringList wrong;
    for (qsizetype q = 0; q < quotes.size(); ++q) {
        const QString &quote = quotes[q];
        const Outcome outcome = got.value(quote);
        const auto where = [&](const QString &what) { return what + QStringLiteral("  (") + changed.text + "): " + quote; };
        const bool letter = std::any_of(quote.begin(), quote.end(), [](QChar c) { return c.isLetter(); });
        const bool once = placesIn(text, quote) == 1;
        if (!letter && outcome.verified)
            wrong << where(QStringLiteral("verified"));
        else if (letter && !outcome.verified && once)
            wrong << where(QStringLiteral("refused"));
        else if (outcome.verified) {
            const QString why = wrongShown(outcome.shown, text, changedSentences, changed.at, ends[q], once);
            if (!why.isEmpty())
                wrong << where(why);
        }
    }
    return wrong;
}

} // namespace

// The citation verifier on a page whose quantities, sentences and lists are marked by hand
// (ai_citation_page.h), and on the sample content: every faithful quote verifies and shows the
// whole sentences it touches, from their first words, also where a full stop or a line break may
// mislead a reader of sentence ends; a digit, a decimal mark, a sign or a unit's letter or case
// changed anywhere is refused.
class TestAiCitationQuotes : public QObject
{
    Q_OBJECT

private slots:
    // What a citation shows is tied to the rule number stored with it (AiCitation::kShownTextRule):
    // the texts shown for quotes of one fixed page, as the rule of that number shows them. A change
    // of what is shown fails here until the rule is raised and this table written anew for it, so
    // that citations stored under the rule before reopen as checked by an earlier version, not as
    // verified by a rule that did not make their text.
    void shownTextsOfAFixedPageFollowTheRule_data()
    {
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QString>("shown"); // empty: not found
        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        QTest::newRow("a clause: its whole sentence")
            << C("höchstens 4 g pro Tag") << C("Erwachsene: 500–1000 mg p.o. alle 4–6 Stunden; höchstens 4 g pro Tag.");
        QTest::newRow("across an ordinal")
            << C("Schwangerschaftswoche anwenden") << C("Nicht ab 28. Schwangerschaftswoche anwenden.");
        QTest::newRow("across a short abbreviation")
            << C("Jugendlichen anwenden") << C("Nicht bei Kindern u. Jugendlichen anwenden.");
        QTest::newRow("in two neighbouring sentences")
            << C("anwenden")
            << C("Nicht ab 28. Schwangerschaftswoche anwenden. Nicht bei Kindern u. Jugendlichen anwenden.");
        QTest::newRow("after an exclamation mark in brackets")
            << C("nicht als Bolus geben") << C("Bei Niereninsuffizienz (!) nicht als Bolus geben.");
        QTest::newRow("across a letter and numbers before full stops")
            << C("Renal 2") << C("Kontrolle von Na und K. Renal 1. Renal 2. Leberwerte kontrollieren.");
        QTest::newRow("the first item with its lead-in") << C("MAO-Hemmern") << C("Nicht kombinieren mit:\n- MAO-Hemmern");
        QTest::newRow("a later item with its lead-in")
            << C("Triptanen") << C("Nicht kombinieren mit: … Triptanen");
        QTest::newRow("a paragraph after a list")
            << C("Vermindert die Thrombozytenhemmung") << C("Vermindert die Thrombozytenhemmung von ASS.");
        QTest::newRow("a changed number") << C("höchstens 5 g pro Tag") << QString();
    }
    void shownTextsOfAFixedPageFollowTheRule()
    {
        QFETCH(QString, quote);
        QFETCH(QString, shown);
        QCOMPARE(AiCitation::kShownTextRule, 2); // the rule this table is written for
        const QString page = QString::fromUtf8(
            "Erwachsene: 500–1000 mg p.o. alle 4–6 Stunden; höchstens 4 g pro Tag. Nicht ab 28. "
            "Schwangerschaftswoche anwenden. Nicht bei Kindern u. Jugendlichen anwenden. Bei Niereninsuffizienz (!) "
            "nicht als Bolus geben. Kontrolle von Na und K. Renal 1. Renal 2. Leberwerte kontrollieren.\n"
            "Nicht kombinieren mit:\n- MAO-Hemmern\n- Triptanen\n\n"
            "Vermindert die Thrombozytenhemmung von ASS.");
        const Outcome outcome = verified(page, {quote}).value(quote);
        QCOMPARE(outcome.verified, !shown.isEmpty());
        QCOMPARE(outcome.shown, shown.isEmpty() ? quote : shown);
    }

    // Every run of words of every passage, as written and rewritten, verifies when it holds a
    // letter and shows the sentences it touches, with those across an end that may not be one and
    // a list item's lead-in, and those of its other places where it stands more than once; it is
    // refused where it begins in more than three sentences. Quotes that begin or end inside a
    // quantity, or at a number, are among them.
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

    // Every run of words of every sentence of sections of the sample drugs that hold each shape of
    // the sample's sentences, in three languages, as written and with a bare ordinal, a short or a
    // cut-short abbreviation before a capitalised word, a bracket left open or a line break put
    // into it: where it stands once it verifies when it holds a letter, and what it shows always
    // holds its sentence from its first words, as whole sentences of the section that cross no end
    // that surely is one (so it shows its sentence whole, and more only across an end that may not
    // be one).
    void sampleDrugSectionsShowSentencesFromTheirStart_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("drug");
        QTest::addColumn<QString>("field");
        const struct
        {
            const char *drug;
            const char *field;
            const char *shapes;
        } sections[] = {
            {"parasetamol", "dosing",
             "a label's colon, a semicolon inside a sentence, ranges, a rate, route abbreviations, a unit's full stop"},
            {"parasetamol", "monitoring", "an ordinal before a small word, a number in a compound, a link's label"},
            {"adrenalin", "dosing",
             "decimals, brackets inside and at a sentence's end, routes joined by a slash, a unit's suffix"},
            {"enoksaparin", "dosing", "a route's abbreviation before a small word, a unit with a suffix at the end"},
            {"metformin", "contraindications",
             "a first word in small letters, a decimal inside a unit, a list in one sentence"},
            {"metoprolol", "dosing", "decimal ranges, a label after an acronym with a suffix"},
        };
        for (const char *lang : {"tr", "en", "de"}) {
            for (const auto &section : sections) {
                QTest::addRow("%s %s %s: %s", lang, section.drug, section.field, section.shapes)
                    << QString::fromLatin1(lang) << QString::fromLatin1(section.drug)
                    << QString::fromLatin1(section.field);
            }
        }
    }
    void sampleDrugSectionsShowSentencesFromTheirStart()
    {
        QFETCH(QString, lang);
        QFETCH(QString, drug);
        QFETCH(QString, field);
        const QString sectionText = sampleDrugSection(lang, drug, field);
        QVERIFY2(!sectionText.isEmpty(), "no such section in the sample");
        const QList<Piece> sentences = sentencesOf(sectionText);
        QStringList wrong;
        for (qsizetype n = 0; n < sentences.size(); ++n) {
            const Piece &sentence = sentences[n];
            const QStringList words = sentence.text.split(u' ', Qt::SkipEmptyParts);
            for (int i = 0; i < kInserts; ++i) {
                const auto insert = static_cast<Insert>(i);
                if (insert != Insert::none && words.size() < 2)
                    continue;
                const qsizetype at = 1 + (n + 3 * i) % std::max<qsizetype>(1, words.size() - 1);
                // A line that ends with ":" leads in a list.
                if ((insert == Insert::lineBreak || insert == Insert::commaLineBreak) && words[at - 1].endsWith(u':'))
                    continue;
                const Piece changed{sentence.at, inserted(words, insert, at, int(n))};
                const QString text = sectionText.left(sentence.at) + changed.text
                    + sectionText.mid(sentence.at + sentence.text.size());
                wrong << wronglyShownRuns(text, changed);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(firstFew(wrong)));
    }
};

QTEST_GUILESS_MAIN(TestAiCitationQuotes)
#include "tst_ai_citation_quotes.moc"
