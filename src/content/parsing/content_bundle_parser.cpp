/*
 * Turns a decoded content bundle into a ContentBundle, or throws at the first value that breaks
 * the format. parseMap checks the schema version and section names, has one reader per section
 * build the typed items, and then lets LocaleCompleteness test the translations against those
 * items. Only after that is the translation tree moved into the result, followed by the deletions
 * and, on request, the link check. The JSON tree is used up on the way: readSection clears each
 * element after reading it, so the readers must copy out whatever they keep.
 */
#include "content/parsing/content_bundle_parser.h"

#include "calculators/all_calculators.h"
#include "content/items/content_colors.h"
#include "content/items/content_id.h"
#include "content/parsing/content_link_validator.h"
#include "content/parsing/bundle_fields.h"
#include "base/iso_date_time.h"
#include "content/parsing/json_decode.h"
#include "base/json_member_lookup.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>

#include <array>
#include <map>
#include <memory>

namespace clinova {

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bundle_fields;

// ---- item readers ---------------------------------------------------------------------------

CalculatorContentOverride readCalculator(const Json &object)
{
    // The id is the one value taken from the entry. It has to name a calculator the program
    // already defines, so a bundle can override calculators but not add new ones.
    const QString id = requiredString(object, "id", QStringLiteral("items.calculators[].id"));
    if (!isCalculatorDefined(id))
        fail(u"Remote calculator override references unknown calculator "_s + quoted(id) + u'.');
    return {id};
}

// Fields are read in a fixed order and the first bad one throws, so a drug with several faults
// reports just one of them. Nothing half-filled gets out, because the shared pointer is returned
// only at the end.
DrugPtr readDrug(const Json &object)
{
    // Builds the path used in messages, such as "items.drugs[].dosing". It names the field but not
    // the position of the drug in the list.
    const auto path = [](const char16_t *key) { return u"items.drugs[]."_s + QString::fromUtf16(key); };
    auto drug = std::make_shared<Drug>();
    drug->id = requiredId(object, path(u"id"));
    drug->category = requiredString(object, "category", path(u"category"));
    // Link markup is removed from the short display texts, so "[Aspirin](x)" is stored as
    // "Aspirin". The long texts below go through requiredString instead and keep their markup and
    // outer spaces.
    drug->subcategory = requiredPlainText(object, "subcategory", path(u"subcategory"));
    drug->genericName = requiredPlainText(object, "genericName", path(u"genericName"));
    drug->brandNames = stringList(member(object, "brandNames"), path(u"brandNames"));
    drug->searchAliases = stringList(member(object, "searchAliases"), path(u"searchAliases"));
    drug->indications = requiredString(object, "indications", path(u"indications"));
    drug->dosing = requiredString(object, "dosing", path(u"dosing"));
    drug->monitoring = requiredString(object, "monitoring", path(u"monitoring"));
    drug->contraindications = requiredString(object, "contraindications", path(u"contraindications"));
    drug->sideEffects = requiredString(object, "sideEffects", path(u"sideEffects"));
    drug->interactions = requiredString(object, "interactions", path(u"interactions"));
    drug->mechanism = requiredString(object, "mechanism", path(u"mechanism"));
    drug->reference = requiredString(object, "reference", path(u"reference"));
    drug->referenceUrl = requiredString(object, "referenceUrl", path(u"referenceUrl"));
    // A drug's reference address is mandatory, so a bad one fails the bundle. Flowcharts,
    // checklists and wizards use optionalHttpsUrl, which drops a bad address and carries on.
    if (!isHttpsUrl(drug->referenceUrl))
        fail(QStringLiteral("Invalid URL at \"items.drugs[].referenceUrl\": must be an https:// URL."));
    drug->clinicalTags = stringList(member(object, "clinicalTags"), path(u"clinicalTags"));
    drug->spotNote = optionalString(member(object, "spotNote"));
    return drug;
}

ClinicalFlowchartPtr readFlowchart(const Json &object)
{
    const auto path = [](const char16_t *key) { return u"items.flowcharts[]."_s + QString::fromUtf16(key); };
    auto flowchart = std::make_shared<ClinicalFlowchart>();
    flowchart->category = requiredString(object, "category", path(u"category"));
    // The colour is derived from the category and is not read from the bundle, so the category has
    // to be read first.
    flowchart->color = flowchartCategoryColor(flowchart->category);
    flowchart->id = requiredId(object, path(u"id"));
    flowchart->keywords = stringList(member(object, "keywords"), path(u"keywords"));
    flowchart->title = requiredPlainText(object, "title", path(u"title"));
    flowchart->subtitle = requiredPlainText(object, "subtitle", path(u"subtitle"));
    flowchart->overview = requiredString(object, "overview", path(u"overview"));
    flowchart->initialAssessment = requiredString(object, "initialAssessment", path(u"initialAssessment"));
    flowchart->decisionPoints = requiredString(object, "decisionPoints", path(u"decisionPoints"));
    flowchart->management = requiredString(object, "management", path(u"management"));
    flowchart->disposition = requiredString(object, "disposition", path(u"disposition"));
    flowchart->keyPearls = requiredString(object, "keyPearls", path(u"keyPearls"));
    flowchart->reference = requiredString(object, "reference", path(u"reference"));
    // An absent value, a value that is not a string and an address that is not https all leave
    // this field unset without an error.
    flowchart->referenceUrl = optionalHttpsUrl(member(object, "referenceUrl"));
    return flowchart;
}

ChecklistItem readFinding(const NamedEntry &entry)
{
    const Json &object = *entry.object;
    ChecklistItem item;
    // The id is settled first because the paths of the other fields contain it: a missing title of
    // finding "skin" is reported at "items.checklists[].items.skin.title".
    item.id = entryId(entry, QStringLiteral("Invalid checklist item id \"%1\"."));
    const QString prefix = u"items.checklists[].items."_s + item.id + u'.';
    item.title = requiredString(object, "title", prefix + u"title"_s);
    item.defaultText = requiredString(object, "defaultText", prefix + u"defaultText"_s);
    item.pathologicalText = requiredString(object, "pathologicalText", prefix + u"pathologicalText"_s);
    item.pathDescription = optionalString(member(object, "pathDescription"));
    // An absent key leaves the field at its default, while an explicit null assigns an empty list.
    // A single string is accepted as a list of one.
    if (const Json *hints = member(object, "hints"))
        item.hints = stringList(hints, prefix + u"hints"_s);
    item.section = optionalString(member(object, "section"));
    return item;
}

ChecklistHeaderField readHeaderField(const NamedEntry &entry)
{
    ChecklistHeaderField field;
    field.id = entryId(entry, QStringLiteral("Invalid checklist report header id \"%1\"."));
    field.label = requiredString(*entry.object, "label", u"items.checklists[].reportHeader."_s + field.id + u".label"_s);
    return field;
}

// An absent or null style means bulleted. The name is compared exactly as written, so an empty
// text, "Prose" or " prose" fails instead of falling back to the default.
ChecklistOutputStyle readOutputStyle(const Json *value)
{
    const std::optional<QString> name = optionalString(value);
    if (!name || *name == u"bulleted")
        return ChecklistOutputStyle::bulleted;
    if (*name == u"prose")
        return ChecklistOutputStyle::prose;
    fail(u"Unknown checklist outputStyle "_s + quoted(*name) + u'.');
}

AssistantChecklistPtr readChecklist(const Json &object)
{
    const auto path = [](const char16_t *key) { return u"items.checklists[]."_s + QString::fromUtf16(key); };
    auto checklist = std::make_shared<AssistantChecklist>();
    checklist->category = requiredString(object, "category", path(u"category"));
    checklist->id = requiredId(object, path(u"id"));
    checklist->color = assistantCategoryColor(checklist->category);
    checklist->title = requiredPlainText(object, "title", path(u"title"));
    checklist->subtitle = requiredPlainText(object, "subtitle", path(u"subtitle"));
    // The findings are mandatory but may be empty: an empty list or object passes, while an absent
    // or null value fails inside entriesFromListOrMap. The entries point into the JSON tree and
    // are valid only while this element is still in place.
    const QList<NamedEntry> findings = entriesFromListOrMap(member(object, "items"), path(u"items"));
    checklist->items.reserve(findings.size());
    for (const NamedEntry &entry : findings)
        checklist->items.append(readFinding(entry));
    const Json *header = member(object, "reportHeader");
    // The header is optional, and entriesFromListOrMap rejects null, so absence has to be tested
    // before the call.
    if (!isNull(header)) {
        for (const NamedEntry &entry : entriesFromListOrMap(header, path(u"reportHeader")))
            checklist->reportHeader.append(readHeaderField(entry));
    }
    checklist->outputStyle = readOutputStyle(member(object, "outputStyle"));
    checklist->reference = requiredString(object, "reference", path(u"reference"));
    checklist->referenceUrl = optionalHttpsUrl(member(object, "referenceUrl"));
    checklist->imageUrl = optionalHttpsUrl(member(object, "imageUrl"));
    return checklist;
}

DiagnosticNode readNode(const NamedEntry &entry)
{
    const Json &object = *entry.object;
    DiagnosticNode node;
    node.id = entryId(entry, QStringLiteral("Invalid wizard node id \"%1\"."));
    const QString prefix = u"items.wizards[].nodes."_s + node.id + u'.';
    node.question = requiredString(object, "question", prefix + u"question"_s);
    node.info = optionalString(member(object, "info"));
    // An absent or null list gives a node without options. A null element inside the list is an
    // error, though, because asMap demands an object.
    if (const Json *options = listFrom(member(object, "options"), prefix + u"options"_s)) {
        node.options.reserve(qsizetype(options->size()));
        for (const Json &element : *options) {
            const Json &answer = asMap(&element, prefix + u"options[]"_s);
            DiagnosticOption option;
            option.label = requiredString(answer, "label", prefix + u"options[].label"_s);
            option.nextNodeId = optionalString(member(answer, "nextNodeId"));
            option.conclusion = optionalString(member(answer, "conclusion"));
            const Json *pathological = member(answer, "isPathological");
            // Anything but a JSON true counts as false here, including 1 and "true", and no error
            // is raised. The type test comes first because get<bool>() throws on other types.
            option.isPathological = pathological && pathological->is_boolean() && pathological->get<bool>();
            node.options.append(std::move(option));
        }
    }
    return node;
}

AssistantWizardPtr readWizard(const Json &object)
{
    const auto path = [](const char16_t *key) { return u"items.wizards[]."_s + QString::fromUtf16(key); };
    auto wizard = std::make_shared<AssistantWizard>();
    wizard->category = requiredString(object, "category", path(u"category"));
    // Maps a node id to its index in wizard->nodes. It finds repeated ids while the nodes are read
    // and later answers whether a link target exists.
    QHash<QString, qsizetype> position;
    for (const NamedEntry &entry : entriesFromListOrMap(member(object, "nodes"), path(u"nodes"))) {
        DiagnosticNode node = readNode(entry);
        const auto at = position.constFind(node.id);
        // A repeated id replaces the earlier node but keeps its place. Nodes a, b, a give two
        // nodes: index 0 holds the content of the second a, and index 1 holds b.
        if (at != position.cend()) {
            wizard->nodes[*at] = std::move(node);
        } else {
            // The size is taken before the append, which makes it the index the new node is about
            // to get. Swapping these two lines would shift each stored index by one.
            position.insert(node.id, wizard->nodes.size());
            wizard->nodes.append(std::move(node));
        }
    }
    wizard->startNodeId = requiredString(object, "startNodeId", path(u"startNodeId"));
    if (!position.contains(wizard->startNodeId))
        fail(u"Wizard startNodeId "_s + quoted(wizard->startNodeId) + u" is not present in nodes."_s);
    // Links are checked only after the last node has been read, since an option may point forward
    // to a node listed later. An option without nextNodeId is passed over.
    for (const DiagnosticNode &node : std::as_const(wizard->nodes)) {
        for (const DiagnosticOption &option : node.options) {
            if (option.nextNodeId && !position.contains(*option.nextNodeId))
                fail(u"Wizard option points to missing nextNodeId "_s + quoted(*option.nextNodeId) + u'.');
        }
    }
    wizard->id = requiredId(object, path(u"id"));
    wizard->color = assistantCategoryColor(wizard->category);
    wizard->title = requiredPlainText(object, "title", path(u"title"));
    wizard->subtitle = requiredPlainText(object, "subtitle", path(u"subtitle"));
    wizard->reference = requiredString(object, "reference", path(u"reference"));
    wizard->referenceUrl = optionalHttpsUrl(member(object, "referenceUrl"));
    return wizard;
}

// Whole-value patterns of market products; \d is ASCII only, letters and digits of the slug are
// Unicode classes.
bool matchesWhole(const QRegularExpression &pattern, const QString &text)
{
    // Nothing here forces a whole match; that comes from the \A and \z in the patterns. A pattern
    // without them would also accept a text that merely contains a match.
    return pattern.match(text).hasMatch();
}

MarketProductPtr readMarketProduct(const Json &object)
{
    // A capital letter and two digits, then optionally one or two capitals and up to two more
    // digits. "A10", "A10B" and "A10BA02" pass; "A1" and "a10" do not. The patterns are static, so
    // they are set up once and not for each product.
    static const QRegularExpression atcPattern(QStringLiteral("\\A[A-Z]\\d{2}(?:[A-Z]{1,2}\\d{0,2})?\\z"));
    static const QRegularExpression barcodePattern(QStringLiteral("\\A\\d{8,14}\\z"));
    static const QRegularExpression slugPattern(QStringLiteral("\\A[\\p{L}\\p{N},_-]+\\z"));

    auto product = std::make_shared<MarketProduct>();
    // Absent, null and blank all end up as an empty text, which skips the pattern test. The
    // barcode below is different: it stays unset in those cases.
    product->atcCode = optionalString(member(object, "atcCode")).value_or(QString()).trimmed();
    if (!product->atcCode.isEmpty() && !matchesWhole(atcPattern, product->atcCode))
        fail(u"Invalid ATC code "_s + quoted(product->atcCode) + u" at \"items.marketProducts[].atcCode\"."_s);
    product->barcode = optionalTrimmed(member(object, "barcode"));
    // The test sees the trimmed text, so spaces around the digits do no harm, but spaces or
    // hyphens between them fail.
    if (product->barcode && !matchesWhole(barcodePattern, *product->barcode))
        fail(u"Invalid barcode "_s + quoted(*product->barcode) + u" at \"items.marketProducts[].barcode\"."_s);
    product->linkedDrugId = optionalTrimmed(member(object, "linkedDrugId"));
    if (product->linkedDrugId && !isContentId(*product->linkedDrugId))
        fail(u"Invalid id "_s + quoted(*product->linkedDrugId) + u" at \"items.marketProducts[].linkedDrugId\"."_s);
    product->id = requiredId(object, QStringLiteral("items.marketProducts[].id"));
    // The prefix is required on top of the general id rules that requiredId has already applied.
    if (!product->id.startsWith(u"mp_"))
        fail(u"Market product id "_s + quoted(product->id)
             + u" must start with \"mp_\" \u2014 the source slug is read back out of it."_s);
    product->storedSourceSlug = optionalTrimmed(member(object, "sourceSlug"));
    if (product->storedSourceSlug && !matchesWhole(slugPattern, *product->storedSourceSlug))
        fail(u"Invalid slug "_s + quoted(*product->storedSourceSlug) + u" at \"items.marketProducts[].sourceSlug\"."_s);
    product->brandName = requiredPlainText(object, "brandName", QStringLiteral("items.marketProducts[].brandName"));
    product->activeIngredient = plainText(optionalString(member(object, "activeIngredient")).value_or(QString()));
    // An absent or null key leaves the field at its default. A blank one is stored as an empty
    // text, unlike the fields read through optionalTrimmed.
    if (const std::optional<QString> key = optionalString(member(object, "equivalenceKey")))
        product->equivalenceKey = key->trimmed();
    product->componentDrugIds =
        stringList(member(object, "componentDrugIds"), QStringLiteral("items.marketProducts[].componentDrugIds"));
    // One bad id rejects the whole bundle. The ids are tested as written, without trimming, and an
    // absent list simply has nothing to test.
    for (const QString &drugId : std::as_const(product->componentDrugIds)) {
        if (!isContentId(drugId))
            fail(u"Invalid component drug id "_s + quoted(drugId) + u" at \"items.marketProducts[].componentDrugIds\"."_s);
    }
    // Both derived texts are built from the cleaned values stored above, so link markup does not
    // get into sorting or searching. They have to be computed after those fields are set.
    product->sortKey = MarketProduct::sortKeyFor(product->brandName);
    product->searchText = MarketProduct::searchTextFor(product->brandName, product->activeIngredient,
                                                       product->atcCode, product->barcode);
    return product;
}

// Reads every element of one section; each element's tree is released once it has been read.
template<class Item, class Reader>
QList<Item> readSection(Json *items, const char *section, Reader read)
{
    // A missing "items" object, a missing section and a null section all give an empty list. Only
    // a section of another type is an error.
    QList<Item> result;
    if (!items)
        return result;
    const QString name = QString::fromLatin1(section);
    Json *list = listFrom(findMember(*items, section), u"items."_s + name);
    if (!list)
        return result;
    const QString elementPath = u"items."_s + name + u"[]"_s;
    result.reserve(qsizetype(list->size()));
    // The loop variable is a mutable reference because the element is overwritten below. The
    // reader gets it as a const object, after asMap has refused null and other types.
    for (Json &element : *list) {
        result.append(read(asMap(&element, elementPath)));
        // Frees the element's subtree at once, so the JSON and the finished items of a large
        // section are not both held in full. References into the element are dead from here on,
        // and a section can be read only once: a second pass would find nulls and fail.
        element = nullptr;
    }
    return result;
}

// ---- locale completeness ----------------------------------------------------------------------

constexpr std::array<const char *, 3> kRequiredLanguages = {"tr", "en", "de"};

// Collects the name of each entry in a table of localized texts at compile time, in table order.
// The check for required translations thus follows the item type's own table, and a text added
// there becomes required in each checked language without a change here.
template <class Item, std::size_t N>
constexpr std::array<const char *, N> namesOf(const std::array<LocalizedText<Item>, N> &texts)
{
    std::array<const char *, N> names{};
    for (std::size_t i = 0; i < N; ++i)
        names[i] = texts[i].name;
    return names;
}

constexpr auto kDrugTextNames = namesOf(kDrugLocalizedTexts);
constexpr auto kFlowchartTextNames = namesOf(kFlowchartLocalizedTexts);

// Checks that each item which needs translations has them in each required language. It copies
// nothing and only refers to the translations and the items, so it must run while both are in
// place: after the sections are read and before parseMap moves the translations away.
class LocaleCompleteness
{
public:
    LocaleCompleteness(const Json *localizations, const ContentBundleItems &items)
        : m_localizations(localizations), m_items(items)
    {
    }

