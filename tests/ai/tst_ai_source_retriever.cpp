#include "ai/ai_content_builders.h"
#include "ai/ai_long_monograph.h"
#include "ai/retrieval/ai_drug_section_names.h"
#include "ai/retrieval/ai_section_budget.h"
#include "ai/retrieval/ai_source_retriever.h"
#include "support/content_fixture.h"
#include "text/i18n.h"
#include "text/search_normalize.h"
#include "text/sentence_split.h"

#include <QtTest>

#include <functional>

using namespace clinova;
using namespace clinova::test;

namespace {

const QString kTr = QStringLiteral("tr");
const QString kGapMark = AiSourceSection::kGapMark.toString();

QStringList idsOf(const QList<AiSource> &sources)
{
    QStringList ids;
    for (const AiSource &s : sources)
        ids << aiSourceTypeWire(s.type) + QLatin1Char(':') + s.id;
    return ids;
}

QStringList tokensOf(const QString &query)
{
    QStringList tokens;
    for (const AiTokenGroup &g : aiQueryTokens(query))
        tokens << g.token();
    return tokens;
}

// Every kind but the built-in calculators, which the small catalogues leave alone.
const AiSourceTypes kContentKinds = QSet<AiSourceType>{AiSourceType::flowchart, AiSourceType::wizard,
                                                       AiSourceType::checklist, AiSourceType::drug,
                                                       AiSourceType::marketProduct};

AiRetrieval searchIn(const ContentCatalog &catalog, const QString &query, const AiSourceTypes &allowed = kContentKinds)
{
    return AiSourceRetriever().search(allowed, *AiSourceIndex::build(catalog, kTr), query);
}

// "field|text" of each section of a source.
QStringList sectionsOf(const AiSource &source)
{
    QStringList sections;
    for (const AiSourceSection &s : source.sections)
        sections << s.field + QLatin1Char('|') + s.text;
    return sections;
}

std::shared_ptr<const AiSourceIndex> fixtureIndex(const QString &lang)
{
    return aiIndexIn(contentFixtureCatalog(), lang);
}

// How a section of a source was sent, given the section's sentences as written: "field=whole",
// "field=cut" (its first sentences, at least one, then the gap mark), "field=left out" (the gap
// mark alone), "field=inside a sentence" (anything else), or "field=absent".
QString sentState(const AiSource &source, const QString &field, const QStringList &sentences)
{
    const auto found = std::find_if(source.sections.begin(), source.sections.end(),
                                    [&field](const AiSourceSection &s) { return s.field == field; });
    if (found == source.sections.end())
        return field + QStringLiteral("=absent");
    if (found->text == kGapMark)
        return field + QStringLiteral("=left out");
    for (qsizetype k = 1; k <= sentences.size(); ++k) {
        const QString leading = sentences.first(k).join(QLatin1Char(' '));
        if (k == sentences.size() && found->text == leading)
            return field + QStringLiteral("=whole");
        if (k < sentences.size() && found->text == leading + kGapMark)
            return field + QStringLiteral("=cut");
    }
    return field + QStringLiteral("=inside a sentence");
}

// sentState of a drug's contraindications, interactions and dosing, in that order, given the
// sentences of each section.
QStringList sectionStates(const AiSource &source, const std::function<QStringList(const QString &)> &sentences)
{
    QStringList states;
    for (const QString &field :
         {QStringLiteral("contraindications"), QStringLiteral("interactions"), QStringLiteral("dosing")})
        states << sentState(source, field, sentences(field));
    return states;
}

// The source's fields in order, or a note when one comes twice or the texts pass the budget.
QStringList fieldsWithinBudget(const AiSource &source)
{
    QStringList fields;
    qsizetype total = 0;
    for (const AiSourceSection &s : source.sections) {
        if (fields.contains(s.field))
            return {s.field + QStringLiteral(" twice")};
        fields << s.field;
        total += s.text.size();
    }
    return total <= kAiSectionBudget ? fields : QStringList{"over the budget"};
}

// The text of the section `field` of the drug `drug` in the index, trimmed, as it stands whole.
QString wholeDrugSection(const AiSourceIndex &index, const QString &drug, const QString &field)
{
    for (const AiIndexedItem &item : index.items()) {
        if (item.type != AiSourceType::drug || item.id != drug)
            continue;
        for (const AiSourceSection &s : item.sections) {
            if (s.field == field)
                return s.text.trimmed();
        }
    }
    return {};
}

} // namespace

