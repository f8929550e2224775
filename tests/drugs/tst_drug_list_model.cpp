/*
 * Checks how the drug list is filtered, labelled and coloured. The free functions for tag groups,
 * filtering and category colours run over data tables; the other tests build a ListEnv, which
 * publishes a catalogue before creating the model, then change category, tags, profile or language
 * and read back ids, texts and chips. Tags ticked by the user, added by a profile or set by the
 * renal quick filter share one list of selected tags, so much of the testing is about how these
 * three sources affect each other. Tags of one group are alternatives, while different groups must
 * all be met, except under the quick filter.
 */
#include "content/provider/content_catalog_notifier.h"
#include "drugs/drug_list_model.h"
#include "drugs/drug_tag_filter.h"
#include "search/search_test_content.h"
#include "support/content_fixture.h"
#include "support/test_scope.h"
#include "text/i18n.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// The model starts in Turkish: tests that do not call setLang() expect Turkish texts.
const QString kTr = QStringLiteral("tr");
const QString kEn = QStringLiteral("en");

// A model over a scope whose catalogue is `content`, published.
struct ListEnv
{
    // Waits until the catalogue holds a value and creates the model after that, so a test can read
    // the list at once.
    explicit ListEnv(const ContentCatalog &content)
    {
        catalog = scope.scope()->contentCatalogNotifier();
        // Captured by copy: the argument is a reference and may be a temporary of the calling
        // test.
        catalog->setLoaderForTesting([content] { return content; });
        catalog->retry();
        QTRY_VERIFY(catalog->hasValue());
        model = std::make_unique<DrugListModel>(catalog);
    }
    // Declared first and so destroyed last: the model goes before the scope that its catalogue
    // came from.
    TestScope scope;
    ContentCatalogNotifier *catalog = nullptr;
    std::unique_ptr<DrugListModel> model;
};

// toggle() leaves its object alone and returns the changed profile, so the result has to be
// assigned in each round.
PatientProfile profileWith(std::initializer_list<PatientCondition> conditions)
{
    PatientProfile profile;
    for (PatientCondition condition : conditions)
        profile = profile.toggle(condition);
    return profile;
}

// Keeps the order of the drugs, so comparisons check the order of the list as well as its content.
QStringList ids(const QList<DrugPtr> &drugs)
{
    QStringList list;
    for (const DrugPtr &drug : drugs)
        list.append(drug->id);
    return list;
}

} // namespace

class TestDrugListModel : public QObject
{
    Q_OBJECT
private slots:
    // The overlay is set through a free function and does not belong to a ListEnv. Emptying it
    // after each test keeps the English drug texts of cardTexts() from reaching another test.
    void cleanup() { setRemoteLocalizationOverlay(nlohmann::ordered_json::object()); }

    void tagGroups_data();
    void tagGroups();
    void tagsCombineByGroup_data();
    void tagsCombineByGroup();
    void categoryColours_data();
    void categoryColours();

    void listFollowsCategoryAndTags();
    void categoryChipsComeFromTheWholeCatalogue();
    void profileAddsItsTagsWhileTheSwitchIsOn();
    void removedProfileTagStaysRemovedUntilTheProfileChanges();
    void switchingTheProfileFilterOffKeepsItsTags();
    void noticeNeedsHiddenDrugs();
    void renalQuickFilter();
    void panelRowsAndLabels();
    void cardTexts();
};

