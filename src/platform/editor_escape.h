#pragma once
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// Lets every text editor below its parent item take Escape for itself, before any page or view
// on the way up sees the key: a search field (an editor whose `clearsOnEscape` property is true)
// with text clears it, as a user's edit; any other editor, or an empty search field, gives up the
// focus and keeps its text. Only an Escape that no editor took goes on to the pages, which go
// back with it. Editors inside a popup are left alone: the popup closes first. Put one inside the
// view that holds the pages.
class EditorEscape : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit EditorEscape(QQuickItem *parent = nullptr);
    ~EditorEscape() override;

    // Whether `item` is a text editor that takes Escape: a writable single- or multi-line text
    // input with no input-method composition going on.
    static bool takesEscape(const QQuickItem *item);
    // Applies Escape to `editor` (see the class comment).
    static void applyEscape(QQuickItem *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void watch(QQuickWindow *window);

    QPointer<QQuickWindow> m_window;
};

} // namespace clinova