// The keyword scorer of the chat's sources: which words count, how forms match, how items rank,
// and how each source is cut down.
class TestAiSourceRetriever : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("stop words and short words") << "Bu hasta ne ve ki, nedir?" << QStringList();
        QTest::newRow("stem is a stop word") << "hastada troponin" << QStringList{"troponin"};
        QTest::newRow("each word once, letters folded") << "Göğüs GÖĞÜS ağrısı" << QStringList{"gogus", "agrisi"};
        QTest::newRow("English and German stop words") << "what is the dose und die Dosis" << QStringList{"dose", "dosis"};
    }
    void tokens()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, tokens);
        QCOMPARE(tokensOf(query), tokens);
    }

    void groupForms()
    {
        // The alias of an inflected body-part word, stems of 4+ characters and prefixes down to 5.
        const QList<AiTokenGroup> groups = aiQueryTokens(QStringLiteral("karnında troponinler"));
        QCOMPARE(groups.size(), 2);
        QVERIFY(groups[0].forms.contains(QStringLiteral("karin")));
        QCOMPARE(groups[1].forms.first(), QStringLiteral("troponinler"));
        QVERIFY(groups[1].forms.contains(QStringLiteral("troponin")));
        QVERIFY(groups[1].forms.contains(QStringLiteral("troponi")));
        QVERIFY(!groups[1].forms.contains(QStringLiteral("tropon"))); // 11 letters: prefixes of 10 to 7
        QVERIFY(aiQueryTokens(QStringLiteral("çocukta")).first().weak);
        QVERIFY(aiQueryTokens(QStringLiteral("yaklaşımı")).first().weak);
        QVERIFY(aiQueryTokens(QStringLiteral("skor")).first().generic);
    }

    void wordMatch_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("long form starts a word") << "troponin" << "yuksek troponinler" << true;
        QTest::newRow("long form inside a word") << "troponin" << "hstroponin" << false;
        QTest::newRow("short form whole word") << "kalp" << "akut kalp yetmezligi" << true;
        QTest::newRow("short form starts a word") << "kalp" << "kalpte ufurum" << false;
        QTest::newRow("five letters whole word only") << "ateso" << "atesolmus" << false;
    }
    void wordMatch()
    {
        QFETCH(QString, form);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(aiMatchesForm(aiPadded(text), form), matches);
    }

    void namedDrugSections_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("named"); // "token=section"
        QTest::newRow("en contraindications") << "What are the contraindications of ibuprofen?"
                                              << QStringList{"contraindications=contraindications"};
        QTest::newRow("tr contraindications, inflected") << QString::fromUtf8("İbuprofenin kontrendikasyonlarını")
                                                         << QStringList{"kontrendikasyonlarini=contraindications"};
        QTest::newRow("de contraindications") << "Kontraindikationen von Ibuprofen"
                                              << QStringList{"kontraindikationen=contraindications"};
        QTest::newRow("dose in three languages") << "dose dozu Dosierungen"
                                                 << QStringList{"dose=dosing", "dozu=dosing", "dosierungen=dosing"};
        QTest::newRow("two-word names count for their second word")
            << QString::fromUtf8("side effects, yan etkileri, etki mekanizması")
            << QStringList{"effects=sideEffects", "etkileri=sideEffects", "mekanizmasi=mechanism"};
        QTest::newRow("one word of a two-word name names nothing") << "effects of aspirin, etki" << QStringList{};
        QTest::newRow("de one-word names") << QString::fromUtf8("Nebenwirkungen Wechselwirkungen Wirkmechanismus Überwachung")
                                           << QStringList{"nebenwirkungen=sideEffects", "wechselwirkungen=interactions",
                                                          "wirkmechanismus=mechanism", "uberwachung=monitoring"};
        QTest::newRow("tr and en") << QString::fromUtf8("endikasyonları etkileşimleri izlem indications monitoring")
                                   << QStringList{"endikasyonlari=indications", "etkilesimleri=interactions",
                                                  "izlem=monitoring", "indications=indications",
                                                  "monitoring=monitoring"};
    }
    void namedDrugSections()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, named);
        const QList<AiTokenGroup> groups = aiQueryTokens(query);
        const QList<QStringList> sections = aiNamedDrugSections(groups);
        QCOMPARE(sections.size(), groups.size());
        QStringList got;
        for (qsizetype g = 0; g < groups.size(); ++g) {
            for (const QString &section : sections[g])
                got << groups[g].token() + QLatin1Char('=') + section;
        }
        QCOMPARE(got.join(u' '), named.join(u' '));
    }

    // The section a question names is sent whole, first, in the drug the question names; cut at
    // a sentence end, or after the next sentence's first items, and marked when longer than the
    // budget. The drug's dosing and
    // contraindications follow as far as the budget allows, then its other matched sections. A
    // drug the question does not name gains nothing from the section's name.
    void namedSectionIsSentWholeInTheNamedDrug()
    {
        auto ibuprofen = std::make_shared<Drug>();
        ibuprofen->id = QStringLiteral("ibuprofen");
        ibuprofen->genericName = QStringLiteral("İbuprofen");
        ibuprofen->dosing = QStringLiteral("Erişkin: 400 mg.");
        const QString sentence = QString::fromUtf8("Aktif peptik ülser; ciddi kalp yetmezliği.");
        ibuprofen->contraindications = QString(sentence + QLatin1Char(' ')).repeated(40);
        auto naproxen = std::make_shared<Drug>();
        naproxen->id = QStringLiteral("naproksen");
        naproxen->genericName = QStringLiteral("Naproksen");
        naproxen->interactions = QStringLiteral("İbuprofen ile birlikte verilmez.");
        naproxen->contraindications = QString::fromUtf8("Aktif peptik ülser.");
        const ContentCatalog catalog = aiCatalog({.drugs = {ibuprofen, naproxen}});
        const AiRetrieval r = searchIn(catalog, QString::fromUtf8("İbuprofenin kontrendikasyonları nelerdir?"));
        QCOMPARE(idsOf(r.sources), QStringList{"drug:ibuprofen"});
        const qsizetype fit = (kAiSectionBudget - AiSourceSection::kGapMark.size() + 1)
                            / (sentence.size() + 1);
        // Whole sentences as far as they go, then the first item of the next one; the dosing, left
        // out for the budget, sends the mark alone.
        const QStringList expected = {QStringLiteral("contraindications|")
                                          + QString(sentence + QLatin1Char(' ')).repeated(fit)
                                          + QString::fromUtf8("Aktif peptik ülser") + kGapMark,
                                      QStringLiteral("dosing|") + kGapMark,
                                      QString::fromUtf8("identity|İbuprofen")};
        QCOMPARE(sectionsOf(r.sources.first()), expected);
        // Without the section's name the drug is still the question's subject: its
        // contraindications and dosing go with it, the matched identity after them.
        QCOMPARE(sectionsOf(searchIn(catalog, QStringLiteral("ibuprofen erişkin")).sources.value(0)), expected);
    }

    // In a drug that the question names, its contraindications go first and whole, before any
    // other section takes the budget; the section the question names and the dosing then take
    // turns, a sentence at a time, in what is left: each whole or cut at a sentence end and marked,
    // never inside a sentence, or left out with the mark alone. Nothing twice, nothing over the
    // budget.
    void subjectDrugSectionsShareTheBudget_data()
    {
        QTest::addColumn<QStringList>("contraindications");
        QTest::addColumn<QStringList>("interactions");
        QTest::addColumn<QStringList>("dosing");
        QTest::addColumn<QStringList>("expected");
        const auto sentences = [](const char *pattern, int count) {
            QStringList list;
            for (int n = 1; n <= count; ++n)
                list << QString::fromUtf8(pattern).arg(n);
            return list;
        };
        const auto contraindications = [&](int n) {
            return sentences("Kontraindiziert bei Befund %1 über 10 mg/dl.", n);
        };
        const auto interactions = [&](int n) { return sentences("Präparat %1 verstärkt die Wirkung deutlich.", n); };
        const auto dosing = [&](int n) { return sentences("Stufe %1: 1,5 mg/kg alle 4–6 Stunden.", n); };
        // One sentence of about 600 and one of about 320 characters.
        const QString clause = QString::fromUtf8("bei Niereninsuffizienz 0,5 mg/kg, ");
        const QStringList longDosing = {QStringLiteral("Anfangs ") + clause.repeated(18)
                                        + QStringLiteral("sonst 1 mg/kg.")};
        const QStringList shortLongDosing = {QStringLiteral("Anfangs ") + clause.repeated(9)
                                             + QStringLiteral("sonst 1 mg/kg.")};
        const auto states = [](const char *c, const char *i, const char *d) {
            return QStringList{QStringLiteral("contraindications=") + QLatin1String(c),
                               QStringLiteral("interactions=") + QLatin1String(i),
                               QStringLiteral("dosing=") + QLatin1String(d)};
        };
        QTest::newRow("all fit whole") << contraindications(2) << interactions(10) << dosing(5)
                                       << states("whole", "whole", "whole");
        QTest::newRow("a long named section is cut, the dosing stays whole")
            << contraindications(2) << interactions(60) << dosing(8) << states("whole", "cut", "whole");
        QTest::newRow("a long named section and a long dosing take turns")
            << contraindications(2) << interactions(60) << dosing(60) << states("whole", "cut", "cut");
        QTest::newRow("a dosing of one long sentence goes whole")
            << contraindications(2) << interactions(60) << longDosing << states("whole", "cut", "whole");
        QTest::newRow("a sentence that does not fit what is left is left out, never cut, and marked")
            << contraindications(30) << interactions(60) << shortLongDosing << states("whole", "cut", "left out");
        QTest::newRow("contraindications longer than the budget take all of it but the marks")
            << contraindications(60) << interactions(10) << dosing(5) << states("cut", "left out", "left out");
    }
    void subjectDrugSectionsShareTheBudget()
    {
        QFETCH(QStringList, contraindications);
        QFETCH(QStringList, interactions);
        QFETCH(QStringList, dosing);
        QFETCH(QStringList, expected);
        auto heparin = std::make_shared<Drug>();
        heparin->id = QStringLiteral("heparin");
        heparin->genericName = QStringLiteral("Heparin");
        heparin->contraindications = contraindications.join(QLatin1Char(' '));
        heparin->interactions = interactions.join(QLatin1Char(' '));
        heparin->dosing = dosing.join(QLatin1Char(' '));
        heparin->monitoring = QStringLiteral("Thrombozyten zweimal wöchentlich.");
        const AiRetrieval r = searchIn(aiCatalog({.drugs = {heparin}}), QStringLiteral("Wechselwirkungen von Heparin"));
        QCOMPARE(idsOf(r.sources), QStringList{"drug:heparin"});
        const AiSource &source = r.sources.first();
        const QString report = sectionsOf(source).join(u'\n');
        const QStringList got = sectionStates(source, [&](const QString &field) {
            return field == QStringLiteral("contraindications") ? contraindications
                : field == QStringLiteral("interactions")       ? interactions
                                                                : dosing;
        });
        QVERIFY2(got == expected, qPrintable(got.join(u' ') + u'\n' + report));
        // In that order, first; only the matched identity may follow in what they leave.
        QStringList sent = fieldsWithinBudget(source);
        sent.removeAll(QStringLiteral("identity"));
        QStringList first;
        for (const QString &state : expected) {
            if (!state.endsWith(QStringLiteral("=absent")))
                first << state.section(u'=', 0, 0);
        }
        QCOMPARE(sent, first);
        // Taking turns, neither of the two cut sections has more than one sentence over the other.
        if (got.endsWith(QStringLiteral("dosing=cut"))) {
            const auto count = [&source](const QString &field) {
                for (const AiSourceSection &s : source.sections) {
                    if (s.field == field)
                        return s.text.count(QStringLiteral(". "));
                }
                return qsizetype(-1);
            };
            QVERIFY2(std::abs(count(QStringLiteral("interactions")) - count(QStringLiteral("dosing"))) <= 1,
                     qPrintable(report));
        }
    }

    // Contraindications of one list sentence longer than the budget, as monographs write them: a
    // question on the drug's interactions, dosing and contraindications sends their first items,
    // as many as fit, and the gap mark; the interactions and the dosing, left out for the budget,
    // send the mark alone.
    void contraindicationsLongerThanTheBudgetSendTheirFirstItems_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("question");
        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        QTest::newRow("tr") << "tr" << C("Heparin etkileşimleri, dozu ve kontrendikasyonları");
        QTest::newRow("en") << "en" << C("Heparin interactions, dosing and contraindications");
        QTest::newRow("de") << "de" << C("Heparin: Wechselwirkungen, Dosierung und Kontraindikationen");
    }
    void contraindicationsLongerThanTheBudgetSendTheirFirstItems()
    {
        QFETCH(QString, lang);
        QFETCH(QString, question);
        QStringList items;
        for (int n = 1; n <= 40; ++n)
            items << QString::fromUtf8("Befund %1 mit Kreatinin über 2,5 mg/dl").arg(n);
        QString list = items.join(QStringLiteral("; "));
        items.last() += QString(1636 - list.size() - 1, u'x');
        list = items.join(QStringLiteral("; ")) + u'.';
        QCOMPARE(list.size(), 1636);
        QCOMPARE(splitSentences(list).size(), 1);
        auto heparin = std::make_shared<Drug>();
        heparin->id = QStringLiteral("heparin");
        heparin->genericName = QStringLiteral("Heparin");
        heparin->contraindications = list;
        heparin->interactions = QStringLiteral("Verstärkt die Wirkung von Warfarin.");
        heparin->dosing = QStringLiteral("5000 IE s.c. alle 8–12 Stunden.");
        const AiRetrieval r =
            AiSourceRetriever().search({}, *AiSourceIndex::build(aiCatalog({.drugs = {heparin}}), lang), question);
        QCOMPARE(idsOf(r.sources), QStringList{"drug:heparin"});
        const AiSource &source = r.sources.first();
        const QString report = sectionsOf(source).join(u'\n');
        QCOMPARE(fieldsWithinBudget(source).value(0), QStringLiteral("contraindications"));
        const QString sent = source.sections.first().text;
        QVERIFY2(sent.endsWith(kGapMark), qPrintable(report));
        // Whole items, from the first on, as many as fit beside the marks of the other sections.
        const QStringList sentItems = sent.chopped(kGapMark.size()).split(QStringLiteral("; "));
        QVERIFY2(!sentItems.isEmpty() && sentItems == items.first(sentItems.size()), qPrintable(report));
        qsizetype total = 0;
        for (const AiSourceSection &s : source.sections)
            total += s.text.size();
        QVERIFY2(total + 2 + items[sentItems.size()].size() > kAiSectionBudget, qPrintable(report));
        QCOMPARE(sentState(source, QStringLiteral("interactions"), {heparin->interactions}),
                 QStringLiteral("interactions=left out"));
        QCOMPARE(sentState(source, QStringLiteral("dosing"), {heparin->dosing}), QStringLiteral("dosing=left out"));
    }

    // Where a text longer than its budget is cut: at a sentence end (never right after a lead-in,
    // which goes with its list's first item), where the cut allows it with the first items of the
    // next sentence that fit; inside a first sentence that does not fit, after its last list item
    // that fits ("; " or a line break after it) where the cut allows it, else at its last white
    // space, never inside a number or between a number and its unit; the gap mark after it.
    void leadingTextCuts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cut");
        QTest::addColumn<QString>("expected"); // within a budget of 40
        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        const auto items = static_cast<int>(AiTextCut::listItems);
        const auto spaces = static_cast<int>(AiTextCut::whiteSpace);
        const auto ends = static_cast<int>(AiTextCut::sentenceEnds);
        const QString list = C("Aktive Blutung; Schwangerschaft; schwere Leberinsuffizienz; Hypertonie.");
        const QString sentences = C("Aktive Blutung. Schwangerschaft; schwere Leberinsuffizienz.");
        QTest::newRow("whole sentences, then the next one's first items") << sentences << items
                                                                         << C("Aktive Blutung. Schwangerschaft … ");
        QTest::newRow("whole sentences, the next one not cut at a white space")
            << C("Aktive Blutung. Schwangerschaft oder Stillzeit bei Frauen.") << items << C("Aktive Blutung. … ");
        QTest::newRow("whole sentences alone outside lists") << sentences << spaces
                                                             << C("Aktive Blutung. … ");
        QTest::newRow("a list after its last item that fits") << list << items << C("Aktive Blutung; Schwangerschaft … ");
        QTest::newRow("lines after the last that fits")
            << C("- Aktive Blutung\n- Schwangerschaft\n- schwere Leberinsuffizienz") << items
            << C("- Aktive Blutung\n- Schwangerschaft … ");
        QTest::newRow("an item longer than the room at a white space")
            << C("Aktive Blutung oder hohes Blutungsrisiko jeder Art; Schwangerschaft.") << items
            << C("Aktive Blutung oder hohes … ");
        QTest::newRow("a semicolon without a space after it ends no item")
            << C("Dosis 1;2 bis 3;4 mg/kg bei Erwachsenen und Kindern.") << items << C("Dosis 1;2 bis 3;4 mg/kg bei … ");
        QTest::newRow("a cut at white space alone") << list << spaces
                                                    << C("Aktive Blutung; Schwangerschaft; … ");
        QTest::newRow("a cut at sentence ends alone") << list << ends << QString();
        QTest::newRow("a white space cut not inside 2 000")
            << C("Bei Niereninsuffizienz höchstens 2 000 mg pro Tag verabreichen.") << items
            << C("Bei Niereninsuffizienz höchstens … ");
        QTest::newRow("a white space cut not inside 1 500, thin space")
            << C("Bei Niereninsuffizienz höchstens 1\u2009500 mg pro Tag verabreichen.")
            << spaces << C("Bei Niereninsuffizienz höchstens … ");
        QTest::newRow("a cut without white space not inside 1,5")
            << C("Konzentrationsbereich/Referenzwerte:1,5–4,5mmol/l") << spaces
            << C("Konzentrationsbereich/Referenzwerte: … ");
        QTest::newRow("a cut without white space not inside 1.500")
            << C("Konzentrationsbereich/Referenzwerte:1.500–4.500U/l") << spaces
            << C("Konzentrationsbereich/Referenzwerte: … ");
        QTest::newRow("a white space cut not between 1 500 and its unit")
            << C("Bei Niereninsuffizienz maximal 1 500 mg pro Tag verabreichen.") << items
            << C("Bei Niereninsuffizienz maximal … ");
        QTest::newRow("a cut without white space not between a number and its unit")
            << C("Konzentrationsbereich/Referenzwerte:4mmol/l") << spaces
            << C("Konzentrationsbereich/Referenzwerte: … ");
        QTest::newRow("a cut without white space not inside a unit after its number")
            << C("Konzentrationsbereich/Referenzen:45mmol/l") << spaces
            << C("Konzentrationsbereich/Referenzen: … ");
        QTest::newRow("whole sentences, not a lead-in without its first item")
            << C("Aktive Blutung.\nNicht anwenden bei:\n- Kindern unter zwölf Jahren") << items
            << C("Aktive Blutung. … ");
        QTest::newRow("whole sentences alone, not a lead-in without its first item")
            << C("Aktive Blutung.\nNicht anwenden bei:\n- Kindern unter zwölf Jahren")
            << ends << C("Aktive Blutung. … ");
        QTest::newRow("a lead-in with its first item")
            << C("Blutung.\nKontraindiziert:\n- Kindern\n- Schwangeren in jedem Trimenon")
            << ends << C("Blutung.\nKontraindiziert:\n- Kindern … ");
    }
    void leadingTextCuts()
    {
        QFETCH(QString, text);
        QFETCH(int, cut);
        QFETCH(QString, expected);
        const QString got = aiLeadingText(text, 40, static_cast<AiTextCut>(cut));
        QCOMPARE(got, expected);
        QVERIFY(got.size() <= 40);
    }

    // Every section text the retriever may send is the text a user reads: a link shown as its
    // label, no bold or italic marks; its line breaks and list marks ("- ", "•") stay, as the
    // citation verifier reads them. Wizards' info texts, answers and conclusions and checklists'
    // items included.
    void sectionTextsAreThePlainTextAUserReads()
    {
        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        auto wizard = std::make_shared<AssistantWizard>();
        wizard->id = QStringLiteral("renal");
        wizard->title = QStringLiteral("Böbrek");
        wizard->startNodeId = QStringLiteral("n1");
        wizard->nodes = {DiagnosticNode{
            .id = QStringLiteral("n1"),
            .question = C("Kreatinin **yüksek** mi?"),
            .info = C("- **Kreatinin** bak\n• [eGFR](calc:egfr_ckdepi) hesapla"),
            .options = {DiagnosticOption{.label = C("*Evet*"),
                                         .conclusion = C("Yapım azlığı: böbrek fonksiyonu ([eGFR](calc:egfr_ckdepi)), "
                                                         "endokrin nedenler.\n- *Evre* 3")}}}};
        auto checklist = std::make_shared<AssistantChecklist>();
        checklist->id = QStringLiteral("ekg");
        checklist->title = QStringLiteral("EKG");
        checklist->items = {ChecklistItem{.id = QStringLiteral("rhythm"),
                                          .title = C("**Ritim**"),
                                          .defaultText = C("Sinüs ritmi ([atriyal fibrilasyon](flowchart:cv_afib) yok).")}};
        const std::shared_ptr<const AiSourceIndex> index =
            AiSourceIndex::build(aiCatalog({.checklists = {checklist}, .wizards = {wizard}}), kTr);
        QHash<QString, QString> texts; // "id.field" -> text
        for (const AiIndexedItem &item : index->items()) {
            for (const AiSourceSection &section : item.sections)
                texts.insert(item.id + QLatin1Char('.') + section.field, section.text);
        }
        QCOMPARE(texts.value("renal.questions"),
                 C("Kreatinin yüksek mi?\n- Kreatinin bak\n• eGFR hesapla\nEvet"));
        QCOMPARE(texts.value("renal.conclusions"),
                 C("Yapım azlığı: böbrek fonksiyonu (eGFR), endokrin nedenler.\n- Evre 3"));
        QCOMPARE(texts.value("ekg.items"), C("Ritim: Sinüs ritmi (atriyal fibrilasyon yok)."));
        // The sample content, in each language: no markup left in any section.
        for (const char *lang : {"tr", "en", "de"}) {
            const std::shared_ptr<const AiSourceIndex> sample = fixtureIndex(QString::fromLatin1(lang));
            for (const AiIndexedItem &item : sample->items()) {
                for (const AiSourceSection &section : item.sections)
                    QVERIFY2(section.text == plainText(section.text),
                             qPrintable(item.id + QLatin1Char('.') + section.field + QStringLiteral(": ") + section.text));
            }
        }
    }

    // A drug that the question only mentions ("wie bei Heparin" does not name enoxaparin) sends its
    // matched sentences alone, while the drug it names takes its contraindications and dosing.
    void mentionedDrugSendsItsMatchedSentencesOnly()
    {
        auto heparin = std::make_shared<Drug>();
        heparin->id = QStringLiteral("heparin");
        heparin->genericName = QStringLiteral("Heparin");
        heparin->dosing = QStringLiteral("5000 IE s.c. alle 8–12 Stunden.");
        heparin->contraindications = QStringLiteral("Heparininduzierte Thrombozytopenie.");
        heparin->monitoring = QStringLiteral("Thrombozyten zweimal wöchentlich.");
        auto enoxaparin = std::make_shared<Drug>();
        enoxaparin->id = QStringLiteral("enoksaparin");
        enoxaparin->genericName = QStringLiteral("Enoksaparin");
        enoxaparin->dosing = QStringLiteral("40 mg s.c. einmal täglich.");
        enoxaparin->contraindications = QStringLiteral("Aktive Blutung.");
        enoxaparin->monitoring = QStringLiteral("Thrombozyten wie bei Heparin.");
        const AiRetrieval r =
            searchIn(aiCatalog({.drugs = {heparin, enoxaparin}}), QStringLiteral("heparin thrombozyten"));
        QCOMPARE(idsOf(r.sources), (QStringList{"drug:heparin", "drug:enoksaparin"}));
        QCOMPARE(fieldsWithinBudget(r.sources[0]),
                 (QStringList{"contraindications", "dosing", "monitoring", "identity"}));
        QCOMPARE(sectionsOf(r.sources[1]), QStringList{"monitoring|Thrombozyten wie bei Heparin."});
    }

    void queryWithoutTokensIsWeakAndEmpty()
    {
        const AiRetrieval r = searchIn(aiCatalog({.flowcharts = {aiFlowchart("f1", "Hasta nedir", "Bu bir ne.")}}),
                                       QStringLiteral("bu hasta ne ve"));
        QVERIFY(r.sources.isEmpty());
        QVERIFY(r.isWeak());
    }

    void troponinMatchesInflectedWord()
    {
        const AiRetrieval r = searchIn(aiCatalog({.flowcharts = {aiFlowchart("acs", "Akut koroner sendrom",
                                                                             "Seri troponinler bakılır. EKG çekilir. Yatırılır.")}}),
                                       QStringLiteral("troponin ekg"));
        QCOMPARE(idsOf(r.sources), QStringList{"flowchart:acs"});
        QVERIFY(r.isWeak()); // found in a section only: no strong hit
        // The sentence after the last one kept is left out: the gap mark says so.
        QCOMPARE(r.sources.first().sections.first().text, QStringLiteral("Seri troponinler bakılır. EKG çekilir. … "));
        // One token found only in a section is not enough.
        QVERIFY(searchIn(aiCatalog({.flowcharts = {aiFlowchart("acs", "Akut koroner sendrom", "Seri troponinler.")}}),
                         QStringLiteral("troponin"))
                    .sources.isEmpty());
    }

    void loneWeakWordDropsTheFlowchart()
    {
        const ContentCatalog catalog = aiCatalog({.flowcharts = {aiFlowchart("fever", "Çocukta ateş", "Ateş ölçülür.")}});
        // "çocukta" alone: 2 points for the title, no second token in a section.
        QVERIFY(searchIn(catalog, QStringLiteral("çocukta")).sources.isEmpty());
        const AiRetrieval both = searchIn(catalog, QStringLiteral("çocukta ateş"));
        QCOMPARE(idsOf(both.sources), QStringList{"flowchart:fever"});
        QVERIFY(both.strong);
    }

    void neighbouringWordsAddToADrug()
    {
        // Both drugs hold both words; only b_drug holds them side by side.
        const ContentCatalog catalog = aiCatalog({.drugs = {aiDrug("a_drug", "Alfa", "bloker olarak beta"),
                                                            aiDrug("b_drug", "Bravo", "beta bloker")}});
        QCOMPARE(idsOf(searchIn(catalog, QStringLiteral("beta bloker")).sources),
                 (QStringList{"drug:b_drug", "drug:a_drug"}));
    }

    void oneMarketProductAtMost()
    {
        ContentBundleItems items;
        for (int i = 0; i < 5; ++i)
            items.marketProducts << aiProduct(QStringLiteral("mp_p%1").arg(i), QStringLiteral("Parol %1").arg(i),
                                              QStringLiteral("Parasetamol"));
        items.drugs << aiDrug("parasetamol", "Parasetamol", {}, "Ağrı ve ateş.");
        items.flowcharts << aiFlowchart("f_a", "Ağrı", "Parasetamol verilir.", {"parasetamol"})
                         << aiFlowchart("f_b", "Ateş", "Parasetamol.", {"parasetamol"});
        const AiRetrieval r = searchIn(aiCatalog(items), QStringLiteral("parasetamol"));
        QCOMPARE(r.sources.size(), 4);
        const auto products = std::count_if(r.sources.begin(), r.sources.end(),
                                            [](const AiSource &s) { return s.type == AiSourceType::marketProduct; });
        QCOMPARE(products, 1);
        QVERIFY(idsOf(r.sources).contains("drug:parasetamol"));
        QVERIFY(idsOf(r.sources).contains("flowchart:f_a"));
        QVERIFY(idsOf(r.sources).contains("flowchart:f_b"));
    }

    void allowedTypesLimitTheScan()
    {
        const ContentCatalog catalog = aiCatalog({.drugs = {aiDrug("heparin", "Heparin", "antikoagülan")},
                                                  .flowcharts = {aiFlowchart("dvt", "Heparin tedavisi", "Heparin.")}});
        const AiSourceTypes flowchartsOnly = QSet<AiSourceType>{AiSourceType::flowchart};
        QCOMPARE(idsOf(searchIn(catalog, QStringLiteral("heparin"), flowchartsOnly).sources),
                 QStringList{"flowchart:dvt"});
        QCOMPARE(searchIn(catalog, QStringLiteral("heparin"), std::nullopt).sources.size(), 2);
    }

    void genericWordsMakeNoCalculatorEligible()
    {
        const AiSourceTypes calculators = QSet<AiSourceType>{AiSourceType::calculator};
        const ContentCatalog catalog = aiCatalog({});
        for (const char *generic : {"risk skor", "dose dosage calculation value", "Dosis Berechnung Rechner Gewicht Formel Wert"})
            QVERIFY2(searchIn(catalog, QString::fromUtf8(generic), calculators).sources.isEmpty(), generic);
        const AiRetrieval bmi = searchIn(catalog, QStringLiteral("bmi"), calculators);
        QCOMPARE(idsOf(bmi.sources).value(0), QStringLiteral("calculator:bmi"));
        // Calculators keep all their sections, trimmed.
        QCOMPARE(bmi.sources.first().sections.first().field, QStringLiteral("description"));
    }

    // Found by a word of one of its keywords, which the question does not hold whole: not named.
    void titleOnlyMatchGivesTheFirstSectionCut()
    {
        const QString overview = QString(QStringLiteral("Uzun bir metin. ")).repeated(200);
        const AiRetrieval r = searchIn(
            aiCatalog({.flowcharts = {aiFlowchart("pn", "Pnömoni", overview, {"toplum kökenli zatürre"}, "Antibiyotik.")}}),
            QStringLiteral("zatürre"));
        QCOMPARE(idsOf(r.sources), QStringList{"flowchart:pn"});
        QCOMPARE(r.sources.first().sections.size(), 1);
        QCOMPARE(r.sources.first().sections.first().field, QStringLiteral("overview"));
        // Cut at the end of the last sentence that fits with the gap mark after it.
        QCOMPARE(r.sources.first().sections.first().text,
                 QString(QStringLiteral("Uzun bir metin. ")).repeated(93).chopped(1) + kGapMark);
    }

    void equalScoresGoById()
    {
        const ContentCatalog catalog = aiCatalog({.flowcharts = {aiFlowchart("zeta", "Sepsis", "x."),
                                                                 aiFlowchart("alpha", "Sepsis", "x."),
                                                                 aiFlowchart("mid", "Sepsis", "x.")}});
        QCOMPARE(idsOf(searchIn(catalog, QStringLiteral("sepsis")).sources),
                 (QStringList{"flowchart:alpha", "flowchart:mid", "flowchart:zeta"}));
    }

    void relevantSentencesStayWithinTheBudget()
    {
        const QList<AiTokenGroup> groups = aiQueryTokens(QStringLiteral("potasyum"));
        const QString text = QStringLiteral("Potasyum bakılır! Sodyum da bakılır. Potasyum düşükse;  replasman yapılır? Yine potasyum.");
        const QString all = QStringLiteral("Potasyum bakılır! … Potasyum düşükse;  replasman yapılır? Yine potasyum.");
        QCOMPARE(aiRelevantSentences(text, groups, 1500), all);
        QCOMPARE(aiRelevantSentences(text, groups, all.size()), all);
        // A piece that would pass the budget, with what joins it and the gap mark that would
        // follow it, does not end the scan: the pieces after it that fit still go, and it is cut in
        // the room they leave (after a list item, else at a white space), with the mark after it.
        // The mark after the last piece kept stays in the budget.
        QCOMPARE(aiRelevantSentences(text, groups, all.size() - 1),
                 QStringLiteral("Potasyum bakılır! … Potasyum düşükse;  replasman yapılır? Yine … "));
        QCOMPARE(aiRelevantSentences(text, groups, 59),
                 QStringLiteral("Potasyum bakılır! … Potasyum düşükse … Yine potasyum."));
        QCOMPARE(aiRelevantSentences(text, groups, 19), QStringLiteral(" … Yine potasyum."));
        QCOMPARE(aiRelevantSentences(text, groups, 16), QStringLiteral("Potasyum … "));
        QCOMPARE(aiRelevantSentences(text, groups, 10), QString());
    }

    // At the budget's edges a matching sentence longer than what is left is cut, not dropped:
    // after a list item, else at a white space, with the gap mark; never inside a number, between
    // a number and its unit (or what it counts), after a list mark alone or after a lead-in
    // without any of its items (nothing is sent then); the matching sentences after it that fit
    // still go.
    void relevantSentencesAtTheBudgetsEdge_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("budget");
        QTest::addColumn<QString>("expected");
        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        const QString list =
            C("Nicht anwenden bei aktiver Blutung; Schwangerschaft; schwerer Leberinsuffizienz; Kindern "
              "unter 12 Jahren. Vorsicht bei älteren Patienten. Bei Blutung sofort absetzen.");
        QTest::newRow("the first cut after an item, a later one whole")
            << "blutung" << list << 70 << C("Nicht anwenden bei aktiver Blutung … Bei Blutung sofort absetzen.");
        QTest::newRow("the first cut at a white space, when no item fits")
            << "blutung" << list << 20 << C("Nicht anwenden … ");
        QTest::newRow("nothing fits") << "blutung" << list << 2 << QString();
        QTest::newRow("not inside 1 500")
            << "nierenfunktion"
            << C("Erwachsene: bei eingeschränkter Nierenfunktion höchstens 1 500 mg pro Tag, auf zwei Gaben verteilt. "
                 "Kinder: 10 mg/kg.")
            << 62 << C("Erwachsene: bei eingeschränkter Nierenfunktion höchstens … ");
        QTest::newRow("not inside 2 000")
            << "böbrek" << C("Böbrek yetmezliğinde günlük en fazla 2 000 mg, iki doza bölünerek verilir.") << 42
            << C("Böbrek yetmezliğinde günlük en fazla … ");
        QTest::newRow("not between 1 500 and its unit")
            << "nierenfunktion"
            << C("Erwachsene: bei eingeschränkter Nierenfunktion höchstens 1 500 mg pro Tag, auf zwei Gaben verteilt. "
                 "Kinder: 10 mg/kg.")
            << 67 << C("Erwachsene: bei eingeschränkter Nierenfunktion höchstens … ");
        QTest::newRow("not between a range and its unit")
            << "renal" << C("In renal impairment give 250–500 mg every 12 hours, never more. Adults: 1 g.") << 36
            << C("In renal impairment give … ");
        QTest::newRow("not between a number and what it counts")
            << "kindern" << C("Nicht bei Kindern unter 12 Jahren anwenden, auch nicht als Saft. Dosis: 5 mg.") << 33
            << C("Nicht bei Kindern unter … ");
        QTest::newRow("not a list mark without its words")
            << "kindern" << C("- Kindern unter zwölf Jahren keine Gabe.\n- Schwangeren keine Gabe.") << 14
            << C("- Kindern … ");
        QTest::newRow("nothing where only a list mark would fit")
            << "kindern" << C("- Kindern unter zwölf Jahren keine Gabe.\n- Schwangeren keine Gabe.") << 8 << QString();
        QTest::newRow("a numbered item with its lead-in, not its mark alone")
            << "kindern" << C("Dosis nach Gewicht.\nNicht anwenden bei:\n1. Kindern unter zwölf Jahren\n2. Schwangeren")
            << 40 << C(" … Nicht anwenden bei:\n1. Kindern … ");
        QTest::newRow("a lead-in that matches, with its first item cut")
            << "anwenden" << C("Dosis nach Gewicht.\nNicht anwenden bei:\n- Kindern unter zwölf Jahren\n- Schwangeren")
            << 40 << C(" … Nicht anwenden bei:\n- Kindern … ");
        QTest::newRow("no lead-in without any of its items")
            << "anwenden" << C("Dosis nach Gewicht.\nNicht anwenden bei:\n- Kindern unter zwölf Jahren\n- Schwangeren")
            << 30 << QString();
    }
    void relevantSentencesAtTheBudgetsEdge()
    {
        QFETCH(QString, query);
        QFETCH(QString, text);
        QFETCH(int, budget);
        QFETCH(QString, expected);
        QCOMPARE(aiRelevantSentences(text, aiQueryTokens(query), budget), expected);
    }

    // Over every budget, what is sent of a text (its relevant sentences, and its leading text at
    // each cut) stays within the budget, and each stretch between gap marks stands in the text,
    // ends in no number that the text goes on with (its digits, its unit or whatever it counts),
    // in no list mark without its words and in no lead-in without any of its items. The relevant
    // sentences are empty only when not even the shortest matching sentence fits beside its marks
    // with what must go with it (the lead-ins of its list, or its list's first item).
    void cutsNeverPartANumberFromItsUnitNorAMarkFromItsWords_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("text");
        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        QTest::newRow("de") << "nierenfunktion"
                            << C("Erwachsene: bei eingeschränkter Nierenfunktion höchstens 1 500 mg pro Tag; 2 000 mg "
                                 "nie überschreiten; Kinder 1,5 mg/kg bei Nierenfunktion unter 30. Vorsicht im Alter. "
                                 "Kontrolle der Nierenfunktion alle 3 Monate.");
        QTest::newRow("tr") << "böbrek"
                            << C("Böbrek yetmezliğinde günlük en fazla 2 000 mg; diyalizde 1.500 mg sonrası ek doz "
                                 "verilmez. Karaciğer yetmezliğinde kullanılmaz. Böbrek işlevi 3 ayda bir izlenir.");
        QTest::newRow("en") << "renal"
                            << C("In renal impairment give at most 1,500 mg per day (eGFR 30–45); below 30 do not "
                                 "give. Check the level. Renal function every 3 months, or 1\u2009000 mg less.");
        QTest::newRow("de units against their numbers, percent, ranges and ratios")
            << "niereninsuffizienz"
            << C("Zielbereich 4,5mmol/l bei Niereninsuffizienz; darüber 30 % weniger und 5 – 10 mg/kg geben; Ratio "
                 "1:10 000 bei Niereninsuffizienz. Kinder unter 12 Jahren bei Niereninsuffizienz 250–500 mg.");
        QTest::newRow("de marked and numbered lists with their lead-ins")
            << "niereninsuffizienz kindern dosierung"
            << C("Nicht anwenden bei:\n- Kindern unter 12 Jahren\n- Schwangeren ab der 28. Woche\n- "
                 "Niereninsuffizienz mit GFR unter 30 ml/min\nDosierung:\n1. Erwachsene 1 500 mg pro Tag\n2. Kinder "
                 "10–15 mg/kg");
        QTest::newRow("tr bulleted list with its lead-in")
            << "böbrek diyaliz"
            << C("Böbrek yetmezliğinde kullanmayın:\n• eGFR 30 mL/dk altı\n• diyaliz hastaları\nGünlük en fazla 2 g.");
        QTest::newRow("en lettered list with its lead-in")
            << "renal children"
            << C("Do not give in:\na) renal failure below 30 mL/min\nb) children under 6 years\nAdults: 1 500 mg a day.");
    }
    void cutsNeverPartANumberFromItsUnitNorAMarkFromItsWords()
    {
        QFETCH(QString, query);
        QFETCH(QString, text);
        const QList<AiTokenGroup> groups = aiQueryTokens(query);
        // The shortest matching sentence with what must go with it, as the text holds them.
        const QList<TextSentence> sentences = wholeTextSentences(text);
        qsizetype shortest = text.size();
        for (qsizetype i = 0; i < sentences.size(); ++i) {
            const QString sentence = text.mid(sentences[i].begin, sentences[i].end - sentences[i].begin);
            if (std::none_of(groups.begin(), groups.end(), [&sentence](const AiTokenGroup &g) {
                    return aiMatchesWord(aiPadded(normalizeSearchText(sentence)), g);
                }))
                continue;
            qsizetype begin = sentences[i].begin;
            for (qsizetype leadIn = sentences[i].leadIn; leadIn >= 0; leadIn = sentences[leadIn].leadIn)
                begin = sentences[leadIn].begin;
            const bool leadsIn = i + 1 < sentences.size() && sentences[i + 1].leadIn == i && sentence.endsWith(u':');
            shortest = std::min(shortest, (leadsIn ? sentences[i + 1].end : sentences[i].end) - begin);
        }
        QVERIFY(shortest < text.size());
        const QString blank = QStringLiteral("[ \\t\\x{A0}\\x{2009}\\x{202F}]*");
        const QRegularExpression numberGoesOn(QStringLiteral("^(%1[\\p{L}\\p{N}%‰°µμ×/–—-]|[.,]\\d)").arg(blank));
        const QRegularExpression bareMark(
            QStringLiteral("(^|\\n)%1([-*•–·]|\\d{1,2}[.)]|\\p{L}\\))%1$").arg(blank));
        // The sentence that begins at `at`, or ends there; -1 when none does.
        const auto sentenceAt = [&sentences](qsizetype at, bool end) {
            for (qsizetype k = 0; k < sentences.size(); ++k) {
                if ((end ? sentences[k].end : sentences[k].begin) == at)
                    return k;
            }
            return qsizetype(-1);
        };
        // Whether sentence `k` leads in the list of sentence `item`.
        const auto leadsInTheListOf = [&sentences](qsizetype k, qsizetype item) {
            for (qsizetype leadIn = item >= 0 ? sentences[item].leadIn : -1; leadIn >= 0; leadIn = sentences[leadIn].leadIn) {
                if (leadIn == k)
                    return true;
            }
            return false;
        };
        const auto checkStretches = [&](const QString &got, qsizetype budget, const QString &how) {
            const QString report = how + u' ' + QString::number(budget) + QStringLiteral(": ") + got;
            QVERIFY2(got.size() <= budget, qPrintable(report));
            const QStringList stretches = got.split(kGapMark, Qt::SkipEmptyParts);
            qsizetype from = 0;
            for (qsizetype n = 0; n < stretches.size(); ++n) {
                const QString &stretch = stretches[n];
                const qsizetype at = text.indexOf(stretch, from);
                QVERIFY2(at >= 0, qPrintable(report));
                from = at + stretch.size();
                const QString rest = text.mid(from);
                QVERIFY2(!stretch.back().isDigit() || !numberGoesOn.match(rest).hasMatch(), qPrintable(report));
                QVERIFY2(!bareMark.match(stretch).hasMatch(), qPrintable(report));
                // A lead-in goes on with one of its items, next to it or after the gap mark.
                const qsizetype end = sentenceAt(from, true);
                if (end >= 0 && end + 1 < sentences.size() && sentences[end + 1].leadIn == end && stretch.endsWith(u':')) {
                    const qsizetype next = n + 1 < stretches.size() ? text.indexOf(stretches[n + 1].trimmed(), from) : -1;
                    QVERIFY2(leadsInTheListOf(end, sentenceAt(next, false)), qPrintable(report));
                }
            }
        };
        for (int budget = 0; budget <= text.size() + 5; ++budget) {
            const QString got = aiRelevantSentences(text, groups, budget);
            checkStretches(got, budget, QStringLiteral("relevant"));
            QVERIFY2(!got.isEmpty() || budget < shortest + 2 * kGapMark.size(), qPrintable(QString::number(budget)));
            for (const AiTextCut cut : {AiTextCut::sentenceEnds, AiTextCut::listItems, AiTextCut::whiteSpace})
                checkStretches(aiLeadingText(text, budget, cut), budget, QStringLiteral("leading"));
            if (QTest::currentTestFailed())
                return;
        }
    }

    void relevantSentences_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        const QString paracetamol =
            C("Erwachsene: 500–1000 mg p.o. oder i.v. alle 4–6 Stunden; höchstens 4 g pro Tag. Unter 50 kg i.v. "
              "15 mg/kg. Bei Lebererkrankung oder chronischem Alkoholkonsum höchstens 2 g pro Tag.");
        QTest::newRow("p.o., i.v. and the maximum after the semicolon inside, a gap before the liver sentence")
            << "erwachsene lebererkrankung" << paracetamol
            << C("Erwachsene: 500–1000 mg p.o. oder i.v. alle 4–6 Stunden; höchstens 4 g pro Tag. … Bei "
                 "Lebererkrankung oder chronischem Alkoholkonsum höchstens 2 g pro Tag.");
        QTest::newRow("neighbours joined by a space, the cut end marked")
            << "erwachsene unter" << paracetamol
            << C("Erwachsene: 500–1000 mg p.o. oder i.v. alle 4–6 Stunden; höchstens 4 g pro Tag. Unter 50 kg i.v. "
                 "15 mg/kg. … ");
        QTest::newRow("a sentence from the middle: both ends marked")
            << "unter" << paracetamol << C(" … Unter 50 kg i.v. 15 mg/kg. … ");
        QTest::newRow("every sentence: no gap") << "tag erwachsene unter" << paracetamol << paracetamol;
        QTest::newRow("a list of items is sent whole")
            << "paracetamol"
            << C("Schwere Leberinsuffizienz; aktive Lebererkrankung; Überempfindlichkeit gegen Paracetamol.")
            << C("Schwere Leberinsuffizienz; aktive Lebererkrankung; Überempfindlichkeit gegen Paracetamol.");
        QTest::newRow("a German ordinal ends no sentence")
            << "lebensjahr" << C("Ab dem 12. Lebensjahr 500 mg. Kinder: 10 mg/kg.")
            << C("Ab dem 12. Lebensjahr 500 mg. … ");
        // What is sent never starts or ends inside its sentence where a full stop may close an
        // ordinal or an abbreviation: the sentences on both sides go together.
        QTest::newRow("an ordinal's full stop joins the sentences on both sides")
            << "schwangerschaftswoche" << C("Dosis: 5 mg. Nicht ab 28. Schwangerschaftswoche anwenden. Kinder: 1 mg.")
            << C(" … Nicht ab 28. Schwangerschaftswoche anwenden. … ");
        QTest::newRow("a word cut short, found before its full stop")
            << "niereninsuff" << C("Dosis: 5 mg. Nicht bei Niereninsuff. Stadium 4 anwenden. Kinder: 1 mg.")
            << C(" … Nicht bei Niereninsuff. Stadium 4 anwenden. … ");
        const QString enoxaparin = C("Prophylaxe: 40 mg s.c. einmal täglich. Therapie: 1 mg/kg s.c. alle 12 Stunden. "
                                     "Bei Kreatinin-Clearance unter 30 ml/min 1 mg/kg s.c. Einmal täglich.");
        QTest::newRow("s.c. inside") << "therapie" << enoxaparin << C(" … Therapie: 1 mg/kg s.c. alle 12 Stunden. … ");
        const QString list = C("Dosierung nach Gewicht.\nNicht anwenden bei:\n- Kindern unter 12 Jahren.\n- Schwangeren.\n"
                               "- Stillenden.\nKontrolle nach 4 Wochen.");
        QTest::newRow("a list item with the sentence that leads its list in")
            << "schwangeren" << list << C(" … Nicht anwenden bei: … - Schwangeren. … ");
        QTest::newRow("list items with one lead-in, lines kept")
            << "stillenden kontrolle" << list
            << C(" … Nicht anwenden bei: … - Stillenden.\nKontrolle nach 4 Wochen.");
        QTest::newRow("numbered items with their lead-in")
            << "schwangeren" << C("Dosierung nach Gewicht.\nNicht anwenden bei:\n1. Kindern\n2. Schwangeren")
            << C(" … Nicht anwenden bei: … 2. Schwangeren");
        QTest::newRow("unmarked items with their lead-in, a lead-in in a list with its own")
            << "schwangeren stillzeit"
            << C("Dosierung nach Gewicht.\nNicht anwenden bei:\nKindern\nSchwangeren.\nVorsicht:\n- Alter\n- Stillzeit")
            << C(" … Nicht anwenden bei:\nKindern\nSchwangeren.\nVorsicht: … - Stillzeit");
        QTest::newRow("a lead-in that matches, with its list's first item")
            << "anwenden" << list << C(" … Nicht anwenden bei:\n- Kindern unter 12 Jahren. … ");
        QTest::newRow("no lead-in without a colon")
            << "stillenden" << C("Vorsicht.\nNicht anwenden bei Kindern.\n- Schwangeren.\n- Stillenden.")
            << C(" … - Stillenden.");
    }
    void relevantSentences()
    {
        QFETCH(QString, query);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(aiRelevantSentences(text, aiQueryTokens(query), 1500), expected);
    }

    // What is sent never starts inside its sentence: over every section of the sample content in
    // three languages, as written and with full stops that may close an ordinal or an abbreviation
    // put before each sentence, every passage between gap marks that a word of the text finds
    // begins where a whole sentence does (text/sentence_split.h `wholeSentenceSpans`).
    void sentExcerptsStartWhereTheirSentenceDoes()
    {
        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        const QStringList insertions = {QString(), C("Nicht ab 28. "), C("Nicht bei Kindern u. "),
                                        C("Nicht bei Niereninsuff. "), C("Nicht bei Kindern (bes. ")};
        qsizetype passages = 0;
        for (const char *lang : {"tr", "en", "de"}) {
            const std::shared_ptr<const AiSourceIndex> sample = fixtureIndex(QString::fromLatin1(lang));
            for (const AiIndexedItem &item : sample->items()) {
                for (const AiSourceSection &section : item.sections) {
                    for (const QString &insertion : insertions) {
                        QString text = section.text;
                        const QList<SentenceSpan> spans = sentenceSpans(text);
                        for (auto span = spans.crbegin(); !insertion.isEmpty() && span != spans.crend(); ++span)
                            text.insert(span->begin, insertion);
                        QSet<qsizetype> starts;
                        for (const SentenceSpan &whole : wholeSentenceSpans(text))
                            starts.insert(whole.begin);
                        QSet<QString> words;
                        for (const QString &word : normalizeSearchText(text).split(u' ', Qt::SkipEmptyParts))
                            words.insert(word);
                        for (const QString &word : words) {
                            const QString sent =
                                aiRelevantSentences(text, aiQueryTokens(word), 1500);
                            for (const QString &passage : sent.split(kGapMark, Qt::SkipEmptyParts)) {
                                const QString trimmed = passage.trimmed();
                                if (trimmed.isEmpty())
                                    continue;
                                ++passages;
                                const qsizetype at = text.indexOf(trimmed);
                                QVERIFY2(at >= 0 && starts.contains(at),
                                         qPrintable(item.id + QLatin1Char('.') + section.field + QStringLiteral(" / ")
                                                    + word + QStringLiteral(": ") + trimmed));
                            }
                        }
                    }
                }
            }
        }
        QVERIFY2(passages > 10000, qPrintable(QString::number(passages)));
    }

    // The German question names paracetamol: its contraindications and its whole dosing go with
    // it, the daily maximum in liver disease included, then the matched identity.
    void germanParacetamolSendsItsSafetySectionsWhole()
    {
        const AiRetrieval r = AiSourceRetriever().search({}, *fixtureIndex("de"),
                                                         QStringLiteral("Paracetamol Erwachsene Lebererkrankung"));
        const qsizetype at = idsOf(r.sources).indexOf(QStringLiteral("drug:parasetamol"));
        QVERIFY2(at >= 0, qPrintable(idsOf(r.sources).join(u' ')));
        QCOMPARE(sectionsOf(r.sources[at]),
                 (QStringList{QString::fromUtf8("contraindications|Schwere Leberinsuffizienz; aktive Lebererkrankung; "
                                                "Überempfindlichkeit gegen Paracetamol."),
                              QString::fromUtf8("dosing|Erwachsene: 500–1000 mg p.o. oder i.v. alle 4–6 Stunden; "
                                                "höchstens 4 g pro Tag. Unter 50 kg i.v. 15 mg/kg. Bei Lebererkrankung "
                                                "oder chronischem Alkoholkonsum höchstens 2 g pro Tag."),
                              QStringLiteral("identity|Paracetamol / Parasemol / Termodol")}));
    }

    void fixtureQuestionsFindTheirSources_data();
    void fixtureQuestionsFindTheirSources();
    void questionsRankTheirSubjectFirst_data();
    void questionsRankTheirSubjectFirst();
    void questionWordsSendNoUnrelatedSource_data();
    void questionWordsSendNoUnrelatedSource();
    void sampleQuestionsSendTheSectionAskedAbout_data();
    void sampleQuestionsSendTheSectionAskedAbout();
    void subjectDrugTravelsWithItsSafetySections_data();
    void subjectDrugTravelsWithItsSafetySections();

    // "dose" names calculating in general: the English question finds the drug, not the dose
    // calculators.
    void englishDoseQuestionSendsTheDrug()
    {
        const AiRetrieval r =
            AiSourceRetriever().search({}, *fixtureIndex("en"), QStringLiteral("What is the adult dose of paracetamol?"));
        QCOMPARE(idsOf(r.sources).value(0), QStringLiteral("drug:parasetamol"));
        // The calculators that come with it are the paracetamol ones; without the drug's name the
        // question makes no calculator eligible.
        const AiSourceTypes calculators = QSet<AiSourceType>{AiSourceType::calculator};
        QCOMPARE(idsOf(AiSourceRetriever().search(calculators, *fixtureIndex("en"),
                                                  QStringLiteral("What is the adult dose?")).sources),
                 QStringList());
        // The contraindications first, then the dosing the question names.
        const QList<AiSourceSection> &sent = r.sources.first().sections;
        QCOMPARE(sent.value(0).field, QStringLiteral("contraindications"));
        QCOMPARE(sent.value(1).field, QStringLiteral("dosing"));
        QVERIFY(sent.value(1).text.contains(QStringLiteral("maximum 4 g per day")));
    }

    void longNamedSectionLeavesTheContraindicationsWhole_data();
    void longNamedSectionLeavesTheContraindicationsWhole();
    void classWordsNameNoDrug_data();
    void classWordsNameNoDrug();
    void classAbbreviationsNameNoDrug_data();
    void classAbbreviationsNameNoDrug();
    void sharedNameWordNamesTheDrugItIsTheWholeNameOf();
    void namesWithEndingsNameTheirDrug_data();
    void namesWithEndingsNameTheirDrug();
    void onlyANameWithItsEndingsNamesADrug_data();
    void onlyANameWithItsEndingsNamesADrug();
    void anotherDrugsNameNamesNoDrug_data();
    void anotherDrugsNameNamesNoDrug();
};