    void check() const
    {
        // Market products are left out on purpose of this test, as no translations are looked up
        // for them: a bundle with nothing else may omit "localizations".
        const bool noItems = m_items.calculators.isEmpty() && m_items.drugs.isEmpty() && m_items.flowcharts.isEmpty()
                             && m_items.checklists.isEmpty() && m_items.wizards.isEmpty();
        // If translations are present without items, the languages are still checked, so an object
        // holding just "en" fails for the missing "tr".
        if (noItems && (!m_localizations || m_localizations->empty()))
            return;
        for (const char *lang : kRequiredLanguages)
            checkLanguage(lang);
    }

private:
    // The sections of one language, each looked up (and indexed) once, when an item needs it.
    class Language
    {
    public:
        // Keeps a reference to the language's object, which therefore has to outlive this helper;
        // checkLanguage creates it on the stack for one language at a time.
        Language(const Json &object, QString lang) : m_object(object), m_lang(std::move(lang)) {}

        const QString &lang() const { return m_lang; }

        // A section is looked up when the first item asks for it, so a bundle without drugs needs
        // no "drugs" section in its translations. The returned reference stays valid while further
        // sections are added, since each lookup sits in its own allocation.
        const JsonMemberLookup &section(const char *name)
        {
            // The map key is a view of the given name and not a copy, so callers must pass text
            // that outlives this object, such as the literals used below.
            auto &slot = m_sections[name];
            if (!slot) {
                const Json *value = findMember(m_object, name);
                if (isNull(value))
                    fail(u"Missing localization section \""_s + QString::fromLatin1(name) + u"\"."_s);
                if (!value->is_object())
                    fail(u"Expected object \"localizations."_s + QString::fromLatin1(name) + u"\"."_s);
                slot = std::make_unique<JsonMemberLookup>(*value);
            }
            return *slot;
        }

