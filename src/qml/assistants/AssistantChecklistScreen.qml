import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {
    property string itemId
    pageTitle: TranslationNotifier.t("assistantUi.checklistBadge", TranslationNotifier.lang)
    detail: itemId
}