// The group decides how two tags combine: same group, either is enough; different groups, a drug
// needs both. A group is named by a shared prefix or, for a tag that stands alone, by the tag
// itself.
void TestDrugListModel::tagGroups_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("group");
    QTest::newRow("pregnancy") << "pregnancy_contraind" << "pregnancy_";
    QTest::newRow("renal") << "renal_dose_adj" << "renal_";
    QTest::newRow("hepatic") << "hepatic_caution" << "hepatic_";
    QTest::newRow("heart failure") << "hf_contraind" << "hf_";
    QTest::newRow("atrial fibrillation") << "af_use" << "af_";
    // The group is not simply the text before the underscore: this tag belongs to cardiac_ without
    // beginning with it.
    QTest::newRow("bradycardia") << "bradycardia_risk" << "cardiac_";
    QTest::newRow("elderly") << "elderly_caution" << "elderly_";
    // Being outside renal_ is what makes nephrotoxic_risk an extra condition beside renal_dose_adj
    // instead of an alternative to it.
    QTest::newRow("nephrotoxic is its own group") << "nephrotoxic_risk" << "nephrotoxic_risk";
    QTest::newRow("qt is its own group") << "qt_prolongation" << "qt_prolongation";
    QTest::newRow("profile-only tag") << "tachyarrhythmia_caution" << "tachyarrhythmia_caution";
}

void TestDrugListModel::tagGroups()
{
    QFETCH(QString, tag);
    QFETCH(QString, group);
    QCOMPARE(drugTagGroup(tag), group);
}

// The same tags can give different lists depending on renalQuickFilter, so the table runs the
// three renal tags with and without it. Expected ids stand in catalogue order, with the added drug
// last.
void TestDrugListModel::tagsCombineByGroup_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<bool>("renalQuickFilter");
    QTest::addColumn<QStringList>("expected");

    // The twenty fixture drugs and amphotericin B, nephrotoxic only, by hand from their tags.
    const QStringList renalQuick{"renal_dose_adj", "renal_contraind", "nephrotoxic_risk"};
    // The quick filter keeps every drug that carries any of its tags: the ten with a renal dose
    // adjustment or contraindication (nephrotoxic ibuprofen and vancomycin among them) and the
    // nephrotoxic one.
    QTest::newRow("renal quick filter: any of its three tags") << "all" << renalQuick << true
        << QStringList{"ibuprofen", "morfin", "tramadol", "metformin", "insulin_glarjin", "enoksaparin",
                       "rivaroksaban", "ramipril", "amoksisilin_klavulanat", "vankomisin", "amfoterisin_b"};
    // The three renal tags form one condition and bleeding_risk a second: of the eleven drugs
    // above, three also carry bleeding_risk. Neither the order of the tags nor a foreign tag in
    // front may break up the three.
    QTest::newRow("renal quick filter, tags in another order after a panel tag") << "all"
        << QStringList{"bleeding_risk", "nephrotoxic_risk", "renal_contraind", "renal_dose_adj"} << true
        << QStringList{"ibuprofen", "enoksaparin", "rivaroksaban"};
    QTest::newRow("renal quick filter and a pregnancy tag") << "all" << renalQuick + QStringList{"pregnancy_contraind"}
        << true << QStringList{"ibuprofen", "rivaroksaban", "ramipril"};
    QTest::newRow("renal quick filter and a category") << "anticoagulant" << renalQuick << true
        << QStringList{"enoksaparin", "rivaroksaban"};
    // The same three ticked in the panel keep the panel's rule: different groups, both met.
    QTest::newRow("the three ticked in the panel") << "all" << renalQuick << false
        << QStringList{"ibuprofen", "vankomisin"};
    // The same two drugs as with all three ticked: renal_contraind is just another alternative
    // within renal_, and nephrotoxic_risk does the narrowing.
    QTest::newRow("renal dose adj and nephrotoxic") << "all" << QStringList{"renal_dose_adj", "nephrotoxic_risk"}
        << false << QStringList{"ibuprofen", "vankomisin"};
    // Two groups that no drug meets together, so the result is empty, although the added drug is
    // nephrotoxic.
    QTest::newRow("renal contraind and nephrotoxic") << "all" << QStringList{"renal_contraind", "nephrotoxic_risk"}
        << false << QStringList{};
    // One group, so the result joins the drugs of both tags; the next row crosses two groups and
    // leaves metoprolol, the one drug that meets both.
    QTest::newRow("hf_use or hf_contraind") << "all" << QStringList{"hf_use", "hf_contraind"} << false
                                            << QStringList{"ibuprofen", "metoprolol", "furosemid", "ramipril"};
    QTest::newRow("hf_use and af_use") << "all" << QStringList{"hf_use", "af_use"} << false
                                      << QStringList{"metoprolol"};
    // The groups are qt_prolongation, cardiac_ (through bradycardia_risk), tachyarrhythmia_caution
    // and arrhythmia_risk; a drug would need a tag from each.
    QTest::newRow("qt risk: four groups, no drug carries all") << "all"
        << QStringList{"qt_prolongation", "bradycardia_risk", "tachyarrhythmia_caution", "arrhythmia_risk"} << false
        << QStringList{};
    QTest::newRow("pregnancy tags are alternatives") << "all" << QStringList{"pregnancy_safe", "pregnancy_caution"} << false
        << QStringList{"parasetamol", "morfin", "aspirin", "seftriakson", "amoksisilin_klavulanat"};
    // Category and tags must both hold: enoksaparin, the third anticoagulant, drops out.
    QTest::newRow("category and tag") << "anticoagulant" << QStringList{"pregnancy_contraind"} << false
                                      << QStringList{"varfarin", "rivaroksaban"};
    // An empty tag list sets no condition, so the category decides alone.
    QTest::newRow("category alone") << "antiplatelet" << QStringList{} << false << QStringList{"aspirin", "klopidogrel"};
    QTest::newRow("a category no drug has") << "thrombolytic" << QStringList{} << false << QStringList{};
}

