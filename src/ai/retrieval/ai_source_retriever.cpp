#include "ai/retrieval/ai_source_retriever.h"

#include "ai/retrieval/ai_drug_names.h"
#include "ai/retrieval/ai_drug_section_names.h"
#include "text/search_normalize.h"
#include "text/sentence_split.h"
#include "text/white_space.h"

#include <algorithm>

namespace clinova {

namespace {

// Where a candidate goes among the sources of a chat, the first tier first.
enum class Tier {
    namedNow,    // a drug that the newest question names
    namedBefore, // after a follow-up: a drug that the question it follows names
    ownBefore,   // after a follow-up: what the question it follows matches of its own
    ownNow,      // what the newest question matches of its own
    rest,        // what the turns match together
};

// What one turn of a chat says of an item.
struct TurnMatch
{
    bool names = false; // a word of the turn names the drug
    // The turn alone finds the item, and one of its specific words stands in the item's title or
    // search texts: the turn matches it of its own.
    bool own = false;
    bool title = false; // ... in its title
    int score = 0;      // the item's score for the turn alone (0 when the turn alone does not find it)
};

struct Candidate
{
    const AiIndexedItem *item;
    std::vector<int> sectionScores; // by section position; 0 for a section no group matched
    int score = 0;
    bool strong = false;
    bool subject = false; // a drug that the question names: its safety sections go with it
    AiFieldMask named = 0; // the section fields the question names, sent whole
    std::vector<TurnMatch> turns{}; // by turn, oldest first
    Tier tier = Tier::rest;
    int rank = 0; // the score it is ranked by within its tier
};

bool bit(AiFieldMask mask, int field)
{
    Q_ASSERT(field >= 0 && field < std::numeric_limits<AiFieldMask>::digits);
    return (mask >> field) & 1u;
}

AiFieldMask fieldBit(std::uint32_t field)
{
    Q_ASSERT(field < std::uint32_t(std::numeric_limits<AiFieldMask>::digits));
    return AiFieldMask(1) << field;
}

// A calculator is scored only when a query word that names no calculating in general matches
// its names or keywords.
bool calculatorMatches(const AiIndexedItem &item, const QList<AiTokenGroup> &groups)
{
    return std::any_of(groups.begin(), groups.end(), [&item](const AiTokenGroup &g) {
        return !g.generic && (aiMatchesWord(item.paddedNames, g) || aiMatchesWord(item.paddedKeywords, g));
    });
}

// A market product is scored only when some form occurs anywhere in its search text.
bool mayMatch(const AiIndexedItem &item, const QList<AiTokenGroup> &groups)
{
    return std::any_of(groups.begin(), groups.end(), [&item](const AiTokenGroup &g) {
        return std::any_of(g.forms.begin(), g.forms.end(),
                           [&item](const QString &f) { return item.productSearchText.contains(f); });
    });
}

// Per group of the query, the forms by which it names a drug (ai_drug_names.h `aiNameForms`),
// padded; none for a weak word or one that names a drug's section ("dose").
std::vector<QStringList> paddedNameForms(const QList<AiTokenGroup> &groups, const QList<QStringList> &named)
{
    std::vector<QStringList> forms(std::size_t(groups.size()));
    for (qsizetype g = 0; g < groups.size(); ++g) {
        if (groups[g].weak || !named[g].isEmpty())
            continue;
        for (const QString &form : aiNameForms(groups[g].token()))
            forms[std::size_t(g)].append(aiPadded(form));
    }
    return forms;
}

// Whether a query word, by its name forms, names the drug: one of them is one of its naming words
// (its generic or brand names and name aliases, not its subcategory or class words). A word that
// only begins like a name names nothing.
bool namesDrug(const AiIndexedItem &item, const QStringList &nameForms)
{
    return item.type == AiSourceType::drug && std::any_of(nameForms.begin(), nameForms.end(), [&item](const QString &f) {
               return item.paddedNames.contains(f);
           });
}

// The groups of one turn of a chat, in its own order, and where each stands among the groups of
// the whole query.
struct TurnGroups
{
    QList<AiTokenGroup> groups{};
    std::vector<std::size_t> at{};
};

std::vector<TurnGroups> turnGroups(const QList<AiTokenGroup> &groups, const QStringList &turns)
{
    std::vector<TurnGroups> all;
    for (const QString &turn : turns) {
        TurnGroups own;
        for (AiTokenGroup &g : aiQueryTokens(turn)) {
            const auto found = std::find_if(groups.begin(), groups.end(),
                                            [&g](const AiTokenGroup &q) { return q.token() == g.token(); });
            if (found == groups.end())
                continue;
            own.at.push_back(std::size_t(found - groups.begin()));
            own.groups.append(std::move(g));
        }
        all.push_back(std::move(own));
    }
    return all;
}

// In a drug that the question names, each section the question names counts as matched by the
// word that names it; its field is added to the group's mask. Returns the fields of the named
// sections.
AiFieldMask addNamedSections(const AiIndexedItem &item, const QList<QStringList> &named, AiFieldMask *masks)
{
    AiFieldMask fields = 0;
    for (qsizetype g = 0; g < named.size(); ++g) {
        for (qsizetype k = 0; k < item.sections.size(); ++k) {
            if (named[g].contains(item.sections[k].field)) {
                masks[g] |= fieldBit(std::uint32_t(AiSourceIndex::kFirstSectionField + k));
                fields |= fieldBit(std::uint32_t(AiSourceIndex::kFirstSectionField + k));
            }
        }
    }
    return fields;
}

// `masks` holds, per group, the fields of the item that the group matched.
std::optional<Candidate> consider(const AiIndexedItem &item, const QList<AiTokenGroup> &groups,
                                  const AiFieldMask *masks)
{
    Candidate c{&item, std::vector<int>(std::size_t(item.sections.size()), 0), 0, false};
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const int points = groups[g].weak ? 2 : 0;
        if (bit(masks[g], AiSourceIndex::kTitleField))
            c.score += points ? points : 20;
        else if (bit(masks[g], AiSourceIndex::kSearchField))
            c.score += points ? points : 10;
        else
            continue;
        c.strong = c.strong || !groups[g].weak;
    }
    for (qsizetype g = 0; g + 1 < groups.size(); ++g) {
        if (!groups[g].weak && !groups[g + 1].weak && bit(masks[g], AiSourceIndex::kSearchField)
            && aiMatchesPair(item.paddedSearch, groups[g], groups[g + 1]))
            c.score += 25;
    }
    std::vector<int> bestWeight(std::size_t(groups.size()), 0); // group -> highest weight of a section it matched
    for (qsizetype k = 0; k < item.sections.size(); ++k) {
        const int field = AiSourceIndex::kFirstSectionField + int(k);
        const int weight = item.sectionWeights[k];
        int count = 0;
        for (qsizetype g = 0; g < groups.size(); ++g) {
            if (!bit(masks[g], field))
                continue;
            ++count;
            bestWeight[std::size_t(g)] = std::max(bestWeight[std::size_t(g)], weight);
        }
        c.sectionScores[std::size_t(k)] = weight * count;
    }
    int matchedTokens = 0;
    for (const int weight : bestWeight) {
        c.score += weight;
        matchedTokens += weight > 0 ? 1 : 0;
    }
    if ((!c.strong && matchedTokens < 2) || c.score == 0)
        return std::nullopt;
    return c;
}

// What one turn says of an item. `masks` holds, per group of the query, the fields of the item
// that it matched; `specific` whether a group's word is specific (neither weak nor generic, nor
// the name of a drug's section), so that a hit of it tells what the turn is about.
TurnMatch turnMatch(const AiIndexedItem &item, const TurnGroups &turn, const AiFieldMask *masks,
                    const std::vector<bool> &specific, const std::vector<QStringList> &nameForms)
{
    TurnMatch match;
    std::vector<AiFieldMask> own;
    bool title = false;
    bool search = false;
    for (const std::size_t g : turn.at) {
        own.push_back(masks[g]);
        match.names = match.names || namesDrug(item, nameForms[g]);
        if (specific[g]) {
            title = title || bit(masks[g], AiSourceIndex::kTitleField);
            search = search || bit(masks[g], AiSourceIndex::kSearchField);
        }
    }
    if ((item.type == AiSourceType::calculator && !calculatorMatches(item, turn.groups))
        || (item.type == AiSourceType::marketProduct && !mayMatch(item, turn.groups)))
        return match;
    if (const std::optional<Candidate> alone = consider(item, turn.groups, own.data())) {
        match.score = alone->score;
        match.own = title || search;
        match.title = title;
    }
    return match;
}

// The tier of each candidate, and the score it is ranked by there. A newest question that names
// a drug or whose specific words stand in an item's title has a subject of its own; one that has
// none ("and the dose?", "Peki dozu?", "Und die Dosis?") follows the newest question before it
// that has one, whose drugs and own matches go before its own.
void placeInTurns(std::vector<Candidate> &candidates, std::size_t turnCount)
{
    const std::size_t newest = turnCount - 1;
    const auto hasSubject = [&candidates](std::size_t t) {
        return std::any_of(candidates.begin(), candidates.end(),
                           [t](const Candidate &c) { return c.turns[t].names || c.turns[t].title; });
    };
    std::optional<std::size_t> followed;
    if (newest > 0 && !hasSubject(newest)) {
        for (std::size_t t = newest; t-- > 0 && !followed;) {
            if (hasSubject(t))
                followed = t;
        }
    }
    for (Candidate &c : candidates) {
        const TurnMatch &now = c.turns[newest];
        if (now.names) {
            c.tier = Tier::namedNow;
            c.rank = now.score;
        } else if (followed && c.turns[*followed].names) {
            c.tier = Tier::namedBefore;
            c.rank = c.turns[*followed].score;
        } else if (followed && c.turns[*followed].own) {
            c.tier = Tier::ownBefore;
            c.rank = c.turns[*followed].score;
        } else if (newest > 0 && now.own) {
            c.tier = Tier::ownNow;
            c.rank = now.score;
        } else {
            c.tier = Tier::rest;
            c.rank = c.score;
        }
    }
}

bool before(const Candidate &a, const Candidate &b)
{
    if (a.tier != b.tier)
        return a.tier < b.tier;
    if (a.rank != b.rank)
        return a.rank > b.rank;
    if (a.score != b.score)
        return a.score > b.score;
    return a.item->id < b.item->id;
}

// The budget of one source's section texts. Each section still to come keeps room for the gap
// mark, which a section left out for the budget sends in place of its text, so that the model
// knows that more exists.
class SectionBudget
{
public:
    explicit SectionBudget(qsizetype toCome) : m_toCome(toCome) {}

