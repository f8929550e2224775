import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {
    property string itemId
    pageTitle: TranslationNotifier.t("assistantUi.wizardBadge", TranslationNotifier.lang)
    detail: itemId
}