    private:
        const Json &m_object;
        QString m_lang;
        std::map<std::string_view, std::unique_ptr<JsonMemberLookup>> m_sections;
    };

    // Keeps two faults apart in the messages: an absent or null entry is missing, while a text or
    // a list in its place is of the wrong type.
    static const Json &requireEntry(const Json *entry, const QString &path)
    {
        if (isNull(entry))
            fail(u"Missing localized entry "_s + quoted(path) + u'.');
        if (!entry->is_object())
            fail(u"Expected object "_s + quoted(path) + u'.');
        return *entry;
    }

    // Fields: a list of key names (a braced list, or an item type's names).
    template <class Fields = std::initializer_list<const char *>>
    static void requireFields(const Json &entry, const QString &path, const Fields &fields)
    {
        // Fields are tested in the order given and the first absent, non-string or blank one is
        // reported. Further keys in the entry are ignored.
        for (const char *field : fields) {
            const Json *value = findMember(entry, field);
            if (!value || !value->is_string() || isBlank(value->get_ref<const std::string &>()))
                fail(u"Missing localized string \""_s + path + u'.' + QString::fromLatin1(field) + u"\"."_s);
        }
    }

    // Gives paths such as "localizations.tr.drugs.abc" for the language tr, the section drugs and
    // the id abc.
    static QString entryPath(const Language &language, const char *section, const QString &id)
    {
        return u"localizations."_s + language.lang() + u'.' + QString::fromLatin1(section) + u'.' + id;
    }

