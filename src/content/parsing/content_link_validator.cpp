/*
 * Checks the internal links in the markdown texts of a group of bundles and merges the bundles
 * into a catalogue when all links hold. The items are merged first, so a link may point at the
 * base catalogue or at another bundle of the group. LinkChecker takes the ids from that merged
 * catalogue; the item functions and OverlayWalk then feed it texts together with a way to name
 * their place. Messages pile up over the whole run, and a single exception carries them all. Only
 * a run without messages goes on to merge the overlays.
 */
#include "content/parsing/content_link_validator.h"

#include "content/items/content_id.h"
#include "text/markdown_syntax.h"

#include <QHash>
#include <QSet>

#include <array>
#include <variant>
#include <vector>

namespace clinova {

using namespace Qt::Literals::StringLiterals;

namespace {

using Json = nlohmann::ordered_json;

// The position in this array is the kind number used throughout: internalKind returns it, and the
// id sets in LinkChecker are indexed by it. The names also serve as the type names passed to
// idsForType.
constexpr std::array<std::u16string_view, 6> kInternalKinds = {u"drug",   u"calc",      u"wizard",
                                                                u"exam",   u"checklist", u"flowchart"};

// The size is passed along, so a text with an embedded zero character is not cut short.
QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The position of the target's kind in kInternalKinds when it starts with an internal prefix
// ("drug:" ...), else -1.
int internalKind(QStringView target)
{
    // The colon right after the name settles the match: "drug:x" gives 0, while "drugs:x" has an
    // "s" at position 4 and gives -1. The size test keeps that index in range. Case matters, so
    // "Drug:x" is not internal.
    for (std::size_t i = 0; i < kInternalKinds.size(); ++i) {
        const QStringView name(kInternalKinds[i].data(), qsizetype(kInternalKinds[i].size()));
        if (target.size() > name.size() && target.startsWith(name) && target[name.size()] == u':')
            return int(i);
    }
    return -1;
}

// Checks the links of texts against the ids of one catalogue and collects the messages.
class LinkChecker
{
public:
    explicit LinkChecker(const ContentCatalog &catalog)
    {
        // The views point into the strings held by m_ids, so those sets must stay unchanged for as
        // long as the views are used. std::as_const keeps the loop from detaching the set.
        for (std::size_t i = 0; i < kInternalKinds.size(); ++i) {
            m_ids[i] = catalog.idsForType(QStringView(kInternalKinds[i].data(), qsizetype(kInternalKinds[i].size())));
            for (const QString &id : std::as_const(m_ids[i]))
                m_idViews[i].insert(QStringView(id));
        }
    }

    // Checks one text; `path()` gives its path when a message needs it.
    template<class PathFn>
    void checkLazy(const QString &text, PathFn &&path)
    {
        // A link needs a "[", so most plain texts can skip the regular expression.
        if (!text.contains(u'['))
            return;
        QRegularExpressionMatchIterator links = markdownLink().globalMatch(text);
        while (links.hasNext()) {
            const QRegularExpressionMatch link = links.next();
            // Group 1 of the match is the label and group 2 the target. Spaces around the target
            // are dropped before its kind is looked up.
            const QStringView target = link.capturedView(2).trimmed();
            const int kind = internalKind(target);
            // Targets without an internal prefix, such as web addresses, are not judged here.
            if (kind < 0)
                continue;
            // Each link yields at most one message: with an empty label its target is not examined
            // further.
            if (link.capturedView(1).trimmed().isEmpty()) {
                m_messages.append(path() + u" contains an empty internal link label."_s);
                continue;
            }
            // Skips the kind and its colon: for "drug:abc" the kind has 4 characters, so the id
            // starts at 5 and is "abc". A bare "drug:" gives an empty id.
            const QStringView id = target.sliced(kInternalKinds[std::size_t(kind)].size() + 1);
            // The form of the id is tested before the lookup, so a malformed id is reported as
            // invalid rather than as missing.
            if (!isContentId(id))
                m_messages.append(path() + u" contains invalid internal link target \""_s + target.toString() + u"\"."_s);
            else if (!m_idViews[std::size_t(kind)].contains(id))
                m_messages.append(path() + u" points to missing internal target \""_s + target.toString() + u"\"."_s);
        }
    }

    void check(const QString &text, const QString &path)
    {
        checkLazy(text, [&path] { return path; });
    }

    void check(const std::optional<QString> &text, const QString &path)
    {
        if (text)
            check(*text, path);
    }

