/*
 * Turns a catalogue into a word index for one language. A function for each kind of content reads
 * the catalogue, gathers an item's sections with its title, search and heading texts, and hands
 * them to the builder. The builder normalises those texts, gives every distinct word an id and
 * writes into the index which item and field hold it, in lists that share the word id as their
 * position. Once all items are in, the ids are sorted by word, which lookups by the start of a
 * word depend on. Until that last step a longer form finds nothing.
 */
#include "ai/retrieval/ai_source_index.h"

#include "ai/retrieval/ai_drug_names.h"
#include "ai/retrieval/ai_query_tokens.h"
#include "assistants/checklist_texts.h"
#include "assistants/wizard_walk.h"
#include "text/i18n.h"
#include "text/search_normalize.h"

#include <QHash>

#include <algorithm>

namespace clinova {

// Fills an index item by item: each text is normalised once and its words are entered.
class AiSourceIndexBuilder
{
public:
    // Only a reference is kept, so the index must outlive the builder; build() holds it in a
    // shared pointer for that time.
    explicit AiSourceIndexBuilder(AiSourceIndex &index) : m_index(index) {}

    // `heading`: the words above the item's page (AiSourceIndex::forEachHeadingItem), none for
    // a market product.
    void add(AiIndexedItem item, const QString &title, const QStringList &searchTexts, const QStringList &heading = {})
    {
        // A field without a bit in the retriever's masks could never be matched (and shifting
        // past the mask's width is undefined): the sections are numbered within the mask.
        Q_ASSERT(item.sections.size() <= AiSourceIndex::kMaxSections);
        // Q_ASSERT does nothing in a release build, so this cut is what keeps the limit there. A
        // 32-bit mask less the title and search bits leaves 30 sections, and the last of them is
        // field 31.
        if (item.sections.size() > AiSourceIndex::kMaxSections)
            item.sections.resize(AiSourceIndex::kMaxSections);
        // The place the item will take when it is pushed at the end of this method. Nothing in
        // between may add to m_items, or the postings would point to another item.
        const auto itemIndex = std::uint32_t(m_index.m_items.size());
        enter(itemIndex, AiSourceIndex::kTitleField, normalizeSearchText(title));
        const QString search = normalizeSearchText(searchTexts.join(QLatin1Char(' ')));
        enter(itemIndex, AiSourceIndex::kSearchField, search);
        // Made from the same normalised string as the postings of the search field, so both see
        // the same words.
        item.paddedSearch = aiPadded(search);
        // Runs after the cut above, so sectionWeights gets one entry per kept section and the two
        // lists can be read by the same k.
        for (qsizetype k = 0; k < item.sections.size(); ++k) {
            item.sectionWeights.append(AiSourceIndex::sectionWeight(item.sections[k].field));
            enter(itemIndex, std::uint32_t(AiSourceIndex::kFirstSectionField + k),
                  normalizeSearchText(item.sections[k].text));
        }
        // Heading words share the ids of the text words but go to their own lists. A heading word
        // therefore gives no posting of its own; the title reaches the postings through its field.
        const QString headingWords = normalizeSearchText(heading.join(QLatin1Char(' ')));
        for (const QStringView word : QStringView(headingWords).tokenize(u' ', Qt::SkipEmptyParts)) {
            // wordId may lengthen m_headingItems and move its lists, so the reference is taken
            // after that call and dropped before the next one.
            std::vector<std::uint32_t> &items = m_index.m_headingItems[wordId(word)];
            // Items come in rising order, so a repeat can only be the last entry. When title and
            // subtitle of item 7 both hold "pain", its list gets one 7.
            if (items.empty() || items.back() != itemIndex)
                items.push_back(itemIndex);
        }
        m_index.m_items.push_back(std::move(item));
    }