    // The entry of an item id in a section, with its required fields.
    template <class Fields = std::initializer_list<const char *>>
    static const Json &requireItem(Language &language, const char *section, const QString &id, const Fields &fields)
    {
        const JsonMemberLookup &lookup = language.section(section);
        const Json *entry = lookup.find(id.toStdString());
        // The usual case, a complete entry, is settled without building a path text. Only on
        // failure is the path made and the same test repeated to throw the exact message. hasAll
        // and requireFields must therefore apply the same rule: if hasAll were stricter, a faulty
        // entry would be returned without an error.
        if (!entry || !entry->is_object() || !hasAll(*entry, fields)) {
            const QString path = entryPath(language, section, id);
            requireFields(requireEntry(entry, path), path, fields);
        }
        return *entry;
    }

    template <class Fields>
    static bool hasAll(const Json &entry, const Fields &fields)
    {
        for (const char *field : fields) {
            const Json *value = findMember(entry, field);
            if (!value || !value->is_string() || isBlank(value->get_ref<const std::string &>()))
                return false;
        }
        return true;
    }

    // A nested object of an entry ("items", "reportHeader", "nodes", "options").
    static const Json &requireNested(const Json &entry, const char *key, const QString &missing, const QString &path)
    {
        // The caller supplies the message for an absent or null value, and the path is used when
        // the value is not an object. The result points into the translation tree.
        const Json *value = findMember(entry, key);
        if (isNull(value))
            fail(missing);
        if (!value->is_object())
            fail(u"Expected object "_s + quoted(path) + u'.');
        return *value;
    }