void TestAiSourceRetriever::fixtureQuestionsFindTheirSources_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("expected"); // among the sources
    QTest::newRow("tr flowchart") << "tr" << "septik şok hastasında laktat" << "flowchart:inf_sepsis";
    QTest::newRow("en flowchart") << "en" << "pulmonary embolism work-up" << "flowchart:cv_pe";
    QTest::newRow("de flowchart") << "de" << "Vorhofflimmern Frequenzkontrolle" << "flowchart:cv_afib";
    QTest::newRow("drug by alias") << "en" << "acetaminophen overdose" << "drug:parasetamol";
    QTest::newRow("brand name") << "tr" << "Kumadex kullanan hastada INR" << "drug:varfarin";
    QTest::newRow("product by brand") << "tr" << "Kumadex kullanan hastada INR" << "market_product:mp_kumadex-5-mg-tablet";
}

void TestAiSourceRetriever::fixtureQuestionsFindTheirSources()
{
    QFETCH(QString, lang);
    QFETCH(QString, question);
    QFETCH(QString, expected);
    const ContentCatalog catalog = contentFixtureCatalog();
    const AiRetrieval r = AiSourceRetriever().search({}, *AiSourceIndex::build(catalog, lang), question);
    QVERIFY2(!r.sources.isEmpty(), qPrintable(question));
    QVERIFY2(idsOf(r.sources).contains(expected), qPrintable(idsOf(r.sources).join(u' ')));
    for (const AiSource &source : r.sources) {
        qsizetype length = 0;
        for (const AiSourceSection &s : source.sections)
            length += s.text.size();
        QVERIFY(length <= kAiSectionBudget);
    }
}