    // The room of the next section, all that is left but the marks of those after it.
    qsizetype next() const { return nextTogether(1); }
    // The room of the next `count` sections together.
    qsizetype nextTogether(qsizetype count) const
    {
        return m_left - kMark * std::max<qsizetype>(m_toCome - count, 0);
    }
    // `count` sections have sent `used` characters.
    void spend(qsizetype used, qsizetype count = 1)
    {
        m_left -= used;
        m_toCome -= count;
    }
    // The gap mark alone, when it fits what is left; empty otherwise.
    QString leftOut() const { return m_left >= kMark ? AiSourceSection::kGapMark.toString() : QString(); }

private:
    static constexpr qsizetype kMark = AiSourceSection::kGapMark.size();
    qsizetype m_left = AiSourceRetriever::kSectionBudget;
    qsizetype m_toCome;
};

// Calculators and market products: every section, trimmed, within the budget; a section that
// does not fit it is cut at a white space, or sends the gap mark alone.
QList<AiSourceSection> metadataSections(const AiIndexedItem &item)
{
    QList<AiSourceSection> sections;
    SectionBudget budget(item.sections.size());
    for (const AiSourceSection &s : item.sections) {
        QString text = AiSourceRetriever::leadingText(s.text, budget.next(), AiTextCut::whiteSpace);
        if (text.isEmpty() && !isBlank(s.text))
            text = budget.leftOut();
        budget.spend(text.size());
        if (!text.isEmpty())
            sections.append(AiSourceSection{s.field, text});
    }
    return sections;
}

// Where each sentence of `whole` (a trimmed text) ends, in order, at the ends that are sure ones
// (text/sentence_split.h `wholeSentenceSpans`: never after "Nicht ab 28."); the last end is the
// text's end.
std::vector<qsizetype> sentenceEnds(QStringView whole)
{
    std::vector<qsizetype> ends;
    for (const SentenceSpan &span : wholeSentenceSpans(whole))
        ends.push_back(span.end);
    return ends;
}

// Shares `budget` among texts, each sent whole or as its leading sentences followed by the gap
// mark, never cut inside a sentence: one sentence at a time to each text in turn, as long as the
// next one fits, so that every text has its first sentences before another takes more. Returns
// what each text sends: the gap mark alone when not even its first sentence fits (the marks of
// such texts are counted in the budget first), nothing for a blank text.
std::vector<QString> leadingSentences(const std::vector<QStringView> &texts, qsizetype budget)
{
    const qsizetype mark = AiSourceSection::kGapMark.size();
    std::vector<QStringView> wholes;
    std::vector<std::vector<qsizetype>> ends;
    for (const QStringView text : texts) {
        wholes.push_back(trimmedWhiteSpace(text));
        ends.push_back(sentenceEnds(wholes.back()));
    }
    // The length sent with the first `taken` sentences of text i.
    const auto sizeOf = [&ends, mark](std::size_t i, std::size_t taken) {
        if (taken == 0)
            return ends[i].empty() ? qsizetype(0) : mark;
        return ends[i][taken - 1] + (taken < ends[i].size() ? mark : 0);
    };
    std::vector<std::size_t> taken(texts.size(), 0);
    std::vector<bool> closed(texts.size(), false); // its next sentence did not fit
    qsizetype used = 0;
    for (std::size_t i = 0; i < texts.size(); ++i)
        used += sizeOf(i, 0);
    for (bool advanced = true; advanced;) {
        advanced = false;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (closed[i] || taken[i] == ends[i].size())
                continue;
            const qsizetype grown = used - sizeOf(i, taken[i]) + sizeOf(i, taken[i] + 1);
            if (grown > budget) {
                closed[i] = true;
                continue;
            }
            used = grown;
            ++taken[i];
            advanced = true;
        }
    }
    std::vector<QString> sent(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (taken[i] > 0)
            sent[i] = wholes[i].first(ends[i][taken[i] - 1]).toString();
        if (taken[i] < ends[i].size())
            sent[i] += AiSourceSection::kGapMark;
    }
    return sent;
}

