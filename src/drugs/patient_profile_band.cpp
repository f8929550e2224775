/*
 * Builds the warning band that a drug shows for a patient profile. The profile's findings for the
 * drug's tags are grouped by condition, and each condition then gets monograph excerpts out of one
 * shared budget. A second step turns that result into a map of texts, rich text and colours for
 * the user interface. Field texts are looked up by language, with the drug's own text handed over
 * as the fallback.
 */
#include "drugs/patient_profile_band.h"

#include "chrome/app_theme.h"
#include "drugs/drug_list_model.h"
#include "profile/profile_labels.h"
#include "text/i18n.h"

namespace clinova {

namespace {

// Base colour and text colour (light, dark) of the band by the first finding's severity.
constexpr quint32 kContraindicatedBase = 0xFFC53030;
// Only the dark theme has a text colour of its own; in the light theme the base colour serves as
// the text colour too.
constexpr quint32 kContraindicatedTextDark = 0xFFFEB2B2;
constexpr quint32 kCautionBase = 0xFFC05621;
constexpr quint32 kCautionTextDark = 0xFFF6AD55;

} // namespace

// The result refers into `drug`, so it must not be kept longer than the drug itself. An unknown
// field name gives an empty string.
const QString &drugFieldValue(const Drug &drug, const QString &field)
{
    static const QString none;
    if (field == QLatin1String("dosing"))
        return drug.dosing;
    if (field == QLatin1String("contraindications"))
        return drug.contraindications;
    if (field == QLatin1String("monitoring"))
        return drug.monitoring;
    if (field == QLatin1String("sideEffects"))
        return drug.sideEffects;
    if (field == QLatin1String("indications"))
        return drug.indications;
    if (field == QLatin1String("interactions"))
        return drug.interactions;
    if (field == QLatin1String("mechanism"))
        return drug.mechanism;
    return none;
}

QString drugFieldText(const Drug &drug, const QString &field, const QString &lang)
{
    return tFallbackQuiet(QStringLiteral("drugs.") + drug.id + QLatin1Char('.') + field, drugFieldValue(drug, field),
                          lang);
}

PatientProfileBand patientProfileBand(const Drug &drug, const PatientProfile &profile, const QString &lang)
{
    PatientProfileBand band;
    const QList<ProfileFinding> findings = profile.findingsFor(drug.clinicalTags);
    if (findings.isEmpty())
        return band;
    // The first finding alone sets the severity of the whole band, so the order in which
    // findingsFor returns them matters.
    band.contraindicated = findings.first().severity == ProfileSeverity::contraindicated;
    for (const ProfileFinding &finding : findings) {
        // Keeps the conditions in order of first appearance: findings for renal, hepatic, renal
        // give two entries, renal with two findings and hepatic with one.
        auto it = std::find_if(band.conditions.begin(), band.conditions.end(),
                               [&](const ProfileBandCondition &c) { return c.condition == finding.condition; });
        if (it == band.conditions.end())
            band.conditions.append(ProfileBandCondition{finding.condition, {finding}, {}});
        else
            it->findings.append(finding);
    }

    // Prepared once, since every condition searches the same fields. The excerpt length limit
    // therefore applies to the plain text.
    QHash<QString, QString> texts;
    for (const QString &field : monographExcerptFields())
        texts.insert(field, plainText(drugFieldText(drug, field, lang)));
    // Earlier conditions draw on the budget first; a later one may keep its findings but get no
    // excerpts. With 1 left, a condition can get one excerpt at most. Repeats are dropped only
    // within one condition, so a sentence that fits two conditions can appear under both and is
    // charged twice.
    int budget = kProfileBandExcerptBudget;
    for (ProfileBandCondition &condition : band.conditions) {
        if (budget < 1)
            break;
        condition.excerpts =
            monographExcerpts(condition.condition, texts, std::min(kProfileBandExcerptsPerCondition, budget));
        budget -= int(condition.excerpts.size());
    }
    return band;
}

QVariantMap patientProfileBandView(const Drug &drug, const PatientProfile &profile, const QString &lang, bool dark,
                                   const QString &nameSuffix)
{
    const PatientProfileBand band = patientProfileBand(drug, profile, lang);
    QVariantMap view{{QStringLiteral("visible"), !band.isEmpty()},
                     {QStringLiteral("key"), QStringLiteral("profileBand_") + drug.id}};
    // An empty band carries only "visible" and "key"; a reader must check "visible" before using
    // the other entries.
    if (band.isEmpty())
        return view;
    const quint32 base = band.contraindicated ? kContraindicatedBase : kCautionBase;
    const quint32 textDark = band.contraindicated ? kContraindicatedTextDark : kCautionTextDark;
    QString title = tFallback(QStringLiteral("profile.bandTitle"), QStringLiteral("Bu hasta için dikkat"), lang);
    if (!nameSuffix.isEmpty())
        title += QStringLiteral(" — ") + nameSuffix;

    // The lines as escaped rich text: the bold label in its colour, the rest in the text colour
    // at a given opacity.
    const quint32 ink = dark ? textDark : base;
    const quint32 body = dark ? AppTheme::dark().bodyMedium : AppTheme::light().bodyMedium;
    // The four values go into one arg() call, so a "%3" inside a monograph text is not taken for a
    // placeholder. Escaping keeps text such as "GFR <30" from being read as a tag.
    const auto line = [](const QString &label, quint32 labelColor, const QString &text, quint32 textColor) {
        return QStringLiteral("<span style=\"color:%1\"><b>%2</b></span><span style=\"color:%3\">%4</span>")
            .arg(argbHex(labelColor), label.toHtmlEscaped(), argbHex(textColor), text.toHtmlEscaped());
    };
    // Replaces the colour's own alpha instead of scaling it, and expects alpha from 0 to 1: 0.85 *
    // 255 + 0.5 is 217.25, cut to 217 (0xD9).
    const auto faded = [](quint32 argb, double alpha) { return (quint32(alpha * 255 + 0.5) << 24) | (argb & 0xFFFFFF); };

    QVariantList conditions;
    // Each line is stored twice, as plain text and as rich text with the same words, so a change
    // to one form has to be made in the other. The severity colour marks only the labels of
    // findings; excerpt labels use the faded body colour.
    for (const ProfileBandCondition &condition : band.conditions) {
        const QString label = patientConditionLabel(condition.condition, lang, &profile) + QStringLiteral(": ");
        QVariantList findings;
        for (const ProfileFinding &finding : condition.findings) {
            const QString tag = drugTagLabel(finding.tag, lang);
            findings.append(QVariantMap{{QStringLiteral("text"), label + tag},
                                        {QStringLiteral("html"), line(label, ink, tag, faded(body, 0.85))}});
        }
        QVariantList excerpts;
        for (const MonographExcerpt &excerpt : condition.excerpts) {
            const QString field = t(QStringLiteral("drugFields.") + excerpt.field, lang) + QStringLiteral(": ");
            excerpts.append(QVariantMap{{QStringLiteral("text"), field + excerpt.sentence},
                                        {QStringLiteral("html"), line(field, faded(body, 0.6), excerpt.sentence,
                                                                      faded(body, 0.8))}});
        }
        // The condition's name is requested without a language, unlike the label above.
        conditions.append(QVariantMap{{QStringLiteral("condition"), patientConditionName(condition.condition)},
                                      {QStringLiteral("findings"), findings},
                                      {QStringLiteral("excerpts"), excerpts}});
    }
    view.insert(QStringLiteral("title"), title);
    view.insert(QStringLiteral("contraindicated"), band.contraindicated);
    view.insert(QStringLiteral("baseColor"), argbHex(base));
    view.insert(QStringLiteral("textColor"), argbHex(ink));
    view.insert(QStringLiteral("conditions"), conditions);
    return view;
}

} // namespace clinova
