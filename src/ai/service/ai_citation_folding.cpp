#include "ai/service/ai_citation_folding.h"

#include "text/search_normalize.h"
#include "text/white_space.h"

namespace clinova {

namespace {

constexpr char16_t kMicro = 0x00B5;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSign(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'<' || u == u'>' || u == 0x2264 || u == 0x2265 || u == u'%';
}

bool isMicro(QChar c)
{
    const char16_t u = c.unicode();
    return u == kMicro || u == 0x03BC || u == 0x039C; // micro sign, Greek small and capital mu
}

bool isDash(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'-' || u == 0x2010 || u == 0x2011 || u == 0x2012 || u == 0x2013 || u == 0x2212;
}

// What one code unit of the text is to the folding.
enum class Kind {
    plain,       // folded by the search normalisation
    wordPart,    // written as it is, inside the word around it: a decimal mark, "µ"
    ownWord,     // a word of its own: a sign, a dash before a number
};

Kind kindAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (isSign(c))
        return Kind::ownWord;
    if (isMicro(c))
        return Kind::wordPart;
    if ((c == u'.' || c == u',') && i > 0 && i + 1 < text.size() && isAsciiDigit(text[i - 1])
        && isAsciiDigit(text[i + 1]))
        return Kind::wordPart;
    if (isDash(c) && (i == 0 || !text[i - 1].isLetter())) {
        qsizetype next = i + 1;
        while (next < text.size() && isWhiteSpace(text[next]))
            ++next;
        if (next < text.size() && isAsciiDigit(text[next]))
            return Kind::ownWord;
    }
    return Kind::plain;
}

// A run of text the search normalisation folds, read as it stands between other text: its words,
// and whether its first word joins what stands before it and its last word what follows (no
// separator at that end). A run that writes nothing ("®") joins at both ends or at neither.
struct FoldedRun
{
    QString words;
    bool joinsBefore = false;
    bool joinsAfter = false;
};

// The search normalisation of `run` with `before` and `after` around it.
QString normalizedBetween(QStringView before, QStringView run, QStringView after)
{
    QString text;
    text.reserve(before.size() + run.size() + after.size());
    text += before;
    text += run;
    text += after;
    return normalizeSearchText(text);
}

FoldedRun foldRun(QStringView run)
{
    constexpr QStringView probe = u"x";
    FoldedRun folded{normalizeSearchText(run)};
    if (folded.words.isEmpty()) {
        folded.joinsBefore = folded.joinsAfter = normalizedBetween(probe, run, probe) == u"xx";
    } else {
        folded.joinsBefore = normalizedBetween(probe, run, {}) == normalizedBetween(probe, folded.words, {});
        folded.joinsAfter = normalizedBetween({}, run, probe) == normalizedBetween({}, folded.words, probe);
    }
    return folded;
}

// Builds the folded text word by word.
class Folded
{
public:
    // `part` continues the word written last when both join.
    void append(QStringView part, bool joinsBefore, bool joinsAfter)
    {
        if (part.isEmpty()) {
            m_wordOpen = m_wordOpen && joinsBefore && joinsAfter;
            return;
        }
        if (!m_text.isEmpty() && !(joinsBefore && m_wordOpen))
            m_text += QLatin1Char(' ');
        m_text += part;
        m_wordOpen = joinsAfter;
    }
    QString take() { return std::move(m_text); }

private:
    QString m_text;
    bool m_wordOpen = false; // the last written word may continue
};

} // namespace

QString foldCitationText(QStringView text)
{
    Folded folded;
    qsizetype runStart = 0; // the start of the current run of plain code units
    const auto flushRun = [&](qsizetype end) {
        if (end > runStart) {
            const FoldedRun run = foldRun(text.sliced(runStart, end - runStart));
            folded.append(run.words, run.joinsBefore, run.joinsAfter);
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Kind kind = kindAt(text, i);
        if (kind == Kind::plain)
            continue;
        flushRun(i);
        runStart = i + 1;
        if (kind == Kind::wordPart) {
            const QChar part = isMicro(text[i]) ? QChar(kMicro) : text[i];
            folded.append(QStringView(&part, 1), true, true);
        } else {
            const QChar word = isDash(text[i]) ? QChar(u'-') : text[i];
            folded.append(QStringView(&word, 1), false, false);
        }
    }
    flushRun(text.size());
    return folded.take();
}

} // namespace clinova
