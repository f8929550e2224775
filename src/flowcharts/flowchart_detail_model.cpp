/*
 * Holds the state of one flowchart page and hands it to QML as plain values and maps. A catalogue
 * change or a new id leads to readCatalog, which finds the flowchart and emits the change signals;
 * the getters then compute their values from m_flowchart, m_lang and the translation tables at
 * each read. Since no text is cached, whatever alters one of those inputs has to emit
 * contentChanged and jumpEntriesChanged, or views keep stale text. The expanded flags are the
 * exception: makeFlags creates them once, and from then on setFlags is the one place that changes
 * them.
 */
#include "flowcharts/flowchart_detail_model.h"

#include "chrome/app_theme.h"
#include "content/provider/content_catalog_notifier.h"
#include "flowcharts/flowchart_lines.h"
#include "flowcharts/flowchart_sections.h"
#include "text/i18n.h"
#include "text/localization_overlay_events.h"

namespace clinova {

namespace {

// The part shared by the text sections, the source section and the jump entries; callers add
// "lines" or "checked" to the returned map.
QVariantMap sectionHead(const FlowchartSectionDef &def, const QString &lang)
{
    return {
        {QStringLiteral("position"), def.position},
        {QStringLiteral("title"), t(def.titleKey, lang)},
        {QStringLiteral("icon"), def.icon},
        {QStringLiteral("color"), argbHex(def.color)},
    };
}

// Turns the parsed lines into maps QML can read; the kind goes out as its name, so a view compares
// strings and needs no enum.
QVariantList lineMaps(const QString &text)
{
    QVariantList lines;
    for (const FlowchartLine &line : flowchartLines(text)) {
        lines.append(QVariantMap{
            {QStringLiteral("kind"), flowchartLineKindName(line.kind)},
            {QStringLiteral("number"), line.number},
            {QStringLiteral("text"), line.text},
            {QStringLiteral("indented"), line.indented},
        });
    }
    return lines;
}

} // namespace

FlowchartDetailModel::FlowchartDetailModel(QObject *parent)
    : FlowchartDetailModel(ContentCatalogNotifier::instance(), parent)
{}

FlowchartDetailModel::FlowchartDetailModel(ContentCatalogNotifier *catalog, QObject *parent)
    : QObject(parent),
      m_catalog(catalog)
{
    // A null catalogue is accepted: nothing is connected, and found stays false.
    if (m_catalog)
        connect(m_catalog, &AsyncState::stateChanged, this, &FlowchartDetailModel::readCatalog);
    // An overlay change can alter translated texts while the flowchart pointer stays the same, so
    // readCatalog would return early and emit nothing. The signals are therefore sent directly.
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this, [this] {
        emit contentChanged();
        emit jumpEntriesChanged();
    });
    // The connection reports later changes only, so a catalogue that is already loaded has to be
    // read here.
    readCatalog();
}

void FlowchartDetailModel::setFlowchartId(const QString &id)
{
    if (id == m_flowchartId)
        return;
    m_flowchartId = id;
    emit flowchartIdChanged();
    readCatalog();
}

// The flowchart does not depend on the language, so only the texts are announced again. Jump
// entries carry translated titles and need their own signal. Flags already made stay as they are,
// even when the source shows in one language and not in the other.
void FlowchartDetailModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    emit langChanged();
    emit contentChanged();
    emit jumpEntriesChanged();
}

// Looks the id up again and takes the first match; null entries are passed over. Without a
// catalogue value the match stays null, which turns found false.
void FlowchartDetailModel::readCatalog()
{
    ClinicalFlowchartPtr match;
    if (m_catalog && m_catalog->hasValue()) {
        for (const ClinicalFlowchartPtr &flowchart : m_catalog->catalog().flowcharts()) {
            if (flowchart && flowchart->id == m_flowchartId) {
                match = flowchart;
                break;
            }
        }
    }
    // Compares pointers, so a refresh that brings a new object for the same id counts as a change,
    // while two nulls in a row emit nothing.
    if (match == m_flowchart)
        return;
    m_flowchart = match;
    // Comes before contentChanged, so that a view reading the sections in response finds the flags
    // already made.
    makeFlags();
    emit contentChanged();
    emit jumpEntriesChanged();
}

// While QML creates the object, the setters already run readCatalog, but makeFlags holds back.
// Otherwise an id set before the language would have its source flag decided in the default "tr".
void FlowchartDetailModel::componentComplete()
{
    m_complete = true;
    makeFlags();
}

void FlowchartDetailModel::makeFlags()
{
    // Runs through once at most, and only with a flowchart at hand. m_flagsMade is not reset when
    // the id changes, so the flags carry over to the next flowchart of the same model.
    if (!m_complete || !m_flowchart || m_flagsMade)
        return;
    m_flagsMade = true;
    m_flags = initialFlowchartFlags(flowchartSourceShows(*m_flowchart, m_lang));
    emit flagsChanged();
    emit jumpEntriesChanged();
}

QString FlowchartDetailModel::accent() const
{
    return m_flowchart ? argbHex(m_flowchart->color) : QString();
}