// The chat's example prompts, and questions that name their subject in a word that others share,
// rank the content they are about first.
void TestAiSourceRetriever::questionsRankTheirSubjectFirst_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("subject");
    const QStringList subjects = {QStringLiteral("calculator:cha2ds2va"), QStringLiteral("drug:metformin"),
                                  QStringLiteral("calculator:hyperkalemia")};
    for (const char *lang : {"tr", "en", "de"}) {
        for (int n = 1; n <= 3; ++n) {
            const QString key = QStringLiteral("ai.example%1").arg(n);
            QTest::addRow("%s %s", lang, qPrintable(key)) << QString::fromLatin1(lang) << t(key, QString::fromLatin1(lang))
                                                         << subjects[n - 1];
        }
    }
    QTest::newRow("en daily is no calculator's subject")
        << "en" << QStringLiteral("What is the adult daily maximum of paracetamol?") << "drug:parasetamol";
    QTest::newRow("de täglich is no calculator's subject")
        << "de" << QString::fromUtf8("Wie viel Paracetamol darf ein Erwachsener täglich höchstens nehmen?")
        << "drug:parasetamol";
    QTest::newRow("tr günlük is no calculator's subject")
        << "tr" << QString::fromUtf8("Erişkinde parasetamol günlük en fazla ne kadar verilir?") << "drug:parasetamol";
    QTest::newRow("en maximum is no calculator's subject")
        << "en" << QStringLiteral("What is the maximum daily dose of paracetamol for adults?") << "drug:parasetamol";
    QTest::newRow("de maximal is no calculator's subject")
        << "de" << QStringLiteral("Welche Maximaldosis von Paracetamol gilt für Erwachsene?") << "drug:parasetamol";
    QTest::newRow("tr maksimum is no calculator's subject")
        << "tr" << QString::fromUtf8("Erişkinde parasetamolün maksimum dozu nedir?") << "drug:parasetamol";
    QTest::newRow("en a local anaesthetic's maximum dose")
        << "en" << QStringLiteral("What is the maximum dose of a local anaesthetic?") << "calculator:local_anesthetic_max";
}

