#include "ai/retrieval/ai_drug_section_names.h"

#include <QString>

#include <array>

namespace clinova {

namespace {

// The section and one of its names, as normalised search text of one or two words. A plural
// or an inflected form not listed is matched through the query word's stems and prefixes
// ("Dosierungen", "kontrendikasyonlarını", "yan etkilerini", "mechanisms"), but only where one of
// them is a name: "etkileri" (side effects) must not name "etkilesim" (interactions) by starting it.
struct SectionName
{
    const char *section;
    const char *name;
};

constexpr std::array<SectionName, 51> kSectionNames{{
    {"dosing", "dose"},
    {"dosing", "doses"},
    {"dosing", "dosing"},
    {"dosing", "dosage"},
    {"dosing", "doz"},
    {"dosing", "dozu"},
    {"dosing", "dozaj"},
    {"dosing", "dosis"},
    {"dosing", "dosierung"},
    {"dosing", "daily dose"},
    {"dosing", "maximum dose"},
    {"dosing", "gunluk doz"},
    {"dosing", "maksimum doz"},
    {"dosing", "tagesdosis"},
    {"dosing", "hochstdosis"},
    {"dosing", "maximaldosis"},
    {"dosing", "tageshochstdosis"},
    {"contraindications", "contraindication"},
    {"contraindications", "contraindications"},
    {"contraindications", "kontrendikasyon"},
    {"contraindications", "kontrendikasyonlar"},
    {"contraindications", "kontrendikasyonlari"},
    {"contraindications", "kontraindikation"},
    {"contraindications", "kontraindikationen"},
    {"sideEffects", "side effect"},
    {"sideEffects", "side effects"},
    {"sideEffects", "yan etki"},
    {"sideEffects", "yan etkiler"},
    {"sideEffects", "yan etkileri"},
    {"sideEffects", "nebenwirkung"},
    {"sideEffects", "nebenwirkungen"},
    {"interactions", "interaction"},
    {"interactions", "interactions"},
    {"interactions", "etkilesim"},
    {"interactions", "etkilesimler"},
    {"interactions", "etkilesimleri"},
    {"interactions", "wechselwirkung"},
    {"interactions", "wechselwirkungen"},
    {"indications", "indication"},
    {"indications", "indications"},
    {"indications", "endikasyon"},
    {"indications", "endikasyonlar"},
    {"indications", "endikasyonlari"},
    {"indications", "indikation"},
    {"indications", "indikationen"},
    {"monitoring", "monitoring"},
    {"monitoring", "izlem"},
    {"monitoring", "uberwachung"},
    {"mechanism", "mechanism"},
    {"mechanism", "etki mekanizmasi"},
    {"mechanism", "wirkmechanismus"},
}};

} // namespace

QList<QStringList> aiNamedDrugSections(const QList<AiTokenGroup> &groups)
{
    QList<QStringList> named(groups.size());
    for (const SectionName &entry : kSectionNames) {
        const QStringList words = QString::fromLatin1(entry.name).split(QLatin1Char(' '));
        const qsizetype first = words.size() - 1; // the first group that can close the name
        for (qsizetype g = first; g < groups.size(); ++g) {
            bool names = true;
            for (qsizetype w = 0; w < words.size() && names; ++w)
                names = groups[g - first + w].forms.contains(words[w]);
            if (names && !named[g].contains(QLatin1String(entry.section)))
                named[g].append(QLatin1String(entry.section));
        }
    }
    return named;
}

} // namespace clinova
