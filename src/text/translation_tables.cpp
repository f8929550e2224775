/*
 * Builds one JSON tree per language from compiled-in resources and hands out references to it.
 * builtInTable selects a language's static tree; its first use reads the language's table, hangs
 * the calculators' texts under "calcs" in the order of calcTableOrder and fills in the feedback
 * address. A resource that cannot be read or parsed is logged and counts as an empty object, so
 * assembly goes on without it.
 */
#include "text/translation_tables.h"

#include "clinova_config.h"

#include <QFile>
#include <QtDebug>

#include <array>

namespace clinova {

namespace {

// The positions are the template arguments of table, which builtInTable writes as plain numbers,
// so a new order here must be matched there. The codes also name the table files and the keys
// inside each calculator's file.
constexpr std::array<const char *, 3> kLanguages = {"tr", "en", "de"};

QByteArray readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("translation table %s cannot be read", qPrintable(path));
        // The empty bytes then fail to parse in parseResource, so an unreadable file logs two
        // warnings.
        return {};
    }
    return file.readAll();
}

TranslationTree parseResource(const QString &path)
{
    const QByteArray bytes = readResource(path);
    // With exceptions off, a syntax error yields a discarded value, which is no object; the one
    // test below thus catches broken JSON as well as a valid file with, say, an array at its top.
    TranslationTree tree = TranslationTree::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (!tree.is_object()) {
        qWarning("translation table %s is not a JSON object", qPrintable(path));
        return TranslationTree::object();
    }
    return tree;
}

// The footer's hint names the feedback address of this build; without one the sentence loses
// its bracketed address.
void fillFeedbackAddress(TranslationTree &table)
{
    auto ui = table.find("ui");
    if (ui == table.end() || !ui->is_object())
        return;
    auto hint = ui->find("feedback_fallback");
    if (hint == ui->end() || !hint->is_string())
        return;
    // Trimmed, so an address of spaces alone counts as none.
    const QString address = QStringLiteral(CLINOVA_FEEDBACK_EMAIL).trimmed();
    QString text = QString::fromStdString(hint->get<std::string>());
    // This must come before the general replacement, which would leave empty brackets: "Write to
    // us ({email})." becomes "Write to us." and not "Write to us ().".
    if (address.isEmpty())
        text.replace(QStringLiteral(" ({email})"), QString());
    text.replace(QStringLiteral("{email}"), address);
    *hint = text.toStdString();
}

// The tree of one language: its compiled-in table, with the "calcs" placeholder replaced by
// the language's subtree of each calculator's text file (one subtree per calculator, in table
// order).
TranslationTree assembleTable(const char *language)
{
    TranslationTree table = parseResource(QStringLiteral(":/text/tables/%1.json").arg(QLatin1String(language)));
    TranslationTree calcs = TranslationTree::object();
    // The tree keeps insertion order, so this loop is what gives "calcs" its order.
    for (const QString &id : calcTableOrder()) {
        TranslationTree file = parseResource(QStringLiteral(":/text/calcs/%1.json").arg(id));
        auto entry = file.find(language);
        // A calculator without this language still gets its key, with an empty object. The move
        // spares a deep copy; the parsed file is dropped at the end of each pass anyway.
        calcs[id.toStdString()] = entry != file.end() ? std::move(*entry) : TranslationTree::object();
    }
    // Assigning to a key that exists keeps its place among the table's families; a missing one
    // would be appended at the end.
    table["calcs"] = std::move(calcs);
    fillFeedbackAddress(table);
    return table;
}

// Each language's tree is assembled on its first use: a session that shows one language holds
// only that one (and Turkish, which label lookups fall back to).
template<std::size_t Language>
const TranslationTree &table()
{
    // Each template argument has its own static, and C++ initializes it once even when several
    // threads make the first call together.
    static const TranslationTree instance = assembleTable(kLanguages[Language]);
    return instance;
}

} // namespace

const TranslationTree &builtInTable(const QString &lang)
{
    // The comparison is exact, so "EN" or "en_US" gets the Turkish table.
    if (lang == QLatin1String("en"))
        return table<1>();
    if (lang == QLatin1String("de"))
        return table<2>();
    return table<0>();
}

const QStringList &calcTableOrder()
{
    // Each id is also a resource file name and a key under "calcs", so a new entry needs a file of
    // that name.
    static const QStringList order = {
        QStringLiteral("unit_converter"), QStringLiteral("acls"), QStringLiteral("hyperkalemia"),
        QStringLiteral("anaphylaxis"), QStringLiteral("lab_values"), QStringLiteral("bmi"),
        QStringLiteral("bsa"), QStringLiteral("ibw"), QStringLiteral("abw"), QStringLiteral("lbw"),
        QStringLiteral("bfp"), QStringLiteral("cha2ds2va"), QStringLiteral("hasbled"),
        QStringLiteral("heart"), QStringLiteral("timi"), QStringLiteral("map"), QStringLiteral("qtc"),
        QStringLiteral("addrs"), QStringLiteral("ascvd"), QStringLiteral("wells_pe"),
        QStringLiteral("wells_dvt"), QStringLiteral("perc"), QStringLiteral("geneva"),
        QStringLiteral("curb65"), QStringLiteral("psi"), QStringLiteral("gcs"), QStringLiteral("gcs_ped"),
        QStringLiteral("nihss"), QStringLiteral("abcd2"), QStringLiteral("status_epilepticus"),
        QStringLiteral("asthma_algo"), QStringLiteral("opioid_toxicity"),
        QStringLiteral("cannabis_toxicity"), QStringLiteral("egfr_ckdepi"), QStringLiteral("egfr_mdrd"),
        QStringLiteral("crcl"), QStringLiteral("corr_ca"), QStringLiteral("corr_na"), QStringLiteral("fwd"),
        QStringLiteral("fluid_holliday"), QStringLiteral("tbsa"), QStringLiteral("parkland"),
        QStringLiteral("anion_gap"), QStringLiteral("osmolarity"), QStringLiteral("bicarb_deficit"),
        QStringLiteral("child_pugh"), QStringLiteral("meld_na"), QStringLiteral("ranson"),
        QStringLiteral("sofa"), QStringLiteral("qsofa"), QStringLiteral("apache2"), QStringLiteral("saps2"),
        QStringLiteral("steroid"), QStringLiteral("opioid"), QStringLiteral("lipid_rescue"),
        QStringLiteral("rumack_matthew"), QStringLiteral("nac_regimen"),
        QStringLiteral("local_anesthetic_max"), QStringLiteral("vanco"), QStringLiteral("aminoglycoside"),
        QStringLiteral("alvarado"), QStringLiteral("nexus"), QStringLiteral("ottawa"),
        QStringLiteral("lrinec"), QStringLiteral("sgarbossa"), QStringLiteral("duke"),
        QStringLiteral("gbs"), QStringLiteral("ped_vitals"), QStringLiteral("vasoactive"),
        QStringLiteral("ped_resuscitation"), QStringLiteral("homa_ir"), QStringLiteral("hba1c"),
        QStringLiteral("insulin_bsa"), QStringLiteral("phq9"), QStringLiteral("stop_bang"),
        QStringLiteral("centor"), QStringLiteral("edd"), QStringLiteral("apgar"), QStringLiteral("bishop"),
        QStringLiteral("ped_dose"), QStringLiteral("harris_benedict"), QStringLiteral("curreri"),
        QStringLiteral("nrs_2002"), QStringLiteral("nutric"),
    };
    return order;
}

} // namespace clinova
