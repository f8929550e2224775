/*
 * Picks, from a drug's monograph texts, up to a given number of passages that speak about one
 * patient condition. Each field's text is split twice: into single sentences, and into the
 * stretches that join sentences over doubtful ends. The two lists are walked side by side, so both
 * must run in text order. A short stretch is tested and taken whole; a long one is searched
 * sentence by sentence. The test works on lower-cased text and looks for the condition's keywords
 * at word borders, then for its exclusion phrases. The tables are constant, so no call affects the
 * next.
 */
#include "drugs/monograph_excerpts.h"

#include "text/sentence_split.h"

#include <QSet>

namespace clinova {

namespace {

// Counted on the text itself. The gap marks are added after the check, so a shown excerpt can
// reach 264: 260 plus a mark and a space at either end.
constexpr int kMaxSentenceLength = 260;

// What stands where a stretch of sentences goes on beyond an excerpt.
const QString kGapMark = QStringLiteral("\u2026");

// Keywords that must also end a word, and keywords that may begin inside a word (German compounds
// such as "Frühschwangerschaft" or "Antiarrhythmika").
const QStringList kWordEndKeywords = {QStringLiteral("gebe"), QStringLiteral("qt"), QStringLiteral("qtc")};
// Looked up by the whole keyword: "arrhythmie" is not in this list and must start a word, while
// "Antiarrhythmika" is still found through "arrhythm".
const QStringList kAnywhereKeywords = {QStringLiteral("schwanger"), QStringLiteral("stillzeit"),
                                       QStringLiteral("gravid"),    QStringLiteral("trimenon"),
                                       QStringLiteral("aritmi"),    QStringLiteral("arrhythm")};

// German uses "ältere" also for older children and older regimens: such sentences are no elderly
// excerpts.
const QStringList kElderlyExclusions = {
    QStringLiteral("ältere kind"),         QStringLiteral("älteren kind"),     QStringLiteral("älteres kind"),
    QStringLiteral("älterer kind"),        QStringLiteral("ältere säugling"),  QStringLiteral("älteren säugling"),
    QStringLiteral("älterer säugling"),    QStringLiteral("ältere schema"),    QStringLiteral("älteres schema"),
    QStringLiteral("ältere beobachtung"),  QStringLiteral("älterer intensivpraxis"),
    QStringLiteral("ältere substanzen"),   QStringLiteral("ältere proteinfreie"),
};

// A letter or a number of any script (the general categories L* and N*), read as a whole code point.
bool isWordCharAt(const QString &text, qsizetype index)
{
    // The index must lie inside the text; keywordStartsWord rules out the end of the sentence
    // before it asks.
    const QChar c = text.at(index);
    // A letter beyond the 16-bit range is stored as two surrogates, and neither half is a letter
    // by itself, so the pair is joined before it is classified.
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(c, text.at(index + 1)));
    return !c.isSurrogate() && c.isLetterOrNumber();
}

// Classifies the code point that ends just before `index`, which must be at least 1; the caller
// tests for position 0 first.
bool isWordCharBefore(const QString &text, qsizetype index)
{
    const QChar c = text.at(index - 1);
    // Read backwards, the low half comes first. The test for index >= 2 keeps the read of its
    // partner inside the text.
    if (c.isLowSurrogate() && index >= 2 && text.at(index - 2).isHighSurrogate())
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(text.at(index - 2), c));
    return !c.isSurrogate() && c.isLetterOrNumber();
}

const QStringList &exclusionsOf(PatientCondition condition)
{
    // Returned by reference, so the empty list has to outlive the call.
    static const QStringList none;
    return condition == PatientCondition::elderly ? kElderlyExclusions : none;
}

} // namespace

// The order also sets priority: with a small maxCount, sentences from dosing can use up the count
// before contraindications is read.
const QStringList &monographExcerptFields()
{
    static const QStringList fields = {QStringLiteral("dosing"), QStringLiteral("contraindications"),
                                       QStringLiteral("monitoring")};
    return fields;
}