    // In the order of the checks; the same broken link in two texts gives two messages.
    const QStringList &messages() const { return m_messages; }

private:
    // The ids per kind of kInternalKinds, and views of them for lookups without copies.
    std::array<QSet<QString>, kInternalKinds.size()> m_ids;
    std::array<QSet<QStringView>, kInternalKinds.size()> m_idViews;
    QStringList m_messages;
};

// Walks every text of an overlay tree; the path of a text ("localizations.<lang>.a.b.0") is
// built only when a message needs it.
class OverlayWalk
{
public:
    explicit OverlayWalk(LinkChecker &checker) : m_checker(checker) {}

    // Keeps only a pointer to the language, so the string must outlive the call. The parts are
    // cleared so that one walker can serve several trees.
    void walk(const Json &value, const std::string &lang)
    {
        m_parts.clear();
        m_lang = &lang;
        visit(value);
    }

private:
    using Part = std::variant<const std::string *, std::size_t>;

    // While a value is visited, m_parts holds the steps from the root of the tree down to it. Each
    // push is matched by a pop after the child, which path() relies on.
    void visit(const Json &value)
    {
        switch (value.type()) {
        case Json::value_t::string: {
            const std::string &text = value.get_ref<const std::string &>();
            // The search runs on the raw UTF-8, where the byte of "[" cannot occur inside a
            // multi-byte character. Texts without one are spared the conversion to QString.
            if (text.find('[') != std::string::npos)
                m_checker.checkLazy(fromUtf8(text), [this] { return path(); });
            break;
        }
        case Json::value_t::object:
            for (const auto &[key, child] : value.get_ref<const Json::object_t &>()) {
                // Stores the address of the key instead of a copy, which holds because the tree is
                // not changed during the walk.
                m_parts.emplace_back(&key);
                visit(child);
                m_parts.pop_back();
            }
            break;
        case Json::value_t::array: {
            std::size_t position = 0;
            for (const Json &child : value) {
                m_parts.emplace_back(position++);
                visit(child);
                m_parts.pop_back();
            }
            break;
        }
        // Numbers, booleans and null carry no text to check.
        default:
            break;
        }
    }

    // For language "de" and the parts "drugs", "x1" and 0 this gives
    // "localizations.de.drugs.x1.0". It is correct only while visit is at the text in question, so
    // it is called from within checkLazy and not kept for later.
    QString path() const
    {
        QString text = u"localizations."_s + fromUtf8(*m_lang);
        for (const Part &part : m_parts) {
            text += u'.';
            if (const auto *key = std::get_if<const std::string *>(&part))
                text += fromUtf8(**key);
            else
                text += QString::number(std::get<std::size_t>(part));
        }
        return text;
    }

