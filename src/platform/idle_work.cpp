#include "platform/idle_work.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <malloc.h>

namespace clinova {

namespace {

const QString kAssessment = QStringLiteral("qrc:/qt/qml/Clinova/qml/assessment/");
// A calculator whose form has what most forms have: numbers with units, a choice, a result with
// its interpretation.
const QString kCalculator = QStringLiteral("egfr_ckdepi");
// The page's own threshold between its two layouts.
constexpr qreal kWideLayoutFrom = 712;

// Builds an object in small steps between frames (the window's incubation controller), then
// lets it go, calls `done` and deletes itself once the incubation has returned.
class BuildAndLetGo final : public QQmlIncubator
{
public:
    BuildAndLetGo(const QVariantMap &properties, std::function<void()> done)
        : QQmlIncubator(Asynchronous),
          m_done(std::move(done))
    {
        setInitialProperties(properties);
    }

protected:
    void statusChanged(Status status) override
    {
        if (status == Loading)
            return;
        delete object();
        if (m_done)
            m_done();
        QTimer::singleShot(0, [this] { delete this; });
    }

private:
    std::function<void()> m_done;
};

// Loads `url` on the type loader's thread; once loaded, builds one object of it with `properties`
// and lets it go. The component goes afterwards unless `keep`, which holds its types loaded.
void buildOnce(QQmlEngine *engine, const QUrl &url, const QVariantMap &properties, bool keep,
               std::function<void()> after = {})
{
    auto *component = new QQmlComponent(engine, url, QQmlComponent::Asynchronous, engine);
    auto build = [component, properties, keep, after] {
        if (!component->isReady()) {
            component->deleteLater();
            return;
        }
        auto *incubator = new BuildAndLetGo(properties, [component, keep, after] {
            if (after)
                after();
            if (!keep)
                component->deleteLater();
        });
        component->create(*incubator);
    };
    if (component->isLoading()) {
        QObject::connect(component, &QQmlComponent::statusChanged, component, [build](QQmlComponent::Status status) {
            if (status != QQmlComponent::Loading)
                build();
        });
    } else {
        build();
    }
}

} // namespace

void warmUpCalculatorPage(QQmlEngine *engine, QSizeF size)
{
    if (!engine || engine->property("clinovaCalculatorPageWarm").toBool())
        return;
    engine->setProperty("clinovaCalculatorPageWarm", true);

    // The page without its size, so that it builds no body here: the body's layout is built
    // apart, in steps too, over a screen model of its own.
    buildOnce(engine, QUrl(kAssessment + QStringLiteral("CalculatorScreen.qml")),
              {{QStringLiteral("itemId"), kCalculator}}, false);

    QQmlComponent modelComponent(engine);
    modelComponent.setData("import Clinova.Core\nCalculatorScreenModel {}", QUrl());
    QObject *model = modelComponent.createWithInitialProperties({{QStringLiteral("calculatorId"), kCalculator}});
    const bool wide = size.width() >= kWideLayoutFrom;
    // Both layouts stay loaded (each is loaded by URL when a page is laid out); the one this
    // window would show is also built once.
    new QQmlComponent(engine, QUrl(kAssessment + QLatin1String(wide ? "CalcNarrowLayout.qml" : "CalcWideLayout.qml")),
                      QQmlComponent::Asynchronous, engine);
    if (!model)
        return;
    buildOnce(engine, QUrl(kAssessment + QLatin1String(wide ? "CalcWideLayout.qml" : "CalcNarrowLayout.qml")),
              {{QStringLiteral("screen"), QVariant::fromValue(model)}, {QStringLiteral("width"), size.width()}}, true,
              [model] { model->deleteLater(); });
}

void releaseFreedHeap(QJSEngine *engine)
{
    if (engine)
        engine->collectGarbage();
    QThreadPool::globalInstance()->start([] { malloc_trim(0); });
}

} // namespace clinova
