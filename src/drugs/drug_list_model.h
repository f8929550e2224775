#pragma once
#include "content/items/drug.h"
#include "profile/patient_profile.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace clinova {

class ContentCatalogNotifier;

// The drug list of one open drug reference screen: every drug of the catalogue, narrowed by the
// selected category and the selected clinical tags, in catalogue order. The filter state lives
// here while the screen is open and is never stored.
//
// The page binds the language, the patient profile and the profile-filter switch. While the switch
// is on and the profile holds a condition, every new profile (and the switch turning on) adds the
// profile's tags to the selection; the profile never removes tags.
//
// One row per listed drug. categoryChips: [{value, label}]; activeTagChips: [{tag, label}];
// filterGroups: [{key, title, tags: [{tag, label}]}] (a tag is selected when `selectedTags` holds it).
class DrugListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    Q_PROPERTY(clinova::PatientProfile profile READ profile WRITE setProfile NOTIFY profileChanged)
    Q_PROPERTY(bool profileFiltersLists READ profileFiltersLists WRITE setProfileFiltersLists NOTIFY profileChanged)

    Q_PROPERTY(QString selectedCategory READ selectedCategory NOTIFY filtersChanged)
    Q_PROPERTY(QStringList selectedTags READ selectedTags NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedCountText READ selectedCountText NOTIFY filtersChanged)
    Q_PROPERTY(bool panelOpen READ panelOpen NOTIFY panelOpenChanged)

    // The drugs of the whole catalogue, and those listed.
    Q_PROPERTY(int catalogueCount READ catalogueCount NOTIFY listChanged)
    Q_PROPERTY(int count READ count NOTIFY listChanged)
    Q_PROPERTY(QString catalogueCountText READ catalogueCountText NOTIFY listChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY textsChanged)

    // The chip rows change only with the language, the translations or the catalogue, so that
    // their chips stay in place while the filters change.
    Q_PROPERTY(QVariantList categoryChips READ categoryChips NOTIFY labelsChanged)
    Q_PROPERTY(QVariantList activeTagChips READ activeTagChips NOTIFY textsChanged)
    Q_PROPERTY(QVariantList filterGroups READ filterGroups NOTIFY labelsChanged)

    Q_PROPERTY(bool renalQuickFilterVisible READ renalQuickFilterVisible NOTIFY profileChanged)
    Q_PROPERTY(QString renalQuickFilterLabel READ renalQuickFilterLabel NOTIFY textsChanged)
    Q_PROPERTY(bool renalQuickFilterOn READ renalQuickFilterOn NOTIFY filtersChanged)

    // The profile-filter notice: shown while the switch is on, the profile holds a condition and
    // the list hides at least one drug of the catalogue.
    Q_PROPERTY(bool noticeVisible READ noticeVisible NOTIFY textsChanged)
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY textsChanged)
    Q_PROPERTY(QString noticeButtonText READ noticeButtonText NOTIFY textsChanged)

public:
    enum Role {
        DrugIdRole = Qt::UserRole + 1,
        GenericNameRole, // in the language, markup removed
        FirstBrandRole,  // "" when the drug has no brand name
        DetailsRole,     // subcategory · category
        IndicationsRole,
        AccentRole,      // the category colour, "#AARRGGBB"
        RouteRole,       // "/drugs/<id>"
    };
    Q_ENUM(Role)

    explicit DrugListModel(QObject *parent = nullptr);
    // For tests: the catalogue to read in place of the app's.
    explicit DrugListModel(ContentCatalogNotifier *catalog, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    const PatientProfile &profile() const { return m_profile; }
    void setProfile(const PatientProfile &profile);
    bool profileFiltersLists() const { return m_filtersLists; }
    void setProfileFiltersLists(bool on);

    QString selectedCategory() const { return m_category; }
    QStringList selectedTags() const { return m_tags; }
    QString selectedCountText() const;
    bool panelOpen() const { return m_panelOpen; }
    int catalogueCount() const { return int(m_allDrugs.size()); }
    int count() const { return int(m_drugs.size()); }
    QString catalogueCountText() const;
    QString emptyText() const;
    QVariantList categoryChips() const;
    QVariantList activeTagChips() const;
    QVariantList filterGroups() const;
    bool renalQuickFilterVisible() const { return m_profile.renalFunction().has_value(); }
    QString renalQuickFilterLabel() const;
    bool renalQuickFilterOn() const { return m_renalQuickFilter; }
    int hiddenCount() const { return catalogueCount() - count(); }
    bool noticeVisible() const;
    QString noticeText() const;
    QString noticeButtonText() const;

    // The listed drugs' ids, in order (tests).
    QStringList drugIds() const;

    Q_INVOKABLE void selectCategory(const QString &category);
    // Adds the tag when absent, removes it when present.
    Q_INVOKABLE void toggleTag(const QString &tag);
    Q_INVOKABLE void clearTags();
    // On: turns the renal quick filter off and removes its three tags; off: adds the missing ones
    // and turns it on. Ticking the three in the panel does not turn it on.
    Q_INVOKABLE void toggleRenalQuickFilter();
    Q_INVOKABLE void togglePanel();
    Q_INVOKABLE QString routeAt(int row) const;

signals:
    void langChanged();
    void profileChanged();
    void filtersChanged();
    void panelOpenChanged();
    void listChanged();
    void textsChanged();
    void labelsChanged();

private:
    void readCatalog();
    // The new selection; the renal quick filter stays on only while its three tags are selected.
    void setTags(QStringList tags, bool renalQuickFilter);
    void setTags(QStringList tags) { setTags(std::move(tags), m_renalQuickFilter); }
    void applyProfileFilter();
    void recompute();

    QPointer<ContentCatalogNotifier> m_catalog;
    QString m_lang = QStringLiteral("tr");
    PatientProfile m_profile;
    bool m_filtersLists = false;
    QString m_category = QStringLiteral("all");
    QStringList m_tags;
    bool m_renalQuickFilter = false; // on only by its own chip
    bool m_panelOpen = false;
    QString m_query; // the tap-only search bar never edits it
    QList<DrugPtr> m_allDrugs;
    QList<DrugPtr> m_drugs;
};

// Whether two profiles hold the same conditions, renal function and Child-Pugh class.
bool sameProfile(const PatientProfile &a, const PatientProfile &b);

// The label of a clinical tag: `plainText` of `t`("drugFilters.<tag>").
QString drugTagLabel(const QString &tag, const QString &lang);

} // namespace clinova
