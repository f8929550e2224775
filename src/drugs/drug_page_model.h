#pragma once
#include "profile/patient_profile.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace clinova {

class ContentCatalogNotifier;
class MarketProductIndexProvider;

// What the drug page and the market product page have in common: the inputs the page binds (the
// language, the theme and the patient profile) and the providers they read (the catalogue and the
// market-product index). A change of any of them, or of the translations, works the page out
// again through `recompute`; the page's outputs announce `changed`.
class DrugPageModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY inputsChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY inputsChanged)
    Q_PROPERTY(clinova::PatientProfile profile READ profile WRITE setProfile NOTIFY inputsChanged)

public:
    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    const PatientProfile &profile() const { return m_profile; }
    void setProfile(const PatientProfile &profile);

signals:
    void inputsChanged();
    void changed();

protected:
    // Subclasses call `recompute` at the end of their constructor.
    DrugPageModel(ContentCatalogNotifier *catalog, MarketProductIndexProvider *index, QObject *parent);
    virtual void recompute() = 0;
    // Sets an input of the subclass and works the page out again when it changed.
    template<typename T>
    void setInput(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        emit inputsChanged();
        recompute();
    }

    QPointer<ContentCatalogNotifier> m_catalog;
    QPointer<MarketProductIndexProvider> m_index;
    QString m_lang = QStringLiteral("tr");
    bool m_dark = false;
    PatientProfile m_profile;
};

} // namespace clinova
