/*
 * Splits a query into tokens, scores index entries against them and returns the results grouped by
 * type. `runSearch` first collects, per token, the entries that hold it from the index's look-up
 * tables, then scores just their union. `scoreEntry` applies the same formula to a single entry by
 * reading its texts. Both go through `scoreWith`, which leaves the containment tests to a probe,
 * so the two ways must answer those tests alike.
 */
#include "search/search_query.h"

#include "search/search_variants.h"
#include "text/search_normalize.h"

#include <algorithm>
#include <vector>

namespace clinova {

namespace {

constexpr qsizetype kMinTokenLength = 2;
constexpr qsizetype kMinStemLength = 4;
constexpr qsizetype kUnfilteredGroupLimit = 8;

// A token matches by its stem or, where it has one, by its canonical form; `markToken` must apply
// the same either-or rule to the index.
bool holds(QStringView text, const QueryToken &token)
{
    return text.contains(token.stem) || (token.canonical && text.contains(*token.canonical));
}

bool startsWith(QStringView text, const QueryToken &token)
{
    return text.startsWith(token.stem) || (token.canonical && text.startsWith(*token.canonical));
}

// The score, with the tests "this text of the entry holds the token" left to `probe`, which
// answers them either by reading the entry's texts or from the index's look-up tables.
template <class Probe>
int scoreWith(const SearchIndexEntry &entry, const QString &q, const QList<QueryToken> &tokens, const QString &lang,
              const Probe &probe)
{
    // Needs at least one token, since `tokens[0]` is read unconditionally; both callers return
    // early on an empty list. Example: two tokens, the title equals the query, starts with the
    // first token and holds the second, and the search text holds both. That gives 200 + 60 + (30
    // + 5) + (20 + 5) = 320.
    const QString &title = entry.normalizedTitle(lang);

    int score = 0;
    // A title that holds the whole query holds its first word, and so that word's stem.
    if (probe.inTitle(0, tokens[0])) {
        if (title == q)
            score += 200;
        else if (title.contains(q))
            score += 100;
    }
    if (probe.hasExactTerm())
        score += 150;
    // The bonus for a title with all tokens needs two or more; a single token is already rewarded
    // in the loop below.
    if (tokens.size() >= 2) {
        bool all = true;
        for (qsizetype k = 0; all && k < tokens.size(); ++k)
            all = probe.inTitle(k, tokens[k]);
        if (all)
            score += 60;
    }

    for (qsizetype k = 0; k < tokens.size(); ++k) {
        const QueryToken &token = tokens[k];
        if (probe.inTitle(k, token))
            score += startsWith(title, token) ? 30 : 20;
        // An alias hit counts as both a subtitle and a search text hit, 15 points in all. Holding
        // the token in those texts too adds nothing more, so a token earns at most 30 + 10 + 5 =
        // 45 here.
        const bool inAlias = probe.inAlias(k, token);
        if (inAlias || probe.inSubtitle(k, token))
            score += 10;
        if (inAlias || probe.inBlob(k, token))
            score += 5;
    }
    return score;
}

// Answers from the entry's own texts and ignores the token number. It holds references only, so it
// must not outlive the arguments of the call that made it.
struct TextProbe
{
    const SearchIndexEntry &entry;
    const QString &q;
    const QString &lang;
    bool inTitle(qsizetype, const QueryToken &token) const { return holds(entry.normalizedTitle(lang), token); }
    bool inSubtitle(qsizetype, const QueryToken &token) const { return holds(entry.normalizedSubtitle(lang), token); }
    bool inBlob(qsizetype, const QueryToken &token) const { return holds(entry.blob(), token); }
    bool inAlias(qsizetype, const QueryToken &token) const
    {
        return !entry.aliasBlob().isEmpty() && token.isIn(entry.aliasBlob());
    }
    bool hasExactTerm() const { return entry.exactTerms().contains(q); }
};

// Per token, the entries whose title, subtitle, search text or alias text hold it.
struct TokenHits
{
    EntrySet title;
    EntrySet subtitle;
    EntrySet blob;
    EntrySet alias;
};

// Answers by set membership: `hits` is indexed by token number and must follow the order of the
// token list, and `position` is the entry's place in the index's entry list.
struct IndexProbe
{
    const std::vector<TokenHits> &hits;
    const EntrySet &exact;
    std::uint32_t position;
    bool inTitle(qsizetype k, const QueryToken &) const { return hits[std::size_t(k)].title.contains(position); }
    bool inSubtitle(qsizetype k, const QueryToken &) const { return hits[std::size_t(k)].subtitle.contains(position); }
    bool inBlob(qsizetype k, const QueryToken &) const { return hits[std::size_t(k)].blob.contains(position); }
    bool inAlias(qsizetype k, const QueryToken &) const { return hits[std::size_t(k)].alias.contains(position); }
    bool hasExactTerm() const { return exact.contains(position); }
};

void markToken(const FragmentIndex &index, const QueryToken &token, EntrySet &hits)
{
    // Both calls add to the same set, which gives the union of stem and canonical matches.
    index.markContaining(token.stem, hits);
    if (token.canonical)
        index.markContaining(*token.canonical, hits);
}

QList<SearchResult> &groupOf(SearchResultGroups &groups, SearchResultType type)
{
    // Checklists and wizards share one group. The return after the switch serves only a value
    // outside the enumeration.
    switch (type) {
    case SearchResultType::calculator: return groups.calculators;
    case SearchResultType::drug: return groups.drugs;
    case SearchResultType::flowchart: return groups.flowcharts;
    case SearchResultType::checklist:
    case SearchResultType::wizard: return groups.assistants;
    case SearchResultType::marketProduct: return groups.marketProducts;
    }
    return groups.calculators;
}

// Sorts a group best first (stable), records its total and cuts it unless the filter selects it.
void finishGroup(QList<SearchResult> &group, int &total, SearchResultType groupType,
                 const std::optional<SearchResultType> &filter)
{
    std::stable_sort(group.begin(), group.end(),
                     [](const SearchResult &a, const SearchResult &b) { return a.score > b.score; });
    // Taken before the cut, so the total still tells how many matched: 12 results without a filter
    // give a total of 12 and a list of 8.
    total = int(group.size());
    const bool selected = filter && filterPasses(*filter, groupType);
    if (!selected && group.size() > kUnfilteredGroupLimit)
        group.resize(kUnfilteredGroupLimit);
}

} // namespace

QString searchStem(const QString &word)
{
    // Takes the last listed stem of at least four characters. Where the list has none, the word
    // itself is used, so short words are matched whole rather than by an even shorter stem that
    // would hit too many texts.
    const QStringList stems = turkishStems(word);
    for (auto it = stems.crbegin(); it != stems.crend(); ++it) {
        if (it->size() >= kMinStemLength)
            return *it;
    }
    return word;
}

QueryToken QueryToken::of(const QString &word)
{
    return QueryToken{searchStem(word), canonicalTurkishForm(word)};
}

bool QueryToken::isIn(QStringView text) const
{
    return holds(text, *this);
}

// Words of one character are dropped, so a query of such words alone yields no tokens and finds
// nothing. Repeated words stay separate tokens and score separately.
QList<QueryToken> queryTokens(const QString &normalizedQuery)
{
    QList<QueryToken> tokens;
    for (const QString &word : normalizedQuery.split(u' ', Qt::SkipEmptyParts)) {
        if (word.size() >= kMinTokenLength)
            tokens.append(QueryToken::of(word));
    }
    return tokens;
}

int scoreEntry(const SearchIndexEntry &entry, const QString &normalizedQuery, const QList<QueryToken> &tokens,
               const QString &lang)
{
    if (tokens.isEmpty())
        return 0;
    return scoreWith(entry, normalizedQuery, tokens, lang, TextProbe{entry, normalizedQuery, lang});
}

SearchResultGroups runSearch(const SearchIndex &index, const QString &query, std::optional<SearchResultType> filter,
                             const QString &lang)
{
    const QString q = novaSearchNormalize(query);
    if (q.isEmpty())
        return SearchResultGroups::empty();
    const QList<QueryToken> tokens = queryTokens(q);
    if (tokens.isEmpty())
        return SearchResultGroups::empty();

    // Every entry that can score holds a token in its title, subtitle, search text or alias
    // text, or has the query as an exact term: a title that contains the whole query contains
    // each of its words, and so the stem of each.
    const qsizetype n = index.size();
    // The same language picks the title and subtitle tables here and the title read in
    // `scoreWith`; the search and alias texts have one table for all languages.
    const int slot = SearchIndexEntry::languageSlot(lang);
    EntrySet candidates(n);
    std::vector<TokenHits> hits;
    hits.reserve(std::size_t(tokens.size()));
    for (const QueryToken &token : tokens) {
        // Appended once per token, in token order, which is what lets `IndexProbe` find a token's
        // sets by its number.
        TokenHits &h = hits.emplace_back(TokenHits{EntrySet(n), EntrySet(n), EntrySet(n), EntrySet(n)});
        markToken(index.titles(slot), token, h.title);
        markToken(index.subtitles(slot), token, h.subtitle);
        markToken(index.blobs(), token, h.blob);
        markToken(index.aliasBlobs(), token, h.alias);
        for (const EntrySet *set : {&h.title, &h.subtitle, &h.blob, &h.alias})
            candidates.unite(*set);
    }
    EntrySet exact(n);
    for (std::uint32_t position : index.entriesWithExactTerm(q))
        exact.insert(position);
    // An exact term may belong to an entry that no token table reported, so these entries are
    // added separately.
    candidates.unite(exact);

    SearchResultGroups groups;
    const QList<SearchIndexEntryPtr> &entries = index.entries();
    candidates.forEach([&](std::uint32_t position) {
        const SearchIndexEntryPtr &entry = entries[position];
        // Types that the filter rejects are left out before scoring, so they do not count in the
        // totals either.
        if (filter && !filterPasses(*filter, entry->type()))
            return;
        const int score = scoreWith(*entry, q, tokens, lang, IndexProbe{hits, exact, position});
        if (score >= 1)
            groupOf(groups, entry->type()).append(SearchResult{entry, score});
    });

    finishGroup(groups.calculators, groups.calculatorTotal, SearchResultType::calculator, filter);
    finishGroup(groups.drugs, groups.drugTotal, SearchResultType::drug, filter);
    finishGroup(groups.flowcharts, groups.flowchartTotal, SearchResultType::flowchart, filter);
    // The checklist type stands for the whole assistants group, wizards included, when the filter
    // is tested.
    finishGroup(groups.assistants, groups.assistantTotal, SearchResultType::checklist, filter);
    finishGroup(groups.marketProducts, groups.marketProductTotal, SearchResultType::marketProduct, filter);
    return groups;
}

} // namespace clinova
