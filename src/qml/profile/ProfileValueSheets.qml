import QtQuick
import Clinova
import Clinova.Core

// Opens the profile's value dialogs (modal) from the view it stands in, and stores what they
// return in the patient profile; closing a dialog without a value changes nothing. Place one
// where a view offers these entries and call its functions.
Item {
    id: sheets

    // measure: "egfr" (default) or "creatinineClearance"; suggested: a number or undefined.
    // A saved value below 60 also adds the renal condition.
    function showRenalFunctionSheet(lang, measure, suggested) {
        return renalDialog.createObject(sheets, {
            lang: lang,
            measure: measure || "egfr",
            suggested: suggested
        })
    }

    // suggested: "a", "b", "c" or "" for none. A saved class also adds the hepatic condition.
    function showChildPughSheet(lang, suggested) {
        return childPughDialog.createObject(sheets, { lang: lang, suggested: suggested || "" })
    }

    // Each dialog lives only while it is open; what it returns is stored here and nowhere else.
    Component {
        id: renalDialog
        RenalFunctionDialog {
            onSaved: (value, measure) => PatientProfileNotifier.setRenalFunction(value, measure)
            onClosed: destroy()
            Component.onCompleted: open()
        }
    }
    Component {
        id: childPughDialog
        ChildPughDialog {
            onSaved: cls => PatientProfileNotifier.setChildPugh(cls)
            onClosed: destroy()
            Component.onCompleted: open()
        }
    }
}