    static void requireNestedEntry(const JsonMemberLookup &lookup, const QString &id, const QString &path,
                                   std::initializer_list<const char *> fields)
    {
        const Json *entry = lookup.find(id.toStdString());
        requireFields(requireEntry(entry, path), path, fields);
    }

    void checkLanguage(const char *code) const
    {
        const QString lang = QString::fromLatin1(code);
        // Without any translations the pointer is null, and the first required language is then
        // reported as a missing locale.
        const Json *object = m_localizations ? findMember(*m_localizations, code) : nullptr;
        if (isNull(object))
            fail(u"Missing required locale "_s + quoted(lang) + u'.');
        if (!object->is_object())
            fail(u"Expected object \"localizations."_s + lang + u"\"."_s);
        Language language(*object, lang);

        // The check runs from the items to the translations, so entries for ids that the bundle
        // does not contain go unnoticed. Checklists and wizards need their own methods because
        // they hold nested texts.
        for (const CalculatorContentOverride &calculator : m_items.calculators)
            requireItem(language, "calcs", calculator.id, {"title", "short", "desc"});
        for (const DrugPtr &drug : m_items.drugs)
            requireItem(language, "drugs", drug->id, kDrugTextNames);
        for (const ClinicalFlowchartPtr &flowchart : m_items.flowcharts)
            requireItem(language, "flowcharts", flowchart->id, kFlowchartTextNames);
        for (const AssistantChecklistPtr &checklist : m_items.checklists)
            checkChecklist(language, *checklist);
        for (const AssistantWizardPtr &wizard : m_items.wizards)
            checkWizard(language, *wizard);
    }