void TestDrugListModel::tagsCombineByGroup()
{
    QFETCH(QString, category);
    QFETCH(QStringList, tags);
    QFETCH(bool, renalQuickFilter);
    QFETCH(QStringList, expected);
    QList<DrugPtr> drugs = contentFixtureCatalog().drugs();
    // The expected lists were worked out for these twenty drugs. A changed fixture fails here,
    // with a clearer message than a list that differs by one id.
    QCOMPARE(drugs.size(), 20);
    // The ten fixture drugs in the quick filter's list all have a renal_ tag, so without this drug
    // the filter would pass even if it ignored nephrotoxic_risk. It is appended to a local list
    // and does not appear in the model tests.
    Drug nephrotoxicOnly;
    nephrotoxicOnly.id = QStringLiteral("amfoterisin_b");
    nephrotoxicOnly.category = QStringLiteral("antifungal");
    nephrotoxicOnly.clinicalTags = {QStringLiteral("nephrotoxic_risk")};
    drugs.append(std::make_shared<const Drug>(nephrotoxicOnly));
    QCOMPARE(ids(filterDrugsByCategoryAndTags(drugs, category, tags, renalQuickFilter)), expected);
}

// Colours are 32-bit values with the alpha byte first, here FF for opaque. A category without a
// colour of its own gets 0xFF3182CE.
void TestDrugListModel::categoryColours_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<quint32>("color");
    QTest::newRow("antihypertensive") << "antihypertensive" << 0xFF2B6CB0u;
    QTest::newRow("analgesic") << "analgesic" << 0xFFD69E2Eu;
    QTest::newRow("obstetric_emergency") << "obstetric_emergency" << 0xFFAD1457u;
    QTest::newRow("neuromuscular_blocker") << "neuromuscular_blocker" << 0xFF263238u;
    // A category the fixture catalogue really contains, yet it has no entry of its own and takes
    // the fallback.
    QTest::newRow("unknown") << "antiarrhythmic" << 0xFF3182CEu;
    // The lookup is exact: "Analgesic" gets the fallback, not the 0xFFD69E2E of "analgesic".
    QTest::newRow("not case-folded") << "Analgesic" << 0xFF3182CEu;
}