// The end, trimmed, of the last list item of `whole` that starts at or after `from` and ends
// within `room` ("; " or a line break follows it); 0 when none does.
qsizetype lastItemEnd(QStringView whole, qsizetype from, qsizetype room)
{
    const auto trimmedEnd = [&whole](qsizetype end) {
        while (end > 0 && isWhiteSpace(whole[end - 1]))
            --end;
        return end;
    };
    for (qsizetype at = std::min(room, whole.size() - 1); at > from; --at) {
        const bool itemEnd = (whole[at] == u';' && at + 1 < whole.size() && isWhiteSpace(whole[at + 1]))
                             || isLineBreak(whole[at]);
        if (itemEnd && trimmedEnd(at) > from)
            return trimmedEnd(at);
    }
    return 0;
}

// Whether a cut that keeps `text` up to `at` falls inside a number: between two of its digits, at
// a decimal or group mark between digits ("1,5", "1.500"), or at the white space that groups its
// thousands ("1 500", "2 000": a digit before it, a group of three digits after it).
bool insideNumber(QStringView text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return false;
    const auto digit = [&text](qsizetype k) { return k >= 0 && k < text.size() && text[k].isDigit(); };
    const auto numberChar = [&](qsizetype k) {
        return digit(k) || ((text[k] == u'.' || text[k] == u',') && digit(k - 1) && digit(k + 1));
    };
    if (numberChar(at - 1) && numberChar(at))
        return true;
    qsizetype group = at;
    while (group < text.size() && isWhiteSpace(text[group]))
        ++group;
    return group > at && digit(at - 1) && digit(group) && digit(group + 1) && digit(group + 2) && !digit(group + 3);
}