    static void checkChecklist(Language &language, const AssistantChecklist &checklist)
    {
        // Checklists and wizards share the "assistants" section and are told apart there by id
        // alone.
        const Json &entry = requireItem(language, "assistants", checklist.id, {"title", "subtitle"});
        const QString path = entryPath(language, "assistants", checklist.id);
        // The "items" object is required even if the checklist has no findings. Indexing it once
        // serves all the lookups in the loop below.
        const JsonMemberLookup findings(requireNested(
            entry, "items", u"Missing localized checklist items for "_s + checklist.id + u'.', path + u".items"_s));
        for (const ChecklistItem &item : checklist.items)
            requireNestedEntry(findings, item.id, path + u".items."_s + item.id, {"title", "defaultText", "pathologicalText"});
        // A translated header is demanded only if the checklist itself has header fields, so this
        // return has to come before "reportHeader" is looked up.
        if (checklist.reportHeader.isEmpty())
            return;
        const JsonMemberLookup header(requireNested(entry, "reportHeader",
                                                    u"Missing localized report header for "_s + checklist.id + u'.',
                                                    path + u".reportHeader"_s));
        for (const ChecklistHeaderField &field : checklist.reportHeader)
            requireNestedEntry(header, field.id, path + u".reportHeader."_s + field.id, {"label"});
    }

