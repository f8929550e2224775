#include "ai/retrieval/ai_subject_sections.h"

#include "ai/retrieval/ai_section_budget.h"
#include "text/white_space.h"

#include <algorithm>
#include <array>

namespace clinova {

namespace {

// The sections in the given order, each from its start within the budget, cut as `cut` says;
// a section that does not fit sends the gap mark alone.
QList<AiSourceSection> leadingSections(const QList<AiSourceSection> &order, AiTextCut cut)
{
    QList<AiSourceSection> sections;
    AiSectionBudget budget(order.size());
    for (const AiSourceSection &s : order) {
        QString text = aiLeadingText(s.text, budget.next(), cut);
        if (text.isEmpty() && !isBlank(s.text))
            text = budget.leftOut();
        budget.spend(text.size());
        if (!text.isEmpty())
            sections.append(AiSourceSection{s.field, text, s.text});
    }
    return sections;
}

// Calculators and market products: every section, trimmed, within the budget; a section that
// does not fit it is cut at a white space, or sends the gap mark alone.
QList<AiSourceSection> metadataSections(const AiIndexedItem &item)
{
    return leadingSections(item.sections, AiTextCut::whiteSpace);
}

// A flowchart, checklist or wizard that is a subject: every section whole, in the order of its
// page (when `treatment`, a flowchart's decision points and management first), each cut only at
// the budget, after a list item or else at a white space, and marked; a section left out for the
// budget sends the mark alone.
QList<AiSourceSection> wholeSections(const AiIndexedItem &item, bool treatment)
{
    QList<AiSourceSection> order = item.sections;
    if (treatment && item.type == AiSourceType::flowchart) {
        std::stable_partition(order.begin(), order.end(), [](const AiSourceSection &s) {
            return s.field == u"decisionPoints" || s.field == u"management";
        });
    }
    return leadingSections(order, AiTextCut::listItems);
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
QList<AiSourceSection> relevantSections(const AiCandidate &c, const QList<AiTokenGroup> &groups)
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
            if (!taken[std::size_t(k)] && aiHasField(c.named, AiSourceIndex::kFirstSectionField + int(k))) {
                shared.push_back(k);
                take(k);
            }
        }
        const qsizetype dosing = sectionAt(all, u"dosing");
        if (dosing >= 0 && !taken[std::size_t(dosing)]) {
            shared.push_back(dosing);
            take(dosing);
        }
    } else {
        // A drug asked for by a class alias: the sections the question names.
        for (qsizetype k = 0; k < all.size(); ++k) {
            if (aiHasField(c.named, AiSourceIndex::kFirstSectionField + int(k))) {
                shared.push_back(k);
                take(k);
            }
        }
    }
    std::vector<int> order;
    for (std::size_t k = 0; k < c.sectionScores.size(); ++k) {
        if (c.sectionScores[k] > 0 && !taken[k])
            order.push_back(int(k));
    }
    std::stable_sort(order.begin(), order.end(),
                     [&c](int a, int b) { return c.sectionScores[std::size_t(a)] > c.sectionScores[std::size_t(b)]; });

    AiSectionBudget budget((contraindications >= 0 ? 1 : 0) + qsizetype(shared.size() + order.size()));
    const auto send = [&](qsizetype k, const QString &text) {
        if (!text.isEmpty())
            sections.append(AiSourceSection{all[k].field, text, all[k].text});
    };
    if (contraindications >= 0) {
        const QString text = aiLeadingText(all[contraindications].text, budget.next(), AiTextCut::listItems);
        budget.spend(text.size());
        send(contraindications, text);
    }
    if (!shared.empty()) {
        std::vector<QStringView> texts;
        for (const qsizetype k : shared)
            texts.push_back(all[k].text);
        const std::vector<QString> cuts = aiLeadingSentences(texts, budget.nextTogether(qsizetype(shared.size())));
        qsizetype used = 0;
        for (std::size_t n = 0; n < shared.size(); ++n) {
            used += cuts[n].size();
            send(shared[n], cuts[n]);
        }
        budget.spend(used, qsizetype(shared.size()));
    }
    for (const int k : order) {
        QString text = aiRelevantSentences(all[k].text, groups, budget.next());
        if (text.isEmpty() && !aiRelevantSentences(all[k].text, groups, kAiSectionBudget).isEmpty())
            text = budget.leftOut();
        budget.spend(text.size());
        send(k, text);
    }
    if (sections.isEmpty()) {
        for (const AiSourceSection &s : all) {
            const QString text = aiLeadingText(s.text, kAiSectionBudget, AiTextCut::whiteSpace);
            if (!text.isEmpty()) {
                sections.append(AiSourceSection{s.field, text, s.text});
                break;
            }
        }
    }
    return sections;
}

} // namespace

AiSource aiSourceOf(const AiCandidate &c, const QList<AiTokenGroup> &groups, bool treatment)
{
    const AiIndexedItem &item = *c.item;
    AiSource source{item.id, item.type, item.title, {}};
    if (item.type == AiSourceType::calculator || item.type == AiSourceType::marketProduct)
        source.sections = metadataSections(item);
    else if (c.subject && item.type != AiSourceType::drug)
        source.sections = wholeSections(item, treatment);
    else
        source.sections = relevantSections(c, groups);
    return source;
}

bool aiAsksTreatment(const QList<AiTokenGroup> &groups)
{
    // Normalised beginnings of the words that ask how to treat, in English, German and Turkish.
    static constexpr std::array<QStringView, 8> kBeginnings = {u"treat",    u"manag",  u"therap", u"behandl",
                                                               u"behandel", u"tedavi", u"yonet",  u"sagalt"};
    return std::any_of(groups.begin(), groups.end(), [](const AiTokenGroup &g) {
        return std::any_of(kBeginnings.begin(), kBeginnings.end(),
                           [&g](QStringView b) { return QStringView(g.token()).startsWith(b); });
    });
}

} // namespace clinova