// Where a first sentence longer than `room` is cut: after its last list item that fits when `cut`
// allows that, else at its last white space within the room that is no part of a number; 0 when
// it has neither.
qsizetype cutEnd(QStringView whole, qsizetype room, AiTextCut cut)
{
    if (cut == AiTextCut::listItems) {
        if (const qsizetype end = lastItemEnd(whole, 0, room); end > 0)
            return end;
    }
    for (qsizetype at = std::min(room, whole.size() - 1); at > 0; --at) {
        if (!isWhiteSpace(whole[at]))
            continue;
        while (at > 0 && isWhiteSpace(whole[at - 1]))
            --at;
        if (at > 0 && !insideNumber(whole, at))
            return at;
    }
    return 0;
}

// Where a text without a white space or list item within `room` is cut: at the room, or before
// the number that it would cut.
qsizetype hardCutEnd(QStringView whole, qsizetype room)
{
    qsizetype end = room;
    while (end > 0 && insideNumber(whole, end))
        --end;
    return end;
}

// The position of the section `field`; -1 when the item has none.
qsizetype sectionAt(const QList<AiSourceSection> &sections, QStringView field)
{
    const auto found =
        std::find_if(sections.begin(), sections.end(), [field](const AiSourceSection &s) { return s.field == field; });
    return found == sections.end() ? -1 : qsizetype(found - sections.begin());
}

