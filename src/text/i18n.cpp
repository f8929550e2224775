/*
 * Turns dotted keys into shown texts by walking JSON trees, one per language code. A walk first
 * gets its tree from languageTree: the built-in table or, when the overlay has a usable entry for
 * the code, a merged tree cached in one mutex-guarded state. The label lookups widen a failed walk
 * step by step, from the calculator's own entry to other calculators and the Turkish table.
 * Replacing the overlay empties the cache and then signals listeners, which may look their texts
 * up again at once.
 */
#include "text/i18n.h"

#include "text/localization_overlay_events.h"
#include "text/markdown_syntax.h"

#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <memory>

namespace clinova {

namespace {

using TreePtr = std::shared_ptr<const TranslationTree>;

// The overlay and the merged trees computed from it. Lookups run on the UI thread; the lock only
// keeps a stray worker-thread lookup from racing an overlay change.
struct OverlayState
{
    // Guards both members below. They must change together, or a cached tree would go on showing
    // texts of an earlier overlay.
    QMutex mutex;
    // Starts as an empty object and is never null, since languageTree calls find on it unchecked.
    TreePtr overlay = std::make_shared<const TranslationTree>(TranslationTree::object());
    std::map<QString, TreePtr> mergedByLanguage;
};

OverlayState &overlayState()
{
    static OverlayState state;
    return state;
}

// A tree that is owned elsewhere and outlives every lookup (the built-in tables).
TreePtr borrowed(const TranslationTree &tree)
{
    // The aliasing constructor with an empty owner gives a pointer without count or deleter:
    // dropping it never frees the table, yet it tests as non-null.
    return TreePtr(std::shared_ptr<void>(), &tree);
}

// The tree of a language code: the built-in table, merged with the overlay's entry for exactly
// that code when the entry is a non-empty map (computed once per overlay).
TreePtr languageTree(const QString &lang)
{
    const TranslationTree &builtIn = builtInTable(lang);
    OverlayState &state = overlayState();
    QMutexLocker lock(&state.mutex);
    const auto entry = state.overlay->find(lang.toStdString());
    if (entry == state.overlay->end() || !entry->is_object() || entry->empty())
        return borrowed(builtIn);
    // operator[] inserts a null pointer on the first request, filled below while the lock is still
    // held. An overlay entry for a fourth code, say "fr", gets its own merged tree here, with the
    // Turkish table as its base.
    auto &cached = state.mergedByLanguage[lang];
    if (!cached)
        cached = std::make_shared<const TranslationTree>(deepMergeTrees(builtIn, *entry));
    // The caller gets its own share of the tree, so a later clear of the cache cannot free it
    // during a lookup.
    return cached;
}

// The result points into the node's own tree and is valid only while that tree is held.
const TranslationTree *child(const TranslationTree &node, const std::string &key)
{
    if (!node.is_object())
        return nullptr;
    const auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

// get_ref throws for a node that is not a string, so callers check is_string first.
QString toQString(const TranslationTree &text)
{
    return QString::fromStdString(text.get_ref<const std::string &>());
}

std::optional<QString> walk(const TranslationTree &root, const QString &key)
{
    const TranslationTree *node = &root;
    // A path that goes on below a text finds nothing, as child gives null for a non-map:
    // "calcs.x.title.y" fails when title is a text. A path that ends on a map, such as "calcs",
    // counts as missing too.
    for (const QString &part : key.split(QLatin1Char('.'))) {
        node = child(*node, part.toStdString());
        if (!node)
            return std::nullopt;
    }
    if (!node->is_string())
        return std::nullopt;
    QString text = toQString(*node);
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return text;
}

// The first calculator entry (table order) whose `section` map holds a text under `path`; the
// text is returned as stored (no line-feed conversion).
std::optional<QString> searchCalcs(const TranslationTree &root, const char *section,
                                   std::initializer_list<std::string> path)
{
    const TranslationTree *calcs = child(root, "calcs");
    if (!calcs || !calcs->is_object())
        return std::nullopt;
    for (const auto &entry : *calcs) {
        const TranslationTree *node = child(entry, section);
        // Each part is one whole key, not split at dots. A calculator that lacks a part just
        // passes the search on to the next entry.
        for (const std::string &part : path) {
            if (!node)
                break;
            node = child(*node, part);
        }
        if (node && node->is_string())
            return toQString(*node);
    }
    return std::nullopt;
}

QString calcKey(const QString &calcId, const char *suffix)
{
    return QStringLiteral("calcs.") + calcId + QLatin1Char('.') + QLatin1String(suffix);
}

} // namespace

LocalizationOverlayEvents *LocalizationOverlayEvents::instance()
{
    // Never deleted, so emitters and listeners can use the object until the process ends.
    static auto *events = new LocalizationOverlayEvents;
    return events;
}

QString t(const QString &key, const QString &lang)
{
    return tSilent(key, lang).value_or(key);
}

std::optional<QString> tSilent(const QString &key, const QString &lang)
{
    const TreePtr tree = languageTree(lang);
    return walk(*tree, key);
}

QString tFallback(const QString &key, const QString &trText, const QString &lang)
{
    if (lang == QLatin1String("tr"))
        return trText;
    const QString text = t(key, lang);
    // Compares the texts, so a stored text identical to its key also gives the Turkish text here,
    // while tFallbackQuiet would return it.
    return text == key ? trText : text;
}

QString tFallbackQuiet(const QString &key, const QString &trText, const QString &lang)
{
    if (lang == QLatin1String("tr"))
        return trText;
    return tSilent(key, lang).value_or(trText);
}

QString tFallbackPlain(const QString &key, const QString &trText, const QString &lang)
{
    return plainText(tFallback(key, trText, lang));
}

// Links go first, so that marks inside a label are still removed afterwards: "[*Dose*](a:b)"
// becomes "*Dose*" and then "Dose".
QString plainText(const QString &text)
{
    QString withoutLinks;
    qsizetype last = 0;
    auto it = markdownLink().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        withoutLinks += QStringView(text).mid(last, match.capturedStart() - last);
        withoutLinks += match.captured(1);
        last = match.capturedEnd();
    }
    withoutLinks += QStringView(text).mid(last);
    return stripInlineMarkdown(withoutLinks);
}

QString calcTitle(const QString &calcId, const QString &lang) { return t(calcKey(calcId, "title"), lang); }
QString calcShort(const QString &calcId, const QString &lang) { return t(calcKey(calcId, "short"), lang); }
QString calcDesc(const QString &calcId, const QString &lang) { return t(calcKey(calcId, "desc"), lang); }

QString calcExtDesc(const QString &calcId, const QString &lang)
{
    const QString key = calcKey(calcId, "ext_desc");
    return tSilent(key, lang).value_or(key);
}

QString fieldLabel(const QString &calcId, const QString &fieldId, const QString &lang)
{
    const QString ownKey = QStringLiteral("calcs.") + calcId + QStringLiteral(".fields.") + fieldId;
    if (auto own = tSilent(ownKey, lang))
        return *own;
    if (auto shared = tSilent(QStringLiteral("ui.") + fieldId, lang))
        return *shared;
    const std::string field = fieldId.toStdString();
    if (auto other = searchCalcs(*languageTree(lang), "fields", {field}))
        return *other;
    if (auto turkish = searchCalcs(builtInTable(QStringLiteral("tr")), "fields", {field}))
        return *turkish;
    return ownKey;
}

QString optLabel(const QString &calcId, const QString &fieldId, const Value &value, const QString &lang)
{
    const QString valueText = value.toString();
    // A value text with a dot ("0.5") is split by the dotted walk and so is never found here.
    const QString ownKey =
        QStringLiteral("calcs.") + calcId + QStringLiteral(".options.") + fieldId + QLatin1Char('.') + valueText;
    if (auto own = tSilent(ownKey, lang))
        return *own;
    const std::string field = fieldId.toStdString();
    const std::string option = valueText.toStdString();
    // The value's text is a single key here, so "0.5" can match. The search covers calcId's own
    // entry too, at its place in the table.
    if (auto other = searchCalcs(*languageTree(lang), "options", {field, option}))
        return *other;
    if (auto turkish = searchCalcs(builtInTable(QStringLiteral("tr")), "options", {field, option}))
        return *turkish;
    return valueText;
}

void setRemoteLocalizationOverlay(const nlohmann::ordered_json &overlayByLanguage)
{
    setRemoteLocalizationOverlay(std::make_shared<const TranslationTree>(overlayByLanguage));
}

void setRemoteLocalizationOverlay(std::shared_ptr<const nlohmann::ordered_json> overlayByLanguage)
{
    if (!overlayByLanguage || !overlayByLanguage->is_object())
        overlayByLanguage = std::make_shared<const TranslationTree>(TranslationTree::object());
    {
        // The block releases the lock before the signal goes out: a directly connected slot that
        // looks up a text takes the same non-recursive mutex and would otherwise deadlock.
        OverlayState &state = overlayState();
        QMutexLocker lock(&state.mutex);
        state.overlay = std::move(overlayByLanguage);
        state.mergedByLanguage.clear();
    }
    emit LocalizationOverlayEvents::instance()->overlayChanged();
}

// For example, {"a": {"x": 1, "y": 2}} merged with {"a": {"y": 3, "z": 4}} gives {"a": {"x": 1,
// "y": 3, "z": 4}}. An overlay that is not a map changes nothing.
TranslationTree deepMergeTrees(const TranslationTree &base, const TranslationTree &overlay)
{
    TranslationTree result = base.is_object() ? base : TranslationTree::object();
    if (!overlay.is_object())
        return result;
    for (const auto &[key, value] : overlay.items()) {
        auto current = result.find(key);
        if (current != result.end() && current->is_object() && value.is_object())
            *current = deepMergeTrees(*current, value);
        else
            result[key] = value; // an existing key keeps its place, a new one goes to the end
    }
    return result;
}

} // namespace clinova
