/*
 * Checks the built-in translation tables for Turkish, English and German, both their structure and
 * samples of their wording. Three tree walkers turn a nested table into flat lists of paths,
 * member names or leaf counts, and the structural tests compare those lists with each other and
 * with hand-written ones. The wording tests go the other way: they take rows from the constant
 * arrays and ask the lookup functions for the same text, comparing character by character. The
 * order of keys is part of what is checked, so adding, moving or renaming a key means the same
 * edit in the three tables and in the lists and counts here. The tests share nothing but
 * constants, so they can run singly or in any order.
 */
#include "text/i18n.h"
#include "text/translation_tables.h"

#include <QtTest>

#include <functional>

using namespace clinova;
using namespace Qt::Literals::StringLiterals;

namespace {

// The languages the looping tests run through. The key comparison of the three trees doesn't use
// this list, because there Turkish is the yardstick and only the other two are looped over. A
// language added here is at once held to the key lists, counts and non-empty texts below.
const QStringList kLanguages = {u"tr"_s, u"en"_s, u"de"_s};

// Every key path of a tree, depth first, in the tree's order; a path of a map ends in "{}".
QStringList keyPaths(const TranslationTree &node, const QString &prefix = {})
{
    QStringList paths;
    // The loop takes members as the tree yields them and doesn't sort, so the resulting list
    // carries the order as well as the names. A tree type that sorted its members would fail the
    // tests, since the expected family order starts with iosGate, ui, assistantUi and isn't
    // alphabetical.
    for (const auto &[key, value] : node.items()) {
        // At the root the prefix is empty and the key stands alone. Without that case the paths
        // would start with a dot, ".ui" instead of "ui". Keys are converted as UTF-8.
        const QString path = prefix.isEmpty() ? QString::fromStdString(key) : prefix + u'.' + QString::fromStdString(key);
        // A map gets an entry of its own before its children. With close in dialog in sync in ui,
        // the walk gives "ui{}", "ui.sync{}", "ui.sync.dialog{}" and "ui.sync.dialog.close". The
        // marker makes a map differ from a text under the same name, and an empty map still leaves
        // a trace in the list.
        if (value.is_object()) {
            paths << path + u"{}"_s;
            // The recursion passes the path without the "{}" marker, so the marker ends a map's
            // own entry and doesn't turn up in the middle of its children's paths.
            paths << keyPaths(value, path);
        } else {
            // Whatever isn't a map counts as a leaf here, even if it isn't a string. That its
            // value is a text is checked separately in everyLeafIsANonEmptyText.
            paths << path;
        }
    }
    return paths;
}

// Lists the direct members of one map in the tree's order, without going deeper. The tests use it
// where one level matters by itself: the families of a table, the calculator ids under "calcs" and
// the parts of one calculator.
QStringList memberNames(const TranslationTree &node)
{
    QStringList names;
    for (const auto &[key, value] : node.items())
        names << QString::fromStdString(key);
    return names;
}

// Counts the leaves below a node at any depth. Maps themselves add nothing, unlike in keyPaths: a
// map with title, tapHint and a nested categories holding one entry counts as 3, not 4. An empty
// map counts as 0, so a family that lost its contents shows up as a wrong number.
int leafCount(const TranslationTree &node)
{
    int count = 0;
    // A nested map contributes the count of its own subtree and anything else contributes one. The
    // depth of the recursion is the depth of the table.
    for (const auto &[key, value] : node.items())
        count += value.is_object() ? leafCount(value) : 1;
    return count;
}

// Calls visit once for each leaf with its dotted path and its value, depth first in the tree's
// order. Maps aren't reported. The callback is taken as std::function so that the recursion can
// hand the same object down. It is called before the walk returns and isn't stored, so a lambda
// may capture locals by reference.
void forEachLeaf(const TranslationTree &node, const QString &prefix,
                 const std::function<void(const QString &, const TranslationTree &)> &visit)
{
    for (const auto &[key, value] : node.items()) {
        // Paths are relative to the node the walk starts from. Starting at a whole table gives
        // "ui.retry", starting at its "ui" member with an empty prefix gives "retry".
        const QString path = prefix.isEmpty() ? QString::fromStdString(key) : prefix + u'.' + QString::fromStdString(key);
        if (value.is_object())
            forEachLeaf(value, path, visit);
        else
            visit(path, value);
    }
}

// One expected text: looking up key in lang must give exactly text. A key may appear for one, two
// or three languages, and each row becomes a separate test case, so a wrong translation is
// reported by key and language without hiding the others.
struct FixedText
{
    // Dotted path from the root of the table, family included, as t() takes it. It can go deeper
    // than two parts, as in "unitConverter.categories.hematology".
    QString key;
    // Language code, one of those in kLanguages. Together with the key it forms the name of the
    // test case, so a pair should appear once to keep failures easy to tell apart.
    QString lang;
    // The stored text, with line breaks and placeholders such as {step} left as they are.
    // Near-equal characters count as different: "Checking for updates…" ends in one ellipsis
    // character while "Search calculators..." ends in three full stops. The Turkish rules also use
    // both the curly and the straight apostrophe, so copy such texts instead of retyping them.
    QString text;
};

// Texts as the tables must hold them: the telling rows of the interface texts and samples of
// every other family, in the languages given for them.
const FixedText kFixedTexts[] = {
    {u"ui.navCalculators"_s, u"en"_s, u"Calculators"_s},
    {u"ui.navCalculators"_s, u"tr"_s, u"Hesaplayıcılar"_s},
    {u"ui.navCalculators"_s, u"de"_s, u"Rechner"_s},
    {u"ui.navDrugs"_s, u"en"_s, u"Drug\nReference"_s},
    {u"ui.navDrugs"_s, u"tr"_s, u"İlaç\nRehberi"_s},
    {u"ui.navDrugs"_s, u"de"_s, u"Arzneimittel-\nreferenz"_s},
    {u"ui.navMarketProducts"_s, u"en"_s, u"Market\nProducts"_s},
    {u"ui.navMarketProducts"_s, u"tr"_s, u"Piyasa\nİlaçları"_s},
    {u"ui.navMarketProducts"_s, u"de"_s, u"Markt-\npräparate"_s},
    {u"ui.navFlowcharts"_s, u"en"_s, u"Clinical\nFlowcharts"_s},
    {u"ui.navFlowcharts"_s, u"tr"_s, u"Yaklaşım\nŞemaları"_s},
    {u"ui.navFlowcharts"_s, u"de"_s, u"Klinische\nAlgorithmen"_s},
    {u"ui.navAssistants"_s, u"en"_s, u"Assistants"_s},
    {u"ui.navAssistants"_s, u"tr"_s, u"Asistanlar"_s},
    {u"ui.navAssistants"_s, u"de"_s, u"Assistenten"_s},
    {u"ui.calculators"_s, u"en"_s, u"Calculators"_s},
    {u"ui.calculators"_s, u"tr"_s, u"Hesaplayıcılar"_s},
    {u"ui.calculators"_s, u"de"_s, u"Rechner"_s},
    {u"ui.drugs"_s, u"en"_s, u"Drug Reference"_s},
    {u"ui.drugs"_s, u"tr"_s, u"İlaç Rehberi"_s},
    {u"ui.drugs"_s, u"de"_s, u"Arzneimittelreferenz"_s},
    {u"ui.marketProducts"_s, u"en"_s, u"Market Products"_s},
    {u"ui.marketProducts"_s, u"tr"_s, u"Piyasa İlaçları"_s},
    {u"ui.marketProducts"_s, u"de"_s, u"Marktpräparate"_s},
    {u"ui.flowcharts"_s, u"en"_s, u"Clinical Flowcharts"_s},
    {u"ui.flowcharts"_s, u"tr"_s, u"Yaklaşım Şemaları"_s},
    {u"ui.flowcharts"_s, u"de"_s, u"Klinische Algorithmen"_s},
    {u"ui.assistants"_s, u"en"_s, u"Assistants"_s},
    {u"ui.assistants"_s, u"tr"_s, u"Asistanlar"_s},
    {u"ui.assistants"_s, u"de"_s, u"Assistenten"_s},
    {u"ui.error_link"_s, u"en"_s, u"Could not open link."_s},
    {u"ui.error_link"_s, u"tr"_s, u"Bağlantı açılamadı."_s},
    {u"ui.error_link"_s, u"de"_s, u"Link konnte nicht geöffnet werden."_s},
    {u"ui.retry"_s, u"en"_s, u"Try again"_s},
    {u"ui.retry"_s, u"tr"_s, u"Tekrar dene"_s},
    {u"ui.retry"_s, u"de"_s, u"Erneut versuchen"_s},
    {u"ui.refreshUpdated"_s, u"en"_s, u"Content updated."_s},
    {u"ui.refreshUpdated"_s, u"tr"_s, u"İçerik güncellendi."_s},
    {u"ui.refreshUpdated"_s, u"de"_s, u"Inhalte aktualisiert."_s},
    {u"ui.refreshUpToDate"_s, u"en"_s, u"Content is already up to date."_s},
    {u"ui.refreshUpToDate"_s, u"tr"_s, u"İçerik zaten güncel."_s},
    {u"ui.refreshUpToDate"_s, u"de"_s, u"Inhalte sind bereits aktuell."_s},
    {u"ui.refreshFailed"_s, u"en"_s, u"Could not refresh. Check your connection."_s},
    {u"ui.refreshFailed"_s, u"tr"_s, u"İçerik yenilenemedi. Bağlantını kontrol et."_s},
    {u"ui.refreshFailed"_s, u"de"_s, u"Aktualisierung fehlgeschlagen. Verbindung prüfen."_s},
    {u"ui.sync.dialog.checking"_s, u"en"_s, u"Checking for updates…"_s},
    {u"ui.sync.dialog.checking"_s, u"tr"_s, u"Güncellemeler kontrol ediliyor…"_s},
    {u"ui.sync.dialog.checking"_s, u"de"_s, u"Auf Updates prüfen…"_s},
    {u"ui.sync.dialog.upToDate"_s, u"en"_s, u"Content is up to date."_s},
    {u"ui.sync.dialog.upToDate"_s, u"tr"_s, u"İçerik güncel."_s},
    {u"ui.sync.dialog.upToDate"_s, u"de"_s, u"Inhalt ist aktuell."_s},
    {u"ui.sync.dialog.updated"_s, u"en"_s, u"Content updated successfully."_s},
    {u"ui.sync.dialog.updated"_s, u"tr"_s, u"İçerik başarıyla güncellendi."_s},
    {u"ui.sync.dialog.updated"_s, u"de"_s, u"Inhalt erfolgreich aktualisiert."_s},
    {u"ui.sync.dialog.close"_s, u"en"_s, u"Close"_s},
    {u"ui.sync.dialog.close"_s, u"tr"_s, u"Kapat"_s},
    {u"ui.sync.dialog.close"_s, u"de"_s, u"Schließen"_s},
    {u"ui.sync.error.fetchFailed"_s, u"en"_s, u"Could not reach server."_s},
    {u"ui.sync.error.fetchFailed"_s, u"tr"_s, u"Sunucuya ulaşılamadı."_s},
    {u"ui.sync.error.fetchFailed"_s, u"de"_s, u"Server nicht erreichbar."_s},
    {u"ui.sync.error.noBundle"_s, u"en"_s, u"Server returned no content."_s},
    {u"ui.sync.error.noBundle"_s, u"tr"_s, u"Sunucu geçerli içerik göndermedi."_s},
    {u"ui.sync.error.noBundle"_s, u"de"_s, u"Kein Inhalt vom Server."_s},
    {u"ui.sync.error.checksumMismatch"_s, u"en"_s, u"Content integrity check failed."_s},
    {u"ui.sync.error.checksumMismatch"_s, u"tr"_s, u"İçerik doğrulaması başarısız."_s},
    {u"ui.sync.error.checksumMismatch"_s, u"de"_s, u"Integritätsprüfung fehlgeschlagen."_s},
    {u"ui.sync.error.parseError"_s, u"en"_s, u"Content could not be processed."_s},
    {u"ui.sync.error.parseError"_s, u"tr"_s, u"İçerik işlenemedi."_s},
    {u"ui.sync.error.parseError"_s, u"de"_s, u"Inhalt konnte nicht verarbeitet werden."_s},
    {u"ui.sync.error.cacheError"_s, u"en"_s, u"Cached content could not be loaded."_s},
    {u"ui.sync.error.cacheError"_s, u"tr"_s, u"Önbellek yüklenemedi."_s},
    {u"ui.sync.error.cacheError"_s, u"de"_s, u"Zwischenspeicher konnte nicht geladen werden."_s},
    {u"ui.sync.error.manifestError"_s, u"en"_s, u"Content index could not be processed."_s},
    {u"ui.sync.error.manifestError"_s, u"tr"_s, u"İçerik dizini işlenemedi."_s},
    {u"ui.sync.error.manifestError"_s, u"de"_s, u"Inhaltsverzeichnis konnte nicht verarbeitet werden."_s},
    {u"ui.sync.error.servedOlderVersion"_s, u"en"_s, u"The current content could not be processed; the last working version was loaded."_s},
    {u"ui.sync.error.servedOlderVersion"_s, u"tr"_s, u"Güncel içerik işlenemedi; en son çalışan sürüm yüklendi."_s},
    {u"ui.sync.error.servedOlderVersion"_s, u"de"_s, u"Der aktuelle Inhalt konnte nicht verarbeitet werden; die zuletzt funktionierende Version wurde geladen."_s},
    {u"ui.calculatorNotFoundTitle"_s, u"en"_s, u"Calculator Not Found"_s},
    {u"ui.calculatorNotFoundTitle"_s, u"tr"_s, u"Hesaplayıcı Bulunamadı"_s},
    {u"ui.calculatorNotFoundTitle"_s, u"de"_s, u"Rechner Nicht Gefunden"_s},
    {u"ui.calculatorNotFoundMessage"_s, u"en"_s, u"The requested calculator could not be found."_s},
    {u"ui.calculatorNotFoundMessage"_s, u"tr"_s, u"İstenen hesaplayıcı bulunamadı."_s},
    {u"ui.calculatorNotFoundMessage"_s, u"de"_s, u"Der angeforderte Rechner konnte nicht gefunden werden."_s},
    {u"ui.calculatorUnavailableTitle"_s, u"en"_s, u"Calculator Unavailable"_s},
    {u"ui.calculatorUnavailableTitle"_s, u"tr"_s, u"Hesaplayıcı Kullanılamıyor"_s},
    {u"ui.calculatorUnavailableTitle"_s, u"de"_s, u"Rechner Nicht Verfügbar"_s},
    {u"ui.calculatorUnavailableMessage"_s, u"en"_s, u"This calculator is currently unavailable on this platform."_s},
    {u"ui.calculatorUnavailableMessage"_s, u"tr"_s, u"Bu hesaplayıcı şu anda bu platformda kullanılamıyor."_s},
    {u"ui.calculatorUnavailableMessage"_s, u"de"_s, u"Dieser Rechner ist auf dieser Plattform derzeit nicht verfügbar."_s},
    {u"ui.searchPlaceholder"_s, u"en"_s, u"Search calculators..."_s},
    {u"ui.searchPlaceholder"_s, u"tr"_s, u"Hesaplayıcı ara..."_s},
    {u"ui.searchPlaceholder"_s, u"de"_s, u"Rechner suchen..."_s},
    {u"ui.globalSearchPlaceholder"_s, u"en"_s, u"Search all content..."_s},
    {u"ui.globalSearchPlaceholder"_s, u"tr"_s, u"Tüm içeriklerde ara..."_s},
    {u"ui.globalSearchPlaceholder"_s, u"de"_s, u"Alle Inhalte durchsuchen..."_s},
    {u"ui.searchEmptyHint"_s, u"en"_s, u"Start typing to search"_s},
    {u"ui.searchEmptyHint"_s, u"tr"_s, u"Aramak için yazmaya başlayın"_s},
    {u"ui.searchEmptyHint"_s, u"de"_s, u"Tippen Sie, um zu suchen"_s},
    {u"ui.searchEmptySub"_s, u"en"_s, u"calculators · drugs · flowcharts · assistants"_s},
    {u"ui.searchEmptySub"_s, u"tr"_s, u"hesaplayıcı · ilaç · şema · asistan"_s},
    {u"ui.searchEmptySub"_s, u"de"_s, u"Rechner · Medikamente · Schemata · Assistenten"_s},
    {u"ui.male"_s, u"en"_s, u"Male"_s},
    {u"ui.male"_s, u"tr"_s, u"Erkek"_s},
    {u"ui.male"_s, u"de"_s, u"Männlich"_s},
    {u"ui.female"_s, u"en"_s, u"Female"_s},
    {u"ui.female"_s, u"tr"_s, u"Kadın"_s},
    {u"ui.female"_s, u"de"_s, u"Weiblich"_s},
    {u"ui.yes"_s, u"en"_s, u"Yes"_s},
    {u"ui.yes"_s, u"tr"_s, u"Evet"_s},
    {u"ui.yes"_s, u"de"_s, u"Ja"_s},
    {u"ui.no"_s, u"en"_s, u"No"_s},
    {u"ui.no"_s, u"tr"_s, u"Hayır"_s},
    {u"ui.no"_s, u"de"_s, u"Nein"_s},
    {u"ui.age"_s, u"en"_s, u"Age"_s},
    {u"ui.age"_s, u"tr"_s, u"Yaş"_s},
    {u"ui.age"_s, u"de"_s, u"Alter"_s},
    {u"ui.weight"_s, u"en"_s, u"Weight"_s},
    {u"ui.weight"_s, u"tr"_s, u"Ağırlık"_s},
    {u"ui.weight"_s, u"de"_s, u"Gewicht"_s},
    {u"ui.height"_s, u"en"_s, u"Height"_s},
    {u"ui.height"_s, u"tr"_s, u"Boy"_s},
    {u"ui.height"_s, u"de"_s, u"Größe"_s},
    {u"ui.sex"_s, u"en"_s, u"Sex"_s},
    {u"ui.sex"_s, u"tr"_s, u"Cinsiyet"_s},
    {u"ui.sex"_s, u"de"_s, u"Geschlecht"_s},
    {u"ui.creatinine"_s, u"en"_s, u"Creatinine"_s},
    {u"ui.creatinine"_s, u"tr"_s, u"Kreatinin"_s},
    {u"ui.creatinine"_s, u"de"_s, u"Kreatinin"_s},
    {u"ui.featured"_s, u"en"_s, u"Most Used"_s},
    {u"ui.featured"_s, u"tr"_s, u"En Sık Kullanılanlar"_s},
    {u"ui.featured"_s, u"de"_s, u"Häufig verwendet"_s},
    {u"ui.favorites"_s, u"en"_s, u"My Favorites"_s},
    {u"ui.favorites"_s, u"tr"_s, u"Favorilerim"_s},
    {u"ui.favorites"_s, u"de"_s, u"Meine Favoriten"_s},
    {u"ui.allTools"_s, u"en"_s, u"All Tools"_s},
    {u"ui.allTools"_s, u"tr"_s, u"Tüm Araçlar"_s},
    {u"ui.allTools"_s, u"de"_s, u"Alle Tools"_s},
    {u"ui.allCategories"_s, u"en"_s, u"All"_s},
    {u"ui.allCategories"_s, u"tr"_s, u"Tümü"_s},
    {u"ui.allCategories"_s, u"de"_s, u"Alle"_s},
    {u"ui.missingData"_s, u"en"_s, u"Missing Data / Calculation Fault"_s},
    {u"ui.missingData"_s, u"tr"_s, u"Eksik Veri / Hesaplanamadı"_s},
    {u"ui.missingData"_s, u"de"_s, u"Fehlende Daten / Berechnung fehlgeschlagen"_s},
    {u"ui.noRecommendations"_s, u"en"_s, u"No specific warnings triggered for current results."_s},
    {u"ui.noRecommendations"_s, u"tr"_s, u"Mevcut sonuçlara göre tetiklenen özel bir uyarı yok."_s},
    {u"ui.noRecommendations"_s, u"de"_s, u"Keine spezifischen Warnungen für die aktuellen Ergebnisse ausgelöst."_s},
    {u"ui.marketProductOutsideReference"_s, u"en"_s, u"This product belongs to a class the drug reference does not cover ({class}). Consult its SmPC / patient leaflet."_s},
    {u"ui.marketProductOutsideReference"_s, u"tr"_s, u"Bu ürün ilaç referansının kapsamadığı bir sınıfa aittir ({class}). Ürünün KÜB/KT belgesine bakın."_s},
    {u"ui.marketProductOutsideReference"_s, u"de"_s, u"Dieses Präparat gehört zu einer Klasse, die die Arzneimittelreferenz nicht abdeckt ({class}). Bitte die Fachinformation heranziehen."_s},
    {u"assistantUi.normal"_s, u"en"_s, u"Normal"_s},
    {u"assistantUi.normal"_s, u"tr"_s, u"Normal"_s},
    {u"assistantUi.normal"_s, u"de"_s, u"Normal"_s},
    // One German term for an item left unassessed, the one the dialog says the copied text shows.
    {u"assistantUi.unassessed"_s, u"de"_s, u"Nicht beurteilt"_s},
    {u"assistantUi.unassessedWarning"_s, u"de"_s, u"Punkte nicht beurteilt."_s},
    {u"assistantUi.unassessedDialogTitle"_s, u"de"_s, u"Nicht beurteilte Punkte"_s},
    {u"ui.emptyResultHint"_s, u"en"_s, u"Fill in the fields and tap calculate"_s},
    {u"ui.emptyResultHint"_s, u"tr"_s, u"Alanları doldurun ve hesaplayın"_s},
    {u"ui.emptyResultHint"_s, u"de"_s, u"Felder ausfüllen und berechnen"_s},
    {u"assistantUi.unassessedDialogCancel"_s, u"en"_s, u"Cancel"_s},
    {u"assistantUi.unassessedDialogCancel"_s, u"tr"_s, u"Vazgeç"_s},
    {u"assistantUi.unassessedDialogCancel"_s, u"de"_s, u"Abbrechen"_s},
    {u"assistantUi.selectOption"_s, u"en"_s, u"Select an option"_s},
    {u"assistantUi.selectOption"_s, u"tr"_s, u"Seçenek seçin"_s},
    {u"assistantUi.selectOption"_s, u"de"_s, u"Option wählen"_s},
    {u"assistantUi.stepBadge"_s, u"en"_s, u"Step {step}"_s},
    {u"assistantUi.stepBadge"_s, u"tr"_s, u"Adım {step}"_s},
    {u"assistantUi.stepBadge"_s, u"de"_s, u"Schritt {step}"_s},
    {u"profile.title"_s, u"en"_s, u"Patient profile"_s},
    {u"profile.title"_s, u"tr"_s, u"Hasta Profili"_s},
    {u"profile.title"_s, u"de"_s, u"Patientenprofil"_s},
    {u"profile.enterValue"_s, u"en"_s, u"Enter value"_s},
    {u"profile.enterValue"_s, u"tr"_s, u"Değer gir"_s},
    {u"profile.enterValue"_s, u"de"_s, u"Wert eingeben"_s},
    {u"profile.renalQuickFilter"_s, u"en"_s, u"needing dose adjustment"_s},
    {u"profile.renalQuickFilter"_s, u"tr"_s, u"doz ayarı gerekenler"_s},
    {u"profile.renalQuickFilter"_s, u"de"_s, u"mit Dosisanpassung"_s},
    {u"drugFilters.groupPregnancy"_s, u"en"_s, u"Pregnancy"_s},
    {u"drugFilters.groupPregnancy"_s, u"tr"_s, u"Gebelik"_s},
    {u"drugFilters.groupPregnancy"_s, u"de"_s, u"Schwangerschaft"_s},
    {u"drugFilters.hf_contraind"_s, u"en"_s, u"Contraindicated in HF"_s},
    {u"drugFilters.hf_contraind"_s, u"tr"_s, u"KY'de kontrendike"_s},
    {u"drugFilters.hf_contraind"_s, u"de"_s, u"Bei HI kontraindiziert"_s},
    {u"drugFilters.ototoxic_risk"_s, u"en"_s, u"Ototoxicity"_s},
    {u"drugFilters.ototoxic_risk"_s, u"tr"_s, u"Ototoksisite"_s},
    {u"drugFilters.ototoxic_risk"_s, u"de"_s, u"Ototoxizität"_s},
    {u"drugFields.pregnancyUse"_s, u"en"_s, u"Use in pregnancy"_s},
    {u"drugFields.pregnancyUse"_s, u"tr"_s, u"Gebelikte kullanım"_s},
    {u"drugFields.pregnancyUse"_s, u"de"_s, u"Anwendung in der Schwangerschaft"_s},
    {u"drugFields.sideEffects"_s, u"en"_s, u"Side Effects"_s},
    {u"drugFields.sideEffects"_s, u"tr"_s, u"Yan Etkiler"_s},
    {u"drugFields.sideEffects"_s, u"de"_s, u"Nebenwirkungen"_s},
    {u"drugFields.brandNames"_s, u"en"_s, u"Brand Names"_s},
    {u"drugFields.brandNames"_s, u"tr"_s, u"Ticari İsimler"_s},
    {u"drugFields.brandNames"_s, u"de"_s, u"Handelsnamen"_s},
    {u"conditions.pancreatitis"_s, u"en"_s, u"Pancreatitis"_s},
    {u"conditions.pancreatitis"_s, u"tr"_s, u"Pankreatit"_s},
    {u"conditions.pancreatitis"_s, u"de"_s, u"Pankreatitis"_s},
    {u"conditions.stroke_tia"_s, u"en"_s, u"Stroke / TIA"_s},
    {u"conditions.stroke_tia"_s, u"tr"_s, u"İnme / TIA"_s},
    {u"conditions.stroke_tia"_s, u"de"_s, u"Schlaganfall / TIA"_s},
    {u"conditions.cardiovascular_risk"_s, u"en"_s, u"Cardiovascular Risk"_s},
    {u"conditions.cardiovascular_risk"_s, u"tr"_s, u"Kardiyovasküler Risk"_s},
    {u"conditions.cardiovascular_risk"_s, u"de"_s, u"Kardiovaskuläres Risiko"_s},
    {u"rules.qsofa2"_s, u"en"_s, u"qSOFA ≥2 → Higher risk of poor outcome in suspected infection. Prompt sepsis assessment required (SOFA + lactate). Do not use qSOFA alone to screen for or diagnose sepsis; SSC 2026 prefers NEWS/NEWS2, MEWS, or SIRS as single screening tools."_s},
    {u"rules.qsofa2"_s, u"tr"_s, u"qSOFA ≥2 → Şüpheli enfeksiyonda kötü sonuç riski artmıştır. Acil sepsis değerlendirmesi gereklidir (SOFA + laktat). qSOFA’yı tek başına tarama veya tanı için kullanmayın; SSC 2026 tekli taramada NEWS/NEWS2, MEWS veya SIRS’ı tercih eder."_s},
    {u"rules.qsofa2"_s, u"de"_s, u"qSOFA ≥2 → Erhöhtes Risiko für schlechtes Outcome bei Verdacht auf Infektion. Dringende Sepsisbeurteilung erforderlich (SOFA + Laktat). qSOFA nicht allein zum Screening oder zur Diagnosestellung verwenden; SSC 2026 bevorzugt NEWS/NEWS2, MEWS oder SIRS als Einzel-Screening-Instrumente."_s},
    {u"rules.hasbled3"_s, u"en"_s, u"HAS-BLED ≥3 → High bleeding risk. Intensify follow-up and correct modifiable risk factors; do not use this score alone to withhold anticoagulation."_s},
    {u"rules.hasbled3"_s, u"tr"_s, u"HAS-BLED ≥3 → Yüksek kanama riski. Yakın izlem ve düzeltilebilir risklerin giderilmesi gerekir; bu skor tek başına antikoagülasyonu dışlamak için kullanılmamalıdır."_s},
    {u"rules.hasbled3"_s, u"de"_s, u"HAS-BLED ≥3 → Hohes Blutungsrisiko. Engmaschig nachverfolgen und modifizierbare Risiken korrigieren; diesen Score nicht allein zum Vorenthalten einer Antikoagulation verwenden."_s},
    {u"rules.phq9_15"_s, u"en"_s, u"PHQ-9 15–19 → Moderately Severe depression (not severe). PHQ-9 ≥20 → Severe depression. ⚠ Any positive item 9 response requires immediate suicide-risk assessment by a qualified clinician."_s},
    {u"rules.phq9_15"_s, u"tr"_s, u"PHQ-9 15–19 → Orta-Şiddetli depresyon (ağır değil). PHQ-9 ≥20 → Ağır depresyon. ⚠ Soru 9'ya herhangi bir pozitif yanıt, nitelikli bir klinisyen tarafından derhal intihar riski değerlendirmesi yapılmasını gerektirir."_s},
    {u"rules.phq9_15"_s, u"de"_s, u"PHQ-9 15–19 → Mittelgradig-schwere Depression (nicht schwer). PHQ-9 ≥20 → Schwere Depression. ⚠ Jede positive Antwort auf Frage 9 erfordert sofortige Suizidrisikobewertung durch einen qualifizierten Kliniker."_s},
    {u"unitConverter.title"_s, u"en"_s, u"Unit Converter"_s},
    {u"unitConverter.title"_s, u"tr"_s, u"Birim Dönüştürücü"_s},
    {u"unitConverter.title"_s, u"de"_s, u"Einheitenrechner"_s},
    {u"unitConverter.tapHint"_s, u"en"_s, u"Select a substance and enter a value to convert units."_s},
    {u"unitConverter.tapHint"_s, u"tr"_s, u"Madde seçip değer girerek birim dönüşümü yapın."_s},
    {u"unitConverter.tapHint"_s, u"de"_s, u"Substanz auswählen und Wert eingeben, um Einheiten umzurechnen."_s},
    {u"unitConverter.categories.hematology"_s, u"en"_s, u"Hematology"_s},
    {u"unitConverter.categories.hematology"_s, u"tr"_s, u"Hematoloji"_s},
    {u"unitConverter.categories.hematology"_s, u"de"_s, u"Hämatologie"_s},
    {u"categories.all"_s, u"en"_s, u"All"_s},
    {u"categories.all"_s, u"tr"_s, u"Tümü"_s},
    {u"categories.all"_s, u"de"_s, u"Alle"_s},
    {u"categories.liver"_s, u"en"_s, u"Gastro & Liver"_s},
    {u"categories.liver"_s, u"tr"_s, u"Gastro & Hepato"_s},
    {u"categories.liver"_s, u"de"_s, u"Gastro & Leber"_s},
    {u"categories.reference"_s, u"en"_s, u"Reference & Lab"_s},
    {u"categories.reference"_s, u"tr"_s, u"Referans & Laboratuvar"_s},
    {u"categories.reference"_s, u"de"_s, u"Referenzwert"_s},
    {u"newContent.title"_s, u"en"_s, u"New Content Available"_s},
    {u"newContent.title"_s, u"tr"_s, u"Yeni İçerik Mevcut"_s},
    {u"newContent.title"_s, u"de"_s, u"Neue Inhalte verfügbar"_s},
    {u"newContent.updateNow"_s, u"en"_s, u"Update Now"_s},
    {u"newContent.updateNow"_s, u"tr"_s, u"Şimdi Güncelle"_s},
    {u"newContent.updateNow"_s, u"de"_s, u"Jetzt aktualisieren"_s},
    {u"newContent.later"_s, u"en"_s, u"Later"_s},
    {u"newContent.later"_s, u"tr"_s, u"Daha Sonra"_s},
    {u"newContent.later"_s, u"de"_s, u"Später"_s},
    {u"flowchartFields.initialAssessment"_s, u"en"_s, u"Initial Assessment"_s},
    {u"flowchartFields.disposition"_s, u"en"_s, u"Disposition"_s},
    {u"flowchartFields.jumpToSection"_s, u"en"_s, u"Jump to Section"_s},
    {u"drugCategories.antiobesity"_s, u"en"_s, u"Anti-obesity Agents"_s},
    {u"drugCategories.obstetric_emergency"_s, u"en"_s, u"Obstetric Emergency Drugs"_s},
    {u"iosGate.title"_s, u"tr"_s, u"iOS cihazlarda yalnızca klinik akış şemaları desteklenir"_s},
    {u"iosGate.title"_s, u"de"_s, u"Auf iOS-Geräten werden nur klinische Flussdiagramme unterstützt"_s},
};

// The expected title and short name of one calculator in the three languages. One row here becomes
// three test cases, one per language, in calculatorTitlesAndShortNames_data.
struct CalcTitle
{
    // The member name of the calculator under "calcs", and the id handed to calcTitle and
    // calcShort. Rows are looked up by this id, so their order is free: the array starts with
    // lab_values although the table itself starts with unit_converter.
    QString id;
    // The strings are filled by position, title before short name for English, then Turkish, then
    // German. Since the six have the same type, swapping two of them in a row still compiles and
    // shows up only as a failing comparison. Some are equal across languages on purpose of the
    // data, such as "HOMA-IR" in all six.
    QString enTitle, enShort, trTitle, trShort, deTitle, deShort;
};

// Titles and short names of the catalogue in the three languages.
const CalcTitle kCalcTitles[] = {
    {u"lab_values"_s, u"Normal Lab Values"_s, u"Lab Ref"_s, u"Normal Laboratuvar Değerleri"_s, u"Laboratuvar"_s, u"Normale Laborwerte"_s, u"Labor"_s},
    {u"ped_vitals"_s, u"Pediatric Vitals"_s, u"Ped Vitals"_s, u"Pediatrik Vitaller"_s, u"Ped. Vitaller"_s, u"Pädiatrische Vitalparameter"_s, u"Päd Vital."_s},
    {u"acls"_s, u"ACLS Cardiac Arrest"_s, u"ACLS"_s, u"ACLS Kardiyak Arrest"_s, u"ACLS"_s, u"ACLS Herzstillstand"_s, u"ACLS"_s},
    {u"hyperkalemia"_s, u"Hyperkalemia Management"_s, u"Hyperkalemia"_s, u"Hiperkalemi Yönetimi"_s, u"Hiperkalemi"_s, u"Hyperkaliämie Management"_s, u"Hyperkaliämie"_s},
    {u"anaphylaxis"_s, u"Anaphylaxis Management"_s, u"Anaphylaxis"_s, u"Anafilaksi Yönetimi"_s, u"Anafilaksi"_s, u"Anaphylaxie Management"_s, u"Anaphylaxie"_s},
    {u"status_epilepticus"_s, u"Status Epilepticus Flow"_s, u"Seizure Flow"_s, u"Status Epilepticus Yönetimi"_s, u"Nöbet Akışı"_s, u"Status Epilepticus Management"_s, u"Krampf-Algorithmus"_s},
    {u"asthma_algo"_s, u"Asthma Exacerbation Flow"_s, u"Asthma Flow"_s, u"Akut Astım Atağı Yönetimi"_s, u"Astım Akışı"_s, u"Akuter Asthma-Anfall Management"_s, u"Asthma-Algorithmus"_s},
    {u"opioid_toxicity"_s, u"Opioid Toxicity Management"_s, u"Opioid OD"_s, u"Opioid Zehirlenmesi Yönetimi"_s, u"Opioid OD"_s, u"Opioid-Vergiftung Management"_s, u"Opioid OD"_s},
    {u"cannabis_toxicity"_s, u"Cannabis Intoxication Management"_s, u"Cannabis OD"_s, u"Kannabis Zehirlenmesi Yönetimi"_s, u"Kannabis OD"_s, u"Cannabis-Intoxikation Management"_s, u"Cannabis OD"_s},
    {u"bmi"_s, u"BMI — Body Mass Index"_s, u"BMI"_s, u"VKİ — Vücut Kitle İndeksi"_s, u"VKİ"_s, u"BMI — Body-Mass-Index"_s, u"BMI"_s},
    {u"bsa"_s, u"BSA — Body Surface Area"_s, u"BSA"_s, u"VYA — Vücut Yüzey Alanı"_s, u"VYA"_s, u"KOF — Körperoberfläche"_s, u"KOF"_s},
    {u"ibw"_s, u"Ideal Body Weight"_s, u"IBW"_s, u"İdeal Vücut Ağırlığı"_s, u"İVA"_s, u"Idealgewicht"_s, u"IBW"_s},
    {u"abw"_s, u"Adjusted Body Weight"_s, u"ABW"_s, u"Ayarlanmış Vücut Ağırlığı"_s, u"AVA"_s, u"Angepasstes Körpergewicht"_s, u"ABW"_s},
    {u"lbw"_s, u"Lean Body Weight"_s, u"LBW"_s, u"Yağsız Vücut Kütlesi"_s, u"YVK"_s, u"Magerkörpermasse"_s, u"LBW"_s},
    {u"bfp"_s, u"Body Fat Percentage"_s, u"BFP"_s, u"Vücut Yağ Oranı"_s, u"VYO"_s, u"Körperfettanteil"_s, u"KFA"_s},
    {u"harris_benedict"_s, u"Harris-Benedict — Daily Caloric Needs"_s, u"Harris-Benedict"_s, u"Harris-Benedict — Günlük Kalori İhtiyacı"_s, u"Harris-Benedict"_s, u"Harris-Benedict — Täglicher Kalorienbedarf"_s, u"Harris-Benedict"_s},
    {u"nrs_2002"_s, u"NRS-2002 — Nutritional Risk Screening"_s, u"NRS-2002"_s, u"NRS-2002 — Beslenme Risk Taraması"_s, u"NRS-2002"_s, u"NRS-2002 — Ernährungsrisiko-Screening"_s, u"NRS-2002"_s},
    {u"cha2ds2va"_s, u"CHA₂DS₂-VA Score"_s, u"CHA₂DS₂-VA"_s, u"CHA₂DS₂-VA Skoru"_s, u"CHA₂DS₂-VA"_s, u"CHA₂DS₂-VA Score"_s, u"CHA₂DS₂-VA"_s},
    {u"hasbled"_s, u"HAS-BLED Score"_s, u"HAS-BLED"_s, u"HAS-BLED Skoru"_s, u"HAS-BLED"_s, u"HAS-BLED Score"_s, u"HAS-BLED"_s},
    {u"heart"_s, u"HEART Score"_s, u"HEART"_s, u"HEART Skoru"_s, u"HEART"_s, u"HEART Score"_s, u"HEART"_s},
    {u"timi"_s, u"TIMI Score (UA/NSTEMI)"_s, u"TIMI"_s, u"TIMI Skoru (UA/NSTEMI)"_s, u"TIMI"_s, u"TIMI Score (UA/NSTEMI)"_s, u"TIMI"_s},
    {u"map"_s, u"Mean Arterial Pressure"_s, u"MAP"_s, u"Ortalama Arteryel Basınç"_s, u"OAB"_s, u"Mittlerer Arterieller Druck"_s, u"MAD"_s},
    {u"qtc"_s, u"QTc Calculator"_s, u"QTc"_s, u"QTc Hesaplayıcı"_s, u"QTc"_s, u"QTc-Rechner"_s, u"QTc"_s},
    {u"addrs"_s, u"ADD-RS Score"_s, u"ADD-RS"_s, u"ADD-RS Skoru"_s, u"ADD-RS"_s, u"ADD-RS Score"_s, u"ADD-RS"_s},
    {u"ascvd"_s, u"ASCVD 10-Year Risk"_s, u"ASCVD"_s, u"ASCVD 10-Yıl Risk"_s, u"ASCVD"_s, u"ASCVD 10-Jahres-Risiko"_s, u"ASCVD"_s},
    {u"duke"_s, u"Duke Criteria"_s, u"Duke"_s, u"Duke Kriterleri"_s, u"Duke"_s, u"Duke-Kriterien"_s, u"Duke"_s},
    {u"sgarbossa"_s, u"Sgarbossa Criteria"_s, u"Sgarbossa"_s, u"Sgarbossa Kriterleri"_s, u"Sgarbossa"_s, u"Sgarbossa-Kriterien"_s, u"Sgarbossa"_s},
    {u"wells_pe"_s, u"Wells Score — PE"_s, u"Wells PE"_s, u"Wells Skoru — PE"_s, u"Wells PE"_s, u"Wells Score — LE"_s, u"Wells LE"_s},
    {u"wells_dvt"_s, u"Wells Score — DVT"_s, u"Wells DVT"_s, u"Wells Skoru — DVT"_s, u"Wells DVT"_s, u"Wells Score — TVT"_s, u"Wells TVT"_s},
    {u"perc"_s, u"PERC Rule"_s, u"PERC"_s, u"PERC Kuralı"_s, u"PERC"_s, u"PERC-Regel"_s, u"PERC"_s},
    {u"geneva"_s, u"Revised Geneva Score"_s, u"Geneva"_s, u"Revize Geneva Skoru"_s, u"Geneva"_s, u"Revidierter Geneva Score"_s, u"Geneva"_s},
    {u"curb65"_s, u"CURB-65 Score"_s, u"CURB-65"_s, u"CURB-65 Skoru"_s, u"CURB-65"_s, u"CURB-65 Score"_s, u"CURB-65"_s},
    {u"psi"_s, u"PSI / PORT Score"_s, u"PSI"_s, u"PSI / PORT Skoru"_s, u"PSI"_s, u"PSI / PORT Score"_s, u"PSI"_s},
    {u"gcs"_s, u"Glasgow Coma Scale"_s, u"GCS"_s, u"Glasgow Koma Skalası"_s, u"GKS"_s, u"Glasgow Coma Scale"_s, u"GCS"_s},
    {u"gcs_ped"_s, u"GCS — Pediatric"_s, u"GCS Ped."_s, u"GKS — Pediatrik"_s, u"GKS Ped."_s, u"GCS — Pädiatrisch"_s, u"GCS Päd."_s},
    {u"nihss"_s, u"NIH Stroke Scale"_s, u"NIHSS"_s, u"NIH İnme Skalası"_s, u"NIHSS"_s, u"NIH Stroke Scale"_s, u"NIHSS"_s},
    {u"abcd2"_s, u"ABCD2 Score"_s, u"ABCD2"_s, u"ABCD2 Skoru"_s, u"ABCD2"_s, u"ABCD2 Score"_s, u"ABCD2"_s},
    {u"egfr_ckdepi"_s, u"eGFR — CKD-EPI 2021"_s, u"eGFR CKD-EPI"_s, u"eGFR — CKD-EPI 2021"_s, u"eGFR CKD-EPI"_s, u"eGFR — CKD-EPI 2021"_s, u"eGFR CKD-EPI"_s},
    {u"egfr_mdrd"_s, u"eGFR — MDRD"_s, u"eGFR MDRD"_s, u"eGFR — MDRD"_s, u"eGFR MDRD"_s, u"eGFR — MDRD"_s, u"eGFR MDRD"_s},
    {u"crcl"_s, u"Creatinine Clearance"_s, u"CrCl"_s, u"Kreatinin Klirensi"_s, u"CrCl"_s, u"Kreatinin-Clearance"_s, u"CrCl"_s},
    {u"corr_ca"_s, u"Corrected Calcium"_s, u"Corr. Ca²⁺"_s, u"Düzeltilmiş Kalsiyum"_s, u"Düz. Ca²⁺"_s, u"Korrigiertes Kalzium"_s, u"Korr. Ca²⁺"_s},
    {u"corr_na"_s, u"Corrected Sodium"_s, u"Corr. Na⁺"_s, u"Düzeltilmiş Sodyum"_s, u"Düz. Na⁺"_s, u"Korrigiertes Natrium"_s, u"Korr. Na⁺"_s},
    {u"fwd"_s, u"Free Water Deficit"_s, u"Water Deficit"_s, u"Serbest Su Açığı"_s, u"Su Açığı"_s, u"Freier Wasserdefizit"_s, u"Wasserdefizit"_s},
    {u"fluid_holliday"_s, u"Maintenance Fluid (Holliday-Segar)"_s, u"Maint. Fluid"_s, u"Maintenance Sıvı (Holliday-Segar)"_s, u"Maint. Sıvı"_s, u"Erhaltungsflüssigkeit (Holliday-Segar)"_s, u"Erh.-Flüssigkeit"_s},
    {u"parkland"_s, u"Parkland Formula (Burns)"_s, u"Parkland"_s, u"Parkland Formülü (Yanık)"_s, u"Parkland"_s, u"Parkland-Formel (Verbrennungen)"_s, u"Parkland"_s},
    {u"tbsa"_s, u"Burn Surface Area (TBSA)"_s, u"TBSA"_s, u"Yanık Yüzey Alanı (TBSA)"_s, u"TBSA"_s, u"Verbrannte Körperoberfläche (TBSA)"_s, u"TBSA"_s},
    {u"anion_gap"_s, u"Anion Gap"_s, u"Anion Gap"_s, u"Anyon Gap"_s, u"Anyon Gap"_s, u"Anionenlücke"_s, u"Anionenlücke"_s},
    {u"osmolarity"_s, u"Serum Osmolarity"_s, u"Osmolarity"_s, u"Serum Osmolaritesi"_s, u"Osmolarite"_s, u"Serumosmolarität"_s, u"Osmolarität"_s},
    {u"bicarb_deficit"_s, u"Bicarbonate Deficit"_s, u"HCO₃⁻ Deficit"_s, u"Bikarbonat Açığı"_s, u"HCO₃⁻ Açığı"_s, u"Bikarbonatdefizit"_s, u"HCO₃⁻-Defizit"_s},
    {u"child_pugh"_s, u"Child-Pugh Score"_s, u"Child-Pugh"_s, u"Child-Pugh Skoru"_s, u"Child-Pugh"_s, u"Child-Pugh Score"_s, u"Child-Pugh"_s},
    {u"meld_na"_s, u"MELD-Na Score"_s, u"MELD-Na"_s, u"MELD-Na Skoru"_s, u"MELD-Na"_s, u"MELD-Na Score"_s, u"MELD-Na"_s},
    {u"ranson"_s, u"Ranson Criteria"_s, u"Ranson"_s, u"Ranson Kriterleri"_s, u"Ranson"_s, u"Ranson-Kriterien"_s, u"Ranson"_s},
    {u"gbs"_s, u"Glasgow-Blatchford Score"_s, u"GBS"_s, u"Glasgow-Blatchford Skoru"_s, u"GBS"_s, u"Glasgow-Blatchford-Score"_s, u"GBS"_s},
    {u"qsofa"_s, u"qSOFA Score"_s, u"qSOFA"_s, u"qSOFA Skoru"_s, u"qSOFA"_s, u"qSOFA Score"_s, u"qSOFA"_s},
    {u"sofa"_s, u"SOFA Score"_s, u"SOFA"_s, u"SOFA Skoru"_s, u"SOFA"_s, u"SOFA Score"_s, u"SOFA"_s},
    {u"apache2"_s, u"APACHE II Score"_s, u"APACHE II"_s, u"APACHE II Skoru"_s, u"APACHE II"_s, u"APACHE II Score"_s, u"APACHE II"_s},
    {u"saps2"_s, u"SAPS II Score"_s, u"SAPS II"_s, u"SAPS II Skoru"_s, u"SAPS II"_s, u"SAPS II Score"_s, u"SAPS II"_s},
    {u"curreri"_s, u"Curreri Formula — Burn Caloric Needs"_s, u"Curreri"_s, u"Curreri Formülü — Yanık Kalori İhtiyacı"_s, u"Curreri"_s, u"Curreri-Formel — Kalorienbedarf bei Verbrennungen"_s, u"Curreri"_s},
    {u"nutric"_s, u"NUTRIC Score — ICU Nutritional Risk"_s, u"NUTRIC"_s, u"NUTRIC Skoru — YBÜ Beslenme Riski"_s, u"NUTRIC"_s, u"NUTRIC-Score — ITS-Ernährungsrisiko"_s, u"NUTRIC"_s},
    {u"homa_ir"_s, u"HOMA-IR"_s, u"HOMA-IR"_s, u"HOMA-IR"_s, u"HOMA-IR"_s, u"HOMA-IR"_s, u"HOMA-IR"_s},
    {u"hba1c"_s, u"HbA1c ↔ Average Glucose"_s, u"HbA1c"_s, u"HbA1c ↔ Ortalama Glukoz"_s, u"HbA1c"_s, u"HbA1c ↔ Mittlere Glukose"_s, u"HbA1c"_s},
    {u"insulin_bsa"_s, u"Insulin Dose (BSA)"_s, u"Insulin BSA"_s, u"İnsülin Dozu (VYA)"_s, u"İnsülin VYA"_s, u"Insulindosis (KOF)"_s, u"Insulin KOF"_s},
    {u"phq9"_s, u"PHQ-9 Depression Scale"_s, u"PHQ-9"_s, u"PHQ-9 Depresyon Skalası"_s, u"PHQ-9"_s, u"PHQ-9 Depressionsskala"_s, u"PHQ-9"_s},
    {u"stop_bang"_s, u"STOP-BANG Questionnaire"_s, u"STOP-BANG"_s, u"STOP-BANG Anketi"_s, u"STOP-BANG"_s, u"STOP-BANG Fragebogen"_s, u"STOP-BANG"_s},
    {u"centor"_s, u"Centor / McIsaac Score"_s, u"Centor"_s, u"Centor / McIsaac Skoru"_s, u"Centor"_s, u"Centor / McIsaac Score"_s, u"Centor"_s},
    {u"edd"_s, u"Estimated Due Date"_s, u"EDD"_s, u"Tahmini Doğum Tarihi"_s, u"TDT"_s, u"Errechneter Geburtstermin"_s, u"EGT"_s},
    {u"apgar"_s, u"APGAR Score"_s, u"APGAR"_s, u"APGAR Skoru"_s, u"APGAR"_s, u"APGAR Score"_s, u"APGAR"_s},
    {u"bishop"_s, u"Bishop Score"_s, u"Bishop"_s, u"Bishop Skoru"_s, u"Bishop"_s, u"Bishop Score"_s, u"Bishop"_s},
    {u"ped_dose"_s, u"Pediatric Dose Calculator"_s, u"Ped. Dose"_s, u"Pediatrik Doz Hesaplayıcı"_s, u"Ped. Doz"_s, u"Pädiatrischer Dosisrechner"_s, u"Päd. Dosis"_s},
    {u"vasoactive"_s, u"Vasoactive Infusion Rate"_s, u"Vasoactive"_s, u"Vazoaktif İnfüzyon Hızı"_s, u"Vazoaktif"_s, u"Vasoaktive Infusionsrate"_s, u"Vasoaktiv"_s},
    {u"ped_resuscitation"_s, u"Pediatric Resuscitation"_s, u"Ped. Resuscitation"_s, u"Pediatrik Resüsitasyon"_s, u"Ped. Resüsitasyon"_s, u"Pädiatrische Reanimation"_s, u"Päd. Reanimation"_s},
    {u"steroid"_s, u"Steroid Dose Converter"_s, u"Steroids"_s, u"Steroid Doz Dönüştürücü"_s, u"Steroid"_s, u"Steroid-Dosisumrechner"_s, u"Steroide"_s},
    {u"opioid"_s, u"Opioid MME Calculator"_s, u"Opioid MME"_s, u"Opioid MME Hesaplayıcı"_s, u"Opioid MME"_s, u"Opioid-MME-Rechner"_s, u"Opioid MME"_s},
    {u"vanco"_s, u"Vancomycin Dose Estimate"_s, u"Vancomycin"_s, u"Vankomisin Doz Tahmini"_s, u"Vankomisin"_s, u"Vancomycin-Dosisschätzung"_s, u"Vancomycin"_s},
    {u"aminoglycoside"_s, u"Aminoglycoside Dose Estimate"_s, u"Aminoglycoside"_s, u"Aminoglikozid Doz Tahmini"_s, u"Aminoglikozid"_s, u"Aminoglykosid-Dosisschätzung"_s, u"Aminoglykosid"_s},
    {u"local_anesthetic_max"_s, u"Local Anaesthetic Maximum Dose"_s, u"LA Max Dose"_s, u"Lokal Anestezik Maksimum Doz"_s, u"LA Maks Doz"_s, u"Höchstdosis für Lokalanästhetika"_s, u"LA-Höchstdosis"_s},
    {u"lipid_rescue"_s, u"Lipid Rescue (LAST)"_s, u"Lipid Rescue"_s, u"Lipid Kurtarma (LAST)"_s, u"Lipid Kurtarma"_s, u"Lipidrettung (LAST)"_s, u"Lipidrettung"_s},
    {u"rumack_matthew"_s, u"Rumack-Matthew Nomogram"_s, u"Paracetamol Nomogram"_s, u"Rumack-Matthew Nomogramı"_s, u"Parasetamol Nomogramı"_s, u"Rumack-Matthew-Nomogramm"_s, u"Paracetamol-Nomogramm"_s},
    {u"nac_regimen"_s, u"Acetylcysteine Regimen"_s, u"NAC Regimen"_s, u"N-Asetilsistein Rejimi"_s, u"NAC Rejimi"_s, u"Acetylcystein-Schema"_s, u"NAC-Schema"_s},
    {u"alvarado"_s, u"Alvarado Score"_s, u"Alvarado"_s, u"Alvarado Skoru"_s, u"Alvarado"_s, u"Alvarado-Score"_s, u"Alvarado"_s},
    {u"nexus"_s, u"NEXUS Criteria"_s, u"NEXUS"_s, u"NEXUS Kriterleri"_s, u"NEXUS"_s, u"NEXUS-Kriterien"_s, u"NEXUS"_s},
    {u"ottawa"_s, u"Ottawa Ankle Rules"_s, u"Ottawa"_s, u"Ottawa Ayak Bileği Kuralları"_s, u"Ottawa"_s, u"Ottawa-Sprunggelenksregeln"_s, u"Ottawa"_s},
    {u"lrinec"_s, u"LRINEC Score"_s, u"LRINEC"_s, u"LRINEC Skoru"_s, u"LRINEC"_s, u"LRINEC-Score"_s, u"LRINEC"_s},
    {u"unit_converter"_s, u"Unit Converter"_s, u"Units"_s, u"Birim Dönüştürücü"_s, u"Birim"_s, u"Einheitenrechner"_s, u"Einheiten"_s},
};

// The expected English description of one calculator. Turkish and German descriptions have no
// exact text in this array; for them the tests check that the entry exists in its place and isn't
// blank.
struct CalcDescription
{
    // Same id as in CalcTitle, used with calcDesc.
    QString id;
    QString en;
};

// Holds 84 rows, the number of calculators that calculatorFamilyHasEveryCalculatorInTableOrder
// expects. The test runs over these rows and not over the table, so a new calculator gets its
// description checked once a row is added here by hand. Wording changes in the English table need
// the same change here.
const CalcDescription kEnglishDescriptions[] = {
    {u"lab_values"_s, u"Representative adult CBC, ABG, and biochemistry reference intervals."_s},
    {u"ped_vitals"_s, u"Approximate age-band acute care heart rate, respiratory rate, and systolic blood pressure references."_s},
    {u"acls"_s, u"Quick rhythm-based reminder for adult ACLS cardiac arrest care."_s},
    {u"hyperkalemia"_s, u"Selected acute hyperkalemia priorities from potassium band and ECG status."_s},
    {u"anaphylaxis"_s, u"Structured clinical support tool for suspected anaphylaxis. Use it to review acute criteria and first-line actions; do not delay IM epinephrine when suspicion is high."_s},
    {u"status_epilepticus"_s, u"Simplified acute-care support for generalized convulsive status epilepticus."_s},
    {u"asthma_algo"_s, u"Structured support tool for acute asthma exacerbation. Reassess objectively before deciding disposition."_s},
    {u"opioid_toxicity"_s, u"Emergency management algorithm for opioid overdose."_s},
    {u"cannabis_toxicity"_s, u"Support tool for acute cannabis intoxication, suspected synthetic cannabinoid toxicity, or CHS."_s},
    {u"bmi"_s, u"Calculates body mass index based on weight and height."_s},
    {u"bsa"_s, u"Calculates body surface area using DuBois or Mosteller formula."_s},
    {u"ibw"_s, u"Calculates ideal body weight using the Devine formula."_s},
    {u"abw"_s, u"Adjusted body weight for drug dosing in obese patients."_s},
    {u"lbw"_s, u"Calculates lean body weight using the Janmahasatian formula."_s},
    {u"bfp"_s, u"Calculates body fat percentage using the Navy method."_s},
    {u"harris_benedict"_s, u"Calculates BMR and total daily energy expenditure (TDEE)."_s},
    {u"nrs_2002"_s, u"Validated inpatient nutrition-risk screening tool for hospitalized adults."_s},
    {u"cha2ds2va"_s, u"Estimates stroke risk in atrial fibrillation."_s},
    {u"hasbled"_s, u"Assesses bleeding-risk profile during anticoagulation decision-making."_s},
    {u"heart"_s, u"Adjunct chest-pain risk score; the original derivation reported 6-week MACE bands."_s},
    {u"timi"_s, u"Calculates 14-day death and ischemic event risk in UA/NSTEMI."_s},
    {u"map"_s, u"Calculates MAP from systolic and diastolic blood pressure."_s},
    {u"qtc"_s, u"Corrects QT interval for heart rate."_s},
    {u"addrs"_s, u"Assesses clinical pre-test probability of aortic dissection."_s},
    {u"ascvd"_s, u"10-year ASCVD risk estimate (simplified legacy PCE-style model; not the official PREVENT tool)."_s},
    {u"duke"_s, u"Used to diagnose Infective Endocarditis."_s},
    {u"sgarbossa"_s, u"Identifies acute MI in LBBB or paced rhythm on ECG."_s},
    {u"wells_pe"_s, u"Assesses clinical probability of pulmonary embolism."_s},
    {u"wells_dvt"_s, u"Assesses clinical probability of deep vein thrombosis."_s},
    {u"perc"_s, u"Used to exclude PE in low-risk patients."_s},
    {u"geneva"_s, u"Clinical pre-test probability of pulmonary embolism."_s},
    {u"curb65"_s, u"Supports CAP severity and disposition decisions; not a stand-alone mortality predictor."_s},
    {u"psi"_s, u"Simplified PSI-style pneumonia triage aid; supports but does not replace hospitalization decisions."_s},
    {u"gcs"_s, u"Assesses level of consciousness based on eye, verbal, and motor response."_s},
    {u"gcs_ped"_s, u"Age-adapted Glasgow Coma Scale for children, especially preverbal patients."_s},
    {u"nihss"_s, u"Measures stroke severity across 11 categories."_s},
    {u"abcd2"_s, u"Historical bedside risk score after suspected TIA; adjunct only."_s},
    {u"egfr_ckdepi"_s, u"Estimates kidney function using the race-free CKD-EPI 2021 creatinine equation."_s},
    {u"egfr_mdrd"_s, u"GFR estimation using the 4-variable MDRD equation."_s},
    {u"crcl"_s, u"Calculates creatinine clearance using the Cockcroft-Gault formula."_s},
    {u"corr_ca"_s, u"Calculates true calcium level in hypoalbuminemia."_s},
    {u"corr_na"_s, u"Calculates true sodium level in hyperglycemia."_s},
    {u"fwd"_s, u"Calculates free water replacement needed in hypernatremia."_s},
    {u"fluid_holliday"_s, u"Calculates daily maintenance fluid requirement using the Holliday-Segar method."_s},
    {u"parkland"_s, u"Calculates fluid volume for the first 24 hours in burn patients."_s},
    {u"tbsa"_s, u"Calculates burn percentage using the rule of nines and age-specific Lund-Browder proportions."_s},
    {u"anion_gap"_s, u"Calculates anion gap with optional albumin correction."_s},
    {u"osmolarity"_s, u"Calculates serum osmolarity."_s},
    {u"bicarb_deficit"_s, u"Calculates bicarbonate replacement in metabolic acidosis."_s},
    {u"child_pugh"_s, u"Assesses hepatic reserve and prognosis in cirrhosis."_s},
    {u"meld_na"_s, u"Legacy bedside 90-day risk estimate for end-stage liver disease prognosis."_s},
    {u"ranson"_s, u"Assesses mortality risk in acute pancreatitis."_s},
    {u"gbs"_s, u"Pre-endoscopy risk stratification tool for upper GI bleeding."_s},
    {u"qsofa"_s, u"Identifies higher risk of poor outcome in suspected infection outside the ICU."_s},
    {u"sofa"_s, u"Assesses organ dysfunction burden in the ICU."_s},
    {u"apache2"_s, u"Estimates disease severity and mortality risk in the ICU."_s},
    {u"saps2"_s, u"Simplified acute physiology score in the ICU."_s},
    {u"curreri"_s, u"Legacy starting estimate of daily caloric needs after burn injury."_s},
    {u"nutric"_s, u"Assesses nutritional risk in critically ill ICU patients (modified, no IL-6)."_s},
    {u"homa_ir"_s, u"Estimates insulin resistance."_s},
    {u"hba1c"_s, u"Converts between HbA1c and estimated average plasma glucose."_s},
    {u"insulin_bsa"_s, u"Calculates initial insulin dose based on body surface area."_s},
    {u"phq9"_s, u"Assesses depression severity with 9 questions."_s},
    {u"stop_bang"_s, u"Screens for obstructive sleep apnea."_s},
    {u"centor"_s, u"Historical bedside triage aid for streptococcal pharyngitis testing."_s},
    {u"edd"_s, u"Calculates gestational age and estimated due date from last menstrual period."_s},
    {u"apgar"_s, u"Neonatal assessment at 1 and 5 minutes after birth."_s},
    {u"bishop"_s, u"Assesses cervical maturity and success of labor induction."_s},
    {u"ped_dose"_s, u"Provides a weight-based mg reference, manual mL conversion, and sourced pediatric emergency regimens."_s},
    {u"vasoactive"_s, u"Converts mcg/kg/min and concentration into an infusion pump rate (mL/hr) for vasoactive drugs."_s},
    {u"ped_resuscitation"_s, u"Selected pediatric resuscitation doses from entered or estimated weight."_s},
    {u"steroid"_s, u"Converts corticosteroids to equivalent doses."_s},
    {u"opioid"_s, u"Calculates daily morphine milligram equivalents."_s},
    {u"vanco"_s, u"Calculates initial vancomycin dose based on CrCl."_s},
    {u"aminoglycoside"_s, u"Estimates an initial extended-interval dose for gentamicin, tobramycin, or amikacin."_s},
    {u"local_anesthetic_max"_s, u"Highest dose by agent, adrenaline and weight — in milligrams and millilitres."_s},
    {u"lipid_rescue"_s, u"20% lipid emulsion for local anaesthetic systemic toxicity: bolus, infusion and ceiling."_s},
    {u"rumack_matthew"_s, u"Hours since ingestion and serum paracetamol → position against the treatment and high-risk lines."_s},
    {u"nac_regimen"_s, u"Acetylcysteine bag by bag for this weight and regimen: milligrams, diluent volume and duration."_s},
    {u"alvarado"_s, u"Evaluates probability of acute appendicitis."_s},
    {u"nexus"_s, u"Supports selective cervical spine imaging in trauma when the rule is applicable."_s},
    {u"ottawa"_s, u"Supports selective ankle/foot radiography in acute ankle or midfoot injury."_s},
    {u"lrinec"_s, u"Supports evaluation of necrotizing fasciitis vs. severe cellulitis (adjunct tool, not stand-alone)."_s},
    {u"unit_converter"_s, u"Clinical lab unit conversion tool — 25 substances, 4 categories."_s},
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot whose name ends in _data fills the
// rows for the slot of the same name without the ending. A failing QVERIFY or QCOMPARE returns
// from the function it stands in, so the first failure ends that test or that data row while the
// other tests still run. There is no setup or cleanup slot, as the tests only read the tables.
class TestTranslationTables : public QObject
{
    Q_OBJECT
private slots:
    // Takes the Turkish tree as the yardstick and compares the full path lists of the other two
    // with it, position by position. This catches a key missing from one language, a key in
    // another place and a text that is a map elsewhere. It says nothing about which keys are
    // right; the tests with fixed lists do that.
    void threeTreesHoldTheSameKeysInTheSameOrder()
    {
        const QStringList turkish = keyPaths(builtInTable(u"tr"_s));
        // A floor for the yardstick itself. Without it, three empty or badly cut tables would
        // agree with each other and pass. The number counts the "{}" entries of maps as well as
        // the texts, and it is a lower bound, so ordinary additions don't touch it.
        QVERIFY(turkish.size() > 800);
        // Turkish is left out, as comparing it with itself would prove nothing.
        for (const QString &lang : {u"en"_s, u"de"_s}) {
            const QStringList other = keyPaths(builtInTable(lang));
            // The entries are compared before the sizes because the first differing pair tells
            // where a key was lost or moved, which two unequal sizes wouldn't. Stopping at the
            // shorter list keeps both at() calls in range when a tree has lost keys. The message
            // reads like "en: tr has ui.retry where en has ui.back".
            for (qsizetype i = 0; i < std::min(turkish.size(), other.size()); ++i)
                QVERIFY2(turkish.at(i) == other.at(i),
                         qPrintable(u"%1: tr has %2 where %1 has %3"_s.arg(lang, turkish.at(i), other.at(i))));
            // Needed after the loop for the case in which one list is the beginning of the other:
            // every compared pair then matches and only the lengths differ, as when the last keys
            // of a table are missing.
            QCOMPARE(other.size(), turkish.size());
        }
    }

    // Checks the top level of each table: which families there are, in which order, and how many
    // texts most of them hold. The counts guard against a change made alike in the three
    // languages, which the comparison of the trees with each other can't see.
    void familiesStandInTheirOrderWithTheirCounts()
    {
        // The 16 families in table order. A new family has to be put here at the position it has
        // in the tables, and it also needs a count below unless another test covers its contents.
        const QStringList families = {u"iosGate"_s,   u"ui"_s,          u"assistantUi"_s,     u"profile"_s,
                                      u"drugFilters"_s, u"drugCategories"_s, u"drugFields"_s,  u"conditions"_s,
                                      u"rules"_s,     u"unitConverter"_s, u"categories"_s,    u"calcs"_s,
                                      u"flowchartFields"_s, u"ai"_s,    u"newContent"_s,      u"drugSpotNotes"_s};
        // Leaf counts by family, nested texts included. The map has 13 of the 16 families: "ui"
        // and "calcs" have tests of their own further down, and "ai" is checked here for its place
        // alone. The map is sorted by name, which doesn't matter because each entry is looked up
        // separately. Adding one text to "profile" in the three tables means raising its 20 to 21.
        const std::map<QString, int> leaves = {
            {u"iosGate"_s, 3},     {u"assistantUi"_s, 46}, {u"profile"_s, 20},    {u"drugFilters"_s, 32},
            {u"drugCategories"_s, 71}, {u"drugFields"_s, 10}, {u"conditions"_s, 12}, {u"rules"_s, 21},
            {u"unitConverter"_s, 12}, {u"categories"_s, 17}, {u"flowchartFields"_s, 7}, {u"newContent"_s, 4},
            {u"drugSpotNotes"_s, 28}};
        for (const QString &lang : kLanguages) {
            const TranslationTree &table = builtInTable(lang);
            // This comes before the counts for a reason: it ends the test if a family is missing,
            // so the at() calls below find each name they ask for. It compares order too, so two
            // swapped families fail even with the right counts.
            QCOMPARE(memberNames(table), families);
            // The message names the language and the family but not the number found. To see which
            // text is missing or extra, the failure of the key comparison for the same tables is
            // more exact.
            for (const auto &[family, count] : leaves)
                QVERIFY2(leafCount(table.at(family.toStdString())) == count, qPrintable(lang + u' ' + family));
        }
    }

    // Pins the "ui" family down to its full list of keys in order, in each language. It is
    // stricter than a count: a key renamed alike in the three tables keeps the count and the
    // agreement between the trees, but fails here. A new interface text goes into the list at the
    // place it has in the tables.
    void interfaceFamilyHoldsTheListedKeysInOrder()
    {
        // The 150 listed keys in order, then "save" (the profile dialogs' button) and the texts of
        // refused typed numbers and of outdated combined results, and the two
        // notices of settings that could not be saved, the calculator page's hint before a
        // result and the app bar's menu of the common actions; the seven sync errors and four sync dialog
        // texts sit nested under "sync".
        const char *const listed[] = {
    "searchPlaceholder", "darkMode", "lightMode", "settings", "appVersion", "language", "featured",
    "favorites", "allTools", "allCategories", "patientInfo", "missingData", "noRecommendations",
    "calculate", "reset", "result", "noResults", "searchResultsInfo", "disclaimer", "footerText",
    "footerSub", "feedback", "privacyPolicy", "feedback_fallback", "male", "female", "yes", "no",
    "age", "weight", "height", "sex", "creatinine", "reference", "references", "refreshContent",
    "marketEquivalents", "marketEquivalentsNote", "marketSafetyTitle", "marketSafetyNote",
    "marketSafetyNoteCombination", "marketSameComposition", "marketSameCompositionNote",
    "marketSameIngredient", "marketSameIngredientNote", "retry", "marketProductsDownloading",
    "marketProductsVerifying", "marketProductsStoring", "marketProductsDownloadFailed",
    "refreshUpdated", "refreshUpToDate", "refreshFailed", "referencesSubtitle", "searchReferences",
    "referenceEntriesCount", "noReferences", "noReferencesSub", "standardFormula", "source",
    "conditions", "combinedScore", "relatedFlowcharts", "scoreCount", "selectScores",
    "startAssessment", "calcAll", "combinedResults", "recommendations", "quickSummary", "continue",
    "scoresCount", "drugs", "marketProducts", "navMarketProducts", "marketProductsSubtitle",
    "marketProductSearchHint", "marketProductAtcGroup", "marketProductAtcCode", "marketProductBarcode",
    "marketProductOpenMonograph", "marketProductNotADrug", "marketProductOutsideReference",
    "marketProductNoMonograph", "marketProductSourceTitle", "marketProductSourceBody",
    "marketProductSourceUnavailable", "marketProductDisclaimer", "marketProductsEmpty",
    "marketProductsSettingsHint", "marketProductsNotDownloaded", "marketProductsOpenSettings",
    "marketProductCount", "marketProductsForDrug", "marketProductComponents",
    "marketProductComponentsNote", "marketCombinationsForDrug", "marketCombinationsNote",
    "marketProductsContaining", "marketProductsSeeAll", "marketProductsMore", "cancel",
    "marketProductsShowLess", "marketProductHasMonograph", "typeMarketProducts", "calculators",
    "navCalculators", "navDrugs", "navFlowcharts", "navAssistants", "allDrugCategories", "filterDrugs",
    "clearFilters", "noResultsFiltered", "spotNote", "flowcharts", "allFlowchartCategories",
    "noFlowcharts", "drugsSubtitle", "drugsCount", "flowchartsSubtitle", "flowchartsCount",
    "error_link", "sync.error.fetchFailed", "sync.error.noBundle", "sync.error.checksumMismatch",
    "sync.error.parseError", "sync.error.cacheError", "sync.error.manifestError",
    "sync.error.servedOlderVersion", "sync.dialog.checking", "sync.dialog.upToDate",
    "sync.dialog.updated", "sync.dialog.close", "sync.downloadProgress", "assistants", "globalSearchPlaceholder", "searchAll",
    "typeCalcs", "typeDrugs", "typeFlowcharts", "typeAssistants", "searchNoResults", "searchEmptyHint",
    "searchEmptySub", "calculatorUnavailableTitle", "calculatorUnavailableMessage",
    "calculatorNotFoundTitle", "calculatorNotFoundMessage", "back", "backHome", "save",
    "inputsChanged", "allowedRange", "enterNumber", "enterWholeYears", "enterWholeMonths", "noThousandsSeparator",
    "ambiguousThousands", "unclearNumber", "unclearNumberOneReading", "thousandsOutOfRange", "writeDecimal",
    "fieldRefused", "fieldsRefused", "dateHint",
    "dateInvalid", "chooseDate",
    "chooseOption", "ok", "content.loadingTitle", "content.loadingSubtitle", "content.connectionError",
    "content.missingTitle", "content.missingBody", "scoreCountOne", "topBadge", "clearSearch",
    "settingsSaveFailed", "settingsSessionOnly", "emptyResultHint", "moreActions",
        };
        // The list is kept as plain character literals for readability and turned into strings
        // here. Latin-1 is enough because the keys are ASCII.
        QStringList expected;
        for (const char *key : listed)
            expected << QString::fromLatin1(key);
        // Checks the hand-written list before any table. If a line of the list gets lost in an
        // edit, this fails with its number instead of blaming a translation. Raise it with each
        // key added to the list; nested keys such as "sync.dialog.close" count as one each, and
        // their maps don't count.
        QCOMPARE(expected.size(), 182);
        for (const QString &lang : kLanguages) {
            QStringList actual;
            // The walk starts at the "ui" member with an empty prefix, so paths come out as
            // "sync.error.fetchFailed", the form used in the list. The value is ignored, as this
            // test is about keys. The lambda collects into a list made anew for each language,
            // since otherwise the second language would be appended to the first.
            forEachLeaf(builtInTable(lang).at("ui"), {}, [&](const QString &path, const TranslationTree &) { actual << path; });
            // Equality of the whole lists, so a missing, extra, renamed or moved key fails.
            QCOMPARE(actual, expected);
        }
    }

    // Checks the calculator family at two levels: the ids must follow calcTableOrder() in each
    // language, and the parts inside each calculator must follow one common order. Since
    // calcTableOrder() is itself the expected value, it is first tied down by its size and three
    // fixed positions.
    void calculatorFamilyHasEveryCalculatorInTableOrder()
    {
        const QStringList order = calcTableOrder();
        // Must stay ahead of the position checks: with 84 entries the indexes 0 to 83 exist, so
        // first(), at(79) and last() are in range. A new calculator raises this number and asks
        // for rows in kCalcTitles and kEnglishDescriptions too.
        QCOMPARE(order.size(), 84);
        QCOMPARE(order.first(), u"unit_converter"_s);
        // Index 79 is the 80th entry. Together with the first and the last it notices a shift
        // inside the order: an entry inserted before ped_dose moves it to 80 even if another one
        // was removed later on to keep the size.
        QCOMPARE(order.at(79), u"ped_dose"_s);
        QCOMPARE(order.last(), u"nutric"_s);
        // The names a calculator may contain, in the order they must appear. The position in this
        // list is used as a rank below, so the order of these entries is the rule itself. A new
        // kind of part must be inserted at the place where the tables put it.
        const QStringList allowed = {u"title"_s,   u"short"_s, u"desc"_s,    u"ext_desc"_s,
                                     u"reference"_s, u"fields"_s, u"options"_s, u"results"_s,
                                     u"modes"_s,   u"liquid"_s, u"emergency"_s, u"referenceDose"_s};
        for (const QString &lang : kLanguages) {
            // The reference is used until the end of the loop body, so the table behind it has to
            // outlive the call that returned it.
            const TranslationTree &calcs = builtInTable(lang).at("calcs");
            // Compares the ids with their order, so an id unknown to calcTableOrder(), a missing
            // one and a moved one each fail here before the inner checks begin.
            QCOMPARE(memberNames(calcs), order);
            for (const auto &[id, subtree] : calcs.items()) {
                const QStringList names = memberNames(subtree);
                // Title, short name and description are required and come first, while the other
                // parts are optional. mid() returns fewer than three names if the calculator has
                // fewer, so a short entry fails the comparison instead of reading past the end.
                QVERIFY2(names.mid(0, 3) == (QStringList{u"title"_s, u"short"_s, u"desc"_s}),
                         qPrintable(lang + u' ' + QString::fromStdString(id)));
                // The remaining subtrees follow one fixed order.
                qsizetype last = -1;
                for (const QString &name : names) {
                    // The rank of the name, or -1 if the name isn't in the allowed list.
                    const qsizetype at = allowed.indexOf(name);
                    // Ranks have to rise strictly. The names title, short, desc, fields, results
                    // give 0, 1, 2, 5, 7 and pass, with gaps for the absent parts. If options (6)
                    // came before fields (5), the check 5 > 6 would fail. An unknown name has rank
                    // -1, which isn't above the starting -1 either, so it fails wherever it
                    // stands.
                    QVERIFY2(at > last, qPrintable(u"%1 %2: %3 out of order"_s.arg(lang, QString::fromStdString(id), name)));
                    // Remembers the rank for the next name. It starts again at -1 for each
                    // calculator, since the variable is declared inside the loop over them.
                    last = at;
                }
            }
        }
    }

    // Walks each table to its leaves and requires a text with something visible in it. This is
    // what covers the wording of entries without an exact expected text, such as the notes in
    // "drugSpotNotes" and the Turkish and German descriptions: they may say anything, but not
    // nothing.
    void everyLeafIsANonEmptyText()
    {
        for (const QString &lang : kLanguages) {
            // A failing check inside the lambda returns from the lambda and not from the test, so
            // the walk goes on to the next leaf. One run can therefore name several bad entries,
            // each with its language and full path.
            forEachLeaf(builtInTable(lang), {}, [&](const QString &path, const TranslationTree &value) {
                // Has to come before the text is read, because the next check asks for the value
                // as a string and that needs a string. A number, a null or an array ends the visit
                // here with a message.
                QVERIFY2(value.is_string(), qPrintable(lang + u' ' + path));
                // Trimming first means that a text made of spaces or line breaks counts as empty.
                // The trimmed copy is used for this check alone; white space around a real text is
                // accepted.
                QVERIFY2(!QString::fromStdString(value.get<std::string>()).trimmed().isEmpty(),
                         qPrintable(lang + u' ' + path));
            });
        }
    }

    // Turns each row of kFixedTexts into a test case of its own. Qt Test calls this before
    // fixedTextsAreExact and then runs that test once per row.
    void fixedTextsAreExact_data()
    {
        // The column names and types must match the QFETCH lines of the test, and the values
        // streamed into a row must come in the order of these declarations.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        // The case name joins key and language, for example "ui.retry de". It appears in the
        // failure report, so the faulty text is known without a message in the test itself.
        for (const FixedText &row : kFixedTexts)
            QTest::addRow("%s %s", qPrintable(row.key), qPrintable(row.lang)) << row.key << row.lang << row.text;
    }
    // Looks the text up through t(), not by walking the tree, so the resolving of dotted keys is
    // exercised together with the content. The comparison is on the unaltered text: the navigation
    // label "Drug\nReference" and the heading "Drug Reference" are different values under
    // different keys.
    void fixedTextsAreExact()
    {
        QFETCH(QString, key);
        QFETCH(QString, lang);
        QFETCH(QString, text);
        QCOMPARE(t(key, lang), text);
    }

    // Spreads each row of kCalcTitles over three cases, which makes 252 cases for the 84
    // calculators. A wrong German short name then fails one case and leaves the English and
    // Turkish ones passing.
    void calculatorTitlesAndShortNames_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shortName");
        for (const CalcTitle &row : kCalcTitles) {
            // Each of the three calls pairs a language code with the title and short name of that
            // language. The code in the case name, the one in the lang column and the two fields
            // have to agree, or the test would compare texts of different languages.
            QTest::addRow("%s en", qPrintable(row.id)) << row.id << u"en"_s << row.enTitle << row.enShort;
            QTest::addRow("%s tr", qPrintable(row.id)) << row.id << u"tr"_s << row.trTitle << row.trShort;
            QTest::addRow("%s de", qPrintable(row.id)) << row.id << u"de"_s << row.deTitle << row.deShort;
        }
    }
    // Runs once per calculator and language and goes through the two lookup functions by id, so no
    // path under "calcs" is spelled out here.
    void calculatorTitlesAndShortNames()
    {
        QFETCH(QString, id);
        QFETCH(QString, lang);
        QFETCH(QString, title);
        QFETCH(QString, shortName);
        // The title is checked first. If it is wrong the case ends here, and a wrong short name of
        // the same calculator shows up only after the title is right.
        QCOMPARE(calcTitle(id, lang), title);
        QCOMPARE(calcShort(id, lang), shortName);
    }

    // One case per calculator, named by its id alone because a single language is tested.
    void englishDescriptions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text");
        for (const CalcDescription &row : kEnglishDescriptions)
            QTest::addRow("%s", qPrintable(row.id)) << row.id << row.en;
    }
    // Compares the description found by id with the expected English wording. The language is
    // fixed in the call, so the rows need no column for it.
    void englishDescriptions()
    {
        QFETCH(QString, id);
        QFETCH(QString, text);
        QCOMPARE(calcDesc(id, u"en"_s), text);
    }