    // To be called once after the last add: a word entered later would be missing from
    // m_sortedWords. Ids stay as they are and only their order is stored: the words "renal",
    // "acute", "dose" with ids 0, 1, 2 give 1, 2, 0.
    void finish()
    {
        m_index.m_sortedWords.resize(m_index.m_words.size());
        for (std::uint32_t id = 0; id < m_index.m_sortedWords.size(); ++id)
            m_index.m_sortedWords[id] = id;
        std::sort(m_index.m_sortedWords.begin(), m_index.m_sortedWords.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return m_index.m_words[a] < m_index.m_words[b]; });
    }

private:
    // The id of `word`, entered when new.
    std::uint32_t wordId(QStringView word)
    {
        const auto found = m_index.m_wordIds.find(word);
        if (found != m_index.m_wordIds.end())
            return found->second;
        // The next free position in m_words. The lists below each grow by one entry in the same
        // call, so an id is a valid position in all of them.
        const auto id = std::uint32_t(m_index.m_words.size());
        m_index.m_words.push_back(word.toString());
        // The key must view the stored copy, since the caller's text is gone after its add. When
        // m_words grows, its strings move but their character buffers stay where they are, so the
        // views hold as long as no stored word is changed.
        m_index.m_wordIds.emplace(QStringView(m_index.m_words.back()), id);
        m_index.m_postings.emplace_back();
        m_index.m_headingItems.emplace_back();
        // 0 means that no field has entered the word yet.
        m_stamps.push_back(0);
        return id;
    }

    // Gives a word one posting per field, however often the field repeats it. This relies on each
    // field being entered in one go, because only the last stamp of a word is kept.
    void enter(std::uint32_t item, std::uint32_t field, const QString &normalized)
    {
        // The item fills the upper 32 bits and the field the lower ones, so no two fields share a
        // stamp. The added 1 keeps 0 free: item 0, field 0 gives 1, where it would otherwise look
        // like a word just created and be skipped.
        const std::uint64_t stamp = (std::uint64_t(item) << 32 | field) + 1;
        for (const QStringView word : QStringView(normalized).tokenize(u' ', Qt::SkipEmptyParts)) {
            const std::uint32_t id = wordId(word);
            if (m_stamps[id] == stamp)
                continue;
            m_stamps[id] = stamp;
            m_index.m_postings[id].push_back(AiWordPosting{item, field});
        }
    }

    AiSourceIndex &m_index;
    std::vector<std::uint64_t> m_stamps; // by word id: the last field that entered it
};

