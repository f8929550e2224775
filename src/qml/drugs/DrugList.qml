import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The lazily built list of the drug reference: the header with the catalogue's drug count, one
// card per listed drug and the site footer at the end.
ListView {
    id: list

    required property DrugListModel drugModel
    property string lang: TranslationNotifier.lang

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    model: drugModel

    header: DrugListHeader {
        width: list.width
        title: TranslationNotifier.t("ui.drugs", list.lang)
        subtitle: TranslationNotifier.t("ui.drugsSubtitle", list.lang)
        countText: list.drugModel.catalogueCountText
        countLabel: TranslationNotifier.t("ui.drugsCount", list.lang)
    }
    footer: Column {
        width: list.width
        topPadding: 16
        SiteFooter {
            width: parent.width
            lang: list.lang
        }
    }
    delegate: DrugListRow {}
}