void TestDrugListModel::categoryColours()
{
    QFETCH(QString, category);
    QFETCH(quint32, color);
    QCOMPARE(drugCategoryColor(category), color);
}

void TestDrugListModel::listFollowsCategoryAndTags()
{
    ListEnv env(contentFixtureCatalog());
    DrugListModel &model = *env.model;
    QCOMPARE(model.count(), 20);
    QCOMPARE(model.drugIds().first(), QStringLiteral("parasetamol"));

    model.selectCategory(QStringLiteral("anticoagulant"));
    QCOMPARE(model.drugIds(), (QStringList{"enoksaparin", "varfarin", "rivaroksaban"}));
    // enoksaparin has no af_use, so three drugs become two. The second toggle below removes the
    // tag and brings back all three.
    model.toggleTag(QStringLiteral("af_use"));
    QCOMPARE(model.drugIds(), (QStringList{"varfarin", "rivaroksaban"}));
    QCOMPARE(model.catalogueCount(), 20); // the stat badge counts the whole catalogue
    QCOMPARE(model.catalogueCountText(), QStringLiteral("20"));
    model.toggleTag(QStringLiteral("af_use"));
    QCOMPARE(model.count(), 3);

    // A category without drugs and no tag: the plain empty text; with a tag, the filtered one.
    model.selectCategory(QStringLiteral("thrombolytic"));
    QCOMPARE(model.count(), 0);
    QCOMPARE(model.emptyText(), QStringLiteral("Sonuç bulunamadı."));
    model.toggleTag(QStringLiteral("bleeding_risk"));
    QCOMPARE(model.emptyText(), QStringLiteral("Seçili filtrelere uyan ilaç bulunamadı."));
    model.clearTags();
    QVERIFY(model.selectedTags().isEmpty());
}

void TestDrugListModel::categoryChipsComeFromTheWholeCatalogue()
{
    ListEnv env(contentFixtureCatalog());
    DrugListModel &model = *env.model;
    model.setLang(kEn);
    model.selectCategory(QStringLiteral("antibiotic")); // the chips do not follow the filtered list
    QStringList values;
    for (const QVariant &chip : model.categoryChips())
        values.append(chip.toMap().value("value").toString());
    // "all" leads, then the ten categories that occur in the catalogue. thrombolytic has no drug
    // there and so gets no chip.
    QCOMPARE(values, (QStringList{"all", "analgesic", "emergency_resuscitation", "antidiabetic", "anticoagulant",
                                  "antiplatelet", "antihypertensive", "antiarrhythmic", "diuretic", "antibiotic",
                                  "vasopressor"}));
    QCOMPARE(model.categoryChips().first().toMap().value("label").toString(), QStringLiteral("All"));
    QCOMPARE(model.categoryChips().at(1).toMap().value("label").toString(), t("drugCategories.analgesic", kEn));
}