// Other kinds: in a drug that the question names, first its contraindications, whole before any
// other section takes the budget, or cut at a sentence end, else after their first list items;
// then the sections the question names and its dosing, sharing what is left, each whole or cut at
// a sentence end and marked. Then the relevant sentences of the other matched sections, best
// first, within the budget. A section left out for the budget sends the gap mark alone.
QList<AiSourceSection> relevantSections(const Candidate &c, const QList<AiTokenGroup> &groups)
{
    const QList<AiSourceSection> &all = c.item->sections;
    QList<AiSourceSection> sections;
    std::vector<bool> taken(std::size_t(all.size()), false); // the section has its place in the order
    const auto take = [&taken](qsizetype k) { taken[std::size_t(k)] = true; };
    qsizetype contraindications = -1;
    std::vector<qsizetype> shared; // the named sections and the dosing of a drug the question names
    if (c.subject) {
        contraindications = sectionAt(all, u"contraindications");
        if (contraindications >= 0)
            take(contraindications);
        for (qsizetype k = 0; k < all.size(); ++k) {
            if (!taken[std::size_t(k)] && bit(c.named, AiSourceIndex::kFirstSectionField + int(k))) {
                shared.push_back(k);
                take(k);
            }
        }
        const qsizetype dosing = sectionAt(all, u"dosing");
        if (dosing >= 0 && !taken[std::size_t(dosing)]) {
            shared.push_back(dosing);
            take(dosing);
        }
    }
    std::vector<int> order;
    for (std::size_t k = 0; k < c.sectionScores.size(); ++k) {
        if (c.sectionScores[k] > 0 && !taken[k])
            order.push_back(int(k));
    }
    std::stable_sort(order.begin(), order.end(),
                     [&c](int a, int b) { return c.sectionScores[std::size_t(a)] > c.sectionScores[std::size_t(b)]; });

    SectionBudget budget((contraindications >= 0 ? 1 : 0) + qsizetype(shared.size() + order.size()));
    const auto send = [&](qsizetype k, const QString &text) {
        if (!text.isEmpty())
            sections.append(AiSourceSection{all[k].field, text});
    };
    if (contraindications >= 0) {
        const QString text =
            AiSourceRetriever::leadingText(all[contraindications].text, budget.next(), AiTextCut::listItems);
        budget.spend(text.size());
        send(contraindications, text);
    }
    if (!shared.empty()) {
        std::vector<QStringView> texts;
        for (const qsizetype k : shared)
            texts.push_back(all[k].text);
        const std::vector<QString> cuts = leadingSentences(texts, budget.nextTogether(qsizetype(shared.size())));
        qsizetype used = 0;
        for (std::size_t n = 0; n < shared.size(); ++n) {
            used += cuts[n].size();
            send(shared[n], cuts[n]);
        }
        budget.spend(used, qsizetype(shared.size()));
    }
    for (const int k : order) {
        QString text = AiSourceRetriever::relevantSentences(all[k].text, groups, budget.next());
        if (text.isEmpty()
            && !AiSourceRetriever::relevantSentences(all[k].text, groups, AiSourceRetriever::kSectionBudget).isEmpty())
            text = budget.leftOut();
        budget.spend(text.size());
        send(k, text);
    }
    if (sections.isEmpty()) {
        for (const AiSourceSection &s : all) {
            const QString text =
                AiSourceRetriever::leadingText(s.text, AiSourceRetriever::kSectionBudget, AiTextCut::whiteSpace);
            if (!text.isEmpty()) {
                sections.append(AiSourceSection{s.field, text});
                break;
            }
        }
    }
    return sections;
}