    LinkChecker &m_checker;
    const std::string *m_lang = nullptr;
    std::vector<Part> m_parts;
};

// Checks the overlay texts of an item (its table) and its reference.
template <class Item, std::size_t N>
void checkItem(LinkChecker &checker, const Item &item, const char *section,
               const std::array<LocalizedText<Item>, N> &texts)
{
    const auto field = [&](const QString &text, const char *name) {
        checker.checkLazy(text, [&] {
            return QString::fromLatin1(section) + u'.' + item.id + u'.' + QString::fromLatin1(name);
        });
    };
    // Each table entry pairs a pointer to a text member with the name used in the path, so a text
    // added to the table is checked without a change here.
    for (const LocalizedText<Item> &text : texts)
        field(item.*text.text, text.name);
    field(item.reference, "reference");
}

void checkChecklist(LinkChecker &checker, const AssistantChecklist &checklist)
{
    // Path -> text in insertion order: when two findings share an id, the later text takes the
    // earlier one's place.
    QList<std::pair<QString, QString>> texts;
    // Maps a path to its index in `texts`. If title, subtitle and reference are present, the first
    // item's title gets index 3; a second item with the same id overwrites the text at index 3,
    // and only that later text is checked. An absent later text leaves the earlier one in place.
    QHash<QString, qsizetype> position;
    const auto put = [&](const QString &path, const std::optional<QString> &text) {
        if (!text)
            return;
        const auto at = position.constFind(path);
        if (at != position.cend()) {
            texts[*at].second = *text;
        } else {
            // The size is read before the append, so it is the index the new entry is about to
            // get.
            position.insert(path, texts.size());
            texts.append({path, *text});
        }
    };
    const QString prefix = u"assistants."_s + checklist.id + u'.';
    put(prefix + u"title"_s, checklist.title);
    put(prefix + u"subtitle"_s, checklist.subtitle);
    put(prefix + u"reference"_s, checklist.reference);
    for (const ChecklistItem &item : checklist.items) {
        const QString itemPrefix = prefix + u"items."_s + item.id + u'.';
        put(itemPrefix + u"title"_s, item.title);
        put(itemPrefix + u"defaultText"_s, item.defaultText);
        put(itemPrefix + u"pathologicalText"_s, item.pathologicalText);
        put(itemPrefix + u"pathDescription"_s, item.pathDescription);
        put(itemPrefix + u"section"_s, item.section);
        if (item.hints) {
            for (qsizetype i = 0; i < item.hints->size(); ++i)
                put(itemPrefix + u"hints."_s + QString::number(i), item.hints->at(i));
        }
    }
    // Checked only after all texts are gathered, since an earlier text may still be replaced until
    // then.
    for (const auto &[path, text] : std::as_const(texts))
        checker.check(text, path);
}

void checkWizard(LinkChecker &checker, const AssistantWizard &wizard)
{
    // The key is built by the caller, but the full path only when there is a message.
    const auto field = [&](const QString &text, const QString &key) {
        checker.checkLazy(text, [&] { return u"assistants."_s + wizard.id + u'.' + key; });
    };
    const auto optionalField = [&](const std::optional<QString> &text, const QString &key) {
        if (text)
            field(*text, key);
    };
    field(wizard.title, QStringLiteral("title"));
    field(wizard.subtitle, QStringLiteral("subtitle"));
    field(wizard.reference, QStringLiteral("reference"));
    for (const DiagnosticNode &node : wizard.nodes) {
        const auto nodeKey = [&node](const QString &rest) { return u"nodes."_s + node.id + u'.' + rest; };
        // nodeKey builds its string at once, so the "[" test comes first to avoid that work for
        // texts without links.
        if (node.question.contains(u'['))
            field(node.question, nodeKey(QStringLiteral("question")));
        if (node.info && node.info->contains(u'['))
            optionalField(node.info, nodeKey(QStringLiteral("info")));
        for (qsizetype i = 0; i < node.options.size(); ++i) {
            const DiagnosticOption &option = node.options[i];
            // Options are named by position, counted from 0: the label of the second one ends in
            // "options.1.label". Reordering the options changes the paths in messages.
            const auto optionKey = [&](const char16_t *name) {
                return nodeKey(u"options."_s + QString::number(i) + u'.' + QString::fromUtf16(name));
            };
            if (option.label.contains(u'['))
                field(option.label, optionKey(u"label"));
            if (option.conclusion && option.conclusion->contains(u'['))
                optionalField(option.conclusion, optionKey(u"conclusion"));
        }
    }
}

} // namespace

// Looks at the prefix only: true does not mean that the id is well formed or exists. The target is
// not trimmed here, so a leading space makes it false.
bool ContentLinkValidator::isInternalTarget(QStringView target)
{
    return internalKind(target) >= 0;
}

ContentCatalog ContentLinkValidator::validateBundles(QList<ContentBundle> bundles, const ContentCatalog &base)
{
    // Links point at items, so the items are merged first; the overlays join once every text is
    // checked (taken over from bundles handed over as their last copies).
    const ContentCatalog withItems = base.mergeBundleItems(bundles);

    LinkChecker checker(withItems);
    OverlayWalk overlay(checker);
    // Only texts of the given bundles are checked. The base catalogue contributes ids to link to,
    // but its own texts are not read again.
    for (const ContentBundle &bundle : bundles) {
        const ContentBundleItems &items = bundle.items();
        for (const DrugPtr &drug : items.drugs)
            checkItem(checker, *drug, "drugs", kDrugLocalizedTexts);
        for (const ClinicalFlowchartPtr &flowchart : items.flowcharts)
            checkItem(checker, *flowchart, "flowcharts", kFlowchartLocalizedTexts);
        for (const AssistantChecklistPtr &checklist : items.checklists)
            checkChecklist(checker, *checklist);
        for (const AssistantWizardPtr &wizard : items.wizards)
            checkWizard(checker, *wizard);
        const Json &localizations = bundle.localizations();
        // Anything but an object is skipped, as get_ref would throw on another type.
        if (localizations.is_object()) {
            for (const auto &[lang, tree] : localizations.get_ref<const Json::object_t &>())
                overlay.walk(tree, lang);
        }
    }
    // Thrown before the overlays are merged, with one message per line, so the caller gets either
    // a complete catalogue or the full list of findings.
    if (!checker.messages().isEmpty())
        throw ContentLinkValidationException(checker.messages().join(u'\n'));
    // The bundles are given away here, so this must stay after the loop that reads their texts.
    return withItems.mergeBundleOverlays(std::move(bundles));
}

// Works on a copy of the bundle and drops the merged catalogue; the outcome is just whether it
// throws.
void ContentLinkValidator::validateBundle(const ContentBundle &bundle, const ContentCatalog &base)
{
    validateBundles({bundle}, base);
}

} // namespace clinova
