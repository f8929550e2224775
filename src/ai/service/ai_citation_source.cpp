#include "ai/service/ai_citation_source.h"

#include "text/white_space.h"

#include <algorithm>
#include <optional>

namespace clinova {

namespace {

// Places the passages of one sent section text in its page, one after another (the header's
// rules).
class PassagePlacer
{
public:
    explicit PassagePlacer(QStringView page) : m_page(page)
    {
        const QStringView trimmed = trimmedWhiteSpace(page);
        m_pageBegin = trimmed.isEmpty() ? 0 : qsizetype(trimmed.data() - page.data());
        m_pageEnd = m_pageBegin + trimmed.size();
    }

    // Where the passage `text` stands in the page (the place of its first character, white space
    // included), `markBefore` and `markAfter` telling whether gap marks stand around it; none when
    // the page does not hold it there.
    std::optional<qsizetype> place(QStringView text, bool markBefore, bool markAfter)
    {
        const QStringView trimmed = trimmedWhiteSpace(text);
        if (trimmed.isEmpty())
            return std::nullopt;
        const qsizetype lead = trimmed.data() - text.data();
        for (qsizetype at = m_page.indexOf(trimmed, m_from); at >= 0; at = m_page.indexOf(trimmed, at + 1)) {
            const qsizetype end = at + trimmed.size();
            if (!markBefore && at != m_pageBegin)
                return std::nullopt; // it begins the page, or stands nowhere
            // A gap mark stands for text left out.
            if (markBefore && (m_placed ? isBlank(m_page.sliced(m_from, at - m_from)) : at == m_pageBegin))
                continue;
            if (markAfter ? end >= m_pageEnd : end != m_pageEnd)
                continue;
            m_from = end;
            m_placed = true;
            return at - lead;
        }
        return std::nullopt;
    }

private:
    QStringView m_page;
    qsizetype m_pageBegin = 0; // where its first character that is no white space stands
    qsizetype m_pageEnd = 0; // after its last one
    qsizetype m_from = 0; // after the passage placed last
    bool m_placed = false; // some passage is placed
};

} // namespace

CitationPage CitationPage::read(QStringView text)
{
    return CitationPage{.text = text.toString(), .sentences = wholeTextSentences(text)};
}

CitationSource CitationSource::read(const AiSource &source)
{
    CitationSource read;
    for (const AiSourceSection &section : source.sections) {
        const QList<QStringView> pieces = QStringView(section.text).split(AiSourceSection::kGapMark);
        if (section.page.isEmpty()) {
            for (const QStringView piece : pieces) {
                CitationText words = foldCitationText(piece);
                if (words.isEmpty())
                    continue;
                read.pages.append(CitationPage::read(piece));
                read.passages.append(CitationPassage{std::move(words), read.pages.size() - 1, 0});
            }
            continue;
        }
        read.pages.append(CitationPage::read(section.page));
        PassagePlacer placer(section.page);
        for (qsizetype n = 0; n < pieces.size(); ++n) {
            CitationText words = foldCitationText(pieces[n]);
            if (words.isEmpty())
                continue;
            if (const std::optional<qsizetype> at = placer.place(pieces[n], n > 0, n + 1 < pieces.size()))
                read.passages.append(CitationPassage{std::move(words), read.pages.size() - 1, *at});
        }
    }
    return read;
}

} // namespace clinova