void TestAiSourceRetriever::questionsRankTheirSubjectFirst()
{
    QFETCH(QString, lang);
    QFETCH(QString, question);
    QFETCH(QString, subject);
    const AiRetrieval r = AiSourceRetriever().search({}, *fixtureIndex(lang), question);
    QVERIFY2(idsOf(r.sources).value(0) == subject, qPrintable(idsOf(r.sources).join(u' ')));
}

// The small words of a question (German and English verbs, prepositions and articles) find
// nothing: the question sends its subject's sources only.
void TestAiSourceRetriever::questionWordsSendNoUnrelatedSource_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("expected");
    const QStringList ibuprofen = {QStringLiteral("drug:ibuprofen"), QStringLiteral("market_product:mp_duoflam-200-500-mg-tablet")};
    QTest::newRow("de ibuprofen in pregnancy")
        << "de" << QStringLiteral("Darf Ibuprofen in der Schwangerschaft gegeben werden?") << ibuprofen;
    QTest::newRow("de paracetamol dose")
        << "de" << QStringLiteral("Wie ist die Dosis von Paracetamol bei Erwachsenen?")
        << QStringList{"drug:parasetamol", "calculator:rumack_matthew", "calculator:nac_regimen"};
    QTest::newRow("en ibuprofen when") << "en" << QStringLiteral("When can ibuprofen be taken, and how does it act?")
                                       << ibuprofen;
}

