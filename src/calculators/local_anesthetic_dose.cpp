/*
 * Turns the enums of the anaesthetic dose rule into "<TypeName>.<value>" texts and builds the
 * exception that carries one error code. The exception's message wraps the text of its code, so a
 * change to an error-code text also changes what() and toString().
 */
#include "calculators/local_anesthetic_dose.h"

namespace clinova {

QString toString(LocalAnestheticAgent agent)
{
    switch (agent) {
    case LocalAnestheticAgent::lidocaine: return QStringLiteral("LocalAnestheticAgent.lidocaine");
    case LocalAnestheticAgent::bupivacaine: return QStringLiteral("LocalAnestheticAgent.bupivacaine");
    case LocalAnestheticAgent::mepivacaine: return QStringLiteral("LocalAnestheticAgent.mepivacaine");
    case LocalAnestheticAgent::prilocaine: return QStringLiteral("LocalAnestheticAgent.prilocaine");
    case LocalAnestheticAgent::articaine: return QStringLiteral("LocalAnestheticAgent.articaine");
    case LocalAnestheticAgent::levobupivacaine: return QStringLiteral("LocalAnestheticAgent.levobupivacaine");
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer out of
    // range; the result is then a null QString. The switch has no default, so compilers can warn
    // when a new enumerator has no case.
    return {};
}

QString toString(VasoconstrictorState state)
{
    switch (state) {
    case VasoconstrictorState::plain: return QStringLiteral("VasoconstrictorState.plain");
    case VasoconstrictorState::withEpinephrine: return QStringLiteral("VasoconstrictorState.withEpinephrine");
    }
    return {};
}

QString toString(DoseLimitedBy limitedBy)
{
    switch (limitedBy) {
    case DoseLimitedBy::weight: return QStringLiteral("DoseLimitedBy.weight");
    case DoseLimitedBy::adultCeiling: return QStringLiteral("DoseLimitedBy.adultCeiling");
    }
    return {};
}

QString toString(LocalAnestheticDoseErrorCode code)
{
    switch (code) {
    case LocalAnestheticDoseErrorCode::noWeightBasedCeiling:
        return QStringLiteral("LocalAnestheticDoseErrorCode.noWeightBasedCeiling");
    case LocalAnestheticDoseErrorCode::belowMinimumAge:
        return QStringLiteral("LocalAnestheticDoseErrorCode.belowMinimumAge");
    case LocalAnestheticDoseErrorCode::combinationNotStated:
        return QStringLiteral("LocalAnestheticDoseErrorCode.combinationNotStated");
    case LocalAnestheticDoseErrorCode::weightMissing:
        return QStringLiteral("LocalAnestheticDoseErrorCode.weightMissing");
    case LocalAnestheticDoseErrorCode::weightOutOfRange:
        return QStringLiteral("LocalAnestheticDoseErrorCode.weightOutOfRange");
    case LocalAnestheticDoseErrorCode::concentrationMissing:
        return QStringLiteral("LocalAnestheticDoseErrorCode.concentrationMissing");
    case LocalAnestheticDoseErrorCode::concentrationOutOfRange:
        return QStringLiteral("LocalAnestheticDoseErrorCode.concentrationOutOfRange");
    }
    return {};
}

// m_what is built by toString(), which reads m_code, so m_code must stay declared before m_what in
// the class. Storing the text also keeps the pointer returned by what() valid for as long as the
// exception object lives.
LocalAnestheticDoseException::LocalAnestheticDoseException(LocalAnestheticDoseErrorCode code)
    : m_code(code), m_what(toString().toStdString())
{
}

QString LocalAnestheticDoseException::toString() const
{
    // The clinova:: prefix is needed because the member toString() hides the free overloads. For
    // weightMissing the text is
    // "LocalAnestheticDoseException(LocalAnestheticDoseErrorCode.weightMissing)".
    return QStringLiteral("LocalAnestheticDoseException(") + clinova::toString(m_code) + u')';
}

} // namespace clinova