    // Checks features of certain texts that must hold whatever the wording is, so a reworded
    // translation still has to satisfy them. It reads the texts through t(), after whatever that
    // lookup does to them.
    void placeholdersAndLineBreaksAreKept()
    {
        for (const QString &lang : kLanguages) {
            // The marker must still be in the text as returned, in each language, because a
            // translation that lost it would have no place left for the class name. The lookup by
            // key and language alone leaves it unfilled.
            QVERIFY(t(u"ui.marketProductOutsideReference"_s, lang).contains(u"{class}"_s));
            // Exactly one line break means a label of two lines. A translation without a break, or
            // with two of them, fails, even if its words are right. The same holds for the two
            // labels that follow; the labels for calculators and assistants are single words and
            // have no such rule.
            QCOMPARE(t(u"ui.navDrugs"_s, lang).count(u'\n'), 1);
            QCOMPARE(t(u"ui.navFlowcharts"_s, lang).count(u'\n'), 1);
            QCOMPARE(t(u"ui.navMarketProducts"_s, lang).count(u'\n'), 1);
            // The footer hint names this build's feedback address, or none.
            QVERIFY(!t(u"ui.feedback_fallback"_s, lang).contains(u"{email}"_s));
        }
        // Two further English samples, for keys that have no row in kFixedTexts. They stand
        // outside the loop because the expected text belongs to one language.
        QCOMPARE(t(u"conditions.sepsis"_s, u"en"_s), u"Sepsis"_s);
        // The ampersand is expected as a plain single character, neither doubled nor written as an
        // entity.
        QCOMPARE(t(u"categories.icu"_s, u"en"_s), u"ICU & Emergency"_s);
    }