    static void checkWizard(Language &language, const AssistantWizard &wizard)
    {
        const Json &entry = requireItem(language, "assistants", wizard.id, {"title", "subtitle"});
        const QString path = entryPath(language, "assistants", wizard.id);
        const JsonMemberLookup nodes(requireNested(entry, "nodes", u"Missing localized wizard nodes for "_s + wizard.id + u'.',
                                                   path + u".nodes"_s));
        for (const DiagnosticNode &node : wizard.nodes) {
            const QString nodePath = path + u".nodes."_s + node.id;
            const Json *nodeEntry = nodes.find(node.id.toStdString());
            const Json &nodeObject = requireEntry(nodeEntry, nodePath);
            // A translated info text is required exactly when the node has one. Since
            // optionalString keeps blank texts, an empty info in the node counts as present and
            // still calls for a non-blank translation.
            if (node.info)
                requireFields(nodeObject, nodePath, {"question", "info"});
            else
                requireFields(nodeObject, nodePath, {"question"});
            // Each node needs an "options" object in its translation; for a node without options
            // it may be empty.
            const JsonMemberLookup options(requireNested(nodeObject, "options",
                                                         u"Missing localized wizard options for "_s + wizard.id + u'.'
                                                             + node.id + u'.',
                                                         nodePath + u".options"_s));
            // Options have no id, so their translations are keyed by position, counted from 0: the
            // second option of node n1 is looked up as "1" and reported at a path ending in
            // ".nodes.n1.options.1". Reordering a node's options therefore means renumbering the
            // keys in each language.
            for (qsizetype i = 0; i < node.options.size(); ++i) {
                const QString position = QString::number(i);
                const QString optionPath = nodePath + u".options."_s + position;
                if (node.options[i].conclusion)
                    requireNestedEntry(options, position, optionPath, {"label", "conclusion"});
                else
                    requireNestedEntry(options, position, optionPath, {"label"});
            }
        }
    }

    const Json *m_localizations;
    const ContentBundleItems &m_items;
};

// ---- deletions --------------------------------------------------------------------------------

QList<ContentDeletion> readDeletions(const Json *value)
{
    QList<ContentDeletion> deletions;
    // An absent or null list means that nothing is deleted.
    const Json *list = listFrom(value, QStringLiteral("deletedIds"));
    if (!list)
        return deletions;
    for (const Json &entry : *list) {
        if (entry.is_string()) {
            // The short form is one text with exactly one colon: "drug:abc" gives the type "drug"
            // and the id "abc". With no colon, or with two as in "a:b:c", the entry falls through
            // to asMap, which rejects it because it is not an object.
            const QStringList parts = fromUtf8(entry.get_ref<const std::string &>()).split(u':');
            if (parts.size() == 2) {
                deletions.append({parts[0], parts[1]});
                continue;
            }
        }
        const Json &object = asMap(&entry, QStringLiteral("deletedIds[]"));
        ContentDeletion deletion;
        deletion.type = requiredString(object, "type", QStringLiteral("deletedIds[].type"));
        deletion.id = requiredId(object, QStringLiteral("deletedIds[].id"));
        deletions.append(deletion);
    }
    return deletions;
}

// The section names parseMap accepts. They have to match its readSection calls: a name listed here
// without a call would be accepted and its content silently ignored, while a section read there
// but not listed here would be refused.
constexpr std::array<const char *, 6> kSections = {"calculators", "drugs",   "flowcharts",
                                                   "checklists",  "wizards", "marketProducts"};

} // namespace

