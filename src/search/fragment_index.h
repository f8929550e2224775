#pragma once
#include <QStringView>

#include <cstdint>
#include <string>
#include <vector>

namespace clinova {

// A set of positions 0..n-1 (entries of a search index), one bit each.
class EntrySet
{
public:
    explicit EntrySet(qsizetype size = 0) : m_words(std::size_t((size + 63) / 64), 0) {}

    void insert(std::uint32_t i) { m_words[i >> 6] |= std::uint64_t(1) << (i & 63); }
    bool contains(std::uint32_t i) const { return (m_words[i >> 6] >> (i & 63)) & 1; }
    void unite(const EntrySet &other)
    {
        for (std::size_t w = 0; w < m_words.size(); ++w)
            m_words[w] |= other.m_words[w];
    }
    // Calls f(i) for every member, in ascending order.
    template <class F>
    void forEach(F &&f) const
    {
        for (std::size_t w = 0; w < m_words.size(); ++w) {
            std::uint64_t bits = m_words[w];
            while (bits) {
                const int bit = __builtin_ctzll(bits);
                f(std::uint32_t(w * 64 + std::size_t(bit)));
                bits &= bits - 1;
            }
        }
    }

private:
    std::vector<std::uint64_t> m_words;
};

// Answers "which of these texts contain this fragment" without reading the texts again. The
// texts are normalised search texts (words of a-z and 0-9 separated by single blanks), so a
// fragment without blanks can only stand inside one word: the index keeps the distinct words of
// all texts in one string and, per word, the texts that hold it. A query scans that string for
// the fragment and collects the texts of every word it stands in. Exact: a text is marked
// exactly when it contains the fragment. Immutable once built; reading from any thread is safe.
class FragmentIndex
{
public:
    FragmentIndex() = default;
    explicit FragmentIndex(const std::vector<QStringView> &texts);

    qsizetype textCount() const { return m_textCount; }

    // Inserts into `hits` (sized for `textCount`) every text that contains `fragment`. The fragment
    // must be non-empty and hold no blank; nothing is marked otherwise.
    void markContaining(QStringView fragment, EntrySet &hits) const;

private:
    qsizetype m_textCount = 0;
    std::string m_words;                   // " w0 w1 w2 ... " in word-id order (Latin-1)
    std::vector<std::uint32_t> m_wordStart; // offset of each word in m_words, then the end
    std::vector<std::uint32_t> m_postingStart; // per word, its first posting; then the end
    std::vector<std::uint32_t> m_postings;     // text numbers, ascending within a word
};

} // namespace clinova
