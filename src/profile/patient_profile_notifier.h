#pragma once
#include "profile/patient_profile.h"
#include "base/async_state.h"
#include "settings/stored_switch_notifier.h"

#include <QFuture>
#include <QList>
#include <QPromise>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class QQmlEngine;
class QJSEngine;

namespace clinova {

class PreferencesStore;
class SharedPreferencesProvider;

// The stored patient profile under "patient_profile.conditions", "patient_profile.renal_function"
// and "patient_profile.child_pugh". Every change writes all three keys (set, or removed when there
// is nothing to store) and commits them to disk before the new profile is published. A change that
// could not be written is not published: the store's keys go back to the profile on show, and the
// failure is shown once in the snack bar.
//
// Changes run one after another, each on the profile the one before it published (the first one on
// the stored profile), so that two quick changes never lose the first.
class PatientProfileNotifier : public clinova::AsyncState
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PatientProfileNotifier)
    QML_SINGLETON
    // The published profile, or the empty profile while there is none (loading or error).
    Q_PROPERTY(clinova::PatientProfile profile READ profile NOTIFY stateChanged)
public:
    static constexpr const char *kConditionsKey = "patient_profile.conditions";
    static constexpr const char *kRenalFunctionKey = "patient_profile.renal_function";
    static constexpr const char *kChildPughKey = "patient_profile.child_pugh";

    explicit PatientProfileNotifier(SharedPreferencesProvider *prefs, QObject *parent = nullptr);
    static PatientProfileNotifier *create(QQmlEngine *, QJSEngine *);

    const PatientProfile &profile() const { return hasValue() ? m_value : PatientProfile::empty(); }

    // Each future gives true once the new profile is stored and published, false when the change
    // could not be made (store unavailable, the write failed, or a renal value that is not finite
    // or outside 0..300); then the published profile stays as it was.
    QFuture<bool> toggle(PatientCondition condition);
    QFuture<bool> setRenalFunction(const std::optional<RenalFunction> &renal);
    QFuture<bool> setChildPugh(std::optional<ChildPughClass> cls);
    // Stores and publishes the empty profile. The list-filter switch is not touched.
    QFuture<bool> clear();

    // For views: values by their stored names ("renal", "creatinineClearance", "b").
    // Unknown names change nothing.
    Q_INVOKABLE void toggle(const QString &conditionName);
    Q_INVOKABLE void setRenalFunction(double value, const QString &measureName);
    Q_INVOKABLE void clearRenalFunction();
    // An empty name clears the class.
    Q_INVOKABLE void setChildPugh(const QString &className);
    Q_INVOKABLE void clearProfile();

private:
    using Change = std::function<std::optional<PatientProfile>(const PatientProfile &)>;
    struct PendingChange
    {
        Change apply;
        std::shared_ptr<QPromise<bool>> promise;
    };

    QFuture<bool> enqueue(Change change);
    void runNext();
    void finishChange(const PendingChange &change, bool done);
    void write(PreferencesStore &store, const PatientProfile &next);

    SharedPreferencesProvider *m_prefs;
    PatientProfile m_value;
    bool m_built = false;
    bool m_changeRunning = false;
    QList<PendingChange> m_pending;
};

// Whether the drug lists are filtered by the profile, stored under "patient_profile.filters_lists";
// false when nothing is stored and while the stored value is not known.
class PatientProfileFiltersNotifier : public clinova::StoredSwitchNotifier
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PatientProfileFiltersNotifier)
    QML_SINGLETON
public:
    static constexpr const char *kKey = "patient_profile.filters_lists";

    explicit PatientProfileFiltersNotifier(SharedPreferencesProvider *prefs, QObject *parent = nullptr)
        : StoredSwitchNotifier(prefs, kKey, false, Write::deferred, parent)
    {
    }
    static PatientProfileFiltersNotifier *create(QQmlEngine *, QJSEngine *);
};

} // namespace clinova