AiSource sourceOf(const Candidate &c, const QList<AiTokenGroup> &groups)
{
    const AiIndexedItem &item = *c.item;
    const bool metadata = item.type == AiSourceType::calculator || item.type == AiSourceType::marketProduct;
    return AiSource{item.id, item.type, item.title, metadata ? metadataSections(item) : relevantSections(c, groups)};
}

} // namespace

AiRetrieval AiSourceRetriever::search(const AiSourceTypes &allowed, const AiSourceIndex &index, const QString &query,
                                      const QStringList &turns) const
{
    const QList<AiTokenGroup> groups = aiQueryTokens(query);
    if (groups.isEmpty())
        return {};
    const QList<QStringList> named = aiNamedDrugSections(groups);
    const bool namesSections =
        std::any_of(named.begin(), named.end(), [](const QStringList &n) { return !n.isEmpty(); });
    const std::vector<QStringList> nameForms = paddedNameForms(groups, named);
    std::vector<bool> specific(std::size_t(groups.size()));
    for (qsizetype g = 0; g < groups.size(); ++g)
        specific[std::size_t(g)] = !groups[g].weak && !groups[g].generic && named[g].isEmpty();
    const std::vector<TurnGroups> chat = turnGroups(groups, turns.isEmpty() ? QStringList{query} : turns);
    // One question and nothing else: what it says of an item is what the query says.
    const bool alone = chat.size() == 1 && qsizetype(chat.front().at.size()) == groups.size();
    const std::vector<AiIndexedItem> &items = index.items();
    const auto groupCount = std::size_t(groups.size());

    // Per touched item and group, the fields the group matched.
    std::vector<std::int32_t> slotOf(items.size(), -1); // item -> its place in `touched`
    std::vector<AiFieldMask> masks;
    std::vector<std::uint32_t> touched;
    for (std::size_t g = 0; g < groupCount; ++g) {
        for (const QString &form : groups[qsizetype(g)].forms) {
            index.forEachPosting(form, [&](const AiWordPosting &posting) {
                if (allowed && !allowed->contains(items[posting.item].type))
                    return;
                std::int32_t &slot = slotOf[posting.item];
                if (slot < 0) {
                    slot = std::int32_t(touched.size());
                    touched.push_back(posting.item);
                    masks.resize(masks.size() + groupCount, 0);
                }
                masks[std::size_t(slot) * groupCount + g] |= fieldBit(posting.field);
            });
        }
    }

    // Scored in scan order, so that equal candidates of different kinds keep that order.
    std::vector<std::size_t> order(touched.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&touched](std::size_t a, std::size_t b) { return touched[a] < touched[b]; });

    std::vector<Candidate> candidates;
    for (const std::size_t slot : order) {
        const AiIndexedItem &item = items[touched[slot]];
        if (item.type == AiSourceType::calculator && !calculatorMatches(item, groups))
            continue;
        if (item.type == AiSourceType::marketProduct && !mayMatch(item, groups))
            continue;
        AiFieldMask *itemMasks = &masks[slot * groupCount];
        const bool subject = std::any_of(nameForms.begin(), nameForms.end(),
                                         [&item](const QStringList &f) { return namesDrug(item, f); });
        const AiFieldMask namedFields = subject && namesSections ? addNamedSections(item, named, itemMasks) : 0;
        if (std::optional<Candidate> c = consider(item, groups, itemMasks)) {
            c->subject = subject;
            c->named = namedFields;
            if (alone) {
                c->turns.push_back(TurnMatch{.names = subject, .score = c->score});
            } else {
                for (const TurnGroups &turn : chat)
                    c->turns.push_back(turnMatch(item, turn, itemMasks, specific, nameForms));
            }
            candidates.push_back(std::move(*c));
        }
    }
    placeInTurns(candidates, chat.size());
    std::vector<Candidate> main;
    std::vector<Candidate> products;
    for (Candidate &c : candidates)
        (c.item->type == AiSourceType::marketProduct ? products : main).push_back(std::move(c));
    if (!products.empty()) {
        std::stable_sort(products.begin(), products.end(), before);
        main.push_back(std::move(products.front()));
    }
    std::stable_sort(main.begin(), main.end(), before);
    if (main.size() > std::size_t(kMaxSources))
        main.resize(std::size_t(kMaxSources));

    AiRetrieval retrieval;
    for (const Candidate &c : main) {
        retrieval.strong = retrieval.strong || c.strong;
        retrieval.sources.append(sourceOf(c, groups));
    }
    return retrieval;
}

