#include "search/fragment_index.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <utility>

namespace clinova {

namespace {

// Calls f(word) for every blank-separated word of a normalised text.
template <class F>
void forEachWord(QStringView text, F &&f)
{
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i == n || text[i] == u' ') {
            if (i > start)
                f(text.sliced(start, i - start));
            start = i + 1;
        }
    }
}

} // namespace

FragmentIndex::FragmentIndex(const std::vector<QStringView> &texts) : m_textCount(qsizetype(texts.size()))
{
    QHash<QStringView, std::uint32_t> idOfWord;
    std::vector<QStringView> words;
    std::vector<std::uint32_t> lastText; // per word, 1 + the last text that held it
    std::vector<std::pair<std::uint32_t, std::uint32_t>> occurrences; // (word, text), texts ascending

    for (std::uint32_t t = 0; t < std::uint32_t(texts.size()); ++t) {
        forEachWord(texts[t], [&](QStringView word) {
            auto it = idOfWord.constFind(word);
            std::uint32_t id;
            if (it == idOfWord.constEnd()) {
                id = std::uint32_t(words.size());
                idOfWord.insert(word, id);
                words.push_back(word);
                lastText.push_back(0);
            } else {
                id = it.value();
            }
            if (lastText[id] != t + 1) {
                lastText[id] = t + 1;
                occurrences.emplace_back(id, t);
            }
        });
    }

    std::size_t wordBytes = 1;
    for (QStringView w : words)
        wordBytes += std::size_t(w.size()) + 1;
    m_words.reserve(wordBytes);
    m_words.push_back(' ');
    m_wordStart.reserve(words.size() + 1);
    for (QStringView w : words) {
        m_wordStart.push_back(std::uint32_t(m_words.size()));
        for (QChar c : w)
            m_words.push_back(c.unicode() < 256 ? char(c.unicode()) : '?');
        m_words.push_back(' ');
    }
    m_wordStart.push_back(std::uint32_t(m_words.size()));

    m_postingStart.assign(words.size() + 1, 0);
    for (const auto &[word, text] : occurrences)
        ++m_postingStart[word + 1];
    for (std::size_t w = 1; w < m_postingStart.size(); ++w)
        m_postingStart[w] += m_postingStart[w - 1];
    m_postings.resize(occurrences.size());
    std::vector<std::uint32_t> fill(m_postingStart.begin(), m_postingStart.end() - 1);
    for (const auto &[word, text] : occurrences)
        m_postings[fill[word]++] = text;
}

void FragmentIndex::markContaining(QStringView fragment, EntrySet &hits) const
{
    if (fragment.isEmpty() || fragment.contains(u' ') || m_wordStart.size() < 2)
        return;
    std::string needle;
    needle.reserve(std::size_t(fragment.size()));
    for (QChar c : fragment) {
        if (c.unicode() >= 128)
            return; // normalised texts hold ASCII only
        needle.push_back(char(c.unicode()));
    }

    const char *base = m_words.data();
    const std::size_t length = m_words.size();
    const auto wordsEnd = m_wordStart.end() - 1;
    std::size_t pos = 0;
    while (pos < length) {
        const void *found = memmem(base + pos, length - pos, needle.data(), needle.size());
        if (!found)
            break;
        const std::size_t at = std::size_t(static_cast<const char *>(found) - base);
        const std::size_t word = std::size_t(std::upper_bound(m_wordStart.begin(), wordsEnd, std::uint32_t(at)) -
                                             m_wordStart.begin()) - 1;
        for (std::uint32_t p = m_postingStart[word]; p < m_postingStart[word + 1]; ++p)
            hits.insert(m_postings[p]);
        pos = m_wordStart[word + 1];
    }
}

} // namespace clinova
