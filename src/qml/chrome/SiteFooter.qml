pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The page footer: the medical disclaimer, the rights and review lines, the feedback mail link
// and the privacy-policy link; each link shows only when its address is configured. Links open through the link opener, which reports a failure.
Column {
    id: footer

    property string lang: TranslationNotifier.lang

    readonly property string mailUri: FeedbackLink.mailUri
    readonly property string fallbackText: FeedbackLink.fallbackText(lang)

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }
    function openFeedback() {
        UriHelper.launchWithFallback(mailUri, footer)
    }
    function openPrivacyPolicy() {
        UriHelper.launchWithFallback(String(LegalUrls.privacyPolicyUri), footer)
    }

    Rectangle {
        width: footer.width
        height: 1
        color: Theme.divider
    }

    Rectangle {
        width: footer.width
        height: body.implicitHeight + 40
        color: Theme.dark ? Theme.surface : "#f8fafc"

        Column {
            id: body
            x: 24
            y: 20
            width: parent.width - 48
            spacing: 0

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, body.width)
                spacing: 6
                Icon {
                    id: warningIcon
                    y: 1
                    name: "warning_amber_rounded"
                    size: 15
                    color: footer.tint(Theme.textPrimary, 0.55)
                }
                Text {
                    objectName: "footerDisclaimer"
                    width: Math.min(implicitWidth, body.width - warningIcon.width - 6)
                    text: TranslationNotifier.t("ui.disclaimer", footer.lang)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Theme.bodySmallSize
                    lineHeight: 1.3
                    color: footer.tint(Theme.textPrimary, 0.65)
                }
            }

            Item { width: 1; height: 8 }
            Text {
                objectName: "footerCredit"
                width: body.width
                text: TranslationNotifier.t("ui.footerText", footer.lang) + " " + TranslationNotifier.t("ui.footerSub", footer.lang)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 11
                color: footer.tint(Theme.textPrimary, 0.45)
            }

            Item { width: 1; height: 12 }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 2

                FooterLink {
                    objectName: "footerFeedback"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: footer.mailUri.length > 0
                    iconName: "email_outlined"
                    label: TranslationNotifier.t("ui.feedback", footer.lang)
                    onClicked: footer.openFeedback()
                }
                FooterLink {
                    objectName: "footerPrivacy"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: LegalUrls.hasPrivacyPolicy
                    iconName: "privacy_tip_outlined"
                    label: TranslationNotifier.t("ui.privacyPolicy", footer.lang)
                    onClicked: footer.openPrivacyPolicy()
                }
            }

            Item { width: 1; height: 8; visible: fallback.visible }
            Text {
                id: fallback
                objectName: "footerFallback"
                visible: text.length > 0
                width: body.width
                text: footer.fallbackText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 10
                color: footer.tint(Theme.textPrimary, 0.45)
            }
        }
    }

    component FooterLink: AbstractButton {
        id: link
        property string iconName
        property string label
        leftPadding: 12
        rightPadding: 12
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: 34
        hoverEnabled: true
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Link
        Accessible.name: label
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        FocusRing { target: link; cornerRadius: 8 }
        background: Rectangle {
            radius: 8
            color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b,
                           link.pressed ? 0.14 : (link.hovered ? 0.09 : 0.05))
        }
        contentItem: Row {
            spacing: 6
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: link.iconName
                size: 16
                color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.8)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: link.label
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.8)
            }
        }
    }
}