QString AiSourceRetriever::relevantSentences(const QString &text, const QList<AiTokenGroup> &groups, qsizetype budget)
{
    // Whole sentences: what is sent never starts or ends inside its sentence.
    const QList<TextSentence> spans = wholeTextSentences(text);
    const auto sentence = [&](qsizetype i) { return QStringView(text).sliced(spans[i].begin, spans[i].end - spans[i].begin); };
    // What stands between sentence i and the one before it: the page's own white space.
    const auto gapBefore = [&](qsizetype i) {
        const qsizetype from = i > 0 ? spans[i - 1].end : 0;
        return QStringView(text).sliced(from, spans[i].begin - from);
    };
    const qsizetype mark = AiSourceSection::kGapMark.size();
    QString kept;
    qsizetype last = -1; // the place of the last kept sentence
    // The first matching sentence that did not fit what was left, with its lead-in: where it would
    // have stood in `kept`, the sentence kept before it, and the first one kept after it.
    struct Pending
    {
        qsizetype at = -1;
        qsizetype before = -1;
        QList<qsizetype> adding{};
        qsizetype firstAfter = -1;
    } pending;
    for (qsizetype i = 0; i < spans.size(); ++i) {
        // Once a sentence waits for its cut, one that cannot fit matters no more.
        if (pending.at >= 0 && kept.size() + (spans[i].end - spans[i].begin) > budget)
            continue;
        const QString padded = aiPadded(normalizeSearchText(sentence(i)));
        if (!std::any_of(groups.begin(), groups.end(),
                         [&padded](const AiTokenGroup &g) { return aiMatchesWord(padded, g); }))
            continue;
        // A sentence of a list goes with the sentences that lead its list in (text/sentence_split.h).
        QList<qsizetype> adding{i};
        for (qsizetype leadIn = spans[i].leadIn; leadIn > last; leadIn = spans[leadIn].leadIn)
            adding.prepend(leadIn);
        // The page's white space between neighbours, the gap mark before a sentence whose
        // predecessor is left out (the first kept one too), and room for the mark after the
        // last, should it be the last kept.
        QString joined;
        for (qsizetype at = last; const qsizetype k : adding) {
            joined += k == at + 1 ? (at < 0 ? QStringView() : gapBefore(k)) : AiSourceSection::kGapMark;
            joined += sentence(k);
            at = k;
        }
        const qsizetype after = i + 1 < spans.size() ? mark : 0;
        if (kept.size() + joined.size() + after > budget) {
            // Left for a cut in the room that the matching sentences after it leave.
            if (pending.at < 0)
                pending = Pending{kept.size(), last, adding};
            continue;
        }
        if (pending.at >= 0 && pending.firstAfter < 0)
            pending.firstAfter = adding.first();
        kept += joined;
        last = i;
    }
    const QString end = last >= 0 && last + 1 < spans.size() ? AiSourceSection::kGapMark.toString() : QString();
    // The sentence that did not fit, cut after a list item or at a white space, never inside a
    // number, and followed by the gap mark (the one before the sentences kept after it, or its
    // own); with its lead-in whole, or not at all (and not when a sentence kept after it took that
    // lead-in).
    if (pending.at >= 0 && (pending.firstAfter < 0 || pending.firstAfter > pending.adding.last())) {
        const qsizetype cut = pending.adding.last();
        QString head;
        for (qsizetype at = pending.before; const qsizetype k : pending.adding) {
            head += k == at + 1 ? (at < 0 ? QStringView() : gapBefore(k)) : AiSourceSection::kGapMark;
            if (k != cut)
                head += sentence(k);
            at = k;
        }
        const QStringView tail = QStringView(kept).sliced(pending.at);
        const qsizetype room = budget - pending.at - head.size() - tail.size() - (tail.isEmpty() ? mark : end.size());
        const qsizetype cutAt = room > 0 ? cutEnd(sentence(cut), room, AiTextCut::listItems) : 0;
        if (cutAt > 0) {
            QString withCut = kept.first(pending.at) + head;
            withCut += sentence(cut).first(cutAt);
            if (tail.isEmpty())
                return withCut += AiSourceSection::kGapMark;
            withCut += tail;
            return withCut += end;
        }
    }
    return kept + end;
}

QString AiSourceRetriever::leadingText(QStringView text, qsizetype budget, AiTextCut cut)
{
    const QStringView whole = trimmedWhiteSpace(text);
    if (whole.size() <= budget)
        return whole.toString();
    const QString kept = leadingSentences({whole}, budget).front();
    const qsizetype room = budget - AiSourceSection::kGapMark.size();
    if (kept != AiSourceSection::kGapMark) {
        if (cut != AiTextCut::listItems)
            return kept;
        // The room the whole sentences leave takes the first items of the next one.
        const qsizetype sentences = kept.size() - AiSourceSection::kGapMark.size();
        const qsizetype end = lastItemEnd(whole, sentences, room);
        if (end == 0)
            return kept;
        QString items = whole.first(end).toString();
        items += AiSourceSection::kGapMark;
        return items;
    }
    if (cut == AiTextCut::sentenceEnds || room < 1)
        return {};
    // A first sentence longer than the room: cut within it.
    qsizetype end = cutEnd(whole, room, cut);
    if (end == 0)
        end = hardCutEnd(whole, room);
    if (end == 0)
        return {};
    QString cutText = whole.first(end).toString();
    cutText += AiSourceSection::kGapMark;
    return cutText;
}

} // namespace clinova
