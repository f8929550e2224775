/*
 * Watches the key presses of the window this item sits in and consumes Escape when the focused
 * item is a writable text editor below the item's parent. The filter moves along when the item
 * changes windows and is removed on destruction. An Escape that fails one of the tests goes on as
 * usual.
 */
#include "platform/editor_escape.h"

#include <QKeyEvent>
#include <QQuickWindow>

namespace clinova {

EditorEscape::EditorEscape(QQuickItem *parent)
    : QQuickItem(parent)
{
}

EditorEscape::~EditorEscape()
{
    watch(nullptr);
}

bool EditorEscape::takesEscape(const QQuickItem *item)
{
    // Matching by class name with inherits also covers derived types, such as the text fields of
    // Qt Quick Controls.
    if (!item || !(item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")))
        return false;
    return !item->property("readOnly").toBool() && item->property("preeditText").toString().isEmpty();
}

void EditorEscape::applyEscape(QQuickItem *editor)
{
    const bool clears = editor->property("clearsOnEscape").toBool();
    if (clears && !editor->property("text").toString().isEmpty()) {
        QMetaObject::invokeMethod(editor, "clear");
        // The listeners of the user's edits learn of the emptied field as of any other edit.
        if (editor->metaObject()->indexOfSignal("textEdited()") >= 0)
            QMetaObject::invokeMethod(editor, "textEdited");
        return;
    }
    // Also reached by a clearing editor that is already empty: with "abc" in it, the first Escape
    // empties it and the second drops the focus.
    editor->setFocus(false);
}

bool EditorEscape::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        QQuickItem *focused = m_window->activeFocusItem();
        const QQuickItem *scope = parentItem();
        if (scope && focused && scope->isAncestorOf(focused) && takesEscape(focused)) {
            applyEscape(focused);
            // Returning true stops the key here, before the window passes it to its items.
            event->accept();
            return true;
        }
    }
    return QQuickItem::eventFilter(watched, event);
}

void EditorEscape::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange)
        watch(value.window);
    QQuickItem::itemChange(change, value);
}

void EditorEscape::watch(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

} // namespace clinova