void TestDrugListModel::profileAddsItsTagsWhileTheSwitchIsOn()
{
    ListEnv env(contentFixtureCatalog());
    DrugListModel &model = *env.model;
    // Ticked before the profile is set, so that the order of the list shows whose tags come first.
    model.toggleTag(QStringLiteral("hf_use"));

    // Switch off: the profile adds nothing.
    model.setProfile(profileWith({PatientCondition::qtRisk}));
    QCOMPARE(model.selectedTags(), QStringList{"hf_use"});
    QVERIFY(!model.noticeVisible());

    // Switch on: the profile's tags follow the user's.
    model.setProfileFiltersLists(true);
    QCOMPARE(model.selectedTags(), (QStringList{"hf_use", "qt_prolongation", "bradycardia_risk",
                                                "tachyarrhythmia_caution", "arrhythmia_risk"}));
    // hf_use and the four profile tags are five separate groups, and no drug meets them all. The
    // notice therefore counts 20 - 0 = 20 hidden drugs.
    QCOMPARE(model.count(), 0);
    QCOMPARE(model.emptyText(), QStringLiteral("Seçili filtrelere uyan ilaç bulunamadı."));
    QVERIFY(model.noticeVisible());
    QCOMPARE(model.noticeText(), QStringLiteral("20 ilaç profil süzgeciyle gizlendi"));

    // Pregnancy: contraindicated before caution, one group (alternatives): 7 drugs stay.
    model.clearTags();
    // The tags were cleared just before, so what is selected now comes from the new profile alone.
    model.setProfile(profileWith({PatientCondition::pregnancy}));
    QCOMPARE(model.selectedTags(), (QStringList{"pregnancy_contraind", "pregnancy_caution"}));
    QCOMPARE(model.drugIds(), (QStringList{"ibuprofen", "morfin", "varfarin", "rivaroksaban", "aspirin", "amiodaron",
                                           "ramipril"}));
    model.setLang(kEn);
    // 20 drugs less the 7 listed. The text is made anew in the language now set.
    QCOMPARE(model.noticeText(), QStringLiteral("13 drugs hidden by the profile filter"));
    QCOMPARE(model.noticeButtonText(), QStringLiteral("All"));
}

void TestDrugListModel::removedProfileTagStaysRemovedUntilTheProfileChanges()
{
    ListEnv env(contentFixtureCatalog());
    DrugListModel &model = *env.model;
    // The switch goes on before the profile is set, the reverse of
    // switchingTheProfileFilterOffKeepsItsTags(); either order has to add the tags.
    model.setProfileFiltersLists(true);
    model.setProfile(profileWith({PatientCondition::elderly}));
    QCOMPARE(model.selectedTags(), QStringList{"elderly_caution"});

    model.toggleTag(QStringLiteral("elderly_caution"));
    // An equal profile is no change, and neither is a new language: if one of them added the tags
    // again, the user could not keep a profile tag off.
    model.setProfile(profileWith({PatientCondition::elderly})); // the same profile again
    model.setLang(kEn);
    QVERIFY(model.selectedTags().isEmpty());

    // A changed profile adds every tag of the profile again.
    model.setProfile(profileWith({PatientCondition::elderly, PatientCondition::bleedingRisk}));
    // elderly_caution returns although the user had removed it: a changed profile overrides
    // earlier removals. bleedingRisk brings two tags of its own.
    QCOMPARE(model.selectedTags(), (QStringList{"elderly_caution", "bleeding_risk", "peptic_ulcer_risk"}));
}

void TestDrugListModel::switchingTheProfileFilterOffKeepsItsTags()
{
    ListEnv env(contentFixtureCatalog());
    DrugListModel &model = *env.model;
    model.setProfile(profileWith({PatientCondition::hepatic}));
    model.setProfileFiltersLists(true);
    const QStringList added{"hepatic_contraind", "hepatic_caution", "hepatotoxic_risk"};
    QCOMPARE(model.selectedTags(), added);
    QVERIFY(model.noticeVisible());

    // Switching off takes away the notice but not the tags; they remain selected and can be
    // unticked like the user's own.
    model.setProfileFiltersLists(false);
    QVERIFY(!model.noticeVisible());
    QCOMPARE(model.selectedTags(), added);

    // Turning it on again adds nothing new and repeats nothing.
    model.setProfileFiltersLists(true);
    QCOMPARE(model.selectedTags(), added);
}