void TestAiSourceRetriever::questionWordsSendNoUnrelatedSource()
{
    QFETCH(QString, lang);
    QFETCH(QString, question);
    QFETCH(QStringList, expected);
    const QStringList ids = idsOf(AiSourceRetriever().search({}, *fixtureIndex(lang), question).sources);
    QVERIFY2(ids == expected, qPrintable(ids.join(u' ')));
}

// The questions of a new user on the sample content, in the three languages: the section asked
// about reaches the model whole (or cut with its mark), with the daily maximum in it.
void TestAiSourceRetriever::sampleQuestionsSendTheSectionAskedAbout_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("drug");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("holds");
    const auto C = [](const char *s) { return QString::fromUtf8(s); };
    QTest::newRow("tr paracetamol maximum") << "tr" << C("Erişkinde parasetamolün günlük maksimum dozu nedir?")
                                            << "parasetamol" << "dosing" << C("günlük en fazla 4 g");
    QTest::newRow("tr paracetamol contraindications") << "tr" << C("Parasetamolün kontrendikasyonları nelerdir?")
                                                      << "parasetamol" << "contraindications" << QString();
    QTest::newRow("tr ibuprofen maximum") << "tr" << C("Erişkinde ibuprofenin günlük maksimum dozu nedir?")
                                          << "ibuprofen" << "dosing" << C("günlük en fazla 1200 mg");
    QTest::newRow("tr ibuprofen contraindications") << "tr" << C("İbuprofenin kontrendikasyonları nelerdir?")
                                                    << "ibuprofen" << "contraindications" << QString();
    QTest::newRow("tr metformin contraindications") << "tr" << C("Metforminin kontrendikasyonları nelerdir?")
                                                    << "metformin" << "contraindications" << QString();
    QTest::newRow("en paracetamol maximum") << "en" << C("What is the maximum daily dose of paracetamol for adults?")
                                            << "parasetamol" << "dosing" << C("maximum 4 g per day");
    QTest::newRow("en paracetamol contraindications") << "en" << C("What are the contraindications of paracetamol?")
                                                      << "parasetamol" << "contraindications" << QString();
    QTest::newRow("en ibuprofen maximum") << "en" << C("What is the maximum daily dose of ibuprofen for adults?")
                                          << "ibuprofen" << "dosing" << C("maximum 1200 mg per day");
    QTest::newRow("en ibuprofen contraindications") << "en" << C("What are the contraindications of ibuprofen?")
                                                    << "ibuprofen" << "contraindications" << QString();
    QTest::newRow("en metformin contraindications") << "en" << C("What are the contraindications of metformin?")
                                                    << "metformin" << "contraindications" << QString();
    QTest::newRow("de paracetamol maximum") << "de"
                                            << C("Wie hoch ist die Tageshöchstdosis von Paracetamol bei Erwachsenen?")
                                            << "parasetamol" << "dosing" << C("höchstens 4 g pro Tag");
    QTest::newRow("de paracetamol daily maximum")
        << "de" << C("Was ist die maximale Tagesdosis von Paracetamol für Erwachsene?") << "parasetamol" << "dosing"
        << C("Bei Lebererkrankung oder chronischem Alkoholkonsum höchstens 2 g pro Tag.");
    QTest::newRow("de paracetamol contraindications") << "de" << C("Welche Kontraindikationen hat Paracetamol?")
                                                      << "parasetamol" << "contraindications" << QString();
    QTest::newRow("de ibuprofen maximum") << "de" << C("Wie hoch ist die Tageshöchstdosis von Ibuprofen bei Erwachsenen?")
                                          << "ibuprofen" << "dosing" << C("höchstens 1200 mg pro Tag");
    QTest::newRow("de ibuprofen contraindications") << "de" << C("Welche Kontraindikationen hat Ibuprofen?")
                                                    << "ibuprofen" << "contraindications" << QString();
    QTest::newRow("de metformin contraindications") << "de" << C("Welche Kontraindikationen hat Metformin?")
                                                    << "metformin" << "contraindications" << QString();
}

void TestAiSourceRetriever::sampleQuestionsSendTheSectionAskedAbout()
{
    QFETCH(QString, lang);
    QFETCH(QString, question);
    QFETCH(QString, drug);
    QFETCH(QString, section);
    QFETCH(QString, holds);
    const std::shared_ptr<const AiSourceIndex> index = fixtureIndex(lang);
    const AiRetrieval r = AiSourceRetriever().search({}, *index, question);
    const qsizetype at = idsOf(r.sources).indexOf(QStringLiteral("drug:") + drug);
    QVERIFY2(at >= 0, qPrintable(idsOf(r.sources).join(u' ')));
    const QString whole = wholeDrugSection(*index, drug, section);
    QVERIFY(!whole.isEmpty());
    QString sent;
    for (const AiSourceSection &s : r.sources[at].sections) {
        if (s.field == section)
            sent = s.text;
    }
    QVERIFY2(sent == whole || (!sent.isEmpty() && sent.contains(AiSourceSection::kGapMark)),
             qPrintable(sectionsOf(r.sources[at]).join(u'\n')));
    QVERIFY2(sent.contains(holds), qPrintable(sent));
}

