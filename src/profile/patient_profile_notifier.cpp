/*
 * Keeps the patient profile in memory in step with its stored keys. The stored keys are read once
 * the preferences report ready, and changes requested before that wait in a queue. Each change is
 * a function from the current profile to the next one; runNext starts one, write puts its result
 * into the store, and the outcome of the commit decides whether m_value is replaced. finishChange
 * then answers the caller's future and starts the next change, so m_changeRunning stays set across
 * the whole asynchronous round.
 */
#include "profile/patient_profile_notifier.h"

#include "chrome/snack_bar.h"
#include "settings/language_notifier.h"
#include "settings/shared_preferences_provider.h"
#include "settings/preferences_store.h"
#include "text/i18n.h"

#include <QLoggingCategory>

namespace clinova {

namespace {
Q_LOGGING_CATEGORY(lcProfile, "clinova.profile", QtWarningMsg)
QString key(const char *name) { return QString::fromLatin1(name); }
} // namespace

PatientProfileNotifier::PatientProfileNotifier(SharedPreferencesProvider *prefs, QObject *parent)
    : AsyncState(parent), m_prefs(prefs)
{
    m_prefs->whenReady(this, [this](PreferencesStore *store) {
        // Set even when there is no store: changes queued during loading then run and answer false
        // instead of leaving their futures open.
        m_built = true;
        if (!store) {
            markError(QStringLiteral("preferences unavailable"), false);
        } else {
            m_value = PatientProfile::fromStorage(store->getStringList(key(kConditionsKey)),
                                                  store->getString(key(kChildPughKey)),
                                                  store->getString(key(kRenalFunctionKey)));
            markValue();
        }
        runNext();
    });
}

QFuture<bool> PatientProfileNotifier::toggle(PatientCondition condition)
{
    return enqueue([condition](const PatientProfile &current) { return current.toggle(condition); });
}

QFuture<bool> PatientProfileNotifier::setRenalFunction(const std::optional<RenalFunction> &renal)
{
    // No profile makes the future give false without touching the store: 300.5 is refused, while
    // an absent value skips the check and clears.
    return enqueue([renal](const PatientProfile &current) -> std::optional<PatientProfile> {
        // A value the profile could not read back after a restart is refused rather than shown.
        if (renal && !renal->isStorable())
            return std::nullopt;
        return current.withRenalFunction(renal);
    });
}

QFuture<bool> PatientProfileNotifier::setChildPugh(std::optional<ChildPughClass> cls)
{
    return enqueue([cls](const PatientProfile &current) { return current.withChildPugh(cls); });
}

QFuture<bool> PatientProfileNotifier::clear()
{
    return enqueue([](const PatientProfile &) { return PatientProfile::empty(); });
}

void PatientProfileNotifier::toggle(const QString &conditionName)
{
    if (const auto condition = patientConditionFromName(conditionName))
        toggle(*condition);
}

void PatientProfileNotifier::setRenalFunction(double value, const QString &measureName)
{
    if (const auto measure = renalMeasureFromName(measureName))
        setRenalFunction(std::optional<RenalFunction>(RenalFunction{value, *measure}));
}

void PatientProfileNotifier::clearRenalFunction() { setRenalFunction(std::optional<RenalFunction>()); }

void PatientProfileNotifier::setChildPugh(const QString &className)
{
    // Tested before the lookup, so that an empty name clears the class while an unknown one queues
    // nothing.
    if (className.isEmpty())
        setChildPugh(std::optional<ChildPughClass>());
    else if (const auto cls = childPughClassFromName(className))
        setChildPugh(cls);
}

void PatientProfileNotifier::clearProfile() { clear(); }

QFuture<bool> PatientProfileNotifier::enqueue(Change change)
{
    // Shared because a QPromise can't be copied, while the pending change is copied into the
    // callbacks.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    // Taken before the promise is moved into the queue, after which the local pointer is null.
    QFuture<bool> future = promise->future();
    m_pending.append({std::move(change), std::move(promise)});
    runNext();
    return future;
}

// One change at a time, after the stored profile was read: each starts from the profile that the
// one before it published (or left in place when it failed).
void PatientProfileNotifier::runNext()
{
    if (!m_built || m_changeRunning || m_pending.isEmpty())
        return;
    // Set before waiting for the store, so a change queued meanwhile can't start a second round.
    m_changeRunning = true;
    PendingChange change = m_pending.takeFirst();
    m_prefs->whenReady(this, [this, change](PreferencesStore *store) {
        // The profile is read when the change runs, not when it was queued: renal then elderly
        // toggled on an empty profile gives [renal], then [renal, elderly].
        const std::optional<PatientProfile> next = store ? change.apply(profile()) : std::nullopt;
        if (!next)
            return finishChange(change, false);
        write(*store, *next);
        // Written on the store's writer thread; published once it is on the disk.
        store->commitAsync(this, [this, change, next = *next, store = QPointer<PreferencesStore>(store)](bool written) {
            if (written) {
                m_value = next;
                markValue();
            } else {
                // Not on disk: the store goes back to the profile on show, which stays.
                if (store)
                    write(*store, profile());
                qCWarning(lcProfile) << "patient profile change could not be written";
                SnackBar::instance()->showError(
                    t(QStringLiteral("profile.saveFailed"), LanguageNotifier::instance()->lang()));
            }
            // Comes after publishing, so whoever waits on the future finds the new profile in
            // place.
            finishChange(change, written);
        });
    });
}

void PatientProfileNotifier::finishChange(const PendingChange &change, bool done)
{
    change.promise->addResult(done);
    change.promise->finish();
    // Cleared before runNext, which would otherwise return at once and leave the queue standing.
    m_changeRunning = false;
    runNext();
}

// Fills the store without committing, both for a new profile and for going back to the old one.
// Absent parts are removed so that no value of an earlier profile survives.
void PatientProfileNotifier::write(PreferencesStore &store, const PatientProfile &next)
{
    if (next.hasConditions())
        store.setStringList(key(kConditionsKey), next.toStorage());
    else
        store.remove(key(kConditionsKey));
    // Independent of the conditions: an eGFR of 75 is stored as "75.0|egfr" even when renal is not
    // held.
    if (const auto &renal = next.renalFunction())
        store.setString(key(kRenalFunctionKey), renal->toStorage());
    else
        store.remove(key(kRenalFunctionKey));
    if (const auto cls = next.childPugh())
        store.setString(key(kChildPughKey), childPughClassName(*cls));
    else
        store.remove(key(kChildPughKey));
}

} // namespace clinova