// The notice needs two things: the switch on, and fewer drugs listed than the catalogue holds. Its
// number is the difference of the two counts, whichever filter caused it.
void TestDrugListModel::noticeNeedsHiddenDrugs()
{
    ListEnv env(contentFixtureCatalog());
    DrugListModel &model = *env.model;
    // A renal condition, not a measured renal function: it adds tags like the other conditions and
    // does not turn on the quick filter.
    model.setProfile(profileWith({PatientCondition::renal}));
    model.setProfileFiltersLists(true);
    // The renal condition selects the quick filter's three tags, but not the quick filter: the
    // panel's rule keeps the two nephrotoxic drugs with a renal dose adjustment.
    QVERIFY(!model.renalQuickFilterOn());
    QCOMPARE(model.drugIds(), (QStringList{"ibuprofen", "vankomisin"}));
    // 20 - 2 = 18.
    QCOMPARE(model.noticeText(), QStringLiteral("18 ilaç profil süzgeciyle gizlendi"));
    model.clearTags(); // every drug listed again: nothing hidden, no notice though the switch is on
    QCOMPARE(model.count(), 20);
    QVERIFY(!model.noticeVisible());
    QCOMPARE(model.noticeText(), QString());

    // Drugs hidden by the user's own category count too.
    model.selectCategory(QStringLiteral("antibiotic"));
    QVERIFY(model.noticeVisible());
    // No tag is selected here; the category alone keeps 3 antibiotics, and 20 - 3 = 17.
    QCOMPARE(model.noticeText(), QStringLiteral("17 ilaç profil süzgeciyle gizlendi"));
}

// Whether the quick filter is on is a state of its own, not read off the selected tags: the same
// three tags can be selected with it on or off, and the list differs.
void TestDrugListModel::renalQuickFilter()
{
    ListEnv env(contentFixtureCatalog());
    DrugListModel &model = *env.model;
    // Without a renal function in the profile there is nothing to base the filter on, so it is not
    // offered.
    QVERIFY(!model.renalQuickFilterVisible());

    // The switch stays off: the quick filter shows whenever a renal function is held.
    model.setProfile(PatientProfile().withRenalFunction(RenalFunction{45, RenalMeasure::egfr}));
    QVERIFY(model.renalQuickFilterVisible());
    // The label joins the value with its unit, the stage and a hint. 45 is the lowest value that
    // still counts as G3a.
    QCOMPARE(model.renalQuickFilterLabel(), QStringLiteral("eGFR 45 mL/dk/1,73 m² · G3a · doz ayarı gerekenler"));
    model.setLang(kEn);
    QCOMPARE(model.renalQuickFilterLabel(), QStringLiteral("eGFR 45 mL/min/1.73 m² · G3a · needing dose adjustment"));
    // Offering the quick filter selects nothing; that takes a press.
    QVERIFY(model.selectedTags().isEmpty());

    // Partly selected counts as off; a press adds the missing tags, keeping the others.
    model.toggleTag(QStringLiteral("bleeding_risk"));
    model.toggleTag(QStringLiteral("renal_dose_adj"));
    QVERIFY(!model.renalQuickFilterOn());
    model.toggleRenalQuickFilter();
    // The tags already selected keep their places and the two missing ones are appended, so
    // renal_dose_adj is not listed twice.
    QCOMPARE(model.selectedTags(), (QStringList{"bleeding_risk", "renal_dose_adj", "renal_contraind", "nephrotoxic_risk"}));
    QVERIFY(model.renalQuickFilterOn());
    // Any of the three renal tags, and bleeding_risk besides. By the panel's rule each drug would
    // also have to be nephrotoxic.
    QCOMPARE(model.drugIds(), (QStringList{"ibuprofen", "enoksaparin", "rivaroksaban"}));

    // On: a press removes the three.
    model.toggleRenalQuickFilter();
    // renal_dose_adj goes too, although it was ticked by hand before the press; bleeding_risk is
    // not one of the three and stays.
    QCOMPARE(model.selectedTags(), QStringList{"bleeding_risk"});
    QVERIFY(!model.renalQuickFilterOn());

    // The three ticked in the panel are not the quick filter; a press turns it on over them.
    model.clearTags();
    for (const char *tag : {"renal_dose_adj", "renal_contraind", "nephrotoxic_risk"})
        model.toggleTag(QString::fromLatin1(tag));
    QVERIFY(!model.renalQuickFilterOn());
    QCOMPARE(model.drugIds(), (QStringList{"ibuprofen", "vankomisin"}));
    // The tags do not change with this press, only the way they combine: the list grows from two
    // drugs to ten.
    model.toggleRenalQuickFilter();
    QVERIFY(model.renalQuickFilterOn());
    QCOMPARE(model.selectedTags(), (QStringList{"renal_dose_adj", "renal_contraind", "nephrotoxic_risk"}));
    // One fewer than the eleven in the data table, because the added nephrotoxic drug is not part
    // of this catalogue.
    QCOMPARE(model.count(), 10);
    // Unticking one of its tags in the panel turns it off: the panel's rule again.
    model.toggleTag(QStringLiteral("renal_contraind"));
    QVERIFY(!model.renalQuickFilterOn());
    QCOMPARE(model.drugIds(), (QStringList{"ibuprofen", "vankomisin"}));
    // Ticking it again does not turn the quick filter back on.
    model.toggleTag(QStringLiteral("renal_contraind"));
    // All three tags are selected again, but the filter was turned off by the untick and comes
    // back on by a press alone; hence the two drugs below, not ten.
    QVERIFY(!model.renalQuickFilterOn());
    QCOMPARE(model.count(), 2);

    // A creatinine clearance reads as such.
    model.setProfile(PatientProfile().withRenalFunction(RenalFunction{37.5, RenalMeasure::creatinineClearance}));
    // The language is still English, so the value has a decimal point. Just the beginning is
    // compared; what follows the separator is left open.
    QVERIFY(model.renalQuickFilterLabel().startsWith(QStringLiteral("CrCl 37.5 mL/min · ")));
}

