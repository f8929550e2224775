/*
 * Turns a constant table of cited titles into PubMed search links, one for each row, and keeps a
 * separate set of calculator ids that count as standard formulas. The table is converted once, on
 * the first call of `calculatorReferenceUrls()`, and `calculatorReferenceUrl()` searches that
 * converted list instead of building links itself. Every link passes through `pubmedSearchUrl()`,
 * the one place where text is encoded for the address. The links are searches for a title, not
 * addresses of particular articles, so the wording of a title directly affects what the reader
 * finds.
 */
#include "calculators/calculator_reference_urls.h"

#include <QUrl>

namespace clinova {

namespace {

// Holds bare pointers to string literals so that the whole table can be a compile-time constant.
// No Qt string is created until `buildTable` runs, and the literals last for the whole run, so
// nothing here owns or frees memory.
struct SourceRow
{
    // Must be plain ASCII, since it is decoded as Latin-1, and should occur in one row only: the
    // lookup stops at the first match, so a second row would be listed but never found by id.
    // Titles may repeat, as they do for "gcs" and "gcs_ped".
    const char *calculatorId;
    const char *citedTitle; // UTF-8, as the English reference text writes it
    // nullptr means the title is searched alone. An empty string would not be the same: it is a
    // non-null pointer, so it would still add a trailing space to the search term.
    const char *author;     // appended to the search where the title alone is a common phrase
};

// Table order is the order the reference index lists the sources in.
constexpr SourceRow kSources[] = {
    {"ped_dose", "Part 4: Pediatric Basic and Advanced Life Support: 2020 American Heart Association Guidelines for "
                 "Cardiopulmonary Resuscitation and Emergency Cardiovascular Care", nullptr},
    {"bmi", "Indices of relative weight and obesity", nullptr},
    {"bsa", "A formula to estimate the approximate surface area if height and weight be known", nullptr},
    {"nrs_2002", "Nutritional risk screening (NRS 2002): a new method based on an analysis of controlled clinical "
                 "trials", nullptr},
    {"lbw", "Quantification of lean bodyweight", nullptr},
    {"bfp", "Prediction of percent body fat for U.S. Navy men from body circumferences and height", nullptr},
    {"harris_benedict", "A new predictive equation for resting energy expenditure in healthy individuals", nullptr},
    {"cha2ds2va", "Refining clinical risk stratification for predicting stroke and thromboembolism in atrial "
                  "fibrillation using a novel risk factor-based approach: the Euro Heart Survey on atrial "
                  "fibrillation", nullptr},
    {"hasbled", "A novel user-friendly score (HAS-BLED) to assess 1-year risk of major bleeding in patients with "
                "atrial fibrillation: the Euro Heart Survey", nullptr},
    {"heart", "Chest pain in the emergency room: value of the HEART score", nullptr},
    {"timi", "The TIMI risk score for unstable angina/non-ST elevation MI: a method for prognostication and "
             "therapeutic decision making", nullptr},
    {"qtc", "An analysis of the time-relations of electrocardiograms", nullptr},
    {"addrs", "Sensitivity of the aortic dissection detection risk score, a novel guideline-based tool for "
              "identification of acute aortic dissection at initial presentation: results from the International "
              "Registry of Acute Aortic Dissection", nullptr},
    {"ascvd", "2013 ACC/AHA guideline on the assessment of cardiovascular risk: a report of the American College of "
              "Cardiology/American Heart Association Task Force on Practice Guidelines", nullptr},
    {"wells_pe", "Derivation of a simple clinical model to categorize patients probability of pulmonary embolism: "
                 "increasing the models utility with the SimpliRED D-dimer", nullptr},
    {"wells_dvt", "Value of assessment of pretest probability of deep-vein thrombosis in clinical management",
     nullptr},
    {"perc", "Clinical criteria to prevent unnecessary diagnostic testing in emergency department patients with "
             "suspected pulmonary embolism", nullptr},
    {"geneva", "Prediction of pulmonary embolism in the emergency department: the revised Geneva score", nullptr},
    {"curb65", "Defining community acquired pneumonia severity on presentation to hospital: an international "
               "derivation and validation study", nullptr},
    {"psi", "A prediction rule to identify low-risk patients with community-acquired pneumonia", nullptr},
    {"gcs", "Assessment of coma and impaired consciousness. A practical scale", nullptr},
    {"gcs_ped", "Assessment of coma and impaired consciousness. A practical scale", nullptr},
    {"nihss", "Measurements of acute cerebral infarction: a clinical examination scale", nullptr},
    {"abcd2", "Validation and refinement of scores to predict very early stroke risk after transient ischaemic "
              "attack", nullptr},
    {"status_epilepticus", "Evidence-based guideline: treatment of convulsive status epilepticus in children and "
                           "adults: report of the Guideline Committee of the American Epilepsy Society", nullptr},
    {"ped_resuscitation", "Part 4: Pediatric Basic and Advanced Life Support: 2020 American Heart Association "
                          "Guidelines for Cardiopulmonary Resuscitation and Emergency Cardiovascular Care", nullptr},
    {"egfr_ckdepi", "New creatinine- and cystatin C-based equations to estimate GFR without race", nullptr},
    {"egfr_mdrd", "A more accurate method to estimate glomerular filtration rate from serum creatinine: a new "
                  "prediction equation", nullptr},
    {"crcl", "Prediction of creatinine clearance from serum creatinine", nullptr},
    {"corr_ca", "Interpretation of serum calcium in patients with abnormal serum proteins", nullptr},
    {"corr_na", "Hyponatremia: evaluating the correction factor for hyperglycemia", nullptr},
    {"fwd", "Hypernatremia", "Adrogué HJ"},
    {"fluid_holliday", "The maintenance need for water in parenteral fluid therapy", nullptr},
    {"ped_vitals", "Normal ranges of heart rate and respiratory rate in children from birth to 18 years of age: a "
                   "systematic review of observational studies", nullptr},
    {"anion_gap", "Clinical use of the anion gap", nullptr},
    {"osmolarity", "Comparison of methods for calculating serum osmolality from chemical concentrations, and the "
                   "prognostic value of such calculations", nullptr},
    {"parkland", "Physiological response to crystalloid resuscitation of severe burns", nullptr},
    {"tbsa", "The estimation of areas of burns", nullptr},
    {"bicarb_deficit", "Management of life-threatening acid-base disorders. First of two parts", nullptr},
    {"steroid", "Potency and duration of action of glucocorticoids. Effects of hydrocortisone, prednisone and "
                "dexamethasone on human pituitary-adrenal function", nullptr},
    {"child_pugh", "Transection of the oesophagus for bleeding oesophageal varices", nullptr},
    {"meld_na", "A model to predict survival in patients with end-stage liver disease", nullptr},
    {"ranson", "Prognostic signs and the role of operative management in acute pancreatitis", nullptr},
    {"sofa", "The SOFA (Sepsis-related Organ Failure Assessment) score to describe organ dysfunction/failure",
     nullptr},
    {"qsofa", "The Third International Consensus Definitions for Sepsis and Septic Shock (Sepsis-3)", nullptr},
    {"apache2", "APACHE II: a severity of disease classification system", nullptr},
    {"saps2", "A new Simplified Acute Physiology Score (SAPS II) based on a European/North American multicenter "
              "study", nullptr},
    {"curreri", "Dietary requirements of patients with major burns", nullptr},
    {"nutric", "Identifying critically ill patients who benefit the most from nutrition therapy: the development and "
               "initial validation of a novel risk assessment tool", nullptr},
    {"homa_ir", "Homeostasis model assessment: insulin resistance and beta-cell function from fasting plasma glucose "
                "and insulin concentrations in man", nullptr},
    {"hba1c", "Translating the A1C assay into estimated average glucose values", nullptr},
    {"insulin_bsa", "Simplified calculation of body-surface area", nullptr},
    {"phq9", "The PHQ-9: validity of a brief depression severity measure", nullptr},
    {"stop_bang", "STOP questionnaire: a tool to screen patients for obstructive sleep apnea", nullptr},
    {"centor", "The diagnosis of strep throat in adults in the emergency room", nullptr},
    {"alvarado", "A practical score for the early diagnosis of acute appendicitis", nullptr},
    {"nexus", "Validity of a set of clinical criteria to rule out injury to the cervical spine in patients with "
              "blunt trauma", nullptr},
    {"ottawa", "A study to develop clinical decision rules for the use of radiography in acute ankle injuries",
     nullptr},
    {"lrinec", "The LRINEC (Laboratory Risk Indicator for Necrotizing Fasciitis) score: a tool for distinguishing "
               "necrotizing fasciitis from other soft tissue infections", nullptr},
    {"sgarbossa", "Electrocardiographic diagnosis of evolving acute myocardial infarction in the presence of left "
                  "bundle-branch block", nullptr},
    {"duke", "Proposed modifications to the Duke criteria for the diagnosis of infective endocarditis", nullptr},
    {"gbs", "A risk score to predict need for treatment for upper-gastrointestinal haemorrhage", nullptr},
    {"edd", "Committee Opinion No. 700: Methods for Estimating the Due Date", nullptr},
    {"apgar", "A proposal for a new method of evaluation of the newborn infant", nullptr},
    {"bishop", "Pelvic scoring for elective induction", nullptr},
    {"vanco", "Therapeutic monitoring of vancomycin for serious methicillin-resistant Staphylococcus aureus "
              "infections: a revised consensus guideline and review by the American Society of Health-System "
              "Pharmacists, the Infectious Diseases Society of America, the Pediatric Infectious Diseases Society, "
              "and the Society of Infectious Diseases Pharmacists", nullptr},
    {"aminoglycoside", "Experience with a once-daily aminoglycoside program administered to 2,184 adult patients",
     nullptr},
    {"vasoactive", "Surviving Sepsis Campaign: international guidelines for management of sepsis and septic shock "
                   "2021", nullptr},
    {"lipid_rescue", "The Third American Society of Regional Anesthesia and Pain Medicine Practice Advisory on Local "
                     "Anesthetic Systemic Toxicity: Executive Summary 2017", nullptr},
    {"rumack_matthew", "Acetaminophen poisoning and toxicity", nullptr},
    {"nac_regimen", "Intravenous N-acetylcystine: the treatment of choice for paracetamol poisoning", nullptr},
    {"acls", "Part 3: Adult Basic and Advanced Life Support: 2020 American Heart Association Guidelines for "
             "Cardiopulmonary Resuscitation and Emergency Cardiovascular Care", nullptr},
    {"hyperkalemia", "Potassium homeostasis and management of dyskalemia in kidney diseases: conclusions from a "
                     "Kidney Disease: Improving Global Outcomes (KDIGO) Controversies Conference", nullptr},
    {"anaphylaxis", "Second symposium on the definition and management of anaphylaxis: summary report", nullptr},
    {"asthma_algo", "Global Strategy for Asthma Management and Prevention", nullptr},
    {"opioid_toxicity", "Management of opioid analgesic overdose", nullptr},
    {"cannabis_toxicity", "Cannabinoid hyperemesis syndrome: diagnosis, pathophysiology, and treatment—a "
                          "systematic review", nullptr},
};

// Makes one entry from each row and keeps the row order, without sorting or merging. Rows with the
// same title therefore stay separate entries with identical links, each found under its own
// calculator id.
std::vector<CalculatorReferenceUrl> buildTable()
{
    std::vector<CalculatorReferenceUrl> table;
    // The row count is known exactly, so the vector is allocated once and never grows in the loop.
    table.reserve(std::size(kSources));
    for (const SourceRow &row : kSources) {
        // Decoding as UTF-8 matters for rows with characters outside ASCII, such as the long dash
        // in the "cannabis_toxicity" title. Read as Latin-1, its three bytes would become three
        // wrong characters, in the shown title and in the search alike.
        const QString title = QString::fromUtf8(row.citedTitle);
        // The author goes into the search term only. For "fwd" the term is "Hypernatremia", a
        // space and the author, while the title stored in the entry remains "Hypernatremia". The
        // author is decoded as UTF-8 as well, because that row's name has an accented letter.
        const QString term = row.author ? title + QStringLiteral(" ") + QString::fromUtf8(row.author) : title;
        // The values are filled in by position: id, title, link. The first two are both strings,
        // so swapping them would still compile and would break the lookup by id.
        table.push_back({QString::fromLatin1(row.calculatorId), title, pubmedSearchUrl(term)});
    }
    return table;
}

} // namespace

// Returns the same list on every call, so references to its entries stay valid for the rest of the
// run. The first call pays for the conversion; C++ guarantees that simultaneous first calls still
// build it only once.
const std::vector<CalculatorReferenceUrl> &calculatorReferenceUrls()
{
    static const std::vector<CalculatorReferenceUrl> kTable = buildTable();
    return kTable;
}

// A linear search is enough for a table of this size and needs no second index to keep in step.
// The comparison is exact and case-sensitive: "opioid" does not match the row "opioid_toxicity"
// and yields an empty string.
QString calculatorReferenceUrl(const QString &calculatorId)
{
    for (const CalculatorReferenceUrl &entry : calculatorReferenceUrls()) {
        if (entry.calculatorId == calculatorId)
            return entry.url;
    }
    // An empty string is the sign that a calculator has no row, as for "map", so callers have to
    // test for it before offering a link.
    return {};
}

// This set is independent of the source table, and neither can be derived from the other. Some ids
// are in both, such as "corr_ca", "fwd" and "edd", while others, such as "map", "ibw" and
// "unit_converter", have no row. Membership therefore says nothing about whether a link exists,
// and adding a calculator may mean editing one list, both or neither.
const QSet<QString> &standardFormulaCalculatorIds()
{
    // A hash set has no dependable iteration order, so use it for membership tests and take any
    // display order from elsewhere.
    static const QSet<QString> kIds = {
        QStringLiteral("map"),        QStringLiteral("abw"),       QStringLiteral("corr_ca"),
        QStringLiteral("corr_na"),    QStringLiteral("fwd"),       QStringLiteral("anion_gap"),
        QStringLiteral("osmolarity"), QStringLiteral("steroid"),   QStringLiteral("opioid"),
        QStringLiteral("edd"),        QStringLiteral("ibw"),       QStringLiteral("lab_values"),
        QStringLiteral("local_anesthetic_max"), QStringLiteral("unit_converter"),
    };
    return kIds;
}

// Expects the plain, readable term. A term that was already encoded would be encoded again, its
// "%" turning into "%25", and the search would then look for the escape codes themselves.
QString pubmedSearchUrl(const QString &term)
{
    // Encoding keeps the term inside one query parameter: a space becomes "%20", the colon in
    // "APACHE II: a severity" becomes "%3A", and an "&" would otherwise end the parameter early.
    // Letters outside ASCII are written as their UTF-8 bytes, so an "é" becomes "%C3%A9". The
    // encoded result is pure ASCII, which is why reading it back as Latin-1 loses nothing.
    return QStringLiteral("https://pubmed.ncbi.nlm.nih.gov/?term=")
           + QString::fromLatin1(QUrl::toPercentEncoding(term));
}

} // namespace clinova
