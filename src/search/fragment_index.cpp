/*
 * Builds and queries an index from words to the texts that hold them. The constructor numbers the
 * distinct words through WordTable, writes them into one blank-separated string and lays the text
 * numbers of all words out in one flat array, where entry w + 1 of the offset table ends the range
 * of word w. markContaining searches the string for a fragment, maps a hit back to its word by its
 * offset and inserts that word's texts into the caller's set. While building, the word views point
 * into the caller's texts, which must stay alive until the constructor returns; the finished index
 * holds its own copies.
 */
#include "search/fragment_index.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace clinova {

namespace {

// The distinct words of the texts, each with a number in order of first appearance, collected
// with an open-addressing hash table (the hash is computed while the word is read).
class WordTable
{
public:
    explicit WordTable(std::size_t expectedWords)
    {
        // The capacity stays a power of two, so that size - 1 works as a bit mask: 600 expected
        // words need 1200 slots and get 2048.
        std::size_t capacity = 1024;
        while (capacity < expectedWords * 2)
            capacity *= 2;
        m_slots.assign(capacity, 0);
    }

    // The number of the word (new words get the next number).
    std::uint32_t idOf(QStringView word, std::uint64_t hash)
    {
        const std::size_t mask = m_slots.size() - 1;
        // Linear probing: a taken slot sends the search to the next one, wrapping at the end. It
        // stops because grow() keeps at least half of the slots free.
        for (std::size_t at = std::size_t(hash) & mask;; at = (at + 1) & mask) {
            const std::uint32_t slot = m_slots[at];
            if (slot == 0) {
                const auto id = std::uint32_t(m_words.size());
                m_slots[at] = id + 1;
                m_words.push_back(word);
                m_hashes.push_back(hash);
                // With 1024 slots the 513th word doubles the table.
                if (m_words.size() * 2 > m_slots.size())
                    grow();
                return id;
            }
            // Comparing the hashes first spares most text comparisons; the text decides when two
            // words share a hash.
            if (m_hashes[slot - 1] == hash && m_words[slot - 1] == word)
                return slot - 1;
        }
    }

    const std::vector<QStringView> &words() const { return m_words; }

private:
    void grow()
    {
        std::vector<std::uint32_t> wider(m_slots.size() * 2, 0);
        const std::size_t mask = wider.size() - 1;
        // The words are distinct and their hashes stored, so reinserting needs neither rehashing
        // nor comparing.
        for (std::uint32_t id = 0; id < m_words.size(); ++id) {
            std::size_t at = std::size_t(m_hashes[id]) & mask;
            while (wider[at] != 0)
                at = (at + 1) & mask;
            wider[at] = id + 1;
        }
        m_slots = std::move(wider);
    }

    std::vector<std::uint32_t> m_slots; // word number + 1, 0 for free
    std::vector<QStringView> m_words;
    std::vector<std::uint64_t> m_hashes;
};

// Calls f(word, hash) for every blank-separated word of a normalised text.
template <class F>
void forEachWord(QStringView text, F &&f)
{
    constexpr std::uint64_t kOffset = 14695981039346656037ull; // FNV-1a
    constexpr std::uint64_t kPrime = 1099511628211ull;
    const char16_t *const data = text.utf16();
    const qsizetype n = text.size();
    qsizetype start = 0;
    std::uint64_t hash = kOffset;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        if (c == u' ') {
            // Leading or repeated blanks yield no empty word.
            if (i > start)
                f(text.sliced(start, i - start), hash);
            start = i + 1;
            hash = kOffset;
        } else {
            hash = (hash ^ c) * kPrime;
        }
    }
    if (n > start)
        f(text.sliced(start, n - start), hash);
}

} // namespace

FragmentIndex::FragmentIndex(const std::vector<QStringView> &texts) : m_textCount(qsizetype(texts.size()))
{
    std::size_t totalLength = 0;
    for (QStringView text : texts)
        totalLength += std::size_t(text.size());
    WordTable table(totalLength / 64 + 16);
    std::vector<std::uint32_t> lastText; // per word, 1 + the last text that held it
    std::vector<std::pair<std::uint32_t, std::uint32_t>> occurrences; // (word, text), texts ascending
    occurrences.reserve(totalLength / 16);

    for (std::uint32_t t = 0; t < std::uint32_t(texts.size()); ++t) {
        forEachWord(texts[t], [&](QStringView word, std::uint64_t hash) {
            const std::uint32_t id = table.idOf(word, hash);
            // Numbers are given without gaps, so a new word's number equals the size of this list.
            if (id == lastText.size())
                lastText.push_back(0);
            // A word repeated within one text is recorded once. Storing t + 1 keeps 0 free for "no
            // text yet".
            if (lastText[id] != t + 1) {
                lastText[id] = t + 1;
                occurrences.emplace_back(id, t);
            }
        });
    }
    const std::vector<QStringView> &words = table.words();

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
    // Counts go one place to the right, so that the running sum gives the starts: counts 2, 1, 3
    // become 0, 2, 3, 6, and word 1 owns the range from 2 up to 3.
    for (const auto &[word, text] : occurrences)
        ++m_postingStart[word + 1];
    for (std::size_t w = 1; w < m_postingStart.size(); ++w)
        m_postingStart[w] += m_postingStart[w - 1];
    m_postings.resize(occurrences.size());
    // A copy of the starts serves as write positions. The occurrences come in ascending text
    // order, so each word's postings do too.
    std::vector<std::uint32_t> fill(m_postingStart.begin(), m_postingStart.end() - 1);
    for (const auto &[word, text] : occurrences)
        m_postings[fill[word]++] = text;
}

void FragmentIndex::markContaining(QStringView fragment, EntrySet &hits) const
{
    // Fewer than two offsets means an index without words, also a default-constructed one.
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
        // The word is the last one starting at or before the hit. In " ab cde " the offsets are 1,
        // 4, 8, so a hit at 5 belongs to word 1. The end offset is left out of the search.
        const std::size_t word = std::size_t(std::upper_bound(m_wordStart.begin(), wordsEnd, std::uint32_t(at)) -
                                             m_wordStart.begin()) - 1;
        for (std::uint32_t p = m_postingStart[word]; p < m_postingStart[word + 1]; ++p)
            hits.insert(m_postings[p]);
        // Another hit in the same word would add the same texts, so the scan goes on at the next
        // word.
        pos = m_wordStart[word + 1];
    }
}

} // namespace clinova
