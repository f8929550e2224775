#include "platform/idle_work.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QQuickItem>
#include <QThreadPool>
#include <QUrl>
#include <malloc.h>

namespace clinova {

namespace {

const QString kAssessment = QStringLiteral("qrc:/qt/qml/Clinova/qml/assessment/");
// A calculator whose form has what most forms have: numbers with units, a choice, a result with
// its interpretation.
const char kCalculator[] = "egfr_ckdepi";

// Builds one calculator page off screen in small steps between frames, lays it out (which builds
// its body), and lets it go.
class PageWarmUp final : public QQmlIncubator
{
public:
    PageWarmUp(QQmlComponent *component, QSizeF size)
        : QQmlIncubator(Asynchronous),
          m_component(component),
          m_size(size)
    {
        setInitialProperties({{QStringLiteral("itemId"), QString::fromLatin1(kCalculator)}});
    }

protected:
    void statusChanged(Status status) override
    {
        if (status == Loading)
            return;
        if (status == Ready) {
            QObject *page = object();
            if (auto *item = qobject_cast<QQuickItem *>(page))
                item->setSize(m_size);
            delete page;
        }
        if (m_component)
            m_component->deleteLater(); // and this incubator with it
    }

private:
    QPointer<QQmlComponent> m_component;
    QSizeF m_size;
};

void buildOnce(QQmlComponent *component, QSizeF size)
{
    auto *incubator = new PageWarmUp(component, size);
    QObject::connect(component, &QObject::destroyed, [incubator] { delete incubator; });
    component->create(*incubator);
}

} // namespace

void warmUpCalculatorPage(QQmlEngine *engine, QSizeF size)
{
    if (!engine || engine->property("clinovaCalculatorPageWarm").toBool())
        return;
    engine->setProperty("clinovaCalculatorPageWarm", true);
    // The layouts are loaded by URL when a page is laid out, so they are not among the page's own
    // dependencies: each is named here, and stays loaded while its component lives.
    for (const char *file : {"CalcWideLayout.qml", "CalcNarrowLayout.qml"})
        new QQmlComponent(engine, QUrl(kAssessment + QLatin1String(file)), QQmlComponent::Asynchronous, engine);

    auto *page = new QQmlComponent(engine, QUrl(kAssessment + QStringLiteral("CalculatorScreen.qml")),
                                   QQmlComponent::Asynchronous, engine);
    if (page->isLoading()) {
        QObject::connect(page, &QQmlComponent::statusChanged, page, [page, size](QQmlComponent::Status status) {
            if (status == QQmlComponent::Ready)
                buildOnce(page, size);
            else if (status == QQmlComponent::Error)
                page->deleteLater();
        });
    } else if (page->isReady()) {
        buildOnce(page, size);
    }
}

void releaseFreedHeap()
{
    QThreadPool::globalInstance()->start([] { malloc_trim(0); });
}

} // namespace clinova