void TestDrugListModel::panelRowsAndLabels()
{
    ListEnv env(contentFixtureCatalog());
    DrugListModel &model = *env.model;
    model.setLang(kEn);

    const QVariantList groups = model.filterGroups();
    QStringList keys;
    int tagCount = 0;
    for (const QVariant &group : groups) {
        keys.append(group.toMap().value("key").toString());
        tagCount += int(group.toMap().value("tags").toList().size());
    }
    QCOMPARE(keys, (QStringList{"groupPregnancy", "groupRenal", "groupHepatic", "groupCardiac", "groupElderly",
                                "groupSpecialRisk"}));
    // The sum over all six groups: a tag lost from a group or listed twice changes it even when
    // the group keys still match.
    QCOMPARE(tagCount, 21);
    QCOMPARE(groups.at(3).toMap().value("title").toString(), t("drugFilters.groupCardiac", kEn));

    // A tag no group lists (added by a profile) is still an active chip and counts.
    model.toggleTag(QStringLiteral("tachyarrhythmia_caution"));
    model.toggleTag(QStringLiteral("af_use"));
    QCOMPARE(model.selectedCountText(), QStringLiteral("2"));
    // Chips come in the order of selection, which the fixed positions 0 to 3 below rely on.
    const QVariantList active = model.activeTagChips();
    QCOMPARE(active.size(), 2);
    QCOMPARE(active.at(0).toMap().value("tag").toString(), QStringLiteral("tachyarrhythmia_caution"));
    QCOMPARE(active.at(0).toMap().value("label").toString(), plainText(t("drugFilters.tachyarrhythmia_caution", kEn)));
    QVERIFY(model.selectedTags().contains(QStringLiteral("af_use")));

    // "Contraindicated" from pregnancy and from liver disease: each chip names its group.
    model.toggleTag(QStringLiteral("pregnancy_contraind"));
    model.toggleTag(QStringLiteral("hepatic_contraind"));
    QStringList labels;
    for (const QVariant &chip : model.activeTagChips())
        labels.append(chip.toMap().value("label").toString());
    // The group name goes in front because the tag's own text would not tell the two chips apart.
    // af_use, at position 1, is shown without one.
    QCOMPARE(labels.at(2), t("drugFilters.groupPregnancy", kEn) + ": " + plainText(t("drugFilters.pregnancy_contraind", kEn)));
    QCOMPARE(labels.at(3), t("drugFilters.groupHepatic", kEn) + ": " + plainText(t("drugFilters.hepatic_contraind", kEn)));
    // Both expected labels are built from translations, so this makes sure that they really differ
    // and are not merely equal to matching texts.
    QVERIFY(labels.at(2) != labels.at(3));
    QCOMPARE(labels.at(1), plainText(t("drugFilters.af_use", kEn)));

    QVERIFY(!model.panelOpen());
    model.togglePanel();
    QVERIFY(model.panelOpen());
}