QString FlowchartDetailModel::title() const
{
    if (!m_flowchart)
        return {};
    return tFallbackPlain(QStringLiteral("flowcharts.") + m_flowchart->id + QStringLiteral(".title"),
                          m_flowchart->title, m_lang);
}

QString FlowchartDetailModel::subtitle() const
{
    if (!m_flowchart)
        return {};
    return tFallbackPlain(QStringLiteral("flowcharts.") + m_flowchart->id + QStringLiteral(".subtitle"),
                          m_flowchart->subtitle, m_lang);
}

QString FlowchartDetailModel::categoryLabel() const
{
    return m_flowchart ? t(QStringLiteral("flowchartCategories.") + m_flowchart->category, m_lang) : QString();
}

QString FlowchartDetailModel::overview() const
{
    if (!m_flowchart)
        return {};
    return tFallback(QStringLiteral("flowcharts.") + m_flowchart->id + QStringLiteral(".overview"),
                     m_flowchart->overview, m_lang);
}

bool FlowchartDetailModel::showsOverview() const
{
    return flowchartTextShows(overview());
}

bool FlowchartDetailModel::sectionShows(int position) const
{
    if (!m_flowchart)
        return false;
    // The source needs its own test: flowchartSectionText returns an empty text for its position,
    // so the source would otherwise never show.
    if (position == flowchartSourcePosition)
        return flowchartSourceShows(*m_flowchart, m_lang);
    return flowchartTextShows(flowchartSectionText(*m_flowchart, position, m_lang));
}

// Blank sections are left out, so an index in this list is not a position: with section 1 blank,
// index 1 holds position 2. Use the map's "position" when calling toggle or isExpanded.
QVariantList FlowchartDetailModel::sections() const
{
    QVariantList list;
    if (!m_flowchart)
        return list;
    for (const FlowchartSectionDef &def : flowchartSectionDefs()) {
        const QString text = flowchartSectionText(*m_flowchart, def.position, m_lang);
        if (!flowchartTextShows(text))
            continue;
        QVariantMap section = sectionHead(def, m_lang);
        section.insert(QStringLiteral("lines"), lineMaps(text));
        list.append(section);
    }
    return list;
}

bool FlowchartDetailModel::showsSource() const
{
    return sectionShows(flowchartSourcePosition);
}

QVariant FlowchartDetailModel::sourceSection() const
{
    return sectionHead(flowchartSourceDef(), m_lang);
}

QString FlowchartDetailModel::referenceText() const
{
    return m_flowchart ? plainText(flowchartReferenceText(*m_flowchart, m_lang)) : QString();
}

QString FlowchartDetailModel::referenceUrl() const
{
    return m_flowchart ? m_flowchart->referenceUrl.value_or(QString()) : QString();
}

QString FlowchartDetailModel::jumpTooltip() const
{
    return t(QStringLiteral("flowchartFields.jumpToSection"), m_lang);
}

QVariantList FlowchartDetailModel::jumpEntries() const
{
    QVariantList entries;
    if (!m_flowchart)
        return entries;
    // A copy, so that appending the source leaves the shared static list at its five entries.
    QList<FlowchartSectionDef> defs = flowchartSectionDefs();
    defs.append(flowchartSourceDef());
    for (const FlowchartSectionDef &def : defs) {
        if (!sectionShows(def.position))
            continue;
        QVariantMap entry = sectionHead(def, m_lang);
        // A source that began to show after the flags were made has no flag, and its entry reads
        // as unchecked.
        entry.insert(QStringLiteral("checked"), flowchartFlag(m_flags, def.position));
        entries.append(entry);
    }
    return entries;
}

QVariantList FlowchartDetailModel::expandedFlags() const
{
    // Until they are made every section reads as open, as it will be: no section animates open
    // when the page first shows.
    QVariantList list;
    for (bool flag : m_flagsMade ? m_flags : initialFlowchartFlags(true))
        list.append(flag);
    return list;
}

bool FlowchartDetailModel::isExpanded(int position) const
{
    return flowchartFlag(m_flags, position);
}

double FlowchartDetailModel::jumpOffset(double sectionTop, double sectionHeight, double viewportHeight,
                                        double contentHeight) const
{
    return flowchartJumpOffset(sectionTop, sectionHeight, viewportHeight, contentHeight);
}

// A position without a flag gives back an equal list, so setFlags emits nothing.
void FlowchartDetailModel::toggle(int position)
{
    setFlags(toggledFlowchartFlags(m_flags, position));
}

// The result tells whether the section shows, not whether a flag changed: a section that is
// already open still returns true, so the page scrolls to it.
bool FlowchartDetailModel::openForJump(int position)
{
    setFlags(openedFlowchartFlags(m_flags, position));
    return sectionShows(position);
}

void FlowchartDetailModel::setFlags(const QList<bool> &flags)
{
    if (flags == m_flags)
        return;
    m_flags = flags;
    emit flagsChanged();
    // The entries' "checked" values come from the flags, so the menu has to be read again too.
    emit jumpEntriesChanged();
}

} // namespace clinova