// The drug a question is about reaches the model with its contraindications and dosing, whatever
// words the question uses: the chat's own metformin example in the three languages, and questions
// about interactions, side effects or uses. The section a question names comes first and whole.
void TestAiSourceRetriever::subjectDrugTravelsWithItsSafetySections_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("drug");
    QTest::addColumn<QString>("named"); // the section the question names, or none
    const auto C = [](const char *s) { return QString::fromUtf8(s); };
    for (const char *lang : {"tr", "en", "de"}) {
        QTest::addRow("%s example prompt", lang)
            << QString::fromLatin1(lang) << t(QStringLiteral("ai.example2"), QString::fromLatin1(lang)) << "metformin"
            << QString();
    }
    QTest::newRow("tr warfarin interactions") << "tr" << C("Varfarin etkileşimleri") << "varfarin"
                                              << "interactions";
    QTest::newRow("en warfarin interactions") << "en" << C("What are the interactions of warfarin?") << "varfarin"
                                              << "interactions";
    QTest::newRow("de warfarin interactions") << "de" << C("Welche Wechselwirkungen hat Warfarin?") << "varfarin"
                                              << "interactions";
    QTest::newRow("tr ibuprofen side effects") << "tr" << C("İbuprofenin yan etkileri nelerdir?") << "ibuprofen"
                                               << "sideEffects";
    QTest::newRow("en ibuprofen side effects") << "en" << C("What are the side effects of ibuprofen?") << "ibuprofen"
                                               << "sideEffects";
    QTest::newRow("de ibuprofen side effects") << "de" << C("Welche Nebenwirkungen hat Ibuprofen?") << "ibuprofen"
                                               << "sideEffects";
    QTest::newRow("tr ibuprofen uses") << "tr" << C("ibuprofen ne zaman kullanılır") << "ibuprofen" << QString();
    QTest::newRow("en ibuprofen uses") << "en" << C("When is ibuprofen used?") << "ibuprofen" << QString();
    QTest::newRow("de ibuprofen uses") << "de" << C("Wann wird Ibuprofen eingesetzt?") << "ibuprofen" << QString();
}

void TestAiSourceRetriever::subjectDrugTravelsWithItsSafetySections()
{
    QFETCH(QString, lang);
    QFETCH(QString, question);
    QFETCH(QString, drug);
    QFETCH(QString, named);
    const std::shared_ptr<const AiSourceIndex> index = fixtureIndex(lang);
    const AiRetrieval r = AiSourceRetriever().search({}, *index, question);
    const qsizetype at = idsOf(r.sources).indexOf(QStringLiteral("drug:") + drug);
    QVERIFY2(at >= 0, qPrintable(idsOf(r.sources).join(u' ')));
    const QList<AiSourceSection> &sent = r.sources[at].sections;
    const QString report = sectionsOf(r.sources[at]).join(u'\n');
    QVERIFY2(!sent.isEmpty() && sent.first().field == QStringLiteral("contraindications"), qPrintable(report));
    QStringList fields = {QStringLiteral("contraindications"), QStringLiteral("dosing")};
    if (!named.isEmpty())
        fields << named;
    for (const QString &field : fields) {
        const auto s =
            std::find_if(sent.begin(), sent.end(), [&field](const AiSourceSection &x) { return x.field == field; });
        QVERIFY2(s != sent.end(), qPrintable(field + QStringLiteral(" missing:\n") + report));
        QCOMPARE(s->text, wholeDrugSection(*index, drug, field));
    }
}

// Warfarin with 1,200 characters and more of interactions, as real monographs have: a question on
// its interactions still sends its contraindications first and whole; the interactions and the
// dosing share what is left, and every piece sent ends at a sentence end, never between a number
// and its unit or at a decimal mark or abbreviation. Nothing twice, nothing over the budget.
void TestAiSourceRetriever::longNamedSectionLeavesTheContraindicationsWhole_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("question");
    const auto C = [](const char *s) { return QString::fromUtf8(s); };
    QTest::newRow("tr") << "tr" << C("Varfarin etkileşimleri");
    QTest::newRow("en") << "en" << C("Warfarin interactions");
    QTest::newRow("de") << "de" << C("Warfarin Wechselwirkungen");
    QTest::newRow("tr question") << "tr" << C("Varfarinin etkileşimleri nelerdir?");
    QTest::newRow("en question") << "en" << C("What are the interactions of warfarin?");
    QTest::newRow("de question") << "de" << C("Welche Wechselwirkungen hat Warfarin?");
}

void TestAiSourceRetriever::longNamedSectionLeavesTheContraindicationsWhole()
{
    QFETCH(QString, lang);
    QFETCH(QString, question);
    const std::shared_ptr<const AiSourceIndex> index = aiIndexIn(longWarfarinCatalog(), lang);
    const auto sentences = [&lang](const QString &field) { return longWarfarinSentences(lang, field); };
    QVERIFY(sentences(QStringLiteral("interactions")).join(u' ').size() >= 1200);
    const AiRetrieval r = AiSourceRetriever().search({}, *index, question);
    const qsizetype at = idsOf(r.sources).indexOf(QStringLiteral("drug:varfarin"));
    QVERIFY2(at >= 0, qPrintable(idsOf(r.sources).join(u' ')));
    const AiSource &source = r.sources[at];
    const QString report = sectionsOf(source).join(u'\n');
    const QStringList got = sectionStates(source, sentences);
    QVERIFY2(got == (QStringList{"contraindications=whole", "interactions=cut", "dosing=whole"}),
             qPrintable(got.join(u' ') + u'\n' + report));
    QCOMPARE(fieldsWithinBudget(source).mid(0, 3), (QStringList{"contraindications", "interactions", "dosing"}));
    // Any other section sent is whole, or left out for the budget with the mark: the identity,
    // matched by the drug's name.
    for (const AiSourceSection &s : source.sections.mid(3)) {
        if (s.text != kGapMark)
            QCOMPARE(s.text, wholeDrugSection(*index, QStringLiteral("varfarin"), s.field));
    }
}

// A word that names a drug class, found in drugs' subcategories or search aliases, names none of
// them: no drug found by it takes its contraindications and dosing (it sends only the sentences
// that hold the question's words). So do the class abbreviations, with their Turkish endings, and
// a word that stands in the names of two or more drugs ("asit" in acetylsalicylic acid and in
// amoxicillin/clavulanic acid), whatever other acid the question asks about.
void TestAiSourceRetriever::classWordsNameNoDrug_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("findsDrug"); // some drug is found by a word of it
    const auto C = [](const char *s) { return QString::fromUtf8(s); };
    QTest::newRow("tr opioid") << "tr" << C("opioid") << true;
    QTest::newRow("en opioids") << "en" << C("opioids") << true;
    QTest::newRow("de Opioide") << "de" << C("Opioide") << true;
    QTest::newRow("tr beta bloker") << "tr" << C("beta bloker") << true;
    QTest::newRow("en beta blocker") << "en" << C("beta blocker") << true;
    QTest::newRow("en beta blocker in a Turkish chat") << "tr" << C("beta blocker") << true;
    QTest::newRow("tr DMAH") << "tr" << C("DMAH") << true;
    QTest::newRow("en LMWH") << "en" << C("LMWH") << true;
    QTest::newRow("en NSAID") << "en" << C("NSAID") << true;
    QTest::newRow("tr ACE inhibitörü") << "tr" << C("ACE inhibitörü") << true;
    QTest::newRow("en ACE inhibitor") << "en" << C("ACE inhibitor") << true;
    QTest::newRow("de ACE-Hemmer") << "de" << C("ACE-Hemmer") << true;
    QTest::newRow("tr sefalosporin") << "tr" << C("sefalosporin") << true;
    QTest::newRow("de Biguanid") << "de" << C("Biguanid") << true;
    QTest::newRow("tr biguanid") << "tr" << C("biguanid") << true;
    QTest::newRow("tr NSAİİ") << "tr" << C("NSAİİ") << true;
    QTest::newRow("tr NSAİİ'ler") << "tr" << C("NSAİİ'ler") << true;
    QTest::newRow("tr NSAİİler") << "tr" << C("NSAİİler") << true;
    QTest::newRow("tr DOAK'lar") << "tr" << C("DOAK'lar") << true;
    QTest::newRow("tr NOAK") << "tr" << C("NOAK") << true;
    QTest::newRow("en NSAIDs") << "en" << C("NSAIDs") << true;
    QTest::newRow("de DOAK") << "de" << C("DOAK") << true;
    QTest::newRow("de NOAK") << "de" << C("NOAK") << true;
    QTest::newRow("tr folik asit") << "tr" << C("folik asit") << true;
    QTest::newRow("tr valproik asit") << "tr" << C("valproik asit") << true;
    QTest::newRow("tr traneksamik asit") << "tr" << C("traneksamik asit") << true;
    QTest::newRow("en tranexamic acid") << "en" << C("tranexamic acid") << true;
    QTest::newRow("en folic acid") << "en" << C("folic acid") << true;
    QTest::newRow("en valproic acid") << "en" << C("valproic acid") << true;
    QTest::newRow("de Folsäure") << "de" << C("Folsäure") << false;
    QTest::newRow("de Valproinsäure") << "de" << C("Valproinsäure") << false;
    QTest::newRow("de Tranexamsäure") << "de" << C("Tranexamsäure") << false;
}

void TestAiSourceRetriever::classWordsNameNoDrug()
{
    QFETCH(QString, lang);
    QFETCH(QString, question);
    QFETCH(bool, findsDrug);
    const AiRetrieval r = AiSourceRetriever().search({}, *fixtureIndex(lang), question);
    const QList<AiTokenGroup> groups = aiQueryTokens(question);
    bool drugs = false;
    for (const AiSource &source : r.sources) {
        if (source.type != AiSourceType::drug)
            continue;
        drugs = true;
        for (const AiSourceSection &s : source.sections) {
            const QString padded = aiPadded(normalizeSearchText(s.text));
            const bool matched = std::any_of(groups.begin(), groups.end(),
                                             [&padded](const AiTokenGroup &g) { return aiMatchesWord(padded, g); });
            QVERIFY2(matched || (s.field != QStringLiteral("contraindications") && s.field != QStringLiteral("dosing")),
                     qPrintable(source.id + QStringLiteral(" takes its ") + s.field));
        }
    }
    QVERIFY2(drugs == findsDrug, qPrintable(idsOf(r.sources).join(u' ')));
}

// Each class abbreviation, also with a Turkish ending, names no drug that carries it among its
// search aliases: the drug is found by it, yet does not take its contraindications and dosing.
void TestAiSourceRetriever::classAbbreviationsNameNoDrug_data()
{
    QTest::addColumn<QString>("question");
    for (const char *word : {"NSAİİ", "NSAİİ'ler", "NSAİİ'lerle", "NSAID", "NSAIDs", "NSAR", "DOAK", "DOAK'lar",
                             "NOAK", "NOAK'ların", "DOAC", "NOAC"})
        QTest::newRow(word) << QString::fromUtf8(word);
}

void TestAiSourceRetriever::classAbbreviationsNameNoDrug()
{
    QFETCH(QString, question);
    auto drug = std::make_shared<Drug>();
    drug->id = QStringLiteral("d");
    drug->genericName = QStringLiteral("Examplin");
    drug->searchAliases = {QString::fromUtf8("NSAİİ"), QStringLiteral("NSAID"), QStringLiteral("NSAR"),
                           QStringLiteral("DOAK"),     QStringLiteral("NOAK"),  QStringLiteral("DOAC"),
                           QStringLiteral("NOAC")};
    drug->indications = QStringLiteral("Schmerz.");
    drug->dosing = QStringLiteral("500 mg.");
    drug->contraindications = QStringLiteral("Ulkus.");
    const AiRetrieval r = searchIn(aiCatalog({.drugs = {drug}}), question);
    QCOMPARE(idsOf(r.sources), QStringList{"drug:d"});
    // Found only in its search texts: the first section alone, as for any item found by its title.
    QCOMPARE(fieldsWithinBudget(r.sources.first()), QStringList{"identity"});
}