// Compares what a card shows for a drug with all its texts and for one with few, first in Turkish
// from the stored fields, then in English through the overlay.
void TestDrugListModel::cardTexts()
{
    nlohmann::ordered_json overlay = nlohmann::ordered_json::object();
    // English gets a name and a subcategory but no indications, so that both the overlay and the
    // fallback to the stored text are met in one drug. The name carries bold and link markup on
    // purpose.
    overlay["en"]["drugs"]["x_one"] = {{"genericName", "**One** [linked](drug:x_two)"}, {"subcategory", "Sub EN"}};
    const ContentCatalog content = catalogWith(
        itemsWith({makeDrug("x_one", "Bir",
                            [](Drug &d) {
                                d.subcategory = "Alt";
                                d.indications = "Ağrı";
                                d.brandNames = {"Birol", "Ikinol"};
                            }),
                   makeDrug("x_two", "İki", [](Drug &d) { d.category = "mystery"; })}),
        overlay);
    ListEnv env(content);
    DrugListModel &model = *env.model;
    // Rows follow the order of the items above: x_one, then x_two.
    const QModelIndex one = model.index(0);
    const QModelIndex two = model.index(1);
    QCOMPARE(model.data(one, DrugListModel::GenericNameRole).toString(), QStringLiteral("Bir"));
    // Subcategory and translated category name, joined by a middle dot.
    QCOMPARE(model.data(one, DrugListModel::DetailsRole).toString(),
             QStringLiteral("Alt · ") + t("drugCategories.analgesic", kTr));
    QCOMPARE(model.data(one, DrugListModel::IndicationsRole).toString(), QStringLiteral("Ağrı"));
    QCOMPARE(model.data(one, DrugListModel::FirstBrandRole).toString(), QStringLiteral("Birol"));
    // The value 0xFFD69E2E from drugCategoryColor() as text, alpha first.
    QCOMPARE(model.data(one, DrugListModel::AccentRole).toString(), QStringLiteral("#FFD69E2E"));
    // x_two has no brand names, which gives an empty string and not an error.
    QCOMPARE(model.data(two, DrugListModel::FirstBrandRole).toString(), QString());
    // "mystery" is no known category, so the card takes the fallback colour.
    QCOMPARE(model.data(two, DrugListModel::AccentRole).toString(), QStringLiteral("#FF3182CE"));
    QCOMPARE(model.data(two, DrugListModel::RouteRole).toString(), QStringLiteral("/drugs/x_two"));

    // Other languages: the overlay text with its markup removed; the stored text where it has none.
    model.setLang(kEn);
    // From "**One** [linked](drug:x_two)" the asterisks and the link target are removed, while the
    // link's text stays.
    QCOMPARE(model.data(one, DrugListModel::GenericNameRole).toString(), QStringLiteral("One linked"));
    QVERIFY(model.data(one, DrugListModel::DetailsRole).toString().startsWith(QStringLiteral("Sub EN · ")));
    QCOMPARE(model.data(one, DrugListModel::IndicationsRole).toString(), QStringLiteral("Ağrı"));
}

QTEST_GUILESS_MAIN(TestDrugListModel)
#include "tst_drug_list_model.moc"