// Accents are not folded when matching, so "böbrek" and "bobrek" both need an entry. An entry
// normally acts as a word beginning: "dialys" finds "dialysis", but "gfr" does not find "egfr",
// which is listed by itself.
const QStringList &monographKeywords(PatientCondition condition)
{
    static const QStringList renal = {
        QStringLiteral("böbrek"),   QStringLiteral("bobrek"),  QStringLiteral("renal"),
        QStringLiteral("gfr"),      QStringLiteral("egfr"),    QStringLiteral("crcl"),
        QStringLiteral("kreatinin"), QStringLiteral("klerens"), QStringLiteral("creatinine clearance"),
        QStringLiteral("renal clearance"), QStringLiteral("diyaliz"), QStringLiteral("dialys"),
        QStringLiteral("kidney"),   QStringLiteral("niere"),   QStringLiteral("nephro"),
        QStringLiteral("nefro"),
    };
    static const QStringList hepatic = {
        QStringLiteral("karaciğer"), QStringLiteral("karaciger"), QStringLiteral("hepati"),
        QStringLiteral("child-pugh"), QStringLiteral("child pugh"), QStringLiteral("siroz"),
        QStringLiteral("cirrhos"),   QStringLiteral("zirrhos"),   QStringLiteral("liver"),
        QStringLiteral("leber"),
    };
    // "gebe" must end its word, which keeps out the German "geben"; the longer Turkish forms
    // therefore need entries of their own.
    static const QStringList pregnancy = {
        QStringLiteral("gebe"),      QStringLiteral("gebelik"),    QStringLiteral("gebeliğ"),
        QStringLiteral("gebelig"),   QStringLiteral("gebede"),     QStringLiteral("gebeler"),
        QStringLiteral("hamile"),    QStringLiteral("laktasyon"),  QStringLiteral("emzir"),
        QStringLiteral("teratojen"), QStringLiteral("fetal"),      QStringLiteral("fetüs"),
        QStringLiteral("fetus"),     QStringLiteral("pregnan"),    QStringLiteral("lactation"),
        QStringLiteral("lactating"), QStringLiteral("breastfeed"), QStringLiteral("breast-feed"),
        QStringLiteral("nursing"),   QStringLiteral("schwanger"),  QStringLiteral("stillzeit"),
        QStringLiteral("stillen"),   QStringLiteral("fetotox"),    QStringLiteral("trimenon"),
        QStringLiteral("trimest"),   QStringLiteral("gravid"),
    };
    static const QStringList qtRisk = {
        QStringLiteral("qt"),         QStringLiteral("qtc"),      QStringLiteral("torsade"),
        QStringLiteral("aritmi"),     QStringLiteral("arrhythm"), QStringLiteral("arrhythmie"),
        QStringLiteral("rhythmusstörung"), QStringLiteral("bradikardi"), QStringLiteral("bradycard"),
        QStringLiteral("bradykard"),
    };
    static const QStringList bleedingRisk = {
        QStringLiteral("kanama"),          QStringLiteral("kanar"),          QStringLiteral("bleed"),
        QStringLiteral("blutung"),         QStringLiteral("hemoraj"),        QStringLiteral("hemorrh"),
        QStringLiteral("haemorrh"),        QStringLiteral("peptik ülser"),   QStringLiteral("peptik ulser"),
        QStringLiteral("mide ülser"),      QStringLiteral("duodenal ülser"), QStringLiteral("peptic ulcer"),
        QStringLiteral("gastric ulcer"),   QStringLiteral("duodenal ulcer"), QStringLiteral("ulkuskrankheit"),
        QStringLiteral("magengeschwür"),   QStringLiteral("antikoagül"),     QStringLiteral("antikoagul"),
        QStringLiteral("anticoagul"),      QStringLiteral("trombositopeni"), QStringLiteral("thrombozytopeni"),
        QStringLiteral("thrombocytopeni"),
    };
    // Entries that begin with a number need a word border too: "65 yaş" matches "65 yaşında" but
    // not "165 yaş", since the digit before it is a word character.
    static const QStringList elderly = {
        QStringLiteral("yaşlı"),     QStringLiteral("yasli"),    QStringLiteral("geriatr"),
        QStringLiteral("65 yaş"),    QStringLiteral("65 yas"),   QStringLiteral("ileri yaş"),
        QStringLiteral("70 yaş"),    QStringLiteral("70 yas"),   QStringLiteral("75 yaş"),
        QStringLiteral("75 yas"),    QStringLiteral("80 yaş"),   QStringLiteral("80 yas"),
        QStringLiteral("70 years"),  QStringLiteral("75 years"), QStringLiteral("80 years"),
        QStringLiteral("70 jahre"),  QStringLiteral("75 jahre"), QStringLiteral("80 jahre"),
        QStringLiteral("elderly"),   QStringLiteral("older adult"), QStringLiteral("ältere"),
        QStringLiteral("senioren"),
    };
    // Without a default case, a compiler that warns about unhandled enumerators can point to a
    // condition added without keywords. A value outside the enum ends at the empty list, for which
    // monographExcerpts returns nothing.
    switch (condition) {
    case PatientCondition::renal: return renal;
    case PatientCondition::hepatic: return hepatic;
    case PatientCondition::pregnancy: return pregnancy;
    case PatientCondition::qtRisk: return qtRisk;
    case PatientCondition::bleedingRisk: return bleedingRisk;
    case PatientCondition::elderly: return elderly;
    }
    static const QStringList none;
    return none;
}

QStringList monographSentences(const QString &text)
{
    return splitWholeSentences(text, SentenceEnds::punctuationOrEmphasis);
}