namespace {

QString joined(const QStringList &parts, const char *separator)
{
    return parts.join(QLatin1String(separator));
}

// The name also selects the section's weight, so it must be spelled as in sectionWeight; an
// unknown name silently counts 1.
AiSourceSection section(const char *name, QString text)
{
    return AiSourceSection{QString::fromLatin1(name), std::move(text)};
}

// Each text as the padded words that a query keeps of it; none for a text it keeps nothing of.
QList<QStringList> phrasesOf(const QStringList &texts)
{
    QList<QStringList> phrases;
    for (const QString &text : texts) {
        QStringList words;
        for (const AiTokenGroup &group : aiQueryTokens(text))
            words.append(aiPadded(group.token()));
        // A text without tokens leaves no gap, so the result can be shorter than `texts` and its
        // positions need not correspond.
        if (!words.isEmpty())
            phrases.append(words);
    }
    return phrases;
}

// The item's sections that hold text, in order.
QList<AiSourceSection> withText(QList<AiSourceSection> sections)
{
    sections.removeIf([](const AiSourceSection &s) { return s.text.isEmpty(); });
    return sections;
}

void addFlowcharts(AiSourceIndexBuilder &builder, const ContentCatalog &catalog, const QString &lang)
{
    for (const ClinicalFlowchartPtr &flowchart : catalog.flowcharts()) {
        // The start of the translation keys: for an item with the id "sepsis" the title is looked
        // up as "flowcharts.sepsis.title", with the stored title handed along as the fallback.
        const QString prefix = QStringLiteral("flowcharts.") + flowchart->id + QLatin1Char('.');
        const auto text = [&](const char *field, const QString &stored) {
            return tFallbackPlain(prefix + QLatin1String(field), stored, lang);
        };
        AiIndexedItem item{
            .id = flowchart->id, .type = AiSourceType::flowchart, .title = text("title", flowchart->title)};
        item.sections = withText({section("overview", text("overview", flowchart->overview)),
                                  section("initialAssessment", text("initialAssessment", flowchart->initialAssessment)),
                                  section("decisionPoints", text("decisionPoints", flowchart->decisionPoints)),
                                  section("management", text("management", flowchart->management)),
                                  section("disposition", text("disposition", flowchart->disposition)),
                                  section("keyPearls", text("keyPearls", flowchart->keyPearls))});
        // The keywords are the stored ones in every language; only the texts read through `text`
        // are translated.
        item.phrases = phrasesOf(flowchart->keywords);
        // A copy, because the call below moves the item away and the order in which its arguments
        // are evaluated is not fixed: item.title could already be empty when the other lists are
        // made.
        const QString title = item.title;
        const QString subtitle = text("subtitle", flowchart->subtitle);
        builder.add(std::move(item), title, QStringList{title, subtitle} + flowchart->keywords, {title, subtitle});
    }
}

void addDrugs(AiSourceIndexBuilder &builder, const ContentCatalog &catalog, const QString &lang)
{
    // Made once from the whole drug list, ahead of the loop, and then asked for each drug in turn.
    const AiDrugNames names(catalog.drugs());
    for (const DrugPtr &drug : catalog.drugs()) {
        const QString prefix = QStringLiteral("drugs.") + drug->id + QLatin1Char('.');
        const auto text = [&](const char *field, const QString &stored) {
            return tFallbackPlain(prefix + QLatin1String(field), stored, lang);
        };
        const QString name = text("genericName", drug->genericName);
        AiIndexedItem item{.id = drug->id, .type = AiSourceType::drug, .title = name};
        // The identity section reads "name / brand / brand". It has no entry in sectionWeight and
        // so counts 1, while the name is also found through the title and search fields.
        item.sections = withText({section("identity", joined(QStringList{name} + drug->brandNames, " / ")),
                                  section("indications", text("indications", drug->indications)),
                                  section("dosing", text("dosing", drug->dosing)),
                                  section("contraindications", text("contraindications", drug->contraindications)),
                                  section("sideEffects", text("sideEffects", drug->sideEffects)),
                                  section("interactions", text("interactions", drug->interactions)),
                                  section("monitoring", text("monitoring", drug->monitoring)),
                                  section("mechanism", text("mechanism", drug->mechanism))});
        // Joined and padded without normalising here, unlike a calculator's names: namingWords has
        // to deliver words in normalised form.
        item.paddedNames = aiPadded(joined(names.namingWords(*drug, lang), " "));
        item.phrases = phrasesOf(drug->searchAliases);
        // The stored generic name goes in beside the translated one, so a question can find the
        // drug by either. The heading takes the shown name alone, without brands or aliases.
        builder.add(std::move(item), name,
                    QStringList{drug->genericName, name, drug->subcategory} + drug->brandNames + drug->searchAliases,
                    {name});
    }
}

void addCalculators(AiSourceIndexBuilder &builder, const ContentCatalog &catalog, const QString &lang)
{
    for (const Calculator &calculator : catalog.calculators()) {
        const QString title = plainText(calcTitle(calculator.id, lang));
        const QString shortTitle = plainText(calcShort(calculator.id, lang));
        // replace() changes the string it is called on, hence the copy. An id such as "heart_rate"
        // becomes "heart rate", two words that can be found separately.
        const QString idWords = QString(calculator.id).replace(QLatin1Char('_'), QLatin1Char(' '));
        QStringList labels;
        for (const CalculatorField &field : calculator.fields)
            labels.append(plainText(fieldLabel(calculator.id, field.id, lang)));
        AiIndexedItem item{.id = calculator.id, .type = AiSourceType::calculator, .title = title};
        item.sections = withText({section("description", plainText(calcDesc(calculator.id, lang))),
                                  section("inputs", joined(labels, "; "))});
        // Names and keywords stay in two strings, each normalised before it is padded. The search
        // field below also takes the category, which is in neither of them.
        item.paddedNames = aiPadded(normalizeSearchText(joined({idWords, title, shortTitle}, " ")));
        item.paddedKeywords = aiPadded(normalizeSearchText(joined(calculator.keywords, " ")));
        item.phrases = phrasesOf(calculator.keywords);
        builder.add(std::move(item), title,
                    QStringList{idWords, title, shortTitle, calculator.category} + calculator.keywords,
                    {title, shortTitle});
    }
}

// Takes no language: the product's stored texts go into the index of every language unchanged.
// Names, keywords and phrases stay empty for this kind.
void addMarketProducts(AiSourceIndexBuilder &builder, const ContentCatalog &catalog)
{
    for (const MarketProductPtr &product : catalog.marketProducts()) {
        AiIndexedItem item{.id = product->id, .type = AiSourceType::marketProduct, .title = product->brandName};
        QStringList search{product->brandName, product->activeIngredient, product->atcCode};
        item.sections = {section("identity", product->brandName),
                         section("activeIngredient", product->activeIngredient)};
        if (!product->atcCode.isEmpty())
            item.sections.append(section("atcCode", product->atcCode));
        // The barcode is optional and may be read only inside this check. It is entered both as a
        // search text and as a section, so a match sets two field bits.
        if (product->barcode) {
            search.append(*product->barcode);
            item.sections.append(section("barcode", *product->barcode));
        }
        item.sections = withText(item.sections);
        item.productSearchText = product->searchText;
        builder.add(std::move(item), product->brandName, search);
    }
}

// A checklist's texts as its screen shows them in `lang` (the stored Turkish where a
// translation is missing): the items one per line, each its title and its normal finding.
void addChecklists(AiSourceIndexBuilder &builder, const ContentCatalog &catalog, const QString &lang)
{
    for (const AssistantChecklistPtr &checklist : catalog.checklists()) {
        const ChecklistTexts texts(*checklist, lang);
        const QString title = texts.title();
        const QString subtitle = texts.subtitle();
        QStringList lines;
        // One line per item, such as "Lungs: clear on both sides". The item title goes in as the
        // texts give it, while the sentence passes through plainText first.
        for (const ChecklistItem &entry : checklist->items)
            lines.append(texts.itemTitle(entry) + QStringLiteral(": ") + plainText(texts.normalSentence(entry)));
        AiIndexedItem item{.id = checklist->id, .type = AiSourceType::checklist, .title = title};
        item.sections = withText({section("subtitle", subtitle), section("items", joined(lines, "\n"))});
        builder.add(std::move(item), title, {title, subtitle}, {title, subtitle});
    }
}

// A wizard's texts as its screen shows them in `lang` (the stored Turkish where a translation is
// missing): the conclusions one per line; every node's question, information text and answers,
// one per line, and a blank line between two nodes, so that a node's answers and the next node's
// question are never read as one sentence.
void addWizards(AiSourceIndexBuilder &builder, const ContentCatalog &catalog, const QString &lang)
{
    for (const AssistantWizardPtr &wizard : catalog.wizards()) {
        const QString prefix = QStringLiteral("assistants.") + wizard->id + QLatin1Char('.');
        const QString title = tFallbackPlain(prefix + QStringLiteral("title"), wizard->title, lang);
        const QString subtitle = tFallbackPlain(prefix + QStringLiteral("subtitle"), wizard->subtitle, lang);
        // Both lists run over all nodes in their stored order, so the conclusions lose their tie
        // to the question that led to them.
        QStringList conclusions;
        QStringList questions;
        for (const DiagnosticNode &node : wizard->nodes) {
            QStringList lines{plainText(wizardQuestion(*wizard, node.id, lang))};
            if (const QString info = plainText(wizardInfo(*wizard, node.id, lang)); !info.isEmpty())
                lines.append(info);
            // An option is addressed by its position within the node, so label and conclusion are
            // asked for with the same number. An option without a conclusion adds its label only.
            for (int position = 0; position < node.options.size(); ++position) {
                lines.append(plainText(wizardOptionLabel(*wizard, node.id, position, lang)));
                if (const std::optional<QString> conclusion = wizardOptionConclusion(*wizard, node.id, position, lang))
                    conclusions.append(plainText(*conclusion));
            }
            // Two nodes with the answers A, B and C, D give "Q1\nA\nB" and "Q2\nC\nD", which are
            // joined below with an empty line between them.
            questions.append(joined(lines, "\n"));
        }
        AiIndexedItem item{.id = wizard->id, .type = AiSourceType::wizard, .title = title};
        item.sections = {section("subtitle", subtitle)};
        if (!conclusions.isEmpty())
            item.sections.append(section("conclusions", joined(conclusions, "\n")));
        if (!questions.isEmpty())
            item.sections.append(section("questions", joined(questions, "\n\n")));
        item.sections = withText(item.sections);
        builder.add(std::move(item), title, {title, subtitle}, {title, subtitle});
    }
}

} // namespace

