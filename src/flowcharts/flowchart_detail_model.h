#pragma once
#include "content/items/clinical_flowchart.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace clinova {

class ContentCatalogNotifier;

// The page state of one flowchart page: the flowchart of the route's id in the current catalogue
// (it follows content refreshes), its texts in `lang`, the sections that show with their
// formatted lines, the jump menu's entries and the expanded flags, which live as long as the page:
// they are made when the flowchart is first found, with a flag for the source when the source
// shows then.
//
//     FlowchartDetailModel { id: detail; flowchartId: page.itemId; lang: page.lang }
class FlowchartDetailModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString flowchartId READ flowchartId WRITE setFlowchartId NOTIFY flowchartIdChanged)
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)

    // False while the catalogue holds no flowchart of that id (the page then leaves for "/").
    Q_PROPERTY(bool found READ found NOTIFY contentChanged)
    // The flowchart's category colour, "#AARRGGBB".
    Q_PROPERTY(QString accent READ accent NOTIFY contentChanged)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(QString categoryLabel READ categoryLabel NOTIFY contentChanged)
    Q_PROPERTY(bool showsOverview READ showsOverview NOTIFY contentChanged)
    Q_PROPERTY(QString overview READ overview NOTIFY contentChanged)
    // The text sections that show, in position order:
    // [{position, title, icon, color, lines: [{kind, number, text, indented}]}].
    Q_PROPERTY(QVariantList sections READ sections NOTIFY contentChanged)
    Q_PROPERTY(bool showsSource READ showsSource NOTIFY contentChanged)
    // {position, title, icon, color} of the source section.
    Q_PROPERTY(QVariant sourceSection READ sourceSection NOTIFY contentChanged)
    // The reference text without markup, and the address ("" without one).
    Q_PROPERTY(QString referenceText READ referenceText NOTIFY contentChanged)
    Q_PROPERTY(QString referenceUrl READ referenceUrl NOTIFY contentChanged)
    Q_PROPERTY(QString jumpTooltip READ jumpTooltip NOTIFY contentChanged)
    // The jump menu: one entry per section that shows, the source last:
    // [{position, title, color, checked}].
    Q_PROPERTY(QVariantList jumpEntries READ jumpEntries NOTIFY jumpEntriesChanged)
    // One flag per position (see `initialFlowchartFlags`); all open until the flowchart is first found.
    Q_PROPERTY(QVariantList expandedFlags READ expandedFlags NOTIFY flagsChanged)

public:
    explicit FlowchartDetailModel(QObject *parent = nullptr);
    // For tests: the catalogue to read in place of the app's.
    explicit FlowchartDetailModel(ContentCatalogNotifier *catalog, QObject *parent = nullptr);

    // Made by QML: the expanded flags wait until the id and the language are both set.
    void classBegin() override { m_complete = false; }
    void componentComplete() override;

    QString flowchartId() const { return m_flowchartId; }
    void setFlowchartId(const QString &id);
    QString lang() const { return m_lang; }
    void setLang(const QString &lang);

    bool found() const { return m_flowchart != nullptr; }
    QString accent() const;
    QString title() const;
    QString subtitle() const;
    QString categoryLabel() const;
    bool showsOverview() const;
    QString overview() const;
    QVariantList sections() const;
    bool showsSource() const;
    QVariant sourceSection() const;
    QString referenceText() const;
    QString referenceUrl() const;
    QString jumpTooltip() const;
    QVariantList jumpEntries() const;
    QVariantList expandedFlags() const;
    const QList<bool> &flags() const { return m_flags; }

    // A section header was tapped.
    Q_INVOKABLE void toggle(int position);
    // The jump menu chose `position`: opens it; true when its section shows (the page scrolls to it).
    Q_INVOKABLE bool openForJump(int position);
    Q_INVOKABLE bool isExpanded(int position) const;
    // See flowchartJumpOffset.
    Q_INVOKABLE double jumpOffset(double sectionTop, double sectionHeight, double viewportHeight,
                                  double contentHeight) const;

signals:
    void flowchartIdChanged();
    void langChanged();
    void contentChanged();
    void jumpEntriesChanged();
    void flagsChanged();

private:
    void readCatalog();
    void makeFlags();
    bool sectionShows(int position) const;
    void setFlags(const QList<bool> &flags);

    QPointer<ContentCatalogNotifier> m_catalog;
    QString m_flowchartId;
    QString m_lang = QStringLiteral("tr");
    ClinicalFlowchartPtr m_flowchart;
    QList<bool> m_flags;
    bool m_flagsMade = false;
    bool m_complete = true;
};

} // namespace clinova