bool keywordStartsWord(const QString &sentence, const QString &keyword)
{
    // indexOf finds an empty string at position 0, so without this check an empty keyword would
    // match every sentence.
    if (keyword.isEmpty())
        return false;
    const bool anywhere = kAnywhereKeywords.contains(keyword);
    const bool mustEnd = kWordEndKeywords.contains(keyword);
    // Goes on past a rejected hit, because a later one may stand at a word border: in "adrenal ve
    // renal" the keyword "renal" fails at 2, after "d", and passes at 11.
    for (qsizetype p = sentence.indexOf(keyword); p >= 0; p = sentence.indexOf(keyword, p + 1)) {
        const bool startOk = anywhere || p == 0 || !isWordCharBefore(sentence, p);
        const qsizetype end = p + keyword.size();
        const bool endOk = !mustEnd || end == sentence.size() || !isWordCharAt(sentence, end);
        if (startOk && endOk)
            return true;
    }
    return false;
}

QList<MonographExcerpt> monographExcerpts(PatientCondition condition, const QHash<QString, QString> &texts,
                                          int maxCount)
{
    const QStringList &keywords = monographKeywords(condition);
    QList<MonographExcerpt> result;
    if (keywords.isEmpty())
        return result;
    const QStringList &exclusions = exclusionsOf(condition);
    // Expects lower-cased text. One exclusion phrase anywhere in the text outweighs all keyword
    // hits, so a short stretch is dropped whole even if the phrase stands in only one of its
    // sentences.
    const auto speaksOfCondition = [&](const QString &lower) {
        return std::any_of(keywords.cbegin(), keywords.cend(),
                           [&](const QString &k) { return keywordStartsWord(lower, k); })
            && std::none_of(exclusions.cbegin(), exclusions.cend(),
                            [&](const QString &phrase) { return lower.contains(phrase); });
    };
    // Declared outside the field loop, so a sentence of dosing that returns in monitoring is
    // skipped there.
    QSet<QString> seen;
    // Appends the excerpt unless its words repeat one already taken; false once the count is reached.
    const auto take = [&](const QString &field, const QString &words, const QString &shown) {
        // The call that fills the last place still returns true; the next call, or the check at
        // the top of the stretch loop, ends the search. A repeat also returns true, as it uses up
        // no place.
        if (result.size() >= maxCount)
            return false;
        const QString lower = words.toLower();
        if (!seen.contains(lower)) {
            seen.insert(lower);
            result.append(MonographExcerpt{field, shown});
        }
        return true;
    };
    for (const QString &field : monographExcerptFields()) {
        const QString text = texts.value(field);
        if (text.isEmpty())
            continue;
        const QList<TextSentence> sentences = textSentences(text, SentenceEnds::punctuationOrEmphasis);
        const auto textOf = [&text](qsizetype begin, qsizetype end) { return text.mid(begin, end - begin); };
        qsizetype first = 0; // the first sentence of the stretch
        for (const TextSentence &stretch : wholeTextSentences(text, SentenceEnds::punctuationOrEmphasis)) {
            if (result.size() >= maxCount)
                return result;
            // Finds the sentences first..last that make up this stretch. With sentence ends at 20,
            // 45 and 80 and stretch ends at 45 and 80, the first stretch gets sentences 0 and 1,
            // the second gets 2.
            qsizetype last = first;
            while (last + 1 < sentences.size() && sentences[last + 1].end <= stretch.end)
                ++last;
            const QString whole = textOf(stretch.begin, stretch.end);
            if (whole.size() <= kMaxSentenceLength) {
                if (speaksOfCondition(whole.toLower()) && !take(field, whole, whole))
                    return result;
                // Needed whether or not the stretch was taken; otherwise the next stretch would
                // count these sentences as its own.
                first = last + 1;
                continue;
            }
            // A stretch over the limit: each of its sentences that speaks of the condition, with as
            // many of its neighbours in the stretch as fit, before it and then after it, and the
            // gap mark where the stretch goes on beyond what is shown.
            for (qsizetype k = first; k <= last; ++k) {
                const QString sentence = textOf(sentences[k].begin, sentences[k].end);
                if (sentence.size() > kMaxSentenceLength || !speaksOfCondition(sentence.toLower()))
                    continue;
                // Example: four sentences of 100 with a space between them, k = 2. Adding sentence
                // 1 gives 201, adding sentence 0 would give 302, so `from` is 1. Adding sentence 3
                // would also give 302, so `to` stays 2, and both ends get a gap mark.
                qsizetype from = k;
                while (from > first && sentences[k].end - sentences[from - 1].begin <= kMaxSentenceLength)
                    --from;
                qsizetype to = k;
                while (to < last && sentences[to + 1].end - sentences[from].begin <= kMaxSentenceLength)
                    ++to;
                // Repeats are compared on the words without gap marks, so the same passage counts
                // as a repeat even where its surroundings differ.
                const QString words = textOf(sentences[from].begin, sentences[to].end);
                QString shown = words;
                if (from > first)
                    shown.prepend(kGapMark + u' ');
                if (to < last)
                    shown += u' ' + kGapMark;
                if (!take(field, words, shown))
                    return result;
                // The neighbours after k are already shown, so the loop resumes behind them and
                // they get no excerpt of their own.
                k = to;
            }
            first = last + 1;
        }
    }
    return result;
}

} // namespace clinova