// The order of the calls sets each item's place in items(), and the retriever relies on that order
// for equal candidates. The index can be changed only in here; callers get it as const.
std::shared_ptr<const AiSourceIndex> AiSourceIndex::build(const ContentCatalog &catalog, const QString &lang)
{
    auto index = std::make_shared<AiSourceIndex>();
    index->m_lang = lang;
    AiSourceIndexBuilder builder(*index);
    addFlowcharts(builder, catalog, lang);
    addDrugs(builder, catalog, lang);
    addCalculators(builder, catalog, lang);
    addMarketProducts(builder, catalog);
    addChecklists(builder, catalog, lang);
    addWizards(builder, catalog, lang);
    builder.finish();
    return index;
}

int AiSourceIndex::sectionWeight(const QString &name)
{
    // Filled on the first call and then shared. The kinds use one table, so "subtitle" weighs 5
    // for a checklist and a wizard alike.
    static const QHash<QString, int> weights = {
        {QStringLiteral("overview"), 6},
        {QStringLiteral("initialAssessment"), 6},
        {QStringLiteral("decisionPoints"), 4},
        {QStringLiteral("management"), 3},
        {QStringLiteral("disposition"), 2},
        {QStringLiteral("keyPearls"), 2},
        {QStringLiteral("indications"), 6},
        {QStringLiteral("dosing"), 3},
        {QStringLiteral("contraindications"), 3},
        {QStringLiteral("monitoring"), 2},
        {QStringLiteral("mechanism"), 1},
        {QStringLiteral("sideEffects"), 1},
        {QStringLiteral("interactions"), 1},
        {QStringLiteral("subtitle"), 5},
        {QStringLiteral("items"), 3},
        {QStringLiteral("conclusions"), 5},
        {QStringLiteral("questions"), 4},
        {QStringLiteral("description"), 6},
        {QStringLiteral("inputs"), 4},
        {QStringLiteral("activeIngredient"), 6},
        {QStringLiteral("atcCode"), 2},
        {QStringLiteral("barcode"), 2},
    };
    return weights.value(name, 1);
}

QList<std::uint32_t> AiSourceIndex::wordsMatching(QStringView form) const
{
    QList<std::uint32_t> words;
    // A short form would be the start of too many unrelated words, so it has to be the whole word:
    // "renal" finds "renal" alone, "kidney" also "kidneys". An empty form finds nothing, as no
    // empty word is ever entered.
    if (form.size() < 6) {
        const auto found = m_wordIds.find(form);
        if (found != m_wordIds.end())
            words.append(found->second);
        return words;
    }
    // Words with the same start lie side by side in sorted order, and the first one not less than
    // the form begins that run. With "cardiac", "cardiology", "cardiopathy", "caries" the form
    // "cardio" starts at "cardiology", takes two words and stops at "caries". The comparison must
    // order words as finish() did.
    auto at = std::lower_bound(m_sortedWords.begin(), m_sortedWords.end(), form,
                               [this](std::uint32_t id, QStringView f) { return QStringView(m_words[id]) < f; });
    for (; at != m_sortedWords.end() && QStringView(m_words[*at]).startsWith(form); ++at)
        words.append(*at);
    return words;
}

} // namespace clinova
