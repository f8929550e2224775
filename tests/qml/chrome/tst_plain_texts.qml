import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// Texts from the translation tables, the overlay or the content are shown as written: markup in
// them is neither rendered nor followed.
Item {
    id: root
    width: 500
    height: 400

    readonly property string markup: "<b>x</b>"

    Component {
        id: bannerComponent
        RuleBanner { width: root.width; lang: "en"; showRelated: false }
    }
    Component {
        id: buttonComponent
        PlainTextButton { text: root.markup }
    }
    Component {
        id: toolTipComponent
        Item {
            property alias tip: tip
            width: 100
            height: 40
            PlainTextToolTip { id: tip; text: root.markup; delay: 0 }
        }
    }
    Component {
        id: fieldComponent
        PlainTextField { width: 300; placeholder: root.markup }
    }
    Component {
        id: dialogTitleComponent
        PlainTextDialogTitle { text: root.markup }
    }

    // The same text laid out as plain text, and as markup, in the font of the text under test.
    Text { id: asPlain; text: root.markup; textFormat: Text.PlainText }
    Text { id: asMarkup; text: root.markup; textFormat: Text.StyledText }

    TestCase {
        name: "PlainTexts"
        when: windowShown

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found) return found
            }
            return null
        }

        // `text` shows "<b>x</b>" character for character.
        function verifyShownAsWritten(text) {
            compare(text.text, root.markup)
            compare(text.textFormat, Text.PlainText)
            asPlain.font = text.font
            asMarkup.font = text.font
            fuzzyCompare(text.contentWidth, asPlain.contentWidth, 0.5)
            verify(text.contentWidth > 3 * asMarkup.contentWidth, "laid out as markup")
        }

        function cleanup() {
            TestSeams.clearOverlay()
        }

        function test_ruleBannerShowsATableTextAsWritten() {
            TestSeams.setOverlay({ en: { rules: { gcs8: root.markup } } })
            compare(TranslationNotifier.t("rules.gcs8", "en"), root.markup)
            const rules = ScoreRules.matchingRules("gcs", "7/15")
            compare(rules.length, 1)
            const banner = createTemporaryObject(bannerComponent, root, { rule: rules[0] })
            verifyShownAsWritten(findByName(banner, "ruleMessage"))
        }

        // The application's button shows "Back to Home" in the case it is written, on a rounded
        // pill filled in the primary colour when highlighted, not the style's upper-case square.
        function test_textButtonKeepsTheTextsCase() {
            const button = createTemporaryObject(buttonComponent, root, { text: "Back to Home", highlighted: true })
            compare(button.contentItem.font.capitalization, Font.MixedCase)
            asPlain.font = button.contentItem.font
            asPlain.text = "Back to Home"
            fuzzyCompare(button.contentItem.contentWidth, asPlain.contentWidth, 0.5)
            compare(button.background.radius, button.background.height / 2)
            compare(button.background.color, Theme.primary)
            compare(button.contentItem.color, Theme.primaryForeground)
            button.highlighted = false
            compare(button.contentItem.color, Theme.primary)
            asPlain.text = Qt.binding(() => root.markup)
        }

        function test_sharedControlsShowTheirTextAsWritten() {
            verifyShownAsWritten(createTemporaryObject(buttonComponent, root).contentItem)
            verifyShownAsWritten(createTemporaryObject(dialogTitleComponent, root))
            const field = createTemporaryObject(fieldComponent, root)
            compare(field.placeholderText, "")
            verifyShownAsWritten(findByName(field, "plainPlaceholder"))
            const holder = createTemporaryObject(toolTipComponent, root)
            holder.tip.open()
            tryCompare(holder.tip, "opened", true)
            verifyShownAsWritten(holder.tip.contentItem)
        }
    }
}