// A word of two drugs' names names neither by itself, but still names the drug whose whole name it
// is: "insülin" names insulin, not insulin glargine, which "glarjin" names.
void TestAiSourceRetriever::sharedNameWordNamesTheDrugItIsTheWholeNameOf()
{
    const auto drug = [](const char *id, const char *name) {
        auto d = std::make_shared<Drug>();
        d->id = QString::fromLatin1(id);
        d->genericName = QString::fromUtf8(name);
        d->dosing = QStringLiteral("Kilo başına 0,5 ünite.");
        d->contraindications = QStringLiteral("Hipoglisemi.");
        return d;
    };
    const ContentCatalog catalog =
        aiCatalog({.drugs = {drug("insulin", "İnsülin"), drug("glarjin", "İnsülin glarjin")}});
    const auto subjects = [&catalog](const char *question) {
        QStringList named;
        for (const AiSource &source : searchIn(catalog, QString::fromUtf8(question)).sources) {
            if (fieldsWithinBudget(source).mid(0, 2) == QStringList{"contraindications", "dosing"})
                named << source.id;
        }
        return named;
    };
    QCOMPARE(subjects("insülin"), QStringList{"insulin"});
    QCOMPARE(subjects("glarjin"), QStringList{"glarjin"});
}

// A drug's own names still name it with their endings, a word shared with another drug's name
// beside them: it takes its contraindications and dosing first.
void TestAiSourceRetriever::namesWithEndingsNameTheirDrug_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("drug");
    const auto C = [](const char *s) { return QString::fromUtf8(s); };
    QTest::newRow("tr Parasetamolün") << "tr" << C("Parasetamolün") << "parasetamol";
    QTest::newRow("tr Kumadin'in") << "tr" << C("Kumadin'in") << "varfarin";
    QTest::newRow("tr İbuprofenle") << "tr" << C("İbuprofenle") << "ibuprofen";
    QTest::newRow("tr Asetilsalisilik asidin") << "tr" << C("Asetilsalisilik asidin") << "aspirin";
    QTest::newRow("tr klavulanik asit") << "tr" << C("klavulanik asit") << "amoksisilin_klavulanat";
    QTest::newRow("en morphine's") << "en" << C("morphine's") << "morfin";
    QTest::newRow("en warfarin's") << "en" << C("warfarin's") << "varfarin";
    QTest::newRow("en acetylsalicylic acid") << "en" << C("acetylsalicylic acid") << "aspirin";
    QTest::newRow("de Ibuprofens") << "de" << C("Ibuprofens") << "ibuprofen";
    QTest::newRow("de Paracetamols") << "de" << C("Paracetamols") << "parasetamol";
    QTest::newRow("de Acetylsalicylsäure") << "de" << C("Acetylsalicylsäure") << "aspirin";
    QTest::newRow("tr Varfarinli") << "tr" << C("Varfarinli hastada INR") << "varfarin";
    QTest::newRow("tr Metformine") << "tr" << C("Metformine ara verilir mi") << "metformin";
    QTest::newRow("en warfarins") << "en" << C("warfarins") << "varfarin";
    QTest::newRow("de Warfarins") << "de" << C("Dosierung des Warfarins") << "varfarin";
}

void TestAiSourceRetriever::namesWithEndingsNameTheirDrug()
{
    QFETCH(QString, lang);
    QFETCH(QString, question);
    QFETCH(QString, drug);
    const AiRetrieval r = AiSourceRetriever().search({}, *fixtureIndex(lang), question);
    const qsizetype at = idsOf(r.sources).indexOf(QStringLiteral("drug:") + drug);
    QVERIFY2(at >= 0, qPrintable(idsOf(r.sources).join(u' ')));
    const QStringList fields = fieldsWithinBudget(r.sources[at]);
    QVERIFY2(fields.mid(0, 2) == (QStringList{"contraindications", "dosing"}), qPrintable(fields.join(u' ')));
}

// Over every naming word of the sample drugs, in each language: the word names its drug, also
// with a Turkish ending or an "-s"; a word cut short or one that goes on otherwise after the
// name's beginning ("trombo" against "Trombogrel") names nothing, though the drug is still
// found by most of them.
void TestAiSourceRetriever::onlyANameWithItsEndingsNamesADrug_data()
{
    QTest::addColumn<QString>("lang");
    for (const char *lang : {"tr", "en", "de"})
        QTest::newRow(lang) << QString::fromLatin1(lang);
}

void TestAiSourceRetriever::onlyANameWithItsEndingsNamesADrug()
{
    QFETCH(QString, lang);
    const std::shared_ptr<const AiSourceIndex> index = fixtureIndex(lang);
    const AiSourceTypes drugs = QSet<AiSourceType>{AiSourceType::drug};
    // "named" (it takes its contraindications and dosing first), "found" or "absent".
    const auto outcome = [&](const QString &drug, const QString &question) {
        const AiRetrieval r = AiSourceRetriever().search(drugs, *index, question);
        const qsizetype at = idsOf(r.sources).indexOf(QStringLiteral("drug:") + drug);
        if (at < 0)
            return QStringLiteral("absent");
        return fieldsWithinBudget(r.sources[at]).mid(0, 2) == QStringList{"contraindications", "dosing"}
                   ? QStringLiteral("named")
                   : QStringLiteral("found");
    };
    const auto isVowel = [](QChar c) { return QStringView(u"aeiou").contains(c); };
    QStringList wrong;
    int probed = 0;
    for (const AiIndexedItem &item : index->items()) {
        if (item.type != AiSourceType::drug)
            continue;
        const QStringList words = item.paddedNames.split(u' ', Qt::SkipEmptyParts);
        for (const QString &word : words) {
            if (tokensOf(word) != QStringList{word} || word.size() < 4) // "asa" with an ending is no query word's form
                continue;
            const QString turkish = word + (isVowel(word.back()) ? QStringLiteral("nin") : QStringLiteral("in"));
            for (const QString &name : {word, turkish, word + u's'}) {
                if (const QString got = outcome(item.id, name); got != QStringLiteral("named"))
                    wrong << name + QStringLiteral(": ") + item.id + u' ' + got;
            }
            if (word.size() < 7)
                continue;
            for (const QString &beginning : {word.chopped(1), word.chopped(2) + QStringLiteral("ik")}) {
                if (words.contains(beginning))
                    continue;
                const QString got = outcome(item.id, beginning);
                probed += got == QStringLiteral("found") ? 1 : 0;
                if (got == QStringLiteral("named"))
                    wrong << beginning + QStringLiteral(": ") + item.id + u' ' + got;
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    QVERIFY(probed > 20);
}

// A word that is another drug's name names only that drug, also where an antidote carries it in
// its search aliases or its subcategory: "paracetamol" makes paracetamol the subject, not
// acetylcysteine. The antidote's own names still name it.
void TestAiSourceRetriever::anotherDrugsNameNamesNoDrug_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("inAliases"); // the antidote carries the name in its aliases, or else in its subcategory
    QTest::addColumn<QStringList>("subjects"); // the drugs named, among the sources
    const QStringList paracetamol = {"parasetamol"};
    const QStringList acetylcysteine = {"asetilsistein"};
    QTest::newRow("tr in the aliases") << "tr"
                                       << "parasetamol" << true << paracetamol;
    QTest::newRow("en in the aliases") << "en"
                                       << "paracetamol" << true << paracetamol;
    QTest::newRow("de in the aliases") << "de"
                                       << "Paracetamol" << true << paracetamol;
    QTest::newRow("tr in the subcategory") << "tr"
                                           << "parasetamol" << false << paracetamol;
    QTest::newRow("tr the antidote's own name") << "tr"
                                                << "asetilsistein" << true << acetylcysteine;
    QTest::newRow("en the antidote's own name") << "en"
                                                << "acetylcysteine" << true << acetylcysteine;
    QTest::newRow("de the antidote's own name") << "de"
                                                << "Acetylcystein" << true << acetylcysteine;
}

void TestAiSourceRetriever::anotherDrugsNameNamesNoDrug()
{
    QFETCH(QString, lang);
    QFETCH(QString, question);
    QFETCH(bool, inAliases);
    QFETCH(QStringList, subjects);
    const auto C = [](const char *s) { return QString::fromUtf8(s); };
    auto paracetamol = std::make_shared<Drug>();
    paracetamol->id = QStringLiteral("parasetamol");
    paracetamol->genericName = QStringLiteral("Parasetamol");
    paracetamol->searchAliases = {QStringLiteral("paracetamol"), QStringLiteral("acetaminophen")};
    paracetamol->indications = C("Ağrı ve ateş.");
    paracetamol->dosing = C("Erişkin: 500–1000 mg, 4–6 saatte bir; günlük en fazla 4 g.");
    paracetamol->contraindications = C("Ciddi karaciğer yetmezliği.");
    auto acetylcysteine = std::make_shared<Drug>();
    acetylcysteine->id = QStringLiteral("asetilsistein");
    acetylcysteine->genericName = QStringLiteral("Asetilsistein");
    acetylcysteine->searchAliases = {QStringLiteral("NAC")};
    if (inAliases) {
        acetylcysteine->subcategory = QStringLiteral("Antidot");
        acetylcysteine->searchAliases << C("parasetamol zehirlenmesi") << C("paracetamol overdose")
                                      << C("Paracetamol-Vergiftung");
    } else {
        acetylcysteine->subcategory = C("Parasetamol zehirlenmesinde antidot");
    }
    acetylcysteine->indications = C("Parasetamol zehirlenmesi.");
    acetylcysteine->dosing = C("150 mg/kg IV 1 saatte, ardından 50 mg/kg 4 saatte ve 100 mg/kg 16 saatte.");
    acetylcysteine->contraindications = C("Bilinen aşırı duyarlılık.");
    ContentCatalog catalog = aiCatalog({.drugs = {paracetamol, acetylcysteine}});
    const nlohmann::ordered_json overlay = nlohmann::ordered_json::parse(R"({
        "en": {"drugs": {"parasetamol": {"genericName": "Paracetamol"},
                         "asetilsistein": {"genericName": "Acetylcysteine",
                                           "subcategory": "Antidote in paracetamol poisoning"}}},
        "de": {"drugs": {"parasetamol": {"genericName": "Paracetamol"},
                         "asetilsistein": {"genericName": "Acetylcystein",
                                           "subcategory": "Antidot bei Paracetamol-Vergiftung"}}}})");
    setRemoteLocalizationOverlay(overlay);
    const std::shared_ptr<const AiSourceIndex> index = AiSourceIndex::build(catalog, lang);
    setRemoteLocalizationOverlay(nlohmann::ordered_json::object());
    const AiRetrieval r = AiSourceRetriever().search(QSet<AiSourceType>{AiSourceType::drug}, *index, question);
    if (subjects == QStringList{"parasetamol"}) // the antidote is found by the word, yet not named
        QCOMPARE(idsOf(r.sources), (QStringList{"drug:parasetamol", "drug:asetilsistein"}));
    QStringList got;
    for (const AiSource &source : r.sources) {
        const QStringList fields = fieldsWithinBudget(source);
        if (fields.value(0) == QStringLiteral("contraindications") && fields.value(1) == QStringLiteral("dosing"))
            got << source.id;
    }
    QCOMPARE(got, subjects);
}

QTEST_GUILESS_MAIN(TestAiSourceRetriever)
#include "tst_ai_source_retriever.moc"