    // Reads the links out of the built-in notes and checks their targets. A link has the form of a
    // label in square brackets followed by a kind and an id in round brackets, such as
    // "(calc:bmi)". Notes without such a link pass, as links are optional.
    void spotNotesLinkOnlyToCalculators()
    {
        // Drug ids come with downloaded content; built-in notes point at calculators only, and
        // only at calculators that exist.
        static const QRegularExpression link(u"\\]\\(([a-z]+):([a-z0-9_]+)\\)"_s);
        // Fetched once, because the ids don't depend on the language. It is the same list that the
        // calculator family is checked against, so an id accepted here has an entry under "calcs".
        const QStringList ids = calcTableOrder();
        for (const QString &lang : kLanguages) {
            // Goes over one level, so the notes have to sit directly in the family as strings. A
            // nested map would not be descended into, and reading it as a string would not work.
            for (const auto &[key, note] : builtInTable(lang).at("drugSpotNotes").items()) {
                const QString text = QString::fromStdString(note.get<std::string>());
                // A note may hold several links, so the matches are taken one after another
                // instead of stopping at the first. The pattern accepts any kind made of
                // lower-case letters, which is what lets the check below see a link to something
                // other than a calculator.
                auto it = link.globalMatch(text);
                while (it.hasNext()) {
                    const auto m = it.next();
                    // The first capture is the kind before the colon and the second is the id
                    // after it. In "](calc:wells_pe)" they are "calc" and "wells_pe". A link such
                    // as "](drug:x)" matches the pattern and is then refused here.
                    QCOMPARE(m.captured(1), u"calc"_s);
                    // Catches a misspelt id and an id left behind after a calculator was renamed.
                    // The message is the id itself, which is enough to find the note by searching
                    // the tables.
                    QVERIFY2(ids.contains(m.captured(2)), qPrintable(m.captured(2)));
                }
            }
        }
    }
};

// Supplies main() with a core application and no graphical one, so the tests run on a machine
// without a display. The include after it brings in the generated meta-object code, which is
// needed because the class with Q_OBJECT is defined in a source file, and it has to follow the
// class definition.
QTEST_GUILESS_MAIN(TestTranslationTables)
#include "tst_translation_tables.moc"