// The tree is taken by value because parsing empties it; a caller that needs its document
// afterwards must pass a copy. Each failure leaves by exception, so no partly filled bundle is
// returned.
ContentBundle ContentBundleParser::parseMap(Json root, LinkCheck links) const
{
    if (!root.is_object())
        fail(QStringLiteral("Bundle root must be an object."));

    // The schema version.
    const Json *schema = findMember(root, "schemaVersion");
    if (!schema || !schema->is_number_integer())
        fail(QStringLiteral("Missing integer \"schemaVersion\"."));
    // The value is compared in the type it is stored in. For an unsigned value the supported
    // version must first be non-negative, because converting -1 to unsigned gives
    // 18446744073709551615, which a bundle could then match.
    const bool supported = schema->is_number_unsigned()
                               ? m_supportedSchemaVersion >= 0
                                     && schema->get<std::uint64_t>() == std::uint64_t(m_supportedSchemaVersion)
                               : schema->get<std::int64_t>() == m_supportedSchemaVersion;
    if (!supported)
        fail(u"Unsupported schemaVersion "_s + QString::fromStdString(schema->dump()) + u'.');

    // Only known item sections, checked before any section is read.
    Json *items = const_cast<Json *>(optionalMap(findMember(root, "items"), QStringLiteral("items")));
    // An absent or null "items" is allowed. Each section then comes out empty, and the bundle may
    // still carry translations or deletions.
    if (items) {
        for (const auto &[key, value] : items->get_ref<const Json::object_t &>()) {
            if (std::find(kSections.begin(), kSections.end(), std::string_view(key)) == kSections.end())
                fail(u"Unsupported content item section "_s + quoted(fromUtf8(key)) + u'.');
        }
    }

    // The sections, in a fixed order.
    ContentBundle::Fields fields;
    ContentBundleItems &parsed = fields.items;
    // The order of these calls decides which fault is reported when several sections are bad. Each
    // call clears the elements it has read, so nothing below may look at them in the tree again.
    parsed.calculators = readSection<CalculatorContentOverride>(items, "calculators", readCalculator);
    parsed.drugs = readSection<DrugPtr>(items, "drugs", readDrug);
    parsed.flowcharts = readSection<ClinicalFlowchartPtr>(items, "flowcharts", readFlowchart);
    parsed.checklists = readSection<AssistantChecklistPtr>(items, "checklists", readChecklist);
    parsed.wizards = readSection<AssistantWizardPtr>(items, "wizards", readWizard);
    parsed.marketProducts = readSection<MarketProductPtr>(items, "marketProducts", readMarketProduct);

    // The translations and their completeness.
    Json *localizations =
        const_cast<Json *>(optionalMap(findMember(root, "localizations"), QStringLiteral("localizations")));
    // Needs the finished items from the sections above and the translations still in the tree, so
    // it has to stay between the reading and the move further down.
    LocaleCompleteness(localizations, parsed).check();

    // Version, generation time, minimum app version.
    fields.contentVersion = requiredString(root, "contentVersion", QStringLiteral("contentVersion"));
    const Json *generatedAt = findMember(root, "generatedAt");
    // Absent or null leaves the time unset. A value that is present must be a non-blank text that
    // reads as a date; a blank one is an error here.
    if (!isNull(generatedAt)) {
        if (!generatedAt->is_string() || isBlank(generatedAt->get_ref<const std::string &>()))
            fail(QStringLiteral("Expected ISO date \"generatedAt\"."));
        fields.generatedAt = parseIsoDateTime(fromUtf8(generatedAt->get_ref<const std::string &>()));
        if (!fields.generatedAt)
            fail(QStringLiteral("Invalid ISO date \"generatedAt\"."));
    }
    // Called for its check alone: a value that is neither null nor a string fails the bundle, and
    // the text itself is dropped.
    optionalString(findMember(root, "minAppVersion"));

    // The overlay is moved out of the document, which the parser owns.
    if (localizations && !localizations->empty())
        fields.localizations = std::make_shared<Json>(std::move(*localizations));

    // Deletions, checksum.
    fields.deletions = readDeletions(findMember(root, "deletedIds"));
    optionalString(findMember(root, "checksum"));

    // The fields are moved into the bundle, so neither fields nor parsed, which refers to a part
    // of it, may be used after this line.
    ContentBundle bundle(std::move(fields));
    // Links are checked last because the validator takes the complete bundle, together with the
    // bundled catalogue. A caller of parseMap can leave this step out through the links argument.
    if (links == LinkCheck::validate)
        ContentLinkValidator::validateBundle(bundle, ContentCatalog::bundled());
    return bundle;
}

// The entry point for raw text: it always asks for the link check, and it moves the decoded tree
// into parseMap so that a large document is not copied.
ContentBundle ContentBundleParser::parseJson(std::string_view utf8) const
{
    Json root = decodeJson(utf8);
    if (!root.is_object())
        fail(QStringLiteral("Bundle root must be an object."));
    return parseMap(std::move(root), LinkCheck::validate);
}

} // namespace clinova
