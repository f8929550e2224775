#pragma once
#include "ai/models/ai_source.h"
#include "content/catalog/content_catalog.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace clinova {

// One content item as the source retriever scores it, in one language: its title, its search
// texts and its sections (only those with text, in order), with the normalised forms that the
// cheap checks read. Every section text is the plain text a user reads (i18n.h `plainText`: a link
// shown as its label, no bold or italic marks), its line breaks and list marks kept.
struct AiIndexedItem
{
    QString id{};
    AiSourceType type = AiSourceType::flowchart;
    QString title{};
    QList<AiSourceSection> sections{};
    QList<int> sectionWeights{}; // how much a query word found in each section counts
    QString paddedSearch{}; // the search texts, normalised, joined and padded
    // The item's names, normalised and padded. Calculators: the id words, title and short title;
    // with the keywords (also normalised and padded), the calculator is scored only when a specific
    // query word matches one of them. Drugs: the naming words of ai_drug_names.h; a query word
    // found there names the drug.
    QString paddedNames{};
    QString paddedKeywords{};
    // Market products: the product's own search text (normalised when the product was read).
    QString productSearchText{};
    // The phrases by which a question asks for the item as a whole: a flowchart's or calculator's
    // keywords, a drug's search aliases; each as the padded words (ai_query_tokens.h) a query keeps
    // of it.
    QList<QStringList> phrases{};
};

// The fields of one item as the bits of a mask (the retriever notes per query word which fields
// it matched): bit 0 the title, 1 the search texts, 2 + k the section k.
using AiFieldMask = std::uint32_t;

// Where a word occurs: an item and one of its fields (0 the title, 1 the search texts, 2 + k the
// section k; always below the bits of AiFieldMask).
struct AiWordPosting
{
    std::uint32_t item;
    std::uint32_t field;
};

// The texts of a catalogue's items in one language, laid out for the source retriever: the items
// in scan order (flowcharts, drugs, calculators, market products, checklists, wizards), and for
// every normalised word the fields that hold it, so that a question reaches the items that hold
// its words without reading every text. Built once per catalogue, translation overlay and
// language; immutable.
class AiSourceIndex
{
public:
    static constexpr int kTitleField = 0;
    static constexpr int kSearchField = 1;
    static constexpr int kFirstSectionField = 2;
    // Every field must have its bit in an AiFieldMask: an item keeps at most this many sections
    // (the kinds have at most eight).
    static constexpr int kMaxSections = std::numeric_limits<AiFieldMask>::digits - kFirstSectionField;
    static_assert(kTitleField < kFirstSectionField && kSearchField < kFirstSectionField && kMaxSections >= 8,
                  "the fields of an item must fit the bits of AiFieldMask");

    // The index of `catalog`'s items with the texts of `lang` (the overlay's translations, the
    // stored Turkish text where a translation is missing).
    static std::shared_ptr<const AiSourceIndex> build(const ContentCatalog &catalog, const QString &lang);

    const QString &language() const { return m_lang; }
    const std::vector<AiIndexedItem> &items() const { return m_items; }

    // How much a query word found in a section of that name counts: 6 for an overview, an
    // indication, a description or an active ingredient, down to 1 for a mechanism and any section
    // not named.
    static int sectionWeight(const QString &name);

    // The postings of every word that a form matches: a form of 6 or more characters matches the
    // words that start with it, a shorter one the word itself. Calls `visit` for each posting.
    template <typename Visit>
    void forEachPosting(QStringView form, Visit &&visit) const
    {
        for (const std::uint32_t word : wordsMatching(form)) {
            for (const AiWordPosting &posting : m_postings[word])
                visit(posting);
        }
    }

    // The items whose heading holds a word that `form` matches (as above), by their place in
    // items(): the heading is what stands above the item's page, its title with a flowchart's,
    // checklist's or wizard's subtitle or a calculator's short title. Market products have none.
    // Calls `visit` for each such item and word; an item may come more than once.
    template <typename Visit>
    void forEachHeadingItem(QStringView form, Visit &&visit) const
    {
        for (const std::uint32_t word : wordsMatching(form)) {
            for (const std::uint32_t item : m_headingItems[word])
                visit(item);
        }
    }

private:
    QList<std::uint32_t> wordsMatching(QStringView form) const;

    QString m_lang;
    std::vector<AiIndexedItem> m_items;
    std::vector<QString> m_words; // by word id
    // FNV-1a over the UTF-16 code units: cheaper than the general string hash for short words.
    struct WordHash
    {
        std::size_t operator()(QStringView word) const noexcept
        {
            std::uint64_t h = 14695981039346656037ull;
            for (const QChar c : word)
                h = (h ^ c.unicode()) * 1099511628211ull;
            return std::size_t(h);
        }
    };
    std::unordered_map<QStringView, std::uint32_t, WordHash> m_wordIds; // views into m_words
    std::vector<std::uint32_t> m_sortedWords; // word ids in the words' order
    std::vector<std::vector<AiWordPosting>> m_postings; // by word id, in item order
    std::vector<std::vector<std::uint32_t>> m_headingItems; // by word id: the items whose heading holds it

    friend class AiSourceIndexBuilder;
};

} // namespace clinova
