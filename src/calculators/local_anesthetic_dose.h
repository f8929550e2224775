#pragma once
// Value types of the local-anaesthetic maximum-dose rule (LocalAnestheticDoseService).
#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace clinova {

enum class LocalAnestheticAgent { lidocaine, bupivacaine, mepivacaine, prilocaine, articaine, levobupivacaine };

// plain comes first; every later value means a vasoconstrictor is added.
enum class VasoconstrictorState { plain, withEpinephrine };

// What set the maximum single dose: the weight-based dose or the band's adult ceiling.
enum class DoseLimitedBy { weight, adultCeiling };

// In the order the service checks them.
enum class LocalAnestheticDoseErrorCode {
    noWeightBasedCeiling,
    belowMinimumAge,
    combinationNotStated,
    weightMissing,
    weightOutOfRange,
    concentrationMissing,
    concentrationOutOfRange,
};

// "<TypeName>.<value>", e.g. "LocalAnestheticAgent.lidocaine".
QString toString(LocalAnestheticAgent agent);
QString toString(VasoconstrictorState state);
QString toString(DoseLimitedBy limitedBy);
QString toString(LocalAnestheticDoseErrorCode code);

struct LocalAnestheticDoseInput
{
    LocalAnestheticAgent agent = LocalAnestheticAgent::lidocaine;
    VasoconstrictorState vasoconstrictorState = VasoconstrictorState::plain;
    std::optional<double> weightKg{};
    std::optional<double> concentrationPercent{}; // 1 % = 10 mg/mL
    std::optional<double> ageYears{};             // only compared with the agent's minimum age
};

struct LocalAnestheticDoseResult
{
    double mgPerKg = 0;              // of the band used
    double weightBasedMg = 0;        // weight x mgPerKg
    std::optional<double> capMg{};   // the band's adult ceiling
    double maxDoseMg = 0;            // the largest single dose
    DoseLimitedBy limitedBy = DoseLimitedBy::weight;
    double maxVolumeMl = 0;          // maxDoseMg / mgPerMl
    double concentrationPercent = 0; // as given
    double mgPerMl = 0;              // 10 x concentrationPercent
    bool useLeanBodyWeight = false;
    std::optional<double> max24hMg{};
};

// The service's refusal: one error code. Text form "LocalAnestheticDoseException(<code>)".
class LocalAnestheticDoseException : public std::exception
{
public:
    explicit LocalAnestheticDoseException(LocalAnestheticDoseErrorCode code);

    LocalAnestheticDoseErrorCode code() const noexcept { return m_code; }
    QString toString() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    LocalAnestheticDoseErrorCode m_code;
    std::string m_what;
};

} // namespace clinova
